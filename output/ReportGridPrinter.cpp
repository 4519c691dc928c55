#include "output/ReportGridPrinter.h"

#include "common/ColorRef.h"
#include "common/TextHelpers.h"
#include "report/ReportBase.h"
#include "report/ReportGridGeometry.h"
#include "output/ReportPrinter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// A column's head as printed: upper case, but letters after an apostrophe stay lower case up
// to the next blank or line break (the possessive "s").
QString PrintedHead(const CColumnItem &column)
{
    return ChangeCaseByMarkers(column.GetLabel(), QStringLiteral(" \n"), QStringLiteral("'"));
}

} // namespace

CPrintedGrid CPrintedGrid::FromReport(CReportBase &report)
{
    CPrintedGrid grid;
    const int columns = static_cast<int>(report.Columns().size());
    const CCellRow &top = report.Options().TopRow();
    if (top.IsShownAsLine()) {
        CReportCellArray row = top;
        row.resize(columns);
        grid.AddItem(row);
    }
    const CGridTable &table = report.Cells();
    const int rows = std::min(report.GetPageRowCount(), table.GetRowCount());
    for (int i = 0; i < rows; ++i) {
        // A row of the right length is shared with the table, not copied.
        const CReportCellArray &row = table.GetRow(i);
        if (row.size() == columns) {
            grid.AddItem(row);
        } else {
            CReportCellArray fitted = row;
            fitted.resize(columns);
            grid.AddItem(fitted);
        }
    }
    return grid;
}

void CPrintedGrid::SetColumnVisible(int column, bool visible)
{
    if (column < 0)
        return;
    while (m_visible.size() <= column)
        m_visible.append(true);
    m_visible[column] = visible;
}

bool CPrintedGrid::IsColumnVisible(int column) const
{
    return column >= m_visible.size() || m_visible[column];
}

int CPrintedGrid::GetRowIndexes(bool selectedOnly, QList<uint> &out) const
{
    out.clear();
    if (selectedOnly) {
        QList<uint> selected = m_selected;
        std::sort(selected.begin(), selected.end());
        for (uint item : selected) {
            if (item < static_cast<uint>(m_items.size()) && !out.contains(item))
                out.append(item);
        }
    } else {
        for (int i = 0; i < m_items.size(); ++i)
            out.append(static_cast<uint>(i));
    }
    return static_cast<int>(out.size());
}

CReportGridPrinter::CReportGridPrinter(CReportBase &report, const CPrintedGrid &grid, const CMediaRef &highlight)
    : m_report(report), m_grid(grid), m_highlight(highlight)
{
}

int CReportGridPrinter::GetHeadingHeight(QPainter &painter) const
{
    int height = 0;
    for (const CColumnItem &column : m_report.Columns()) {
        const QString label = column.GetLabel();
        if (label.isEmpty())
            continue;
        const QRect r = painter.boundingRect(QRect(0, 0, 1000, 1), Qt::AlignLeft | Qt::AlignTop, label);
        height = std::max(height, r.height());
    }
    return height;
}

int CReportGridPrinter::GetColumnAdvance(int column, int totalWidth) const
{
    if (column <= 0 || column - 1 >= m_report.Columns().size())
        return 0;
    if (m_fittedTotal == totalWidth && column - 1 < m_widths.size())
        return m_widths[column - 1];
    return m_report.Columns().at(column - 1).GetPixelWidth(totalWidth);
}

QList<int> CReportGridPrinter::ColumnNeeds(const QFontMetrics &metrics) const
{
    const CColumnArray &columns = m_report.Columns();
    QList<int> needs(columns.size(), 0);
    QStringList texts;
    QList<int> separators;
    for (int i = 0; i < columns.size(); ++i) {
        if (!m_grid.IsColumnVisible(i) || columns.at(i).IsBarColumn())
            continue;
        for (const QString &line : PrintedHead(columns.at(i)).split(QLatin1Char('\n')))
            needs[i] = std::max(needs[i], metrics.horizontalAdvance(line) + 1);
    }
    for (int item = 0; item < m_grid.ItemCount(); ++item) {
        const CReportCellArray cells = m_grid.Cells(static_cast<uint>(item));
        GetRowTexts(cells, texts, separators);
        for (int i = 0; i < columns.size(); ++i) {
            // Separators draw no text, nor do the bars of a bar column.
            if (!m_grid.IsColumnVisible(i) || separators.value(i) != 0
                || (columns.at(i).IsBarColumn() && !cells.value(i).IsExcluded()))
                continue;
            needs[i] = std::max(needs[i], metrics.horizontalAdvance(texts.value(i)) + 1);
        }
    }
    return needs;
}

QList<int> CReportGridPrinter::FitColumnWidths(const QFontMetrics &metrics, int totalWidth, int gap,
                                               bool *crowded) const
{
    const CColumnArray &columns = m_report.Columns();
    QList<int> shares;
    long long sum = 0;
    for (const CColumnItem &column : columns) {
        shares.append(std::max(0, column.GetPixelWidth(totalWidth)));
        sum += shares.last();
    }
    if (crowded)
        *crowded = false;
    if (shares.isEmpty())
        return shares;
    // The shares and the gaps between the columns must end at the right edge of the page:
    // when they would run past it, every share shrinks by the same factor.
    const long long room = totalWidth - static_cast<long long>(gap) * (shares.size() - 1);
    if (sum > room && sum > 0) {
        const double factor = std::max(0.0, static_cast<double>(room) / static_cast<double>(sum));
        for (int &w : shares)
            w = static_cast<int>(w * factor);
    }

    // As on screen, no column is narrower than its head and its widest text, and the label
    // column gives what they need.
    const QList<int> needs = ColumnNeeds(metrics);
    const int label = columns.GetLabelColumn();
    const bool labelShown = label >= 0 && label < shares.size() && !columns.at(label).IsBarColumn()
                            && m_grid.IsColumnVisible(label) && shares[label] > 0;
    QList<int> widths = KGridGeom::FitColumnWidths(shares, needs, labelShown ? label : -1, static_cast<int>(room));
    auto total = [&widths] {
        long long t = 0;
        for (int w : widths)
            t += w;
        return t;
    };
    if (total() > room) {
        // Not even the label column's share or its longest text is left: the page cannot give
        // what the screen would scroll to. The caller may try a smaller font; what is printed
        // in this one cuts the names, and the figures only when they alone are too wide.
        if (crowded)
            *crowded = true;
        if (labelShown)
            widths[label] = static_cast<int>(std::max<long long>(0, widths[label] - (total() - room)));
        const long long over = total();
        if (over > room) {
            const double factor = static_cast<double>(room) / static_cast<double>(over);
            for (int &w : widths)
                w = static_cast<int>(w * factor);
        }
        return widths;
    }

    // The label column widens to its longest text, first into the room left at the right
    // of the page, then at the cost of up to half of each bar column (a shorter bar loses
    // nothing; a cut name does), then of what the other text columns do not need.
    if (!labelShown)
        return widths;
    int wanted = needs.value(label) - widths[label];
    if (wanted <= 0)
        return widths;
    const int spare = static_cast<int>(std::max<long long>(0, room - total()));
    const int fromSpare = std::min(wanted, spare);
    widths[label] += fromSpare;
    wanted -= fromSpare;
    for (int i = 0; i < widths.size() && wanted > 0; ++i) {
        if (!columns.at(i).IsBarColumn())
            continue;
        const int taken = std::min(wanted, widths[i] / 2);
        widths[i] -= taken;
        widths[label] += taken;
        wanted -= taken;
    }
    for (int i = 0; i < widths.size() && wanted > 0; ++i) {
        if (i == label || columns.at(i).IsBarColumn() || widths[i] <= 0)
            continue;
        const int taken = std::min(wanted, std::max(0, widths[i] - needs.value(i)));
        widths[i] -= taken;
        widths[label] += taken;
        wanted -= taken;
    }
    return widths;
}

QFont CReportGridPrinter::FitTextFont(QPainter &painter, int totalWidth, int gap)
{
    const QFont body = painter.font();
    // Every page of a job measures the same rows: the fit of the first page holds for the rest.
    if (m_fittedTotal == totalWidth && m_fittedBody == body && !m_textFont.family().isEmpty())
        return m_textFont;
    QFont font = body;
    for (int step = 0;; ++step) {
        bool crowded = false;
        m_widths = FitColumnWidths(QFontMetrics(font, painter.device()), totalWidth, gap, &crowded);
        if (!crowded || step == kFontSteps)
            break;
        // A tenth of the body font less at each step.
        const double factor = 1.0 - 0.1 * (step + 1);
        if (body.pixelSize() > 0)
            font.setPixelSize(std::max(1, static_cast<int>(body.pixelSize() * factor)));
        else
            font.setPointSizeF(body.pointSizeF() * factor);
    }
    m_fittedTotal = totalWidth;
    m_fittedBody = body;
    return font;
}

void CReportGridPrinter::GetRowTexts(const CReportCellArray &cells, QStringList &texts, QList<int> &separators) const
{
    texts.clear();
    separators.clear();
    const int columns = static_cast<int>(m_report.Columns().size());
    for (int i = 0; i < columns; ++i) {
        const CReportCell cell = cells.value(i);
        QString text = cell.CellDisplayText();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        texts.append(text);
        separators.append(cell.GetSeparatorKind());
    }
}

void CReportGridPrinter::PrintHeadingText(QPainter &painter, const QString &text, KEdges rect, int alignment)
{
    int flags = Qt::AlignTop | Qt::TextDontClip;
    if (alignment == 1) {
        const QRect measured = painter.boundingRect(rect.ToRect(), flags | Qt::AlignHCenter, text);
        rect.left = rect.right - measured.width();
        flags |= Qt::AlignHCenter;
    } else if (alignment == 2) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    painter.drawText(rect.ToRect(), flags, text);
}

void CReportGridPrinter::PrintScaleHeading(CReportPrinter &printer, const KEdges &column, int headingHeight)
{
    const int bottom = column.top + headingHeight;
    CCellPainter scale(column.left, bottom - printer.LineHeight(1.0), column.right, bottom);
    scale.DrawScale(printer.Painter(), m_report.AxisScale());
}

void CReportGridPrinter::PrintHeading(CReportPrinter &printer, bool printBars, QList<KEdges> &layout)
{
    layout.clear();
    QPainter &painter = printer.Painter();
    const int headingHeight = GetHeadingHeight(painter);
    const KEdges area = printer.GetRect();
    const int gap = 3 * QFontMetrics(painter.font(), painter.device()).averageCharWidth();
    const int width = area.Width();
    const QFont savedFont = painter.font();
    m_textFont = FitTextFont(painter, width, gap);
    painter.setFont(m_textFont);
    const CColumnArray &columns = m_report.Columns();
    int x = area.left;
    for (int i = 0; i < columns.size(); ++i) {
        x += GetColumnAdvance(i, width);
        if (i > 0)
            x += gap;
        const int right = x + GetColumnAdvance(i + 1, width);
        const KEdges rect{x, area.top, right, area.top + headingHeight};
        // A column of no width is one the report hides: its cells are not printed, nor its head.
        if (m_grid.IsColumnVisible(i) && rect.Width() > 0) {
            const CColumnItem &column = columns.at(i);
            if (column.IsBarColumn()) {
                if (printBars)
                    PrintScaleHeading(printer, rect, headingHeight);
            } else {
                const QString text = PrintedHead(column);
                PrintHeadingText(painter, text, rect, column.GetAlignment());
            }
        }
        layout.append(rect);
    }
    painter.setFont(savedFont);
    printer.SetLine(area.top + headingHeight);
    printer.DrawDoubleRule(1);
}

void CReportGridPrinter::PrintRow(CReportPrinter &printer, uint item, bool printBars, const QList<KEdges> &layout)
{
    QPainter &painter = printer.Painter();
    const KEdges area = printer.GetRect();
    const CReportCellArray cells = m_grid.Cells(item);
    QStringList texts;
    QList<int> separators;
    GetRowTexts(cells, texts, separators);

    const CColumnArray &columns = m_report.Columns();
    const int labelColumn = columns.GetLabelColumn();
    const QString label = cells.value(labelColumn).CellDisplayText();
    const bool matches = m_highlight.Matches(label);
    const QColor barColour = ColorFromRef(matches ? m_highlight.GetColor() : m_report.GetBarColor(static_cast<int>(item)));
    const QColor textColour = matches ? ColorFromRef(m_highlight.GetColor()) : QColor(Qt::black);
    // Rows are spaced by the body font; their texts are drawn in the font the columns were
    // fitted in.
    const int lineHeight = printer.LineHeight(1.0);
    const QFont savedFont = painter.font();
    QFont font = m_textFont.family().isEmpty() ? savedFont : m_textFont;
    font.setUnderline(matches);
    painter.setFont(font);

    m_rightEdges.clear();
    for (const KEdges &r : layout)
        m_rightEdges.append(r.right);

    const CRange range = m_report.HighlightRows();
    const int row = static_cast<int>(item);
    if (range.Contains(row) && (!m_frameOpen || row == 0 || !range.Contains(row - 1))) {
        m_frame = {area.left - 10, area.top, area.right, area.bottom};
        m_frameOpen = true;
    }

    // Bars keep 10 units off the line above and below. A page of coarse resolution (the
    // picture of a page when no printer is set up) has lines only a few tens of units high,
    // where those insets would leave no bar at all: there they shrink with the line.
    const int barInset = std::min(10, lineHeight / 5);
    for (int i = 0; i < columns.size() && i < layout.size(); ++i) {
        if (!m_grid.IsColumnVisible(i))
            continue;
        const KEdges cellRect{layout[i].left, area.top, layout[i].right, area.top + lineHeight};
        const CReportCell cell = cells.value(i);
        if (separators.value(i) != 0) {
            KGridGeom::DrawSeparator(painter, cellRect, separators[i]);
        } else if (columns.at(i).IsBarColumn() && !cell.IsExcluded()) {
            const KEdges bar{cellRect.left, area.top + barInset, cellRect.right, area.top + lineHeight - barInset};
            if (printBars && !bar.IsEmpty()) {
                KGridGeom::DrawReferenceLines(painter, bar, m_report.Options().TopRow(), m_report.AxisScale());
                KGridGeom::DrawBar(painter, bar, m_report.AxisScale(), cell.GetValue(), cell.IsGreen(), barColour);
            }
        } else if (!cellRect.IsEmpty()) {
            const int alignment = cell.HasAlignment() ? cell.GetAlignment() : columns.at(i).GetTextAlign();
            Qt::Alignment align = Qt::AlignLeft;
            if (alignment == 1)
                align = Qt::AlignHCenter;
            else if (alignment == 2)
                align = Qt::AlignRight;
            const QString shown = painter.fontMetrics().elidedText(texts.value(i), Qt::ElideRight, cellRect.Width());
            painter.save();
            painter.setPen(textColour);
            painter.drawText(cellRect.ToRect(), align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, shown);
            painter.restore();
        }
    }
    painter.setFont(savedFont);
    printer.AdvanceLines(1.0);

    if (m_frameOpen && range.Contains(row) && (row == m_report.GetPageRowCount() || !range.Contains(row + 1))) {
        m_frame.bottom = printer.GetLine();
        m_frameOpen = false;
    }
}

int CReportGridPrinter::PrintPage(CReportPrinter &printer, bool printBars, int first, const QList<uint> &items)
{
    const int count = static_cast<int>(items.size());
    if (first < 0)
        first = 0;
    if (first >= count)
        return count;
    // The frame belongs to the page: a highlighted range that runs over a page break is
    // framed on each page over the part printed there.
    m_frame = KEdges();
    m_frameOpen = false;

    QList<KEdges> layout;
    PrintHeading(printer, printBars, layout);
    printer.AdvanceLines(1.0);
    const KEdges area = printer.GetRect();
    const int places = CReportPrinter::RowPlaces(area.bottom - area.top, printer.LineHeight(1.0));
    for (int i = 0; i < places && first + i < count; ++i)
        PrintRow(printer, items[first + i], printBars, layout);
    if (m_frameOpen) {
        m_frame.bottom = printer.GetLine();
        m_frameOpen = false;
    }
    if (!m_frame.IsEmpty()) {
        QPainter &painter = printer.Painter();
        painter.save();
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_frame.ToRect());
        painter.restore();
    }
    printer.AdvanceLines(1.0);
    return places;
}
