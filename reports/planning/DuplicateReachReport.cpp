#include "reports/planning/DuplicateReachReport.h"

#include "common/Constants.h"
#include "common/Numbers.h"
#include "report/ExportTarget.h"
#include "reports/planning/DupReachChart.h"
#include "reports/planning/DuplicationGraph.h"

namespace {

const QString kPageTitle = QStringLiteral("Duplicate Reach Analysis");
const QString kUnduplicated = QStringLiteral("UNDUPLICATED");

double Percent(double part, double whole)
{
    return whole != 0.0 ? part / whole * 100.0 : 0.0;
}

} // namespace

CDuplicateReachReport::CDuplicateReachReport(const CSurveyBase *survey, const CRespondentSet &base,
                                             const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Duplicate Reach Report");
    m_cells.SetSortAfterCompute(false);
    m_pages.RemoveAll();
    for (const char *view : {"Venn Diagram", "Proportional Overlapping Bars", "Stacked Bar", "Pie Chart",
                             "Horizontal Bar Graph", "Vertical Bar Graph"})
        m_pages.AddPage(QString::fromLatin1(view), 0, 0);
    // Graphs only, opened in the graph view, one graph of each page; combos with the media.
    m_options.SetFlags(CReportOptions::GraphsAllowed | CReportOptions::GraphPerPage
                       | CReportOptions::PrintWithoutGraphTables | CReportOptions::OverviewPage
                       | CReportOptions::GraphOnly | CReportOptions::OfferCombos);
    m_options.SetValue(3, 1);
    // The charts' bars three times as far apart as the template says.
    m_options.SetValue(5, 3);
    CTextIdArray &menu = m_options.GraphMenu();
    menu.clear();
    for (int command : {KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts, KConst::CmdGraphColors}) {
        const GraphMenuItem *item = KConst::FindGraphMenuItem(command);
        menu.Add(QLatin1String(item->label), item->commandId, item->graphOnly);
    }
}

CDuplicateReachReport::~CDuplicateReachReport()
{
    ReleaseListing();
}

void CDuplicateReachReport::ReleaseListing()
{
    m_listing.reset();
}

// ---- Choices ----

int CDuplicateReachReport::GetMediaArity()
{
    return 2;
}

bool CDuplicateReachReport::CheckTwoItems()
{
    if (m_media.GetCount() + m_chosenCombos.size() == 2)
        return true;
    GetHost().ShowMessage(KNum::Format("You must select %d items", 2));
    return false;
}

bool CDuplicateReachReport::ChooseMedia()
{
    // A choice of other than two items is refused: a report showing its pair keeps it, and
    // the chosen media and combos with it; one still opening asks again. The combos are read
    // first, so that the positions kept and the pair's follow the same combo file.
    const CComboMoves moves = RefreshCombos();
    if (m_listing)
        m_listing->MoveCombos(moves);
    // The refused combos stay chosen while the selection asks again, so that it ticks them.
    const CItemList media = m_media;
    const QList<uint> combos = m_chosenCombos;
    bool chosen = false;
    while (!chosen) {
        if (!CReportBase::ChooseMedia())
            break;
        chosen = CheckTwoItems();
        if (!chosen && m_listing)
            break;
    }
    if (!chosen) {
        m_media = media;
        m_chosenCombos = combos;
        return false;
    }
    CMediaGroupSet pair;
    pair.AddGroup(m_media, m_chosenCombos);
    ReleaseListing();
    m_listing = std::make_unique<CNetReachListing>();
    m_listing->SetGroups(pair);
    return true;
}

// ---- Computation ----

void CDuplicateReachReport::ComputeDuplication()
{
    ComputeBaseTotals();
    m_records.fill(CDuplicationRecord());
    if (!m_listing)
        return;
    // The combos as the Combo Builder last saved them.
    m_listing->MoveCombos(RefreshCombos());
    CNetReachContext context(m_survey, m_targetSet, m_pages.PageHas(CPageList::MostOftenPage), &m_combos);
    m_listing->Build(context);
    // The data rows: the two items (media first, then combos), then the pair's total. An item
    // whose combo the store no longer holds is missing and reaches nobody.
    QList<CNamedListItem> data;
    for (const CNamedListItem &row : std::as_const(context.rows)) {
        if (!row.IsFlagSet())
            data.append(row);
    }
    if (data.isEmpty())
        return;
    const CNamedListItem total = data.takeLast();
    const CNamedListItem none(0, QString(), 0, 0.0);
    const CNamedListItem first = data.value(0, none), second = data.value(1, none);

    const double persons = total.GetId();
    const double duplicated = first.GetId() + second.GetId() - persons;
    m_records[3] = {QString(KConst::TotalCombinedNetReach), persons, total.GetValue()};
    m_records[1] = {QStringLiteral("DUPLICATED"), duplicated, Percent(duplicated, persons)};
    const CNamedListItem items[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const double only = items[i].GetId() - duplicated;
        m_records[i * 2] = {items[i].GetName().trimmed().toUpper(), only, Percent(only, persons)};
    }
}

int CDuplicateReachReport::GetRowCount() const
{
    return 3;
}

void CDuplicateReachReport::PrepareCompute()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.4, QStringLiteral("Label"), 0, false));
    m_columns.append(CColumnItem(0.2, QStringLiteral("Value"), 1, false));
}

void CDuplicateReachReport::FillCells()
{
    ComputeDuplication();
    for (int i = 0; i < 3 && i < m_cells.GetRowCount(); ++i) {
        const CDuplicationRecord &record = m_records[i];
        m_cells.Cell(i, 0).SetValue(record.name, i, false);
        m_cells.Cell(i, 1).SetValue(QStringLiteral("%3.1f"), record.share > 0.0 ? record.share : 0.0, true);
    }
}

// ---- Texts ----

QString CDuplicateReachReport::FormatRecordLine(int k) const
{
    const CDuplicationRecord &record = m_records.at(k);
    const CReportCell persons = MakeReportCell(QStringLiteral("%5.0f"), record.persons > 0.0 ? record.persons : 0.0);
    return record.name + QStringLiteral(": ") + persons.GetText();
}

void CDuplicateReachReport::GetHeadingInfo(QStringList &out)
{
    out.append(kUnduplicated);
    out.append(FormatRecordLine(3));
    out.append(kUnduplicated);
    for (int k = 0; k < 3; ++k)
        out.append(QStringLiteral("\n") + FormatRecordLine(k));
}

void CDuplicateReachReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString()));
    out.append(QStringLiteral(" "));
}

void CDuplicateReachReport::GetPageTitle(QString &out, int)
{
    out = kPageTitle;
}

// ---- Graphs ----

void CDuplicateReachReport::GetSeriesLabels(QStringList &out)
{
    out.clear();
    for (int i = 0; i < 3; ++i)
        out.append(m_cells.HasCell(i, 0) ? m_cells.Cell(i, 0).CellDisplayText() : QString());
}

CReportGraph *CDuplicateReachReport::CreateGraph()
{
    switch (m_pages.GetCurrentPage()) {
    case 0: return new CVennGraphWnd;
    case 1: return new COverlapBarsGraphWnd;
    case 2: return new CDupReachChart(true);
    case 3: return new CDupReachChart(false);
    case 4:
    case 5: return new CReportChart;
    default: return nullptr;
    }
}

int CDuplicateReachReport::GetPageGraphKind()
{
    switch (m_pages.GetCurrentPage()) {
    case 2: return 3;
    case 3: return 0;
    case 4: return 2;
    case 5: return 1;
    default: return -1;
    }
}

void CDuplicateReachReport::GetGraphItemColors(QList<int> &out)
{
    // Chart colours 12 (255, 0, 0), 5 (128, 0, 128) and 9 (0, 0, 255): the drawn views' red,
    // their blend of red and blue, and blue.
    out = {12, 5, 9};
}

int CDuplicateReachReport::GetGraphTableRows(int)
{
    return 0;
}

// ---- Export ----

void CDuplicateReachReport::ExportReport(CExportTarget &target)
{
    target.SetChartHeaderRows(0);
    target.SetStartRow(17);
    target.AddSheet(QStringLiteral("Duplicate Reach Report"));
    target.AddTextRow({QStringLiteral("Medium"), QStringLiteral("Unduplicated Reach")});
    // Stacked bar, pie and line charts of the shares, labelled by the first column.
    CExportSheet request;
    request.append({3u, 0u, 4u});
    request.SetTitle(QStringLiteral("Share"));
    request.SetLabelColumn(0);
    request.SetValueColumns({1});
    target.MarkChartRow(request);
    for (int i = 0; i < 3 && i < m_cells.GetRowCount(); ++i) {
        CExportRow row;
        row.AddCell(CExportCell(m_cells.Cell(i, 0).GetText()));
        row.AddCell(CExportCell(m_cells.Cell(i, 1).CellDisplayText()));
        target.AddRow(row);
    }
    target.AddChart();
}
