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

// A report whose combo store a test fills.
template <class Report>
class CWithCombos : public Report
{
public:
    using Report::Report;

    // Adds a combo of the named media to the store; returns its store position.
    int AddCombo(const QString &name, const QStringList &members)
    {
        if (this->m_combos.GetSurvey() != this->m_survey)
            this->m_combos.LoadForSurvey(this->m_survey);
        CItemList items;
        for (const QString &member : members)
            items.Add(member, static_cast<uint>(this->m_mediaCandidates.FindCode(member, -1)), 0, 0, 11);
        this->m_combos.Add(name, items);
        return this->m_combos.GetCount() - 1;
    }
};

// The display texts of the page's rows.
inline QList<QStringList> PageTexts(const CReportBase &report)
{
    QList<QStringList> rows;
    const CGridTable &cells = report.Cells();
    for (int row = 0; row < report.GetPageRowCount() && row < cells.GetRowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < cells.GetColumnCount(); ++column)
            texts.append(cells.Cell(row, column).CellDisplayText());
        rows.append(texts);
    }
    return rows;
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
