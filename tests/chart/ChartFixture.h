#pragma once

#include "chart/ReportChart.h"
#include "chart/ReportGraph.h"
#include "report/ReportBase.h"
#include "selection/BaseLabelDisplay.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace KTestChart {

// A man and a woman, enough for a report to switch gender.
struct SurveyFixture
{
    SurveyFixture()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int male = b.AddItem(0, "MALE");
        const int female = b.AddItem(0, "FEMALE");
        b.AddMediaBlock({{"WAAA", 1}});
        b.AddRespondent("1");
        b.AddRespondent("1");
        b.SetValue(0, male, 1);
        b.SetValue(1, female, 1);
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path()), true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
    }

    KTest::CTempHome home;
    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
};

// One row of a test page: its label and value.
struct Row
{
    QString label;
    double value = 0.0;
};

// A report whose page a test sets per gender (0 total, 1 male, 2 female): label column 0,
// value column 1, display texts printed in the value format ("%.0f" unless a test sets another).
class CChartTestReport : public CReportBase
{
public:
    explicit CChartTestReport(const SurveyFixture &f) : CReportBase(f.survey.get(), f.adults, f.bases)
    {
        m_title = QStringLiteral("Chart Test");
        m_columns.append(CColumnItem(0.6, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.4, QStringLiteral("Persons"), 2, false));
        m_cells.SetSortAfterCompute(false);
        m_pages.AddPage(QStringLiteral("Persons"), 0, 0);
        m_options.SetFlags(m_options.GetFlags() | CReportOptions::GraphsAllowed);
    }

    void SetRows(const QList<Row> &page, int gender = 0) { rows[gender] = page; }

    int GetRowCount() const override
    {
        const int current = m_pages.GetCurrentPage();
        return static_cast<int>(pageRows.contains(current) ? pageRows.value(current).size()
                                                           : rows.value(m_gender.GetGender()).size());
    }
    // Pages 0 to count - 1, titled "Page n"; page n's rows, when set, replace the gender rows.
    void SetPages(int count, int flags = 0)
    {
        m_pages.RemoveAll();
        for (int i = 0; i < count; ++i)
            m_pages.AddPage(QStringLiteral("Page %1").arg(i), 0, 0);
        m_options.SetFlags(m_options.GetFlags() | flags);
    }
    void ComputePage(int graph) override { computedPages.append(graph); }
    void FillCells() override
    {
        const int current = m_pages.GetCurrentPage();
        const QList<Row> page = pageRows.contains(current) ? pageRows.value(current) : rows.value(m_gender.GetGender());
        for (int i = 0; i < page.size(); ++i) {
            m_cells.Cell(i, 0).SetValue(page[i].label, i, false);
            m_cells.Cell(i, 1).SetValue(CReportCell::FormatDouble(valueFormat, page[i].value),
                                        page[i].value, false);
        }
    }
    void GetSelectionLines(QStringList &) override {}

    int GetGraphSeriesCount() override { return std::min(GetGraphItemCount(), itemCap); }
    int GetGraphValueDivisor() override { return divisor; }
    int GetChartExtraValue() override { return fixedMaximum; }
    void GetSeriesLabels(QStringList &out) override { out = seriesLabels; }
    void GetExtraHeading(QStringList &out) override { out = extraHeading; }
    void GetRowLabel(QString &out, int row) override
    {
        CReportBase::GetRowLabel(out, row);
        out = QStringLiteral("ROW ") + out;
    }

    QMap<int, QList<Row>> rows;
    QMap<int, QList<Row>> pageRows;
    QList<int> computedPages;
    int itemCap = 8; // the base report's cap
    int divisor = 1;
    int fixedMaximum = 0;
    QString valueFormat = QStringLiteral("%.0f");
    QStringList seriesLabels;
    QStringList extraHeading;
};

// A report and a chart made on it without a window, as the report window makes its graphs.
struct ChartFixture
{
    ChartFixture() : report(survey)
    {
        graphTemplate.SetDefaults(false);
    }

    // Computes the page and makes the chart of graph 0 with the kind's settings.
    CReportChart &Make()
    {
        report.Recompute();
        rows = std::make_unique<CReportPageRows>(report);
        chart = std::make_unique<CReportChart>(&notifier);
        records.Reset(1);
        CGraphCreateInfo &info = records.At(0);
        info.rect = QRect(0, 0, 600, 400);
        info.report = &report;
        info.grid = rows.get();
        chart->Create(info);
        return *chart;
    }

    CChartModel &Model() { return *chart->GetChart(); }
    int Int(int p, int a = 0, int b = 0) { return Model().Int(p, a, b); }
    double Double(int p, int a = 0, int b = 0) { return Model().Double(p, a, b); }
    QString Text(int p, int a = 0, int b = 0) { return Model().Text(p, a, b); }

    SurveyFixture survey;
    CChartTestReport report;
    CGraphTemplate graphTemplate;
    KTest::CRecordingNotifier notifier;
    std::unique_ptr<CReportPageRows> rows;
    CGraphElementArray records;
    std::unique_ptr<CReportChart> chart;
};

} // namespace KTestChart
