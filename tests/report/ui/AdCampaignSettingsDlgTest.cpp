// The advertising campaign settings: the nine lines shown, the percentages edited, typed text
// checked, Enter moving between the percentages, Help, OK and Cancel.
#include "report/ui/AdCampaignSettingsDlg.h"

#include "common/Constants.h"
#include "tests/report/CalculatorExample.h"
#include "tests/support/EventWait.h"
#include "tests/support/FakeShell.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// A notifier whose message, like a message box, takes the focus away while it is up.
class FocusTakingNotifier : public KTest::CRecordingNotifier
{
public:
    void ShowMessage(const QString &text, const QString &caption) override
    {
        CRecordingNotifier::ShowMessage(text, caption);
        if (whileShown)
            whileShown();
    }
    std::function<void()> whileShown;
};

struct AdCampaignSettingsDlgTest : ::testing::Test
{
    void Open(const CCalculatorValues &values)
    {
        dialog = std::make_unique<CAdCampaignSettingsDlg>(values, shell, nullptr, &notifier);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), KTest::kHangGuardMs));
    }
    QLineEdit *Edit(int row) const { return dialog->ValueEdit(row); }
    // Types into the edit as the user does: its text replaced key by key.
    void Type(int row, const QString &text)
    {
        Edit(row)->setFocus();
        Edit(row)->selectAll();
        QTest::keyClicks(Edit(row), text);
    }

    KTest::CFakeShell shell;
    FocusTakingNotifier notifier;
    std::unique_ptr<CAdCampaignSettingsDlg> dialog;
};

} // namespace

// Every line's label and value; the percentages bare and editable, the rest decorated and only
// to be read.
TEST_F(AdCampaignSettingsDlgTest, ShowsTheNineLines)
{
    Open(KTest::CalculatorExample());
    EXPECT_EQ(dialog->windowTitle(), "Advertising Campaign Settings");
    const QStringList texts = {"$1,000", "40.0", "$400", "50,000", "2.0", "1,000", "$400,000", "10.0", "$40,000"};
    for (int row = 0; row < CCalculatorValues::kCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("rowValue%1").arg(row)), Edit(row));
        EXPECT_EQ(Edit(row)->text(), texts[row]);
        EXPECT_EQ(Edit(row)->isReadOnly(), !CCalculatorValues::IsPercentRow(row));
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("rowLabel%1").arg(row))->text(),
                  QLatin1String(CalculatorRowLabels[row].label));
    }
}

// Leaving a percentage recalculates and refills every line; Enter moves 1, 4, 7 and back to 1
// and closes nothing.
TEST_F(AdCampaignSettingsDlgTest, LeavingAPercentageRecalculatesAndEnterMovesOn)
{
    Open(KTest::CalculatorExample());
    Type(1, "50");
    QTest::keyClick(Edit(1), Qt::Key_Return);
    EXPECT_TRUE(Edit(4)->hasFocus());
    // 50 % of $1,000 is $500; 1,000 customers × $500 = $500,000; 10 % of it $50,000.
    EXPECT_EQ(Edit(1)->text(), "50.0");
    EXPECT_EQ(Edit(2)->text(), "$500");
    EXPECT_EQ(Edit(6)->text(), "$500,000");
    EXPECT_EQ(Edit(8)->text(), "$50,000");
    EXPECT_EQ(Edit(4)->selectedText(), "2.0");

    QTest::keyClick(Edit(4), Qt::Key_Enter);
    EXPECT_TRUE(Edit(7)->hasFocus());
    QTest::keyClick(Edit(7), Qt::Key_Return);
    EXPECT_TRUE(Edit(1)->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// Text that is not a plain number is named as it is typed; the number is still read as far as
// it goes ("12a" is 12, "1.2.3" is 1.2, "inf" is 0). The message's focus change refills nothing.
TEST_F(AdCampaignSettingsDlgTest, TypedTextThatIsNotANumberIsNamed)
{
    const struct
    {
        const char *typed;
        const char *named;
        const char *marginDollars; // c0 $1,000 × the number read
    } cases[] = {
        {"12a", "12a is invalid.\nPlease enter a valid number!", "$120"},
        {"1.2.3", "1.2.3 is invalid.\nPlease enter a valid number!", "$12"},
        {"x", "x is invalid.\nPlease enter a valid number!", "$*"},
        // atof would read infinity; a figure that is not a number reads as nothing.
        {"inf", "inf is invalid.\nPlease enter a valid number!", "$*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Open(KTest::CalculatorExample());
        notifier.messages.clear();
        // The message box takes the focus while it is up: the edit keeps what was typed.
        notifier.whileShown = [&] { Edit(4)->setFocus(); };
        Type(1, QString::fromLatin1(c.typed));
        notifier.whileShown = nullptr;
        ASSERT_FALSE(notifier.messages.isEmpty());
        EXPECT_EQ(notifier.messages.last(), QString::fromLatin1(c.named));
        EXPECT_EQ(Edit(1)->text(), QString::fromLatin1(c.typed));
        Edit(7)->setFocus();
        EXPECT_EQ(Edit(2)->text(), QString::fromLatin1(c.marginDollars));
    }
    // Plain numbers, with or without a point, pass.
    notifier.messages.clear();
    Type(7, "12.5");
    Type(4, "3");
    EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join(" | ").toStdString();
}

// OK takes what is typed even without leaving the edit; Escape keeps nothing; Help opens the
// calculator's help page.
TEST_F(AdCampaignSettingsDlgTest, OkKeepsTheTypedValuesAndHelpOpensItsPage)
{
    Open(KTest::CalculatorExample());
    Type(7, "20");
    dialog->findChild<QPushButton *>("okButton")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    CCalculatorValues values;
    dialog->GetValues(values);
    EXPECT_DOUBLE_EQ(values.Get(7), 20.0);
    EXPECT_DOUBLE_EQ(values.Get(8), 80000.0); // 20 % of $400,000

    Open(KTest::CalculatorExample());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    Open(KTest::CalculatorExample());
    dialog->findChild<QPushButton *>("helpButton")->click();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].endsWith("data/help/bp_calc_tables.htm")) << shell.opened[0].toStdString();
    EXPECT_TRUE(dialog->isVisible());
}
