/*
 * Builds the generic media profile page. The constructor sets up one index page and five columns:
 * a label, the market percent, the target percent, the index and an unheaded fifth column.
 * ComputeGroups computes the base and target totals, then passes them with the survey, media
 * candidates and respondent sets to CExposureGroups. FillCells writes each shown group as a title
 * row, one row per profile line and a blank row, then blanks the remaining page rows. GetRowCount
 * and GetBarColor read the groups, so they match the written rows only after ComputeGroups has
 * run.
 */
#include "reports/profile/GenericMediaProfileReport.h"

namespace {

// Percents are shown with one decimal; the index and the respondent counts are shown as whole
// numbers.
const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kIndexFormat = QStringLiteral("%5.0f");
const QString kCountFormat = QStringLiteral("%5.0f");

} // namespace

CGenericMediaProfileReport::CGenericMediaProfileReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                       const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Generic Media Profile Report");
    m_columns.append(CColumnItem(0.4, QStringLiteral("\n\nMarket Profile Groups"), 0, false));
    m_columns.append(CColumnItem(0.08, QStringLiteral("Market\nProfile\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.08, QStringLiteral("Target\nProfile\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.08, QStringLiteral("\n\nIndex"), 1, false));
    // The unheaded fifth column gets the index a second time from FillCells, alongside column 3.
    m_columns.append(CColumnItem(0.3, 1));
    m_pages.AddPage(m_title, 0, CPageList::IndexPage);
    m_options.SetFlags(CReportOptions::SortableColumns);
    m_options.SetText(4, QStringLiteral("INDEX IS COMPUTED BY DIVIDING TARGET PROFILE PERCENT BY MARKET PROFILE "
                                        "PERCENT AND MULTIPLYING BY 100"));
    m_options.SetText(6, QString());
    m_options.SetText(7, QString());
    m_cells.SetSortAfterCompute(false);
}

void CGenericMediaProfileReport::ComputeGroups()
{
    // The base totals are computed over an empty media list; ComputeGroups then uses m_basePersons
    // and m_targetPersons as the weighted totals of the groups.
    const QList<uint> noMedia;
    ComputeBaseTotals(&noMedia);
    CExposureGroups::Params params;
    params.survey = m_survey;
    params.media = &m_mediaCandidates;
    params.base = &m_base;
    params.target = &m_targetSet;
    params.weightedBase = m_basePersons;
    params.weightedTarget = m_targetPersons;
    m_groups.Build(params);
}

void CGenericMediaProfileReport::FillCells()
{
    ComputeGroups();
    // The first computation may find more rows than the table was sized for.
    const int rowCount = GetPageRowCount();
    // Rows are appended at the end one at a time until the page count is reached; a larger table
    // is not shrunk.
    while (m_cells.GetRowCount() < rowCount)
        m_cells.InsertRow(m_cells.GetRowCount());

    QStringList titles;
    m_groups.GetTitles(titles);
    int row = 0;
    // g counts every one of the nine groups, including hidden ones, because GetGroupRows addresses
    // a group by its position.
    for (int g = 0; g < titles.size(); ++g) {
        if (titles[g].isEmpty())
            continue;
        m_cells.AddLabelRow(row, 0, titles[g]);
        CProfileRowArray rows;
        m_groups.GetGroupRows(g, rows);
        for (const CProfileRow &profile : rows) {
            // Index() truncates; for example, target 15.0 over market 12.0 gives 125, and a market
            // of 0 gives 0.
            const double index = profile.Index();
            m_cells.Cell(row, 0) = MakeTextCell(profile.label, -1.0);
            m_cells.Cell(row, 1) = MakeReportCell(kPercentFormat, profile.marketPercent);
            m_cells.Cell(row, 2) = MakeReportCell(kPercentFormat, profile.targetPercent);
            m_cells.Cell(row, 3) = MakeReportCell(kIndexFormat, index);
            m_cells.Cell(row, 4) = MakeReportCell(kIndexFormat, index);
            ++row;
        }
        // Each shown group ends with a blank row, matching the title, rows and blank that RowCount
        // allows for.
        m_cells.SetBlankRow(row++);
    }
    // rowCount can exceed what the groups write, for instance when a group's title is empty, so
    // the remainder is blanked.
    while (row < rowCount)
        m_cells.SetBlankRow(row++);
}

int CGenericMediaProfileReport::GetRowCount() const
{
    return m_groups.RowCount();
}

KColorRef CGenericMediaProfileReport::GetBarColor(int row)
{
    return m_groups.GetColour(row);
}

int CGenericMediaProfileReport::GetMediaArity()
{
    return 0;
}

bool CGenericMediaProfileReport::ChooseMedia()
{
    return true;
}

bool CGenericMediaProfileReport::ChooseTargets()
{
    if (!CReportBase::ChooseTargets())
        return false;
    // When the base class's target choice returns false, the groups are left as they were.
    ComputeGroups();
    return true;
}

void CGenericMediaProfileReport::GetHeadingInfo(QStringList &) {}

void CGenericMediaProfileReport::GetSelectionLines(QStringList &out)
{
    // Only the first target's name is shown; with no targets, the line ends after the tab.
    out.append(QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString()));
}

void CGenericMediaProfileReport::GetExtraFootnote(QString &out)
{
    // Both respondent counts are printed as whole numbers with separators.
    out = QStringLiteral("TARGET MARKET PROFILE IS BASED ON ")
        + CReportCell::FormatWithSeparators(m_baseRespondents, kCountFormat)
        + QStringLiteral(" RESPONDENTS.  MEDIA AUDIENCE PROFILE IS BASED ON ")
        + CReportCell::FormatWithSeparators(m_targetRespondents, kCountFormat) + QStringLiteral(" RESPONDENTS.");
}
