#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <climits>
#include <memory>

// A page that keeps what is drawn on it instead of pixels, at a printer's resolution: every
// text run with the box it takes on the page, and every filled shape with its colour and the
// box around it, all in device pixels after the painter's transformation. Tests use it to
// see where a drawing puts its texts and bars on paper.
namespace KTest {

struct SDrawnText
{
    QString text;
    QRectF box; // from the ascent above the baseline to the descent below it
};

struct SDrawnFill
{
    QColor color;
    QRectF box;
};

class CRecordingPaintDevice : public QPaintDevice
{
public:
    CRecordingPaintDevice(int dpi, const QSize &size) : m_dpi(dpi), m_size(size), m_engine(new CEngine) {}
    ~CRecordingPaintDevice() override = default;

    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    const QList<SDrawnText> &Texts() const { return m_engine->texts; }
    const QList<SDrawnFill> &Fills() const { return m_engine->fills; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return static_cast<int>(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM: return static_cast<int>(m_size.height() * 25.4 / m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class CEngine : public QPaintEngine
    {
    public:
        CEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        Type type() const override { return QPaintEngine::User; }

        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            texts.append({item.text(), painter()->combinedTransform().mapRect(box)});
        }
        void drawPath(const QPainterPath &path) override { Fill(path); }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                QPainterPath path;
                path.addRect(rects[i]);
                Fill(path);
            }
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            if (mode == PolylineMode)
                return;
            QPainterPath path;
            path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
            Fill(path);
        }

        QList<SDrawnText> texts;
        QList<SDrawnFill> fills;

    private:
        void Fill(const QPainterPath &path)
        {
            const QBrush brush = painter()->brush();
            if (brush.style() == Qt::NoBrush)
                return;
            fills.append({brush.color(), painter()->combinedTransform().map(path).boundingRect()});
        }
    };

    int m_dpi;
    QSize m_size;
    std::unique_ptr<CEngine> m_engine;
};

} // namespace KTest
