/*
 * Builds the Ad Campaign Planner grid for one target. Chosen media are sorted into fourteen
 * category lists by survey media type whenever the media are chosen. FillCells then empties the
 * lists filled on each compute, measures each medium's audience in the target, orders each
 * category largest first, builds up the net rating inside each category, takes each category's and
 * the whole mix's net audience, and writes the media rows, the category rows and three total rows.
 * The first cell of every row carries a negated media type, which GetBarColor turns back into the
 * category colour.
 */
#include "reports/planning/AdCampaignPlannerReport.h"

#include "common/Constants.h"
#include "common/Numbers.h"
#include "report/ReportCell.h"
#include "survey/SurveyBase.h"

#include <utility>

// ---- Category lists ----

void CCategoryMediaList::Clear()
{
    persons.clear();
    ratings.clear();
    cumulativeRatings.clear();
    codes.clear();
}

void CCategoryMediaList::SortByPersons()
{
    const qsizetype count = persons.size();
    // Example: persons 3, 5, 4 become 5, 3, 4 at i = 0, and 5, 4, 3 at i = 1. codes and
    // cumulativeRatings are not moved here; they are filled after the sort, already in sorted
    // order.
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = i; j < count; ++j) {
            if (persons[i] < persons[j]) {
                std::swap(persons[i], persons[j]);
                // The size checks let the sort run when positions or ratings are shorter than
                // persons; entries past their end simply stay in place.
                if (i < mediaIndexes.size() && j < mediaIndexes.size())
                    std::swap(mediaIndexes[i], mediaIndexes[j]);
                if (i < ratings.size() && j < ratings.size())
                    std::swap(ratings[i], ratings[j]);
            }
        }
    }
}

int CCategoryMediaTable::CountUsed() const
{
    int used = 0;
    for (const CCategoryMediaList &list : m_lists) {
        if (!list.mediaIndexes.isEmpty())
            ++used;
    }
    return used;
}

void CCategoryMediaTable::AppendCodes(QList<uint> &codes) const
{
    for (const CCategoryMediaList &list : m_lists)
        codes.append(list.codes);
}

void CCategoryMediaTable::ClearAll()
{
    for (CCategoryMediaList &list : m_lists)
        list.Clear();
}

void CCategoryMediaTable::SortAll()
{
    for (CCategoryMediaList &list : m_lists)
        list.SortByPersons();
}

// ---- The report ----

CAdCampaignPlannerReport::CAdCampaignPlannerReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                   const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Ad Campaign Planner");
    m_pages.RemoveAll();
    m_pages.AddPage(m_title, 0, 0);
    m_columns.clear();
    m_columns.append(CColumnItem(0.35, QStringLiteral("\nMedia"), 0, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Cume\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Cume\nRating"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Net\nCume Reach"), 1, false));
    // The fifth column has no heading; SetMediaRow writes the net reach into it a second time, so
    // this column carries the bar.
    m_columns.append(CColumnItem(0.25, 1));
    // Shares of the target: the bars run from 0 to 100 whatever the page's largest value.
    m_axisScale.SetFixedMaximum(100);
    // The rows stay grouped by category.
    m_cells.SetSortAfterCompute(false);
    m_options.SetFlags(0);
    m_options.SetText(6, QString());
    m_options.SetText(7, QString());
}

CMediaCategory CAdCampaignPlannerReport::GetCategory(int mediaType)
{
    struct Entry
    {
        int index;
        const char *name;
        QList<int> types;
        KColorRef color;
    };
    // The first entry whose types hold the media type wins. Types not listed fall through to index
    // 13, "Other", whose colour keeps the default 0. Every index must stay below
    // CCategoryMediaTable::kCount, since AssignCategories uses it to pick a list.
    static const QList<Entry> table = {
        {0, "Radio", {1, 9}, MakeColorRef(0, 255, 0)},
        {1, "Print", {2}, MakeColorRef(255, 0, 0)},
        {2, "Television", {-8}, MakeColorRef(0, 0, 255)},
        {3, "TV News", {3}, MakeColorRef(0, 0, 255)},
        {4, "Newspaper", {-11}, MakeColorRef(255, 0, 0)},
        {5, "Print Weekly/Monthly", {-12}, MakeColorRef(255, 0, 0)},
        {6, "Cable", {4}, MakeColorRef(128, 0, 0)},
        {7, "Web Sites", {-7}, MakeColorRef(255, 0, 255)},
        {8, "Web Sites, Aided Recall", {-10}, 0},
        {9, "Outdoor", {0}, MakeColorRef(159, 0, 255)},
        {10, "Outdoor Showing", {-3}, MakeColorRef(159, 0, 255)},
        {11, "Movies", {-2}, MakeColorRef(255, 128, 0)},
        {12, "Direct Mail", {-5}, MakeColorRef(128, 128, 128)},
    };
    CMediaCategory category;
    category.SetIndex(13);
    category.SetName(QStringLiteral("Other"));
    for (const Entry &entry : table) {
        if (entry.types.contains(mediaType)) {
            category.SetIndex(entry.index);
            category.SetName(QString::fromLatin1(entry.name));
            category.SetColor(entry.color);
            break;
        }
    }
    return category;
}

QString CAdCampaignPlannerReport::GetColumnFormat(int column)
{
    return column == 1 ? QStringLiteral("%5.0f") : QStringLiteral("%3.1f");
}

void CAdCampaignPlannerReport::SetNumberCell(int row, int column, double value)
{
    m_cells.Cell(row, column).SetValue(GetColumnFormat(column), value, true);
}

void CAdCampaignPlannerReport::SetMediaRow(int row, const QString &name, int mediaType, double persons,
                                           double rating, double cumulative)
{
    // The value of the name cell is the negated media type; GetBarColor negates it again to find
    // the category colour.
    m_cells.Cell(row, 0).SetValue(name, -mediaType, false);
    SetNumberCell(row, 1, persons);
    SetNumberCell(row, 2, rating);
    SetNumberCell(row, 3, cumulative);
    // Column 4 repeats the net reach so that the bar shows it.
    SetNumberCell(row, 4, cumulative);
}

void CAdCampaignPlannerReport::AddTotalRow(int &row, const QString &label, int column, double value)
{
    m_cells.Cell(row, 0).SetValue(label, 99, false);
    // The other columns are emptied first, so a total row shows only its one value.
    for (int c = 1; c < m_columns.size(); ++c)
        m_cells.Cell(row, c).SetValue(QString(), 0, true);
    SetNumberCell(row, column + 1, value);
    // With the five columns, only column + 1 == 3 also fills the bar column. The percent total
    // (column 2) lands in columns 3 and 4, PERSONS (column 0) in column 1, and GRPs (column 1) in
    // column 2.
    if (column + 1 == m_columns.size() - 2)
        SetNumberCell(row, column + 2, value);
    ++row;
}

void CAdCampaignPlannerReport::ClearCategoryMedia()
{
    for (int i = 0; i < CCategoryMediaTable::kCount; ++i)
        m_categories[i].mediaIndexes.clear();
}

bool CAdCampaignPlannerReport::ChooseMedia()
{
    if (!CReportBase::ChooseMedia())
        return false;
    // Categories are rebuilt only after a successful choice; a refused choice keeps the previous
    // assignment.
    AssignCategories();
    return true;
}

void CAdCampaignPlannerReport::AssignCategories()
{
    // Positions from the previous choice are dropped first, or media would be listed twice.
    ClearCategoryMedia();
    for (int i = 0; i < m_media.GetCount(); ++i) {
        const int type = m_survey->MediaType(static_cast<int>(m_media.GetCode(i)));
        // Within its list a medium keeps its order among the chosen media until SortAll reorders
        // it.
        m_categories[GetCategory(type).GetIndex()].mediaIndexes.append(static_cast<uint>(i));
    }
}

// ---- Computation ----

void CAdCampaignPlannerReport::ComputeMediaAudiences()
{
    for (int c = 0; c < CCategoryMediaTable::kCount; ++c) {
        CCategoryMediaList &list = m_categories[c];
        // persons and ratings are sized to the media so each entry k can be written through a
        // pointer.
        list.persons.resize(list.mediaIndexes.size());
        list.ratings.resize(list.mediaIndexes.size());
        for (qsizetype k = 0; k < list.mediaIndexes.size(); ++k) {
            // Only the target respondents exposed to this one medium.
            CRespondentSet exposed;
            m_survey->SelectOne(static_cast<int>(m_media.GetCode(static_cast<int>(list.mediaIndexes[k]))), false,
                                m_targetSet, exposed);
            GetItemAudience(exposed, &list.persons[k], &list.ratings[k]);
        }
    }
}

void CAdCampaignPlannerReport::ComputeCumulativeReach()
{
    for (int c = 0; c < CCategoryMediaTable::kCount; ++c) {
        CCategoryMediaList &list = m_categories[c];
        for (uint index : std::as_const(list.mediaIndexes)) {
            // This runs after ClearAll and SortAll, so codes grows from empty, largest medium
            // first. cumulativeRatings[k] is therefore the net rating of the first k + 1 media:
            // with A then B, entry 0 is A alone and entry 1 counts everyone reached by A or B.
            // Only the rating is kept.
            list.codes.append(m_media.GetCode(static_cast<int>(index)));
            // ComputeAudience gets a copy, so list.codes holds exactly the appended codes whatever
            // the call does with its argument.
            QList<uint> codes = list.codes;
            int persons = 0;
            double rating = 0.0;
            ComputeAudience(codes, &persons, &rating, -1);
            list.cumulativeRatings.append(rating);
        }
    }
}

void CAdCampaignPlannerReport::ComputeCategoryReach()
{
    for (int c = 0; c < CCategoryMediaTable::kCount; ++c) {
        const CCategoryMediaList &list = m_categories[c];
        // Skipping empty lists keeps the four parallel category lists aligned with the used
        // categories, in category index order.
        if (list.mediaIndexes.isEmpty())
            continue;
        QList<uint> codes = list.codes;
        int persons = 0;
        double rating = 0.0;
        ComputeAudience(codes, &persons, &rating, -1);
        m_categoryPersons.append(persons);
        m_categoryRatings.append(rating);
        // Every code in this list maps to this category, so the first code's type gives the
        // category name and, through SetMediaRow, the bar colour. The list is not empty here,
        // because each position added one code.
        const int type = m_survey->MediaType(static_cast<int>(list.codes.value(0)));
        m_categoryTypes.append(type);
        m_categoryNames.append(GetCategory(type).GetName());
    }
}

void CAdCampaignPlannerReport::ComputeMixReach()
{
    QList<uint> codes;
    // All categories' codes together, so a person reached by several media is counted once.
    m_categories.AppendCodes(codes);
    ComputeAudience(codes, &m_mixPersons, &m_mixRating, -1);
}

void CAdCampaignPlannerReport::AddMediaRows(int &row)
{
    // GRPs add up each medium's own rating, not the net one, so a person reached by two media
    // counts twice.
    m_grps = 0.0;
    for (int c = 0; c < CCategoryMediaTable::kCount; ++c) {
        const CCategoryMediaList &list = m_categories[c];
        if (list.mediaIndexes.isEmpty())
            continue;
        for (qsizetype k = 0; k < list.mediaIndexes.size(); ++k) {
            const int index = static_cast<int>(list.mediaIndexes[k]);
            SetMediaRow(row, m_media.GetName(index), m_survey->MediaType(static_cast<int>(m_media.GetCode(index))),
                        list.persons[k], list.ratings[k], list.cumulativeRatings[k]);
            ++row;
            m_grps += list.ratings[k];
        }
        // A style-2 separator follows each category's media; AddCategoryRows restyles the last
        // one.
        m_cells.SetSeparatorRow(row, 2);
        ++row;
    }
}

void CAdCampaignPlannerReport::AddCategoryRows(int &row)
{
    // The separator after the last category's media closes the media part; without media
    // there is none to restyle.
    if (row > 0)
        m_cells.SetSeparatorRow(row - 1, 1);
    for (qsizetype i = 0; i < m_categoryNames.size(); ++i) {
        SetMediaRow(row, m_categoryNames[i], m_categoryTypes[i], m_categoryPersons[i], m_categoryRatings[i],
                    m_categoryRatings[i]);
        ++row;
    }
    // This separator closes the category rows, before the totals.
    m_cells.SetSeparatorRow(row, 1);
    ++row;
}

void CAdCampaignPlannerReport::FillCells()
{
    // These lists are appended to on every compute, so they are emptied first. ClearAll must come
    // before ComputeCumulativeReach, which appends codes. The sort must come before it too, so
    // codes are built in sorted order. The category and mix reach both read those codes.
    m_categoryPersons.clear();
    m_categoryRatings.clear();
    m_categoryTypes.clear();
    m_categoryNames.clear();
    m_categories.ClearAll();
    ComputeBaseTotals();
    ComputeMediaAudiences();
    m_categories.SortAll();
    ComputeCumulativeReach();
    ComputeCategoryReach();
    ComputeMixReach();
    int row = 0;
    AddMediaRows(row);
    AddCategoryRows(row);
    const QString total = QString(KConst::TotalCombinedNetReach);
    AddTotalRow(row, total + QStringLiteral(" %"), 2, m_mixRating);
    AddTotalRow(row, total + QStringLiteral(" PERSONS"), 0, m_mixPersons);
    AddTotalRow(row, QStringLiteral("GRPs"), 1, m_grps);
}

int CAdCampaignPlannerReport::GetRowCount() const
{
    // Example: five media in two categories give 5 + 2 * 2 + 4 = 13 rows. These are five media
    // rows, two separators, two category rows, the closing separator and three totals.
    return m_media.GetCount() + 2 * m_categories.CountUsed() + 4;
}

KColorRef CAdCampaignPlannerReport::GetBarColor(int row)
{
    if (row < 0 || row >= m_cells.GetRowCount())
        return 0;
    // Total rows carry 99, which matches no listed type and so takes the Other colour 0.
    return GetCategory(-static_cast<int>(m_cells.Cell(row, 0).GetValue())).GetColor();
}

// ---- Texts ----

void CAdCampaignPlannerReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString()));
}

void CAdCampaignPlannerReport::GetExtraFootnote(QString &out)
{
    // The mix's net persons, formatted with thousands separators, come first; the based-on
    // footnote follows on the next line.
    const QString persons = CReportCell::FormatWithSeparators(m_mixPersons, QStringLiteral("%5.0f"));
    out = QStringLiteral("MEDIA MIX HAS A MAXIMUM POTENTIAL REACH OF %1 PERSONS IN THE TARGET AUDIENCE\r\n").arg(persons);
    QString based;
    GetBasedOnFootnote(based);
    out += based;
}

int CAdCampaignPlannerReport::GetGraphTableRows(int)
{
    return 0;
}
