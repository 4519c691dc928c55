/*
 * A dialog that shows the advertising calculator's rows and lets the user edit only the three
 * percentage rows; every other row is a read-only result. Whenever a percentage edit gains or
 * loses focus, the dialog reads the three percentages into its copy of the values, recalculates
 * and refills every row, so the derived rows follow what was typed. Each keystroke is checked for
 * a plain number, and OK recalculates once more before closing. Enter cycles through the
 * percentage edits instead of pressing a button. The m_showingMessage flag keeps the focus
 * handling and the checks quiet while the invalid-number message is up.
 */
#include "report/ui/AdCampaignSettingsDlg.h"

#include "common/Constants.h"
#include "common/Numbers.h"
#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "common/ui/QtUserNotifier.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These are the only editable rows, in the order Enter cycles through them.
constexpr int kPercentRows[] = {CCalculatorValues::kMarginRow, CCalculatorValues::kCustomerRow,
                                CCalculatorValues::kAdvertisingRow};

// The number at the start of the text, as atof reads it; 0 for none (and for a reading that is
// not a finite number, such as "inf").
double ReadNumber(const QString &text)
{
    const double value = KNum::Atof(text);
    // A typed "inf" or "nan" enters the calculation as 0.
    return std::isfinite(value) ? value : 0.0;
}

// Whether the text is a plain number: digits and at most one ".", nothing else.
bool IsPlainNumber(const QString &text)
{
    // "12.5" passes. "1.2.3" fails on its dot count, and "-5" and "1e3" fail on their first
    // character that is not a digit.
    int dots = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return dots <= 1;
}

} // namespace

CAdCampaignSettingsDlg::CAdCampaignSettingsDlg(const CCalculatorValues &values, IShellOpener &helpOpener,
                                               QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_values(values), m_helpOpener(helpOpener), m_notifier(notifier)
{
    // Without a given notifier the dialog creates and owns a Qt one, so m_notifier is never null
    // afterwards.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    setObjectName(QStringLiteral("adCampaignSettingsDialog"));
    setWindowTitle(QStringLiteral("Advertising Campaign Settings"));

    auto *grid = new QGridLayout;
    for (int row = 0; row < CCalculatorValues::kCount; ++row) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("rowLabel%1").arg(row));
        label->setTextFormat(Qt::PlainText);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("rowValue%1").arg(row));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("$000,000,000,000")));
        const bool percent = CCalculatorValues::IsPercentRow(row);
        // Only percentage rows are editable and take focus. They alone get the event filter and
        // the per-keystroke check, and result rows get NoFocus so that Tab skips them.
        edit->setReadOnly(!percent);
        if (percent) {
            edit->setFocusPolicy(Qt::StrongFocus);
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this, row] { CheckNumber(row); });
            grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
        } else {
            edit->setFocusPolicy(Qt::NoFocus);
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        m_labels[static_cast<size_t>(row)] = label;
        m_edits[static_cast<size_t>(row)] = edit;
    }
    grid->setColumnStretch(0, 1);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("helpButton"));
    // Enter moves between the percentages; it presses no button.
    for (QPushButton *button : {ok, help}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, &CAdCampaignSettingsDlg::accept);
    connect(help, &QPushButton::clicked, this,
            [this] { OpenHelpPage(QStringLiteral("bp_calc_tables"), m_helpOpener, *m_notifier); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The edits are filled from the values before the margin edit takes the focus.
    FillControls();
    ValueEdit(CCalculatorValues::kMarginRow)->setFocus();
}

CAdCampaignSettingsDlg::~CAdCampaignSettingsDlg() = default;

void CAdCampaignSettingsDlg::Recalculate()
{
    // Only the three percentage rows are read back from the edits; every other row comes from
    // m_values.Recalculate.
    for (int row : kPercentRows)
        m_values.Set(row, ReadNumber(ValueEdit(row)->text()));
    m_values.Recalculate();
}

void CAdCampaignSettingsDlg::FillControls()
{
    for (int row = 0; row < CCalculatorValues::kCount; ++row) {
        RowLabel(row)->setText(QLatin1String(CalculatorRowLabels[row].label));
        QLineEdit *edit = ValueEdit(row);
        // The edit's signals are blocked while its text is replaced, so refilling reaches no slot
        // connected to it.
        const QSignalBlocker blocker(edit);
        edit->setText(m_values.FormatRow(row, false));
    }
}

void CAdCampaignSettingsDlg::SelectAllText(int row)
{
    // The recalculation and refill come first, so the selection covers the freshly formatted text;
    // end(true) puts the cursor at the end with the text still marked.
    Recalculate();
    FillControls();
    QLineEdit *edit = ValueEdit(row);
    edit->selectAll();
    edit->end(true);
}

void CAdCampaignSettingsDlg::CheckNumber(int row)
{
    // The flag is set around ShowMessage, so a check reached while the message is up does nothing.
    if (m_showingMessage)
        return;
    const QString text = ValueEdit(row)->text().trimmed();
    // An empty or partly typed plain number is let through; "12a" shows "12a is invalid."
    if (text.isEmpty() || IsPlainNumber(text))
        return;
    m_showingMessage = true;
    m_notifier->ShowMessage(text + QStringLiteral(" is invalid.\nPlease enter a valid number!"));
    m_showingMessage = false;
}

void CAdCampaignSettingsDlg::accept()
{
    // A percentage typed without leaving its edit still counts when OK is pressed.
    Recalculate();
    QDialog::accept();
}

bool CAdCampaignSettingsDlg::eventFilter(QObject *watched, QEvent *event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    // Focus changes while the message is up are ignored, so the message box taking and returning
    // the focus neither recalculates nor reselects.
    if ((focusIn || event->type() == QEvent::FocusOut) && !m_showingMessage) {
        for (int row : kPercentRows) {
            if (watched != ValueEdit(row))
                continue;
            if (focusIn) {
                // Let the edit take the focus first, then select its whole text.
                const bool handled = QDialog::eventFilter(watched, event);
                SelectAllText(row);
                return handled;
            }
            // Leaving a percentage edit recalculates and refills, so the result rows show the new
            // value.
            Recalculate();
            FillControls();
        }
    }
    // Other objects, other event types and focus-out events all reach the base filter.
    return QDialog::eventFilter(watched, event);
}

void CAdCampaignSettingsDlg::keyPressEvent(QKeyEvent *event)
{
    // Margin goes to customer, customer to advertising and advertising back to margin. The key is
    // consumed even when no percentage edit has the focus, so Enter never presses a button, and
    // each move triggers the focus handling that recalculates.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int row = FocusedPercentRow();
        if (row == CCalculatorValues::kMarginRow)
            ValueEdit(CCalculatorValues::kCustomerRow)->setFocus(Qt::TabFocusReason);
        else if (row == CCalculatorValues::kCustomerRow)
            ValueEdit(CCalculatorValues::kAdvertisingRow)->setFocus(Qt::TabFocusReason);
        else if (row == CCalculatorValues::kAdvertisingRow)
            ValueEdit(CCalculatorValues::kMarginRow)->setFocus(Qt::TabFocusReason);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int CAdCampaignSettingsDlg::FocusedPercentRow() const
{
    for (int row : kPercentRows) {
        if (ValueEdit(row)->hasFocus())
            return row;
    }
    // -1 means no percentage edit has the focus.
    return -1;
}
