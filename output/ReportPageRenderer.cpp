/*
 * Renders a report as a paper print job or as a one-page picture. RenderPage sets up the printer,
 * a CReportPageDrawer and a CReportGridPrinter for the length of that one call and clears them
 * when it returns. Inside that call, PrintPages loops page by page: each page is started with the
 * heading, the optional summary lines and the footers, then filled either with graphs (the first
 * page of the graph view) or with grid rows from the grid printer. The other methods dereference
 * m_printer, m_drawer and m_gridPrinter, so they work only while a RenderPage call is running. On
 * paper the job ends with the notice page and the base-names page.
 */
#include "output/ReportPageRenderer.h"

#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "report/ReportBase.h"
#include "report/ReportCell.h"
#include "output/ReportFooter.h"
#include "report/ReportOptions.h"
#include "output/ReportPageDrawer.h"
#include "output/ReportPrinter.h"
#include "selection/BaseLabelDisplay.h"

#include <QDate>
#include <QPainter>

#include <algorithm>

const QString CReportPageRenderer::NoRoomMessage =
    QStringLiteral("The page has no room left for the report's rows.\nPrinting was stopped.");

CReportPageRenderer::CReportPageRenderer(CReportBase &report, const CReportHeading &heading,
                                         const CPrintedGrid &grid, const CMediaRef &highlight)
    : m_report(report), m_heading(heading), m_grid(grid), m_highlight(highlight),
      m_year(QDate::currentDate().year())
{
}

CReportPageRenderer::~CReportPageRenderer() = default;

void CReportPageRenderer::RenderPage(CReportPrinter &printer, bool toPaper, bool selectionChosen)
{
    m_printer = &printer;
    m_toPaper = toPaper;
    // The drawer and grid printer are built anew for each rendering, so the column fit and frame
    // state the grid printer keeps do not carry over between jobs.
    m_drawer = std::make_unique<CReportPageDrawer>(printer, m_heading, m_logo);
    m_gridPrinter = std::make_unique<CReportGridPrinter>(m_report, m_grid, m_highlight);
    // The destructor clears the per-rendering state on every way out, including the early return
    // after the no-room message and exceptions.
    struct Reset
    {
        CReportPageRenderer *self;
        ~Reset()
        {
            self->m_printer = nullptr;
            self->m_drawer.reset();
            self->m_gridPrinter.reset();
        }
    } reset{this};

    QList<uint> selection;
    const bool selected = m_grid.GetRowIndexes(true, selection) > 0;
    // On paper with the selection option not chosen, all rows print even when some are selected; a
    // picture uses the selection whenever any row is selected.
    const bool selectedOnly = toPaper ? (selectionChosen && selected) : selected;
    PrintCopies(1, selectedOnly);
}

void CReportPageRenderer::PrintCopies(int copies, bool selectedOnly)
{
    QStringList footers;
    // With no footers wanted, the empty list leaves the footer area of each page blank.
    if (m_toPaper || m_clipWithFooters)
        footers = BuildFooterLines();
    for (int i = 0; i < copies; ++i)
        PrintPages(selectedOnly, footers);
}

void CReportPageRenderer::PrintPages(bool selectedOnly, const QStringList &footers)
{
    // Fills m_rows, which the grid and graph printing read for the rest of the job.
    const int total = m_grid.GetRowIndexes(selectedOnly, m_rows);
    // A picture is one page, as long as its rows need. On paper the graph view's page goes on
    // with the grid rows that did not fit under its graphs, so that either view prints the
    // same rows.
    const bool onePage = !m_toPaper;
    // Reset for each copy, so every copy starts with its graph page again.
    m_graphPagePrinted = false;
    int first = 0;
    do {
        // Taken before PrintReportPage, because that call marks the graph page as printed.
        const bool graphPage = m_graphView && !m_graphPagePrinted;
        const int printed = PrintReportPage(footers, first);
        if (onePage) {
            // A picture holds every row: rows left over ask for a page longer by their lines
            // (and one more, the place a page keeps free), on which the picture is drawn again.
            const int left = total - first - std::max(printed, 0);
            if (!graphPage && left > 0) {
                m_printer->SelectFont(CReportPrinter::BodyFont);
                m_printer->RequestExtraHeight((left + 1) * m_printer->LineHeight(1.0));
            }
            break;
        }
        // A graph page printing no rows under its graphs is allowed, since its rows continue on
        // the following pages.
        if (!graphPage && printed <= 0 && first < total) {
            // Not one row fits under the heading and above the footers: another page would
            // be just as empty, so the job stops here.
            if (m_notifier)
                m_notifier->ShowMessage(NoRoomMessage);
            return;
        }
        // After a graph page that returns every row, first reaches total and the loop ends.
        first += printed;
    } while (!onePage && first < total);
    if (!m_toPaper)
        return;
    PrintNoticePage(footers);
    m_drawer->PrintBaseLinesPage(BaseNames(), [this] { PrintPageTop(); }, footers);
}

QStringList CReportPageRenderer::BaseNames() const
{
    QStringList names;
    const CBaseLabelDisplay &bases = m_report.Bases();
    // Bases that are not initialised give no names, so PrintBaseLinesPage prints no page.
    if (bases.IsInitialised())
        bases.GetLines(names);
    return names;
}

int CReportPageRenderer::PrintReportPage(const QStringList &footers, int firstRow)
{
    StartPrintPage(footers);
    m_printer->SelectFont(CReportPrinter::BodyFont);
    // Only the first page of the graph view holds graphs; every later page prints grid rows. Both
    // branches end the page they started.
    if (m_graphView && !m_graphPagePrinted) {
        m_graphPagePrinted = true;
        const int printed = PrintGraphs();
        m_printer->EndPage();
        return printed;
    }
    // Bars are printed on grid pages; under graphs the table is printed without them.
    const int printed = m_gridPrinter->PrintPage(*m_printer, true, firstRow, m_rows);
    m_printer->EndPage();
    return printed;
}

void CReportPageRenderer::StartPrintPage(const QStringList &footers)
{
    m_printer->StartPage();
    PrintPageTop();
    m_printer->PrintFooterLines(footers);
}

void CReportPageRenderer::PrintPageTop()
{
    m_drawer->PrintHeading();
    if (!m_summary.isEmpty())
        PrintSummaryLines();
}

void CReportPageRenderer::PrintSummaryLines()
{
    m_printer->AdvanceLines(1.0);
    const KEdges page = m_printer->GetRect();
    const int w = page.Width();
    // Cells sit at thirds of the width, so a width of 900 places them at left, left + 300 and left
    // + 600. Each cell reaches to the right edge of the page.
    const int xs[3] = {page.left, page.left + w / 3, page.left + 2 * w / 3};
    for (int i = 0; i < m_summary.size(); ++i) {
        PrintSummaryCell(i, xs[i % 3]);
        // A line advance follows every third cell; the final advance ends a partly filled row, so
        // four cells take two lines.
        if (i % 3 == 2)
            m_printer->AdvanceLines(1.0);
    }
    m_printer->AdvanceLines(1.0);
}

void CReportPageRenderer::PrintSummaryCell(int index, int x)
{
    const KEdges page = m_printer->GetRect();
    // Only x matters here, because PrintCellText replaces the top and bottom with the current line
    // and the page bottom.
    PrintCellText(m_summary.value(index), KEdges{x, page.top, page.right, page.bottom}, 0);
}

void CReportPageRenderer::PrintNoticePage(const QStringList &footers)
{
    if (!m_toPaper)
        return;
    QStringList lines;
    m_report.GetExtraHeading(lines);
    const bool ppm = m_report.Pages().PageHas(CPageList::OutsideRatingsPage) && m_report.ThirdParty().IsPpm();
    // No page is started when there is neither extra heading text nor a notice to print.
    if (lines.isEmpty() && !ppm)
        return;
    StartPrintPage(footers);
    m_printer->AdvanceLines(1.0);
    m_drawer->PrintTextLines(lines, nullptr, CReportPrinter::AlignLeft);
    if (ppm)
        m_drawer->PrintPpmNotice();
    m_printer->EndPage();
}

int CReportPageRenderer::PrintGraphs()
{
    m_printer->AdvanceLines(1.0);
    KEdges area = m_printer->GetRect();
    // The graphs start one line below the current line.
    area.top += m_printer->LineHeight(1.0);
    const CReportOptions &options = m_report.Options();
    const int count = m_graphs ? m_graphs->Count() : 0;
    // The table row count comes from the last graph's draw value; 0 is passed when there are no
    // graphs.
    const int rows = m_report.GetGraphTableRows(count > 0 ? m_graphs->DrawValue(count - 1) : count);
    const bool withTables = !options.HasFlag(CReportOptions::PrintWithoutGraphTables);
    // A graph whose first series count is 3 gets the table from PrintGraphTable instead of grid
    // rows.
    const bool genderTable = count > 0 && m_graphs->GetSeriesCount(0) == 3;
    const bool gridTable = withTables && !genderTable && rows > 0;
    int footer = GraphFooterHeight();
    if (gridTable) {
        // Room under the graphs for every printed row (the heading, its rule and a line
        // either side), as long as the graphs keep almost half of the page.
        const int lineHeight = m_printer->LineHeight(1.0);
        const int needed = m_gridPrinter->GetHeadingHeight(m_printer->Painter()) +
                           (static_cast<int>(m_rows.size()) + 3) * lineHeight;
        // With a heading of 40, 20 rows and a line height of 10, 40 + 23 * 10 = 270 is reserved.
        // It is capped at 55% of the area, 550 for a height of 1000.
        footer = std::max(footer, std::min(needed, area.Height() * 55 / 100));
    }
    const bool twice = options.HasFlag(CReportOptions::OverviewPage) && withTables;
    // The overview page reserves the footer space twice.
    area.bottom -= twice ? 2 * footer : footer;

    if (count > 0) {
        const QList<KEdges> cells = m_graphs->LayoutCells(area, options.GetValue(3));
        // Only as many graphs as got a cell are drawn.
        const int drawn = std::min(count, static_cast<int>(cells.size()));
        // Pies printed together share one label size, the largest at which the most crowded
        // of them fits its labels, and one size, the largest at which each leaves its labels
        // room.
        SPieFit pies;
        for (int i = 0; i < drawn; ++i) {
            const SPieFit fit = m_graphs->FittedPie(i, m_printer->Painter(), cells[i]);
            if (fit.labelSize > 0)
                pies.labelSize = pies.labelSize == 0 ? fit.labelSize : std::min(pies.labelSize, fit.labelSize);
            if (fit.radius > 0)
                pies.radius = pies.radius == 0 ? fit.radius : std::min(pies.radius, fit.radius);
        }
        for (int i = 0; i < drawn; ++i) {
            // The shared ceiling applies only while each pie is drawn and is cleared afterwards,
            // so drawing outside printing is not held to it.
            m_graphs->SetPieCeiling(i, pies);
            m_graphs->Draw(i, m_printer->Painter(), cells[i]);
            m_graphs->SetPieCeiling(i, SPieFit());
        }
    }
    // Moving the line to the bottom of the graph area starts the table under the graphs.
    m_printer->SetLine(area.bottom);
    const int all = static_cast<int>(m_rows.size());
    // Returning every row makes PrintPages treat the job as done after the graph page.
    if (!withTables)
        return all;
    m_printer->SelectFont(CReportPrinter::BodyFont);
    if (genderTable) {
        PrintGraphTable(rows);
        return all;
    }
    if (!gridTable)
        return all;
    // The grid printer returns the page's row places, which can exceed the rows: 40 places with 25
    // rows gives 25.
    return std::min(all, m_gridPrinter->PrintPage(*m_printer, false, 0, m_rows));
}

int CReportPageRenderer::GraphFooterHeight()
{
    int height = m_gridPrinter->GetHeadingHeight(m_printer->Painter());
    // A report whose title matches this string exactly reserves a fixed 19 text lines below the
    // heading.
    if (m_report.GetTitle() == QLatin1String("Age Demo Analysis"))
        height += 19 * m_printer->Painter().fontMetrics().height();
    else if (m_graphs && m_graphs->Count() > 0)
        height += m_graphs->GetPrintHeight(0, m_printer->Painter().fontMetrics().height());
    return height;
}

void CReportPageRenderer::PrintGraphTable(int rows)
{
    QList<KEdges> rects;
    PrintGraphTableHeader(rects);
    const QStringList labels = m_graphs ? m_graphs->GetRowLabels(0) : QStringList();
    for (int i = 0; i < rows; ++i) {
        PrintCellText(labels.value(i), rects.value(0), 0);
        for (int j = 1; j < rects.size(); ++j)
            PrintCellText(FormatGraphValue(0, i, j - 1), rects[j], 2);
        m_printer->AdvanceLines(1.0);
    }
}

void CReportPageRenderer::PrintGraphTableHeader(QList<KEdges> &columnRects)
{
    columnRects.clear();
    m_printer->AdvanceLines(1.0);
    QPainter &painter = m_printer->Painter();
    const CColumnArray &columns = m_report.Columns();
    // The first printed column takes its label from report column 1 when column 0 has a nonzero
    // alignment, otherwise from column 0.
    const int searched = (!columns.isEmpty() && columns.at(0).GetAlignment() != 0) ? 1 : 0;
    for (int i = 0; i < m_printer->GetColumnCount(); ++i) {
        KEdges rect = m_printer->GetColumnRect(i);
        QString text;
        if (i == 0) {
            if (searched < columns.size())
                text = columns.at(searched).GetDisplayLabel();
        } else {
            text = m_printer->GetColumnText(i);
            const QRect extent = painter.boundingRect(rect.ToRect(), Qt::AlignLeft | Qt::AlignTop, text);
            // The other columns shrink to their text's extent, so values printed right-aligned
            // later line up with the end of the label.
            rect = KEdges::FromRect(extent);
        }
        painter.drawText(rect.ToRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        columnRects.append(rect);
    }
    m_printer->AdvanceLines(1.0);
    // The second advance leaves a blank line between the header and the values.
    m_printer->AdvanceLines(1.0);
}

void CReportPageRenderer::PrintCellText(const QString &text, KEdges rect, int alignment)
{
    rect.top = m_printer->GetLine();
    // The bottom is kept at least one unit below the top so the rectangle is never empty.
    rect.bottom = std::max(m_printer->GetBottom(), rect.top + 1);
    // Any alignment other than 2 prints left-aligned.
    const Qt::Alignment align = alignment == 2 ? Qt::AlignRight : Qt::AlignLeft;
    m_printer->Painter().drawText(rect.ToRect(), align | Qt::AlignTop | Qt::TextDontClip, text);
}

QString CReportPageRenderer::FormatGraphValue(int graph, int row, int series) const
{
    const double value = m_graphs ? m_graphs->GetDataValue(graph, row, series) : 0.0;
    // The value goes through MakeReportCell with a printf-style one-decimal format.
    return MakeReportCell(QStringLiteral("%3.1f"), value).CellDisplayText();
}

QStringList CReportPageRenderer::BuildFooterLines()
{
    QList<int> kinds;
    m_report.GetRowItemKinds(kinds);
    // The notice footer is built with an empty prefix, so the survey name follows it directly.
    return CReportFooter::BuildLines(m_report, kinds, CReportPageDrawer::BuildNoticeFooter(m_heading, QString(), m_year));
}
