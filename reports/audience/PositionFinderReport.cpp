/*
 * Ranks a primary medium against the other chosen media, target by target. ChooseMedia takes
 * between MinMediaCount and MaxMediaCount media, then one primary medium among them, and saves
 * both with KeepChoice so a failed later choice can put them back. ComputeAll computes each
 * medium's persons once. Then, for each target, it computes the cume and most-often rating and
 * index of the primary and of every other medium, and counts through CRankedValue::Compare how
 * many beat the primary. FillRow writes the row. The double variant calls ComputeAll once for each
 * of its two media and writes the rank groups at column offsets 1 and 5.
 */
#include "reports/audience/PositionFinderReport.h"

#include "common/NumericHelpers.h"
#include "common/Numbers.h"
#include "survey/SurveyBase.h"

namespace {

// A medium compared with the primary one: its measures and its persons, which do not depend
// on the target.
struct CComparedMedium
{
    // The measures are refilled for every target. The two persons counts are taken once against
    // the whole base and serve as the index denominators in every target.
    CPositionMeasures measures;
    double cumePersons = 0.0;
    double mostOftenPersons = 0.0;
};

void ResetRanks(CPositionMeasures &m)
{
    // Compare adds to ranks and sets tie marks, so the primary's four values must start again at
    // rank 1 with no mark for each target. Without this, one target's ranks would carry into the
    // next.
    for (CRankedValue *value : {&m.cume.rating, &m.cume.index, &m.mostOften.rating, &m.mostOften.index}) {
        value->rank = 1;
        value->mark = ' ';
    }
}

} // namespace

// ---- Ranked values ----

void CRankedValue::Compare(const CRankedValue &other)
{
    // Values equal in exact arithmetic may differ in their last bits (an index of 100 comes out
    // as 99.99999999999999 for some audiences), so equality is judged to nine digits.
    if (SameComputed(value, other.value))
        mark = '~';
    else if (value < other.value)
        ++rank;
}

void CRankedValue::FormatRank(QString &out) const
{
    // For example, if the primary and every other medium have 0 in a target, the ties leave the
    // rank at 1 and the value at 0, so "*" is shown rather than "1~".
    if (IsUnranked()) {
        out = QStringLiteral("*");
        return;
    }
    out = CReportCell::FormatWithSeparators(rank, QStringLiteral("%5.0f")) + QLatin1Char(mark);
}

// ---- Position Finder ----

CPositionFinderReport::CPositionFinderReport(const CSurveyBase *survey, const CRespondentSet &base,
                                             const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Position Finder");
    // Sorting after compute is turned off here, so the rows keep the order of m_targets unless a
    // column sort is requested.
    m_cells.SetSortAfterCompute(false);
    m_options.SetFlags(CReportOptions::SortableColumns | CReportOptions::JoinMeasureLabels
                       | CReportOptions::SummaryList);
    m_options.SetText(6, QString());
    // Offered and kept, but every target row is shown whatever it says.
    m_options.SetText(7, QStringLiteral("Show Only Values >= 100"));
    m_pages.AddPage(QStringLiteral("Position Finder"), 0, 0);
}

int CPositionFinderReport::GetTargetArity()
{
    return -1;
}

int CPositionFinderReport::GetMediaArity()
{
    return 50;
}

int CPositionFinderReport::MinMediaCount()
{
    return 1;
}

int CPositionFinderReport::MaxMediaCount()
{
    return 50;
}

bool CPositionFinderReport::RestoreChoice()
{
    // The media and primary list go back to the copies taken at the last KeepChoice. The false
    // result lets callers return this call directly as their failure.
    m_media = m_lastMedia;
    m_primary = m_lastPrimary;
    return false;
}

bool CPositionFinderReport::KeepChoice()
{
    m_lastMedia = m_media;
    m_lastPrimary = m_primary;
    return true;
}

bool CPositionFinderReport::ChooseMedia()
{
    // A cancelled selection restores the last choice. A count outside the bounds shows the message
    // and opens the selection again. A valid count goes on to the primary choice.
    for (;;) {
        if (!CReportBase::ChooseMedia())
            return RestoreChoice();
        const int count = m_media.GetCount();
        if (count >= MinMediaCount() && count <= MaxMediaCount())
            return ChoosePrimaryMedium(1) ? KeepChoice() : RestoreChoice();
        GetHost().ShowMessage(KNum::Format("You must select between %d and %d media", MinMediaCount(),
                                           MaxMediaCount()));
    }
}

bool CPositionFinderReport::ChoosePrimaryMedium(int count)
{
    // m_primary takes each reply before its count is checked, so after a wrong count it holds that
    // reply until the next pass. The caller's RestoreChoice covers a cancel that follows.
    for (;;) {
        // Chosen among the chosen media, with nothing preselected and nothing remembered.
        CSelectionRequest request;
        request.mode = CSelectionRequest::Targets;
        request.role = CSelectionRequest::Primary;
        request.caption = QStringLiteral("Primary Media Selection");
        request.survey = m_survey;
        request.base = &m_base;
        request.candidates = &m_media;
        request.arity = count;
        CSelectionReply reply;
        if (!GetHost().RunSelection(request, reply))
            return false;
        m_primary = reply.chosen;
        if (m_primary.GetCount() == count)
            return true;
        GetHost().ShowMessage(KNum::Format("%d Selections Required", count));
    }
}

int CPositionFinderReport::GetRowCount() const
{
    return m_targets.GetCount();
}

void CPositionFinderReport::PrepareCompute()
{
    // There is a target name column, four value columns and four rank columns, in the same order
    // FillRow and SetRankCells write them: cume rating, most-often rating, cume index, most-often
    // index.
    m_columns.clear();
    m_columns.append(CColumnItem(0.45, QStringLiteral("\n\n\nTarget Audience Categories"), 0, false));
    m_columns.append(CColumnItem(0.05, QStringLiteral("\n\nCume\nRating"), 1, false));
    m_columns.append(CColumnItem(0.05, QStringLiteral("\nMost\nOften\nRating"), 1, false));
    m_columns.append(CColumnItem(0.05, QStringLiteral("\n\nCume\nIndex"), 1, false));
    m_columns.append(CColumnItem(0.05, QStringLiteral("\nMost\nOften\nIndex"), 1, false));
    m_columns.append(CColumnItem(0.05, QStringLiteral("\nCume\nRating\nRank"), 1, true));
    m_columns.append(CColumnItem(0.05, QStringLiteral("Most\nOften\nRating\nRank"), 1, true));
    m_columns.append(CColumnItem(0.05, QStringLiteral("\nCume\nIndex\nRank"), 1, true));
    m_columns.append(CColumnItem(0.05, QStringLiteral("Most\nOften\nIndex\nRank"), 1, true));
}

void CPositionFinderReport::SetCodes(int code, CPositionMeasures &measures)
{
    measures.cume.code = code;
    measures.mostOften.code = code;
    // The most-often code is derived in place from the cume code, so both halves always describe
    // the same medium.
    m_survey->ToMstIndex(measures.mostOften.code);
}

void CPositionFinderReport::GetMediumPersons(const CPositionMeasures &measures, double &cume, double &mostOften)
{
    CRespondentSet having;
    // The medium's audience is selected within the whole base, not a target, so the same two
    // counts serve every target row.
    m_survey->SelectOne(measures.cume.code, false, m_base, having);
    cume = m_survey->WeightedCount(having);
    m_survey->SelectOne(measures.mostOften.code, false, m_base, having);
    mostOften = m_survey->WeightedCount(having);
}

void CPositionFinderReport::ComputeMeasures(const CRespondentSet &targetSet, double targetPersons,
                                            double mediumPersons, double marketPercent,
                                            CPositionMeasures::Half &half)
{
    CRespondentSet having;
    m_survey->SelectOne(half.code, false, targetSet, having);
    const double inTarget = m_survey->WeightedCount(having);
    // Example: 200 of 1000 target persons have the code, giving a rating of 20.0. With 10000 in
    // the base, marketPercent is 10. x becomes 200/10*100 = 2000, and with 500 medium persons the
    // index is 2000/500*100 = 400, which is a 40% composition over a 10% market.
    half.rating.value = Quotient(inTarget, targetPersons) * 100.0;
    const double x = Quotient(inTarget, marketPercent) * 100.0;
    half.index.value = Quotient(x, mediumPersons) * 100.0;
}

void CPositionFinderReport::ComputeAll(int primaryPosition)
{
    ComputeBaseTotals();
    // Base totals are computed even when the position is out of range, for example with an empty
    // primary list. In that case no row is filled.
    if (primaryPosition < 0 || primaryPosition >= m_primary.GetCount())
        return;
    const double basePersons = m_basePersons;

    CPositionMeasures primary;
    SetCodes(static_cast<int>(m_primary.GetCode(primaryPosition)), primary);
    double primaryCume = 0.0, primaryMostOften = 0.0;
    GetMediumPersons(primary, primaryCume, primaryMostOften);

    // The other chosen media; a medium with the primary's code is never compared.
    QList<CComparedMedium> others;
    // Every other medium's codes and persons are set up once, outside the target loop, because
    // they do not depend on the target.
    for (int j = 0; j < m_media.GetCount(); ++j) {
        // Codes are compared, not positions, so every medium sharing the primary's code is left
        // out and the primary is never ranked against itself.
        if (static_cast<int>(m_media.GetCode(j)) == primary.cume.code)
            continue;
        CComparedMedium other;
        SetCodes(static_cast<int>(m_media.GetCode(j)), other.measures);
        GetMediumPersons(other.measures, other.cumePersons, other.mostOftenPersons);
        others.append(other);
    }

    CRespondentSet targetSet;
    for (int row = 0; row < m_targets.GetCount(); ++row) {
        m_survey->SelectOne(static_cast<int>(m_targets.GetCode(row)), false, m_base, targetSet);
        const double targetPersons = m_survey->WeightedCount(targetSet);
        const double marketPercent = Quotient(targetPersons, basePersons) * 100.0;
        ComputeMeasures(targetSet, targetPersons, primaryCume, marketPercent, primary.cume);
        ComputeMeasures(targetSet, targetPersons, primaryMostOften, marketPercent, primary.mostOften);
        // Ranks are reset only after the primary's values for this target are computed and before
        // any comparison.
        ResetRanks(primary);
        for (CComparedMedium &other : others) {
            CPositionMeasures &h = other.measures;
            ComputeMeasures(targetSet, targetPersons, other.cumePersons, marketPercent, h.cume);
            ComputeMeasures(targetSet, targetPersons, other.mostOftenPersons, marketPercent, h.mostOften);
            // Each comparison moves the primary down one rank per medium with a larger value.
            // Example: other cume ratings of 25, 30 and 20 against the primary's 22 give rank 3.
            primary.cume.rating.Compare(h.cume.rating);
            primary.mostOften.rating.Compare(h.mostOften.rating);
            primary.cume.index.Compare(h.cume.index);
            primary.mostOften.index.Compare(h.mostOften.index);
        }
        FillRow(row, primary);
    }
}

void CPositionFinderReport::FillCells()
{
    // The single-medium report ranks only the first entry of the primary list.
    ComputeAll(0);
}

void CPositionFinderReport::SetTargetCell(int row)
{
    m_cells.Cell(row, 0).SetValue(m_targets.GetName(row), m_targets.GetCode(row), false);
}

void CPositionFinderReport::SetRankCells(int row, int column, const CPositionMeasures &measures)
{
    QString text;
    for (const CRankedValue *value :
         {&measures.cume.rating, &measures.mostOften.rating, &measures.cume.index, &measures.mostOften.index}) {
        value->FormatRank(text);
        // An unranked row sorts after every rank.
        const double sortValue = value->IsUnranked() ? m_media.GetCount() + 1.0 : value->rank;
        m_cells.Cell(row, column++).SetValue(text, sortValue, false);
    }
}

void CPositionFinderReport::FillRow(int row, const CPositionMeasures &measures)
{
    SetTargetCell(row);
    // Columns 1 to 4 hold the raw values; the rank cells follow from column 5 in the same measure
    // order.
    m_cells.Cell(row, 1).Init(QStringLiteral("%3.1f"), measures.cume.rating.value);
    m_cells.Cell(row, 2).Init(QStringLiteral("%3.1f"), measures.mostOften.rating.value);
    m_cells.Cell(row, 3).Init(QStringLiteral("%5.0f"), measures.cume.index.value);
    m_cells.Cell(row, 4).Init(QStringLiteral("%5.0f"), measures.mostOften.index.value);
    SetRankCells(row, 5, measures);
}

void CPositionFinderReport::GetHeadingInfo(QStringList &out)
{
    // The report has no heading lines; the primary medium is named among the selection lines
    // instead.
    out.clear();
}

void CPositionFinderReport::GetSelectionLines(QStringList &out)
{
    if (m_primary.GetCount() > 0)
        out.append(QStringLiteral("Primary Media:\t") + m_primary.GetName(0));
}

void CPositionFinderReport::OnComputed(QStringList &lines)
{
    // Every chosen media name goes to the summary list, including the primary's.
    lines.append(m_media.Names());
}

int CPositionFinderReport::GetNoteLineCount(bool)
{
    return 0;
}

int CPositionFinderReport::GetGraphTableRows(int)
{
    return 0;
}

// ---- Double Media Position Finder ----

CDoubleMediaPositionFinder::CDoubleMediaPositionFinder(const CSurveyBase *survey, const CRespondentSet &base,
                                                       const CBaseLabelDisplay &bases)
    : CPositionFinderReport(survey, base, bases)
{
    // The page keeps the title "Position Finder".
    m_title = QStringLiteral("Double Media Position Finder");
}

bool CDoubleMediaPositionFinder::ChooseMedia()
{
    // A cancelled selection puts back the last kept media and primary list.
    if (!CReportBase::ChooseMedia())
        return RestoreChoice();
    // Unlike the single report, a wrong count is not asked again: the message is shown and the
    // previous choice comes back.
    if (m_media.GetCount() != 2) {
        GetHost().ShowMessage(QStringLiteral("You must select 2 media"));
        return RestoreChoice();
    }
    // Both media form the primary list. ComputeAll then ranks each one against the other, which is
    // the only other code, so each rank is 1, 2 or tied.
    m_primary = m_media;
    // Only a click on the second name puts it first.
    const bool secondFirst =
        GetHost().ChooseFirstMedia(m_primary.GetName(0), m_primary.GetName(1), CSelectionRequest::Media) == 1;
    // The two indexes always hold 0 and 1 in some order, and they index m_primary in FillCells and
    // GetSelectionLines.
    m_firstItem = secondFirst ? 1 : 0;
    m_secondItem = secondFirst ? 0 : 1;
    return KeepChoice();
}

void CDoubleMediaPositionFinder::PrepareCompute()
{
    // There are nine columns: the target, then four rank columns for Media 1 at columns 1 to 4 and
    // four for Media 2 at columns 5 to 8. No value columns are shown.
    m_columns.clear();
    m_columns.append(CColumnItem(0.45, QStringLiteral("\n\n\nTarget Audience Categories"), 0, false));
    for (int m = 1; m <= 2; ++m) {
        const QString media = KNum::Format("Media %d\n", m);
        for (const char *head : {"Cume\nRating\nRank", "MST\nRating\nRank", "Cume\nIndex\nRank", "MST\nIndex\nRank"})
            m_columns.append(CColumnItem(0.05, media + QLatin1String(head), 1, true));
    }
}

void CDoubleMediaPositionFinder::FillCells()
{
    // The offset tells FillRow which group the pass writes to. The first pass also writes the
    // target names, so it must run before the second.
    m_columnOffset = 0;
    ComputeAll(m_firstItem);
    m_columnOffset = 5;
    ComputeAll(m_secondItem);
}

void CDoubleMediaPositionFinder::FillRow(int row, const CPositionMeasures &measures)
{
    // Only the first pass writes the target cell; the second adds its ranks beside the first
    // group's.
    if (m_columnOffset == 0) {
        SetTargetCell(row);
        SetRankCells(row, 1, measures);
    } else {
        SetRankCells(row, m_columnOffset, measures);
    }
}

void CDoubleMediaPositionFinder::GetSelectionLines(QStringList &out)
{
    // Selection lines appear only once exactly two media are held, because both indexes read
    // m_primary.
    if (m_primary.GetCount() != 2)
        return;
    out.append(QStringLiteral("Media 1:\t") + m_primary.GetName(m_firstItem));
    out.append(QStringLiteral("Media 2:\t") + m_primary.GetName(m_secondItem));
}
