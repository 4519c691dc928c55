#pragma once

#include "common/LabelFont.h"

#include <QRect>
#include <QString>

#include <memory>

class QPainter;

// Where a text label puts its text inside its box. The default puts it over the whole box.
class CTextLayout
{
public:
    virtual ~CTextLayout() = default;
    virtual QRect TextRect(QPainter &painter, const QRect &box, int parameter) const
    {
        return box;
    }
};

// A text drawn centred in a box with a font sized to the box (a bold Arial at 0.3 of the
// box's width). A text that does not fit is not drawn; the label keeps a report of it for the
// window to show once painting is over (TakeOverflowReport), never from inside the paint.
class CTextLabel
{
public:
    CTextLabel();
    virtual ~CTextLabel();

    // Draws the text; out becomes the union of the text rectangle and the box. Returns whether
    // the text fitted (and was drawn). An empty text draws nothing.
    virtual bool Draw(QRect &out, QPainter &painter, const QRect &box, bool vertical);
    virtual QString GetText() const { return m_text; }
    virtual void SetLayoutParameter(int parameter) { m_layoutParameter = parameter; }
    virtual void SetText(const QString &text);
    virtual void SetLayout(CTextLayout *layout);
    const CTextLayout *Layout() const { return m_layout.get(); }
    // Whether the text fits the box in the painter's current font. A font turned by 90 or 270
    // degrees compares the text's width with the box's height and its height with the width.
    virtual bool Fits(QPainter &painter, const QRect &box) const;

    CLabelFont &Font() { return m_font; }
    const CLabelFont &Font() const { return m_font; }

    // The message for a text that did not fit, once per text: empty when there is nothing new
    // to report. Taking it marks the text as reported until the text changes or fits again.
    QString TakeOverflowReport();
    bool HasOverflowReport() const { return !m_pendingReport.isEmpty(); }

private:
    CLabelFont m_font;
    QString m_text;
    int m_layoutParameter = 0;
    std::unique_ptr<CTextLayout> m_layout;
    QString m_pendingReport;
    bool m_reported = false;
};
