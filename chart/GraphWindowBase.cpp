/*
 * Draws a graph itself inside a rectangle. LayoutTitles cuts an eighth of the rectangle's height
 * from every side into four title strips, DrawTitles paints the titles in those strips, and the
 * derived DrawBody paints the graph in what is left with the label font selected. Create destroys
 * any earlier window and asks the process-wide factory for a new one when both a factory and a
 * parent exist. It then adopts or makes the title set and label font held in the create record,
 * and hands the data to InitGraph. A QPointer tracks the window's object, so a window deleted with
 * its parent reads as no window.
 */
#include "chart/GraphWindowBase.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A function-local static, so the factory exists on first use whatever the order of static
// initialisation; while it stays an empty std::function, graphs get no window.
CGraphWindowBase::WindowFactory &Factory()
{
    static CGraphWindowBase::WindowFactory factory;
    return factory;
}

// Top and bottom titles take their font height from the strip's height, left and right
// titles from its width.
bool SizedByHeight(int placement)
{
    return placement == CGraphTitleSet::Top || placement == CGraphTitleSet::Bottom;
}

} // namespace

// ---- Titles ----

CGraphTitleSet::CGraphTitleSet()
{
    SetHeightRatio(kHeightRatio);
}

void CGraphTitleSet::SetHeightRatio(double ratio)
{
    for (CTextLabel &label : m_labels)
        label.Font().SetRatio(ratio);
}

void CGraphTitleSet::DrawTitle(QPainter &painter, int placement, KColorRef background)
{
    CTextLabel &label = Label(placement);
    const int extent = Strip(placement).height();
    // A fixed top title size replaces the ratio. The pixel count is scaled by the device's
    // vertical logical DPI over 96, rounded by adding 0.5, and divided by the strip's height: 24
    // pixels on a 144 DPI device gives 36.5, which over a 73-pixel strip is a ratio of 0.5. It is
    // skipped for a strip with no height, which would divide by zero.
    if (placement == Top && m_topTitlePixels > 0 && extent > 0) {
        const double scale = painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0;
        label.Font().SetRatio((m_topTitlePixels * scale + 0.5) / extent);
    }
    // The background colour reaches the label's layout object as its int parameter, so the frame
    // can be drawn against it.
    label.SetLayoutParameter(static_cast<int>(background));
    QRect covered;
    label.Draw(covered, painter, Strip(placement), SizedByHeight(placement));
}

void CGraphTitleSet::DrawTitles(QPainter &painter, KColorRef background)
{
    // Saving and restoring keeps the black pen from carrying over into the body drawing that
    // follows.
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    for (int placement : {Left, Right, Top, Bottom})
        DrawTitle(painter, placement, background);
    painter.restore();
}

// Bold at the label ratio. The record starts as Arial with a height of 120, which is 12 points in
// tenths, so the font dialog has a starting point before any font is chosen.
CGraphLabelFont::CGraphLabelFont() : CLabelFont(kHeightRatio, 700)
{
    record.face = "Arial";
    record.height = 120;
    record.weight = 700;
}

// ---- The drawn graph ----

CGraphWindowBase::CGraphWindowBase() = default;

CGraphWindowBase::~CGraphWindowBase()
{
    DestroyWindow();
}

void CGraphWindowBase::SetWindowFactory(WindowFactory factory)
{
    Factory() = std::move(factory);
}

IGraphWindow *CGraphWindowBase::Window() const
{
    // The window may have gone with its parent before the graph.
    return m_windowObject ? m_window : nullptr;
}

// The window is deleted through the QPointer only while it is non-null, so a window already gone
// with its parent is not deleted twice. The QPointer nulls itself on deletion, and m_window is
// cleared in either case.
void CGraphWindowBase::DestroyWindow()
{
    if (m_windowObject)
        delete m_windowObject.data();
    m_window = nullptr;
}

QObject *CGraphWindowBase::GetWindowHandle()
{
    return m_windowObject.data();
}

// Any earlier window is destroyed first, so Create may run again on the same graph. A style of 0
// takes kDefaultStyle. Without a factory or a parent the graph has no window, but it still keeps
// its rectangle, titles and font, and InitGraph still runs.
int CGraphWindowBase::Create(CGraphCreateInfo &info)
{
    DestroyWindow();
    const quint32 style = info.style != 0 ? info.style : kDefaultStyle;
    if (Factory() && info.window) {
        m_window = Factory()(*this, style, info.rect, info.window, info.controlId);
        // A null window from the factory leaves the QPointer null, so Window() answers null.
        m_windowObject = m_window ? m_window->Object() : nullptr;
    }
    m_rect = info.rect;
    MakeTitleSet(info);
    MakeLabelFont(info);
    return InitGraph(info.graphIndex, info.report, info.grid);
}

void CGraphWindowBase::MakeTitleSet(CGraphCreateInfo &info)
{
    // A title set already in the record, from an earlier Create with the same record, is reused so
    // the user's titles survive. Otherwise the record takes ownership of a new set, and the graph
    // keeps only a raw pointer that is valid while the record holds it.
    if (auto *titles = dynamic_cast<CGraphTitleSet *>(info.titleSet.get())) {
        m_titles = titles;
        return;
    }
    auto titles = std::make_unique<CGraphTitleSet>();
    titles->SetHeightRatio(CGraphTitleSet::kHeightRatio);
    m_titles = titles.get();
    info.titleSet = std::move(titles);
}

void CGraphWindowBase::MakeLabelFont(CGraphCreateInfo &info)
{
    // Same reuse rule as the title set: the record owns the font, and the graph keeps a pointer to
    // it.
    if (auto *font = dynamic_cast<CGraphLabelFont *>(info.labelFont.get())) {
        m_labelFont = font;
        return;
    }
    auto font = std::make_unique<CGraphLabelFont>();
    m_labelFont = font.get();
    info.labelFont = std::move(font);
}

// Worked example: a rectangle at 0,0 of 400 by 160 gives x = 20. The strips are left
// (0,20)-(20,140), top (20,0)-(380,20), right (380,20)-(400,140) and bottom (20,140)-(380,160),
// written as edges with right and bottom exclusive. The body is (20,20)-(380,140). The margin
// comes from the height alone, so the side strips are as thick as the top one.
void CGraphWindowBase::LayoutTitles(QRect &rect)
{
    // Edges as left, top, right, bottom with right and bottom just outside, as the cell.
    const int l = rect.left(), t = rect.top();
    const int r = rect.left() + rect.width(), b = rect.top() + rect.height();
    const double x = (b - t) * 0.125;
    auto at = [](double v) { return static_cast<int>(v); }; // truncated toward zero
    auto edges = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    if (m_titles) {
        m_titles->SetStrip(CGraphTitleSet::Left, edges(l, at(t + x), at(l + x), at(b - x)));
        m_titles->SetStrip(CGraphTitleSet::Top, edges(at(l + x), t, at(r - x), at(t + x)));
        m_titles->SetStrip(CGraphTitleSet::Right, edges(at(r - x), at(t + x), r, at(b - x)));
        m_titles->SetStrip(CGraphTitleSet::Bottom, edges(at(l + x), at(b - x), at(r - x), b));
    }
    // The body is inset on all four sides by the truncated margin.
    const int d = at(x);
    rect = edges(l + d, t + d, r - d, b - d);
}

int CGraphWindowBase::Draw(QPainter &painter, const QRect &rect)
{
    QRect body = rect;
    LayoutTitles(body);
    if (m_titles)
        m_titles->DrawTitles(painter, m_background);
    // Only the body is wrapped in save and restore here, since DrawTitles saves and restores the
    // painter itself.
    painter.save();
    if (m_labelFont) {
        m_labelFont->CreateForRect(painter, body, true);
        painter.setFont(m_labelFont->GetFont());
    }
    DrawBody(painter, body);
    painter.restore();
    return 0;
}

void CGraphWindowBase::Refresh()
{
    if (IGraphWindow *window = Window())
        window->Invalidate();
}

void CGraphWindowBase::RefreshView()
{
    Refresh();
}

void CGraphWindowBase::SetTitle(const QString &title)
{
    if (m_titles)
        m_titles->Label(CGraphTitleSet::Top).SetText(title);
}

void CGraphWindowBase::SetTopTitleLayout(CTextLayout *layout)
{
    if (m_titles)
        m_titles->Label(CGraphTitleSet::Top).SetLayout(layout);
    else
        delete layout;
}

// Heights are kept in tenths of a point. A font sized in pixels is converted at 96 DPI: 16 pixels
// is 12 points, stored as 120.
SLogFontRecord CGraphWindowBase::RecordOfFont(const QFont &font)
{
    SLogFontRecord record = SLogFontRecord::FromFont(font);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    record.height = static_cast<qint32>(std::lround(points * 10.0));
    return record;
}

QFont CGraphWindowBase::FontOfRecord(const SLogFontRecord &record)
{
    QFont font = record.ToFont();
    // A height of 0 or less keeps whatever size ToFont gave.
    if (record.height > 0)
        font.setPointSizeF(record.height / 10.0);
    return font;
}

QRect CGraphWindowBase::BoxOf(const CLabelFont &font, bool *vertical)
{
    // This is the rectangle Draw lays out: the window's client area or, without a window, the
    // graph's own size at the origin. Calling LayoutTitles here also rewrites the title strips for
    // that rectangle.
    QRect body = Window() ? Window()->ClientRect() : QRect(QPoint(0, 0), m_rect.size());
    LayoutTitles(body);
    *vertical = true;
    if (m_titles) {
        for (int placement = 0; placement < CGraphTitleSet::kCount; ++placement) {
            // Fonts are matched by address. A title font gets its strip and sizing direction; any
            // other font, such as the label font, gets the body with vertical sizing.
            if (&m_titles->Label(placement).Font() == &font) {
                *vertical = SizedByHeight(placement);
                return m_titles->Strip(placement);
            }
        }
    }
    return body;
}

void CGraphWindowBase::ApplyLogFont(CLabelFont &font, const SLogFontRecord &record)
{
    // Measured as the window's screen measures it: a picture at 96 dots per inch, the
    // resolution the charts' sizes are given in.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QPainter painter(&device);
    bool vertical = true;
    // The font is sized for the box it is drawn in now, so that the chosen size holds there.
    font.CreateForRect(painter, BoxOf(font, &vertical), vertical);
    // Calibration runs after the font is sized for its box, so the record's point size holds in
    // that box; the 1 by 1 image exists only to measure on.
    font.Calibrate(painter, FontOfRecord(record));
}

void CGraphWindowBase::SetLabelFont(const SLogFontRecord &record)
{
    if (!m_labelFont)
        return;
    ApplyLogFont(*m_labelFont, record);
    // The record is stored only after the font has been applied, so GetFont hands the font dialog
    // what was chosen.
    m_labelFont->record = record;
}

void CGraphWindowBase::SetBackgroundColor(KColorRef color)
{
    m_background = color;
}

void CGraphWindowBase::CopyLabelFont(CLabelFont &out) const
{
    if (!m_labelFont)
        return;
    // The current font and its ratio are copied, not the record; without a label font nothing
    // changes.
    out.NewFont(m_labelFont->GetFont());
    out.SetRatio(m_labelFont->Ratio());
}

void CGraphWindowBase::SetTitleFonts(const SLogFontRecord &record)
{
    if (!m_titles)
        return;
    // A font the user chose sizes the top title from now on.
    m_titles->SetTopTitlePixels(0);
    // Every title gets the same record, and each one is calibrated for its own strip.
    for (int placement : {CGraphTitleSet::Top, CGraphTitleSet::Bottom, CGraphTitleSet::Left, CGraphTitleSet::Right})
        ApplyLogFont(m_titles->Label(placement).Font(), record);
    Refresh();
}

bool CGraphWindowBase::GetFont(int, SLogFontRecord &out)
{
    // The index is ignored: a drawn graph has a single label font.
    if (!m_labelFont)
        return false;
    out = m_labelFont->record;
    return true;
}

void CGraphWindowBase::SetFont(int, const SLogFontRecord &font)
{
    SetLabelFont(font);
}
