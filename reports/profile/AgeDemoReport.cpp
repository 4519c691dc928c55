/*
 * Tabulates how the first target and the first chosen medium's audience fall across the survey's
 * age groups, then sums the groups below, inside and above a user-picked age range. FillCells
 * computes each group with ComputeAgeRow, writes it with SetAgeRow and adds it to one of three
 * AgeSums by the highlighted range. It then writes a blank row and the three sum rows, and points
 * option 4 at the first sum row. ChooseTargets leads into SetOption, which asks for the range and
 * rebuilds the "In Target" label; the headings and footnote come from the base totals and
 * respondent counts.
 */
#include "reports/profile/AgeDemoReport.h"

#include "common/NumericHelpers.h"
#include "survey/SurveyBase.h"

#include <cmath>

namespace {

const QString kPersonsFormat = QStringLiteral("%5.0f");
const QString kPercentFormat = QStringLiteral("%3.1f");

// The page's rows beyond the age groups: a blank row and the three sums.
constexpr int kSummaryRows = 4;
// The grid rows the window leaves for the table under the charts when it prints them.
constexpr int kPrintedTableRows = 35;

// Persons and percents of the target and of the media audience, summed over age groups.
struct AgeSums
{
    // Persons are sums of already truncated whole counts; percents are sums of the rows' percents.
    int targetPersons = 0;
    double targetPercent = 0.0;
    int mediaPersons = 0;
    double mediaPercent = 0.0;
};

} // namespace

CAgeDemoReport::CAgeDemoReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CProfileReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Age Demo Analysis");
    // Five columns: the age label, then four numeric columns that SetAgeRow fills in this order.
    m_columns.append(CColumnItem(0.4, QStringLiteral("Age Group"), 0, false));
    m_columns.append(CColumnItem(0.13, QStringLiteral("Target Persons"), 1, false));
    m_columns.append(CColumnItem(0.13, QStringLiteral("Target Percent"), 1, false));
    m_columns.append(CColumnItem(0.12, QStringLiteral("Media Persons"), 1, false));
    m_columns.append(CColumnItem(0.12, QStringLiteral("Media Percent"), 1, false));
    m_pages.AddPage(m_title, 0, 0);
    // Sorting stays off so the blank row and the three sums remain under the age groups.
    m_cells.SetSortAfterCompute(false);
    SetDemographicsNote(QString());
    m_options.SetFlags(CReportOptions::GraphsAllowed);
    m_options.SetValue(3, 2);
    // The charts read the three sums; FillCells keeps this at the survey's age groups + 1.
    m_options.SetValue(4, 10);

    // Each entry pairs a label with a command id and a flag; only the first entry has flag 0.
    CTextIdArray &menu = m_options.GraphMenu();
    menu.Add(QStringLiteral("&Vertical Bar"), 32774, 0);
    menu.Add(QStringLiteral("Toggle 2D/3D"), 32842, 1);
    menu.Add(QStringLiteral("Graph &Titles"), 32834, 1);
    menu.Add(QStringLiteral("Graph Label &Fonts"), 32835, 1);
    menu.Add(QStringLiteral("Graph &Colors (Bar/Slice)"), 32836, 1);
    menu.Add(QStringLiteral("Rotate &3D Graph"), 32837, 1);
    menu.Add(QStringLiteral("&Bar Graph Size/Width"), 32839, 1);
    menu.Add(QStringLiteral("G&raph Background"), 32841, 1);
    menu.Add(QStringLiteral("E&xport Graph"), 32840, 1);
    menu.Add(QStringLiteral("Graph &Defaults"), 32815, 1);
    menu.Add(QStringLiteral("&Save Graph Options"), 32845, 1);
    menu.Add(QStringLiteral("&Load Graph Options"), 32846, 1);
}

void CAgeDemoReport::SetAgeRow(int row, const QString &label, int targetPersons, double targetPercent,
                               int mediaPersons, double mediaPercent)
{
    // The label cell's value is the negated row: row 0 gets 0, row 3 gets -3.
    SetLabelCell(row, 0, label, -row);
    SetNumberCell(row, 1, kPersonsFormat, targetPersons);
    SetNumberCell(row, 2, kPercentFormat, targetPercent);
    SetNumberCell(row, 3, kPersonsFormat, mediaPersons);
    SetNumberCell(row, 4, kPercentFormat, mediaPercent);
}

void CAgeDemoReport::ComputeAgeRow(uint ageCode, uint mediaCode, int &targetPersons, double &targetPercent,
                                   int &mediaPersons, double &mediaPercent)
{
    // The percents are taken of the truncated persons.
    CRespondentSet having;
    // The same set is reused and overwritten by the media selection below. A weighted count of
    // 1234.8 becomes 1234 before its percent of m_targetPersons is taken.
    m_survey->SelectAll({FirstTargetCode(), ageCode}, false, m_base, having);
    targetPersons = static_cast<int>(std::trunc(m_survey->WeightedCount(having)));
    targetPercent = Percent(targetPersons, m_targetPersons);
    m_survey->SelectAll({mediaCode, ageCode}, false, m_base, having);
    mediaPersons = static_cast<int>(std::trunc(m_survey->WeightedCount(having)));
    mediaPercent = Percent(mediaPersons, m_mediaPersons);
}

void CAgeDemoReport::FillCells()
{
    ComputeBaseTotals();
    // With no medium chosen, code 0 is passed as the medium.
    const uint media = m_media.GetCount() > 0 ? m_media.GetCode(0) : 0;
    const int ages = m_groups.Count(KDemoAges);
    EnsureRows(ages + kSummaryRows);

    AgeSums below, inside, above;
    for (int i = 0; i < ages; ++i) {
        AgeSums row;
        ComputeAgeRow(m_groups.Code(KDemoAges, i), media, row.targetPersons, row.targetPercent, row.mediaPersons,
                      row.mediaPercent);
        SetAgeRow(i, m_groups.ItemName(KDemoAges, i), row.targetPersons, row.targetPercent, row.mediaPersons,
                  row.mediaPercent);
        // Each age group goes to exactly one sum. With range 2..4 over 8 groups, groups 0–1 are
        // below, 2–4 inside and 5–7 above.
        AgeSums &sums = m_highlightRows.IsBelowStart(i) ? below : m_highlightRows.IsAboveEnd(i) ? above : inside;
        sums.targetPersons += row.targetPersons;
        sums.targetPercent += row.targetPercent;
        sums.mediaPersons += row.mediaPersons;
        sums.mediaPercent += row.mediaPercent;
    }
    // The blank row sits at index ages, and the sums follow at ages+1 to ages+3.
    m_cells.SetBlankRow(ages);
    const QString labels[] = {QStringLiteral("Below Target"), m_inTargetLabel, QStringLiteral("Above Target")};
    const AgeSums *sums[] = {&below, &inside, &above};
    for (int k = 0; k < 3; ++k)
        SetAgeRow(ages + 1 + k, labels[k], sums[k]->targetPersons, sums[k]->targetPercent, sums[k]->mediaPersons,
                  sums[k]->mediaPercent);
    // With 8 age groups, the blank row is 8 and the sums are 9–11, so the option becomes 9.
    m_options.SetValue(4, ages + 1);
}

int CAgeDemoReport::GetRowCount() const
{
    // This matches the rows FillCells ensures.
    return m_groups.Count(KDemoAges) + kSummaryRows;
}

bool CAgeDemoReport::ChooseMedia()
{
    // A copy is kept so an empty choice can restore it.
    const CItemList media = m_media;
    if (!CProfileReportBase::ChooseMedia())
        return false;
    if (m_media.GetCount() == 0) {
        // Nothing to analyse was chosen: as Cancel, the previous choice stays.
        m_media = media;
        return false;
    }
    BuildGroups(0);
    return true;
}

bool CAgeDemoReport::ChooseTargets()
{
    if (!CProfileReportBase::ChooseTargets())
        return false;
    // The range is asked right after the target; cancelling that dialog still accepts the target.
    SetOption(0);
    return true;
}

void CAgeDemoReport::SetOption(int)
{
    const QStringList labels = m_groups.ItemNames(KDemoAges);
    // The dialog starts from the current range.
    CRange range = m_highlightRows;
    if (!GetHost().ChooseRange(QStringLiteral("Select an Age Range"), labels, range))
        return;
    // A range picked backwards is reordered, so 5..2 becomes 2..5.
    const int first = std::min(range.GetStart(), range.GetEnd());
    const int last = std::max(range.GetStart(), range.GetEnd());
    // A range outside the age groups is no choice.
    if (first < 0 || last >= labels.size())
        return;
    m_highlightRows = CRange(first, last);
    // First group "A" and last group "C" give "In Target (A-C)".
    m_inTargetLabel = QStringLiteral("In Target (") + labels.at(first) + QLatin1Char('-') + labels.at(last)
                    + QLatin1Char(')');
}

void CAgeDemoReport::GetHeadingInfo(QStringList &out)
{
    // Persons are cut to whole numbers; percents are taken of the base persons.
    auto persons = [](double value) { return CReportCell::FormatInteger(static_cast<int>(value)); };
    auto percent = [this](double value) {
        return CReportCell::FormatWithSeparators(Percent(value, m_basePersons), kPercentFormat);
    };
    out.append(QStringLiteral("Total Market Persons: ") + persons(m_basePersons));
    out.append(QStringLiteral("Media Percent: ") + percent(m_mediaPersons) + QLatin1Char('%'));
    out.append(QStringLiteral("Media Persons: ") + persons(m_mediaPersons));
    out.append(QStringLiteral("\nTotal Market Persons: ") + persons(m_basePersons));
    out.append(QStringLiteral("\nTarget Percent: ") + percent(m_targetPersons) + QLatin1Char('%'));
    out.append(QStringLiteral("\nTarget Persons: ") + persons(m_targetPersons));
}

void CAgeDemoReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Media:\t") + FirstMediaName());
    out.append(QStringLiteral("Target:\t") + FirstTargetName());
}

void CAgeDemoReport::GetExtraFootnote(QString &out)
{
    // Each count is shown as the respondents behind that part of the analysis.
    out = QStringLiteral("Media Audience Analysis is Based on ") + CountText(m_mediaRespondents)
        + QStringLiteral(" Respondents in the Audience of the Media\r\nMarket Profile is Based on ")
        + CountText(m_baseRespondents) + QStringLiteral(" Respondents.  Target Profile is Based on ")
        + CountText(m_targetRespondents) + QStringLiteral(" Respondents in the Audience of the Media");
}

void CAgeDemoReport::GetPageTitle(QString &out, int chart)
{
    out = chart == 0 ? FirstTargetName() : FirstMediaName();
}

int CAgeDemoReport::GetValueColumn(int chart)
{
    // Columns 2 and 4 are the target and media percent columns.
    return chart == 0 ? 2 : 4;
}

int CAgeDemoReport::GetGraphItemCount()
{
    // Three bars per chart, one for each sum row.
    return 3;
}

int CAgeDemoReport::GetChartExtraValue()
{
    return 100;
}

int CAgeDemoReport::GetGraphTableRows(int)
{
    return kPrintedTableRows;
}

bool CAgeDemoReport::IsGraphAllZero()
{
    // The charts are never treated as empty.
    return false;
}

int CAgeDemoReport::GetMediaArity()
{
    return 1;
}
