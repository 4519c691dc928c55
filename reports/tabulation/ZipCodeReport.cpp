/*
 * Builds the zip code grid. The constructor fills m_zipCodes from the survey and sets up one page,
 * PrepareCompute lays out the seven columns, and FillCells first selects the primary respondents
 * into m_targetSet, then narrows both the base and that set to each zip in turn to fill one row.
 * The heading and footnote read the stored base and primary totals rather than the rows.
 */
#include "reports/tabulation/ZipCodeReport.h"

#include "common/NumericHelpers.h"
#include "common/Numbers.h"
#include "report/ReportCell.h"
#include "survey/SurveyBase.h"

namespace {

// These are printf-style formats: a count is rounded to a whole number in a field at least five
// wide, and a percent shows one decimal and a literal percent sign, so 25 becomes 25.0%.
const QString kCountFormat = QStringLiteral("%5.0f");
const QString kPercentFormat = QStringLiteral("%3.1f%%");

// A number as a report cell shows it: the format, thousands separators, "*" for zero.
QString CellText(const QString &format, double value)
{
    return MakeReportCell(format, value).CellDisplayText();
}

} // namespace

CZipCodeReport::CZipCodeReport(const CSurveyBase *survey, const CRespondentSet &base,
                               const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Quadrell Zip Code Report");
    // Without a survey the zip list stays empty and the report has no rows.
    if (m_survey)
        m_survey->ItemsOfKind(8, m_zipCodes);
    m_options.SetText(2, QStringLiteral("Primary"));
    m_pages.RemoveAll();
    m_pages.AddPage(m_title, 0, 0);
    // The rows keep the zip order; the column heads still sort on a click.
    m_cells.SetSortAfterCompute(false);
}

int CZipCodeReport::GetRowCount() const
{
    return m_zipCodes.GetCount();
}

bool CZipCodeReport::ChooseMedia()
{
    return RunPrimarySelection(-1, m_options.GetText(2), m_media, CDataFileNameSet::Targets().GetName(1));
}

void CZipCodeReport::SelectPrimaryRespondents()
{
    // Without primary items nobody is in the primary group.
    m_survey->SelectAll(m_media.Codes(), false, m_base, m_targetSet);
}

void CZipCodeReport::PrepareCompute()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.2, QStringLiteral("\n\nZip Code"), 0, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("\nTotal\nCount"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("\nTarget\nCount"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("\nTarget\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Weighted\nTotal\nCount"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Weighted\nTarget\nCount"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Weighted\nTarget\nPercent"), 1, false));
}

void CZipCodeReport::FillCells()
{
    ComputeBaseTotals();
    SelectPrimaryRespondents();
    CRespondentSet baseInZip, primaryInZip;
    // The loop stops at the shorter of the zip list and the grid, so grid rows past the zip list
    // are left untouched.
    for (int row = 0; row < m_zipCodes.GetCount() && row < m_cells.GetRowCount(); ++row) {
        const QString zip = m_zipCodes.GetName(row);
        const int z = KNum::Atoi(zip);
        // Total Count is the zip item's respondent count over the whole survey, while the weighted
        // total below counts only the base respondents in the zip.
        const double respondents = m_zipCodes.GetItemCount(row);
        m_survey->SelectZipOne(z, false, m_base, baseInZip);
        const double basePersons = m_survey->WeightedCount(baseInZip);
        // This reads m_targetSet, so SelectPrimaryRespondents must have run above.
        m_survey->SelectZipOne(z, false, m_targetSet, primaryInZip);
        const double primaryRespondents = m_survey->Count(primaryInZip);
        const double primaryPersons = m_survey->WeightedCount(primaryInZip);

        // Value i goes to column i+1; for a zip with 40 respondents of whom 10 are primary, column
        // 3 holds 25.0.
        const double values[] = {respondents,
                                 primaryRespondents,
                                 Quotient(primaryRespondents, respondents) * 100.0,
                                 basePersons,
                                 primaryPersons,
                                 Quotient(primaryPersons, basePersons) * 100.0};
        // The zip cell keeps both the zip text and its number z.
        m_cells.Cell(row, ZipColumn) = MakeTextCell(zip, z);
        for (int column = 1; column <= 6; ++column) {
            const QString &format = column == 3 || column == 6 ? kPercentFormat : kCountFormat;
            m_cells.Cell(row, column) = MakeReportCell(format, values[column - 1]);
        }
    }
}

void CZipCodeReport::GetHeadingInfo(QStringList &out)
{
    out.append(QStringLiteral("Base Persons: ") + CellText(kCountFormat, m_basePersons));
    // With 2000 base persons and 500 primary persons this line shows 25.0%.
    out.append(QStringLiteral("% in Target: ") + CellText(kPercentFormat, Quotient(m_mediaPersons, m_basePersons) * 100.0));
    out.append(QStringLiteral("Primary Persons: ") + CellText(kCountFormat, m_mediaPersons));
}

void CZipCodeReport::GetSelectionLines(QStringList &out)
{
    const QString first = m_media.GetCount() > 0 ? m_media.GetName(0) : QString();
    // This prints the same option text that ChooseMedia uses as its caption, and an empty name
    // when nothing is chosen.
    out.append(m_options.GetText(2) + QStringLiteral(":\t") + first);
}

void CZipCodeReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out, m_baseRespondents, m_mediaRespondents);
}
