#include "reports/profile/QuickProfileModel.h"

#include "common/KelvoError.h"
#include "common/SavedIndexList.h"
#include "output/ExcelScriptBuilder.h"
#include "report/ReportHeading.h"
#include "report/ReportSelections.h"
#include "output/XlsxWorkbook.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/profile/QuickProfileFixture.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

using namespace KTestQuick;

namespace {

class QuickProfileTest : public ::testing::Test
{
protected:
    // A model of the kind with the item of this code chosen.
    std::unique_ptr<CQuickProfileModel> Open(const QuickSurvey &s, int code, bool media = true)
    {
        auto model = s.Model(host, media);
        host.selections.append(s.Choose(*model, code));
        EXPECT_TRUE(model->ChooseAndRestart());
        return model;
    }

    KTest::CScriptedReportHost host;
};

QStringList HeadingTexts(const CReportHeading &heading)
{
    QStringList out = {heading.GetTitle(), heading.GetPageTitle(), heading.GetGenderLabel(), heading.GetBases()};
    for (int i = 0; i < heading.GetSelectionLineCount(); ++i)
        out.append(heading.GetSelectionLine(i));
    for (int i = 0; i < heading.GetHeadingLineCount(); ++i)
        out.append(heading.GetHeadingLine(i));
    return out;
}

} // namespace

// WAAA: base 1000 persons, audience r0, r1, r2 = 600, 60.0 %.
TEST_F(QuickProfileTest, TotalsAndInformationLines)
{
    QuickSurvey s;
    auto model = Open(s, s.waaa);
    EXPECT_EQ(model->BasePersons(), 1000);
    EXPECT_EQ(model->AudiencePersons(), 600);
    EXPECT_DOUBLE_EQ(model->AudiencePercent(), 60.0);
    EXPECT_EQ(model->Audience().Count(), 3);
    EXPECT_EQ(HeadingTexts(model->BuildHeading(2)),
              QStringList({"MEDIA QUICK PROFILE", "Age Analysis (Cume)", "TOTAL", "ADULTS AGE 18+", "Media:\tWAAA",
                           "Base Population: 1,000", "% In Media: 60.0%", "Media Persons: 600"}));
    EXPECT_EQ(model->BuildHeading(0).GetSurveyMarket(), "Test Market");

    model->SetHideHeaders(true);
    EXPECT_EQ(model->BuildHeading(0).GetHeadingLineCount(), 0);

    // The target kind over MALE: r0, r2 = 300 persons, 30.0 %.
    auto target = Open(s, s.male, false);
    EXPECT_EQ(HeadingTexts(target->BuildHeading(1)),
              QStringList({"TARGET QUICK PROFILE", "Target Profile", "TOTAL", "ADULTS AGE 18+", "Target:\tMALE",
                           "Base Population: 1,000", "% In Target: 30.0%", "Target Persons: 300"}));
}

// Page 1 over the WAAA audience, weights 100, 300 and 200 in the first three brackets:
//   income   total 7500 x 100 + 20000 x 300 + 30000 x 200 = 12,750,000; mean / 600 = 21,250;
//            median: half = 300, running 100 then 400 > 300 in bracket 2:
//            15000 + (300 - 100) / 300 x trunc(24999 - 15000) = 15000 + 6666 = 21,666
//   age      18-34 (18, 26, 34), 35-54 (35, 44.5, 54), 55+ (75, 80, 81):
//            mean (2600 + 13350 + 16000) / 600 = 53.25; median 35 + 200 / 300 x 19 = 47.67
//   owners   r0, r1 = 400 of 600 = 66.67 %
//   home     25000 x 100 + 75000 x 300 + 150000 x 200 = 55,000,000: mean 91,666.67;
//            median 50000 + 200 / 300 x 49999 = 83,332.67
//   miles    (fourth media-day item) r0 10 x 100, r1 20 x 300 (r2 has 0): mean 7000 / 400 = 17.5;
//            weighted median 20
TEST_F(QuickProfileTest, AudienceProfileUnderMedianAndMean)
{
    QuickSurvey s;
    auto model = Open(s, s.waaa);
    EXPECT_FALSE(model->UsesMean());
    EXPECT_EQ(Labels(model->Figures(1)),
              QStringList({"Total Income:", "Median Income:", "Median Age:", "Home Owners:", "Median Home Value:",
                           "Median Miles Past Week:"}));
    EXPECT_EQ(Values(model->Figures(1)),
              QStringList({"12750000.0", "21666.0", "47.7", "66.7", "83332.7", "20.0"}));
    EXPECT_EQ(model->Figures(1).GetAt(0).GetPrefix(), "$");
    EXPECT_EQ(model->Figures(1).GetAt(3).GetSuffix(), "%");

    model->SwitchStatistic();
    EXPECT_TRUE(model->UsesMean());
    EXPECT_EQ(Labels(model->Figures(1)),
              QStringList({"Total Income:", "Mean Income:", "Mean Age:", "Home Owners:", "Mean Home Value:",
                           "Mean Miles Past Week:"}));
    EXPECT_EQ(Values(model->Figures(1)), QStringList({"12750000.0", "21250.0", "53.3", "66.7", "91666.7", "17.5"}));
    model->SwitchStatistic();
    EXPECT_EQ(model->Figures(1).GetAt(1).GetLabel(), "Median Income:");
}

// The home-value items must number the eight brackets or one fewer; the miles figure needs a
// fourth media-day item; the home-owner figure exactly one home-owner item.
TEST_F(QuickProfileTest, SurveysWithoutAllOfPageOne)
{
    const struct
    {
        QuickOptions options;
        QString error;
        int messages;
        QStringList labels;
    } cases[] = {
        {{1, 8, 4}, "", 0, {"Total Income:", "Median Income:", "Median Age:", "Home Owners:", "Median Home Value:",
                            "Median Miles Past Week:"}},
        {{1, 6, 4}, "Wrong # of Home Value Groups", 0, {}},
        {{1, 9, 4}, "Wrong # of Home Value Groups", 0, {}},
        {{1, 7, 3}, "", 0, {"Total Income:", "Median Income:", "Median Age:", "Home Owners:", "Median Home Value:"}},
        {{0, 7, 4}, "", 1, {"Total Income:", "Median Income:", "Median Age:", "Median Home Value:",
                            "Median Miles Past Week:"}},
        {{2, 7, 4}, "", 1, {"Total Income:", "Median Income:", "Median Age:", "Median Home Value:",
                            "Median Miles Past Week:"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("owners %1, home values %2, media-day items %3")
                         .arg(c.options.homeOwnerItems)
                         .arg(c.options.homeValueItems)
                         .arg(c.options.mediaDayItems)
                         .toStdString());
        QuickSurvey s(c.options);
        KTest::CScriptedReportHost local;
        auto model = s.Model(local);
        local.selections.append(s.Choose(*model, s.waaa));
        try {
            model->ChooseAndRestart();
            EXPECT_TRUE(c.error.isEmpty());
        } catch (const CKelvoError &e) {
            EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_EQ(Labels(model->Figures(1)), c.labels);
        EXPECT_EQ(local.messages.count(CQuickProfileModel::NoHomeOwnerMessage()), c.messages);
        if (c.labels.size() > 4) {
            EXPECT_EQ(model->Figures(1).GetAt(c.labels.indexOf("Median Home Value:")).GetValue(),
                      50000 + 200.0 / 300.0 * 49999);
        }
    }
}

// Pages 2 to 6 over the WAAA audience (600 persons): 100, 300 and 200 persons in the first
// three entries of ages, ethnicity, income and education; men r0 and r2 weigh 300.
TEST_F(QuickProfileTest, GroupPages)
{
    QuickSurvey s;
    auto model = Open(s, s.waaa);
    const struct
    {
        int page;
        QStringList labels, values;
    } pages[] = {
        {2, {"18-34", "35-54", "55+"}, {"16.7", "50.0", "33.3"}},
        {3, {"MALE", "FEMALE"}, {"50.0", "50.0"}},
        {4, {"WHITE", "BLACK", "HISPANIC", "ASIAN", "OTHER"}, {"16.7", "50.0", "33.3", "0.0", "0.0"}},
        {5, {"< 15K", "15K-25K", "25K-35K"}, {"16.7", "50.0", "33.3"}},
        {6, {"H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED DEGREE"},
         {"16.7", "50.0", "33.3", "0.0", "0.0"}},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        EXPECT_EQ(Labels(model->Figures(p.page)), p.labels);
        EXPECT_EQ(Values(model->Figures(p.page)), p.values);
    }
    EXPECT_TRUE(model->Figures(0).isEmpty());
}

// One white respondent and one without an ethnicity, both in the audience. The percent
// divides by the audience's persons truncated to whole persons; an ethnicity sum below 99
// gets "OTHER" for the rest.
TEST_F(QuickProfileTest, EthnicityPageAndOther)
{
    const struct
    {
        const char *white, *unknown;
        QStringList values;
    } cases[] = {
        // 986 + 14 persons: 98.6 -> OTHER 1.4
        {"9.86", "0.14", {"98.6", "0.0", "0.0", "0.0", "0.0", "1.4"}},
        // 990 + 10 persons: 99.0, no OTHER
        {"9.9", "0.1", {"99.0", "0.0", "0.0", "0.0", "0.0"}},
        // 100 + 0.5 persons: 100 / trunc(100.5) = 100.0, not 99.5 with an OTHER
        {"1", "0.005", {"100.0", "0.0", "0.0", "0.0", "0.0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.white);
        KTest::CTempHome home;
        QTemporaryDir dir;
        KTest::CSurveyBuilder b;
        b.AddItem(0, "MALE");
        b.AddItem(0, "FEMALE");
        QList<int> races;
        for (const char *name : {"WHITE", "BLACK", "HISPANIC", "ASIAN", "OTHER"})
            races.append(b.AddItem(0, QLatin1String(name)));
        for (int i = 0; i < 7; ++i)
            b.AddItem(14, QStringLiteral("HOME VALUE %1").arg(i + 1));
        const int waaa = b.AddMediaBlock({{"WAAA", 1}}).first();
        b.AddRespondent(QLatin1String(c.white));
        b.AddRespondent(QLatin1String(c.unknown));
        b.SetValue(0, races[0], 1);
        b.SetValue(0, waaa, 1);
        b.SetValue(1, waaa, 1);
        const CSurvey survey(b.WriteTo(dir.path()), true);
        CRespondentSet adults;
        survey.AllAdults(adults);
        CQuickProfileModel model(survey, adults, CBaseLabelDisplay(), std::make_unique<CQuickMediaKind>(), host);
        KTest::CScriptedReportHost::SelectionAnswer answer;
        answer.reply.chosen.AddFrom(model.Candidates(), 0);
        host.selections.append(answer);
        ASSERT_TRUE(model.ChooseAndRestart());
        EXPECT_EQ(Values(model.Figures(4)), c.values);
        EXPECT_EQ(model.Figures(4).last().GetLabel(), "OTHER");
    }
}

TEST_F(QuickProfileTest, GenderRestartAndAdoptedBase)
{
    QuickSurvey s;
    auto model = Open(s, s.waaa);

    // Men: base r0, r2 = 300, all of them in the audience; ages 100 and 200 of 300.
    model->SetGender(1);
    EXPECT_EQ(model->Gender(), 1);
    EXPECT_EQ(model->BasePersons(), 300);
    EXPECT_EQ(model->AudiencePersons(), 300);
    EXPECT_EQ(Values(model->Figures(2)), QStringList({"33.3", "0.0", "66.7"}));
    EXPECT_EQ(Values(model->Figures(3)), QStringList({"100.0", "0.0"}));
    EXPECT_EQ(model->BuildHeading(0).GetGenderLabel(), "MALE");
    EXPECT_EQ(model->KeptBase().Count(), 4);

    // Women: base r1, r3 = 700, audience r1 = 300: 42.9 %.
    model->SetGender(2);
    EXPECT_EQ(model->BasePersons(), 700);
    EXPECT_EQ(model->AudiencePersons(), 300);
    EXPECT_EQ(CQuickProfileModel::FormatNumber(model->AudiencePercent(), "%3.1f"), "42.9");
    EXPECT_TRUE(model->CheckAudience());

    model->Restart();
    EXPECT_EQ(model->Gender(), 0);
    EXPECT_EQ(model->BasePersons(), 1000);
    EXPECT_EQ(model->AudiencePersons(), 600);

    // A new base of the women; the item choice that follows is cancelled and keeps WAAA.
    host.baseEdits.append([&](const CSurveyBase &survey, CRespondentSet &base, CBaseLabelDisplay &bases, bool zips) {
        EXPECT_TRUE(zips);
        CRespondentSet all = base;
        survey.SelectOne(s.female, false, all, base);
        bases.SetNames({"FEMALE"});
        return true;
    });
    const int asked = static_cast<int>(host.selectionRequests.size());
    ASSERT_TRUE(model->ChangeBase());
    ASSERT_EQ(host.selectionRequests.size(), asked + 1);
    EXPECT_EQ(host.selectionRequests.last().base->Count(), 2);
    EXPECT_EQ(model->ChosenName(), "WAAA");
    EXPECT_EQ(model->KeptBase().Count(), 2);
    EXPECT_EQ(model->BasePersons(), 700);
    EXPECT_EQ(model->AudiencePersons(), 300);
    EXPECT_EQ(model->BuildHeading(0).GetBases(), "FEMALE");
    // Men of the women's base: nobody, so nothing to show.
    model->SetGender(1);
    EXPECT_EQ(model->AudiencePersons(), 0);
    EXPECT_FALSE(model->CheckAudience());
    EXPECT_EQ(host.messages.last(), CQuickProfileModel::ZeroPopulationMessage());

    // A cancelled base leaves everything.
    EXPECT_FALSE(model->ChangeBase());
    EXPECT_EQ(model->Gender(), 1);
}

// Most-often audiences: WAAA's most-often audience is r0 alone, 100 persons (10.0 %), all of
// them in the lowest income bracket: median 7500 + 50 / 100 x 7499 = 11,249.5.
TEST_F(QuickProfileTest, MostOftenAudiences)
{
    QuickSurvey s;
    auto model = Open(s, s.waaa);
    model->SetGender(1);
    model->ToggleMostOften();
    EXPECT_TRUE(model->Kind().IsMostOften());
    EXPECT_EQ(model->GetChosenCodes(), QList<uint>({uint(s.waaa + 2)}));
    EXPECT_EQ(model->Gender(), 0);
    EXPECT_EQ(model->AudiencePersons(), 100);
    EXPECT_DOUBLE_EQ(model->AudiencePercent(), 10.0);
    EXPECT_DOUBLE_EQ(model->Figures(1).GetAt(1).GetValue(), 11249.5);
    EXPECT_EQ(Values(model->Figures(2)), QStringList({"100.0", "0.0", "0.0"}));
    EXPECT_EQ(model->BuildHeading(4).GetPageTitle(), "Ethnicity Profile (Most Often)");

    model->ToggleMostOften();
    EXPECT_EQ(model->GetChosenCodes(), QList<uint>({uint(s.waaa)}));
    EXPECT_EQ(model->AudiencePersons(), 600);
}

// A combo of WAAA and NEWS reaches every respondent: 1000 persons, 100.0 %. Choosing it
// leaves the remembered positions of "1.med" as the last item choice wrote them. The combos
// are read from the survey's file before each choice: ONE, deleted in the Combo Builder
// after the first choice, is no longer the first combo shown.
TEST_F(QuickProfileTest, ComboAudienceLeavesRememberedPositions)
{
    QuickSurvey s;
    auto model = s.Model(host);
    CItemList one, pair;
    one.AddFrom(model->Candidates(), 1);
    pair.AddFrom(model->Candidates(), 0);
    pair.AddFrom(model->Candidates(), 1);
    CComboStore saved;
    saved.Add("ONE", one);
    saved.Add("PAIR", pair);
    ASSERT_TRUE(saved.Save(s.survey.get()));

    host.selections.append(s.Choose(*model, s.news));
    ASSERT_TRUE(model->ChooseAndRestart());
    const CSelectionRequest &first = host.selectionRequests.last();
    EXPECT_EQ(first.mode, CSelectionRequest::Media);
    EXPECT_EQ(first.arity, 1);
    EXPECT_EQ(first.combos, &model->Combos());
    EXPECT_EQ(first.combos->Names(), QStringList({"ONE", "PAIR"}));
    EXPECT_TRUE(first.preselected.isEmpty());

    saved.RemoveAt(0);
    ASSERT_TRUE(saved.Save(s.survey.get()));
    KTest::CScriptedReportHost::SelectionAnswer combo;
    combo.reply.chosenCombos = {0};
    host.selections.append(combo);
    ASSERT_TRUE(model->ChooseAndRestart());
    EXPECT_EQ(host.selectionRequests.last().preselected, QList<uint>({1}));
    EXPECT_EQ(model->Combos().Names(), QStringList({"PAIR"}));
    EXPECT_EQ(model->ChosenName(), "PAIR");
    EXPECT_EQ(model->ComboBreakdown(), QStringList({"WAAA", "NEWS"}));
    EXPECT_EQ(model->AudiencePersons(), 1000);
    EXPECT_DOUBLE_EQ(model->AudiencePercent(), 100.0);
    EXPECT_EQ(model->BuildHeading(0).GetSelectionLine(0), "Media:\tPAIR");

    CSavedIndexList remembered;
    EXPECT_EQ(LoadRememberedChoice(*s.survey, "1.med", 2, remembered), QList<uint>({1}));
    EXPECT_EQ(host.selectionRequests.size(), 2);
}

namespace {

// A host whose messages can be made to fail, as a computation that raises a text half-way.
class CFailingHost : public KTest::CScriptedReportHost
{
public:
    void ShowMessage(const QString &text) override
    {
        CScriptedReportHost::ShowMessage(text);
        if (fail)
            throw CKelvoError(text);
    }
    bool fail = false;
};

} // namespace

// A text raised by a computation leaves the figures, the base, the gender and the choice as
// they were.
TEST_F(QuickProfileTest, RaisedComputationKeepsThePreviousState)
{
    {
        // Six home-value items: every computation raises; the choice is not taken.
        QuickSurvey s({1, 6, 4});
        auto model = s.Model(host);
        host.selections.append(s.Choose(*model, s.waaa));
        EXPECT_THROW(model->ChooseAndRestart(), CKelvoError);
        EXPECT_TRUE(model->ChosenName().isEmpty());
        EXPECT_TRUE(model->Figures(2).isEmpty());
        EXPECT_THROW(model->SetGender(1), CKelvoError);
        EXPECT_EQ(model->Gender(), 0);
        EXPECT_EQ(model->Base().Count(), 4);
    }
    {
        // Without a home-owner item each computation tells the user; when that raises, the
        // figures and state of the last computation stay.
        QuickSurvey s({0, 7, 4});
        CFailingHost failing;
        auto model = s.Model(failing);
        failing.selections.append(s.Choose(*model, s.waaa));
        ASSERT_TRUE(model->ChooseAndRestart());
        failing.fail = true;
        EXPECT_THROW(model->SetGender(1), CKelvoError);
        EXPECT_THROW(model->ToggleMostOften(), CKelvoError);
        EXPECT_THROW(model->SwitchStatistic(), CKelvoError);
        EXPECT_EQ(model->Gender(), 0);
        EXPECT_FALSE(model->Kind().IsMostOften());
        EXPECT_FALSE(model->UsesMean());
        EXPECT_EQ(model->Base().Count(), 4);
        EXPECT_EQ(model->AudiencePersons(), 600);
        EXPECT_EQ(Values(model->Figures(3)), QStringList({"50.0", "50.0"}));
    }
}

// The outside set gives WAAA a cume of 500 persons. With the whole base WAAA's 600 persons
// are all its listeners (600): 600 / 600 x 500 = 500 persons, 50.0 % of 1000, and the total
// income 500 x the mean income 21,250 = 10,625,000. For men: 300 / 600 x 500 = 250 persons,
// 83.3 % of 300.
TEST_F(QuickProfileTest, MixInOfTheOutsideRatings)
{
    QuickSurvey s({1, 7, 4, true});
    auto model = Open(s, s.waaa);
    ASSERT_TRUE(model->Ratings().IsLoaded());
    ASSERT_TRUE(model->ToggleMixIn());
    EXPECT_TRUE(model->IsMixedIn());
    EXPECT_EQ(model->AudiencePersons(), 500);
    EXPECT_DOUBLE_EQ(model->AudiencePercent(), 50.0);
    EXPECT_EQ(model->Figures(1).GetAt(0).GetValue(), 10625000);
    EXPECT_EQ(model->BuildHeading(0).GetSelectionLine(1), "Third Party Mix-in:\tTEST MARKET FALL");
    EXPECT_EQ(model->BuildHeading(0).GetHeadingLine(1), "% In Media: 50.0%");

    model->SetGender(1);
    EXPECT_EQ(model->AudiencePersons(), 250);
    EXPECT_EQ(CQuickProfileModel::FormatNumber(model->AudiencePercent(), "%3.1f"), "83.3");

    ASSERT_TRUE(model->ToggleMixIn());
    EXPECT_EQ(model->AudiencePersons(), 300);

    // A print medium, a combo, and a new choice of items switch nothing on.
    host.selections.append(s.Choose(*model, s.news));
    ASSERT_TRUE(model->ChooseAndRestart());
    EXPECT_FALSE(model->ToggleMixIn());
    EXPECT_FALSE(model->IsMixedIn());
    CItemList members;
    members.AddFrom(model->Candidates(), 0);
    CComboStore saved;
    saved.Add("ONE", members);
    ASSERT_TRUE(saved.Save(s.survey.get()));
    KTest::CScriptedReportHost::SelectionAnswer combo;
    combo.reply.chosenCombos = {0};
    host.selections.append(combo);
    ASSERT_TRUE(model->ChooseAndRestart());
    EXPECT_FALSE(model->ToggleMixIn());
    EXPECT_EQ(model->AudiencePersons(), 600);
}

// The spreadsheet: the "Corvane" sheet, the profile's heading below the two bands of charts
// (start row 34), the Audience Profile pane as its panel shows it (the figures worked out for
// AudienceProfileUnderMedianAndMean, in whole numbers) and a blank row, then the heading row and
// for pages 2 to 6 the rows of the page and one stacked-bar chart over them.
TEST_F(QuickProfileTest, ExportWritesTheAudienceProfileAndTheGroupPagesWithTheirCharts)
{
    QuickSurvey s;
    auto model = Open(s, s.waaa);
    KTest::CScopedTempFolder temp;
    KTest::CRecordingOpener opener;
    KTest::CRecordingNotifier notifier;
    CExcelScriptBuilder builder(&opener, &notifier);
    model->ExportTo(builder);
    builder.Finish();

    QStringList cells, charts;
    for (const CExcelStep &step : builder.Record().Steps()) {
        if (step.kind == CExcelStep::NameSheet)
            cells.append(QStringLiteral("sheet %1 %2").arg(step.sheet).arg(step.text));
        else if (step.kind == CExcelStep::CellValue && step.column == 1)
            cells.append(QStringLiteral("%1 %2").arg(step.row).arg(step.text));
        else if (step.kind == CExcelStep::CellValue)
            cells.last() += QLatin1Char('|') + step.text;
        else if (step.kind == CExcelStep::Chart)
            charts.append(QStringLiteral("%1 type %2 rows %3-%4 at %5")
                              .arg(step.chart.title)
                              .arg(step.chart.chartType)
                              .arg(step.chart.firstRow)
                              .arg(step.chart.lastRow)
                              .arg(CExcelScriptRecord::PlacementRange(step.chart)));
    }
    // The heading first: which medium, survey, gender and base, and the information lines
    // (1,000 base persons, 600 of them in the medium's audience).
    EXPECT_EQ(cells, QStringList({"sheet 1 Corvane",
                                  "34 MEDIA QUICK PROFILE ", "35 TEST MARKET|ALL GROUPS (CUME) ", "36 TOTAL ",
                                  "37 SPRING SURVEY ", "38 MEDIA|WAAA ", "39 BASE|ADULTS AGE 18+ ",
                                  "40 BASE POPULATION| 1,000|% IN MEDIA| 60.0%|MEDIA PERSONS| 600 ", "41 ",
                                  "42 Audience Profile (Cume)",
                                  "43 Total Income:|$12,750,000", "44 Median Income:|$21,666", "45 Median Age:|48",
                                  "46 Home Owners:|67%", "47 Median Home Value:|$83,333",
                                  "48 Median Miles Past Week:|20",
                                  "50 Demographic|Profile",
                                  "51 18-34|16.7", "52 35-54|50.0", "53 55+|33.3",
                                  "54 MALE|50.0", "55 FEMALE|50.0",
                                  "56 WHITE|16.7", "57 BLACK|50.0", "58 HISPANIC|33.3", "59 ASIAN|0.0", "60 OTHER|0.0",
                                  "61 < 15K|16.7", "62 15K-25K|50.0", "63 25K-35K|33.3",
                                  "64 H.S. OR LESS|16.7", "65 H.S. GRADUATE|50.0", "66 SOME COLLEGE|33.3",
                                  "67 COLLEGE DEGREE|0.0", "68 ADVANCED DEGREE|0.0"}));
    // The workbook takes the audience's share as a percent, 600 / 1,000 = 0.6, as it takes
    // the other reports' shares.
    for (const CExcelStep &step : builder.Record().Steps()) {
        if (step.kind == CExcelStep::CellValue && step.row == 40 && step.column == 4) {
            double value = 0.0;
            QString format;
            ASSERT_TRUE(CXlsxWorkbook::ParseNumber(step.text, &value, &format)) << step.text.toStdString();
            EXPECT_DOUBLE_EQ(value, 0.6);
            EXPECT_EQ(format, QStringLiteral("0.0%"));
        }
    }
    EXPECT_EQ(charts, QStringList({"Age Analysis (Cume) type 58 rows 51-53 at A1:E15",
                                   "Gender Profile (Cume) type 58 rows 54-55 at F1:J15",
                                   "Ethnicity Profile (Cume) type 58 rows 56-60 at K1:O15",
                                   "Annual Income (Cume) type 58 rows 61-63 at A16:E30",
                                   "Education Profile (Cume) type 58 rows 64-68 at F16:J30"}));
}
