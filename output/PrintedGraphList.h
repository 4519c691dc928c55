#pragma once

#include "output/ReportPageRenderer.h"

#include <QList>

class CReportGraph;

// A report window's graphs as printing draws them: laid out in the graph area as on screen,
// each drawn into its cell.
class CPrintedGraphList : public IPrintedGraphs
{
public:
    explicit CPrintedGraphList(const QList<CReportGraph *> &graphs) : m_graphs(graphs) {}

    int Count() const override { return static_cast<int>(m_graphs.size()); }
    QList<KEdges> LayoutCells(const KEdges &area, int layout) override;
    int Draw(int graph, QPainter &painter, const KEdges &cell) override;
    int DrawValue(int graph) const override;
    SPieFit FittedPie(int graph, QPainter &painter, const KEdges &cell) override;
    void SetPieCeiling(int graph, const SPieFit &fit) override;
    int GetPrintHeight(int graph, int textHeight) const override;
    int GetSeriesCount(int graph) const override;
    QStringList GetRowLabels(int graph) const override;
    double GetDataValue(int graph, int row, int series) const override;

private:
    CReportGraph *At(int graph) const { return m_graphs.value(graph, nullptr); }

    QList<CReportGraph *> m_graphs;
};
