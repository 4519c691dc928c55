#pragma once

#include "report/ExportTarget.h"
#include "report/ReportBase.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace KTestProfile {

using KTestRanker::PageTexts;
using KTestRanker::Pick;

const QStringList kSixAges = {"AGE 18-24", "AGE 25-34", "AGE 35-44", "AGE 45-54", "AGE 55-64", "AGE 65+"};
const QStringList kIncomeNames = {"HH INCOME--UNDER $15,000",     "HH INCOME--$15,000-$24,999",
                                  "HH INCOME--$25,000-$34,999",   "HH INCOME--$35,000-$49,999",
                                  "HH INCOME--$50,000-$74,999",   "HH INCOME--$75,000-$99,999",
                                  "HH INCOME--$100,000-$149,999", "HH INCOME--$150,000 OR MORE"};

// The survey items of the demographic groups, by code.
struct DemoItems
{
    int male = 0, female = 0;
    QList<int> ages, ethnicity, income, education;
};

// Adds what the group table looks for: MALE and FEMALE first (codes 1 and 2, the codes the
// table takes for them), the age groups, WHITE to OTHER, eight incomes (kind 4) and the five
// education levels (kind 12), in that order.
inline DemoItems AddDemographics(KTest::CSurveyBuilder &b, const QStringList &ages = kSixAges)
{
    DemoItems d;
    d.male = b.AddItem(0, "MALE");
    d.female = b.AddItem(0, "FEMALE");
    for (const QString &age : ages)
        d.ages.append(b.AddItem(0, age));
    for (const char *name : {"WHITE", "BLACK", "HISPANIC", "ASIAN", "OTHER"})
        d.ethnicity.append(b.AddItem(0, QLatin1String(name)));
    for (const QString &name : kIncomeNames)
        d.income.append(b.AddItem(4, name));
    for (const char *name : {"H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED DEGREE"})
        d.education.append(b.AddItem(12, QLatin1String(name)));
    return d;
}

// A builder survey once written and loaded, with its all-adults base and description.
struct LoadedSurvey
{
    void Load(const KTest::CSurveyBuilder &b)
    {
        path = b.WriteTo(dir.path(), QStringLiteral("ABC105"));
        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&wideArea, 0);
    }

    const CMeasuredCaptionArea wideArea{[](const QString &) { return 0; }, 1};
    KTest::CTempHome home;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
};

// Respondents r0..r4 (weights as loaded 1.5, 1.5, 0.7, 2.0, 2.3), the base; r5 (0.6) is not in it:
//   sex     MALE r0, r2, r3, r5; FEMALE r1, r4
//   target  ADULTS 25-54: r0, r1, r2, r5
//   ages    18-24 r2, r4; 25-34 r3
// Base W_b = 8.0 (divisor 8), target W_t = 3.7 (divisor 3).
struct GenderSurvey : LoadedSurvey
{
    GenderSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        d = AddDemographics(b);
        target = b.AddItem(0, "ADULTS 25-54");
        for (const char *w : {"0.015", "0.015", "0.007", "0.02", "0.023", "0.006"})
            b.AddRespondent(QLatin1String(w));
        for (int r : {0, 2, 3, 5})
            b.SetValue(r, d.male, 1);
        for (int r : {1, 4})
            b.SetValue(r, d.female, 1);
        for (int r : {0, 1, 2, 5})
            b.SetValue(r, target, 1);
        b.SetValue(2, d.ages[0], 1);
        b.SetValue(4, d.ages[0], 1);
        b.SetValue(3, d.ages[1], 1);
        Load(b);
        base = Respondents({0, 1, 2, 3, 4});
    }

    static CRespondentSet Respondents(const QList<uint> &numbers)
    {
        CRespondentSet set;
        for (uint r : numbers)
            set.Add(r, 0);
        return set;
    }

    DemoItems d;
    int target = 0;
    CRespondentSet base;
};

// Weights as loaded; every respondent is in the base (W_b = 450):
//   r0   3  MALE    WHITE  target  WAAA, most often WAAA
//   r1   7  FEMALE         target  WAAA
//   r2  48  MALE    WHITE          WAAA, most often WAAA
//   r3 142  FEMALE                 WAAA
//   r4 100  MALE                   WBBB
//   r5 100  FEMALE                 WBBB, WCCC
//   r6  50  MALE                   WCCC
// Target (ADULTS 25-54) W_t = 10; WAAA cume 200, most often 51.
struct MediaSurvey : LoadedSurvey
{
    MediaSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        d = AddDemographics(b);
        target = b.AddItem(0, "ADULTS 25-54");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"WCCC", 1}});
        waaa = media[0];
        wbbb = media[1];
        wccc = media[2];
        const int mst = static_cast<int>(media.size());
        for (const char *w : {"0.03", "0.07", "0.48", "1.42", "1", "1", "0.5"})
            b.AddRespondent(QLatin1String(w));
        const int sex[] = {d.male, d.female, d.male, d.female, d.male, d.female, d.male};
        for (int r = 0; r < 7; ++r)
            b.SetValue(r, sex[r], 1);
        for (int r : {0, 2})
            b.SetValue(r, d.ethnicity[0], 1);
        for (int r : {0, 1})
            b.SetValue(r, target, 1);
        for (int r : {0, 1, 2, 3})
            b.SetValue(r, waaa, 1);
        for (int r : {0, 2})
            b.SetValue(r, waaa + mst, 1);
        for (int r : {4, 5})
            b.SetValue(r, wbbb, 1);
        for (int r : {5, 6})
            b.SetValue(r, wccc, 1);
        Load(b);
    }

    DemoItems d;
    int target = 0, waaa = 0, wbbb = 0, wccc = 0;
};

// Nine age groups 18-20, 21-24, 25-34, 35-44, 45-54, 55-64, 65-74, 75-84, 85+; weights as
// loaded, every respondent in the base (W_b = 3342.1):
//   r0  1234.9  25-34  target  WAAA
//   r1   307.2  18-20  target
//   r2   300    65-74          WAAA
//   r3   500    85+            WAAA
//   r4  1000    45-54
// Target (ADULTS 25-54) W_t = 1542.1, WAAA W_m = 2034.9.
struct AgeSurvey : LoadedSurvey
{
    AgeSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        d = AddDemographics(b, {"AGE 18-20", "AGE 21-24", "AGE 25-34", "AGE 35-44", "AGE 45-54", "AGE 55-64",
                                "AGE 65-74", "AGE 75-84", "AGE 85+"});
        target = b.AddItem(0, "ADULTS 25-54");
        waaa = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}})[0];
        for (const char *w : {"12.349", "3.072", "3", "5", "10"})
            b.AddRespondent(QLatin1String(w));
        const int ages[] = {2, 0, 6, 8, 4};
        for (int r = 0; r < 5; ++r)
            b.SetValue(r, d.ages[ages[r]], 1);
        for (int r : {0, 1})
            b.SetValue(r, target, 1);
        for (int r : {0, 2, 3})
            b.SetValue(r, waaa, 1);
        Load(b);
    }

    DemoItems d;
    int target = 0, waaa = 0;
};

// Chooses through the host as the window does: the media (and combos) when given, then the
// target; range answers go into the host's queue beforehand.
inline void Choose(CReportBase &report, KTest::CScriptedReportHost &host, const QStringList &media,
                   const QString &target, const QList<uint> &combos = {})
{
    report.SetHost(&host);
    if (!media.isEmpty() || !combos.isEmpty())
        host.selections.append({true, Pick(report.MediaCandidates(), media, combos)});
    host.selections.append({true, Pick(report.TargetCandidates(), {target})});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
}

// The candidates of the names as a combo's members.
inline CItemList Members(const CReportBase &report, const QStringList &names)
{
    return Pick(report.MediaCandidates(), names).chosen;
}

// An export target that writes down what it was told, one line per call.
class CRecordingExport : public CExportTarget
{
public:
    void AddTitleBlock(const QStringList &lines) override { calls.append("title " + lines.join('|')); }
    void AddTextRow(const QStringList &texts) override { calls.append("text " + texts.join('|')); }
    void AddRow(const CExportRow &row) override
    {
        QStringList texts;
        for (const CExportCell &cell : row)
            texts.append(cell.GetText());
        calls.append("row " + texts.join('|'));
    }
    void AddSheet(const QString &name) override { calls.append("sheet " + name); }
    void SelectSheet(int index) override { calls.append(QStringLiteral("select %1").arg(index)); }
    void SetStartRow(int row) override { calls.append(QStringLiteral("start %1").arg(row)); }
    void SetChartHeaderRows(int count) override { calls.append(QStringLiteral("header rows %1").arg(count)); }
    bool ChartsRequested() const override { return charts; }
    void EnableCharts(bool enable) override { charts = enable; }
    void MarkChartRow(const CExportSheet &request) override { calls.append("chart " + request.GetTitle()); }
    void AddChart() override { calls.append("end chart"); }
    void AddFootnoteLines(const QStringList &lines) override { calls.append("footnote " + lines.join('|')); }

    QStringList calls;
    bool charts = false;
};

} // namespace KTestProfile
