#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

class QFontDialog;
class QPainter;
class QWidget;

// A block of text lines drawn in one font, sized so that every line fits its share of the
// area (a page footer, for instance).
class CTextElement
{
public:
    // Arial at the system's default height, in black.
    CTextElement();
    virtual ~CTextElement() = default;

    virtual void GetLines(QStringList &out) const { out = m_lines; }
    // Draws line i centred in its row, "&" shown as it stands.
    virtual void DrawLine(QPainter &painter, int index, const QRect &rect) const;
    // The rows of the area, one per line; all lines in the largest height that fits every row.
    virtual void Draw(QPainter &painter, const QRect &rect);
    virtual void CopyFrom(const CTextElement &other);
    // The dialog's current font and colour.
    virtual void SetFontFromDialog(const QFontDialog &dialog, const QColor &colour);
    // The lines become the texts of the controls, in order, leaving out empty ones.
    virtual void SetLinesFromControls(const QList<QWidget *> &controls);
    // The largest pixel height at which the text fits the rectangle (0 when none does).
    virtual int FitLine(const QString &text, const QRect &rect) const;

    void SetLines(const QStringList &lines) { m_lines = lines; }
    const QStringList &Lines() const { return m_lines; }
    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font) { m_font = font; }
    QColor Colour() const { return m_colour; }
    void SetColour(const QColor &colour) { m_colour = colour; }

private:
    QStringList m_lines;
    QFont m_font;
    QColor m_colour = Qt::black;
};
