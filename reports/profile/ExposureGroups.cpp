/*
 * Sorts a survey's exposure media into nine titled, coloured groups for a profile page. Build
 * clears the previous state, collects every chosen medium of the two exposure types as a row with
 * its market and target percent, and looks up the three cable items by name. Each group then takes
 * a fixed slice of the collected rows from kLayout. The cable group is replaced by the named cable
 * items when all three exist, and the internet and billboard groups change with how many rows were
 * collected. Titled groups record one colour for every page row they occupy, which GetColour
 * returns by row.
 */
#include "reports/profile/ExposureGroups.h"

#include "common/ItemList.h"
#include "common/NumericHelpers.h"
#include "survey/RespondentSet.h"
#include "survey/SurveyBase.h"

#include <algorithm>
#include <cmath>

namespace {

// Prefixed to every row label.
const QString kIndent = QStringLiteral("   ");

// The exposure items' media types.
constexpr int kExposureType = 5;
constexpr int kExposureGroupType = 8;

// The position of the cable group's one row when the survey lacks a cable item.
constexpr int kCableGroup = 2;
constexpr int kCableRow = 22;
// From this many exposure rows on, internet takes its own rows and billboards are shown.
constexpr int kFullLayout = 44;

struct GroupLayout
{
    // first and count select a slice of the collected exposure rows.
    const char *title;
    int first;
    int count;
    KColorRef colour;
};

// Titles, positions in the exposure rows and colours of the groups, in page order; the cable,
// internet and billboard entries are adjusted by Build.
const GroupLayout kLayout[CExposureGroups::kGroupCount] = {
    {"RADIO EXPOSURE:", 0, 2, 0x0000FF},
    {"TELEVISION AVERAGE WEEKDAY EXPOSURE:", 2, 9, 0x000000},
    {"CABLE TV:", kCableRow, 1, 0x000080},
    {"DAILY NEWSPAPER EXPOSURE:", 11, 5, 0x00FF00},
    {"RADIO EXPOSURE GROUPS:", 31, 4, 0x00FFFF},
    {"TELEVISION EXPOSURE GROUPS:", 35, 4, 0xFF00FF},
    {"NEWSPAPER EXPOSURE GROUPS:", 39, 4, 0xFF0000},
    {"", 43, 4, 0xFFFF00},
    {"EXPOSURE TO BILLBOARDS BASED ON MILES DRIVEN PAST 7 DAYS:", 23, 4, 0x808080},
};
// Positions of the internet and billboard entries in kLayout.
constexpr int kInternetGroup = 7;
constexpr int kBillboardGroup = 8;
// The start of the newspaper exposure groups' slice in kLayout.
constexpr int kInternetFallbackRow = 39;

} // namespace

int CProfileRow::Index() const
{
    return WholeIndex(targetPercent, marketPercent);
}

const QStringList &CExposureGroups::CableItemNames()
{
    // Built once; the order also labels the cable rows in BuildCableGroup by position.
    static const QStringList names = {QStringLiteral("HAVE CABLE AND/OR SATELLITE"),
                                      QStringLiteral("HAVE LOCAL CABLE (MAY ALSO HAVE SATELLITE)"),
                                      QStringLiteral("HAVE SATELLITE (MAY ALSO HAVE LOCAL CABLE)")};
    return names;
}

void CExposureGroups::Build(const Params &params)
{
    Clear();
    m_params = params;
    CollectRows();
    QList<uint> cable;
    FindCableItems(cable);
    // Only when all three names are found; otherwise the cable group takes its one-row slice from
    // kLayout.
    const bool ownCable = cable.size() == CableItemNames().size();
    const int n = static_cast<int>(m_allRows.size());
    for (int g = 0; g < kGroupCount; ++g) {
        const GroupLayout &layout = kLayout[g];
        QString title = QLatin1String(layout.title);
        int first = layout.first;
        if (g == kCableGroup && ownCable) {
            BuildCableGroup(cable);
            continue;
        }
        if (g == kInternetGroup) {
            title = InternetTitle();
            // Older surveys have no internet rows: the group repeats the newspaper groups.
            if (n < kFullLayout)
                first = kInternetFallbackRow;
        }
        // With fewer than 44 rows, the billboard group keeps its rows but gets no title, so it
        // adds no colours.
        if (g == kBillboardGroup && n < kFullLayout)
            title.clear();
        SetGroup(g, title, first, layout.count, layout.colour);
    }
}

void CExposureGroups::GetTitles(QStringList &out) const
{
    out.clear();
    for (const Group &group : m_groups)
        out.append(group.title);
}

KColorRef CExposureGroups::GetColour(int row) const
{
    // Rows past the recorded colours are grey.
    return m_colours.value(row, kGrey);
}

void CExposureGroups::GetGroupRows(int group, CProfileRowArray &out) const
{
    out.clear();
    // A group outside 0..8 yields an empty list.
    if (group >= 0 && group < kGroupCount)
        out = m_groups[group].rows;
}

int CExposureGroups::RowCount() const
{
    // With 44 collected rows this is at least 53, or the colour count if larger, since overlapping
    // groups can add more colours than rows.
    return std::max(static_cast<int>(m_allRows.size()) + kGroupCount, static_cast<int>(m_colours.size()));
}

double CExposureGroups::Percent(uint code, const CRespondentSet &set, int total) const
{
    // A zero total gives 0 rather than dividing.
    if (total == 0)
        return 0.0;
    CRespondentSet having;
    m_params.survey->SelectOne(static_cast<int>(code), false, set, having);
    // Persons are truncated: 250.9 of a total of 1000 gives 25.0.
    const int persons = static_cast<int>(m_params.survey->WeightedCount(having));
    return static_cast<double>(persons) / total * 100.0;
}

void CExposureGroups::FindCableItems(QList<uint> &out) const
{
    out.clear();
    for (const QString &name : CableItemNames()) {
        CItemList items;
        m_params.survey->ItemsByName(name, items);
        // Only the first match of each name is taken, and a missing name adds nothing.
        if (items.GetCount() > 0)
            out.append(items.GetCode(0));
    }
}

QString CExposureGroups::InternetTitle() const
{
    return m_params.survey->HasInternetMedia() ? QStringLiteral("INTERNET EXPOSURE AVG. DAY")
                                               : QStringLiteral("INTERNET EXPOSURE AVG. WEEK");
}

void CExposureGroups::Clear()
{
    m_colours.clear();
    m_allRows.clear();
    for (Group &group : m_groups)
        group = Group();
}

void CExposureGroups::CollectRows()
{
    const CItemList &media = *m_params.media;
    for (int i = 0; i < media.GetCount(); ++i) {
        // Only media of the two exposure types become rows.
        const int type = m_params.survey->MediaType(static_cast<int>(media.GetCode(i)));
        if (type == kExposureType || type == kExposureGroupType)
            m_allRows.append(MakeRow(kIndent + media.GetName(i), media.GetCode(i)));
    }
}

void CExposureGroups::SetGroup(int group, const QString &title, int first, int count, KColorRef colour)
{
    // Only rows that were collected: a survey with fewer exposure items shows fewer rows.
    const int available = static_cast<int>(m_allRows.size());
    // First 43 and count 4 with 40 rows gives an empty slice; first 23 and count 4 with 25 rows
    // gives rows 23–24.
    const int begin = std::clamp(first, 0, available);
    const int end = std::clamp(first + count, begin, available);
    SetGroupRows(group, title, m_allRows.mid(begin, end - begin), colour);
}

void CExposureGroups::SetGroupRows(int group, const QString &title, const CProfileRowArray &rows, KColorRef colour)
{
    Group &g = m_groups[group];
    g.title = title;
    g.rows = rows;
    g.colour = colour;
    // The title row, the rows and the blank row after them take the group's colour.
    if (!title.isEmpty())
        m_colours.append(QList<KColorRef>(rows.size() + 2, colour));
}

void CExposureGroups::BuildCableGroup(const QList<uint> &codes)
{
    CProfileRowArray rows;
    for (int i = 0; i < codes.size(); ++i)
        rows.append(MakeRow(kIndent + CableItemNames().at(i), codes[i]));
    const GroupLayout &layout = kLayout[kCableGroup];
    SetGroupRows(kCableGroup, QLatin1String(layout.title), rows, layout.colour);
}

CProfileRow CExposureGroups::MakeRow(const QString &label, uint code) const
{
    CProfileRow row;
    row.label = label;
    // The weighted base and target are truncated to whole totals before dividing.
    row.marketPercent = Percent(code, *m_params.base, static_cast<int>(m_params.weightedBase));
    row.targetPercent = Percent(code, *m_params.target, static_cast<int>(m_params.weightedTarget));
    return row;
}
