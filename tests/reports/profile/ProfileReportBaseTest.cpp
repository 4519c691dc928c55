#include "reports/profile/ProfileReportBase.h"

#include "tests/reports/profile/ProfileFixture.h"

#include <gtest/gtest.h>

using namespace KTestProfile;

namespace {

// The base with nothing of its own to compute; the group table built for all adults.
class CBareProfile : public CProfileReportBase
{
public:
    using CProfileReportBase::CProfileReportBase;
    void FillCells() override {}
    int GetRowCount() const override { return 0; }
    void GetSelectionLines(QStringList &) override {}
    void Build() { BuildGroups(0); }
};

// Seven age groups and these respondents (weights as loaded, that is times 100 of the file's):
//   r0..r4  weights 10, 20, 30, 25, 15, each with one education level 0..4 in turn
//   r5, r6  weight 1 each, education levels 0 and 1
//   r7      weight 100, the first income bracket, no education
class ProfileBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        d = AddDemographics(b, {"AGE 18-24", "AGE 25-34", "AGE 35-44", "AGE 45-54", "AGE 55-64", "AGE 65-74",
                                "AGE 75+"});
        const char *weights[] = {"0.1", "0.2", "0.3", "0.25", "0.15", "0.01", "0.01", "1"};
        for (const char *w : weights)
            b.AddRespondent(QLatin1String(w));
        for (int r = 0; r < 5; ++r)
            b.SetValue(r, d.education[r], 1);
        b.SetValue(5, d.education[0], 1);
        b.SetValue(6, d.education[1], 1);
        b.SetValue(7, d.income[0], 1);
        s.Load(b);
        report = std::make_unique<CBareProfile>(s.survey.get(), s.adults, s.bases);
        report->SetHost(&host);
        report->Build();
    }

    CRespondentSet Set(const QList<uint> &respondents)
    {
        CRespondentSet set;
        for (uint r : respondents)
            set.Add(r, 0);
        return set;
    }

    LoadedSurvey s;
    DemoItems d;
    KTest::CScriptedReportHost host;
    std::unique_ptr<CBareProfile> report;
};

} // namespace

TEST_F(ProfileBaseTest, BracketIndexCountsTheEntriesNotAboveTheValue)
{
    const QList<double> sums = {10, 30, 60};
    const struct
    {
        int value;
        int index;
    } cases[] = {{9, 0}, {10, 1}, {29, 1}, {45, 2}, {60, 3}, {1000, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(report->GetBracketIndex(sums, c.value), c.index) << c.value;
    EXPECT_EQ(report->GetBracketIndex({}, 5), 0);
}

// Counts 10, 20, 30, 25, 15: running sums 10, 30, 60, 85, 100, N = 100 (even): positions 50
// and 49, both past 30 and not past 60, level 2 each: 2.0. Counts 1, 1: sums 1, 2, N = 2:
// positions 1 (level 1) and 0 (level 0): 0.5. Nobody with an education answer: 0. Odd N
// (r0 and r5: sums 11, 11, ..., N = 11): the one position 5, level 0.
TEST_F(ProfileBaseTest, MedianEducationLevelOfTheMiddleRespondents)
{
    const struct
    {
        QList<uint> respondents;
        double level;
    } cases[] = {
        {{0, 1, 2, 3, 4}, 2.0},
        {{5, 6}, 0.5},
        {{7}, 0.0},
        {{}, 0.0},
        {{0, 5}, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.respondents));
        EXPECT_DOUBLE_EQ(report->GetMedianEducationLevel(Set(c.respondents)), c.level);
    }
}

// r7 weighs 100 in the first bracket (midpoint 7,500): 750,000. r0 has no income: nothing.
TEST_F(ProfileBaseTest, AggregateIncomeSumsTheBracketMidpoints)
{
    EXPECT_DOUBLE_EQ(report->GetAggregateIncome(Set({7})), 750000.0);
    EXPECT_DOUBLE_EQ(report->GetAggregateIncome(Set({0, 7})), 750000.0);
    EXPECT_DOUBLE_EQ(report->GetAggregateIncome(Set({0})), 0.0);
}

// 2 genders, 7 ages, 5 ethnicities, 8 incomes, 5 education levels, a blank row after each
// group: 32 rows, each row's bar in its group's colour.
TEST_F(ProfileBaseTest, GroupRowsAndTheirColours)
{
    EXPECT_EQ(report->GetGroupRowCount(), 32);
    const struct
    {
        int row;
        KColorRef colour;
    } cases[] = {
        {0, 0x0000FF}, {2, 0x0000FF},  {3, 0xFF0000},  {10, 0xFF0000}, {11, 0x000000},
        {17, 0x000080}, {25, 0x000080}, {26, 0x00FF00}, {31, 0x00FF00}, {32, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(report->GetBarColor(c.row), c.colour) << c.row;
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();
}

// Education over all adults: every respondent is an adult, so the divisor is the whole
// weight 10 + 20 + 30 + 25 + 15 + 1 + 1 + 100 = 202.
TEST_F(ProfileBaseTest, GroupRowsShowEachItemsShareOfTheAudience)
{
    report->Cells().SetSize(5, 2);
    report->FillGroupRowsForCode(KDemoEducation, 0);
    const QList<QStringList> expected = {
        {"H.S. OR LESS", "5.4"},   // 11 / 202
        {"H.S. GRADUATE", "10.4"}, // 21 / 202
        {"SOME COLLEGE", "14.9"},  // 30 / 202
        {"COLLEGE DEGREE", "12.4"},
        {"ADVANCED DEGREE", "7.4"},
    };
    for (int row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(report->Cells().Cell(row, 0).GetText(), expected[row][0]);
        EXPECT_EQ(report->Cells().Cell(row, 0).GetValue(), row);
        EXPECT_EQ(report->Cells().Cell(row, 1).CellDisplayText(), expected[row][1]);
    }
}

TEST_F(ProfileBaseTest, OnlySignificantValuesAreExported)
{
    EXPECT_TRUE(report->IsSignificant(0.1));
    EXPECT_FALSE(report->IsSignificant(0.0999));

    CRecordingExport target;
    report->ExportValueRow(target, QStringLiteral("BLACK"), 0.05);
    report->ExportValueRow(target, QStringLiteral("WHITE"), 12.34);
    EXPECT_EQ(target.calls, QStringList{"row WHITE|12.3"});
}

TEST_F(ProfileBaseTest, DemographicsNoteWithAndWithoutAText)
{
    const QString sentence = QStringLiteral("DEMOGRAPHICS MAY NOT ADD UP TO 100% BECAUSE SOME RESPONDENTS DO NOT "
                                            "REPORT ONE OR MORE DEMOGRAPHICS");
    report->SetDemographicsNote(QString());
    EXPECT_EQ(report->Options().GetText(4), sentence);
    report->SetDemographicsNote(QStringLiteral("MORE"));
    EXPECT_EQ(report->Options().GetText(4), sentence + QStringLiteral("\nMORE"));
    // The profile reports start with no option behaviour of their own.
    EXPECT_EQ(report->Options().GetFlags(), 0);
}

// A survey without the ethnicity and education names: the group table says so through the
// report's host and goes on with what it found.
TEST(ProfileBase, MissingGroupsAreReportedThroughTheHost)
{
    KTest::CSurveyBuilder b;
    b.AddItem(0, "MALE");
    b.AddItem(0, "FEMALE");
    b.AddItem(0, "WHITE");
    b.AddRespondent("1");
    LoadedSurvey s;
    s.Load(b);
    CBareProfile report(s.survey.get(), s.adults, s.bases);
    KTest::CScriptedReportHost host;
    report.SetHost(&host);
    report.Build();
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.messages[0].startsWith("Error finding group WHITE, BLACK")) << host.messages[0].toStdString();
    EXPECT_TRUE(host.messages[0].endsWith("5 items were searched, but 1 items were found"));
    // MALE, FEMALE and WHITE, and a blank row after each of the five groups.
    EXPECT_EQ(report.GetGroupRowCount(), 3 + 5);
}
