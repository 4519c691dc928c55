/*
 * Builds the target-versus-media profile reports, which set one target's demographic percents
 * beside those of a medium's or combo's audience. FillCells rebuilds the groups for the first
 * target and takes the chosen media codes. It turns them into most-often indexes when the page
 * list flags the Most Often page, then hands them to the subclass's FillProfileRows. Each subclass
 * calls FillRows with a lambda that lays out its own columns. FillRows computes the base totals
 * and the heading's audience count, then writes the group rows, a blank row per group and the
 * combo definitions.
 */
#include "reports/profile/TargetVsMediaReports.h"

#include "survey/SurveyBase.h"

namespace {
const QString kPercentFormat = QStringLiteral("%3.1f");
// The difference bars' scale and tick lines, in percentage points.
const QList<int> kDifferenceTicks = {-20, -10, 0, 10, 20};
} // namespace

// ---- CTargetVsMediaReportBase ----

CTargetVsMediaReportBase::CTargetVsMediaReportBase(const CSurveyBase *survey, const CRespondentSet &base,
                                                   const CBaseLabelDisplay &bases)
    : CProfileReportBase(survey, base, bases)
{
    // Rows stay in the order FillRows writes them: groups in display order, each followed by its
    // blank row, then the combos.
    m_cells.SetSortAfterCompute(false);
    SetDemographicsNote(QString());
    // Cume comes first, then Most Often, whose flag FillCells checks before converting the media
    // codes.
    m_pages.AddPage(QStringLiteral("Cume"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often"), 0, CPageList::MostOftenPage);
    // Lets the media choice offer combos as well as single media.
    m_options.SetFlags(CReportOptions::OfferCombos);
}

void CTargetVsMediaReportBase::FillCells()
{
    BuildGroups(FirstTargetCode());
    QList<uint> codes = m_media.Codes();
    if (m_pages.PageHas(CPageList::MostOftenPage))
        m_survey->ToMstIndexes(codes);
    FillProfileRows(codes);
}

void CTargetVsMediaReportBase::FillRows(const QList<uint> &mediaCodes,
                                        const std::function<void(int, double, double)> &setCells)
{
    // The footnote's counts are those of the chosen (cume) media; the heading's media
    // persons those of the page's audience.
    const QList<uint> chosen = m_media.Codes();
    ComputeBaseTotals(&chosen);
    CRespondentSet audience;
    m_survey->SelectAny(mediaCodes, false, m_base, audience);
    // A weighted count can be fractional; GetHeadingInfo truncates it for display.
    m_pageMediaPersons = m_survey->WeightedCount(audience);
    // Rows are reserved for the groups and the combo definition lines together, the same total
    // GetRowCount reports.
    EnsureRows(GetRowCount());

    const uint target = FirstTargetCode();
    int row = 0;
    for (int group : DemographicDisplayOrder()) {
        for (int i = 0; i < m_groups.Count(group); ++i, ++row) {
            const uint code = m_groups.Code(group, i);
            SetLabelCell(row, 0, m_groups.QualifiedItemName(group, i), -row);
            // The media percent comes from all of the page's codes together, not from any one
            // medium.
            setCells(row, m_groups.PercentOf(code, target), m_groups.Percent(code, mediaCodes));
        }
        m_cells.AddLabelRow(row, 0, QString());
    }
    // The combo definitions start on the row after the last group's blank row.
    AddComboRows(row, 0);
}

int CTargetVsMediaReportBase::GetRowCount() const
{
    return GetGroupRowCount() + m_combos.CountDefinitionLines(m_chosenCombos);
}

bool CTargetVsMediaReportBase::ChooseMedia()
{
    return ChooseMediumOrCombo();
}

bool CTargetVsMediaReportBase::ChooseTargets()
{
    // A cancelled choice returns false and leaves the group table for the previous target.
    if (!CProfileReportBase::ChooseTargets())
        return false;
    BuildGroups(FirstTargetCode());
    return true;
}

int CTargetVsMediaReportBase::GetMediaArity()
{
    return 1;
}

void CTargetVsMediaReportBase::GetHeadingInfo(QStringList &out)
{
    // The cast truncates, so 1523.8 weighted persons show as 1523.
    out.append(QStringLiteral("Target Persons: ") + CReportCell::FormatInteger(static_cast<int>(m_targetPersons)));
    out.append(QStringLiteral("Media Persons: ") + CReportCell::FormatInteger(static_cast<int>(m_pageMediaPersons)));
}

void CTargetVsMediaReportBase::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Media:\t") + m_mediaName);
    out.append(QStringLiteral("Target:\t") + FirstTargetName());
}

void CTargetVsMediaReportBase::GetExtraFootnote(QString &out)
{
    // The footnote's counts are the target's respondents and the chosen media's respondents from
    // the base totals.
    out = QStringLiteral("TARGET MARKET PROFILE IS BASED ON ") + CountText(m_targetRespondents)
        + QStringLiteral(" RESPONDENTS.  MEDIA AUDIENCE PROFILE IS BASED ON ") + CountText(m_mediaRespondents)
        + QStringLiteral(" RESPONDENTS");
}

// ---- CTargetVsMediaDiffReport ----

CTargetVsMediaDiffReport::CTargetVsMediaDiffReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                   const CBaseLabelDisplay &bases)
    : CTargetVsMediaReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Target vs. Media Profile (+/- % Bar)");
    // Columns: label, target percent, media percent, difference, and a wide bar column charting
    // the difference.
    m_columns.append(CColumnItem(0.3, QStringLiteral("Market Profile Groups"), 0, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Target Percent"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Media Percent"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Difference"), 1, false));
    m_columns.append(CColumnItem(0.35, 1));
    // Not a row of the grid: the grid draws its values as dotted lines through the bars.
    CCellRow &ticks = m_options.TopRow();
    for (int tick : kDifferenceTicks)
        ticks.append(CReportCell(tick));
    ticks.SetTag(1);
}

void CTargetVsMediaDiffReport::FillProfileRows(const QList<uint> &mediaCodes)
{
    FillRows(mediaCodes, [this](int row, double target, double media) {
        SetNumberCell(row, 1, kPercentFormat, target);
        SetNumberCell(row, 2, kPercentFormat, media);
        // Example: target 12.5 and media 20.0 put 7.5 in both the difference and its bar; a
        // smaller media percent gives a negative bar.
        SetNumberCell(row, 3, kPercentFormat, media - target);
        SetNumberCell(row, 4, kPercentFormat, media - target);
        // Equal percentages are a difference of zero, not a missing figure; with neither
        // percentage there is no difference to show.
        if (target != 0.0 || media != 0.0) {
            m_cells.Cell(row, 3).ShowZero();
            m_cells.Cell(row, 4).ShowZero();
        }
    });
}

void CTargetVsMediaDiffReport::FinishCompute()
{
    // Runs after the base so that the base's scale is replaced by the tick values.
    CTargetVsMediaReportBase::FinishCompute();
    m_axisScale.clear();
    for (int tick : kDifferenceTicks)
        m_axisScale.append(tick);
}

// ---- CTargetVsMediaBarReport ----

CTargetVsMediaBarReport::CTargetVsMediaBarReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                 const CBaseLabelDisplay &bases)
    : CTargetVsMediaReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Target vs. Media Profile Report");
    // Each percent column is followed by its own bar column, which is why the lambda below writes
    // each value twice.
    m_columns.append(CColumnItem(0.3, QStringLiteral("\nMarket Profile Groups"), 0, false));
    m_columns.append(CColumnItem(0.11, QStringLiteral("Target\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.2, 1));
    m_columns.append(CColumnItem(0.11, QStringLiteral("Media\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.2, 1));
}

void CTargetVsMediaBarReport::FillProfileRows(const QList<uint> &mediaCodes)
{
    FillRows(mediaCodes, [this](int row, double target, double media) {
        SetNumberCell(row, 1, kPercentFormat, target);
        SetNumberCell(row, 2, kPercentFormat, target);
        SetNumberCell(row, 3, kPercentFormat, media);
        SetNumberCell(row, 4, kPercentFormat, media);
    });
}
