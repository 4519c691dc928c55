#pragma once

#include <QColor>

class QPainter;
class QRect;

// The colours of one owner-drawn list or grid item: what it is painted with now, and what it
// is painted with when selected or not. The defaults come from the desktop palette.
class CItemColors
{
public:
    CItemColors();
    virtual ~CItemColors() = default;

    virtual void SetSelectedColours(const QColor &text, const QColor &back);
    // Makes the current colours those of a selected or an unselected item.
    virtual void SelectState(bool selected);
    // Paints the item's box in the back colour (framed: drawn with the painter's pen around it)
    // and leaves the painter ready for text in the text colour on a transparent background.
    virtual void PaintBackground(QPainter &painter, const QRect &box, bool framed);
    virtual QColor GetBackColour() const { return m_back; }
    virtual QColor GetTextColour() const { return m_text; }
    virtual void SetNormalTextColour(const QColor &colour) { m_normalText = colour; }

    QColor GetSelectedTextColour() const { return m_selectedText; }
    QColor GetSelectedBackColour() const { return m_selectedBack; }
    QColor GetNormalTextColour() const { return m_normalText; }

private:
    QColor m_text;
    QColor m_back;
    QColor m_selectedText;
    QColor m_selectedBack;
    QColor m_normalText;
};
