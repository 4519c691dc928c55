/*
 * Compares one medium, or the first chosen combo, with the market for each chosen target. The
 * constructor sets the two index pages, the options and the fixed market line. ChooseMedia
 * rebuilds m_mediaCombos after each accepted choice. PrepareCompute lays out five columns.
 * FillCells derives each target's market percent, audience percent and index, then appends the
 * combo's definition lines. GetRowCount counts the targets plus those definition lines, which
 * matches the rows FillCells writes.
 */
#include "reports/audience/MarketIndexMultiTargetReport.h"

#include "common/NumericHelpers.h"
#include "survey/SurveyBase.h"


namespace {

const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kIndexFormat = QStringLiteral("%5.0f");

QString CountText(int count)
{
    // The count goes through a report cell so that footnote numbers read the same as grid numbers.
    return MakeReportCell(QStringLiteral("%5.0f"), count).CellDisplayText();
}

} // namespace

CMarketIndexMultiTargetReport::CMarketIndexMultiTargetReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                             const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    // The list is built here as well, so item counts and names can be answered before any media
    // choice.
    m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);

    m_title = QStringLiteral("Market Index, Multiple Target Single Media Report");
    // The rows stay in the order the targets were chosen.
    m_cells.SetSortAfterCompute(false);
    m_pages.AddPage(QStringLiteral("Cume Index"), 0, CPageList::IndexPage);
    m_pages.AddPage(QStringLiteral("Most Often Index"), 0, CPageList::MostOftenPage | CPageList::IndexPage);
    // Option texts 6 and 7 stay empty: the report offers no options of its own.
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphsAllowed | CReportOptions::SortableColumns);

    // The market line, cell by cell as the columns lie; its last cell has no column.
    CCellRow &market = m_options.TopRow();
    // The market line gets its own cells, appended in the same order as the five columns, plus one
    // highlighted cell beyond them.
    market.SetTag(0);
    market.append(MakeTextCell(QStringLiteral(" MARKET INDEX = 100"), -1));
    market.append(MakeTextCell(QStringLiteral("100.0"), 100000));
    // Both profile percent columns show one decimal in every row, the market's included.
    market.append(MakeTextCell(QStringLiteral("100.0"), 100000));
    market.append(CReportCell(QStringLiteral("100"), 1000000));
    market.append(CReportCell(QStringLiteral("%3.0f"), 100));
    CReportCell highlighted = MakeTextCell(QString(), 0);
    highlighted.MarkCell();
    market.append(highlighted);

    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdHorizontalBar, KConst::CmdVerticalBar, KConst::CmdMaleFemaleTotal, KConst::CmdToggle3D,
         KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts, KConst::CmdGraphColors, KConst::CmdRotate3D,
         KConst::CmdBarSize, KConst::CmdGraphBackground, KConst::CmdExportGraph, KConst::CmdGraphDefaults,
         KConst::CmdSaveGraphOptions, KConst::CmdLoadGraphOptions});
}

int CMarketIndexMultiTargetReport::GetTargetArity()
{
    // -1 allows any number of targets.
    return -1;
}

int CMarketIndexMultiTargetReport::GetMediaArity()
{
    return 1;
}

bool CMarketIndexMultiTargetReport::ChooseMedia()
{
    // A refused or cancelled choice returns at once and leaves the previous list in place.
    if (!CReportBase::ChooseMedia())
        return false;
    m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);
    return true;
}

int CMarketIndexMultiTargetReport::GetRowCount() const
{
    // Counts the targets plus the combo definition lines placed below them.
    return m_mediaCombos.CountRowsWithDefinitions(m_targets.GetCount());
}

void CMarketIndexMultiTargetReport::PrepareCompute()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.35, QStringLiteral("\n\nTargets"), 0, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Market\nProfile\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Audience\nProfile\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Audience\nProfile\nIndex"), 1, false));
    // This fifth column has no heading; FillCells puts the index into it a second time.
    m_columns.append(CColumnItem(0.25, 1));
}

void CMarketIndexMultiTargetReport::FillCells()
{
    // The medium, or the first chosen combo's members; a choice that holds neither (the
    // selection does not let one through) reports on nobody.
    QList<uint> codes;
    // With no item, codes stays empty and the selections below run on that empty list.
    if (m_mediaCombos.GetItemCount() > 0)
        m_mediaCombos.GetItemCodes(0, codes);
    // On the most-often page the medium's codes are swapped for their most-often codes before the
    // audience is selected.
    if (m_pages.PageHas(CPageList::MostOftenPage))
        m_survey->ToMstIndexes(codes);
    // The medium's audience in the gender base becomes the report's media set.
    ComputeBaseTotals(&codes);

    // The same set receives the market selection and then the audience selection for each target.
    CRespondentSet having;
    const int targets = m_targets.GetCount();
    for (int i = 0; i < targets; ++i) {
        const int code = static_cast<int>(m_targets.GetCode(i));
        m_survey->SelectOne(code, false, m_base, having);
        // The market percent is the target's weighted persons over the base's persons; 200 of 1000
        // gives 20.0.
        const double market = Quotient(m_survey->WeightedCount(having), m_basePersons) * 100.0;
        m_survey->SelectOne(code, false, m_mediaSet, having);
        // The audience percent is the target's persons within the media set; 100 of 400 gives
        // 25.0, and WholeIndex then takes the audience percent against the market percent.
        const double audience = Quotient(m_survey->WeightedCount(having), m_mediaPersons) * 100.0;
        const double index = WholeIndex(audience, market);
        // The target's code goes with its name into the first cell.
        m_cells.Cell(i, 0).SetValue(m_targets.GetName(i), code, false);
        m_cells.Cell(i, 1).Init(kPercentFormat, market);
        m_cells.Cell(i, 2).Init(kPercentFormat, audience);
        m_cells.Cell(i, 3).Init(kIndexFormat, index);
        // The index is written a second time, into the untitled fifth column.
        m_cells.Cell(i, 4).Init(kIndexFormat, index);
    }

    QStringList lines;
    m_mediaCombos.GetDefinitionLines(lines);
    // row starts just after the last target row, and each AddLabelRow call is handed this same
    // variable.
    int row = targets;
    for (const QString &line : lines)
        m_cells.AddLabelRow(row, 0, line);
}

// This report adds no heading lines.
void CMarketIndexMultiTargetReport::GetHeadingInfo(QStringList &) {}

void CMarketIndexMultiTargetReport::GetSelectionLines(QStringList &out)
{
    // With no chosen item the line shows "Media:" followed by nothing.
    const QString name = m_mediaCombos.GetItemCount() > 0 ? m_mediaCombos.GetItemName(0) : QString();
    out.append(QStringLiteral("Media:\t") + name);
}

void CMarketIndexMultiTargetReport::GetExtraFootnote(QString &out)
{
    // The two counts are whatever m_baseRespondents and m_mediaRespondents hold when the footnote
    // is asked for.
    out = QStringLiteral("MARKET PROFILE IS BASED ON ") + CountText(m_baseRespondents)
        + QStringLiteral(" RESPONDENTS. AUDIENCE PROFILE IS BASED ON ") + CountText(m_mediaRespondents)
        + QStringLiteral(" RESPONDENTS");
}
