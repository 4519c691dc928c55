#pragma once

#include "chartlib/ChartModel.h"
#include "report/LogoGeometry.h"
#include "output/ReportGridPrinter.h"
#include "report/ReportHeading.h"
#include "common/MediaRef.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CReportBase;
class CReportPageDrawer;
class CReportPrinter;
class IPrintLogo;
class IUserNotifier;
class QPainter;

// The graphs of a report window as printing draws them.
class IPrintedGraphs
{
public:
    virtual ~IPrintedGraphs() = default;
    virtual int Count() const = 0;
    // The cells of the graphs in the area, laid out by the report's layout value.
    virtual QList<KEdges> LayoutCells(const KEdges &area, int layout) = 0;
    // Draws graph i into the cell; the value is what the report turns into its table rows.
    virtual int Draw(int graph, QPainter &painter, const KEdges &cell) = 0;
    // The value Draw returns for graph i, known before it is drawn.
    virtual int DrawValue(int graph) const = 0;
    // How graph i, a pie, fits the cell: its label size and radius; nothing for other graphs.
    virtual SPieFit FittedPie(int graph, QPainter &painter, const KEdges &cell) = 0;
    // The fit graph i, a pie, keeps to; nothing for none.
    virtual void SetPieCeiling(int graph, const SPieFit &fit) = 0;
    // The height graph i needs on a printed page, for a text line of the given height.
    virtual int GetPrintHeight(int graph, int textHeight) const = 0;
    virtual int GetSeriesCount(int graph) const = 0;
    virtual QStringList GetRowLabels(int graph) const = 0;
    virtual double GetDataValue(int graph, int row, int series) const = 0;
};

// Renders a report, page by page, into a page printer: the heading and footers of every page,
// the grid's rows (all of them or the selected ones) or the graphs, the notice page and the
// page of respondent-base names. On paper the rows run over as many pages as they need; a
// picture (the clipboard) is one page, long enough for all its rows, without the notice and
// base-names pages.
class CReportPageRenderer
{
public:
    static const QString NoRoomMessage;

    CReportPageRenderer(CReportBase &report, const CReportHeading &heading, const CPrintedGrid &grid,
                        const CMediaRef &highlight);
    virtual ~CReportPageRenderer();

    void SetLogo(IPrintLogo *logo) { m_logo = logo; }
    void SetSummaryLines(const QStringList &lines) { m_summary = lines; }
    // The window's graphs, and whether the graph view is on.
    void SetGraphs(IPrintedGraphs *graphs, bool graphView)
    {
        m_graphs = graphs;
        m_graphView = graphView;
    }
    void SetNotifier(IUserNotifier *notifier) { m_notifier = notifier; }
    void SetYear(int year) { m_year = year; }
    // Whether a picture carries the footer lines.
    void SetClipWithFooters(bool on) { m_clipWithFooters = on; }

    // Renders into the printer: on paper the selected rows only when the print dialog's
    // selection option was chosen and rows are selected; in a picture the selected rows
    // whenever there are any.
    virtual void RenderPage(CReportPrinter &printer, bool toPaper, bool selectionChosen);
    virtual void PrintCopies(int copies, bool selectedOnly);
    virtual void PrintPages(bool selectedOnly, const QStringList &footers);
    // Returns the rows printed; 0 when not one row fits. The first page of the graph view
    // returns the rows printed under its graphs, or all of them when it prints none.
    virtual int PrintReportPage(const QStringList &footers, int firstRow);
    virtual void StartPrintPage(const QStringList &footers);
    virtual void PrintPageTop();
    virtual void PrintSummaryLines();
    virtual void PrintSummaryCell(int index, int x);
    virtual void PrintNoticePage(const QStringList &footers);
    // The graphs and the table under them; returns the grid rows printed there, all of them
    // when the table is not made of grid rows.
    virtual int PrintGraphs();
    virtual int GraphFooterHeight();
    virtual void PrintGraphTable(int rows);
    virtual void PrintGraphTableHeader(QList<KEdges> &columnRects);
    virtual void PrintCellText(const QString &text, KEdges rect, int alignment);
    virtual QString FormatGraphValue(int graph, int row, int series) const;
    virtual QStringList BuildFooterLines();
    // The respondent-base names printed on their own page; empty when the caption names them.
    QStringList BaseNames() const;

    // The printer of the running rendering; null otherwise.
    CReportPrinter *Printer() const { return m_printer; }
    // The grid rows chosen for the running (or last) rendering.
    const QList<uint> &PrintedRows() const { return m_rows; }
    bool IsToPaper() const { return m_toPaper; }

private:
    CReportBase &m_report;
    CReportHeading m_heading;
    const CPrintedGrid &m_grid;
    CMediaRef m_highlight;
    IPrintLogo *m_logo = nullptr;
    IPrintedGraphs *m_graphs = nullptr;
    IUserNotifier *m_notifier = nullptr;
    QStringList m_summary;
    QList<uint> m_rows;
    CReportPrinter *m_printer = nullptr;
    std::unique_ptr<CReportPageDrawer> m_drawer;
    std::unique_ptr<CReportGridPrinter> m_gridPrinter;
    int m_year = 0;
    bool m_graphView = false;
    bool m_graphPagePrinted = false;
    bool m_toPaper = true;
    bool m_clipWithFooters = true;
};
