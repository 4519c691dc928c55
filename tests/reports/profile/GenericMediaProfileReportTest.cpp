#include "reports/profile/GenericMediaProfileReport.h"

#include "tests/reports/profile/ExposureFixture.h"

#include <gtest/gtest.h>

using namespace KTestProfile;

namespace {

const QString kBlank = QStringLiteral(" ");
const QStringList kCableLabels = {"   HAVE CABLE AND/OR SATELLITE", "   HAVE LOCAL CABLE (MAY ALSO HAVE SATELLITE)",
                                  "   HAVE SATELLITE (MAY ALSO HAVE LOCAL CABLE)"};

// The labels of the exposure items at positions first ... first + count - 1.
QStringList Exposure(int first, int count)
{
    QStringList labels;
    for (int i = first; i < first + count; ++i)
        labels.append(QStringLiteral("   EXP %1").arg(i, 2, 10, QLatin1Char('0')));
    return labels;
}

// A group as the page writes it: the title row, the item rows and a blank row.
QStringList Group(const QString &title, const QStringList &labels)
{
    return QStringList{title} + labels + QStringList{kBlank};
}

QStringList LabelColumn(const CReportBase &report)
{
    QStringList labels;
    for (const QStringList &row : PageTexts(report))
        labels.append(row.value(0));
    return labels;
}

// The values of the row with the label.
QStringList RowOf(const CReportBase &report, const QString &label)
{
    for (const QStringList &row : PageTexts(report)) {
        if (row.value(0) == label)
            return row.mid(1);
    }
    return {QStringLiteral("(no row ") + label + QLatin1Char(')')};
}

struct GenericReport
{
    explicit GenericReport(const ExposureSurvey &s) : report(s.survey.get(), s.base, s.bases)
    {
        report.SetHost(&host);
        host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    }
    KTest::CScriptedReportHost host;
    CGenericMediaProfileReport report;
};

// The target percent over the market percent, truncated; 0 without a market. 57.5 over 50.0
// is 115 exactly, though the doubles give 114.99999999999999.
TEST(ProfileRow, IndexIsTruncatedAndZeroWithoutMarket)
{
    const struct
    {
        double market, target;
        int index;
    } cases[] = {{10.0, 12.5, 125}, {10.0, 9.99, 99}, {90.0, 87.5, 97}, {0.0, 50.0, 0}, {40.0, 0.0, 0},
                 {50.0, 57.5, 115}};
    for (const auto &c : cases) {
        CProfileRow row;
        row.marketPercent = c.market;
        row.targetPercent = c.target;
        EXPECT_EQ(row.Index(), c.index) << c.market << " " << c.target;
    }
}

// 47 exposure items and the three cable items: every group, the cable group of the three
// items, internet from position 43 and the billboards from 23; 57 rows, one more than the
// exposure items and nine.
TEST(GenericMediaProfileReport, LaysOutTheNineGroupsAndTheirColours)
{
    ExposureSurvey s;
    GenericReport g(s);
    CGenericMediaProfileReport &report = g.report;
    EXPECT_EQ(report.GetMediaArity(), 0);
    EXPECT_TRUE(report.ChooseMedia());
    EXPECT_TRUE(g.host.selectionRequests.isEmpty());
    ASSERT_TRUE(report.ChooseTargets());
    // The target choice computes the groups: the report is sized before its first page.
    ASSERT_EQ(report.GetRowCount(), 57);
    report.Recompute();

    const QStringList expected = Group("RADIO EXPOSURE:", Exposure(0, 2))
        + Group("TELEVISION AVERAGE WEEKDAY EXPOSURE:", Exposure(2, 9)) + Group("CABLE TV:", kCableLabels)
        + Group("DAILY NEWSPAPER EXPOSURE:", Exposure(11, 5)) + Group("RADIO EXPOSURE GROUPS:", Exposure(31, 4))
        + Group("TELEVISION EXPOSURE GROUPS:", Exposure(35, 4)) + Group("NEWSPAPER EXPOSURE GROUPS:", Exposure(39, 4))
        + Group("INTERNET EXPOSURE AVG. DAY", Exposure(43, 4))
        + Group("EXPOSURE TO BILLBOARDS BASED ON MILES DRIVEN PAST 7 DAYS:", Exposure(23, 4));
    EXPECT_EQ(LabelColumn(report), expected);

    // Market divisor 80, target divisor 8, each count truncated:
    //   EXP 00  r0 + r2 = 8.5 -> 8 of 80 = 10.0; r0 1.5 -> 1 of 8 = 12.5; 125
    //   EXP 01  r1 + r3 = 72 -> 90.0; r1 7.4 -> 7 of 8 = 87.5; 97.2 -> 97
    //   EXP 43  all 80.5 -> 80 = 100.0; 8.9 -> 8 = 100.0; 100
    //   cable and/or  r1 + r2 = 14.4 -> 14 = 17.5; 7 = 87.5; 500
    //   local cable   r0 + r1 = 8.9 -> 8 = 10.0; 8 = 100.0; 1,000
    //   satellite     r3 = 64.6 -> 64 = 80.0; no target member
    const struct
    {
        QString label;
        QStringList values;
    } rows[] = {
        {"   EXP 00", {"10.0", "12.5", "125", "125"}},
        {"   EXP 01", {"90.0", "87.5", "97", "97"}},
        {"   EXP 02", {"*", "*", "*", "*"}},
        {"   EXP 23", {"80.0", "*", "*", "*"}},
        {"   EXP 43", {"100.0", "100.0", "100", "100"}},
        {kCableLabels[0], {"17.5", "87.5", "500", "500"}},
        {kCableLabels[1], {"10.0", "100.0", "1,000", "1,000"}},
        {kCableLabels[2], {"80.0", "*", "*", "*"}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RowOf(report, row.label), row.values) << row.label.toStdString();

    // Each group's title, rows and blank row take its colour; grey after the last group.
    const QList<std::pair<int, KColorRef>> runs = {{4, 0x0000FF}, {11, 0x000000}, {5, 0x000080}, {7, 0x00FF00},
                                                   {6, 0x00FFFF}, {6, 0xFF00FF},  {6, 0xFF0000}, {6, 0xFFFF00},
                                                   {6, 0x808080}, {3, 0x808080}};
    int row = 0;
    for (const auto &[count, colour] : runs) {
        for (int i = 0; i < count; ++i, ++row)
            EXPECT_EQ(report.GetBarColor(row), colour) << "row " << row;
    }

    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "TARGET MARKET PROFILE IS BASED ON 4 RESPONDENTS.  MEDIA AUDIENCE PROFILE IS BASED ON 2 "
                        "RESPONDENTS.");
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Target:\tADULTS 25-54"});
    lines.clear();
    report.GetHeadingInfo(lines);
    EXPECT_TRUE(lines.isEmpty());
}

// Surveys with fewer exposure items or without some cable item: the groups take the rows
// there are, and the page as many rows as it writes, at least the exposure items and nine.
TEST(GenericMediaProfileReport, LayoutFollowsTheSurveysItems)
{
    const QStringList olderLayout = Group("RADIO EXPOSURE:", Exposure(0, 2))
        + Group("TELEVISION AVERAGE WEEKDAY EXPOSURE:", Exposure(2, 9)) + Group("CABLE TV:", kCableLabels)
        + Group("DAILY NEWSPAPER EXPOSURE:", Exposure(11, 5)) + Group("RADIO EXPOSURE GROUPS:", Exposure(31, 4))
        + Group("TELEVISION EXPOSURE GROUPS:", Exposure(35, 4)) + Group("NEWSPAPER EXPOSURE GROUPS:", Exposure(39, 4))
        // Without internet rows the internet group repeats the newspaper groups; no billboards.
        + Group("INTERNET EXPOSURE AVG. WEEK", Exposure(39, 4)) + QStringList(52 - 51, kBlank);
    const QStringList twoCableItems = Group("RADIO EXPOSURE:", Exposure(0, 2))
        + Group("TELEVISION AVERAGE WEEKDAY EXPOSURE:", Exposure(2, 9)) + Group("CABLE TV:", Exposure(22, 1))
        + Group("DAILY NEWSPAPER EXPOSURE:", Exposure(11, 5)) + Group("RADIO EXPOSURE GROUPS:", Exposure(31, 4))
        + Group("TELEVISION EXPOSURE GROUPS:", Exposure(35, 4)) + Group("NEWSPAPER EXPOSURE GROUPS:", Exposure(39, 4))
        + Group("INTERNET EXPOSURE AVG. DAY", Exposure(43, 4))
        + Group("EXPOSURE TO BILLBOARDS BASED ON MILES DRIVEN PAST 7 DAYS:", Exposure(23, 4)) + QStringList{kBlank};
    // Five exposure items fill the radio group and part of the television group.
    const QStringList fiveItems = Group("RADIO EXPOSURE:", Exposure(0, 2))
        + Group("TELEVISION AVERAGE WEEKDAY EXPOSURE:", Exposure(2, 3)) + Group("CABLE TV:", kCableLabels)
        + Group("DAILY NEWSPAPER EXPOSURE:", {}) + Group("RADIO EXPOSURE GROUPS:", {})
        + Group("TELEVISION EXPOSURE GROUPS:", {}) + Group("NEWSPAPER EXPOSURE GROUPS:", {})
        + Group("INTERNET EXPOSURE AVG. DAY", {});
    const struct
    {
        const char *name;
        int items;
        QList<int> cable;
        bool internet;
        QStringList labels;
        KColorRef lastColour;
    } cases[] = {
        {"43 items, no internet", 43, {0, 1, 2}, false, olderLayout, CExposureGroups::kGrey},
        {"two of the three cable items", 47, {0, 2}, true, twoCableItems, CExposureGroups::kGrey},
        {"five items", 5, {0, 1, 2}, true, fiveItems, 0xFFFF00},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExposureSurvey s(c.items, c.cable, c.internet);
        GenericReport g(s);
        ASSERT_TRUE(g.report.ChooseTargets());
        g.report.Recompute();
        EXPECT_EQ(g.report.GetRowCount(), c.labels.size());
        EXPECT_EQ(LabelColumn(g.report), c.labels);
        EXPECT_EQ(g.report.GetBarColor(static_cast<int>(c.labels.size()) - 1), c.lastColour);
    }

    // The one cable row is the exposure item at position 22: r0 + r2 of the market, r0 of the
    // target, as EXP 00.
    ExposureSurvey s(47, {0, 2});
    GenericReport g(s);
    ASSERT_TRUE(g.report.ChooseTargets());
    g.report.Recompute();
    EXPECT_EQ(RowOf(g.report, "   EXP 22"), (QStringList{"10.0", "12.5", "125", "125"}));
}

// A base of 0.6 persons has a divisor of 0: no market percent and no index.
TEST(GenericMediaProfileReport, BaseOfLessThanOnePersonGivesZeros)
{
    ExposureSurvey s;
    CRespondentSet small;
    small.Add(4, 0);
    CGenericMediaProfileReport report(s.survey.get(), small, s.bases);
    KTest::CScriptedReportHost host;
    report.SetHost(&host);
    host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    ASSERT_TRUE(report.ChooseTargets());
    report.Recompute();
    const CProfileRowArray &rows = report.Groups().AllRows();
    ASSERT_EQ(rows.size(), 47);
    for (const CProfileRow &row : rows) {
        EXPECT_EQ(row.marketPercent, 0.0) << row.label.toStdString();
        EXPECT_EQ(row.Index(), 0) << row.label.toStdString();
    }
    EXPECT_EQ(RowOf(report, "   EXP 00"), (QStringList{"*", "*", "*", "*"}));
}

} // namespace
