/*
 * Ranks chosen media and combos on one target, with one row per item and a page for each measure.
 * The pages are cume and most-often ratings and indexes and a media plan page. When an outside
 * ratings data set is loaded, a cume page and an AQH page are added for each daypart, with persons
 * and ratings adjusted through m_thirdParty. FillCells calls RebuildRows, which builds media rows,
 * combo rows and combo definition lines in that order. Survey counts are memoized per code list
 * for the current target set. FillDataRow lays out each page's columns, and FinishCompute numbers
 * the data rows in their final order.
 */
#include "reports/audience/RankerReport.h"

#include "common/AppSettings.h"
#include "common/KelvoError.h"
#include "common/NumericHelpers.h"
#include "survey/SurveyBase.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kRankHead = QStringLiteral("\n\nRank");
const QString kMediaHead = QStringLiteral("\n\nMedia");
// Persons use no decimals, percents one decimal, indexes are whole numbers, and respondent counts
// and ranks share the count format.
const QString kPersonsFormat = QStringLiteral("%0.0f");
const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kIndexFormat = QStringLiteral("%5.0f");
const QString kCountFormat = QStringLiteral("%3.0f");

// The dayparts of the adjusted pages, in the order of the data set's dayparts.
const char *const kDaypartTitles[] = {"Mon-Sun 6am-Midnight", "Mon-Fri 6am-10am", "Mon-Fri 10am-3pm",
                                      "Mon-Fri 3pm-7pm",      "Mon-Fri 6am-7pm",  "Mon-Fri Combined Drive Times"};

} // namespace

CRankerReport::CRankerReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    // The combined list is bound to the media, the combo store and the chosen combo positions, and
    // it is bound again after every media choice.
    m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);
    // The setting is read once here; SetShowNonRadioMedia changes it later for this report only.
    m_showNonRadio = CAppSettings().GetShowNonRadioInMixIn();

    m_title = QStringLiteral("Ranker Report");
    m_cells.SetSortColumn(3);
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphsAllowed | CReportOptions::SortableColumns);
    m_options.View().SetView(0, 4);
    m_options.View().SetView(1, 3);
    m_options.SetText(6, QStringLiteral("Do Not Show Rank Column"));
    m_options.SetText(7, QStringLiteral("Don't Show Media With 0 Values"));
    m_options.SetText(9, QStringLiteral("Show Respondent Based Column"));
    m_options.SetText(10, QStringLiteral("Show Non-Radio Media in Mixin Reports"));

    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdHorizontalBar, KConst::CmdVerticalBar, KConst::CmdMaleFemaleTotal, KConst::CmdToggleDataGraphed,
         KConst::CmdToggle3D, KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts, KConst::CmdGraphColors,
         KConst::CmdRotate3D, KConst::CmdBarSize, KConst::CmdGraphBackground, KConst::CmdExportGraph,
         KConst::CmdGraphDefaults, KConst::CmdSaveGraphOptions, KConst::CmdLoadGraphOptions});

    // At construction the adjusted pages depend only on whether the data set is loaded.
    // ChooseMedia later also requires a chosen item the data set can adjust.
    BuildPages(m_thirdParty.IsLoaded());
}

CRankerReport::~CRankerReport() = default;

// ---- Pages ----

bool CRankerReport::IsAdjustedPage(int page) const
{
    return m_pages.PageHas(CPageList::OutsideRatingsPage, page);
}

bool CRankerReport::IsOddPage(int page)
{
    if (page < 0)
        page = m_pages.GetCurrentPage();
    // A negative page means the current one. On the survey pages, the odd pages (1 and 3) are the
    // most-often ones. In PrepareCompute and AdjustRowMeasures, an odd adjusted page is treated as
    // a cume page.
    return page % 2 != 0;
}

int CRankerReport::CurrentRowCode() const
{
    // The first adjusted page gives row code 0 and the next one 1, and so on. With two pages per
    // daypart, the row code runs from 0 to twice the daypart count minus one.
    return m_pages.GetCurrentPage() - FirstAdjustedPage;
}

void CRankerReport::BuildPages(bool withAdjusted)
{
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Cume Ratings"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Ratings"), 0, CPageList::MostOftenPage);
    m_pages.AddPage(QStringLiteral("Cume Index"), 0, CPageList::IndexPage);
    m_pages.AddPage(QStringLiteral("Most Often Index"), 0, CPageList::MostOftenPage | CPageList::IndexPage);
    m_pages.AddPage(QStringLiteral("Media Plan/Buy Report"), 0, CPageList::MostOftenPage | CPageList::IndexPage);
    if (withAdjusted) {
        QString service;
        GetRatingServiceName(service);
        for (int daypart = 0; daypart < KRatings::kDaypartCount; ++daypart) {
            const QString label = QLatin1String(kDaypartTitles[daypart]);
            // The first adjusted page is the one chart of its own kind.
            const bool first = daypart == 0;
            m_pages.AddPage(CTextIdItem{service + QStringLiteral(" Cume Ratings: ") + label, first ? 6 : 0,
                                        static_cast<quint8>(first ? 1 : 0)},
                            CPageList::OutsideRatingsPage);
            m_pages.AddPage(QString(service + QStringLiteral(" AQH Ratings: ") + label), 0,
                            CPageList::OutsideRatingsPage);
        }
    }
    // A page list that shrank is guarded: a current page past its end falls back to the first
    // page.
    if (m_pages.GetCurrentPage() >= m_pages.GetPageCount())
        m_pages.SetCurrentPage(0);
}

// ---- Choices ----

bool CRankerReport::ChooseMedia()
{
    // A cancelled choice returns false and keeps the current pages.
    if (!CReportBase::ChooseMedia())
        return false;
    m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);
    // The adjusted pages are offered only when the data set is loaded and some item can be
    // adjusted: any type-1 medium, any type-9 medium, or chosen combos whose members are all
    // stations of the data set.
    const bool mixIn = m_thirdParty.IsLoaded() && (HasRadioMedium() || AllCombosInMixIn() || HasKind9Medium());
    BuildPages(mixIn);
    // The page list may have changed length, so the report always reopens on the first page after
    // a new choice.
    m_pages.SetCurrentPage(0);
    return true;
}

bool CRankerReport::HasRadioMedium()
{
    for (int i = 0; i < m_media.GetCount(); ++i) {
        if (m_survey->MediaType(static_cast<int>(m_media.GetCode(i))) == 1)
            return true;
    }
    return false;
}

bool CRankerReport::HasKind9Medium()
{
    for (int i = 0; i < m_media.GetCount(); ++i) {
        if (m_survey->MediaType(static_cast<int>(m_media.GetCode(i))) == 9)
            return true;
    }
    return false;
}

bool CRankerReport::AllCombosInMixIn()
{
    // With no chosen combos this returns false, so an empty combo list never enables the adjusted
    // pages on its own.
    if (m_chosenCombos.isEmpty())
        return false;
    for (uint combo : m_chosenCombos) {
        if (!IsComboInMixIn(static_cast<int>(combo)))
            return false;
    }
    return true;
}

bool CRankerReport::IsComboInMixIn(int combo)
{
    // A position the store does not hold names no members.
    if (combo < 0 || combo >= m_combos.GetCount())
        return true;
    // Every member name must be a station of the data set; a single missing member keeps the whole
    // combo off the adjusted pages.
    for (const QString &member : m_combos.MemberNames(combo)) {
        if (!m_thirdParty.HasStation(member))
            return false;
    }
    return true;
}

bool CRankerReport::IsStationInMixIn(int type, const QString &name)
{
    // Type-1 names are looked up whole; other types are looked up by the part before the first
    // "*".
    return m_thirdParty.HasStation(type == 1 ? name : GetNameBeforeStar(name));
}

bool CRankerReport::IsShownOnAdjustedPage(int position)
{
    const int type = m_survey->MediaType(static_cast<int>(m_media.GetCode(position)));
    // Radio and type-9 media appear on adjusted pages only when the data set knows their station.
    // Any other type follows the non-radio setting.
    if (type == 1 || type == 9)
        return IsStationInMixIn(type, m_media.GetName(position));
    return m_showNonRadio;
}

void CRankerReport::SetShowNonRadioMedia(bool show)
{
    m_showNonRadio = show;
}

// ---- Computation ----

int CRankerReport::GetRowCount() const
{
    // The count is what the grid is sized to before the rows exist; FillCells adds rows if
    // RebuildRows produces more.
    return m_mediaCombos.CountRowsWithDefinitions(m_media.GetCount()) + m_combos.CountDefinitionLines(m_chosenCombos);
}

int CRankerReport::GetPageRowCount() const
{
    return static_cast<int>(m_rows.size());
}

void CRankerReport::PrepareCompute()
{
    const int page = m_pages.GetCurrentPage();
    const bool indexPage = m_pages.PageHas(CPageList::IndexPage);
    // The rank column's width is option value 0 times 0.05, so a value of 0 gives it no width. The
    // respondent base column below scales the same way with option value 1.
    const double rankWidth = m_options.GetValue(0) * 0.05;
    m_columns.clear();
    m_columns.append(CColumnItem(rankWidth, kRankHead, 1, false));
    m_columns.append(CColumnItem(0.2, kMediaHead, 0, false));
    if (IsAdjustedPage()) {
        // An odd adjusted page is a cume page and an even one an AQH page, matching IsOddPage in
        // AdjustRowMeasures.
        const QString measure = IsOddPage(page) ? QStringLiteral("Cume") : QStringLiteral("AQH");
        m_columns.append(CColumnItem(0.07, measure + QStringLiteral("\nAdjusted\nPersons"), 1, false));
        m_columns.append(CColumnItem(0.07, measure + QStringLiteral("\nAdjusted\nRating"), 1, false));
        m_columns.append(CColumnItem(0.3, 1));
    } else if (page == PlanPage) {
        m_columns.append(CColumnItem(0.09, QStringLiteral("\nCume\nPersons"), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("\nCume\nRating"), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("\nCume\nComp."), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("\nCume\nIndex"), 1, false));
        m_columns.append(CColumnItem(0.09, QStringLiteral("Most\nOften\nPersons"), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("Most\nOften\nRating"), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("Most\nOften\nComp."), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("Most\nOften\nIndex"), 1, false));
        m_columns.append(CColumnItem(0.1, QStringLiteral("\nConversion\nRatio"), 1, false));
    } else {
        // On the survey pages an odd page uses most-often heads. The index flag switches the pair
        // from persons and ratings to composition and index.
        const QString prefix = IsOddPage(page) ? QStringLiteral("\nMost Often\n") : QStringLiteral("\nCume\n");
        m_columns.append(CColumnItem(m_options.GetValue(1) * 0.05, QStringLiteral("\nResp.\nBase"), 1, false));
        m_columns.append(CColumnItem(0.1, prefix + (indexPage ? QStringLiteral("Composition") : QStringLiteral("Persons")),
                                     1, false));
        m_columns.append(CColumnItem(0.1, prefix + (indexPage ? QStringLiteral("Index") : QStringLiteral("Ratings")),
                                     1, false));
        m_columns.append(CColumnItem(0.3, 1));
    }

    // These view names label the two values a chart can show, and GetPageTitle builds the chart
    // title from them.
    if (indexPage) {
        m_options.View().SetViewText(0, QStringLiteral("Index"));
        m_options.View().SetViewText(1, QStringLiteral("Composition"));
    } else {
        m_options.View().SetViewText(0, QStringLiteral("Ratings"));
        m_options.View().SetViewText(1, QStringLiteral("Persons"));
    }
}

void CRankerReport::FillCells()
{
    // The rows are rebuilt on every fill, so the current page's adjustments and filters always
    // apply.
    RebuildRows();
    // The grid was sized before the rows were built; a medium named like a combo of the
    // store brings definition lines the size did not count.
    while (m_cells.GetRowCount() < m_rows.size())
        m_cells.InsertRow(m_cells.GetRowCount());
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].IsDataRow())
            FillDataRow(i, m_rows[i]);
        else
            AddTextRow(i, m_rows[i]);
    }
    // Rows below the page's rows stay empty. Like the text lines, they keep their places when
    // the grid is sorted, and they close the data rows that an exported chart draws.
    for (int i = static_cast<int>(m_rows.size()); i < m_cells.GetRowCount(); ++i) {
        for (int column = 0; column < m_cells.GetColumnCount(); ++column)
            SetTextCell(i, column, QString(), 0.0);
        m_cells.SetRowSortable(i, false);
    }
    // The plan page has no chart view, and its heading names both audiences.
    if (m_pages.GetCurrentPage() == PlanPage)
        m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::SortableColumns
                           | CReportOptions::JoinMeasureLabels);
    else
        m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphsAllowed
                           | CReportOptions::SortableColumns);
}

void CRankerReport::RebuildRows()
{
    ComputeBaseTotals();
    // Example: 2000 target persons in a base of 10000 give a target share of 0.2, against which
    // every row's index is taken.
    m_targetShare = Quotient(m_targetPersons, m_basePersons);
    m_rows.clear();
    // The memo is checked against the current totals and sets before any row reads it.
    CheckMeasureMemo();
    // The memo serves only the rows of this target set: it is set aside however the rows end.
    struct CMemoScope
    {
        bool &inUse;
        explicit CMemoScope(bool &flag) : inUse(flag) { inUse = true; }
        ~CMemoScope() { inUse = false; }
    } scope(m_memoInUse);
    // The order matters: GetComboDefinitionLines reads m_rows, so the definition lines can only be
    // added after the media and combo rows are in it.
    AddMediaRows(m_rows);
    AddComboRows(m_rows);
    AddComboDefinitionRows(m_rows);
}

void CRankerReport::CheckMeasureMemo()
{
    // The memo survives only while both totals, the target codes and the respondents of the target
    // set and the base are all unchanged. Otherwise it is emptied and a new snapshot is taken.
    if (m_memoTargetPersons == m_targetPersons && m_memoBasePersons == m_basePersons
        && m_memoTargets == m_targets.Codes() && m_memoTargetSet.HasSameRespondents(m_targetSet)
        && m_memoBase.HasSameRespondents(m_base))
        return;
    m_measureMemo.clear();
    m_memoTargetPersons = m_targetPersons;
    m_memoBasePersons = m_basePersons;
    m_memoTargets = m_targets.Codes();
    m_memoTargetSet.Copy(m_targetSet);
    m_memoBase.Copy(m_base);
}

void CRankerReport::AddMediaRows(CRankerRowArray &rows)
{
    const bool adjusted = IsAdjustedPage();
    for (int i = 0; i < m_media.GetCount(); ++i) {
        // A medium that has no row on this adjusted page is not computed either: its
        // adjustment could need items it does not have.
        if (adjusted && !IsShownOnAdjustedPage(i))
            continue;
        CRankerRow row;
        row.name = m_media.GetName(i);
        row.code = static_cast<int>(m_media.GetCode(i));
        // A medium is counted as a one-code list, so it shares memo entries with any combo made of
        // that code alone.
        ComputeRowMeasures(i, m_targetSet, {m_media.GetCode(i)}, row);
        // Rows with no cume persons in the target are dropped only while m_filterRows is set.
        if (m_filterRows && row.cume.persons <= 0)
            continue;
        rows.append(row);
    }
}

void CRankerReport::AddComboRows(CRankerRowArray &rows)
{
    const bool adjusted = IsAdjustedPage();
    for (int k = 0; k < m_chosenCombos.size(); ++k) {
        const int combo = static_cast<int>(m_chosenCombos[k]);
        // Chosen positions outside the store are skipped rather than read.
        if (combo < 0 || combo >= m_combos.GetCount())
            continue;
        CRankerRow row;
        row.name = m_combos.GetName(combo);
        // Combos carry -1 as their code, which becomes their sort value in the name column.
        row.code = -1;
        if (adjusted) {
            // On adjusted pages a combo with any member unknown to the data set has no row at all.
            if (!IsComboInMixIn(combo))
                continue;
            ComputeAdjustedComboMeasures(combo, row);
        } else {
            // The position passed is k, not the combo's store position; ComputeComboMeasures
            // offsets it past the media, so the media adjustment at the end of ComputeRowMeasures
            // never applies to combos.
            ComputeComboMeasures(k, combo, row);
        }
        rows.append(row);
    }
}

void CRankerReport::GetComboDefinitionLines(QStringList &out)
{
    out.clear();
    for (const CRankerRow &row : m_rows) {
        // A line is made for every row whose name the store knows as a combo, media rows included.
        // Each gives a blank line, "name = " and one indented line per member, so a three-member
        // combo adds five lines.
        const int combo = m_combos.IndexOf(row.name);
        if (combo < 0)
            continue;
        out.append(QString());
        out.append(row.name + QStringLiteral(" = "));
        for (const QString &member : m_combos.MemberNames(combo))
            out.append(QStringLiteral("    ") + member);
    }
}

void CRankerReport::AddComboDefinitionRows(CRankerRowArray &rows)
{
    QStringList lines;
    GetComboDefinitionLines(lines);
    for (const QString &line : lines) {
        CRankerRow row;
        row.name = line;
        // Text rows are neither filled as data, numbered nor charted.
        row.SetDataRow(false);
        rows.append(row);
    }
}

void CRankerReport::ComputeComboMeasures(int position, int combo, CRankerRow &row)
{
    ComputeRowMeasures(m_media.GetCount() + position, m_targetSet, m_combos.MemberCodes(combo), row);
}

void CRankerReport::ComputeRowMeasures(int position, const CRespondentSet &target, const QList<uint> &codes,
                                       CRankerRow &row)
{
    // The memo is used only inside RebuildRows and only for the report's own target set, compared
    // by address. It stores the survey measures from before adjustment, because the adjustment
    // below is applied to the row's copy on each call.
    if (m_memoInUse && &target == &m_targetSet) {
        auto known = m_measureMemo.constFind(codes);
        if (known == m_measureMemo.constEnd()) {
            CountRowMeasures(target, codes, row);
            known = m_measureMemo.insert(codes, CRowMeasures{row.cume, row.mostOften, row.conversionRatio});
        }
        row.cume = known->cume;
        row.mostOften = known->mostOften;
        row.conversionRatio = known->conversionRatio;
    } else {
        CountRowMeasures(target, codes, row);
    }

    if (IsAdjustedPage() && position >= 0 && position < m_media.GetCount())
        AdjustRowMeasures(position, m_media.GetName(position), static_cast<int>(m_media.GetCode(position)), row);
}

void CRankerReport::CountRowMeasures(const CRespondentSet &target, const QList<uint> &codes, CRankerRow &row)
{
    CRespondentSet audience;
    CRespondentSet inBase;
    // The weighted persons and respondents of the codes' audience within a set. One code is
    // counted straight from the survey's bitmaps; for a combo the set is kept in `selected`.
    const auto audienceIn = [this](const QList<uint> &items, const CRespondentSet &within, int *respondents,
                                   CRespondentSet &selected) {
        // One code is counted directly and leaves `selected` untouched. Several codes are first
        // selected as an any-of set, and that set gives both counts.
        if (items.size() == 1)
            return m_survey->WeightedCountOne(static_cast<int>(items.first()), false, within, respondents);
        m_survey->SelectAny(items, false, within, selected);
        if (respondents)
            *respondents = m_survey->Count(selected);
        return m_survey->WeightedCount(selected);
    };

    // Cume audience within the target, and the medium's audience in the base.
    int cumeRespondents = 0;
    ItemAudienceOf(audienceIn(codes, target, &cumeRespondents, audience), &row.cume.persons, &row.cume.rating);
    // The base audience is truncated to whole persons before it becomes the composition's
    // denominator.
    const int cumeBase = TruncateToInt(audienceIn(codes, m_base, nullptr, inBase));
    int cumeComboRespondents = 0;
    if (codes.size() > 1) {
        // For a combo, the respondents are those of its base audience who have any target code;
        // inBase still holds that audience here.
        m_survey->SelectAny(m_targets.Codes(), false, inBase, audience);
        cumeComboRespondents = m_survey->Count(audience);
    }

    // The same for the most-often audience.
    QList<uint> mostOften = codes;
    // The most-often codes are derived in place from a copy, so the cume codes passed in stay as
    // they were.
    m_survey->ToMstIndexes(mostOften);
    int mostOftenRespondents = 0;
    ItemAudienceOf(audienceIn(mostOften, target, &mostOftenRespondents, audience), &row.mostOften.persons,
                   &row.mostOften.rating);
    const int mostOftenBase = TruncateToInt(audienceIn(mostOften, m_base, nullptr, inBase));
    int mostOftenComboRespondents = 0;
    if (codes.size() > 1) {
        m_survey->SelectAny(m_targets.Codes(), false, inBase, audience);
        mostOftenComboRespondents = m_survey->Count(audience);
    }

    // Example: 300 cume persons in the target out of 1000 in the base give a share of 0.3 and a
    // composition of 30.0. The index compares 0.3 with the target share.
    const double cumeShare = Quotient(row.cume.persons, cumeBase);
    row.cume.composition = cumeShare * 100.0;
    row.cume.index = WholeIndex(cumeShare, m_targetShare);
    const double mostOftenShare = Quotient(row.mostOften.persons, mostOftenBase);
    row.mostOften.composition = mostOftenShare * 100.0;
    row.mostOften.index = WholeIndex(mostOftenShare, m_targetShare);

    // Example: 150 most-often persons out of 300 cume persons give a conversion ratio of 50.0.
    row.conversionRatio = Quotient(row.mostOften.persons, row.cume.persons) * 100.0;

    // One medium: the target's respondents in its audience; a combo: the respondents of its
    // audience in the base who have the target.
    row.cume.respondents = codes.size() > 1 ? cumeComboRespondents : cumeRespondents;
    row.mostOften.respondents = codes.size() > 1 ? mostOftenComboRespondents : mostOftenRespondents;
}

// ---- Adjusted pages ----

void CRankerReport::AdjustRowMeasures(int position, const QString &name, int code, CRankerRow &row)
{
    // The row code picks the data set's row for the current adjusted page.
    const int rowCode = CurrentRowCode();
    const int type = m_survey->MediaType(code);
    if (type == 1) {
        CAdjustedRowQuery query;
        // The cume persons and rating go in as the starting values, and AdjustSurveyRow replaces
        // them with the adjusted ones.
        query.HideNonRadio = IsOddPage(-1);
        query.ShowNonRadio = m_showNonRadio;
        query.MediaCode = code;
        query.MediaName = name;
        query.RowCode = rowCode;
        query.RadioCodes = m_mediaCandidates.Codes();
        query.Persons = row.cume.persons;
        query.Population = TruncateToInt(m_targetPersons);
        query.AdjustedPersons = row.cume.persons;
        query.AdjustedRating = row.cume.rating;
        m_thirdParty.AdjustSurveyRow(query);
        row.cume.persons = query.AdjustedPersons;
        row.cume.rating = query.AdjustedRating;
    } else if (type == 9) {
        // A type-9 item takes its adjusted audience through its station, or its own survey
        // audience when it names none.
        CombineGroupStation(rowCode, name, &row.cume.persons, &row.cume.rating);
    } else if (IsOddPage(-1)) {
        // A cume page shows the survey's cume audience, an AQH page its most-often audience.
        row.mostOften = row.cume;
    } else {
        row.cume = row.mostOften;
    }
}

void CRankerReport::CombineGroupStation(int rowCode, const QString &name, int *persons, double *rating)
{
    const QString station = GetNameBeforeStar(name);
    int result = 0;
    // A group named after a station ("STATION*...G") takes its share of the station's adjusted
    // audience; a name without a station before "*" has none to share and keeps its survey
    // audience.
    if (name.endsWith(QLatin1Char('G')) && !station.isEmpty()) {
        // Example: a group of 200 within a station of 800 has a ratio of 0.25. With the station
        // adjusted to 1000, the group gets 250, and it never gets more than the station's adjusted
        // persons.
        const double group = GetNamedItemPersons(ReplaceLastChar(name, QStringLiteral("G")));
        const double stationPersons = GetNamedItemPersons(station);
        const double adjusted = GetAdjustedPersonsByName(rowCode, station);
        const double ratio = Quotient(group, stationPersons);
        result = TruncateToInt(std::min(ratio * adjusted, adjusted));
    } else {
        // A name that does not end in "G" or has no station part keeps its survey persons in the
        // target set.
        result = TruncateToInt(GetNamedItemPersons(name));
    }
    *persons = result;
    *rating = Quotient(result, m_targetPersons) * 100.0;
}

double CRankerReport::GetAdjustedPersonsByName(int rowCode, const QString &name)
{
    CAdjustedRowQuery query;
    query.HideNonRadio = IsOddPage(rowCode);
    query.ShowNonRadio = false;
    // The code comes from the first candidate whose name begins with the name; an unknown name
    // throws here and ends the page's computation.
    query.MediaCode = FindItemCodeByPrefix(name);
    query.MediaName = name;
    query.RowCode = rowCode;
    query.RadioCodes = m_mediaCandidates.Codes();
    query.Persons = TruncateToInt(GetNamedItemPersons(name));
    query.Population = TruncateToInt(m_targetPersons);
    // The starting rating is derived from the truncated survey persons, and only the adjusted
    // persons are returned.
    query.AdjustedRating = Quotient(query.Persons, m_targetPersons) * 100.0;
    m_thirdParty.AdjustSurveyRow(query);
    return query.AdjustedPersons;
}

void CRankerReport::ComputeAdjustedComboMeasures(int combo, CRankerRow &row)
{
    const QList<uint> codes = m_combos.MemberCodes(combo);
    const QStringList names = m_combos.MemberNames(combo);
    CRespondentSet audience;
    // The combo's unduplicated audience and the sum of its members' audiences give a duplication
    // ratio, which scales the sum of the adjusted member audiences. Example: members of 300 and
    // 200 sum to 500 with 400 unduplicated, so adjusted members of 360 and 240 give 0.8*600 = 480,
    // capped at the target persons.
    m_survey->SelectAny(codes, false, m_targetSet, audience);
    const double unduplicated = m_survey->WeightedCount(audience);
    double summed = 0.0;
    double adjusted = 0.0;
    for (int k = 0; k < codes.size(); ++k) {
        m_survey->SelectOne(static_cast<int>(codes[k]), false, m_targetSet, audience);
        summed += m_survey->WeightedCount(audience);
        CRankerRow member;
        GetItemAudience(audience, &member.cume.persons, &member.cume.rating);
        // A member with no name at its index is adjusted with an empty name.
        AdjustRowMeasures(k, k < names.size() ? names[k] : QString(), static_cast<int>(codes[k]), member);
        adjusted += member.cume.persons;
    }
    const int persons = TruncateToInt(std::min(Quotient(unduplicated, summed) * adjusted, m_targetPersons));
    row.cume.persons = persons;
    row.cume.rating = Quotient(persons, m_targetPersons) * 100.0;
}

QString CRankerReport::GetNameBeforeStar(const QString &name) const
{
    const qsizetype star = name.indexOf(QLatin1Char('*'));
    // Example: "K1*2G" gives "K1"; a name without "*" gives an empty string.
    return star < 0 ? QString() : name.left(star);
}

QString CRankerReport::ReplaceLastChar(const QString &name, const QString &text) const
{
    return name.left(name.size() - 1) + text;
}

double CRankerReport::GetNamedItemPersons(const QString &name)
{
    CRespondentSet having;
    m_survey->SelectOne(FindItemCodeByPrefix(name), false, m_targetSet, having);
    return m_survey->WeightedCount(having);
}

int CRankerReport::FindItemCodeByPrefix(const QString &name)
{
    for (int i = 0; i < m_mediaCandidates.GetCount(); ++i) {
        // Candidates are searched in order and case-sensitively, so the first name that merely
        // begins with the given one wins.
        if (m_mediaCandidates.GetName(i).startsWith(name, Qt::CaseSensitive))
            return static_cast<int>(m_mediaCandidates.GetCode(i));
    }
    // The page cannot be computed without the item: the message ends its computation.
    throw CKelvoError(QStringLiteral("Could not find ") + name + QStringLiteral(" in Kelvo"));
}

// ---- Cells ----

void CRankerReport::SetNumberCell(int row, int column, const QString &format, double value)
{
    m_cells.Cell(row, column).Init(format, value);
}

void CRankerReport::SetTextCell(int row, int column, const QString &text, double value)
{
    CReportCell &cell = m_cells.Cell(row, column);
    // A text cell still gets the count format first; SetValue then shows the text and keeps the
    // value for sorting.
    cell.Init(kCountFormat, 0.0);
    cell.SetValue(text, value, false);
}

void CRankerReport::FillDataRow(int position, const CRankerRow &row)
{
    const int page = m_pages.GetCurrentPage();
    // The rank cell is left blank here; FinishCompute numbers it once the rows are in their final
    // order.
    SetTextCell(position, 0, QString(), 0.0);
    SetTextCell(position, 1, row.name, row.code);
    if (IsAdjustedPage()) {
        SetNumberCell(position, 2, kPersonsFormat, row.cume.persons);
        SetNumberCell(position, 3, kPercentFormat, row.cume.rating);
        // The untitled wide column repeats the rating as the charted value.
        SetNumberCell(position, 4, kPercentFormat, row.cume.rating);
    } else if (page == PlanPage) {
        SetNumberCell(position, 2, kPersonsFormat, row.cume.persons);
        SetNumberCell(position, 3, kPercentFormat, row.cume.rating);
        SetNumberCell(position, 4, kPercentFormat, row.cume.composition);
        SetNumberCell(position, 5, kIndexFormat, row.cume.index);
        SetNumberCell(position, 6, kPersonsFormat, row.mostOften.persons);
        SetNumberCell(position, 7, kPercentFormat, row.mostOften.rating);
        SetNumberCell(position, 8, kPercentFormat, row.mostOften.composition);
        SetNumberCell(position, 9, kIndexFormat, row.mostOften.index);
        SetNumberCell(position, 10, kPercentFormat, row.conversionRatio);
    } else {
        // Odd survey pages show the most-often audience and even ones the cume audience, with the
        // last column repeating the charted value.
        const CAudienceMeasures &measures = IsOddPage(page) ? row.mostOften : row.cume;
        SetNumberCell(position, 2, kCountFormat, measures.respondents);
        if (m_pages.PageHas(CPageList::IndexPage)) {
            SetNumberCell(position, 3, kPercentFormat, measures.composition);
            SetNumberCell(position, 4, kIndexFormat, measures.index);
            SetNumberCell(position, 5, kIndexFormat, measures.index);
        } else {
            SetNumberCell(position, 3, kPersonsFormat, measures.persons);
            SetNumberCell(position, 4, kPercentFormat, measures.rating);
            SetNumberCell(position, 5, kPercentFormat, measures.rating);
        }
    }
}

void CRankerReport::AddTextRow(int position, const CRankerRow &row)
{
    for (int column = 0; column < m_cells.GetColumnCount(); ++column)
        SetTextCell(position, column, column == 1 ? row.name : QString(), 0.0);
    m_cells.SetRowSortable(position, false);
}

void CRankerReport::FinishCompute()
{
    CReportBase::FinishCompute();
    // The loop is bounded by both counts, so a grid shorter than the rows is never written past.
    for (int i = 0; i < m_rows.size() && i < m_cells.GetRowCount(); ++i) {
        if (m_rows[i].IsDataRow())
            SetNumberCell(i, 0, kCountFormat, i + 1);
    }
}

// ---- Texts, charts and export ----

void CRankerReport::GetSelectionLines(QStringList &out)
{
    // Only the first target is named; with no target the line ends after the tab.
    const QString target = m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString();
    out.append(QStringLiteral("Target:\t") + target);
}

void CRankerReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out);
}

int CRankerReport::GetValueColumn(int)
{
    const int column = m_options.View().GetViewType();
    // On adjusted pages the view type is shifted down by one before it is used as the value
    // column.
    return IsAdjustedPage() ? column - 1 : column;
}

void CRankerReport::GetPageTitle(QString &out, int)
{
    // The chart names what it graphs: the page title's first word (up to and including its
    // first blank) followed by the graphed value's label, on every page. "Most Often Ratings"
    // charts as "Most Ratings" or "Most Persons", an outside-ratings page as the service's
    // name followed by "Ratings" or "Persons".
    const QString title = m_pages.GetPage(-1).text;
    out = title.left(title.indexOf(QLatin1Char(' ')) + 1) + m_options.View().GetViewText();
}

int CRankerReport::GetGraphItemCount()
{
    // Charts show data rows only; the text lines of the combo definitions have no value.
    int count = 0;
    // Only data rows are counted, so the chart never reaches the combo definition lines that
    // follow them.
    for (const CRankerRow &row : m_rows)
        count += row.IsDataRow() ? 1 : 0;
    return count;
}

bool CRankerReport::ShowsRespondentColumn()
{
    // From the plan page on, the respondent column is always counted as shown; on earlier pages it
    // follows option value 1.
    if (m_pages.GetCurrentPage() >= PlanPage)
        return true;
    return m_options.GetValue(1) != 0;
}
