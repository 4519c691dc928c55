/*
 * Draws the Duplicate Reach views that are painted by hand, a Venn diagram and proportional
 * overlapping bars, with a legend under them. InitGraph reads the three shares and labels from the
 * grid, colours the first item red and the second blue, and colours their overlap with a blend of
 * the two. On each paint PlaceShapes sizes both circles from the shares and pulls them apart until
 * their common area matches the duplicated share. It then lets the subclass reshape them.
 * DrawShape and DrawOverlap draw the result, and DrawLabels shrinks or cuts the legend to fit the
 * space left.
 */
#include "reports/planning/DuplicationGraph.h"

#include "chartlib/PaletteColor.h"
#include "common/FrameRect.h"
#include "common/Numbers.h"
#include "common/TextHelpers.h"
#include "report/ReportBase.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// CircleArea multiplies by this value and RadiusFor divides by it again, so in RadiusFor it
// cancels out.
constexpr double kPi = 3.14159265;

// The rectangle two shapes have in common; all edges 0 when they share nothing.
void Intersect(const CCircleShape &a, const CCircleShape &b, CCircleShape &out)
{
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    // Zeroing every edge lets IsEmpty and the bars' overlap test treat shapes that are apart as
    // having no overlap.
    if (out.left >= out.right || out.top >= out.bottom)
        out.left = out.top = out.right = out.bottom = 0;
}

bool IsEmpty(const CCircleShape &shape)
{
    return shape.left >= shape.right || shape.top >= shape.bottom;
}

QPoint Centre(const CCircleShape &shape)
{
    return QPoint((shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2);
}

void MoveRight(CCircleShape &shape, int by)
{
    shape.left += by;
    shape.right += by;
}

// The legend's three lines as they go in the label area in one font: each after a swatch of
// "XX" in that font, its rows under one another from a quarter swatch right of the swatch, the
// next line half a swatch lower.
struct SLegendLayout
{
    QFont font;
    int swatchWidth = 0;
    int swatchHeight = 0;
    int rowHeight = 0;
    std::array<QStringList, 3> rows;
    // Every row within the area's width and the last row above its bottom.
    bool fits = true;

    SLegendLayout(const QFont &chosen, QPaintDevice *device, const std::array<QString, 3> &lines, const QRect &area)
        : font(chosen)
    {
        const QFontMetrics metrics(font, device);
        swatchWidth = metrics.horizontalAdvance(QStringLiteral("XX"));
        swatchHeight = metrics.height();
        rowHeight = metrics.height();
        // Rows run from the text's left edge to the area's right edge: an area at x 100 and 300
        // wide, with a 16-pixel swatch, puts text at 120 with a width of 280.
        const int width = area.left() + area.width() - TextLeft(area);
        int y = area.top();
        for (int i = 0; i < 3; ++i) {
            bool wide = true;
            rows[i] = BreakAtBlanks(
                lines[i], width, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); }, &wide);
            // The flag that BreakAtBlanks reports through wide is folded into fits, together with
            // the height test below.
            fits = fits && wide;
            if (i > 0)
                y += swatchHeight / 2;
            // The height adds up each line's rows plus half a swatch between lines (not after the
            // last line) and is compared with the area's bottom.
            y += static_cast<int>(rows[i].size()) * rowHeight;
        }
        fits = fits && y <= area.top() + area.height();
    }
    int TextLeft(const QRect &area) const { return area.left() + swatchWidth + swatchWidth / 4; }
};

} // namespace

CDuplicationGraph::CDuplicationGraph() = default;

CDuplicationGraph::~CDuplicationGraph() = default;

// ---- Data ----

int CDuplicationGraph::InitGraph(int graphIndex, CReportBase *report, IGraphGridRows *grid)
{
    int valueColumn = 0;
    int labelColumn = 0;
    if (report) {
        valueColumn = report->GetValueColumn(graphIndex);
        if (!report->Columns().isEmpty() && report->Columns().at(0).IsBarColumn())
            labelColumn = 1;
    }
    ClearLabels();
    for (int i = 0; i < 3; ++i) {
        // Grid values are per cent, so 42.9 becomes a share of 0.429; without a grid every share
        // is 0 and every label empty.
        m_shares[i] = grid ? grid->GetCell(i, valueColumn).GetValue() * 0.01 : 0.0;
        AddLabel(grid ? grid->GetCell(i, labelColumn).CellDisplayText() : QString());
    }
    SetSeriesColor(0, static_cast<int>(MakeColorRef(255, 0, 0)));
    SetSeriesColor(2, static_cast<int>(MakeColorRef(0, 0, 255)));
    // The overlap's colour is assigned directly, without the Refresh that SetSeriesColor does.
    m_shapes[1].color =
        RefFromColor(CPaletteColor(ColorFromRef(m_shapes[0].color)).Blend(ColorFromRef(m_shapes[2].color)));
    return 1;
}

void CDuplicationGraph::SetShares(double first, double duplicated, double second)
{
    m_shares = {first, duplicated, second};
}

void CDuplicationGraph::SetSeriesColor(int index, int color)
{
    // An index out of range is ignored; for such an index GetSeriesColor reads 0 and GetItemColor
    // an invalid QColor.
    if (index < 0 || index >= static_cast<int>(m_shapes.size()))
        return;
    m_shapes[index].color = static_cast<KColorRef>(color);
    Refresh();
}

int CDuplicationGraph::GetSeriesColor(int index)
{
    return index >= 0 && index < static_cast<int>(m_shapes.size()) ? static_cast<int>(m_shapes[index].color) : 0;
}

QColor CDuplicationGraph::GetItemColor(int index)
{
    return index >= 0 && index < static_cast<int>(m_shapes.size()) ? ColorFromRef(m_shapes[index].color) : QColor();
}

void CDuplicationGraph::SetItemColor(int index, const QColor &color)
{
    // An invalid colour leaves the series unchanged.
    if (color.isValid())
        SetSeriesColor(index, static_cast<int>(RefFromColor(color)));
}

void CDuplicationGraph::GetLabels(QStringList &out)
{
    out = m_labels;
}

void CDuplicationGraph::ClearLabels()
{
    m_labels.clear();
}

void CDuplicationGraph::AddLabel(const QString &text)
{
    m_labels.append(text);
}

// ---- Geometry ----

double CDuplicationGraph::CircleArea(int r) const
{
    return r * r * kPi;
}

double CDuplicationGraph::RadiusFor(int referenceRadius, int k) const
{
    // Takes the reference circle's area times the item's share plus the duplicated share and turns
    // it back into a radius, r·sqrt(share + dup): reference 100 with shares 0.4 and 0.2 gives
    // about 77.
    return std::sqrt(CircleArea(referenceRadius) * (m_shares.at(k) + m_shares[1]) / kPi);
}

void CDuplicationGraph::SpreadApart()
{
    // Moves one pixel each way, so the centres move two pixels further apart per step.
    MoveRight(m_shapes[0], -1);
    MoveRight(m_shapes[2], 1);
}

double CDuplicationGraph::LensArea(int r1, int r2, double d)
{
    const double a = r1, b = r2;
    const double s = (a + b + d) / 2.0;
    // Gives the area shared by two circles at distance d, where the last term is twice the
    // triangle's area by Heron's formula. When one circle lies inside the other, d is 0, or the
    // circles are apart, the acos or sqrt arguments leave their range and the result is NaN.
    return b * b * std::acos((b * b + d * d - a * a) / (2.0 * d * b))
         + a * a * std::acos((a * a + d * d - b * b) / (2.0 * d * a))
         - 2.0 * std::sqrt(s * (s - d) * (s - a) * (s - b));
}

int CDuplicationGraph::PlaceShapes(const QRect &area)
{
    const int l = area.left(), t = area.top();
    const int r = area.left() + area.width(), b = area.top() + area.height();
    // Half the smaller of three quarters of the height and the width: an area 400 wide and 300
    // high gives min(225, 400) / 2 = 112.
    const int reference = static_cast<int>(0.5 * std::min(0.75 * (b - t), static_cast<double>(r - l)));
    // The reference square, moved up to the area's top edge.
    const int cx = (l + r) / 2;
    const int cy = t + reference;
    // The legend starts under the reference circle (t + 2·reference) at its left edge and reaches
    // the area's bottom right.
    m_labelArea = QRect(QPoint(cx - reference, t + 2 * reference), QPoint(r - 1, b - 1));

    m_shapes[0].SetCircle(cx, cy, static_cast<int>(RadiusFor(reference, 0)));
    m_shapes[2].SetCircle(cx, cy, static_cast<int>(RadiusFor(reference, 2)));
    // The target lens is the duplicated share of the reference circle's area, e.g. 0.2 × 100²π ≈
    // 6283.
    const double lens = reference * reference * kPi * m_shares[1];

    int steps = 0;
    if (lens < 0.01) {
        // Nothing duplicated: the circles touch on the centre line.
        MoveRight(m_shapes[0], -m_shapes[0].GetRadius());
        MoveRight(m_shapes[2], m_shapes[2].GetRadius());
        Intersect(m_shapes[0], m_shapes[2], m_shapes[1]);
    } else {
        // Both circles start on one centre, where LensArea is NaN or larger than the target, and
        // they keep spreading until the computed lens is no larger than the target.
        for (;;) {
            SpreadApart();
            ++steps;
            Intersect(m_shapes[0], m_shapes[2], m_shapes[1]);
            const QPoint c1 = Centre(m_shapes[0]), c2 = Centre(m_shapes[2]);
            const int r1 = m_shapes[0].GetRadius(), r2 = m_shapes[2].GetRadius();
            const double d = std::hypot(double(c2.x() - c1.x()), double(c2.y() - c1.y()));
            const double area2 = LensArea(r1, r2, d);
            if (!std::isnan(area2) && area2 >= 0.0 && area2 <= lens)
                break;
            // The two-pixel steps can jump over the touching distance (an odd sum of radii),
            // and a circle without radius has no lens: the circles are left touching.
            if (r1 <= 0 || r2 <= 0 || d >= r1 + r2) {
                // Puts shape 2's centre r1 + r2 to the right of shape 1's, so the circles touch
                // exactly.
                MoveRight(m_shapes[2], c1.x() + r1 + r2 - c2.x());
                Intersect(m_shapes[0], m_shapes[2], m_shapes[1]);
                break;
            }
        }
    }
    // The bars flatten the placed shapes here, while the Venn diagram keeps them as they are.
    AdjustShapes(area);
    return steps;
}

// ---- Painting ----

void CDuplicationGraph::DrawBody(QPainter &painter, const QRect &area)
{
    // The placement is recomputed from the given area on every paint; the overlap is drawn after
    // both shapes so it lies over them.
    PlaceShapes(area);
    DrawShape(painter, m_shapes[0]);
    DrawShape(painter, m_shapes[2]);
    DrawOverlap(painter);
    DrawLabels(painter, LegendRoom(m_labelArea));
}

QRect CDuplicationGraph::LegendRoom(const QRect &labelArea) const
{
    // The strips of the right and the bottom title are blank unless those titles have text.
    QRect room = labelArea;
    CGraphTitleSet *titles = TitleSet();
    if (!titles)
        return room;
    const QRect right = titles->Strip(CGraphTitleSet::Right);
    // The room only grows: the strip of an empty title is taken in when it reaches past the label
    // area.
    if (titles->Label(CGraphTitleSet::Right).GetText().isEmpty() && right.right() > room.right())
        room.setRight(right.right());
    const QRect bottom = titles->Strip(CGraphTitleSet::Bottom);
    if (titles->Label(CGraphTitleSet::Bottom).GetText().isEmpty() && bottom.bottom() > room.bottom())
        room.setBottom(bottom.bottom());
    return room;
}

void CDuplicationGraph::DrawLabels(QPainter &painter, const QRect &labelArea)
{
    const std::array<QString, 3> lines = {
        m_labels.value(0) + KNum::Format(": %3.1f%% Unduplicated Reach", m_shares[0] * 100.0),
        KNum::Format("%3.1f%% Duplication", m_shares[1] * 100.0),
        m_labels.value(2) + KNum::Format(": %3.1f%% Unduplicated Reach", m_shares[2] * 100.0),
    };
    // A line too long for the area is broken at blanks, and where the rows do not fit either
    // the font gets smaller until they do. Paper shows every line whole however small that
    // makes it; a window, which the user can widen, shrinks its font by a quarter at most and
    // past that cuts each line short on one row.
    QPaintDevice *device = painter.device();
    const QFont chosen = painter.font();
    // A point-sized font has no pixel size, so the height from its metrics stands in for it.
    const int size = chosen.pixelSize() > 0 ? chosen.pixelSize() : QFontMetrics(chosen, device).height();
    const bool window = device && device->devType() == QInternal::Widget;
    const int smallest = window ? std::max(1, size * 3 / 4) : 1;
    std::optional<SLegendLayout> legend;
    // Each step drops the size by a tenth or by at least one pixel, never below the smallest: a
    // window at 20 px tries 20, 18, 16 and 15, while paper keeps going down to 1.
    for (int px = size;; px = std::max(smallest, std::min(px - 1, px * 9 / 10))) {
        QFont font = chosen;
        if (px != size)
            font.setPixelSize(px);
        legend.emplace(font, device, lines, labelArea);
        if (legend->fits || px == smallest)
            break;
    }
    // A window that still does not fit goes back to the chosen font and cuts each line to one
    // elided row.
    const bool elide = !legend->fits && window;
    if (elide)
        legend.emplace(chosen, device, lines, labelArea);

    painter.save();
    painter.setFont(legend->font);
    const QFontMetrics metrics(legend->font, device);
    const int bottom = labelArea.top() + labelArea.height();
    const int x = labelArea.left();
    const int textLeft = legend->TextLeft(labelArea);
    const int width = std::max(0, labelArea.left() + labelArea.width() - textLeft);
    int y = labelArea.top();
    for (int i = 0; i < 3; ++i) {
        // A swatch is drawn only while its top is inside the area and is clipped at the bottom;
        // the text itself is drawn unclipped.
        if (y < bottom) {
            const CFrameRect swatch(x, y, x + legend->swatchWidth, std::min(y + legend->swatchHeight, bottom));
            swatch.Fill(painter, ColorFromRef(m_shapes[i].color));
        }
        const QStringList rows =
            elide ? QStringList{metrics.elidedText(lines[i], Qt::ElideRight, width)} : legend->rows[i];
        for (const QString &row : rows) {
            painter.drawText(QRect(textLeft, y, width, legend->rowHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, row);
            y += legend->rowHeight;
        }
        // Adds half a swatch after each line, as SLegendLayout allows between lines.
        y += legend->swatchHeight / 2;
    }
    painter.restore();
}

// ---- The Venn diagram ----

void CVennGraphWnd::AdjustShapes(const QRect &) {}

void CVennGraphWnd::DrawShape(QPainter &painter, const CCircleShape &shape)
{
    shape.Draw(painter, 2, false);
}

void CVennGraphWnd::DrawOverlap(QPainter &painter)
{
    const CCircleShape &lens = m_shapes[1];
    if (!IsEmpty(lens)) {
        const QPoint c1 = Centre(m_shapes[0]), c2 = Centre(m_shapes[2]);
        // The fill is tested against radii two pixels smaller than the circles'.
        const int r1 = m_shapes[0].GetRadius() - 2, r2 = m_shapes[2].GetRadius() - 2;
        auto inside = [](int x, int y, const QPoint &c, int r) {
            const int dx = x - c.x(), dy = y - c.y();
            // The distance is truncated to an integer, so a pixel 77.9 away counts as inside
            // radius 77.
            return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) <= r;
        };
        painter.save();
        painter.setPen(QPen(ColorFromRef(lens.color), 1, Qt::SolidLine));
        // Each pixel column of the overlap rectangle gets one vertical line, from its first to its
        // last pixel inside both circles.
        for (int x = lens.left; x < lens.right; ++x) {
            int first = -1, last = -1;
            for (int y = lens.top; y < lens.bottom; ++y) {
                if (inside(x, y, c1, r1) && inside(x, y, c2, r2)) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }
            if (first >= 0)
                painter.drawLine(x, first, x, last);
        }
        painter.restore();
    }
    // Both circles are drawn again after the fill, so their edges lie over it.
    m_shapes[0].Draw(painter, 2, true);
    m_shapes[2].Draw(painter, 2, true);
}

// ---- The overlapping bars ----

void COverlapBarsGraphWnd::AdjustShapes(const QRect &area)
{
    // The bars are a fifth of the area's height, centred on shape 0's middle, and keep the
    // circles' widths: an area 300 pixels high gives bars 60 high.
    const int half = static_cast<int>(0.1 * area.height());
    const int centre = (m_shapes[0].top + m_shapes[0].bottom) / 2;
    for (int k : {0, 2}) {
        m_shapes[k].top = centre - half;
        m_shapes[k].bottom = centre + half;
    }
}

void COverlapBarsGraphWnd::DrawShape(QPainter &painter, const CCircleShape &shape)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    painter.setBrush(ColorFromRef(shape.color));
    painter.drawRect(shape.Bounds());
    painter.restore();
}

void COverlapBarsGraphWnd::DrawOverlap(QPainter &painter)
{
    // The overlap keeps the horizontal extent that Intersect gave it and takes the bars' height.
    CCircleShape &overlap = m_shapes[1];
    overlap.top = m_shapes[0].top;
    overlap.bottom = m_shapes[0].bottom;
    // Nothing duplicated: the bars only touch and no overlap is drawn.
    if (overlap.left >= overlap.right)
        return;
    // It is drawn after both bars, so it covers the part they share.
    DrawShape(painter, overlap);
}
