#pragma once

#include "chartlib/ChartPropertyTable.h"
#include "reports/profile/QuickGraphLayout.h"

#include <QColor>
#include <QList>
#include <QRect>

#include <memory>
#include <vector>

class CQuickProfileKind;
class QObject;
class QPaintDevice;
class QPainter;

// One chart of the Quick Profile: a figure list drawn through its own chart property table
// in one of the layouts. The pane owns its chart (and the chart's window, when it has an
// owner window) and destroys it with itself.
class CQuickGraphPane
{
public:
    // The light background colour index the panes start with, and the cream it is drawn in:
    // the same as the printed page's ground, on which the dark bold labels stay readable (the
    // palette's colour of that index is a dark red).
    static constexpr int LightBackgroundIndex = 126;
    static QColor LightBackgroundColor() { return QColor(255, 254, 223); }

    // Sets the chart up on the rectangle of the owner window (none: a chart without window)
    // and charts the figures whose value is greater than 0. Small panes are those of the
    // overview page.
    CQuickGraphPane(QObject *owner, const QRect &rect, const QString &title, const CQuickSeriesList &figures,
                    int background, const CQuickGraphLayout &layout, bool small);
    ~CQuickGraphPane();
    CQuickGraphPane(const CQuickGraphPane &) = delete;
    CQuickGraphPane &operator=(const CQuickGraphPane &) = delete;

    // Draws the chart into the painter's rectangle (device coordinates), with the fonts at 90
    // for the drawing and back at 100 afterwards.
    void PrintInto(QPainter &painter, const QRect &rect);
    // Charts the figures: title, counts, values, colours, labels and the axis maximum.
    void LoadSeries(const QString &title, const CQuickSeriesList &figures, const CQuickGraphLayout &layout);
    // Creates the chart and sets the properties of the layout's shape.
    void Setup(const QRect &rect, QObject *owner, const CQuickGraphLayout &layout, int background, int controlId);
    // The label fonts: "Arial" bold, font 0 at the size and the others at size times the
    // font scale; every element colour black.
    void ApplyFonts(int size);
    // The stored background (the layout's, or kept when there is none) colours the axis
    // lines and numbers.
    void ApplyBackground(const CQuickGraphLayout *layout, int background);

    CChartPropertyTable &Properties() { return m_table; }
    CChartModel *Chart() const { return m_table.GetHandle(); }
    bool IsSmall() const { return m_small; }

private:
    // How many times larger than a printed cell of this size, on this device, the chart is
    // laid out before it is drawn scaled down onto the cell: enough for the size its window
    // shows it at, and at least 1.
    double PrintScale(const QPaintDevice &device, const QSize &cell) const;

    CChartPropertyTable m_table;
    int m_background = 0;
    int m_fontScale = 1;
    bool m_small = false;
};

// The panes shown at one time: six small ones on the overview page, one large one on the
// other pages. Every showing replaces the panes before.
class CQuickGraphPaneSet
{
public:
    CQuickGraphPaneSet() = default;
    ~CQuickGraphPaneSet() { Clear(); }
    CQuickGraphPaneSet(const CQuickGraphPaneSet &) = delete;
    CQuickGraphPaneSet &operator=(const CQuickGraphPaneSet &) = delete;

    // Six small panes, pane k - 1 on rectangle k - 1 with page k's title, figures and layout,
    // for k = 1 to 6. `figures` and `layouts` are indexed by page (0 to 6).
    void ShowAll(QObject *owner, const QList<QRect> &rects, const CQuickProfileKind &kind,
                 const CQuickSeriesList *figures, int background, const QList<const CQuickGraphLayout *> &layouts);
    // One large pane.
    void ShowOne(QObject *owner, const QRect &rect, const QString &title, const CQuickSeriesList &figures,
                 int background, const CQuickGraphLayout &layout);
    // One pane prints into the whole rectangle; more panes into the cells of QuickPaneGrid.
    void PrintInto(QPainter &painter, const QRect &rect);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    CQuickGraphPane &GetAt(int i) { return *m_panes.at(static_cast<size_t>(i)); }
    const CQuickGraphPane &GetAt(int i) const { return *m_panes.at(static_cast<size_t>(i)); }
    void Clear() { m_panes.clear(); }

private:
    std::vector<std::unique_ptr<CQuickGraphPane>> m_panes;
};

// The six cells of an area, three across and two down, row by row: width (right - left) / 3
// and height (bottom - top) / 2 in integer division.
QList<QRect> QuickPaneGrid(const QRect &area);
