/*
 * Builds one row per chosen station: a cume estimate on page 0, or the station's most-often
 * persons in the target on page 1, with a rating against the target's persons. The cume estimate
 * adds the station's own target persons to estimated overlaps with every other candidate, each
 * scaled by the format factor and a conditional index. MarkListeners then marks respondents on one
 * text line per adult until their weights reach the estimate. FillCells blanks those lines, fills
 * the rows and writes the files, and FinishCompute numbers the rows by position after the base
 * step.
 */
#include "reports/tabulation/PdReport.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "common/UserFolders.h"
#include "report/ReportSelections.h"
#include "survey/SurveyBase.h"

#include <algorithm>
#include <cmath>

const QString CPdReport::kNonListenerItem = QStringLiteral("LISTEN RADIO AVERAGE WEEKDAY--DID NOT LISTEN");

namespace {

const QChar kMark = QLatin1Char('1');
const QChar kBlank = QLatin1Char(' ');

} // namespace

CPdReport::CPdReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("PD Report");
    // Column 3 holds the one-decimal rating filled in FillCells.
    m_cells.SetSortColumn(3);
    m_options.SetFlags(CReportOptions::GraphsAllowed | CReportOptions::SortableColumns);
    CTextIdArray &menu = m_options.GraphMenu();
    menu.clear();
    menu.Add(QStringLiteral("&Horizontal Bar"), 32773, 0);
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Cume Ratings"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Ratings"), 0, 0);
    // Gathered once; the count of adults fixes how many projection lines there are, and their
    // order maps line i to the i-th adult.
    if (m_survey)
        m_survey->AllAdults(m_allAdults);
}

// ---- Computation ----

void CPdReport::PrepareCompute()
{
    // Page 0 is cume; every other page is most often.
    const QString head = m_pages.GetCurrentPage() == 0 ? QStringLiteral("\nCume") : QStringLiteral("Most\nOften");
    m_columns.clear();
    m_columns.append(CColumnItem(0.05, QStringLiteral("\n\nRank"), 1, false));
    m_columns.append(CColumnItem(0.2, QStringLiteral("\n\nMedia"), 0, false));
    m_columns.append(CColumnItem(0.05, head + QStringLiteral("\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.05, head + QStringLiteral("\nRating"), 1, false));
    m_columns.append(CColumnItem(0.3, 1));
}

void CPdReport::FillCells()
{
    m_writeError.clear();
    // The lines are blanked before the rows because ProjectCume marks them. The base totals are
    // computed before the rows, which read m_targetPersons and m_basePersons.
    InitProjectionLines(m_lines);
    ComputeBaseTotals();
    const bool cume = m_pages.GetCurrentPage() == 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        const double value = cume ? ProjectCume(i) : GetMostOftenPersons(i);
        // For example, 2500.7 persons in a target of 50000 gives a rating of 5.0014; cell 2 shows
        // 2500 and cell 4 shows 5.
        const double rating = Quotient(value, m_targetPersons) * 100.0;
        CReportCell &name = m_cells.Cell(i, 1);
        name.Init(QStringLiteral("%3.0f"), 0.0);
        name.SetValue(m_media.GetName(i), m_media.GetCode(i), false);
        m_cells.Cell(i, 2).Init(QStringLiteral("%3.0f"), std::trunc(value));
        m_cells.Cell(i, 3).Init(QStringLiteral("%3.1f"), rating);
        m_cells.Cell(i, 4).Init(QStringLiteral("%3.0f"), std::trunc(rating));
    }
    // A file that cannot be written is told, and the rows are still sorted and ranked.
    try {
        // On page 1 no lines were marked, and only the log is written.
        WriteProjectionFiles(m_lines);
    } catch (const CKelvoError &e) {
        GetHost().ShowMessage(e.text());
    }
}

int CPdReport::GetRowCount() const
{
    return m_media.GetCount();
}

void CPdReport::FinishCompute()
{
    CReportBase::FinishCompute();
    // Ranks follow row positions, 1 for the first row. The loop stops at the shorter of the media
    // count and the cell rows.
    for (int i = 0; i < GetRowCount() && i < m_cells.GetRowCount(); ++i)
        m_cells.Cell(i, 0).Init(QStringLiteral("%3.0f"), i + 1);
}

// ---- Choices and texts ----

bool CPdReport::ChooseMedia()
{
    // Filtering overwrites m_mediaCandidates, so the removed items stay out for later projections
    // too.
    FilterPdCandidates();
    QString fileName;
    MediaSelectionFileName(fileName);
    CSelectionRequest request;
    request.mode = CSelectionRequest::Media;
    request.candidates = &m_mediaCandidates;
    request.useGivenMediaList = true;
    request.categories = m_categories;
    request.arity = GetMediaArity();
    CSelectionReply reply;
    // When the selection is cancelled or fails, m_media keeps its earlier stations.
    if (!RunRememberedSelection(request, fileName, reply))
        return false;
    m_media = reply.chosen;
    return true;
}

void CPdReport::GetSelectionLines(QStringList &out)
{
    // Only the first target is named; with no target the line ends after the tab.
    out = {QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString())};
}

void CPdReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out);
}

// ---- Candidates and projection lines ----

void CPdReport::FilterPdCandidates()
{
    // The kept items are gathered apart and assigned only at the end, because IsPdCandidate
    // indexes the unfiltered list during the loop.
    CItemList kept;
    for (int i = 0; i < m_mediaCandidates.GetCount(); ++i) {
        if (IsPdCandidate(i))
            kept.AddFrom(m_mediaCandidates, i);
    }
    m_mediaCandidates = kept;
}

bool CPdReport::IsPdCandidate(int i)
{
    const int code = static_cast<int>(m_mediaCandidates.GetCode(i));
    return m_survey->MediaType(code) == 1
           && (IsBandSuffixed(m_mediaCandidates.GetName(i)) || m_survey->MediaT2IsTwo(code));
}

int CPdReport::GetCandidateCount()
{
    return m_mediaCandidates.GetCount();
}

void CPdReport::InitProjectionLines(CTextList &lines)
{
    lines.clear();
    // Column k of a line belongs to chosen row k. MarkListeners and GetProjectedPersons both skip
    // a column past the line's width.
    const QString blank(GetCandidateCount(), kBlank);
    for (int i = 0; i < m_allAdults.Count(); ++i)
        lines.append(blank);
}

int CPdReport::LineOf(int respondent) const
{
    // The all-adults set lists respondents in ascending order.
    const QList<uint> &members = m_allAdults.Respondents();
    // Binary search needs the ascending order. A respondent who is not an adult gives -1.
    const auto it = std::lower_bound(members.begin(), members.end(), static_cast<uint>(respondent));
    return it != members.end() && *it == static_cast<uint>(respondent) ? static_cast<int>(it - members.begin()) : -1;
}

void CPdReport::WriteProjectionFiles(const CTextList &lines)
{
    const QString folder = GetUserDataFolder(QStringLiteral("fmt"));
    // The marks file is written only on page 0, the only page whose rows mark lines.
    if (m_pages.GetCurrentPage() == 0)
        lines.WriteLines(folder + QStringLiteral("test.res"));
    CTextList log;
    for (int i = 0; i < m_media.GetCount(); ++i)
        log.append(KNum::Format("%s = %f", m_media.GetName(i).toLatin1().constData(), GetProjectedPersons(i)));
    log.WriteLines(folder + QStringLiteral("log.dat"));
}

double CPdReport::GetProjectedPersons(int k)
{
    double persons = 0.0;
    // Line i stands for the i-th respondent of the all-adults set, so that respondent's weight is
    // added for each mark.
    for (int i = 0; i < m_allAdults.Count() && i < m_lines.size(); ++i) {
        if (k < m_lines.at(i).size() && m_lines.at(i).at(k) == kMark)
            persons += m_survey->Weight(static_cast<int>(m_allAdults.RespondentAt(i)));
    }
    return persons;
}

// ---- The projection ----

double CPdReport::ProjectCume(int row)
{
    const int code = static_cast<int>(m_media.GetCode(row));
    const double persons = GetPairPersons(0, code);
    const double factor = GetFormatFactor(m_survey->MediaT3(code));
    QList<double> overlaps, others;
    QList<int> indexes;
    // Every candidate except the station itself contributes one entry to each of the three lists,
    // kept at the same position so that ComputePd pairs them.
    for (int h = 0; h < m_mediaCandidates.GetCount(); ++h) {
        const int other = static_cast<int>(m_mediaCandidates.GetCode(h));
        if (other == code)
            continue;
        overlaps.append(GetPairPersons(code, other));
        indexes.append(GetConditionalIndex(code, other));
        others.append(GetPairPersons(0, other));
    }
    const double value = ComputePd(persons, factor, overlaps, indexes, others);
    MarkListeners(code, row, value);
    return value;
}

void CPdReport::MarkListeners(int code, int k, double value)
{
    CItemList found;
    m_survey->ItemsByName(kNonListenerItem, found);
    // Without exactly one match, a message is shown and nothing is marked, but ProjectCume still
    // returns the estimate.
    if (found.GetCount() != 1) {
        GetHost().ShowMessage(found.GetCount() == 0
                                  ? QStringLiteral("Could not find: ") + kNonListenerItem
                                  : KNum::Format("ERROR: '%s'\n\tFound %d matches; expected 1",
                                                 kNonListenerItem.toLatin1().constData(), found.GetCount()));
        return;
    }
    CRespondentSet audience, listeners;
    m_survey->SelectOne(code, false, m_base, audience);
    m_survey->SelectOne(static_cast<int>(found.GetCode(0)), true, m_base, listeners);
    // The station's audience comes first, then the weekday listeners. A respondent in both sets is
    // met twice, and the second visit skips them as already marked.
    QList<uint> walk = audience.Respondents();
    walk += listeners.Respondents();

    double sum = 0.0;
    for (uint respondent : walk) {
        if (sum >= value)
            break;
        // Only adults have a line; any other respondent is never marked.
        const int line = LineOf(static_cast<int>(respondent));
        if (line < 0 || k >= m_lines.at(line).size() || m_lines.at(line).at(k) == kMark)
            continue;
        const double weight = m_survey->Weight(static_cast<int>(respondent));
        // A respondent whose weight would overshoot is skipped, and smaller weights after them may
        // still fit. For example, with a value of 100 and weights 60, 50 and 30, the respondents
        // weighing 60 and 30 are marked, for a sum of 90.
        if (sum + weight <= value) {
            sum += weight;
            m_lines[line][k] = kMark;
        }
    }
}

double CPdReport::GetMostOftenPersons(int row)
{
    int code = static_cast<int>(m_media.GetCode(row));
    // The code is turned in place into its most-often index before the selection.
    m_survey->ToMstIndex(code);
    CRespondentSet audience;
    m_survey->SelectOne(code, false, m_targetSet, audience);
    return m_survey->WeightedCount(audience);
}

double CPdReport::ComputePd(double persons, double factor, const QList<double> &overlaps, const QList<int> &indexes,
                            const QList<double> &others)
{
    double estimates = 0.0, overlapSum = 0.0;
    for (qsizetype k = 0; k < overlaps.size(); ++k) {
        estimates += EstimateOverlap(factor, overlaps.at(k), indexes.value(k), others.value(k));
        overlapSum += overlaps.at(k);
    }
    // For example, 1000 persons, estimates summing to 400 and overlaps summing to 300 give 0.5 ×
    // 1400 − 75 = 625.
    return 0.5 * (persons + estimates) - 0.25 * overlapSum;
}

double CPdReport::EstimateOverlap(double factor, double overlap, int index, double other)
{
    // The estimate is never below the observed overlap, and it is capped at 0.9 of the other
    // station's persons unless the overlap itself is larger. For example, factor 3, overlap 100
    // and index 120 give 360, which is capped to 270 when the other station has 300 persons; the
    // result is max(100, 270) = 270.
    return std::max(overlap, std::min(0.01 * factor * overlap * index, 0.9 * other));
}

double CPdReport::GetFormatFactor(int fieldValue)
{
    struct Band
    {
        int first, last;
        double factor;
    };
    // The first band containing the value wins, and a value in no band gets 0.5.
    static const Band bands[] = {
        {2, 3, 3.0},   {24, 24, 3.0}, {35, 37, 3.0}, {56, 78, 3.0},  {4, 7, 1.0},   {13, 14, 1.0},
        {26, 27, 1.0}, {29, 29, 1.0}, {38, 38, 1.0}, {8, 9, 1.5},    {28, 28, 1.5}, {31, 31, 1.5},
        {39, 39, 1.5}, {10, 10, 0.75}, {32, 32, 0.75}, {11, 12, 2.0}, {33, 33, 2.0},
    };
    for (const Band &band : bands) {
        if (fieldValue >= band.first && fieldValue <= band.last)
            return band.factor;
    }
    return 0.5;
}

double CPdReport::GetPairPersons(int a, int b)
{
    CRespondentSet withB, withBoth;
    m_survey->SelectOne(b, false, m_targetSet, withB);
    // The selections chain: first the target persons with b, then those of them with a.
    m_survey->SelectOne(a, false, withB, withBoth);
    return m_survey->WeightedCount(withBoth);
}

int CPdReport::GetConditionalIndex(int a, int h)
{
    const double pa = GetPairPersons(0, a);
    const double ra = Quotient(pa, m_basePersons);
    const double dah = GetPairPersons(a, h);
    CRespondentSet baseWithH;
    m_survey->SelectOne(h, false, m_base, baseWithH);
    // The base's persons with h are cut to a whole number before dividing.
    const double qh = std::trunc(m_survey->WeightedCount(baseWithH));
    const double x = Quotient(dah, qh);
    return WholeIndex(x, ra);
}
