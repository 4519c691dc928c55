/*
 * Builds the three pages of the Zarn report from the chosen media, the first target, and
 * per-medium spot rates and user ratings held in m_rates and m_ratings by medium position.
 * BuildRows computes one project row per medium with cume persons, each remembering its medium
 * position. FillCells and PrepareCompute lay out the cells and columns of the current page, and
 * FinishCompute numbers the ranks after the base step has ordered the rows. A right click on a
 * buying page finds the medium behind the current row, asks the host for a new rate and rating,
 * and stores them.
 */
#include "reports/planning/ZarnReport.h"

#include "common/Constants.h"

#include <cmath>

namespace {

// Printf-style cell formats: persons and ranks whole, ratings one decimal, money and CPMs two
// decimals.
const QString kPersonsFormat = QStringLiteral("%0.0f");
const QString kRatingFormat = QStringLiteral("%3.1f");
const QString kIndexFormat = QStringLiteral("%5.0f");
const QString kMoneyFormat = QStringLiteral("%3.2f");
const QString kCpmFormat = QStringLiteral("%5.2f");
const QString kRankFormat = QStringLiteral("%3.0f");

// The option flags of every page: ask to save on close, sort by a click on a column head, no
// gender switch. The summary page's heading names both audiences.
const int kPageFlags = CReportOptions::CanSave | CReportOptions::SortableColumns | CReportOptions::NoGenderSwitch;
const int kSummaryFlags = kPageFlags | CReportOptions::JoinMeasureLabels;

} // namespace

CZarnReport::CZarnReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Zarn Report");
    LoadProjectList();
    // The pages are added in the order of the Page enum, so page positions 0, 1 and 2 are
    // SummaryPage, CumeBuyingPage and MostOftenBuyingPage.
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Total Summary Report"), 0, 0);
    m_pages.AddPage(QStringLiteral("Cume Buying Report"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Buying Report"), 0, CPageList::MostOftenPage);
    m_options.SetFlags(kPageFlags);
    m_options.SetText(5, QStringLiteral(
                             "(Right Click on a Row in the Cume Buying or Most Often Buying Report to Change Values)"));
    m_options.SetText(6, QStringLiteral("Do Not Show Rank Column"));
    m_options.SetText(7, QStringLiteral("Restore Spot Rates to Default"));
    m_options.SetText(8, QStringLiteral("Restore Ratings to Default"));
}

// ---- Rows and cells ----

void CZarnReport::BuildRows()
{
    ComputeBaseTotals();
    m_rows.clear();
    for (int i = 0; i < m_media.GetCount(); ++i) {
        CZarnRow row;
        // QList::value yields 0 for a position past the end, so a medium with no stored rate or
        // rating yet is computed at 0.
        ComputeProjectRow(m_targetSet, {m_media.GetCode(i)}, m_rates.value(i), m_ratings.value(i), row.values);
        // A medium with no target persons in its cume gets no row, so row and medium positions can
        // differ: with media A, B, C and B empty, the rows are A (mediaIndex 0) and C (mediaIndex
        // 2).
        if (row.values.cume.persons <= 0)
            continue;
        row.label = m_media.GetName(i);
        row.mediaIndex = i;
        m_rows.append(row);
    }
}

void CZarnReport::FillCells()
{
    BuildRows();
    // Clearing the flag makes the next ChooseTargets ask again.
    m_projects.SetLoaded(false);
    for (int j = 0; j < m_rows.size(); ++j)
        FillRow(j, m_rows[j]);
    m_options.SetFlags(m_pages.GetCurrentPage() == SummaryPage ? kSummaryFlags : kPageFlags);
}

void CZarnReport::FillRow(int position, const CZarnRow &row)
{
    const auto number = [this, position](int column, const QString &format, double value) {
        m_cells.Cell(position, column).Init(format, value);
    };
    const auto audience = [&number](int firstColumn, const CProjectBlock &block) {
        number(firstColumn, kPersonsFormat, block.persons);
        number(firstColumn + 1, kRatingFormat, block.targetPercent);
        number(firstColumn + 2, kIndexFormat, block.index);
        number(firstColumn + 3, kRatingFormat, block.weightedRating);
    };

    // Column 0 is left blank here; FinishCompute writes the rank into it.
    m_cells.Cell(position, 0) = MakeTextCell(QString(), 0.0);
    // The cell's value is the medium position, which CurrentRowMedium reads back together with the
    // text.
    m_cells.Cell(position, 1) = MakeTextCell(row.label, row.mediaIndex);
    const int page = m_pages.GetCurrentPage();
    if (page == SummaryPage) {
        audience(2, row.values.cume);
        // Column 6 separates the cume block (columns 2–5) from the most-often block (columns
        // 7–10), matching PrepareCompute's spacer.
        m_cells.Cell(position, 6) = MakeTextCell(QString(), 0.0);
        audience(7, row.values.mostOften);
        return;
    }
    // A buying page shows one audience in columns 2–5, then rate, rating, CPM and Zarn CPM in
    // columns 6–9.
    const CProjectBlock &block = page == MostOftenBuyingPage ? row.values.mostOften : row.values.cume;
    audience(2, block);
    number(6, kMoneyFormat, m_rates.value(row.mediaIndex));
    number(7, kRatingFormat, m_ratings.value(row.mediaIndex));
    number(8, kCpmFormat, block.costPerThousand);
    number(9, kCpmFormat, block.efficiency);
}

int CZarnReport::GetRowCount() const
{
    // This counts every chosen medium, while GetPageRowCount counts only the rows BuildRows kept.
    return m_media.GetCount();
}

int CZarnReport::GetPageRowCount() const
{
    return static_cast<int>(m_rows.size());
}

void CZarnReport::PrepareCompute()
{
    const auto column = [this](double width, const QString &head, bool ascending = false) {
        m_columns.append(CColumnItem(width, head, 1, ascending));
    };
    const int page = m_pages.GetCurrentPage();
    m_columns.clear();
    // The rank width is 0.045 times option 0's value, so a value of 0 gives the column no width.
    column(0.045 * m_options.GetValue(0), QStringLiteral("\n\nRank"));
    m_columns.append(CColumnItem(0.25, QStringLiteral("\n\nMedia"), 0, false));
    const auto audience = [&column](const QString &prefix) {
        column(0.1, prefix + QStringLiteral("Persons"));
        column(0.05, prefix + QStringLiteral("Rating"));
        column(0.05, prefix + QStringLiteral("Index"));
        column(0.05, prefix + QStringLiteral("Zarn"));
    };
    const QString cume = QStringLiteral("\nCume\n");
    const QString mostOften = QStringLiteral("Most\nOften\n");
    if (page == SummaryPage) {
        audience(cume);
        column(0.01, QString());
        audience(mostOften);
        return;
    }
    audience(page == MostOftenBuyingPage ? mostOften : cume);
    column(0.05, QStringLiteral("Cost\nPer\nAd"));
    column(0.07, QString(KConst::UserMediaRating));
    // The two CPM columns are the only ones created with ascending set to true.
    column(0.05, QStringLiteral("\n\nCPM"), true);
    column(0.05, QStringLiteral("\nZarn\nCPM"), true);
}

void CZarnReport::FinishCompute()
{
    CReportBase::FinishCompute();
    // Ranks run from 1 in the row order the base step left, bounded by both the built rows and the
    // grid rows.
    for (int i = 0; i < m_rows.size() && i < m_cells.GetRowCount(); ++i)
        m_cells.Cell(i, 0).Init(kRankFormat, i + 1);
}

// ---- Choices, rates and ratings ----

bool CZarnReport::ChooseMedia()
{
    return ChooseProject();
}

bool CZarnReport::ChooseTargets()
{
    if (m_projects.IsLoaded())
        return true;
    return CReportBase::ChooseTargets();
}

void CZarnReport::FilterRows()
{
    for (double &rate : m_rates)
        rate = m_params.DefaultRate();
    SaveProjectParams();
}

void CZarnReport::SetOption(int)
{
    for (double &rating : m_ratings)
        rating = m_params.DefaultRating();
    SaveProjectParams();
}

bool CZarnReport::IsModified()
{
    return m_projects.IsModified();
}

void CZarnReport::OnSave()
{
    SaveProject();
}

int CZarnReport::CurrentRowMedium() const
{
    const CReportCellArray *cells = GetCurrentRowItem();
    if (!cells || cells->size() < 2)
        return -1;
    // The Media cell holds the medium's position; the rows may have been re-sorted since the
    // report made them, so its name is checked too.
    const CReportCell &media = cells->at(1);
    const double value = media.GetValue();
    // The value must be a whole number in [0, count): with 3 media, 2.0 passes, while 2.5 and 3.0
    // fail; NaN fails every comparison.
    if (!(value >= 0.0 && value < m_media.GetCount()) || value != std::floor(value))
        return -1;
    const int index = static_cast<int>(value);
    return media.GetText() == m_media.GetName(index) ? index : -1;
}

bool CZarnReport::AcceptsRowClick(int, int, int)
{
    if (m_pages.GetCurrentPage() == SummaryPage)
        return false;
    const int medium = CurrentRowMedium();
    if (medium < 0)
        return false;
    CZarnDataRequest request;
    request.mediaName = m_media.GetName(medium);
    request.cost = m_rates.value(medium);
    request.rating = m_ratings.value(medium);
    CZarnDataReply reply;
    // If the user cancels, nothing is changed and the click is not taken.
    if (!GetHost().EditZarnData(request, reply))
        return false;
    // The lists are padded to the media count with defaults before writing. With 3 media and one
    // stored rate, two default rates are appended, so index medium is valid.
    const qsizetype count = m_media.GetCount();
    m_rates.resize(count, m_params.DefaultRate());
    m_ratings.resize(count, m_params.DefaultRating());
    m_rates[medium] = reply.cost;
    m_ratings[medium] = reply.rating;
    StoreProjectParams();
    return true;
}

// ---- Texts ----

void CZarnReport::GetSelectionLines(QStringList &out)
{
    // With no target, the line ends empty.
    const QString target = m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString();
    out.append(QStringLiteral("Target:\t") + target);
}

void CZarnReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out);
}
