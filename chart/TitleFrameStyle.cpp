#include "chart/TitleFrameStyle.h"

#include "common/ColorRef.h"

#include <QPainter>

namespace {

// The rectangle's edges as the frame draws them: the right and bottom edges are the last
// pixel column and row inside it.
void FramedRect(QPainter &painter, const QRect &rect, const QColor &background)
{
    painter.fillRect(rect, background);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

QRect CTitleFrameStyle::Frame(QPainter &painter, const QRect &rect, const QColor &background) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QRect covered = rect;
    switch (m_kind) {
    case Framed:
        FramedRect(painter, rect, background);
        break;
    case DropShadow: {
        const QRect shadow = rect.translated(kShadowOffset, kShadowOffset);
        painter.fillRect(shadow, Qt::black);
        FramedRect(painter, rect, background);
        covered = rect.united(shadow);
        break;
    }
    case Raised:
        // The lower and right edges: lit from the upper left, the box stands out.
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.bottomRight(), rect.topRight());
        break;
    case Lowered:
        painter.drawLine(rect.topRight(), rect.topLeft());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        break;
    default:
        break;
    }
    painter.restore();
    return covered;
}

QRect CTitleFrameStyle::TextRect(QPainter &painter, const QRect &box, int parameter) const
{
    return Frame(painter, box, ColorFromRef(static_cast<KColorRef>(parameter)));
}
