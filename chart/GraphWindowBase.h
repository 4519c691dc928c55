#pragma once

#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "common/ColorRef.h"
#include "common/LabelFont.h"
#include "common/TextLabel.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <functional>

class QPainter;

// The four titles around a drawn graph. Each sits in its strip (worked out by the graph's
// LayoutTitles) with a font of 0.6 of the strip's thickness; it frames itself through its
// layout object, which gets the graph's background colour.
class CGraphTitleSet : public CGraphAttachment
{
public:
    // Where a title sits; also the order of the titles dialog's placements.
    enum EPlacement { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    static constexpr int kCount = 4;
    static constexpr double kHeightRatio = 0.6;

    CGraphTitleSet();

    virtual void SetHeightRatio(double ratio);
    // One title in its strip: top and bottom titles size their font by the strip's height,
    // left and right titles by its width.
    virtual void DrawTitle(QPainter &painter, int placement, KColorRef background);
    // Left, right, top and bottom, in that order, with a black pen for the frames.
    virtual void DrawTitles(QPainter &painter, KColorRef background);

    // The top title at this many pixels of a 96 dots per inch device (a chart's title size)
    // whatever the strip's size; 0: a share of the strip, as the other titles.
    void SetTopTitlePixels(int pixels) { m_topTitlePixels = pixels; }

    CTextLabel &Label(int placement) { return m_labels[Index(placement)]; }
    const CTextLabel &Label(int placement) const { return m_labels[Index(placement)]; }
    QRect Strip(int placement) const { return m_strips[Index(placement)]; }
    void SetStrip(int placement, const QRect &strip) { m_strips[Index(placement)] = strip; }

private:
    static int Index(int placement) { return placement >= 0 && placement < kCount ? placement : 0; }

    std::array<CTextLabel, kCount> m_labels;
    std::array<QRect, kCount> m_strips;
    int m_topTitlePixels = 0;
};

// The font of what a drawn graph writes inside its body: bold, 0.04 of the body's height.
// It keeps the record it was last given, for the font dialog to start from.
class CGraphLabelFont : public CGraphAttachment, public CLabelFont
{
public:
    static constexpr double kHeightRatio = 0.04;
    CGraphLabelFont();

    // The font last chosen; the height is the point size in tenths of a point.
    SLogFontRecord record;
};

// The window a drawn graph paints in. The widget library makes it (see SetWindowFactory);
// without one the graph still draws into any painter (printing, pictures, tests).
class IGraphWindow
{
public:
    virtual ~IGraphWindow() = default;
    virtual QObject *Object() = 0;
    // The whole window is painted again, background first.
    virtual void Invalidate() = 0;
    // The client rectangle, at 0, 0.
    virtual QRect ClientRect() const = 0;
};

// The base of the graphs the program draws itself (the Duplicate Reach diagrams): a window
// that keeps four titles around the graph, a label font and a background colour, and leaves
// the graph itself to a derived class (DrawBody, InitGraph). The report window drives it like
// any other graph; the operations a drawn graph has no use for answer 0 and change nothing.
//
// The titles and the label font live in the create record, so a graph made again from the
// same record shows what the user set before.
class CGraphWindowBase : public CReportGraph
{
public:
    CGraphWindowBase();
    ~CGraphWindowBase() override;
    CGraphWindowBase(const CGraphWindowBase &) = delete;
    CGraphWindowBase &operator=(const CGraphWindowBase &) = delete;

    static constexpr quint32 kDefaultStyle = 0x56800020;

    // Makes the window of every drawn graph created from now on, for a parent it can take
    // (it answers null for others: the graph then has no window).
    using WindowFactory =
        std::function<IGraphWindow *(CGraphWindowBase &graph, quint32 style, const QRect &rect, QObject *parent, int id)>;
    static void SetWindowFactory(WindowFactory factory);

    // ---- Drawing the graph ----
    // The graph in the rectangle left inside the titles, with the label font selected.
    virtual void DrawBody(QPainter &painter, const QRect &rect) = 0;
    // Takes the graph's data; the result is Create's.
    virtual int InitGraph(int graphIndex, CReportBase *report, IGraphGridRows *grid) = 0;

    // ---- Titles, fonts and background ----
    // The top title positions its text through this layout object (taken over).
    virtual void SetTopTitleLayout(CTextLayout *layout);
    // Gives the label font the font of the record (height: the point size in tenths),
    // calibrated so that it has that size in the box it is drawn in now.
    virtual void ApplyLogFont(CLabelFont &font, const SLogFontRecord &record);
    virtual void SetLabelFont(const SLogFontRecord &record);
    // A colour value (red in the low byte), not a chart colour index: the chart colour
    // operation of the graph interface does nothing on a drawn graph.
    using CReportGraph::SetBackgroundColor;
    virtual void SetBackgroundColor(KColorRef color);
    virtual void CopyLabelFont(CLabelFont &out) const;
    // The font of the top, bottom, left and right titles; the window is painted again.
    virtual void SetTitleFonts(const SLogFontRecord &record);
    virtual void MakeTitleSet(CGraphCreateInfo &info);
    virtual void MakeLabelFont(CGraphCreateInfo &info);
    // The strips of the four titles, from the rectangle, and the rectangle the graph is
    // drawn in (the rectangle less an eighth of its height on every side).
    virtual void LayoutTitles(QRect &rect);

    // ---- The graph interface ----
    int GetStatus() override { return 0; }
    void SetStatus(int) override {}
    QObject *GetWindowHandle() override;
    void SetTitle(const QString &title) override;
    // Titles, then the label font sized to what is left, then the body. Returns 0.
    int Draw(QPainter &painter, const QRect &rect) override;
    void Refresh() override;
    void RefreshView() override;
    // The label font's record, whatever the index.
    bool GetFont(int index, SLogFontRecord &out) override;
    void SetFont(int index, const SLogFontRecord &font) override;
    void ApplyTemplate(const CGraphTemplate &graphTemplate) override { m_template = graphTemplate; }
    int GetPrintHeight(int) override { return 0; }
    int Create(CGraphCreateInfo &info) override;
    // Left to the derived graph.
    void SetSeriesColor(int index, int color) override = 0;
    void ToggleDataLabels() override = 0;
    void GetLabels(QStringList &out) override = 0;
    void ClearLabels() override = 0;
    void AddLabel(const QString &text) override = 0;

    // ---- Read access ----
    CGraphTitleSet *TitleSet() const { return m_titles; }
    CGraphLabelFont *LabelFont() const { return m_labelFont; }
    KColorRef BackgroundColor() const { return m_background; }
    QRect GraphRect() const { return m_rect; }
    const CGraphTemplate &Template() const { return m_template; }
    IGraphWindow *Window() const;

    // A font as a drawn graph's record holds it, and back: the height is the point size in
    // tenths of a point.
    static SLogFontRecord RecordOfFont(const QFont &font);
    static QFont FontOfRecord(const SLogFontRecord &record);

private:
    // The box the font is sized for when it is drawn now: a title's strip or the body.
    QRect BoxOf(const CLabelFont &font, bool *vertical);
    void DestroyWindow();

    CGraphTitleSet *m_titles = nullptr;
    CGraphLabelFont *m_labelFont = nullptr;
    CGraphTemplate m_template;
    KColorRef m_background = MakeColorRef(255, 255, 255);
    QRect m_rect;
    IGraphWindow *m_window = nullptr;
    QPointer<QObject> m_windowObject;
};
