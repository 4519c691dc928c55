/*
 * Holds the shared state and default behaviour of a survey report: the respondent bases, the
 * chosen targets and media, the cell grid, the pages and the value-axis scale. Recompute drives a
 * page. It holds a busy scope and calls PrepareCompute. It then sizes the grid and lets FillCells
 * write it, sorts it descending when the grid asks, and finishes with FinishCompute, which builds
 * the axis ticks. ComputeBaseTotals caches base, target and media counts and copies them into the
 * fields that headings, footnotes and percentages read. Most other virtual methods return neutral
 * defaults.
 */
#include "report/ReportBase.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "report/BusyScope.h"
#include "report/ExportReportWriter.h"
#include "survey/Survey.h"
#include "survey/SurveyBase.h"
#include "survey/SurveyHeader.h"

#include <algorithm>

namespace {

const char *const kWeekdayRadioPrefix = "LISTEN RADIO AVERAGE WEEKDAY--BETWEEN ";

// Formats a value through a report cell, so heading numbers get the same display text as grid
// cells.
QString CellText(const QString &format, double value)
{
    return CReportCell(format, value).CellDisplayText();
}

} // namespace

// Starts with the total gender and with the full base as the working base. The survey supplies
// media candidates of item kind 11 and demographic target candidates.
CReportBase::CReportBase(const CSurveyBase *survey, const CRespondentSet &base,
                         const CBaseLabelDisplay &bases)
{
    m_gender.SetGender(0);
    m_survey = survey;
    m_cells.SetSortColumn(-1);
    m_cells.SetSortAfterCompute(true);
    m_axisScale.SetFixedMaximumFlag(false);
    m_axisScale.SetLimit(100.0);

    m_fullBase.Copy(base);
    m_base.Copy(base);
    m_bases.Copy(bases);

    if (m_survey) {
        m_survey->ItemsOfKind(11, m_mediaCandidates);
        m_survey->DemographicItems(m_targetCandidates);
    }

    m_categories.Add(CStringPairItem(QStringLiteral("Radio Total"), 1));
    m_categories.Add(CStringPairItem(QStringLiteral("Print Media"), 2));
    m_categories.Add(CStringPairItem(QStringLiteral("Broadcast TV Newscasts"), 3));
    m_categories.Add(CStringPairItem(QStringLiteral("Broadcast TV by Time Period"), -8));
    m_categories.Add(CStringPairItem(QStringLiteral("Cable Total"), 4));
    m_categories.Add(CStringPairItem(QStringLiteral("Websites"), -7));

    // Option values 0, 1, 3 and 5 start at 1 and value 4 at 0. Value 0 shows the column, value 1
    // the respondent column, and value 4 is the graph row offset.
    m_options.SetFlags(CReportOptions::SortableColumns);
    m_options.SetText(2, QStringLiteral("Media"));
    m_options.SetText(3, QStringLiteral("Targets"));
    m_options.SetValue(0, 1);
    m_options.SetValue(1, 1);
    m_options.SetValue(3, 1);
    m_options.SetValue(4, 0);
    m_options.SetValue(5, 1);

    // Only a survey of the loaded type gets its outside ratings data loaded here.
    if (const auto *loaded = dynamic_cast<const CSurvey *>(m_survey))
        m_thirdParty.LoadForSurvey(*loaded);
    m_allowZipBases = true;
}

CReportBase::~CReportBase() = default;

IReportHost &CReportBase::GetHost() const
{
    // Without a host, calls go to a shared null host, so GetHost always yields a reference.
    return m_host ? *m_host : CNullReportHost::Instance();
}

// ---- Computation ----

int CReportBase::GetPageRowCount() const
{
    return GetRowCount();
}

void CReportBase::Recompute()
{
    CBusyScope busy(GetHost());
    PrepareCompute();
    // The grid gets the larger of the page row count and the report row count as its rows, and one
    // cell per listed column.
    m_cells.SetSize(std::max(GetPageRowCount(), GetRowCount()), static_cast<int>(m_columns.size()));
    FillCells();
    if (m_cells.SortsAfterCompute())
        SortRows(CRange(0, -1));
    FinishCompute();
}

void CReportBase::PrepareCompute() {}

void CReportBase::FinishCompute()
{
    // Example: a first bar column whose largest counted value is 37.2 gives a maximum of 38 for
    // BuildTicks; an index page ignores it and uses 0 to 300.
    const int column = m_columns.GetFirstBarColumn();
    const double maximum = m_cells.GetColumnMax(column);
    const bool indexPage = m_pages.PageHas(CPageList::IndexPage);
    m_axisScale.BuildTicks(maximum, indexPage);
}

void CReportBase::SortRows(const CRange &rows)
{
    // An open range ends at the report's row count, so grid rows beyond it stay unsorted; any end
    // is also capped at the grid's size.
    int last = rows.IsOpen() ? GetRowCount() : rows.GetEnd();
    last = std::min(last, m_cells.GetRowCount());
    m_cells.SortRowsDescending(rows.GetStart(), last);
}

void CReportBase::BeforePageChange() {}

void CReportBase::OnComputed(QStringList &) {}

// ---- Base, targets, media and audiences ----

void CReportBase::ComputeBaseTotals(const QList<uint> *mediaCodes)
{
    // A null pointer stands for the report's chosen media.
    const QList<uint> &media = mediaCodes ? *mediaCodes : m_media.Codes();
    CBaseTotals *last = m_lastTotals.get();
    // The cached totals are reused only when the survey, the target codes, the media codes and the
    // base respondents all match the last computation.
    if (!last || last->survey != m_survey || last->targets != m_targets.Codes() || last->media != media
        || !last->base.HasSameRespondents(m_base)) {
        if (!last)
            m_lastTotals = std::make_unique<CBaseTotals>();
        last = m_lastTotals.get();
        // Forgotten first: a computation that fails leaves no totals behind.
        last->survey = nullptr;
        // Targets and media are each any-of selections within the base; each is counted both as
        // weighted persons and as raw respondents.
        last->basePersons = m_survey->WeightedCount(m_base);
        last->baseRespondents = m_survey->Count(m_base);
        m_survey->SelectAny(m_targets.Codes(), false, m_base, last->targetSet);
        last->targetRespondents = m_survey->Count(last->targetSet);
        last->targetPersons = m_survey->WeightedCount(last->targetSet);
        m_survey->SelectAny(media, false, m_base, last->mediaSet);
        last->mediaRespondents = m_survey->Count(last->mediaSet);
        last->mediaPersons = m_survey->WeightedCount(last->mediaSet);
        last->base.Copy(m_base);
        last->targets = m_targets.Codes();
        last->media = media;
        last->survey = m_survey;
    }
    // Cached or fresh, the totals are copied into the fields that headings and percentages read.
    m_basePersons = last->basePersons;
    m_baseRespondents = last->baseRespondents;
    m_targetSet.Copy(last->targetSet);
    m_targetRespondents = last->targetRespondents;
    m_targetPersons = last->targetPersons;
    m_mediaSet.Copy(last->mediaSet);
    m_mediaRespondents = last->mediaRespondents;
    m_mediaPersons = last->mediaPersons;
}

void CReportBase::GetItemAudience(const CRespondentSet &set, int *persons, double *percent)
{
    ItemAudienceOf(m_survey->WeightedCount(set), persons, percent);
}

void CReportBase::ItemAudienceOf(double weighted, int *persons, double *percent) const
{
    // The percent is taken from the truncated persons.
    const int whole = static_cast<int>(weighted);
    if (persons)
        *persons = whole;
    if (percent)
        *percent = m_targetPersons != 0.0 ? whole / m_targetPersons * 100.0 : 0.0;
}

void CReportBase::ComputeAudience(QList<uint> &codes, int *persons, double *percent, int extra)
{
    // A negative extra adds nothing; a non-negative one is appended to the caller's own list,
    // which keeps it afterwards.
    if (extra >= 0)
        codes.append(static_cast<uint>(extra));
    CRespondentSet audience;
    // The audience is drawn from the target respondents, so the percent is a share of the target.
    m_survey->SelectAny(codes, false, m_targetSet, audience);
    GetItemAudience(audience, persons, percent);
}

double CReportBase::GetWeekdayRadioListeners(const CRespondentSet &set)
{
    QList<uint> codes;
    // Each weekday range names a target candidate; a range not found is reported and skipped, so
    // the count covers only the ranges that were found.
    for (const char *daypart : KConst::WeekdayTimeRanges) {
        const QString name = QLatin1String(kWeekdayRadioPrefix) + QLatin1String(daypart);
        const int code = m_targetCandidates.FindCode(name, -1);
        if (code < 0) {
            GetHost().ShowMessage(QStringLiteral("Could not find:\n\t") + name
                                  + QStringLiteral("\nReport may be incorrect"));
            continue;
        }
        codes.append(static_cast<uint>(code));
    }
    CRespondentSet listeners;
    m_survey->SelectAny(codes, false, set, listeners);
    return m_survey->WeightedCount(listeners);
}

void CReportBase::GetDaypartItemName(QString &out, int kind)
{
    // Kinds 11 to 14 are the first four weekday ranges; any other kind is the night.
    const int range = kind >= 11 && kind <= 14 ? kind - 11 : 4;
    out = QLatin1String(kWeekdayRadioPrefix) + QLatin1String(KConst::WeekdayTimeRanges[range]);
}

double CReportBase::GetAdjustedValue(int row, double value, bool hideNonRadio, int rowCode)
{
    // Only a chosen medium can be adjusted; any other row keeps its value.
    if (row < 0 || row >= m_media.GetCount())
        return value;
    // The query carries the medium, its truncated persons and the truncated target persons; the
    // outside ratings data fills in the adjusted persons.
    CAdjustedRowQuery query;
    query.HideNonRadio = hideNonRadio;
    query.ShowNonRadio = false;
    query.MediaCode = static_cast<int>(m_media.GetCode(row));
    query.MediaName = m_media.GetName(row);
    query.RowCode = rowCode;
    query.RadioCodes = m_mediaCandidates.Codes();
    query.Persons = static_cast<int>(value);
    query.Population = static_cast<int>(m_targetPersons);
    m_thirdParty.AdjustSurveyRow(query);
    return query.AdjustedPersons;
}

void CReportBase::LoadRatingsFile(const QString &path)
{
    const auto *loaded = dynamic_cast<const CSurvey *>(m_survey);
    // Any survey not of the loaded type raises an error before the file is touched.
    if (!loaded)
        throw CKelvoError(QStringLiteral("An outside ratings data set can only be read for a loaded survey"));
    m_thirdParty.LoadFile(*loaded, path);
}

double CReportBase::SumColumn(int column)
{
    double sum = 0.0;
    // Only rows that hold chosen media are summed, and a row without the column adds nothing.
    const int rows = m_media.GetCount();
    for (int row = 0; row < rows; ++row) {
        if (m_cells.HasCell(row, column))
            sum += m_cells.Cell(row, column).GetValue();
    }
    return sum;
}

double CReportBase::AverageColumn(int column)
{
    const int count = m_media.GetCount();
    // With no media the average is 0 rather than a division by zero.
    return count > 0 ? SumColumn(column) / count : 0.0;
}

void CReportBase::SetCellValue(int row, int column, const QString &format, double value)
{
    // The cell's text is the formatted value and its value the number itself; Cell raises an error
    // outside the grid.
    m_cells.Cell(row, column).SetValue(CReportCell::FormatDouble(format, value), value, false);
}

// ---- Gender ----

void CReportBase::SetGender(int gender)
{
    // The check runs first, so an unknown gender raises an error before the selection or the base
    // changes.
    CGenderSelection::CheckGender(gender);
    m_gender.SetGender(gender);
    // The base of the gender: the full base's respondents who have item 1 (men) or 2 (women);
    // item 0 holds every adult.
    m_survey->SelectOne(gender, false, m_fullBase, m_base);
    // The target set is rebuilt inside the new base before Recompute fills the grid.
    m_survey->SelectAny(m_targets.Codes(), false, m_base, m_targetSet);
    Recompute();
}

void CReportBase::SelectGender(int gender)
{
    SetGender(gender);
}

void CReportBase::GetGenderLabel(QString &out, int index)
{
    // These indexes follow the gender menu positions (0 male, 1 female, 2 total), not the gender
    // codes.
    switch (index) {
    case 0: out = QStringLiteral("MALE"); break;
    case 1: out = QStringLiteral("FEMALE"); break;
    case 2: out = QStringLiteral("TOTAL"); break;
    default: out.clear(); break;
    }
}

int CReportBase::GetGenderSeriesCount()
{
    return 3;
}

// ---- Running and rows ----

bool CReportBase::GetRunError(QString &message)
{
    message.clear();
    return false;
}

KColorRef CReportBase::GetBarColor(int)
{
    // Every bar is pure blue by default.
    return MakeColorRef(0, 0, 255);
}

void CReportBase::ShowAllRows()
{
    m_filterRows = false;
}

void CReportBase::FilterRows()
{
    m_filterRows = true;
}

void CReportBase::SetIncludeNonRadioMedia(bool) {}

int CReportBase::GetTargetArity()
{
    return 1;
}

int CReportBase::GetMediaArity()
{
    return -1;
}

void CReportBase::GetOptionLabels(QStringList &) {}

void CReportBase::SetOption(int) {}

void CReportBase::SetHideColumn(bool hide)
{
    // Option value 0 is 1 when the column shows and 0 when it is hidden.
    m_options.SetValue(0, hide ? 0 : 1);
}

void CReportBase::SetShowRespondentColumn(bool show)
{
    m_options.SetValue(1, show ? 1 : 0);
}

bool CReportBase::ShowsRespondentColumn()
{
    return m_options.GetValue(1) != 0;
}

bool CReportBase::IsModified()
{
    return false;
}

void CReportBase::OnSave() {}

bool CReportBase::AcceptsRowClick(int, int, int)
{
    return false;
}

void CReportBase::OnRowClicked(int, double) {}

void CReportBase::SetCurrentRowItem(int row)
{
    if (row >= 0 && row < m_cells.GetRowCount()) {
        // The row is copied into the member, so the current row item does not follow later sorting
        // or recomputation.
        m_currentRow = m_cells.GetRow(row);
        m_currentRowIndex = row;
    } else {
        m_currentRow.clear();
        m_currentRowIndex = -1;
    }
}

const CReportCellArray *CReportBase::GetCurrentRowItem() const
{
    // Null when no row is current.
    return m_currentRowIndex >= 0 ? &m_currentRow : nullptr;
}

// ---- Headings and footers ----

void CReportBase::GetHeadingInfo(QStringList &out)
{
    GetTargetHeadingLines(out);
}

void CReportBase::GetExtraHeading(QStringList &) {}

void CReportBase::GetSurveyInfo(CSurveyHeader &out)
{
    m_survey->HeaderTexts(out);
}

void CReportBase::GetTargetHeadingLines(QStringList &out)
{
    // The target's share of the base persons, 0 for an empty base; for example, 2500 of 10000
    // gives 25.0%.
    const double percent = m_basePersons != 0.0 ? m_targetPersons / m_basePersons * 100.0 : 0.0;
    out.append(QStringLiteral("Base Population: ") + CellText(QLatin1String(KConst::CellNumberFormat), static_cast<int>(m_basePersons)));
    out.append(QStringLiteral("% In Target: ") + KNum::Format("%3.1f", percent) + QStringLiteral("%"));
    out.append(QStringLiteral("Target Persons: ") + CellText(QLatin1String(KConst::CellNumberFormat), static_cast<int>(m_targetPersons)));
}

void CReportBase::GetMediaHeadingLines(QStringList &out)
{
    const double percent = m_basePersons != 0.0 ? m_mediaPersons / m_basePersons * 100.0 : 0.0;
    out.append(QStringLiteral("Base Population: ") + CellText(QLatin1String(KConst::CellNumberFormat), static_cast<int>(m_basePersons)));
    out.append(QStringLiteral("% In Media Audience: ") + KNum::Format("%3.1f", percent) + QStringLiteral("%"));
    out.append(QStringLiteral("Media Persons: ") + CellText(QLatin1String(KConst::CellNumberFormat), static_cast<int>(m_mediaPersons)));
}

void CReportBase::GetMediaHeading(QStringList &out)
{
    // Row 0's medium adjusts the media persons; with no chosen media the value is used unadjusted.
    const double adjusted = GetAdjustedValue(0, m_mediaPersons, false, 0);
    const double percent = m_basePersons != 0.0 ? adjusted / m_basePersons * 100.0 : 0.0;
    out.append(QStringLiteral("Base Population: ") + MakeReportCell(QStringLiteral("%7.0f"), m_basePersons).CellDisplayText());
    out.append(QStringLiteral("% In Media Audience: ") + MakeReportCell(QStringLiteral("%3.1f"), percent).CellDisplayText()
               + QStringLiteral("%"));
    out.append(QStringLiteral("Media Persons: ") + MakeReportCell(QLatin1String(KConst::CellNumberFormat), adjusted).CellDisplayText());
}

void CReportBase::GetRatingServiceName(QString &out)
{
    // The service name is chosen by the outside ratings file extension.
    out = KRatings::ThirdPartyFileExtension() == QLatin1String(".arb") ? QStringLiteral("Arbitron")
                                                                       : QStringLiteral("Eastlan");
}

void CReportBase::GetBasedOnFootnote(QString &out, int base, int target)
{
    // A count given as -1 takes the report's own respondent count.
    const int baseCount = base == -1 ? m_baseRespondents : base;
    const int targetCount = target == -1 ? m_targetRespondents : target;
    out = QStringLiteral("BASED ON ") + CellText(QLatin1String(KConst::CellNumberFormat), targetCount)
        + QStringLiteral(" RESPONDENTS OUT OF THE TOTAL SAMPLE OF ") + CellText(QLatin1String(KConst::CellNumberFormat), baseCount)
        + QStringLiteral(" BASE # OF RESPONDENTS");
}

void CReportBase::GetExtraFootnote(QString &out)
{
    out.clear();
}

int CReportBase::GetNoteLineCount(bool withNote)
{
    return withNote ? 1 : 0;
}

bool CReportBase::HasPdMedia()
{
    return m_survey && m_survey->HasPdMedia();
}

void CReportBase::GetPageTitle(QString &out, int page)
{
    out = m_pages.GetPage(page).text;
}

void CReportBase::ExportReport(CExportTarget &target)
{
    CExportReportWriter::ExportReport(*this, target);
}

// ---- Charts ----

int CReportBase::GetGraphSeriesCount()
{
    // At most 8 series are graphed.
    return std::min(GetGraphItemCount(), 8);
}

int CReportBase::GetValueColumn(int)
{
    // By default the last column holds the graphed value.
    return static_cast<int>(m_columns.size()) - 1;
}

int CReportBase::GetChartExtraValue()
{
    return 0;
}

bool CReportBase::IsGraphAllZero()
{
    const int column = GetValueColumn(0);
    // Rows are capped by both counts; only a positive value makes the graph non-empty, so zeros
    // and negatives alone count as all zero.
    const int rows = std::min(GetRowCount(), m_cells.GetRowCount());
    for (int row = 0; row < rows; ++row) {
        if (m_cells.HasCell(row, column) && m_cells.Cell(row, column).GetValue() > 0)
            return false;
    }
    return true;
}

void CReportBase::GetSeriesLabels(QStringList &out)
{
    out.clear();
}

void CReportBase::GetRowLabel(QString &out, int row)
{
    // Column 0 holds the row's label text.
    out = m_cells.HasCell(row, 0) ? m_cells.Cell(row, 0).CellDisplayText() : QString();
}

int CReportBase::GetGraphItemCount()
{
    return GetPageRowCount();
}

int CReportBase::GetGraphValueDivisor()
{
    return 1;
}

CReportGraph *CReportBase::CreateGraph()
{
    return nullptr;
}

int CReportBase::GetPageGraphKind()
{
    return -1;
}

void CReportBase::GetGraphItemColors(QList<int> &out)
{
    out.clear();
}

void CReportBase::ComputePage(int) {}

void CReportBase::GetTrendRange(int *first, int *last)
{
    if (first)
        *first = 0;
    if (last)
        *last = 0;
}

int CReportBase::GetGraphRow(int item)
{
    // Option value 4 shifts graph items into the grid; for example, offset 1 maps item 0 to row 1.
    return item + m_options.GetValue(4);
}

int CReportBase::GetGraphTableRows(int value)
{
    return value;
}

void CReportBase::AddExportChart(const QString &title, CExportTarget &target)
{
    CExportReportWriter::ExportChart(title, CExportReportWriter::SourceOf(*this), target);
}
