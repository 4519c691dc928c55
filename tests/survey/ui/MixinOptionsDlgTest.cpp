/*
 * Tests the dialog that picks a third-party data set for a survey's market. Market writes four ABC
 * line-format sets and one set of another market into a temporary folder, then removes any stored
 * default. Each test builds the dialog over that folder and presses its buttons by object name. It
 * then checks the list labels, the messages the recording notifier caught, whether the dialog
 * closed, and the stored default that DefaultChoice reads back. A fresh CThirdPartyLocator shows
 * which file path the survey now resolves to.
 */
#include "survey/ui/MixinOptionsDlg.h"

#include "survey/ThirdPartyData.h"
#include "survey/ThirdPartyLocator.h"

#include "tests/support/EventWait.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A line-format set whose stations have `value` plus the daypart in every measure and daypart.
void WriteSet(const QString &path, const QString &title, const QStringList &stations, int value)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle(title);
    set.SetPopulation(50000);
    set.SetKeyNames(stations);
    // Every station gets measures 0 and 1 and dayparts 0 to 5. For value 10, daypart 3 holds 13 in
    // both measures, which the averaging test's worked means rely on.
    for (const QString &s : stations)
        for (int m = 0; m < 2; ++m)
            for (int d = 0; d < 6; ++d)
                set.SetValue(s, m, d, value + d);
    set.WriteLineDataSet(path);
}

// The market ABC with three diary sets and one PPM set; the survey is ABC105.
struct Market
{
    Market()
    {
        WriteSet(dir.filePath("abc_11_2004.arb"), "ABC FALL 2004", {"WAAA", "WBBB"}, 10);
        WriteSet(dir.filePath("abc_03_2005.arb"), "ABC WINTER 2005", {"WAAA"}, 21);
        WriteSet(dir.filePath("abc_05_2005.arb"), "ABC SPRING 2005 PPM", {"WAAA"}, 40);
        WriteSet(dir.filePath("abc_01_2005.arb"), "ABC JANUARY 2005", {"WAAA", "WBBB"}, 30);
        // This set belongs to another market, and the first test's expected list leaves it out.
        WriteSet(dir.filePath("xyz_01_2005.arb"), "OTHER MARKET", {"WZZZ"}, 1);
        QFile::remove(CThirdPartyLocator(Folder(), Title()).DefaultFilePath());
    }
    QString Folder() const { return dir.path() + QLatin1Char('/'); }
    static QString Title() { return QStringLiteral("ABC105"); }
    QString DefaultChoice() const
    {
        QFile file(CThirdPartyLocator(Folder(), Title()).DefaultFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
    }
    QTemporaryDir dir;
};

QStringList Labels(const QListWidget *list)
{
    QStringList labels;
    for (int i = 0; i < list->count(); ++i)
        labels.append(list->item(i)->text());
    return labels;
}

void Select(QListWidget *list, const QList<int> &rows)
{
    // Clearing first keeps rows chosen on an earlier pass from lingering; an empty row list leaves
    // nothing selected.
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

void Click(QWidget *dialog, const char *name)
{
    // Buttons are found by object name, so these strings must match the names the dialog gives its
    // buttons.
    dialog->findChild<QPushButton *>(QString::fromLatin1(name))->click();
}

} // namespace

TEST(MixinOptionsDlg, ListsTheMarketsSetsAndChoosesTheDefault)
{
    Market market;
    KTest::CRecordingNotifier notifier;
    CMixinOptionsDlg dialog(market.Folder(), Market::Title(), nullptr, &notifier);
    dialog.show();
    QListWidget *list = dialog.GetDataSetList();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Third Party Mix-in Options"));
    // The sets are listed by file name, each tagged DIARY or PPM; abc_05_2005, the only title
    // ending in PPM, is the PPM one.
    EXPECT_EQ(Labels(list), (QStringList{"abc_01_2005 (DIARY)", "abc_03_2005 (DIARY)", "abc_05_2005 (PPM)",
                                         "abc_11_2004 (DIARY)"}));

    // The dialog refuses both no row and two rows: it stays open and stores nothing.
    for (const QList<int> &rows : {QList<int>{}, QList<int>{0, 3}}) {
        Select(list, rows);
        Click(&dialog, "setSelected");
        EXPECT_EQ(notifier.messages.takeLast(), QStringLiteral("You Must Select a Single Item!"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(market.DefaultChoice(), QStringLiteral("<none>"));
    }
    // Row 3 is abc_11_2004. Accepting it stores that base name, and the locator then resolves to
    // its file.
    Select(list, {3});
    Click(&dialog, "setSelected");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(market.DefaultChoice(), QStringLiteral("abc_11_2004"));
    EXPECT_EQ(CThirdPartyLocator(market.Folder(), Market::Title()).GetPath(), market.Folder() + "abc_11_2004.arb");
}

TEST(MixinOptionsDlg, LatestForgetsTheDefault)
{
    Market market;
    {
        KTest::CRecordingNotifier notifier;
        CMixinOptionsDlg dialog(market.Folder(), Market::Title(), nullptr, &notifier);
        dialog.show();
        // SetDefault writes the default at once, before this scoped dialog is destroyed.
        dialog.SetDefault(QStringLiteral("abc_03_2005"));
        EXPECT_EQ(market.DefaultChoice(), QStringLiteral("abc_03_2005"));
    }
    KTest::CRecordingNotifier notifier;
    CMixinOptionsDlg dialog(market.Folder(), Market::Title(), nullptr, &notifier);
    dialog.show();
    // Latest removes the stored default. The locator then picks 05_2005, later than 03_2005,
    // 01_2005 and 11_2004.
    Click(&dialog, "setLatest");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(market.DefaultChoice(), QStringLiteral("<none>"));
    const CThirdPartyLocator locator(market.Folder(), Market::Title());
    EXPECT_EQ(locator.GetPath(), market.Folder() + "abc_05_2005.arb") << "the latest period wins";
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(MixinOptionsDlg, AveragesSelectedSetsIntoTheNewDefault)
{
    Market market;
    KTest::CRecordingNotifier notifier;
    CMixinOptionsDlg dialog(market.Folder(), Market::Title(), nullptr, &notifier);
    dialog.show();
    QListWidget *list = dialog.GetDataSetList();

    // Diary and PPM together are refused and write nothing.
    Select(list, {0, 2});
    // Rows 0 and 2 are abc_01_2005 (DIARY) and abc_05_2005 (PPM).
    Click(&dialog, "createAverage");
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].startsWith(QStringLiteral("You are not allowed to average Diary and PPM")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(QFile::exists(market.dir.filePath("abc_avg.arb")));
    EXPECT_EQ(market.DefaultChoice(), QStringLiteral("<none>"));

    // Three diary sets: WBBB is missing from one and is left out; WAAA's values are the
    // truncated means: (30 + 21 + 10) / 3 = 20 in daypart 0, (31 + 22 + 11) / 3 = 21 in daypart 1.
    notifier.messages.clear();
    // All three of these sets are diaries. The averaged set is written as abc_avg.arb and becomes
    // the default.
    Select(list, {0, 1, 3});
    Click(&dialog, "createAverage");
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(QStringLiteral("WBBB")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(market.DefaultChoice(), QStringLiteral("abc_avg"));

    CThirdPartyData average;
    average.ReadLineDataSet(market.dir.filePath("abc_avg.arb"));
    QStringList stations;
    average.GetKeyNames(stations);
    // WBBB is absent from abc_03_2005, so only WAAA survives.
    EXPECT_EQ(stations, QStringList{QStringLiteral("WAAA")});
    EXPECT_EQ(average.GetValue(QStringLiteral("WAAA"), 0, 0), 20);
    // WriteSet gives both measures the same values, so measure 1, daypart 1 has the same mean as
    // measure 0.
    EXPECT_EQ(average.GetValue(QStringLiteral("WAAA"), 1, 1), 21);
}

TEST(MixinOptionsDlg, MarketWithoutNewerSetsClosesAtOnce)
{
    QTemporaryDir dir;
    WriteSet(dir.filePath("xyz_01_2005.arb"), "OTHER MARKET", {"WZZZ"}, 1);
    KTest::CRecordingNotifier notifier;
    CMixinOptionsDlg dialog(dir.path() + QLatin1Char('/'), QStringLiteral("ABC105"), nullptr, &notifier);
    // If the timer fired, exec would return 99. Rejected therefore shows the dialog closed itself
    // before the guard.
    QTimer::singleShot(KTest::kHangGuardMs, &dialog, [&] { dialog.done(99); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("This Feature is Only Supported for Newer Files")});
}
