/*
 * Builds a reach-and-frequency schedule page for the chosen media against one target. The
 * constructor sets up the media categories, eleven columns and the candidate stations. ChooseMedia
 * only stores a pending pick; ChooseTargets screens that pick, or the current media, for audience
 * in the new target. When any media survive, it rebuilds one CRfMediaItem per medium and overlays
 * the remembered settings. FillCells recomputes every row from the target-in-base set, fills its
 * cells and totals, then writes a blank row and nine summary lines. Row clicks, the cost-per-point
 * option and Restore Defaults change the rows' schedule lines and write the settings back.
 */
#include "reports/planning/ReachFrequencyReport.h"

#include "common/KelvoError.h"
#include "common/NumericHelpers.h"
#include "common/Numbers.h"
#include "report/ReportSelections.h"
#include "reports/planning/CombinedReach.h"
#include "reports/planning/RfScheduleEdit.h"
#include "survey/SurveyBase.h"

#include <algorithm>

namespace {

// Media kinds of the survey that the report treats apart.
constexpr int kOnlineWebsiteKind = -7;
// Rows of this kind take their cume audience from the online item of the same name, so both
// audiences are checked when media are screened.
constexpr int kAidedWebsiteKind = -10;

// Set as option text 4 by the constructor; the embedded line breaks are kept as written.
const char *const kRatingsNote =
    "RATINGS FROM CORVANE ARE AS FOLLOWS: RADIO = LISTEN MOST OFTEN, DAILY NEWSPAPER = READ YESTERDAY,\n"
    "TV NEWS = VIEWED YESTERDAY, TV DAYPART = VIEWED AVG WEEKDAY, AND OTHER PRINT MEDIA = READ LAST EDITION.  "
    "REACH\n"
    "IS BASED ON ONE OR MORE EXPOSURES FOR THESE TIME PERIODS:  RADIO = LISTEN PAST 7-DAYS, DAILY NEWSPAPER = "
    "READ\n"
    "PAST 5-WEEKDAYS, TV NEWS = VIEWED LAST 5-WEEKDAYS, AND OTHER PRINT MEDIA = PAST 4-EDITIONS";

} // namespace

// m_settings is bound to the survey folder, which is what makes the remembered schedule per
// survey.
CReachFrequencyReport::CReachFrequencyReport(const CSurveyBase *survey, const CRespondentSet &base,
                                             const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases), m_settings(SurveyFolder())
{
    // The radio dayparts follow "Radio Total" in code order; aided websites replace websites.
    if (!m_categories.isEmpty())
        m_categories.removeLast();
    // On an empty list nothing is removed, and the aided entry becomes the only category.
    m_categories.Add(CStringPairItem(QStringLiteral("Websites (Aided)"), kAidedWebsiteKind));
    // Listed from 15 down because AddRadioDaypart inserts each at index 1: after 15, 14, …, 10 the
    // categories read 10, 11, …, 15 from index 1.
    const std::pair<int, const char *> dayparts[] = {{15, "12M-5A"}, {14, "7P-12M"}, {13, "3P-7P"},
                                                     {12, "10A-3P"}, {11, "5A-10A"}, {10, "M-S 5A-12M"}};
    for (const auto &[code, label] : dayparts)
        AddRadioDaypart(code, QLatin1String(label));

    // Columns are appended in call order, which fixes the indices MediaColumn through CpmColumn
    // return (0 to 10).
    const auto column = [this](double width, const char *head, int alignment) {
        m_columns.append(CColumnItem(width, QLatin1String(head), alignment, false));
    };
    column(0.2, "\n\nMedia", 0);
    // A virtual call inside a constructor resolves to this class's GetAdsColumnWidth, not an
    // override.
    column(GetAdsColumnWidth(), "\n# of\nAds", 1);
    column(0.05, "Cost\nPer\nAd", 1);
    column(0.05, "\nCost\nof Ads", 1);
    column(0.05, "\nCume\nRating", 1);
    column(0.05, "\nAvg.\nRating", 1);
    column(0.05, "\n\nReach", 1);
    column(0.05, "\n\nFreq.", 1);
    column(0.05, "\n\nGRP", 1);
    column(0.07, "\n\nCPP", 1);
    column(0.05, "\n\nCPM", 1);

    m_title = QStringLiteral("Reach and Frequency Report");
    m_pages.RemoveAll();
    // The report has a single page under its title.
    m_pages.AddPage(m_title, 0, 0);
    m_options.SetFlags(0);
    // Cell rows stay in schedule order, which ScheduleReach and CombinedReach rely on when they
    // read Reach cells by item index.
    m_cells.SetSortAfterCompute(false);
    m_options.SetText(4, QLatin1String(kRatingsNote));
    m_options.SetText(6, QString());
    m_options.SetText(7, QString());

    // Station items are gathered only when a survey is set; with none the candidate list ends up
    // empty.
    if (m_survey)
        m_survey->ItemsOfKind(11, m_stationItems);
    BuildCandidateMedia(m_mediaCandidates);
}

CReachFrequencyReport::~CReachFrequencyReport() = default;

// ---- Choices ----

void CReachFrequencyReport::MediaSelectionFileName(QString &out)
{
    // The name under which RunRememberedSelection keeps this report's media pick.
    out = QStringLiteral("ReachAndFrq.med");
}

bool CReachFrequencyReport::ChooseMedia()
{
    QString fileName;
    MediaSelectionFileName(fileName);
    CSelectionRequest request;
    request.mode = CSelectionRequest::Media;
    request.candidates = &m_mediaCandidates;
    request.categories = m_categories;
    request.arity = GetMediaArity();
    request.useGivenMediaList = true;
    CSelectionReply reply;
    // An empty pick counts as a cancel and leaves m_pendingMedia as it was.
    if (!RunRememberedSelection(request, fileName, reply) || reply.chosen.GetCount() == 0)
        return false;
    // Held apart from m_media until ChooseTargets accepts a target for it.
    m_pendingMedia = reply.chosen;
    return true;
}

bool CReachFrequencyReport::ChooseTargets()
{
    // Kept so that a throw or an empty result can put the old target back.
    const CItemList previousTargets = m_targets;
    if (!CReportBase::ChooseTargets())
        return false;
    CItemList kept;
    try {
        // With no pending pick, a target change alone re-screens the current media.
        CheckAudience(m_pendingMedia ? *m_pendingMedia : m_media, kept);
    } catch (...) {
        // OnlineDataOf can throw here for an aided website without an online item; the target is
        // restored before the error goes on.
        m_targets = previousTargets;
        throw;
    }
    if (kept.GetCount() == 0) {
        GetHost().ShowMessage(QStringLiteral("No Valid Media Selections Found"));
        // The rows were checked against the target they had.
        m_targets = previousTargets;
        return false;
    }
    // Cleared only on success, so after a failed target choice the pending pick is still what the
    // next attempt screens.
    m_pendingMedia.reset();
    m_media = kept;
    BuildMediaItems();
    // Read after the rows are built, so the remembered ads and costs overwrite the starting values
    // rather than being overwritten by them.
    m_settings.Read(m_items, m_costPoint, GetHost());
    return true;
}

void CReachFrequencyReport::GetSelectionLines(QStringList &out)
{
    out.clear();
    // Only the first target is named; with none the line reads "Target:" followed by nothing.
    out.append(QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString()));
}

int CReachFrequencyReport::GetNoteLineCount(bool)
{
    return 0;
}

// ---- Media and audiences ----

void CReachFrequencyReport::AddRadioDaypart(int code, const QString &label)
{
    // CombinedReach uses these labels to recognise radio daypart rows.
    m_daypartLabels[code] = label;
    CStringPairItem entry(QStringLiteral("Radio ") + label, code);
    // A list of one entry or none grows to two, the new entry second.
    if (m_categories.size() <= 1) {
        m_categories.resize(2);
        m_categories[1] = entry;
    } else {
        // Each later daypart lands at index 1, pushing earlier ones one place down.
        m_categories.insert(1, entry);
    }
}

void CReachFrequencyReport::BuildCandidateMedia(CItemList &out)
{
    out.RemoveAll();
    for (int i = 0; i < m_stationItems.GetCount(); ++i) {
        const QString &name = m_stationItems.GetName(i);
        const int kind = m_survey->MediaType(static_cast<int>(m_stationItems.GetCode(i)));
        // A station is offered only when CreateRfMediaItem accepts its kind and name; kind 1
        // additionally needs a band-suffixed name.
        if (!CreateRfMediaItem(kind, name, nullptr))
            continue;
        if (kind == 1 && !IsBandSuffixed(name))
            continue;
        out.AddFrom(m_stationItems, i);
    }
}

int CReachFrequencyReport::OnlineDataOf(const QString &name) const
{
    for (int i = 0; i < m_stationItems.GetCount(); ++i) {
        const int code = static_cast<int>(m_stationItems.GetCode(i));
        // Exact name match on an item of the online kind; the first such item wins.
        if (m_stationItems.GetName(i) == name && m_survey->MediaType(code) == kOnlineWebsiteKind)
            return code;
    }
    throw CKelvoError(QStringLiteral("ERROR: Online Data for ") + name
                      + QStringLiteral(" Not Found.\nPlease contact technical support"));
}

int CReachFrequencyReport::GetOnlineData(int row)
{
    return OnlineDataOf(m_media.GetName(row));
}

double CReachFrequencyReport::ComputeOnlineAudience(int row)
{
    CRespondentSet online;
    // The target-in-base set narrowed to people in the online item.
    m_survey->SelectOne(GetOnlineData(row), false, m_targetSet, online);
    return m_survey->WeightedCount(online);
}

bool CReachFrequencyReport::HasTargetAudience(int code)
{
    if (m_targets.GetCount() == 0)
        return false;
    // Only the first target is screened against.
    const uint target = m_targets.GetCode(0);
    CRespondentSet having;
    // Checked in the full base, not the target-in-base set the rows use.
    m_survey->SelectAll({static_cast<uint>(code), target}, false, m_fullBase, having);
    // Written as not-greater-than-zero, so a NaN count also means no audience.
    if (!(m_survey->WeightedCount(having) > 0.0))
        return false;
    int mostOften = code;
    // Turns the medium code into its most-often code in place.
    m_survey->ToMstIndex(mostOften);
    m_survey->SelectAll({static_cast<uint>(mostOften), target}, false, m_fullBase, having);
    return m_survey->WeightedCount(having) > 0.0;
}

bool CReachFrequencyReport::IsScreenedKind(int code)
{
    const int kind = m_survey->MediaType(code);
    return kind == 3 || kind == 4 || kind == -8 || kind == kAidedWebsiteKind;
}

void CReachFrequencyReport::CheckAudience(const CItemList &media, CItemList &kept)
{
    kept.RemoveAll();
    QStringList dropped;
    for (int i = 0; i < media.GetCount(); ++i) {
        const int code = static_cast<int>(media.GetCode(i));
        const bool has = HasTargetAudience(code);
        // Kinds outside the screened ones are kept even with no audience.
        bool fails = IsScreenedKind(code) && !has;
        if (m_survey->MediaType(code) == kAidedWebsiteKind)
            fails = !has || !HasTargetAudience(OnlineDataOf(media.GetName(i)));
        if (fails)
            dropped.append(media.GetName(i));
        else
            kept.AddFrom(media, i);
    }
    // The dropped names are shown once, after the whole list is checked.
    if (!dropped.isEmpty())
        GetHost().ShowItemList(QStringLiteral("Audience Too Small to Analyze"), dropped);
}

// ---- Schedule ----

std::unique_ptr<CReachCurveModel> CReachFrequencyReport::CreateCurveModel(int kind)
{
    switch (kind) {
    // Kinds 1 and 10 share the week model; any other unlisted kind gets the general model.
    case 1:
    case 10:
        return std::make_unique<CRadioWeekCurveModel>();
    case 11:
        return std::make_unique<CRadioMorningCurveModel>();
    case 12:
        return std::make_unique<CRadioMiddayCurveModel>();
    case 13:
        return std::make_unique<CRadioAfternoonCurveModel>();
    case 14:
        return std::make_unique<CRadioEveningCurveModel>();
    case 15:
        return std::make_unique<CRadioOvernightCurveModel>();
    default:
        return std::make_unique<CReachCurveModel>();
    }
}

void CReachFrequencyReport::BuildMediaItems()
{
    // Base and target persons are computed first because every row loads them.
    ComputeBaseTotals();
    m_items.RemoveAll();
    // A medium of a kind that makes no row leaves the chosen media too, so that row i of the
    // schedule is always chosen medium i.
    for (int i = 0; i < m_media.GetCount();) {
        const int kind = m_survey->MediaType(static_cast<int>(m_media.GetCode(i)));
        CRfMediaItem *item = m_items.Add(kind, m_media.GetName(i), m_costPoint, CreateCurveModel(kind));
        // A null item means the kind makes no row.
        if (!item) {
            // The index is not advanced, so the medium that moved into place i is tried next.
            m_media.RemoveAt(i);
            continue;
        }
        ComputeRow(i, *item);
        ++i;
    }
}

void CReachFrequencyReport::LoadRowAudience(int row, CRfMediaItem &item)
{
    const int code = static_cast<int>(m_media.GetCode(row));
    CRespondentSet having;
    // The same set is refilled for the most-often audience below.
    m_survey->SelectOne(code, false, m_targetSet, having);
    const double cume = m_survey->WeightedCount(having);
    int mostOftenCode = code;
    m_survey->ToMstIndex(mostOftenCode);
    m_survey->SelectOne(mostOftenCode, false, m_targetSet, having);
    const double mostOften = m_survey->WeightedCount(having);

    CRfScheduleLine &line = item.GetLine();
    line.SetName(m_media.GetName(row));
    line.SetBasePopulation(m_basePersons);
    line.SetTargetPopulation(m_targetPersons);
    // An aided website reads its cume from the online item, its rating from its own cume, and
    // keeps its most-often count as the extra audience.
    if (m_survey->MediaType(code) == kAidedWebsiteKind) {
        line.SetCumeAudience(ComputeOnlineAudience(row));
        line.SetRatingAudience(cume);
        line.SetExtraAudience(mostOften);
    } else {
        line.SetCumeAudience(cume);
        line.SetRatingAudience(mostOften);
    }
}

void CReachFrequencyReport::ComputeRow(int row, CRfMediaItem &item)
{
    LoadRowAudience(row, item);
    item.Compute();
}

void CReachFrequencyReport::SaveSettings()
{
    // CKelvoError raised while writing is caught by SaveSettingsOrTell.
    m_settings.Write(m_items, m_costPoint);
}

// ---- Editing the schedule ----

void CReachFrequencyReport::GetOptionLabels(QStringList &out)
{
    out = {QStringLiteral("Options"), QStringLiteral("Cost Per Point"), QStringLiteral("&Restore Defaults"),
           QStringLiteral("Right click on a row to change spots, etc...")};
}

void CReachFrequencyReport::SetOption(int option)
{
    // Any other option, including the hint, does nothing.
    if (option == 0)
        ApplyCostPoint();
    else if (option == 1)
        RestoreDefaults();
}

bool CReachFrequencyReport::AcceptsRowClick(int row, int, int y)
{
    // Rows at or past the item count (blank and summary) are refused before any dialog opens; the
    // schedule is saved only after an OK.
    if (row < 0 || row >= m_items.GetCount() || !EditSpots(row, y))
        return false;
    SaveSettingsOrTell();
    return true;
}

bool CReachFrequencyReport::EditSpots(int row, int y)
{
    CRfMediaItem &item = *m_items.GetAt(row);
    CScheduleRowReply texts;
    if (!GetHost().EditScheduleRow(ScheduleRowRequest(item, row, y), texts))
        return false;
    const SScheduleRowValues values = ScheduleRowValues(item, texts);
    CRfScheduleLine &line = item.GetLine();
    // The item's figures are not recomputed here; the next FillCells does it through ComputeRow.
    line.SetAds(values.ads);
    line.SetCostPerAd(values.costPerAd);
    line.SetExposureIndex(values.exposureIndex);
    return true;
}

bool CReachFrequencyReport::ApplyCostPoint()
{
    CCostPointReply reply;
    if (!GetHost().ChooseCostPointObjective(reply))
        return false;
    bool changed = false;
    // All grid rows, or only the selected ones, as the user asked.
    for (int row : GetHost().GetGridRows(!reply.applyToAll)) {
        if (row < 0 || row >= m_items.GetCount())
            continue;
        CRfMediaItem &item = *m_items.GetAt(row);
        // Whole units, as the cost is shown, and no lower than a row edit takes (a row without
        // points costs the least an ad may), so that the remembered row reads back as shown.
        const QString cost = KNum::Format("%3.0f", CostPerAdForObjective(row, item, reply.objective));
        // For example, an objective cost of 123.6 formats to "124" and is set to 124; 0.3 formats
        // to "0" and is raised to 1.
        item.GetLine().SetCostPerAd(std::max(KNum::Atof(cost), 1.0));
        changed = true;
    }
    // When no schedule row was in the set, nothing is saved.
    if (!changed)
        return false;
    // The new costs are an accepted change of the rows, remembered as a row edit is.
    SaveSettingsOrTell();
    return true;
}

double CReachFrequencyReport::CostPerAdForObjective(int, const CRfMediaItem &item, double objective)
{
    // The row is not used here; the item computes the cost itself.
    return item.GetCostPerAdForObjective(objective);
}

bool CReachFrequencyReport::RestoreDefaults()
{
    if (!GetHost().AskYesNo(QStringLiteral("Restore Defaults?")))
        return false;
    // Reset before saving, so the defaults are what gets remembered.
    ResetSchedule();
    SaveSettingsOrTell();
    return true;
}

void CReachFrequencyReport::ResetSchedule()
{
    m_costPoint.Reset();
    // Unlike ChooseTargets, the remembered settings are not read back, so the rows keep their
    // starting values.
    BuildMediaItems();
}

void CReachFrequencyReport::SaveSettingsOrTell()
{
    // Only CKelvoError is caught; other exceptions propagate.
    try {
        SaveSettings();
    } catch (const CKelvoError &e) {
        GetHost().ShowMessage(e.text());
    }
}

// ---- The page ----

int CReachFrequencyReport::GetRowCount() const
{
    // One blank row and nine summary lines follow the schedule rows.
    return m_items.GetCount() + 10;
}

void CReachFrequencyReport::PrepareCompute()
{
    int websites = 0;
    for (uint code : m_media.Codes()) {
        if (m_survey->MediaType(static_cast<int>(code)) == kAidedWebsiteKind)
            ++websites;
    }
    // For example, no rows or no aided websites gives "Ads", three of three gives "Days" and two
    // of three gives "Ads/Days".
    const QString word = websites == 0                   ? QStringLiteral("Ads")
                         : websites == m_media.GetCount() ? QStringLiteral("Days")
                                                          : QStringLiteral("Ads/Days");
    const int ads = AdsColumn();
    // Guarded because AdsColumn can be overridden to an index outside the columns.
    if (ads >= 0 && ads < m_columns.size())
        m_columns[ads] = CColumnItem(GetAdsColumnWidth(), QStringLiteral("\n# of \n") + word, 1, false);
}

void CReachFrequencyReport::FillCells()
{
    // Recomputed on every fill so that a changed target or base shows up in every row.
    ComputeBaseTotals();
    const int n = m_items.GetCount();
    CRfScheduleTotals totals;
    for (int row = 0; row < n; ++row) {
        CRfMediaItem &item = *m_items.GetAt(row);
        ComputeRow(row, item);
        FillRowCells(row, item);
        totals.Add(item);
    }
    // The blank row sits at n; the summary fills rows n+1 to n+9.
    m_cells.SetBlankRow(n);
    SummaryText(n + 1, totals);
}

void CReachFrequencyReport::FillRowCells(int row, const CRfMediaItem &item)
{
    const CRfScheduleLine &line = item.GetLine();
    // The cell's value is the medium's code, which CombinedReach reads back to find the kind.
    m_cells.Cell(row, MediaColumn()).SetValue(line.GetName(), m_media.GetCode(row), false);
    const auto number = [this, row](int column, const char *format, double value) {
        m_cells.Cell(row, column).SetValue(QLatin1String(format), value, true);
    };
    number(AdsColumn(), "%3.0f", line.GetAds());
    number(CostPerAdColumn(), "%5.0f", line.GetCostPerAd());
    number(CostColumn(), "%3.0f", item.GetCost());
    number(CumeRatingColumn(), "%3.1f", item.GetRating());
    number(AvgRatingColumn(), "%3.1f", item.GetGrpPerAd());
    number(ReachColumn(), "%3.1f%%", item.GetReach());
    number(FrequencyColumn(), "%3.1f", item.GetFrequency());
    number(GrpColumn(), "%3.2f", item.GetGrp());
    number(CppColumn(), "%3.2f", item.GetCpp());
    number(CpmColumn(), "%3.2f", item.GetCpm());
}

void CReachFrequencyReport::CombinedReach(double &persons, double &percent)
{
    QList<SReachRow> rows;
    // Rows are taken from the cells, so the reach combined is the reach shown.
    for (int row = 0; row < m_items.GetCount(); ++row) {
        const CReportCell &media = m_cells.Cell(row, MediaColumn());
        const int kind = m_survey->MediaType(static_cast<int>(media.GetValue()));
        rows.append({media.GetText(), kind, m_cells.Cell(row, ReachColumn()).GetValue()});
    }
    // A station the survey has no item for is named to the user and left out of the union.
    const auto findCode = [this](const QString &station) {
        // The exact station name is tried first, then the name with "/" appended, passed with its
        // length.
        int code = m_stationItems.FindCode(station, -1);
        if (code != -1)
            return code;
        const QString withSlash = station + QLatin1Char('/');
        code = m_stationItems.FindCode(withSlash, static_cast<int>(withSlash.size()));
        // Each miss is reported separately and returns -1.
        if (code == -1)
            GetHost().ShowMessage(QStringLiteral("Could not find:\n\t") + withSlash
                                  + QStringLiteral("\nReport may be incorrect"));
        return code;
    };
    const auto unionPersons = [this](const QList<uint> &codes) {
        CRespondentSet reached;
        // Persons in any of the codes within the target-in-base set.
        m_survey->SelectAny(codes, false, m_targetSet, reached);
        return m_survey->WeightedCount(reached);
    };
    const SCombinedReach reach = ::CombinedReach(rows, m_daypartLabels, m_targetPersons, findCode, unionPersons);
    persons = reach.persons;
    percent = reach.percent;
}

CReachFrequencyReport::SSummary CReachFrequencyReport::ScheduleSummary(const CRfScheduleTotals &totals)
{
    SSummary summary = ScheduleReach(totals);
    KeepReachWithinPoints(summary);
    return summary;
}

CReachFrequencyReport::SSummary CReachFrequencyReport::ScheduleReach(const CRfScheduleTotals &totals)
{
    SSummary summary;
    // With several rows the reach is the combined one; with none every figure stays zero.
    if (m_items.GetCount() > 1) {
        CombinedReach(summary.persons, summary.percent);
        summary.impressions = totals.GetGrossImpressions();
        summary.ads = totals.GetAds();
        summary.cost = totals.GetCost();
        summary.grp = totals.GetGrp();
        summary.cpm = totals.GetCpm();
    } else if (m_items.GetCount() == 1) {
        const CRfMediaItem &item = *m_items.GetAt(0);
        summary.ads = item.GetLine().GetAds();
        summary.cost = item.GetCost();
        summary.percent = m_cells.Cell(0, ReachColumn()).GetValue();
        // For example, a target of 50000 and a Reach cell of 12.5 give 50000 × 12.5 × 0.01 = 6250
        // persons.
        summary.persons = item.GetLine().GetTargetPopulation() * summary.percent * 0.01;
        summary.grp = item.GetGrp();
        summary.impressions = item.GetGrossImpressions();
        summary.cpm = item.GetCpm();
    }
    return summary;
}

void CReachFrequencyReport::KeepReachWithinPoints(SSummary &summary) const
{
    // For example, a reach of 35% on 20 GRP becomes 20% of the target.
    if (summary.percent > summary.grp) {
        summary.percent = summary.grp;
        summary.persons = m_targetPersons * summary.grp * 0.01;
    }
    // Computed after the cap so that frequency uses the capped persons.
    summary.frequency = Quotient(summary.impressions, summary.persons);
    summary.cpp = Quotient(summary.cost, summary.grp);
}

void CReachFrequencyReport::SummaryText(int firstRow, const CRfScheduleTotals &totals)
{
    WriteSummary(firstRow, ScheduleSummary(totals));
}

void CReachFrequencyReport::WriteSummary(int firstRow, const SSummary &summary)
{
    const struct
    {
        const char *label;
        const char *format;
        double value;
    } lines[] = {
        {"# of Ads", "%4.0f", summary.ads},
        {"Cost of Ads", "%5.0f", summary.cost},
        {"Persons Reached", "%6.0f", summary.persons},
        {"% of Total Target Reached", "%3.1f%%", summary.percent},
        {"Frequency (FREQ.)", "%3.1f", summary.frequency},
        {"Gross Rating Points (GRP)", "%5.2f", summary.grp},
        {"Cost Per Point (CPP)", "%3.2f", summary.cpp},
        {"Gross Impressions", "%8.0f", summary.impressions},
        {"Cost Per Thousand (CPM)", "%3.2f", summary.cpm},
    };
    // Lines go to rows firstRow through firstRow+8 in the order listed.
    int row = firstRow;
    for (const auto &line : lines)
        SetSummaryLine(row++, QLatin1String(line.label), QLatin1String(line.format), line.value);
}

void CReachFrequencyReport::SetSummaryLine(int row, const QString &label, const QString &format, double value)
{
    // The label's cell value is zero; the figure goes in the ads column.
    m_cells.Cell(row, MediaColumn()).SetValue(label, 0.0, false);
    m_cells.Cell(row, AdsColumn()).SetValue(format, value, true);
    for (int column = 2; column < m_cells.GetColumnCount(); ++column)
        m_cells.Cell(row, column).SetValue(QString(), 0.0, false);
    // Summary rows are marked as included.
    m_cells.SetRowExcluded(row, false);
}

// ---- Columns ----

double CReachFrequencyReport::GetAdsColumnWidth()
{
    // A tenth is wider than the 0.05 of most numeric columns, leaving room for the "Ads/Days"
    // head.
    return 0.1;
}
// Each column index below matches the append order in the constructor.
int CReachFrequencyReport::MediaColumn()
{
    return 0;
}
int CReachFrequencyReport::AdsColumn()
{
    return 1;
}
int CReachFrequencyReport::CostPerAdColumn()
{
    return 2;
}
int CReachFrequencyReport::CostColumn()
{
    return 3;
}
int CReachFrequencyReport::CumeRatingColumn()
{
    return 4;
}
int CReachFrequencyReport::AvgRatingColumn()
{
    return 5;
}
int CReachFrequencyReport::ReachColumn()
{
    return 6;
}
int CReachFrequencyReport::FrequencyColumn()
{
    return 7;
}
int CReachFrequencyReport::GrpColumn()
{
    return 8;
}
int CReachFrequencyReport::CppColumn()
{
    return 9;
}
int CReachFrequencyReport::CpmColumn()
{
    return 10;
}
