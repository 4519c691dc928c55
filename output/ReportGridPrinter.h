#pragma once

#include "report/LogoGeometry.h"
#include "report/ReportCell.h"
#include "common/MediaRef.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class CReportBase;
class CReportPrinter;
class QFontMetrics;
class QPainter;

// The rows a report grid shows, as printing reads them: one cell row per grid item in the
// grid's order (the report's top row first when it is shown as a line), which columns were
// wide enough to be seen, and which items the user selected.
class CPrintedGrid
{
public:
    CPrintedGrid() = default;
    // The rows of the report's current page as a grid shows them before any sorting, every
    // column visible, no selection.
    static CPrintedGrid FromReport(CReportBase &report);

    void AddItem(const CReportCellArray &cells) { m_items.append(cells); }
    void SetColumnVisible(int column, bool visible);
    void SetSelected(const QList<uint> &items) { m_selected = items; }

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    // The item's cells; an empty row outside the grid.
    CReportCellArray Cells(uint item) const { return m_items.value(static_cast<qsizetype>(item)); }
    // Columns never marked are visible.
    bool IsColumnVisible(int column) const;
    // The item numbers of all rows or of the selected ones, in grid order; returns how many.
    int GetRowIndexes(bool selectedOnly, QList<uint> &out) const;

private:
    QList<CReportCellArray> m_items;
    QList<bool> m_visible;
    QList<uint> m_selected;
};

// Prints report grid rows onto a page: a heading line of the column labels (or the bar scale),
// then as many rows as fit, laid out across the page width in proportion to the columns'
// width fractions, with the grid's texts, separator lines, bars and the highlighted medium's
// rows underlined in its colour. Rows of the report's highlighted range are framed.
class CReportGridPrinter
{
public:
    CReportGridPrinter(CReportBase &report, const CPrintedGrid &grid, const CMediaRef &highlight);
    virtual ~CReportGridPrinter() = default;

    // Prints the items from index first on, as many as fit; returns the row places of the
    // page (the caller's next first index is first + the result). A first index at or past
    // the end prints nothing and returns the item count. 0 means not even one row fits.
    virtual int PrintPage(CReportPrinter &printer, bool printBars, int first, const QList<uint> &items);
    // The heading line; layout receives one rectangle per column.
    virtual void PrintHeading(CReportPrinter &printer, bool printBars, QList<KEdges> &layout);
    virtual void PrintRow(CReportPrinter &printer, uint item, bool printBars, const QList<KEdges> &layout);
    virtual void PrintScaleHeading(CReportPrinter &printer, const KEdges &column, int headingHeight);
    // Alignment 0 left, 1 centred (the block ends at the right edge, its lines centred among
    // themselves), 2 right.
    virtual void PrintHeadingText(QPainter &painter, const QString &text, KEdges rect, int alignment);
    // The height of the tallest upper-cased column label, measured 1000 units wide.
    virtual int GetHeadingHeight(QPainter &painter) const;
    // 0 for column 0, else the width of the column before it (as fitted to the page by the
    // last heading printed on that width).
    virtual int GetColumnAdvance(int column, int totalWidth) const;
    // Each column's printed width on a page totalWidth wide with gap between columns: the
    // columns' shares of the width, shrunk together when they and the gaps would run past the
    // page; then, by the grid's rule on screen (KGridGeom::FitColumnWidths), no column
    // narrower than its head and widest text, the label column giving what they need; then the
    // label column widened towards its longest text where room is left, where a bar column can
    // give up to half its width, or a text column more than its texts need. When even that
    // runs past the page, crowded is set and the label column (and, past that, every column)
    // gives up what is missing.
    QList<int> FitColumnWidths(const QFontMetrics &metrics, int totalWidth, int gap, bool *crowded = nullptr) const;
    // What each column's head and texts take in the font; 0 for a column not shown, and for
    // the bars of a bar column.
    QList<int> ColumnNeeds(const QFontMetrics &metrics) const;
    // The font the grid's heads and texts are printed in, with the columns fitted to it: the
    // painter's font, stepped down a tenth at a time (at most kFontSteps times) while the
    // columns would not fit across the page whole in it.
    QFont FitTextFont(QPainter &painter, int totalWidth, int gap);
    static constexpr int kFontSteps = 3;
    // Each column's display text without trailing blanks, and its separator kind.
    virtual void GetRowTexts(const CReportCellArray &cells, QStringList &texts, QList<int> &separators) const;

    // The font of the heads and texts of the page printed last.
    const QFont &TextFont() const { return m_textFont; }
    // The frame around the highlighted rows of the page printed last (empty when none).
    const KEdges &PrintFrame() const { return m_frame; }

private:
    CReportBase &m_report;
    const CPrintedGrid &m_grid;
    CMediaRef m_highlight;
    KEdges m_frame;
    bool m_frameOpen = false;
    QList<int> m_rightEdges;
    QList<int> m_widths;
    int m_fittedTotal = -1;
    QFont m_textFont;
    QFont m_fittedBody;
};
