/*
 * Paints a caption of three texts over one shared rectangle in a 14-pixel Arial font: one on the
 * left, one centred and one on the right. SetTexts stores them with their padding and asks for a
 * repaint.
 */
#include "report/ui/CaptionPanel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QFont CaptionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    return font;
}

} // namespace

CCaptionPanel::CCaptionPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("captionPanel"));
}

void CCaptionPanel::SetTexts(const QString &left, const QString &centre1, const QString &right,
                             const QString &centre2, const QString &centre3)
{
    m_left = QLatin1Char(' ') + left;
    // The three centre parts become one text with line breaks, so drawText stacks them as three
    // centred lines.
    m_centre = centre1 + QLatin1Char('\n') + centre2 + QLatin1Char('\n') + centre3;
    m_right = right + QLatin1Char(' ');
    update();
}

QRect CCaptionPanel::TextRect() const
{
    const QFontMetrics metrics(CaptionFont());
    const int charWidth = metrics.averageCharWidth();
    // The texts sit one average character width in from each side and one line height below the
    // top; the bottom is not inset.
    return rect().adjusted(charWidth, metrics.height(), -charWidth, 0);
}

void CCaptionPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(CaptionFont());
    painter.setPen(palette().color(QPalette::Text));
    const QRect text = TextRect();
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, m_left);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, m_centre);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, m_right);
}
