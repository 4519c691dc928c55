/*
 * Holds and draws a block of text lines. The lines, font and colour are set from controls, from a
 * font dialog or from another element. Draw fits one shared pixel height over all rows, then draws
 * each line through DrawLine.
 */
#include "report/ui/TextElement.h"

#include "report/BannerGeometry.h"

#include <QFontDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

CTextElement::CTextElement() : m_font(QStringLiteral("Arial"))
{
}

void CTextElement::CopyFrom(const CTextElement &other)
{
    m_lines = other.m_lines;
    m_colour = other.m_colour;
    m_font = other.m_font;
}

void CTextElement::SetFontFromDialog(const QFontDialog &dialog, const QColor &colour)
{
    m_font = dialog.currentFont();
    m_colour = colour;
}

void CTextElement::SetLinesFromControls(const QList<QWidget *> &controls)
{
    m_lines.clear();
    for (QWidget *control : controls) {
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            text = edit->text();
        else if (control)
            text = control->windowTitle();
        if (!text.isEmpty())
            m_lines.append(text);
    }
}

int CTextElement::FitLine(const QString &text, const QRect &rect) const
{
    // Measures with a copy of the font, so trial heights never change m_font.
    return KBannerGeom::FitFontHeight(
        [&](int height) {
            QFont font = m_font;
            font.setPixelSize(height);
            const QFontMetrics metrics(font);
            return QSize(metrics.horizontalAdvance(text), metrics.height());
        },
        rect.size());
}

void CTextElement::Draw(QPainter &painter, const QRect &rect)
{
    if (m_lines.isEmpty())
        return;
    const QList<KEdges> rows = KBannerGeom::TextRows(static_cast<int>(m_lines.size()), KEdges::FromRect(rect));
    int height = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const int fitted = FitLine(m_lines[i], rows[i].ToRect());
        // The smallest fitted height wins: rows that fit 14, 12 and 16 pixels draw all three lines
        // at 12.
        height = height < 0 ? fitted : std::min(height, fitted);
    }
    // Height 0 leaves the size to the system's default.
    if (height > 0)
        m_font.setPixelSize(height);
    for (int i = 0; i < m_lines.size(); ++i)
        DrawLine(painter, i, rows[i].ToRect());
}

void CTextElement::DrawLine(QPainter &painter, int index, const QRect &rect) const
{
    if (index < 0 || index >= m_lines.size())
        return;
    // save and restore hand the painter back to the caller with its own font and pen.
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_colour);
    // Plain drawing: "&" is never a mnemonic here.
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, m_lines[index]);
    painter.restore();
}
