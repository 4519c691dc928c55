/*
 * Follows one chosen item through the survey periods of the current market and shows one row per
 * period in a range the user picks. GatherTrend lists the periods and opens each period's survey
 * in turn. For each one it rebuilds the respondent base, finds the item by name and stores the
 * weighted persons of the total, men and women as points of a series. It also stores the base
 * persons in a map keyed by period name. ChooseTargets then offers the periods that have data, and
 * CollectValues copies the chosen range into m_display and m_baseRecords, which FillCells turns
 * into cells. The kept range in m_firstPeriod and m_lastPeriod links these steps, so FillCells
 * reads only what the last CollectValues or CollectKeptRange left.
 */
#include "reports/tabulation/TrendReport.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/NumericHelpers.h"
#include "common/PathName.h"
#include "report/ExportSheet.h"
#include "report/ExportTarget.h"
#include "reports/tabulation/TrendPeriods.h"
#include "survey/Survey.h"
#include "survey/SurveyHeader.h"

#include <QFileInfo>

namespace {

const QString kSurveyExtension = KConst::SurveyDescriptorExtension;
// CollectValues tries this key after the plain period name, so a base record stored under a marked
// label is still found.
const QString kMissingMark = QStringLiteral("*");

// The survey file of a period: the current survey's folder, the period name and the extension.
QString PeriodPath(QString folder, const QString &period)
{
    // A separator is added only to a non-empty folder that lacks one; for example "data" and
    // "ABC103" give "data/ABC103" plus the extension, while an empty folder gives a bare relative
    // name.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + period + kSurveyExtension;
}

// Closes the host's progress indication however the gathering ends.
class CProgressScope
{
public:
    // Progress begins at construction and ends in the destructor, so an error raised inside
    // GatherTrend's loop still closes the indication.
    CProgressScope(IReportHost &host, int steps) : m_host(host) { m_host.BeginProgress(QStringLiteral("Computing..."), steps); }
    ~CProgressScope() { m_host.EndProgress(); }
    // Copies are forbidden so that EndProgress runs once for each BeginProgress.
    CProgressScope(const CProgressScope &) = delete;
    CProgressScope &operator=(const CProgressScope &) = delete;

private:
    IReportHost &m_host;
};

} // namespace

CTrendReport::CTrendReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Trending");
    // Rows stay in period order.
    m_cells.SetSortAfterCompute(false);
    m_allowZipBases = false;

    m_columns.clear();
    // Column 0 holds the period labels and column 1 the values; FillCells replaces column 1's
    // heading with the current page's name.
    m_columns.append(CColumnItem(0.4, QStringLiteral("Period"), 0, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Persons"), 1, false));

    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Trending"), 0, 0);

    // Option text 3 is the title SelectPeriodRange passes to the host's range chooser.
    m_options.SetText(3, QStringLiteral("Surveys"));
    m_options.SetFlags(CReportOptions::GraphOnly | CReportOptions::PrintWithoutGraphTables
                       | CReportOptions::GraphsCopySeries | CReportOptions::GraphsAllowed);

    CTextIdArray &menu = m_options.GraphMenu();
    menu.clear();
    menu.Add(QStringLiteral("&Vertical Bar"), 32774, 0);
    menu.Add(QStringLiteral("&Line Graph"), 33006, 0);
    menu.Add(QStringLiteral("Graph &Titles"), 32834, 1);
    menu.Add(QStringLiteral("Graph Label &Fonts"), 32835, 1);
    menu.Add(QStringLiteral("Graph &Colors (Bar/Slice)"), 32836, 1);
    menu.Add(QStringLiteral("&Bar Graph Size/Width"), 32839, 1);
    menu.Add(QStringLiteral("G&raph Background"), 32841, 1);
    menu.Add(QStringLiteral("E&xport Graph"), 32840, 1);
    menu.Add(QStringLiteral("Graph &Defaults"), 32815, 1);
    menu.Add(QStringLiteral("&Save Graph Options"), 32845, 1);
    menu.Add(QStringLiteral("&Load Graph Options"), 32846, 1);
}

CTrendReport::~CTrendReport() = default;

// ---- Computing the rows ----

void CTrendReport::FillCells()
{
    // The gender (0 total, 1 men, 2 women) chooses which point array m_display reads and which
    // value of each base record is used.
    const int gender = m_gender.GetGender();
    m_display.SetGender(gender);
    const bool persons = IsPersonsPage();
    // The value column is headed by what the page shows ("Cume Ratings", "Percent"), which the
    // copies and the workbook's chart, whose series it names, take over.
    m_columns[1] = CColumnItem(m_columns[1].GetWidthFraction(), m_pages.GetPage().text, 1, false);
    // Interpolation warnings are collected and shown only after every row is filled, one message
    // for each row that gave one.
    QStringList warnings;
    for (int i = 0; i < GetRowCount(); ++i) {
        CReportCell &label = m_cells.Cell(i, 0);
        label.Init(QStringLiteral("%3.0f"), 0.0);
        label.SetValue(m_display.GetLabel(i), i, false);

        QString warning;
        // A missing point is interpolated here; when no point with data lies on one side, the
        // value is 0 and the warning is set.
        const double value = m_display.GetValue(i, &warning);
        if (!warning.isEmpty())
            warnings.append(warning);
        if (persons) {
            m_cells.Cell(i, 1).Init(QStringLiteral("%8.0f"), value);
        } else {
            // Base records line up with the rows by position; a row beyond them gets a base of 0.
            const double base = i < m_baseRecords.size() ? m_baseRecords.at(i).Get(gender) : 0.0;
            m_cells.Cell(i, 1).Init(QStringLiteral("%3.1f"), Percent(value, base));
        }
    }
    for (const QString &warning : warnings)
        GetHost().ShowMessage(warning);
}

int CTrendReport::GetRowCount() const
{
    return m_display.GetCount();
}

bool CTrendReport::GetRunError(QString &message)
{
    if (CReportBase::GetRunError(message))
        return true;
    if (m_bases.GetKind() == CBaseLabelDisplay::KindZipCodes) {
        message = QStringLiteral("Zip codes are not supported");
        return true;
    }
    // The survey is accepted when any of the four checks holds; every other survey is refused with
    // the message below.
    const bool regular = m_survey->MatchesShortPeriod(QString()) || m_survey->IsInVariant()
                         || m_survey->MatchesYearPeriod(QString()) || m_survey->IsIVariant();
    if (!regular) {
        message = QStringLiteral("Only regular & internet surveys can be used with this report");
        return true;
    }
    message.clear();
    return false;
}

bool CTrendReport::ChooseTargets()
{
    // This depends on m_working having been filled by a gathering; if the user cancels or there
    // are too few periods, the displayed rows stay as they were.
    if (!ChoosePeriods(m_working))
        return false;
    CollectValues(m_working);
    return true;
}

void CTrendReport::GetSurveyInfo(CSurveyHeader &out)
{
    m_survey->HeaderTexts(out);
    out.headerLine2.clear();
    QStringList periods;
    // The survey name becomes the displayed period labels joined by commas, read no further than
    // the smaller of the cell rows and the displayed rows.
    for (int i = 0; i < m_cells.GetRowCount() && i < GetRowCount(); ++i)
        periods.append(m_cells.Cell(i, 0).CellDisplayText());
    out.surveyName = periods.join(QStringLiteral(", "));
}

void CTrendReport::GetExtraFootnote(QString &out)
{
    out = m_display.GetInterpolationNote();
}

void CTrendReport::GetTrendRange(int *first, int *last)
{
    // The out values are the trend line's kind and parameter, not positions of periods.
    if (first)
        *first = m_trendKind;
    if (last)
        *last = m_trendParameter;
}

void CTrendReport::GetOptionLabels(QStringList &out)
{
    out = {QStringLiteral("Trends"), QStringLiteral("None"), QStringLiteral("Line"), QStringLiteral("Curve")};
}

void CTrendReport::SetOption(int option)
{
    // Options 0, 1 and 2 map to kinds 0, 8 and 16; any other option is ignored, and a valid one
    // resets the parameter to 0.
    static const int kinds[] = {0, 8, 16};
    if (option < 0 || option > 2)
        return;
    m_trendKind = kinds[option];
    m_trendParameter = 0;
}

void CTrendReport::AddExportChart(const QString &title, CExportTarget &target)
{
    target.SetChartHeaderRows(0);
    CExportSheet request;
    request.SetTitle(title);
    // A column position below 0 is clamped to 0, so the chart never gets a negative column.
    request.SetLabelColumn(std::max(0, m_columns.GetTextColumnPosition(0)));
    request.SetValueColumns({static_cast<uint>(std::max(0, m_columns.GetTextColumnPosition(1)))});
    request.append(1u);
    request.append(7u);
    target.MarkChartRow(request);
}

// ---- Gathering ----

double CTrendReport::PeriodValue(int gender, int audience, const CSurveyBase &survey, int itemCode,
                                 const CRespondentSet &baseSet)
{
    int code = itemCode;
    // For audience 1, ToMstIndex rewrites the code in place to the item's most-often code.
    if (audience == 1)
        survey.ToMstIndex(code);
    CRespondentSet ofGender;
    // The base is narrowed first by the gender and then by the item; the weighted count of the set
    // that remains is the result.
    survey.SelectOne(gender, false, baseSet, ofGender);
    CRespondentSet withItem;
    survey.SelectOne(code, false, ofGender, withItem);
    return survey.WeightedCount(withItem);
}

bool CTrendReport::GatherTrend(QMap<QString, CTrendBaseRecord> &map, CTrendSeries &primary, CTrendSeries *secondary)
{
    primary.Clear();
    if (secondary)
        secondary->Clear();
    QStringList periods;
    // The periods come from the current survey's title and folder, oldest first and at most ten.
    ListTrendPeriods(m_survey->FileTitle(), m_survey->Folder(), periods);
    if (periods.size() < 2) {
        GetHost().ShowMessage(QStringLiteral("Could not find enough existing data to trend"));
        return false;
    }
    QStringList names;
    // Only the first chosen item is trended; with none chosen, the code is -1, the name is empty
    // and the media type is 0.
    const int code = m_media.GetCount() > 0 ? static_cast<int>(m_media.GetCode(0)) : -1;
    GetNameVariants(names, m_media.GetCount() > 0 ? m_media.GetName(0) : QString(),
                    code >= 0 ? m_survey->MediaType(code) : 0);
    try {
        CProgressScope progress(GetHost(), static_cast<int>(periods.size()));
        for (const QString &period : periods) {
            // New points are missing until a value is set, so a period whose file, base or item is
            // not found stays missing and is interpolated later.
            CTrendPoint points[3];
            CTrendPoint mostOften[3];
            // Indexing the map inserts a zeroed record for a new period, which OpenPeriodSurvey
            // then fills in place.
            CTrendBaseRecord &record = map[period];
            OpenPeriodSurvey(names, period, points, secondary ? mostOften : nullptr, record);
            primary.AppendPoints(points);
            if (secondary)
                secondary->AppendPoints(mostOften);
            GetHost().StepProgress();
        }
    } catch (const CKelvoError &e) {
        GetHost().ShowMessage(e.text());
        return false;
    }
    return true;
}

void CTrendReport::OpenPeriodSurvey(const QStringList &names, const QString &period, CTrendPoint points[3],
                                    CTrendPoint *mostOftenPoints, CTrendBaseRecord &baseRecord)
{
    // The label is set before loading so that even a missing period keeps its name; only the
    // total's points carry it.
    points[0].SetLabel(period);
    if (mostOftenPoints)
        mostOftenPoints[0].SetLabel(period);
    const std::unique_ptr<CSurveyBase> survey =
        LoadPeriodSurvey(PeriodPath(m_survey->Folder(), period));
    // When the file is absent, the points stay missing and the base record is left untouched.
    if (!survey)
        return;

    // The base persons are kept whatever the item lookup gives, so that a period missing the
    // item still has its own base for its interpolated percent.
    CRespondentSet baseSet;
    bool ok = false;
    MapBase(*survey, baseSet, ok);
    for (int g = 0; g < 3; ++g)
        baseRecord.Set(g, ok ? PeriodValue(g, 0, *survey, 0, baseSet) : 0.0);
    if (!ok)
        return;
    const int code = FindItemCode(*survey, names);
    if (code < 0)
        return;
    for (int g = 0; g < 3; ++g) {
        points[g].SetValue(PeriodValue(g, 0, *survey, code, baseSet));
        if (mostOftenPoints)
            mostOftenPoints[g].SetValue(PeriodValue(g, 1, *survey, code, baseSet));
    }
}

std::unique_ptr<CSurveyBase> CTrendReport::LoadPeriodSurvey(const QString &path)
{
    // The resolved path must name an existing regular file; otherwise the period counts as absent.
    const QString found = ResolvePathCase(path);
    if (!QFileInfo(found).isFile())
        return nullptr;
    return std::make_unique<CSurvey>(found, true);
}

void CTrendReport::MapBase(const CSurveyBase &survey, CRespondentSet &outSet, bool &outOk)
{
    CSurveyHeader own, other;
    m_survey->HeaderTexts(own);
    survey.HeaderTexts(other);
    // When the period's survey name equals the current one, the full base is reused as is;
    // otherwise it is rebuilt from the base's item names.
    if (other.surveyName == own.surveyName) {
        outSet.Copy(m_fullBase);
        outOk = true;
        return;
    }
    TranslateBase(survey, outSet, outOk);
}

void CTrendReport::TranslateBase(const CSurveyBase &survey, CRespondentSet &outSet, bool &outOk)
{
    // outOk stays false until the end, so a base item name not found in the period leaves the base
    // unusable.
    outOk = false;
    QStringList names;
    m_bases.AppendLines(names, false);
    CRespondentSet adults;
    survey.AllAdults(adults);
    if (names.isEmpty()) {
        // A base without item names is every adult.
        outSet.Copy(adults);
        outOk = true;
        return;
    }
    CItemList demographics;
    // Base item names are matched only among items of kind 0, and the first item with an equal
    // name wins.
    survey.ItemsOfKind(0, demographics);
    QList<uint> codes;
    for (const QString &name : names) {
        int found = -1;
        for (int i = 0; i < demographics.GetCount() && found < 0; ++i) {
            if (demographics.GetName(i) == name)
                found = static_cast<int>(demographics.GetCode(i));
        }
        if (found < 0)
            return;
        codes.append(static_cast<uint>(found));
    }
    // The selection searches the period's adults, keeping respondents with all of the codes or any
    // of them, negated when the base is a NOT base.
    if (m_bases.IsAnd())
        survey.SelectAll(codes, m_bases.IsNot(), adults, outSet);
    else
        survey.SelectAny(codes, m_bases.IsNot(), adults, outSet);
    outOk = true;
}

int CTrendReport::FindItemCode(const CSurveyBase &survey, const QStringList &names)
{
    CItemList items;
    survey.ItemsOfKind(GetTrendItemKind(), items);
    // The names are tried in their own order, so the earliest name that matches decides the code,
    // whatever the item order.
    for (const QString &name : names) {
        for (int i = 0; i < items.GetCount(); ++i) {
            if (items.GetName(i) == name)
                return static_cast<int>(items.GetCode(i));
        }
    }
    return -1;
}

// ---- The range of periods ----

bool CTrendReport::ChoosePeriods(const CTrendSeries &series)
{
    QStringList labels;
    // Only periods with data are offered as ends of the range; with fewer than two, the message
    // lists the ones found.
    series.GetLabels(labels, true);
    if (labels.size() < 2) {
        GetHost().ShowMessage(QStringLiteral("The data you selected is not available in other periods.\n"
                                             "Please pick something different\n")
                              + labels.join(QLatin1Char('\n')));
        return false;
    }
    return SelectPeriodRange(labels);
}

bool CTrendReport::SelectPeriodRange(const QStringList &periodNames)
{
    // Building the array raises if a period name appears twice.
    const CBiDirectionalArray periods(periodNames);
    CRange range(-1, -1);
    // The previous range is preselected only when both of its ends are still offered; otherwise
    // the chooser starts empty, with a notice if a range had been kept.
    if (periods.Contains(m_firstPeriod) && periods.Contains(m_lastPeriod)) {
        range = CRange(periods.IndexOf(m_firstPeriod), periods.IndexOf(m_lastPeriod));
    } else if (!m_firstPeriod.isEmpty() || !m_lastPeriod.isEmpty()) {
        GetHost().ShowMessage(QStringLiteral("The available surveys have changed so your survey selections were cleared"));
    }
    if (!GetHost().ChooseRange(m_options.GetText(3), periodNames, range))
        return false;
    // The ends may come back in either order; for example picks 3 then 1 give first 1 and last 3.
    const int first = std::min(range.GetStart(), range.GetEnd());
    const int last = std::max(range.GetStart(), range.GetEnd());
    // A negative start means nothing was picked, and equal ends do not make a trend.
    if (first < 0 || last >= periodNames.size() || first == last) {
        GetHost().ShowMessage(QStringLiteral("Please select 2 distinct periods"));
        return false;
    }
    m_firstPeriod = periodNames.at(first);
    m_lastPeriod = periodNames.at(last);
    return true;
}

void CTrendReport::CollectValues(const CTrendSeries &series)
{
    QStringList labels;
    // All points are listed, and missing ones carry "*", which the unmarked range ends never
    // match, so the ends are always periods with data.
    series.GetLabels(labels, false);
    const CBiDirectionalArray periods(labels);
    // IndexOf raises when an end is absent; callers reach this only after SelectPeriodRange or
    // RangeHasData has checked both ends.
    const int first = periods.IndexOf(m_firstPeriod);
    const int last = periods.IndexOf(m_lastPeriod);

    m_display.Clear();
    m_baseRecords.clear();
    // Missing periods inside the range become rows too; for example A, B*, C with range A to C
    // gives three rows, and B is interpolated.
    for (int i = first; i <= last; ++i) {
        m_display.AppendFrom(series, i);
        // The base map is keyed by the plain period name.
        const QString plain = series.GetLabelMarked(i, false);
        auto it = m_periodBases.constFind(plain);
        if (it == m_periodBases.constEnd())
            it = m_periodBases.constFind(plain + kMissingMark);
        if (it != m_periodBases.constEnd()) {
            m_baseRecords.append(it.value());
        } else {
            // The record keeps the rows and the base records aligned.
            m_baseRecords.append(CTrendBaseRecord());
            GetHost().ShowMessage(QStringLiteral("Could not find data for ") + series.GetLabel(i));
        }
    }
}

bool CTrendReport::RangeHasData(const CTrendSeries &series) const
{
    // Empty ends mean no range has been chosen yet.
    if (m_firstPeriod.isEmpty() || m_lastPeriod.isEmpty())
        return false;
    QStringList withData;
    series.GetLabels(withData, true);
    return withData.contains(m_firstPeriod) && withData.contains(m_lastPeriod);
}

void CTrendReport::CollectKeptRange(const CTrendSeries &series)
{
    // Without data at both kept ends, the rows are emptied so that stale values are not shown.
    if (RangeHasData(series)) {
        CollectValues(series);
    } else {
        m_display.Clear();
        m_baseRecords.clear();
    }
}
