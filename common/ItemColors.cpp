/*
 * Holds the current text and back colours alongside the selected and normal ones, seeded from the
 * application palette. SelectState copies one pair into the current colours, which PaintBackground
 * then paints with.
 */
#include "common/ItemColors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

CItemColors::CItemColors()
{
    const QPalette palette = QGuiApplication::palette();
    m_normalText = palette.color(QPalette::Active, QPalette::Text);
    m_selectedBack = palette.color(QPalette::Active, QPalette::Highlight);
    m_selectedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    m_text = m_normalText;
    m_back = palette.color(QPalette::Active, QPalette::Base);
}

void CItemColors::SetSelectedColours(const QColor &text, const QColor &back)
{
    m_selectedText = text;
    m_selectedBack = back;
}

void CItemColors::SelectState(bool selected)
{
    if (selected) {
        m_text = m_selectedText;
        m_back = m_selectedBack;
    } else {
        // The unselected back colour is read from the palette again on each call rather than
        // stored, so a palette change shows up here.
        m_back = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
        m_text = m_normalText;
    }
}

void CItemColors::PaintBackground(QPainter &painter, const QRect &box, bool framed)
{
    const QBrush oldBrush = painter.brush();
    if (framed) {
        painter.setBrush(m_back);
        // Shrunk by one so the pen's outline stays inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(box, m_back);
    }
    painter.setBrush(oldBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(m_text);
}
