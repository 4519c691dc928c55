/*
 * Replaces the television row of the Media Day Analysis table with Broadcast TV, Local Cable and
 * Satellite TV rows; the TV-only report shows just those three rows. ChooseTargets must run first:
 * it rejects targets that outweigh the base and records any cable group whose name matches the
 * first target. ComputeTvRows then builds the group table and estimates market and target shares
 * from an income model and an education model. It replaces the target's shares for a matched cable
 * group and splits the television row's minutes and percents. The three split rows stay in
 * m_tvTable, which the TV-only report reuses.
 */
#include "reports/profile/MediaDayTvReports.h"

#include "survey/SurveyBase.h"

#include <cmath>

namespace {

const char *const kTvNames[] = {"Broadcast TV", "Local Cable", "Satellite TV"};

double Quotient(double part, double whole)
{
    // A zero whole gives 0 rather than a division by zero, so an empty base or target yields zero
    // ratios and percents.
    return whole != 0.0 ? part / whole : 0.0;
}

} // namespace

// ---- CMediaDayTvReport ----

CMediaDayTvReport::CMediaDayTvReport(const CSurveyBase *survey, const CRespondentSet &base,
                                     const CBaseLabelDisplay &bases)
    : CMediaDayAnalysisReport(survey, base, bases)
{
    m_title = QStringLiteral("Media Day Analysis, TV Breakout");
    // One row per entry of kTvNames, filled by SplitRow in that order.
    m_tvTable.rows.resize(3);
    // Each row gives fractions of the target's television time. ChooseTargets selects a row only
    // when its name equals the first target's name, ignoring case.
    m_cableGroups = {
        {QStringLiteral("do not have cable or satellite"), 1.0, 0.0, 0.0},
        {QStringLiteral("have Local cable (may also have satellite)"), 0.46, 0.52, 0.02},
        {QStringLiteral("have local cable only (no satellite)"), 0.46, 0.54, 0.0},
        {QStringLiteral("have satellite tv service only"), 0.46, 0.0, 0.54},
        {QStringLiteral("not exposed to--television--average weekday"), 0.0, 0.0, 0.0},
    };
}

bool CMediaDayTvReport::TargetWithinBase()
{
    ComputeBaseTotals();
    CRespondentSet all, target;
    m_survey->AllAdults(all);
    // Target persons are counted among all adults, not only within the base, so a target that
    // reaches outside the base can fail the check.
    m_survey->SelectAny(m_targets.Codes(), false, all, target);
    return m_survey->WeightedCount(target) <= m_basePersons;
}

bool CMediaDayTvReport::ComputeTvRows()
{
    ComputeBaseTotals();
    BuildGroups(FirstTargetCode());
    PrepareTvSplit();

    // These are mean incomes per person of base and target, and their ratio: a market mean of 40
    // and a target mean of 50 give a ratio of 1.25.
    const double marketIncome = Quotient(GetAggregateIncome(m_base), m_basePersons);
    const double targetIncome = Quotient(GetAggregateIncome(m_targetSet), m_targetPersons);
    const double ratio = Quotient(targetIncome, marketIncome);
    // Without education answers on either side there is no median to compare: no difference.
    double difference = 0.0;
    CRespondentSet answered, targetAnswered;
    QList<uint> education;
    // Collects every education item's code; if either side has nobody answering any of them, the
    // difference stays zero.
    for (int i = 0; i < m_groups.Count(KDemoEducation); ++i)
        education.append(m_groups.Code(KDemoEducation, i));
    m_survey->SelectAny(education, false, m_base, answered);
    m_survey->SelectAny(education, false, m_targetSet, targetAnswered);
    if (answered.Count() > 0 && targetAnswered.Count() > 0)
        difference = GetMedianEducationLevel(m_targetSet) - GetMedianEducationLevel(m_base);

    CTvShares s{};
    EstimateTvShares(ratio, difference, s);
    // Where cable is widely taken, the models give it 20 points of what is broadcast time.
    if (s[2] > 20.0) {
        s[2] -= 20.0;
        s[0] += 20.0;
        s[3] -= 20.0;
        s[1] += 20.0;
    }
    // Only the target's three shares are replaced. Their sum is kept and redistributed by the
    // group's fractions: a total of 100 with 0.46, 0.54 and 0 gives 46, 54 and 0.
    if (m_matchedGroup >= 0 && m_matchedGroup < m_cableGroups.size()) {
        const CCableGroupRow &group = m_cableGroups.at(m_matchedGroup);
        const double total = s[5] + s[1] + s[3];
        s[1] = group.broadcast * total;
        s[3] = total * group.cable;
        s[5] = total * group.satellite;
    }

    ComputeRows(m_table);
    const int tv = m_table.FindRow(QStringLiteral("TELEVISION"));
    if (tv < 0)
        return false;
    // This is a copy, because the row is removed below before the split rows are inserted.
    const CMediaDayRow television = m_table.rows.at(tv);
    for (int k = 0; k < 3; ++k)
        SplitRow(television, QLatin1String(kTvNames[k]), s[2 * k], s[2 * k + 1], m_tvTable.rows[k]);
    m_table.rows.removeAt(tv);
    // Inserting at tv, tv+1 and tv+2 puts the three rows where television stood, in kTvNames
    // order.
    for (int k = 0; k < 3; ++k)
        m_table.rows.insert(tv + k, m_tvTable.rows.at(k));
    return true;
}

void CMediaDayTvReport::PrepareTvSplit() {}

void CMediaDayTvReport::OnTvEstimate(double, double, double) {}

void CMediaDayTvReport::EstimateByIncome(double x, double &broadcast, double &cable, double &satellite)
{
    // Both branches meet at x = 1, about 23.2, which is the market's own ratio; at x = 1 cable is
    // about 58.4 and satellite about 18.4.
    broadcast = x > 1.0 ? 30.946249 - 7.7462487 * x : 47.579207 - 24.379207 * x;
    cable = 17.307716 * x + 44.199278 - 3.1069942 * std::pow(x, 2.0);
    // Satellite takes the rest, so the three shares sum to 100.
    satellite = RemainingShare(broadcast, cable);
    OnTvEstimate(broadcast, cable, satellite);
}

void CMediaDayTvReport::EstimateByIncomePair(double ratio, CTvShares &shares)
{
    // The target, at the given ratio, fills the odd indices; the market, at ratio 1, fills the
    // even ones.
    EstimateByIncome(ratio, shares[1], shares[3], shares[5]);
    EstimateByIncome(1.0, shares[0], shares[2], shares[4]);
}

void CMediaDayTvReport::EstimateByEducation(int n, double &broadcast, double &cable, double &satellite)
{
    const double x = n;
    const double x2 = std::pow(x, 2.0);
    // At n = 0 this gives 23.2155 broadcast and 58.4 cable, close to the income model at ratio 1.
    broadcast = 23.2155 - 2.2945 * x + 0.53486 * x2 - 0.00088 * std::pow(x, 3.0) - 0.00829 * std::pow(x, 4.0);
    cable = 2.2875 * x + 58.4 - 0.24688 * x2;
    satellite = RemainingShare(broadcast, cable);
    OnTvEstimate(broadcast, cable, satellite);
}

void CMediaDayTvReport::EstimateByEducationPair(int steps, CTvShares &shares)
{
    // The target's steps from the market's median fill the odd indices; the market itself, at zero
    // steps, fills the even ones.
    EstimateByEducation(steps, shares[1], shares[3], shares[5]);
    EstimateByEducation(0, shares[0], shares[2], shares[4]);
}

void CMediaDayTvReport::AverageEstimates(const CTvShares &a, const CTvShares &b, CTvShares &out)
{
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (a[i] + b[i]) * 0.5;
}

double CMediaDayTvReport::RemainingShare(double a, double b)
{
    return 100.0 - (a + b);
}

void CMediaDayTvReport::EstimateTvShares(double ratio, double difference, CTvShares &shares)
{
    CTvShares byIncome{}, byEducation{};
    EstimateByIncomePair(ratio, byIncome);
    // Truncation moves toward zero: 1.7 becomes 1 and -1.7 becomes -1.
    EstimateByEducationPair(static_cast<int>(std::trunc(difference)), byEducation);
    AverageEstimates(byIncome, byEducation, shares);
}

void CMediaDayTvReport::SplitRow(const CMediaDayRow &row, const QString &name, double marketShare,
                                 double targetShare, CMediaDayRow &out)
{
    out.name = name;
    // Shares are percents, so 0.01 turns them into fractions: a share of 40 of 120 minutes gives
    // 48.
    out.totalMinutes = marketShare * 0.01 * row.totalMinutes;
    out.totalPercent = marketShare * 0.01 * row.totalPercent;
    out.targetMinutes = targetShare * 0.01 * row.targetMinutes;
    out.targetPercent = targetShare * 0.01 * row.targetPercent;
    // The index is computed from the split row's own figures.
    ComputeIndex(out);
}

void CMediaDayTvReport::FillCells()
{
    // FillPage still runs when the table has no television row, showing the table as computed.
    ComputeTvRows();
    FillPage(m_table);
}

int CMediaDayTvReport::GetRowCount() const
{
    const int n = m_mediaDayItems.GetCount();
    // With 5 media-day items, the first page asks for 28 rows and the other pages for 9.
    return m_pages.GetCurrentPage() == 0 ? (n + 2) * 4 : n + 4;
}

KColorRef CMediaDayTvReport::GetBarColor(int row)
{
    static const KColorRef colors[] = {MakeColorRef(0, 0, 255), MakeColorRef(128, 0, 0), MakeColorRef(255, 128, 64)};
    for (int k = 0; k < 3; ++k) {
        // Rows are matched by label prefix, so a split row gets its colour wherever it lands in
        // the table.
        if (RowStartsWith(row, QLatin1String(kTvNames[k])))
            return colors[k];
    }
    return CMediaDayAnalysisReport::GetBarColor(row);
}

bool CMediaDayTvReport::ChooseTargets()
{
    // Repeats until a target fits within the base or the base chooser returns false; a false
    // return leaves the matched group unchanged.
    for (;;) {
        if (!CMediaDayAnalysisReport::ChooseTargets())
            return false;
        if (TargetWithinBase())
            break;
        GetHost().ShowMessage(QStringLiteral("The selected target has more people than the base.\nPlease pick "
                                             "another target"));
    }
    // The reset comes before the lookup, so a target without a cable group falls back to the
    // models; the first matching group wins.
    m_matchedGroup = -1;
    const QString name = FirstTargetName();
    for (int i = 0; i < m_cableGroups.size() && m_matchedGroup < 0; ++i) {
        if (m_cableGroups.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            m_matchedGroup = i;
    }
    return true;
}

// ---- CMediaDayTvOnlyReport ----

CMediaDayTvOnlyReport::CMediaDayTvOnlyReport(const CSurveyBase *survey, const CRespondentSet &base,
                                             const CBaseLabelDisplay &bases)
    : CMediaDayTvReport(survey, base, bases)
{
    m_title = QStringLiteral("Media Day Analysis, TV Only Breakout");
}

void CMediaDayTvOnlyReport::FillCells()
{
    const bool split = ComputeTvRows();
    // The table is cleared even on success and then refilled from the three split rows.
    m_table.rows.clear();
    // Without a television row there is nothing to break out.
    if (split) {
        m_table.rows = m_tvTable.rows;
        m_table.SumMinutes();
        for (CMediaDayRow &row : m_table.rows) {
            // Percents are of the three rows' combined minutes: 30, 50 and 20 minutes give 30, 50
            // and 20 percent.
            row.totalPercent = Quotient(row.totalMinutes, m_table.totalMinutesSum) * 100.0;
            row.targetPercent = Quotient(row.targetMinutes, m_table.targetMinutesSum) * 100.0;
        }
    } else {
        // The sums are zeroed so the empty table carries zero totals.
        m_table.totalMinutesSum = m_table.targetMinutesSum = 0.0;
    }
    FillPage(m_table);
}

int CMediaDayTvOnlyReport::GetRowCount() const
{
    return m_pages.GetCurrentPage() == 0 ? 12 : 5;
}
