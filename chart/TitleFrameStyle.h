#pragma once

#include "common/TextLabel.h"

#include <QColor>
#include <QRect>

class QPainter;

// The frame a title of a drawn graph draws around its strip before its text. The label hands
// it its layout parameter, the graph's background colour (a colour value with red in the low
// byte). Kinds, as the frame lists offer them: none, framed, drop shadow, raised, lowered.
class CTitleFrameStyle : public CTextLayout
{
public:
    enum EKind { None = 0, Framed = 1, DropShadow = 2, Raised = 3, Lowered = 4 };
    static constexpr int kShadowOffset = 10;

    explicit CTitleFrameStyle(int kind) : m_kind(kind) {}

    // Draws the frame with the painter's current pen and returns the rectangle the title
    // then covers: the rectangle itself, or with a drop shadow the union of the rectangle and
    // its shadow (moved 10 right and 10 down).
    virtual QRect Frame(QPainter &painter, const QRect &rect, const QColor &background) const;
    QRect TextRect(QPainter &painter, const QRect &box, int parameter) const override;

    int Kind() const { return m_kind; }

private:
    int m_kind;
};
