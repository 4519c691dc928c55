#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "report/ui/LogoImage.h"
#include "window/ui/ReportDlg.h"
#include "tests/reports/audience/RankerFixture.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

using namespace KTestRanker;

// A click on a column head sorts the ranked rows of the grid; the market line stays the first
// line whichever column sorts them.
TEST(MarketIndexGridTest, MarketLineStaysFirstWhenAColumnHeadSorts)
{
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34");
    ShowPage(report, 0);
    CReportGrid grid;
    grid.resize(600, 300);
    grid.Attach(report, CMediaRef());
    grid.Fill();

    auto names = [&] {
        QStringList out;
        for (int i = 0; i < grid.GridModel()->rowCount(); ++i)
            out << grid.GetCell(i, 1).GetText();
        return out;
    };
    EXPECT_EQ(names(), QStringList({" MARKET INDEX = 100", "NEWS", "WBBB", "WAAA"}));
    for (int column : {1, 3, 4}) {
        SCOPED_TRACE(column);
        grid.SortByColumn(column);
        EXPECT_EQ(names().first(), " MARKET INDEX = 100");
        EXPECT_EQ(names().size(), 4);
    }
    // The media column sorts by name (by the item codes the names stand for: WAAA first).
    grid.SortByColumn(1);
    EXPECT_EQ(names(), QStringList({" MARKET INDEX = 100", "WAAA", "WBBB", "NEWS"}));
}

// Clip as Text holds the lines the grid shows, the market line first and the combo's
// definition last, one line per grid line; every line has as many fields as the headings line
// (the rank, the media, the composition and the index; the respondents are not shown).
TEST(MarketIndexGridTest, ClipAsTextHoldsTheGridsLinesWithTheHeadingsFields)
{
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    auto owned = std::make_unique<CMarketIndexMultiMediaReport>(s.survey.get(), s.adults, s.bases);
    CMarketIndexMultiMediaReport &report = *owned;
    report.AddOwnCombo("AB", MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    host.selections.append({true, Pick(report.MediaCandidates(), {"WAAA", "WBBB", "NEWS"}, {0})});
    host.selections.append({true, Pick(report.TargetCandidates(), {"AGE 18-34"})});
    CReportDlg window(std::move(owned), s.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    ASSERT_FALSE(report.ShowsRespondentColumn());
    QGuiApplication::clipboard()->clear();
    window.RunCommand(33060); // Clip as Text
    ASSERT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();

    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype heads = lines.indexOf(QStringLiteral("Rank\tMedia\tCume Composition\tCume Index"));
    ASSERT_GE(heads, 0) << text.toStdString();
    const CReportGrid &grid = *window.Grid();
    const int shown = grid.GridModel()->rowCount();
    // The market line, four ranked rows, the blank line and the combo's name and two members.
    ASSERT_EQ(shown, 1 + 4 + 1 + 1 + 2);
    ASSERT_GT(lines.size(), heads + shown);
    const QList<int> columns = {0, 1, 3, 4};
    for (int i = 0; i < shown; ++i) {
        SCOPED_TRACE(i);
        const QStringList fields = lines[heads + 1 + i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), columns.size());
        // Each cell as the workbook's holds it, without the blanks that pad it.
        for (int k = 0; k < columns.size(); ++k)
            EXPECT_EQ(fields[k], grid.GetCell(i, columns[k]).CellDisplayText().trimmed()) << columns[k];
    }
    EXPECT_EQ(lines[heads + 1], "\tMARKET INDEX = 100\t100.0\t100");
    EXPECT_EQ(lines[heads + shown], "\tWBBB\t\t");
}
