#include "reports/profile/MediaProfileReports.h"

#include "report/ExportTarget.h"
#include "survey/SurveyBase.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kAnalysisTitle = QStringLiteral("Target Analysis");
// The group pages follow "All Groups", one per group in display order.
const char *const kGroupPageTitles[] = {"Gender Profile", "Age Analysis", "Ethnicity Profile", "Annual Income",
                                        "Education Profile"};
constexpr int kGroupPages = 5;

} // namespace

// ---- CMediaProfileReport ----

CMediaProfileReport::CMediaProfileReport(const CSurveyBase *survey, const CRespondentSet &base,
                                         const CBaseLabelDisplay &bases)
    : CProfileReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Media Profile Report");
    m_columns.append(CColumnItem(0.4, QStringLiteral("Demographic"), 0, false));
    m_columns.append(CColumnItem(0.11, QStringLiteral("Profile"), 1, false));
    m_pages.AddPage(QStringLiteral("All Groups"), 0, 0);
    for (const char *title : kGroupPageTitles)
        m_pages.AddPage(QLatin1String(title), 0, 0);
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphOnly | CReportOptions::OverviewPage
                       | CReportOptions::PrintWithoutGraphTables | CReportOptions::GraphPerPage
                       | CReportOptions::SpecialGraphOption | CReportOptions::GraphsAllowed
                       | CReportOptions::NoTargetChoice);
    m_options.SetValue(5, 3);
    AddPieChartMenu();
    SetDemographicsNote(QString());
    m_cells.SetSortAfterCompute(false);
}

QString CMediaProfileReport::GroupPageTitle(int position)
{
    return QLatin1String(kGroupPageTitles[std::clamp(position, 0, kGroupPages - 1)]);
}

void CMediaProfileReport::FillCells()
{
    ComputeBaseTotals();
    BuildGroups(0);
    const int page = m_pages.GetCurrentPage();
    // Paging leaves the analysis: it is shown on the page computed first after the choice.
    if (m_targetAnalysis && m_analysisPage >= 0 && m_analysisPage != page)
        m_targetAnalysis = false;
    if (m_targetAnalysis) {
        m_analysisPage = page;
        FillTargetAnalysis();
    } else {
        FillGroupPage(page > 0 ? page - 1 : 0);
    }
    m_options.SetValue(3, page == 0 && !m_targetAnalysis ? kGroupPages : 1);
}

void CMediaProfileReport::FillGroupPage(int position)
{
    const int group = DemographicDisplayOrder().value(position, KDemoGenders);
    // Rows of a group shown before are cleared.
    m_cells.SetSize(std::max(GetRowCount(), m_groups.Count(group) + 1), static_cast<int>(m_columns.size()));
    FillGroupRows(group, m_media.Codes());
    int row = m_groups.Count(group);
    m_cells.AddLabelRow(row, 0, QString());
    m_shownGroup = position;
}

void CMediaProfileReport::FillTargetAnalysis()
{
    CRespondentSet targetMedia;
    m_survey->SelectAny(m_media.Codes(), false, m_targetSet, targetMedia);
    m_analysisPersons = m_survey->WeightedCount(targetMedia);
    m_analysisPercent = m_mediaPersons != 0.0 ? m_analysisPersons / m_mediaPersons * 100.0 : 0.0;
    SetLabelCell(0, 0, QStringLiteral("TARGET"), 0);
    SetNumberCell(0, 1, kPercentFormat, m_analysisPercent);
    SetLabelCell(1, 0, QStringLiteral("OTHER"), 1);
    SetNumberCell(1, 1, kPercentFormat, 100.0 - m_analysisPercent);
    int row = 2;
    m_cells.AddLabelRow(row, 0, QString());
}

int CMediaProfileReport::GetRowCount() const
{
    return 20;
}

int CMediaProfileReport::GetPageRowCount() const
{
    // The analysis page is sized as the page's own group; a group page as the group the
    // grid holds, which a chart of "All Groups" may have changed.
    const int page = m_pages.GetCurrentPage();
    const int position = m_targetAnalysis ? std::max(page - 1, 0) : m_shownGroup;
    return m_groups.Count(DemographicDisplayOrder().value(position, KDemoGenders)) + 1;
}

void CMediaProfileReport::BeforePageChange()
{
    m_targetAnalysis = false;
}

int CMediaProfileReport::GetMediaArity()
{
    return 1;
}

bool CMediaProfileReport::ChooseMedia()
{
    bool combo = false;
    if (!ChooseMediumOrCombo(&combo))
        return false;
    m_comboLines.clear();
    if (combo) {
        m_comboLines.append(m_mediaName + QStringLiteral(" ="));
        for (int i = 0; i < m_media.GetCount(); ++i)
            m_comboLines.append(QStringLiteral("   ") + m_media.GetName(i));
    }
    BuildGroups(0);
    m_targetAnalysis = false;
    return true;
}

bool CMediaProfileReport::ChooseTargets()
{
    if (!CProfileReportBase::ChooseTargets())
        return false;
    m_targetAnalysis = true;
    m_analysisPage = -1;
    return true;
}

void CMediaProfileReport::GetHeadingInfo(QStringList &out)
{
    out.append(QStringLiteral("Media Persons: ") + CReportCell::FormatInteger(static_cast<int>(m_mediaPersons)));
    if (!m_targetAnalysis)
        return;
    out.append(QStringLiteral("Target Percent: ") + CReportCell::FormatDouble(kPercentFormat, m_analysisPercent)
               + QLatin1Char('%'));
    out.append(QStringLiteral("Target Persons: ") + CReportCell::FormatInteger(static_cast<int>(m_analysisPersons)));
}

void CMediaProfileReport::GetExtraHeading(QStringList &out)
{
    out.append(m_comboLines);
}

void CMediaProfileReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Media:\t") + m_mediaName);
    if (m_targetAnalysis)
        out.append(QStringLiteral("Target:\t") + FirstTargetName());
}

void CMediaProfileReport::GetExtraFootnote(QString &out)
{
    out = QStringLiteral("MEDIA AUDIENCE ANALYSIS IS BASED ON ") + CountText(m_mediaRespondents)
        + QStringLiteral(" RESPONDENTS IN THE AUDIENCE OF THE MEDIA");
}

void CMediaProfileReport::ComputePage(int graph)
{
    if (m_targetAnalysis)
        return;
    const int page = m_pages.GetCurrentPage();
    const int position = graph >= 1 ? graph : std::max(page - 1, 0);
    if (position < kGroupPages && position != m_shownGroup)
        FillGroupPage(position);
}

int CMediaProfileReport::GetGraphSeriesCount()
{
    return GetPageRowCount();
}

bool CMediaProfileReport::IsGraphAllZero()
{
    return false;
}

void CMediaProfileReport::GetPageTitle(QString &out, int graph)
{
    if (m_targetAnalysis)
        out = kAnalysisTitle;
    else if (graph >= 0)
        out = GroupPageTitle(graph);
    else
        out = m_pages.GetPage(-1).text;
}

void CMediaProfileReport::ExportReport(CExportTarget &target)
{
    StartChartSheet(target, QStringLiteral("Media Profile"));
    QStringList heads;
    for (const CColumnItem &column : m_columns)
        heads.append(column.GetDisplayLabel(true));
    target.AddTextRow(heads);

    auto block = [&](const QString &title, const QStringList &names, const QList<double> &values) {
        MarkChart(target, title);
        for (int i = 0; i < names.size(); ++i)
            ExportValueRow(target, names[i], values.value(i));
        target.AddChart();
    };
    if (m_targetAnalysis || m_options.GetValue(3) == 1) {
        QStringList names;
        QList<double> values;
        for (int row = 0; row < GetRowCount() && row < m_cells.GetRowCount(); ++row) {
            names.append(m_cells.Cell(row, 0).GetText());
            values.append(m_cells.Cell(row, 1).GetValue());
        }
        QString title;
        GetPageTitle(title, -1);
        block(title, names, values);
        return;
    }
    // The groups' values are taken from the group table, so that the grid keeps the page.
    const QList<uint> codes = m_media.Codes();
    for (int position = 0; position < kGroupPages; ++position) {
        const int group = DemographicDisplayOrder().value(position);
        QList<double> values;
        for (int i = 0; i < m_groups.Count(group); ++i)
            values.append(m_groups.Percent(m_groups.Code(group, i), codes));
        block(GroupPageTitle(position), m_groups.ItemNames(group), values);
    }
}
