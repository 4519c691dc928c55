/*
 * Builds two reports that compare media items across a list of targets. CDoubleMediaReport takes
 * exactly two items and adds a difference column. CMultiMediaComparisonReport takes one to
 * MaxItems items and shows them in an order the user picks. Both get the same eight pages and
 * settings from SetComparisonSettings, and both compute each cell with ComputeComparisonValue,
 * whose measure follows the current page number. A media choice runs ChooseItems, which asks again
 * until the count is accepted, then asks for the first item or the order and stores m_lastChoice.
 * Any refusal restores the last accepted choice.
 */
#include "reports/audience/MediaComparisonReports.h"

#include "common/NumericHelpers.h"
#include "common/Numbers.h"
#include "survey/SurveyBase.h"

namespace {

// The measure of the current page for the audience of the list item (any of its codes) in the
// target: persons on pages 0 and 4, rating on 1 and 5, composition on 2 and 6, index on any
// other; most-often codes on most-often pages.
void ComputeComparisonValue(const CSurveyBase &survey, const CRespondentSet &base, const CPageList &pages,
                            const CMediaComboList &list, int position, int target, double &value,
                            QString &format)
{
    // The item's codes are the medium's own codes, or a combo's members' codes.
    QList<uint> codes;
    list.GetItemCodes(position, codes);
    if (pages.PageHas(CPageList::MostOftenPage))
        survey.ToMstIndexes(codes);
    CRespondentSet audience;
    // The audience is every base respondent who has any one of the codes.
    survey.SelectAny(codes, false, base, audience);
    const double audiencePersons = survey.WeightedCount(audience);
    CRespondentSet inBoth;
    // inBoth is the audience narrowed to the target, and all four measures depend on it.
    survey.SelectOne(target, false, audience, inBoth);
    const double both = survey.WeightedCount(inBoth);
    // Composition is the audience's share in the target; 100 of 400 audience persons gives 25.0.
    const double composition = Quotient(both, audiencePersons) * 100.0;
    CRespondentSet inTarget;
    survey.SelectOne(target, false, base, inTarget);
    // Target persons are counted across the whole base, not just the audience, for the rating and
    // the index.
    const double targetPersons = survey.WeightedCount(inTarget);

    // The cases match page numbers in the order SetComparisonSettings adds the pages, so pages 3
    // and 7 reach the default case.
    switch (pages.GetCurrentPage()) {
    case 0:
    case 4:
        // Persons pages show the weighted count of the audience in the target.
        value = both;
        format = QStringLiteral("%5.0f");
        break;
    case 1:
    case 5:
        // The rating is the target's share reached by the item; 100 of 400 target persons gives
        // 25.0.
        value = Quotient(both, targetPersons) * 100.0;
        format = QStringLiteral("%3.1f");
        break;
    case 2:
    case 6:
        value = composition;
        format = QStringLiteral("%3.1f");
        break;
    default: {
        // The target's share of the base divides the composition; a base of 2000 with 400 in the
        // target gives 20.0, and a composition of 25.0 then gives an index of 125.
        const double share = Quotient(targetPersons, survey.WeightedCount(base)) * 100.0;
        value = Quotient(composition, share) * 100.0;
        format = QStringLiteral("%5.0f");
        break;
    }
    }
}

// The settings and pages both comparison reports share: user combos offered, column heads
// sort, rows kept in the order chosen; one page per measure, cume then most often.
void SetComparisonSettings(CReportOptions &options, CPageList &pages, CGridTable &cells)
{
    // Rows stay in the order the targets were chosen.
    cells.SetSortAfterCompute(false);
    options.SetFlags(CReportOptions::OfferCombos | CReportOptions::SortableColumns);
    // Option text 7 is left empty for both reports.
    options.SetText(7, QString());
    // These eight pages must keep this order because ComputeComparisonValue picks its measure by
    // page number.
    pages.AddPage(QStringLiteral("Media Cume Persons"), 0, 0);
    pages.AddPage(QStringLiteral("Media Cume Ratings"), 0, 0);
    pages.AddPage(QStringLiteral("Cume Audience Composition"), 0, 0);
    pages.AddPage(QStringLiteral("Cume Target Index"), 0, CPageList::IndexPage);
    pages.AddPage(QStringLiteral("Media Most Often Persons"), 0, CPageList::MostOftenPage);
    pages.AddPage(QStringLiteral("Media Most Often Ratings"), 0, CPageList::MostOftenPage);
    pages.AddPage(QStringLiteral("Most Often Audience Composition"), 0, CPageList::MostOftenPage);
    pages.AddPage(QStringLiteral("Most Often Target Index"), 0, CPageList::MostOftenPage | CPageList::IndexPage);
}

// Respondents of the base who have any of the codes.
int CountAudience(const CSurveyBase &survey, const CRespondentSet &base, const QList<uint> &codes)
{
    CRespondentSet audience;
    survey.SelectAny(codes, false, base, audience);
    // Count is the unweighted number of respondents, unlike the weighted figures shown in the
    // cells.
    return survey.Count(audience);
}

QString AudienceFootnote(const QString &label, int respondents, int baseRespondents)
{
    // Both numbers are formatted as integers by CReportCell::FormatInteger.
    return label + QStringLiteral(" AUDIENCE ANALYSIS BASED ON ") + CReportCell::FormatInteger(respondents)
           + QStringLiteral(" RESPONDENTS OUT OF THE TOTAL SAMPLE OF ") + CReportCell::FormatInteger(baseRespondents)
           + QStringLiteral(" BASE # OF RESPONDENTS");
}

// The combos' definition lines as text rows of the first column, from the row on.
void AddDefinitionRows(CGridTable &cells, const CMediaComboList &list, int row)
{
    QStringList lines;
    list.GetDefinitionLines(lines);
    // std::as_const keeps the range loop from detaching the shared list.
    for (const QString &line : std::as_const(lines))
        cells.AddLabelRow(row, 0, line);
}

// The number of chosen media and combos.
int ChosenItemCount(const CItemList &media, const QList<uint> &combos)
{
    // Single media and chosen combos are counted together.
    return media.GetCount() + static_cast<int>(combos.size());
}

} // namespace

// ---- Double Media Comparison ----

CDoubleMediaReport::CDoubleMediaReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    // The list is built here as well, so item counts and names answer before any choice.
    m_mediaList.Build(&m_media, &m_combos, &m_chosenCombos);
    m_title = QStringLiteral("Double Media Comparison Report");
    SetComparisonSettings(m_options, m_pages, m_cells);
    // Option 6 is labelled here; BuildColumns sizes the difference column by option value 0.
    m_options.SetText(6, QStringLiteral("Hide Difference Column"));
}

int CDoubleMediaReport::GetTargetArity()
{
    return -1;
}

int CDoubleMediaReport::GetMediaArity()
{
    // Two media are asked for.
    return 2;
}

bool CDoubleMediaReport::ChooseMedia()
{
    // The lambda lets ChooseItems repeat the base selection as many times as it needs.
    return ChooseItems([this] { return CReportBase::ChooseMedia(); });
}

bool CDoubleMediaReport::ChooseItems(const std::function<bool()> &select)
{
    // The refused combos stay chosen while the selection asks again, so that it ticks them.
    const bool showing = ChosenItemCount(m_lastChoice.media, m_lastChoice.combos) > 0;
    for (;;) {
        if (!select())
            break;
        if (AcceptsItemCount()) {
            // Only an accepted count of two moves on to asking which item comes first.
            AskFirstItem();
            return true;
        }
        if (showing)
            break;
    }
    // A cancelled or refused choice puts back the media and combos last accepted.
    m_media = m_lastChoice.media;
    m_chosenCombos = m_lastChoice.combos;
    return false;
}

bool CDoubleMediaReport::ChooseTwoMedia()
{
    // Checks the current selection without asking again, and restores the last accepted choice on
    // refusal.
    if (!AcceptsItemCount()) {
        m_media = m_lastChoice.media;
        m_chosenCombos = m_lastChoice.combos;
        return false;
    }
    AskFirstItem();
    return true;
}

bool CDoubleMediaReport::AcceptsItemCount()
{
    // Exactly two items are accepted; any other count shows the message and is refused.
    if (ChosenItemCount(m_media, m_chosenCombos) == 2)
        return true;
    GetHost().ShowMessage(KNum::Format("You must select %d items", 2));
    return false;
}

void CDoubleMediaReport::AskFirstItem()
{
    // The list is rebuilt so that names 0 and 1 are the items just chosen.
    m_mediaList.Build(&m_media, &m_combos, &m_chosenCombos);
    // Only a click on the second name puts it first; a question closed without a choice
    // keeps the first item first.
    const bool secondFirst =
        GetHost().ChooseFirstMedia(m_mediaList.GetItemName(0), m_mediaList.GetItemName(1), m_itemKind) == 1;
    // With the second name clicked, m_firstItem is 1 and m_secondItem is 0; otherwise 0 and 1.
    m_firstItem = secondFirst ? 1 : 0;
    m_secondItem = secondFirst ? 0 : 1;
    // Only at this point is the choice stored as the one to restore later.
    m_lastChoice = {m_media, m_chosenCombos};
}

int CDoubleMediaReport::GetRowCount() const
{
    return m_mediaList.CountRowsWithDefinitions(m_targets.GetCount());
}

void CDoubleMediaReport::BuildColumns()
{
    // The item columns have empty headings until exactly two items exist.
    const bool chosen = m_mediaList.GetItemCount() == 2;
    m_columns.clear();
    m_columns.append(CColumnItem(0.4, QStringLiteral("Target"), 0, false));
    m_columns.append(CColumnItem(0.2, chosen ? m_mediaList.GetItemName(m_firstItem) : QString(), 1, false));
    m_columns.append(CColumnItem(0.2, chosen ? m_mediaList.GetItemName(m_secondItem) : QString(), 1, false));
    // The difference column is 0.1 wide times option value 0, so a value of 0 hides it.
    m_columns.append(CColumnItem(0.1 * m_options.GetValue(0), QStringLiteral("Difference"), 1, false));
}

void CDoubleMediaReport::PrepareCompute()
{
    BuildColumns();
}

void CDoubleMediaReport::ComputeCell(int position, int target, double &value, QString &format)
{
    ComputeComparisonValue(*m_survey, m_base, m_pages, m_mediaList, position, target, value, format);
}

void CDoubleMediaReport::FillCells()
{
    ComputeBaseTotals();
    const int targets = m_targets.GetCount();
    // Nothing to compare before two items were chosen.
    if (m_mediaList.GetItemCount() == 2) {
        for (int row = 0; row < targets; ++row) {
            const int target = static_cast<int>(m_targets.GetCode(row));
            double first = 0.0, second = 0.0;
            QString firstFormat, secondFormat;
            // Columns 1 and 2 follow the order picked in AskFirstItem, not the list order.
            ComputeCell(m_firstItem, target, first, firstFormat);
            ComputeCell(m_secondItem, target, second, secondFormat);
            m_cells.Cell(row, 0).SetValue(m_targets.GetName(row), target, false);
            m_cells.Cell(row, 1).Init(firstFormat, first);
            m_cells.Cell(row, 2).Init(secondFormat, second);
            // The difference is second minus first, so 20.0 and 25.5 give 5.5. It uses the first
            // item's format because both cells come from the same page.
            m_cells.Cell(row, 3).Init(firstFormat, second - first);
            // Equal figures are a difference of zero, not a missing figure; with neither
            // figure there is no difference to show.
            if (first != 0.0 || second != 0.0)
                m_cells.Cell(row, 3).ShowZero();
        }
    }
    // Definition rows are added even when fewer than two items are chosen.
    AddDefinitionRows(m_cells, m_mediaList, targets);
}

void CDoubleMediaReport::GetHeadingInfo(QStringList &out)
{
    // This report adds no heading lines.
    out.clear();
}

void CDoubleMediaReport::GetSelectionLines(QStringList &out)
{
    // Without exactly two items no selection lines are written.
    if (m_mediaList.GetItemCount() != 2)
        return;
    const QString label = m_options.GetText(2);
    out.append(label + QStringLiteral(" 1:\t") + m_mediaList.GetItemName(m_firstItem));
    out.append(label + QStringLiteral(" 2:\t") + m_mediaList.GetItemName(m_secondItem));
}

void CDoubleMediaReport::GetExtraFootnote(QString &out)
{
    out.clear();
    if (m_mediaList.GetItemCount() != 2)
        return;
    const QString label = m_options.GetText(2);
    QList<uint> codes;
    m_mediaList.GetItemCodes(m_firstItem, codes);
    out = AudienceFootnote(label + QStringLiteral(" 1"), CountAudience(*m_survey, m_base, codes), m_baseRespondents);
    // A CR LF pair separates the two footnotes.
    out += QStringLiteral("\r\n");
    m_mediaList.GetItemCodes(m_secondItem, codes);
    out += AudienceFootnote(label + QStringLiteral(" 2"), CountAudience(*m_survey, m_base, codes), m_baseRespondents);
}

int CDoubleMediaReport::GetGraphTableRows(int)
{
    // No graph table rows are given for this report.
    return 0;
}

// ---- Multi Media Comparison ----

CMultiMediaComparisonReport::CMultiMediaComparisonReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                         const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_mediaList.Build(&m_media, &m_combos, &m_chosenCombos);
    m_title = QStringLiteral("Multi Media Comparison Report");
    SetComparisonSettings(m_options, m_pages, m_cells);
    // Option text 6 is cleared because this report has no difference column.
    m_options.SetText(6, QString());
}

int CMultiMediaComparisonReport::GetTargetArity()
{
    return -1;
}

int CMultiMediaComparisonReport::GetMediaArity()
{
    return 2;
}

bool CMultiMediaComparisonReport::ChooseMedia()
{
    return ChooseItems([this] { return CReportBase::ChooseMedia(); });
}

int CMultiMediaComparisonReport::IndexOf(const QList<uint> &array, uint value)
{
    // indexOf gives -1 when the value is absent.
    return static_cast<int>(array.indexOf(value));
}

bool CMultiMediaComparisonReport::ChooseItems(const std::function<bool()> &select)
{
    // The refused combos stay chosen while the selection asks again, so that it ticks them.
    const bool showing = !m_order.isEmpty();
    for (;;) {
        if (!select())
            break;
        if (AcceptsItemCount())
            return OrderChosenItems();
        if (showing)
            break;
    }
    m_media = m_lastChoice.media;
    m_chosenCombos = m_lastChoice.combos;
    return false;
}

bool CMultiMediaComparisonReport::ChooseOrderedMedia()
{
    if (AcceptsItemCount())
        return OrderChosenItems();
    m_media = m_lastChoice.media;
    m_chosenCombos = m_lastChoice.combos;
    return false;
}

bool CMultiMediaComparisonReport::AcceptsItemCount()
{
    const int count = ChosenItemCount(m_media, m_chosenCombos);
    // Accepts from 1 to MaxItems items.
    if (count >= 1 && count <= MaxItems)
        return true;
    GetHost().ShowMessage(KNum::Format("You can only select a maximum of %d items", MaxItems));
    return false;
}

bool CMultiMediaComparisonReport::OrderChosenItems()
{
    const int count = ChosenItemCount(m_media, m_chosenCombos);
    // The list is rebuilt so the names shown for ordering are the items just chosen.
    m_mediaList.Build(&m_media, &m_combos, &m_chosenCombos);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(m_mediaList.GetItemName(i));
    QList<uint> order;
    // The returned order must hold exactly one entry per chosen item.
    bool chosen = GetHost().ChooseOrder(names, order, m_itemKind) && order.size() == count;
    // Every position once: no column may read past the list.
    for (uint position = 0; chosen && position < static_cast<uint>(count); ++position)
        chosen = IndexOf(order, position) >= 0;
    if (!chosen) {
        m_media = m_lastChoice.media;
        m_chosenCombos = m_lastChoice.combos;
        return false;
    }
    // m_order and m_lastChoice change together, and only when the order is accepted.
    m_order = order;
    m_lastChoice = {m_media, m_chosenCombos};
    return true;
}

int CMultiMediaComparisonReport::GetRowCount() const
{
    return m_mediaList.CountRowsWithDefinitions(m_targets.GetCount());
}

void CMultiMediaComparisonReport::BuildColumns()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.4, QStringLiteral("Target"), 0, false));
    // There is one column per ordered item, headed by option text 2 and a number starting at 1.
    for (int k = 1; k <= m_order.size(); ++k)
        m_columns.append(CColumnItem(0.1, m_options.GetText(2) + KNum::Format(" %d", k), 1, false));
}

void CMultiMediaComparisonReport::PrepareCompute()
{
    BuildColumns();
}

void CMultiMediaComparisonReport::ComputeCell(int position, int target, double &value, QString &format)
{
    ComputeComparisonValue(*m_survey, m_base, m_pages, m_mediaList, position, target, value, format);
}

void CMultiMediaComparisonReport::FillCells()
{
    ComputeBaseTotals();
    const int targets = m_targets.GetCount();
    for (int row = 0; row < targets; ++row) {
        const int target = static_cast<int>(m_targets.GetCode(row));
        m_cells.Cell(row, 0).SetValue(m_targets.GetName(row), target, false);
        // Column k+1 shows item m_order[k]; with the order {2,0,1}, column 1 shows item 2.
        for (int k = 0; k < m_order.size(); ++k) {
            double value = 0.0;
            QString format;
            ComputeCell(static_cast<int>(m_order[k]), target, value, format);
            m_cells.Cell(row, k + 1).Init(format, value);
        }
    }
    // Definition rows start just below the last target row.
    AddDefinitionRows(m_cells, m_mediaList, targets);
}

void CMultiMediaComparisonReport::GetHeadingInfo(QStringList &out)
{
    out.clear();
}

void CMultiMediaComparisonReport::GetSelectionLines(QStringList &out)
{
    for (int k = 0; k < m_order.size(); ++k) {
        out.append(m_options.GetText(2) + KNum::Format(" %d:\t", k + 1)
                   + m_mediaList.GetItemName(static_cast<int>(m_order[k])));
    }
}

void CMultiMediaComparisonReport::GetExtraFootnote(QString &out)
{
    out.clear();
    QList<uint> codes;
    for (int k = 0; k < m_order.size(); ++k) {
        m_mediaList.GetItemCodes(static_cast<int>(m_order[k]), codes);
        // Here the footnote counts use most-often codes on most-often pages.
        if (m_pages.PageHas(CPageList::MostOftenPage))
            m_survey->ToMstIndexes(codes);
        out += AudienceFootnote(m_options.GetText(2) + KNum::Format(" %d", k + 1),
                                CountAudience(*m_survey, m_base, codes), m_baseRespondents);
        // Each footnote, the last one included, ends with CR LF.
        out += QStringLiteral("\r\n");
    }
}

int CMultiMediaComparisonReport::GetNoteLineCount(bool withNote)
{
    // Five note lines are set aside when a note is asked for, and none otherwise.
    return withNote ? 5 : 0;
}

int CMultiMediaComparisonReport::GetGraphTableRows(int)
{
    // No graph table rows are given for this report.
    return 0;
}
