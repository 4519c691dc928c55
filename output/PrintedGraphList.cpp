/*
 * Adapts a fixed list of report graphs to the print interface. Each call looks the graph up by
 * index and forwards to it, and an index outside the list yields zero, an empty fit or no labels
 * instead of a call.
 */
#include "output/PrintedGraphList.h"

#include "chart/ReportGraph.h"

QList<KEdges> CPrintedGraphList::LayoutCells(const KEdges &area, int layout)
{
    QList<KEdges> cells;
    // A positive layout sets how many cells the area is cut into, even when that differs from the
    // graph count; zero or less gives one cell per graph.
    const int count = layout > 0 ? layout : Count();
    for (const QRect &cell : LayoutGraphCells(area.ToRect(), count))
        cells.append(KEdges::FromRect(cell));
    return cells;
}

int CPrintedGraphList::Draw(int graph, QPainter &painter, const KEdges &cell)
{
    CReportGraph *g = At(graph);
    return g ? g->Draw(painter, cell.ToRect()) : 0;
}

SPieFit CPrintedGraphList::FittedPie(int graph, QPainter &painter, const KEdges &cell)
{
    CReportGraph *g = At(graph);
    return g ? g->FittedPie(painter, cell.ToRect()) : SPieFit();
}

void CPrintedGraphList::SetPieCeiling(int graph, const SPieFit &fit)
{
    if (CReportGraph *g = At(graph))
        g->SetPieCeiling(fit);
}

int CPrintedGraphList::DrawValue(int graph) const
{
    CReportGraph *g = At(graph);
    // The value reported for drawing is the graph's point count.
    return g ? g->GetPointCount() : 0;
}

int CPrintedGraphList::GetPrintHeight(int graph, int textHeight) const
{
    CReportGraph *g = At(graph);
    return g ? g->GetPrintHeight(textHeight) : 0;
}

int CPrintedGraphList::GetSeriesCount(int graph) const
{
    CReportGraph *g = At(graph);
    return g ? g->GetSeriesCount() : 0;
}

QStringList CPrintedGraphList::GetRowLabels(int graph) const
{
    QStringList labels;
    if (CReportGraph *g = At(graph))
        g->GetRowLabels(labels);
    return labels;
}

double CPrintedGraphList::GetDataValue(int graph, int row, int series) const
{
    CReportGraph *g = At(graph);
    return g ? g->GetDataValue(row, series) : 0.0;
}
