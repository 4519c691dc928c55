#pragma once

#include "chart/GraphTemplate.h"
#include "chartlib/ChartPropertyTable.h"
#include "report/ReportCell.h"

#include <QColor>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CReportBase;
class QObject;
class QPainter;

// The rows of the page a graph charts, as the report window's grid shows them: every row an
// array of cells. Refill is asked for after the report switched gender, so that the rows
// show the report's cells again.
class IGraphGridRows
{
public:
    virtual ~IGraphGridRows() = default;

    virtual int GetRowCount() const = 0;
    // A copy of a cell; a fresh cell (value 0, "%3.0f") for a row or column the grid lacks.
    virtual CReportCell GetCell(int row, int column) const = 0;
    virtual void Refill() = 0;
};

// The page rows read straight from a report, in the grid's order: the report's top row first
// when it is shown as a grid line (tag 0), then the page's rows.
class CReportPageRows : public IGraphGridRows
{
public:
    explicit CReportPageRows(CReportBase &report) : m_report(report) { Refill(); }

    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    CReportCell GetCell(int row, int column) const override;
    void Refill() override;

private:
    CReportBase &m_report;
    QList<CReportCellArray> m_rows;
};

// Something a graph keeps in its create record so that it outlives the graph (the titles
// and label font of a drawn graph).
class CGraphAttachment
{
public:
    virtual ~CGraphAttachment() = default;
};

// What the report window hands a new graph, one record per graph position. The window
// reuses the records when it makes its graphs anew; what a graph attached stays.
struct CGraphCreateInfo
{
    quint32 style = 0;
    int graphIndex = 0;
    int controlId = 0;
    QRect rect;
    CReportBase *report = nullptr;
    IGraphGridRows *grid = nullptr;
    std::unique_ptr<CGraphAttachment> titleSet;
    std::unique_ptr<CGraphAttachment> labelFont;
    QObject *window = nullptr;
};

// The window's records, one per graph.
class CGraphElementArray
{
public:
    // Releases what every record holds and makes n fresh records with empty rectangles.
    void Reset(int n);
    int GetSize() const { return static_cast<int>(m_records.size()); }
    CGraphCreateInfo &At(int i) { return m_records.at(i); }

private:
    std::vector<CGraphCreateInfo> m_records;
};

// The cells of one to six graphs in the graph area, in row order. One graph takes the
// whole area, two split it side by side, three to six use a grid of 3 columns and 2 rows
// (three and four use its first cells). With five graphs the middle of the lower row stays
// empty: it is left out of the cells and handed back through emptyCell.
QList<QRect> LayoutGraphCells(const QRect &area, int n, QRect *emptyCell = nullptr);

// A graph of a report page, drawn by the chart library or by the program itself. The
// window, the graph menu and the graph dialogs drive every graph through these operations.
class CReportGraph
{
public:
    virtual ~CReportGraph() = default;

    virtual int GetStatus() = 0;
    virtual int GetGraphBorderStyle() { return GetBorderStyle(1); }
    virtual int GetLegendBorderStyle() { return GetBorderStyle(6); }
    virtual int GetGridStyle() { return 0; }
    virtual int GetBackgroundColor() { return 0; }
    virtual int GetBorderStyle(int) { return 0; }
    // The graph's window: a widget when the window shows graphs, else the chart itself.
    virtual QObject *GetWindowHandle() = 0;
    virtual int GetSeriesCount() { return 0; }
    virtual int GetElevation() { return 0; }
    virtual int GetRotation() { return 0; }
    virtual int GetDistance() { return 0; }
    virtual int GetBarGap() { return 0; }
    virtual int GetTickCount(int) { return 0; }
    virtual int GetTickStyle() { return 0; }
    virtual int GetSeriesColor(int) { return 0; }
    virtual int GetSeriesPattern(int) { return 0; }
    // Accessors of the titles for the title dialogs.
    virtual CChartProperty GetBottomTitleProperty() { return {}; }
    virtual CChartProperty GetLeftTitleProperty() { return {}; }
    virtual CChartProperty GetRightTitleProperty() { return {}; }
    virtual CChartProperty GetTopTitleProperty() { return {}; }
    virtual CChartProperty GetLeftTitleOrientationProperty() { return {}; }
    virtual CChartProperty GetRightTitleOrientationProperty() { return {}; }

    // 0 sets the clicked status back, so the window acts on a click once.
    virtual void SetStatus(int status) = 0;
    virtual void SetBorderStyle(int, int) {}
    virtual void SetGridStyle(int) {}
    virtual void SetBackgroundColor(int) {}
    virtual void SetTitle(const QString &) {}
    virtual void SetPieType() {}
    virtual void SetElevation(int) {}
    virtual void SetBarType(bool) {}
    virtual void SetStacked() {}
    virtual void SetHorizontalBars() {}
    virtual void SetLineType() {}
    virtual void SetRotation(int) {}
    virtual void SetDistance(int) {}
    virtual void SetBarGap(int) {}
    virtual void SetTickCount(int, int) {}
    virtual void SetTickStyle(int) {}
    virtual void SetSeriesColor(int, int) {}
    virtual void SetSeriesPattern(int, int) {}
    // The colour the graph draws its item (bar, slice or stacked part) k in, and a colour to
    // draw it in, whatever the graph keeps its colours as: chart colour indexes or RGB values.
    // Invalid where the graph has no such item.
    virtual QColor GetItemColor(int) { return QColor(); }
    virtual void SetItemColor(int, const QColor &) {}
    virtual void SetSeriesCopyFlag(bool) {}
    // The trend-line kind (0 none, 8 straight, 16 curve) and its parameter.
    virtual void SetRange(int, int) {}
    virtual void ToggleDataLabels() {}
    // Draws into a printer or picture; the rectangle is in the painter's device units.
    virtual int Draw(QPainter &, const QRect &) { return 0; }
    // How a pie drawn into the rectangle would fit it (nothing for a graph that is no pie),
    // and the fit pies keep to (nothing for none).
    virtual SPieFit FittedPie(QPainter &, const QRect &) { return {}; }
    virtual void SetPieCeiling(const SPieFit &) {}
    // What Draw returns, without drawing.
    virtual int GetPointCount() { return 0; }
    virtual void Refresh() {}
    virtual void RefreshView() {}
    // Writes the graph as a bitmap file; true when the file was written.
    virtual bool ExportBitmap(const QString &) { return false; }
    virtual bool HasLegend() { return false; }
    virtual void SetExplode(int) {}
    virtual bool IsPie() { return false; }
    virtual bool GetFont(int, SLogFontRecord &) { return false; }
    virtual void GetLabels(QStringList &) {}
    virtual void SetFont(int, const SLogFontRecord &) {}
    virtual void ApplyReportOption512() {}
    virtual float GetDataValue(int, int) { return 0.0f; }
    virtual void GetRowLabels(QStringList &out) { out.clear(); }
    // Loads the current page into the graph with the template's settings.
    virtual void ApplyTemplate(const CGraphTemplate &graphTemplate) = 0;
    // The height the graph needs on a printed page, for a text line of this height.
    virtual int GetPrintHeight(int textHeight) { return textHeight; }
    virtual void ClearLabels() {}
    // Makes the graph's window in the record's cell; the result is the graph's own (1 for a
    // chart, what a drawn graph's InitGraph gives).
    virtual int Create(CGraphCreateInfo &info) = 0;
    virtual void AddLabel(const QString &) {}
};

// The graphs of a report window, in their order; the window owns them.
using CReportGraphList = QList<CReportGraph *>;
