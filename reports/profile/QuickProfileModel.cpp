/*
 * Holds the Quick Profile's state and computes it. The constructor copies the base and builds the
 * demographic groups. ChooseItems sets the chosen item or combo, and each command then rebuilds
 * the base, groups and figures through Restart or RecomputeAll. RecomputeAll fills a fresh
 * CQuickProfileFigures through ComputeTotals (audience and persons) and ComputeFigures (summary
 * and group pages) before swapping it in. Every state-changing command runs inside Atomically,
 * which snapshots m_state and the kind's most-often flag and restores them if anything throws.
 * BuildHeading and ExportTo only read the last computed figures.
 */
#include "reports/profile/QuickProfileModel.h"

#include "common/Constants.h"
#include "common/SavedIndexList.h"
#include "report/AverageKind.h"
#include "report/ExportReportWriter.h"
#include "report/ExportTarget.h"
#include "report/GenderSelection.h"
#include "report/ReportCell.h"
#include "report/ReportHeading.h"
#include "report/ReportSelections.h"
#include "selection/CaptionArea.h"
#include "selection/ComboReload.h"
#include "survey/BracketTable.h"
#include "survey/Survey.h"

#include <algorithm>
#include <cmath>

namespace {

const CMeanKind &Mean()
{
    // A single static instance, so UsesMean can tell the statistic in use by its address.
    static const CMeanKind mean;
    return mean;
}

const CMedianKind &Median()
{
    static const CMedianKind median;
    return median;
}

// Whole persons for the outside ratings' adjustment.
int WholePersons(double persons)
{
    // Truncates toward zero and clamps to int: 1234.9 becomes 1234, values at or above 2147483647
    // become 2147483647, and NaN or anything not above -2147483648 becomes 0.
    const double whole = std::trunc(persons);
    if (!(whole > -2147483648.0))
        return 0;
    return whole < 2147483647.0 ? static_cast<int>(whole) : 2147483647;
}

} // namespace

QString CQuickProfileModel::ZeroPopulationMessage()
{
    return QStringLiteral("You have selected a combination of items\nthat has given you a 0 population, thus there\n"
                          "is nothing to show.  Please change your selections\nand try again");
}

QString CQuickProfileModel::NoHomeOwnerMessage()
{
    return QStringLiteral("No Home Owner Data Found; Home Owner % Will Not be Displayed");
}

QString CQuickProfileModel::HomeOwnerItemName()
{
    return KConst::HomeOwnerItem;
}

// m_combos receives &m_notifier in the initializer list; this works because m_notifier is declared
// before m_combos and so is constructed first.
CQuickProfileModel::CQuickProfileModel(const CSurvey &survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases, std::unique_ptr<CQuickProfileKind> kind,
                                       IReportHost &host)
    : m_survey(survey), m_host(host), m_notifier(host), m_kind(std::move(kind)), m_combos(&m_notifier)
{
    // A null kind falls back to the media profile, so m_kind is never null afterwards.
    if (!m_kind)
        m_kind = std::make_unique<CQuickMediaKind>();
    m_state.base.Copy(base);
    m_state.keptBase.Copy(base);
    m_state.bases.Copy(bases);
    // Profiles start with the median; ToggleMeanMedian switches to the mean.
    m_state.statistic = &Median();
    // Set before BuildGroups below, so the first build already has the notifier.
    m_state.groups.SetNotifier(&m_notifier);

    // The candidates are fetched once, over the initial base; later base changes do not refresh
    // them.
    m_kind->GetCandidates(m_survey, m_state.base, 0, m_candidates);
    m_survey.ItemsOfKind(11, m_allMedia);
    // The groups are found by name among all the survey's items (ages, ethnicity, education).
    m_survey.AllItems(m_allItems, 0);
    BuildGroups();
    m_ratings.LoadForSurvey(m_survey);
}

CQuickProfileModel::~CQuickProfileModel() = default;

template <class Change>
auto CQuickProfileModel::Atomically(Change change)
{
    // Copies the whole state, figures included. m_combos, m_ownCombos, m_ratings and m_hideHeaders
    // lie outside State and keep whatever the change did to them.
    const State saved = m_state;
    const bool mostOften = m_kind->IsMostOften();
    try {
        return change();
    } catch (...) {
        m_state = saved;
        // The flag lives in the kind rather than in State, so it is restored separately, by
        // toggling back only if it differs.
        if (m_kind->IsMostOften() != mostOften)
            m_kind->ToggleMostOften();
        // Rethrows the original exception so the caller still receives the text.
        throw;
    }
}

void CQuickProfileModel::BuildGroups()
{
    m_state.groups.Build(m_survey, m_state.base, m_allItems, 0);
}

void CQuickProfileModel::RebuildBases()
{
    // Without a window every caption fits: the description names the bases in full.
    static const CMeasuredCaptionArea unlimited([](const QString &) { return 0; }, 1);
    // Without a host caption area, the static area above, which measures every caption as width 0,
    // is used.
    const ICaptionArea *area = m_host.GetCaptionArea();
    m_state.bases.Build(area ? area : &unlimited, 0);
}

const CQuickSeriesList &CQuickProfileModel::Figures(int page) const
{
    static const CQuickSeriesList none;
    // Out-of-range pages get a shared empty list instead of an index past the array.
    if (page < 0 || page >= CQuickProfileKind::kPageCount)
        return none;
    return m_state.figures.lists[page];
}

void CQuickProfileModel::AddOwnCombo(const QString &name, const CItemList &members)
{
    // Only the first call clears the saved combos; later calls append. m_ownCombos then also stops
    // ChooseItems from reloading the saved ones.
    if (!m_ownCombos) {
        m_combos.RemoveAll();
        m_ownCombos = true;
    }
    m_combos.Add(name, members);
}

void CQuickProfileModel::LoadRatingsFile(const QString &path)
{
    m_ratings.LoadFile(m_survey, path);
}

bool CQuickProfileModel::UsesMean() const
{
    return m_state.statistic == &Mean();
}

// ---------------------------------------------------------------------------------------
// The choice

void CQuickProfileModel::GetChosenCodes(QList<uint> &out) const
{
    out = m_state.chosen.Codes();
    // The conversion is applied to the copy on each call; m_state.chosen keeps the plain codes, so
    // toggling most-often needs no change to the choice.
    if (m_kind->IsMostOften())
        m_survey.ToMstIndexes(out);
}

QList<uint> CQuickProfileModel::GetChosenCodes() const
{
    QList<uint> codes;
    GetChosenCodes(codes);
    return codes;
}

bool CQuickProfileModel::ChooseItems()
{
    CSelectionRequest request;
    request.mode = m_kind->IsMedia() ? CSelectionRequest::Media : CSelectionRequest::Targets;
    request.survey = &m_survey;
    request.base = &m_state.base;
    request.candidates = &m_candidates;
    request.arity = 1;
    CSavedIndexList remembered;
    request.preselected =
        LoadRememberedChoice(m_survey, m_kind->GetChoiceFileName(), m_candidates.GetCount(), remembered);
    if (m_kind->OffersCombos()) {
        // Read again each time: the Combo Builder may have changed them since.
        if (!m_ownCombos)
            m_state.chosenCombos = MoveComboPositions(m_state.chosenCombos, ReloadCombos(m_combos, &m_survey));
        request.combos = &m_combos;
        request.chosenCombos = m_state.chosenCombos;
    }

    CSelectionReply reply;
    // Cancel returns before any state is touched.
    if (!m_host.RunSelection(request, reply))
        return false;

    int combo = -1;
    // A combo wins only when the kind offers combos and the reply's first combo index lies within
    // the store. For example, with 3 combos an index of 5 falls through to the item branch.
    if (m_kind->OffersCombos() && !reply.chosenCombos.isEmpty() &&
        reply.chosenCombos.first() < static_cast<uint>(m_combos.GetCount()))
        combo = static_cast<int>(reply.chosenCombos.first());
    if (combo >= 0) {
        // The remembered file holds list positions shared with other reports: a combo's
        // member codes are no such positions, so the file stays as it was.
        m_state.chosen = m_combos.GetCombo(combo);
        m_state.chosenName = m_combos.GetName(combo);
        m_state.comboBreakdown = m_combos.MemberNames(combo);
        m_state.chosenCombos = {static_cast<uint>(combo)};
    } else {
        m_state.chosen = reply.chosen;
        // Only the first chosen item's name is kept; an empty reply leaves the name empty.
        m_state.chosenName = reply.chosen.GetCount() > 0 ? reply.chosen.GetName(0) : QString();
        m_state.comboBreakdown.clear();
        m_state.chosenCombos.clear();
        remembered.CopyAndSave(reply.positions);
    }
    // Any new choice, item or combo, switches the mix-in off; ToggleMixIn must be used again to
    // restore it.
    m_state.mixIn = false;
    return true;
}

// ---------------------------------------------------------------------------------------
// The computation

void CQuickProfileModel::ComputeTotals(CQuickProfileFigures &figures) const
{
    const QList<uint> codes = GetChosenCodes();
    // The audience is the base respondents who have any of the chosen codes (their most-often
    // codes when that mode is on).
    m_survey.SelectAny(codes, false, m_state.base, figures.audience);
    figures.audiencePersons = m_survey.WeightedCount(figures.audience);
    figures.basePersons = m_survey.WeightedCount(m_state.base);
    // For example, 250 weighted audience persons in a base of 1000 give 25.0; a base of 0 persons
    // gives 0 instead of a division by zero.
    figures.audiencePercent =
        figures.basePersons == 0 ? 0.0 : figures.audiencePersons / figures.basePersons * 100.0;
}

void CQuickProfileModel::ComputeFigures(CQuickProfileFigures &figures) const
{
    // Every list is cleared, so a reused figures object starts empty; page 0 is never filled.
    for (CQuickSeriesList &list : figures.lists)
        list.clear();

    // The statistic in use (record m) and the mean (record e) over the audience. Income
    // brackets beyond the survey's income items weigh nothing.
    CDistributionSet m;
    m.income.brackets.CopyFrom(IncomeBrackets());
    for (int i = 0; i < m_state.groups.Count(KDemoIncome); ++i)
        m.income.codes.append(m_state.groups.Code(KDemoIncome, i));
    m.homeValue.InitHomeValueGroups(m_survey);
    m.age.InitFromGroupLabels(m_state.groups);
    // e is copied from m after the setup, so both compute over the same brackets and groups. m
    // gets the statistic in use and e always gets the mean.
    CDistributionSet e = m;
    m_state.statistic->Compute(m_survey, figures.audiencePersons, figures.audience, 0, m);
    Mean().Compute(m_survey, figures.audiencePersons, figures.audience, 0, e);

    double homeOwners = 0.0;
    CItemList owners;
    m_survey.ItemsByName(HomeOwnerItemName(), owners);
    // Exactly one item of that name is needed. With none or several, the message is shown on every
    // computation and the Home Owners line is left out.
    if (owners.GetCount() == 1) {
        CRespondentSet having;
        m_survey.SelectOne(static_cast<int>(owners.GetCode(0)), false, figures.audience, having);
        if (figures.audiencePersons != 0)
            homeOwners = std::trunc(m_survey.WeightedCount(having)) / figures.audiencePersons * 100.0;
    } else {
        m_host.ShowMessage(NoHomeOwnerMessage());
    }

    // The mix-in replaces the audience persons and percent with the adjusted ones. Total Income
    // becomes the adjusted persons times the mean income, whatever statistic is in use. The group
    // pages below use the chosen codes and are not adjusted.
    if (m_state.mixIn && m_state.chosen.GetCount() > 0) {
        CAdjustedRowQuery query;
        query.MediaCode = static_cast<int>(m_state.chosen.GetCode(0));
        query.MediaName = m_state.chosen.GetName(0);
        query.RowCode = 0;
        query.RadioCodes = m_allMedia.Codes();
        query.Persons = WholePersons(figures.audiencePersons);
        query.Population = WholePersons(figures.basePersons);
        m_ratings.AdjustSurveyRow(query);
        figures.audiencePersons = query.AdjustedPersons;
        figures.audiencePercent = query.AdjustedRating;
        m.income.total = query.AdjustedPersons * e.income.result;
    }

    const QString name = m_state.statistic->GetName();
    CQuickSeriesList &summary = figures.lists[1];
    summary.Add(QStringLiteral("Total Income:"), m.income.total, QStringLiteral("$"), QString());
    summary.Add(name + QStringLiteral(" Income:"), m.income.result, QStringLiteral("$"), QString());
    summary.Add(name + QStringLiteral(" Age:"), m.age.result, QString(), QString());
    // A share of 0 also leaves the Home Owners line out.
    if (homeOwners > 0)
        summary.Add(QStringLiteral("Home Owners:"), homeOwners, QString(), QStringLiteral("%"));
    summary.Add(name + QStringLiteral(" Home Value:"), m.homeValue.result, QStringLiteral("$"), QString());
    // The miles come from the fourth media-day item; a survey without one has no such figure.
    CItemList mediaDay;
    m_survey.ItemsOfKind(13, mediaDay);
    if (mediaDay.GetCount() >= 4)
        summary.Add(name + QStringLiteral(" Miles Past Week:"), m.measure.result, QString(), QString());

    // The order matches pages 2 to 6 (ages, gender, ethnicity, income, education), and only the
    // ethnicity page gets an OTHER line.
    const int groups[] = {KDemoAges, KDemoGenders, KDemoEthnicity, KDemoIncome, KDemoEducation};
    for (int page = 2; page <= 6; ++page) {
        const int group = groups[page - 2];
        FillGroupPage(group, figures.lists[page], group == KDemoEthnicity);
    }
}

void CQuickProfileModel::FillGroupPage(int group, CQuickSeriesList &figures, bool addOther) const
{
    const QList<uint> codes = GetChosenCodes();
    double sum = 0.0;
    for (int i = 0; i < m_state.groups.Count(group); ++i) {
        const double value = m_state.groups.Percent(m_state.groups.Code(group, i), codes);
        figures.Add(m_state.groups.ItemName(group, i), value, QString(), QString());
        sum += value;
    }
    // For example, ethnicity items summing to 95 add OTHER at 5. A sum of 99.5 adds nothing, so a
    // gap under one point is not shown.
    if (addOther && sum < 99.0)
        figures.Add(QStringLiteral("OTHER"), 100.0 - sum, QString(), QString());
}

void CQuickProfileModel::RecomputeAll()
{
    CQuickProfileFigures next;
    ComputeTotals(next);
    ComputeFigures(next);
    // The figures are replaced only after both steps finish, so a throw leaves the previous
    // figures in place.
    m_state.figures = std::move(next);
}

void CQuickProfileModel::SetGender(int gender)
{
    // The gender is checked before Atomically, so a bad value fails without touching the state.
    CGenderSelection::CheckGender(gender);
    Atomically([&] {
        // The codes are read before anything changes. The audience computed here is discarded;
        // only the base is kept.
        const QList<uint> codes = GetChosenCodes();
        m_state.gender = gender;
        CRespondentSet base, audience;
        // Selecting from the kept base rather than the current one means that choosing male and
        // then female does not narrow the base twice.
        m_survey.SelectMediaInTarget(gender, codes, audience, m_state.keptBase, base);
        m_state.base = base;
        RebuildBases();
        BuildGroups();
        RecomputeAll();
    });
}

void CQuickProfileModel::Restart()
{
    Atomically([&] {
        m_state.base.Copy(m_state.keptBase);
        // Restart also resets the gender to total, so the heading and base agree again.
        m_state.gender = 0;
        RebuildBases();
        BuildGroups();
        RecomputeAll();
    });
}

void CQuickProfileModel::AdoptBase()
{
    Atomically([&] {
        // Restart runs its own Atomically inside; this outer one also restores the kept base if
        // the restart throws.
        m_state.keptBase.Copy(m_state.base);
        Restart();
    });
}

void CQuickProfileModel::ToggleMeanMedian()
{
    // Only the pointer changes and nothing is recomputed; SwitchStatistic adds the recomputation.
    m_state.statistic = UsesMean() ? static_cast<const CAverageKind *>(&Median()) : &Mean();
}

// ---------------------------------------------------------------------------------------
// The window's commands

bool CQuickProfileModel::ChooseAndRestart()
{
    return Atomically([&] {
        // Cancel returns false without restarting, leaving the state as it was.
        if (!ChooseItems())
            return false;
        Restart();
        return true;
    });
}

bool CQuickProfileModel::ChangeBase()
{
    return Atomically([&] {
        // The host edits copies, so a cancelled edit leaves the base and its description
        // untouched.
        CRespondentSet base = m_state.base;
        CBaseLabelDisplay bases = m_state.bases;
        if (!m_host.EditRespondentBase(m_survey, base, bases, true))
            return false;
        m_state.base = base;
        m_state.bases = bases;
        // The result is ignored. Cancelling this choice keeps the previous item, and the new base
        // is adopted either way, with the gender back to total.
        ChooseItems();
        AdoptBase();
        return true;
    });
}

void CQuickProfileModel::ToggleMostOften()
{
    Atomically([&] {
        // Toggled inside Atomically, so a failing Restart puts the flag back.
        m_kind->ToggleMostOften();
        Restart();
    });
}

void CQuickProfileModel::SwitchStatistic()
{
    Atomically([&] {
        ToggleMeanMedian();
        RecomputeAll();
    });
}

bool CQuickProfileModel::CanMixIn() const
{
    // Every condition must hold: media kind, ratings loaded, no combo chosen, an item chosen, and
    // a media type of 1 for its first code.
    return m_kind->IsMedia() && m_ratings.IsLoaded() && m_state.chosenCombos.isEmpty() &&
           m_state.chosen.GetCount() > 0 && m_survey.MediaType(static_cast<int>(m_state.chosen.GetCode(0))) == 1;
}

bool CQuickProfileModel::ToggleMixIn()
{
    // When the mix-in is not allowed, the state is left untouched and false tells the caller.
    if (!CanMixIn())
        return false;
    Atomically([&] {
        m_state.mixIn = !m_state.mixIn;
        RecomputeAll();
    });
    return true;
}

bool CQuickProfileModel::CheckAudience()
{
    // Tests the last computed figures without recomputing; after a mix-in, the adjusted persons
    // are the ones tested.
    if (m_state.figures.audiencePersons > 0)
        return true;
    m_host.ShowMessage(ZeroPopulationMessage());
    return false;
}

void CQuickProfileModel::ShowAveragingNotice(bool onlyWithMixIn)
{
    if (!m_kind->IsMedia() || !m_ratings.IsLoaded())
        return;
    // With onlyWithMixIn the note depends on the mix-in flag; otherwise true is always passed.
    if (m_ratings.HasAverageNote(onlyWithMixIn ? m_state.mixIn : true))
        m_host.ShowMessage(m_ratings.GetAverageNote());
}

// ---------------------------------------------------------------------------------------
// Texts and export

QString CQuickProfileModel::FormatNumber(double value, const QString &format)
{
    return MakeReportCell(format, value).CellDisplayText();
}

QString CQuickProfileModel::Title() const
{
    return m_kind->GetNoun() + QStringLiteral(" Quick Profile");
}

CReportHeading CQuickProfileModel::BuildHeading(int page) const
{
    CReportHeading heading;
    const QString noun = m_kind->GetButtonText();
    heading.SetTitle(Title());
    heading.AddSelectionLine(noun + QStringLiteral(":\t") + m_state.chosenName);
    heading.SetPageTitle(m_kind->GetPageTitle(page));
    heading.SetSurveyTexts(m_survey);
    heading.SetBases(m_state.bases.GetShortLabel());
    static const char *const genders[] = {"TOTAL", "MALE", "FEMALE"};
    // The gender is clamped to 0..2 for the label, so an out-of-range value shows as TOTAL or
    // FEMALE instead of reading past the array.
    heading.SetGenderLabel(QLatin1String(genders[std::clamp(m_state.gender, 0, 2)]));
    if (m_state.mixIn)
        heading.AddSelectionLine(QStringLiteral("Third Party Mix-in:\t") + m_ratings.GetTitle());
    // Hiding headers drops only the three information lines; the title and selection lines stay.
    if (!m_hideHeaders) {
        heading.AddHeadingLine(QStringLiteral("Base Population: ") +
                               FormatNumber(m_state.figures.basePersons, QStringLiteral("%5.0f")));
        // Written as the reports write their share of the base ("% In Target: 54.2%"), so that
        // it reads alike and a workbook takes it as a percent.
        heading.AddHeadingLine(QStringLiteral("% In ") + noun + QStringLiteral(": ") +
                               FormatNumber(m_state.figures.audiencePercent, QStringLiteral("%3.1f")) +
                               QStringLiteral("%"));
        heading.AddHeadingLine(noun + QStringLiteral(" Persons: ") +
                               FormatNumber(m_state.figures.audiencePersons, QStringLiteral("%5.0f")));
    }
    return heading;
}

void CQuickProfileModel::ExportTo(CExportTarget &target)
{
    // In the export, the note is shown only while the mix-in is on.
    ShowAveragingNotice(true);
    target.SetChartHeaderRows(0);
    target.SetStartRow(34);
    target.AddSheet(QStringLiteral("Corvane"));
    // Selecting the sheet moves the rows to the start row, below the two bands of charts;
    // without it the figures would be written from the first row, under the charts.
    target.SelectSheet(0);
    // Page 0's heading supplies the title block, so its page title is "All Groups" (with the cume
    // or most-often suffix for media).
    const CReportHeading heading = BuildHeading(0);
    CExportReportSource source;
    source.title = Title();
    source.surveyHeader1 = heading.GetSurveyMarket();
    source.surveyHeader2 = heading.GetSurveyPeriod();
    source.pageTitle = heading.GetPageTitle();
    source.genderLabel = heading.GetGenderLabel();
    for (int i = 0; i < heading.GetSelectionLineCount(); ++i)
        source.selectionLines.append(heading.GetSelectionLine(i));
    source.baseLabel = heading.GetBases();
    for (int i = 0; i < heading.GetHeadingLineCount(); ++i)
        source.headingInfo.append(heading.GetHeadingLine(i));
    target.AddTitleBlock(CExportReportWriter::TitleBlock(source));
    // The summary pane (incomes, medians, home owners) as its panel shows it, under the
    // pane's title; it has no chart. A blank row parts it from the group pages.
    target.AddTextRow({m_kind->GetPageTitle(1)});
    // Summary values go through SummaryValueText; the group values below are written as plain
    // one-decimal numbers.
    for (const CQuickSeriesItem &figure : m_state.figures.lists[1]) {
        CExportRow row;
        row.AddCell(CExportCell(figure.GetLabel()));
        row.AddCell(CExportCell(SummaryValueText(figure)));
        target.AddRow(row);
    }
    target.AddRow(CExportRow());
    target.AddTextRow({QStringLiteral("Demographic"), QStringLiteral("Profile")});
    for (int page = 2; page <= 6; ++page) {
        CExportSheet chart;
        chart.SetTitle(m_kind->GetPageTitle(page));
        chart.append(2);
        chart.SetLabelColumn(0);
        chart.SetValueColumns({1});
        // MarkChartRow comes before the page's rows and AddChart after them, so each chart request
        // brackets that page's figures.
        target.MarkChartRow(chart);
        for (const CQuickSeriesItem &figure : m_state.figures.lists[page]) {
            CExportRow row;
            row.AddCell(CExportCell(figure.GetLabel()));
            row.AddCell(CExportCell(CReportCell::FormatDouble(QStringLiteral("%3.1f"), figure.GetValue())));
            target.AddRow(row);
        }
        target.AddChart();
    }
}
