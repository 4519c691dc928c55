#include "reports/planning/AdBudgetCalculatorReport.h"

#include "common/Constants.h"
#include "report/ReportHost.h"

CAdBudgetCalculatorReport::CAdBudgetCalculatorReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                     const CBaseLabelDisplay &bases)
    : CBuyingPowerRankerReport(survey, base, bases)
{
    m_title = QStringLiteral("Annual Ad Budget Calculator");
    m_options.SetText(4, QStringLiteral("COMPUTATIONS USE UNROUNDED NUMBERS, BUT ONLY ROUNDED NUMBERS ARE SHOWN"));
    // No chart and no sorting by column heads; combos are offered beside the media.
    m_options.SetFlags(CReportOptions::OfferCombos);
    m_options.GraphMenu().clear();
    m_cells.SetSortAfterCompute(false);
    m_pages.RemoveAll();
    m_pages.AddPage(m_title + QStringLiteral(" Report"), 0, 0);
    m_pages.AddPage(m_title + QStringLiteral(" Customization"), 0, 0);
}

CAdBudgetCalculatorReport::~CAdBudgetCalculatorReport() = default;

int CAdBudgetCalculatorReport::GetMediaArity()
{
    return 1;
}

bool CAdBudgetCalculatorReport::ChooseTargets()
{
    if (!CBuyingPowerRankerReport::ChooseTargets())
        return false;
    // New categories: the percentages of the last ones no longer apply.
    m_values.Reset();
    RunSettings();
    return true;
}

void CAdBudgetCalculatorReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Media:\t") + m_primaryMediaName);
    out.append(QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString()));
}

int CAdBudgetCalculatorReport::GetPageRowCount() const
{
    return m_combos.CountDefinitionLines(m_chosenCombos) + kLineCount;
}

void CAdBudgetCalculatorReport::PrepareCompute()
{
    CBuyingPowerRankerReport::PrepareCompute();
    if (m_pages.GetCurrentPage() == kCustomizationPage) {
        RunSettings();
        m_pages.SetCurrentPage(0);
    }
    m_columns.clear();
    m_columns.append(CColumnItem(0.7, QString(), 0, false));
    m_columns.append(CColumnItem(0.1, QString(), 1, false));
}

void CAdBudgetCalculatorReport::WriteCells()
{
    for (int k = 0; k < CCalculatorValues::kCount; ++k) {
        const int blank = 2 * k, line = blank + 1;
        m_cells.Cell(blank, 0) = MakeTextCell(QString(), blank);
        m_cells.Cell(blank, 1) = MakeTextCell(QString(), blank);
        m_cells.Cell(line, 0) = MakeTextCell(QLatin1String(CalculatorRowLabels[k].label), line);
        m_cells.Cell(line, 1) = MakeTextCell(m_values.FormatRow(k, true), line);
    }
    // The chosen combos' definitions follow, after a blank line. The page counts a line for each
    // combo's own row as the ranker's does, which the calculator does not show: it stays blank.
    for (int row = kLineCount; row < m_cells.GetRowCount(); ++row)
        m_cells.SetBlankRow(row);
    AddComboRows(kLineCount, 0);
}

void CAdBudgetCalculatorReport::RunSettings()
{
    // The audience of the chosen medium over the chosen categories, counted as the list shows
    // it (cume audiences: the calculator's pages are not most-often pages).
    ComputeBaseTotals();
    BuildRows();
    const bool hasRow = !m_rows.isEmpty();
    m_values.Set(CCalculatorValues::kDollarsRow, hasRow ? m_rows.first().dollarsPerSpender : 0.0);
    m_values.Set(CCalculatorValues::kReachedRow, hasRow ? m_rows.first().persons : 0.0);
    CCalculatorValues edited;
    if (GetHost().EditCampaignSettings(m_values, edited))
        m_values = edited;
}
