/*
 * Two profile reports over the survey's demographic groups. CMediaProfileReport shows one medium's
 * or combo's audience per group on five group pages plus "All Groups". Once a target is chosen, it
 * shows instead the target's share of that audience. m_targetAnalysis, m_analysisPage and
 * m_shownGroup tie FillCells, ComputePage, paging and export together. CMediaVsMediaReport puts
 * two chosen media side by side, writing each percent twice; its "Most Often Audience" page
 * converts codes with ToMstIndexes. Both reports rely on CProfileReportBase for base totals, the
 * group table and cell writing, and build groups with target code 0.
 */
#include "reports/profile/MediaProfileReports.h"

#include "common/Numbers.h"
#include "report/ExportTarget.h"
#include "selection/MediaComboList.h"
#include "survey/SurveyBase.h"

#include <algorithm>
#include <cmath>

namespace {

// One decimal place, used for the percent cells and the target percent heading.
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
    // Page 0 is "All Groups"; each page p after it shows group p-1 of the display order, and
    // FillCells and ComputePage rely on that mapping.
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
    // Keeps rows in group order rather than sorting them by value.
    m_cells.SetSortAfterCompute(false);
}

QString CMediaProfileReport::GroupPageTitle(int position)
{
    // Out-of-range positions are clamped: -1 gives "Gender Profile" and 7 gives "Education
    // Profile".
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
        // On "All Groups" the grid is filled with position 0, the first group of the display
        // order.
        FillGroupPage(page > 0 ? page - 1 : 0);
    }
    // Option 3 holds the page's chart count, five on "All Groups" and one elsewhere. ExportReport
    // reads it back to choose between one block and five.
    m_options.SetValue(3, page == 0 && !m_targetAnalysis ? kGroupPages : 1);
}

void CMediaProfileReport::FillGroupPage(int position)
{
    // A position past the display order falls back to the genders.
    const int group = DemographicDisplayOrder().value(position, KDemoGenders);
    // Rows of a group shown before are cleared; the page's last row, which no step writes,
    // stays a fresh row.
    m_cells.SetSize(std::max(GetRowCount(), m_groups.Count(group) + 1), static_cast<int>(m_columns.size()));
    FillGroupRows(group, m_media.Codes());
    // Remembered so that ComputePage refills the grid only when a different group is wanted.
    m_shownGroup = position;
}

void CMediaProfileReport::FillTargetAnalysis()
{
    CRespondentSet targetMedia;
    // Selects target respondents who are in the audience of any chosen medium.
    m_survey->SelectAny(m_media.Codes(), false, m_targetSet, targetMedia);
    m_analysisPersons = m_survey->WeightedCount(targetMedia);
    // Weighted share of the media audience: with 250 of 1,000 media persons, TARGET shows 25.0 and
    // OTHER 75.0. A zero audience gives 0.
    m_analysisPercent = m_mediaPersons != 0.0 ? m_analysisPersons / m_mediaPersons * 100.0 : 0.0;
    SetLabelCell(0, 0, QStringLiteral("TARGET"), 0);
    SetNumberCell(0, 1, kPercentFormat, m_analysisPercent);
    SetLabelCell(1, 0, QStringLiteral("OTHER"), 1);
    SetNumberCell(1, 1, kPercentFormat, 100.0 - m_analysisPercent);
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
    // Pages 0 and 1 both map to position 0.
    const int position = m_targetAnalysis ? std::max(page - 1, 0) : m_shownGroup;
    return m_groups.Count(DemographicDisplayOrder().value(position, KDemoGenders)) + 1;
}

void CMediaProfileReport::BeforePageChange()
{
    // Any page change ends the analysis, whatever m_analysisPage holds.
    m_targetAnalysis = false;
}

int CMediaProfileReport::GetMediaArity()
{
    return 1;
}

bool CMediaProfileReport::ChooseMedia()
{
    bool combo = false;
    // ChooseMediumOrCombo restores the previous choice itself on a cancel or an empty choice, so
    // returning here leaves the combo lines as they were.
    if (!ChooseMediumOrCombo(&combo))
        return false;
    m_comboLines.clear();
    if (combo) {
        // Writes the combo name followed by its members, each indented three spaces; a single
        // medium leaves the list empty.
        m_comboLines.append(m_mediaName + QStringLiteral(" ="));
        for (int i = 0; i < m_media.GetCount(); ++i)
            m_comboLines.append(QStringLiteral("   ") + m_media.GetName(i));
    }
    // The groups are rebuilt with target code 0 after new media are chosen.
    BuildGroups(0);
    m_targetAnalysis = false;
    return true;
}

bool CMediaProfileReport::ChooseTargets()
{
    if (!CProfileReportBase::ChooseTargets())
        return false;
    m_targetAnalysis = true;
    // -1 lets the next FillCells take the current page as the analysis page.
    m_analysisPage = -1;
    return true;
}

void CMediaProfileReport::GetHeadingInfo(QStringList &out)
{
    // The cast truncates fractional weighted persons, so 1234.9 shows as 1234.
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
    // The respondent count comes from m_mediaRespondents and is written with thousands separators.
    out = QStringLiteral("MEDIA AUDIENCE ANALYSIS IS BASED ON ") + CountText(m_mediaRespondents)
        + QStringLiteral(" RESPONDENTS IN THE AUDIENCE OF THE MEDIA");
}

void CMediaProfileReport::ComputePage(int graph)
{
    if (m_targetAnalysis)
        return;
    const int page = m_pages.GetCurrentPage();
    // Charts numbered 1 and up take that position directly. Chart 0 or a negative value uses the
    // page's own group, which is position 0 on "All Groups". Positions of 5 or more are ignored.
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

    // Each block marks a chart with the given title and writes label and value rows;
    // ExportValueRow leaves out values under 0.1. The block then closes with the chart.
    auto block = [&](const QString &title, const QStringList &names, const QList<double> &values) {
        MarkChart(target, title);
        for (int i = 0; i < names.size(); ++i)
            ExportValueRow(target, names[i], values.value(i));
        target.AddChart();
    };
    // Writes a single block from the grid, either for the analysis or for a page with one chart.
    if (m_targetAnalysis || m_options.GetValue(3) == 1) {
        QStringList names;
        QList<double> values;
        // The row limit is the lower of the fixed 20 rows and the rows the grid holds.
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
    // Writes five blocks in display order, each titled as its page.
    for (int position = 0; position < kGroupPages; ++position) {
        const int group = DemographicDisplayOrder().value(position);
        QList<double> values;
        for (int i = 0; i < m_groups.Count(group); ++i)
            values.append(m_groups.Percent(m_groups.Code(group, i), codes));
        block(GroupPageTitle(position), m_groups.ItemNames(group), values);
    }
}

// ---- CMediaVsMediaReport ----

CMediaVsMediaReport::CMediaVsMediaReport(const CSurveyBase *survey, const CRespondentSet &base,
                                         const CBaseLabelDisplay &bases)
    : CProfileReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Media vs. Media Report");
    // Page 0 shows the cume audience; page 1 carries the MostOftenPage flag that FillCells and the
    // headings test.
    m_pages.AddPage(QStringLiteral("Cume Audience"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Audience"), 0, CPageList::MostOftenPage);
    m_options.SetFlags(CReportOptions::OfferCombos);
    SetDemographicsNote(QString());
    m_cells.SetSortAfterCompute(false);
    // Runs now so the columns exist before any media are chosen; m_names is still empty then, so
    // the two media columns get empty titles.
    PrepareCompute();
}

QString CMediaVsMediaReport::ShownName(int position) const
{
    // Reads an empty name while m_names holds no entry at that index.
    return m_names.value(position == 0 ? m_first : m_second);
}

void CMediaVsMediaReport::PrepareCompute()
{
    CProfileReportBase::PrepareCompute();
    m_columns.clear();
    m_columns.append(CColumnItem(0.2, QStringLiteral("Market Profile Groups"), 0, false));
    m_columns.append(CColumnItem(0.16, ShownName(0), 1, false));
    // These untitled columns follow each medium's percent; FillCells writes the same percent into
    // them and FinishCompute scales them.
    m_columns.append(CColumnItem(0.2, 1));
    m_columns.append(CColumnItem(0.16, ShownName(1), 1, false));
    m_columns.append(CColumnItem(0.2, 1));
}

void CMediaVsMediaReport::FillCells()
{
    ComputeBaseTotals();
    BuildGroups(0);
    // Copies, so the most-often conversion leaves m_codes holding the codes that the footnote
    // uses.
    QList<uint> first = m_codes[m_first];
    QList<uint> second = m_codes[m_second];
    if (m_pages.PageHas(CPageList::MostOftenPage)) {
        m_survey->ToMstIndexes(first);
        m_survey->ToMstIndexes(second);
    }
    // Grows the grid to the group rows plus the combo definition lines; rows are never removed.
    EnsureRows(GetRowCount());
    int row = 0;
    // row runs on across all groups; each group ends with an empty label row, which is the +1 that
    // GetGroupRowCount counts per group.
    for (int group : DemographicDisplayOrder()) {
        for (int i = 0; i < m_groups.Count(group); ++i, ++row) {
            const uint code = m_groups.Code(group, i);
            const double p1 = m_groups.Percent(code, first);
            const double p2 = m_groups.Percent(code, second);
            SetLabelCell(row, 0, m_groups.QualifiedItemName(group, i), -row);
            SetNumberCell(row, 1, kPercentFormat, p1);
            SetNumberCell(row, 2, kPercentFormat, p1);
            SetNumberCell(row, 3, kPercentFormat, p2);
            SetNumberCell(row, 4, kPercentFormat, p2);
        }
        m_cells.AddLabelRow(row, 0, QString());
    }
    // The combo definitions follow the last group's blank row.
    AddComboRows(row, 0);
}

void CMediaVsMediaReport::FinishCompute()
{
    // One scale serves both value columns, so a medium at 40 and another at 25 share ticks up to
    // 40.
    const double maximum = std::max(m_cells.GetColumnMax(2), m_cells.GetColumnMax(4));
    m_axisScale.BuildTicks(maximum, m_pages.PageHas(CPageList::IndexPage));
}

int CMediaVsMediaReport::GetRowCount() const
{
    return GetGroupRowCount() + m_combos.CountDefinitionLines(m_chosenCombos);
}

int CMediaVsMediaReport::GetTargetArity()
{
    return 0;
}

int CMediaVsMediaReport::GetMediaArity()
{
    return 2;
}

bool CMediaVsMediaReport::ChooseMedia()
{
    // These snapshots are restored by keepPrevious, which returns false so the caller treats the
    // outcome as a cancel.
    const CItemList media = m_media;
    const QList<uint> combos = m_chosenCombos;
    auto keepPrevious = [&] {
        m_media = media;
        m_chosenCombos = combos;
        return false;
    };
    if (!CProfileReportBase::ChooseMedia())
        return keepPrevious();
    CMediaComboList list;
    list.Build(&m_media, &m_combos, &m_chosenCombos);
    // Media and combos are counted together: one medium plus one combo passes, three media fail.
    if (list.GetItemCount() != 2) {
        GetHost().ShowMessage(KNum::Format("You must pick %d items!", 2));
        return keepPrevious();
    }
    m_names.clear();
    for (int i = 0; i < 2; ++i) {
        m_names.append(list.GetItemName(i));
        // Names and codes are stored in pick order; m_first and m_second then index into them.
        list.GetItemCodes(i, m_codes[i]);
    }
    // Only the second named puts it first; a question closed without a choice keeps the order.
    const bool secondFirst = GetHost().ChooseFirstMedia(m_names[0], m_names[1], CSelectionRequest::Media) == 1;
    m_first = secondFirst ? 1 : 0;
    m_second = secondFirst ? 0 : 1;
    BuildGroups(0);
    return true;
}

bool CMediaVsMediaReport::ChooseTargets()
{
    return true;
}

double CMediaVsMediaReport::ShownPersons(int position, bool mostOften) const
{
    // A copy, so the most-often conversion does not touch m_codes.
    QList<uint> codes = m_codes[position == 0 ? m_first : m_second];
    if (mostOften)
        m_survey->ToMstIndexes(codes);
    CRespondentSet audience;
    m_survey->SelectAny(codes, false, m_base, audience);
    return m_survey->WeightedCount(audience);
}

void CMediaVsMediaReport::GetHeadingInfo(QStringList &out)
{
    const bool mostOften = m_pages.PageHas(CPageList::MostOftenPage);
    // Written as the other reports write their heading figures ("Media Persons: ").
    out.append(QStringLiteral("Media 1 Persons: ") + CountText(ShownPersons(0, mostOften)));
    out.append(QStringLiteral("Media 2 Persons: ") + CountText(ShownPersons(1, mostOften)));
    out.append(QStringLiteral("Base Persons: ") + CountText(m_basePersons));
}

void CMediaVsMediaReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Media 1:\t") + ShownName(0));
    out.append(QStringLiteral("Media 2:\t") + ShownName(1));
}

void CMediaVsMediaReport::GetExtraFootnote(QString &out)
{
    // Unweighted respondent counts from the stored codes, which FillCells and ShownPersons only
    // convert in copies.
    int counts[2];
    for (int position = 0; position < 2; ++position) {
        CRespondentSet audience;
        m_survey->SelectAny(m_codes[position == 0 ? m_first : m_second], false, m_base, audience);
        counts[position] = m_survey->Count(audience);
    }
    out = KNum::Format("MEDIA 1 BASED ON %d RESPONDENTS.  MEDIA 2 BASED ON %d RESPONDENTS", counts[0], counts[1]);
}
