/*
 * Draw sizes the label font to the box, asks Fits whether the text fits, then either draws it
 * turned about the box centre or leaves a message that TakeOverflowReport hands out once; a
 * changed text or a later fit resets that.
 */
#include "common/TextLabel.h"

#include <QFontMetrics>
#include <QPainter>

CTextLabel::CTextLabel() : m_font(0.3, 700), m_layout(std::make_unique<CTextLayout>()) {}

CTextLabel::~CTextLabel() = default;

void CTextLabel::SetText(const QString &text)
{
    if (text != m_text) {
        // Only a changed text resets the report state, so setting the same text again does not
        // bring back a message already taken.
        m_reported = false;
        m_pendingReport.clear();
    }
    m_text = text;
}

void CTextLabel::SetLayout(CTextLayout *layout)
{
    m_layout.reset(layout ? layout : new CTextLayout);
}

bool CTextLabel::Fits(QPainter &painter, const QRect &box) const
{
    if (m_text.isEmpty())
        return true;
    const QFontMetrics metrics(painter.font(), painter.device());
    const int textWidth = metrics.horizontalAdvance(m_text);
    const int textHeight = metrics.height();
    const int escapement = m_font.Escapement();
    // Escapement is in tenths of a degree, as the rotation below divides it by ten: 900 and 2700
    // are the quarter turns, and any other angle uses the unturned comparison.
    if (escapement == 900 || escapement == 2700)
        return box.height() >= textWidth && box.width() >= textHeight;
    return box.width() >= textWidth && box.height() >= textHeight;
}

bool CTextLabel::Draw(QRect &out, QPainter &painter, const QRect &box, bool vertical)
{
    // An empty label draws nothing, not even the frame its layout would draw.
    if (m_text.isEmpty()) {
        out = box;
        return true;
    }
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    m_font.CreateForRect(painter, box, vertical);
    painter.setFont(m_font.GetFont());
    const QRect textRect = m_layout->TextRect(painter, box, m_layoutParameter);
    const bool fits = Fits(painter, box);
    if (fits) {
        m_reported = false;
        m_pendingReport.clear();
        const QFontMetrics metrics(painter.font(), painter.device());
        const QPointF centre(box.x() + box.width() / 2.0, box.y() + box.height() / 2.0);
        painter.translate(centre);
        // Drawing from the centre with half the advance to the left centres the text along its own
        // direction at any angle; its baseline, not its middle, sits on the centre.
        painter.rotate(-m_font.Escapement() / 10.0);
        painter.drawText(QPointF(-metrics.horizontalAdvance(m_text) / 2.0, 0.0), m_text);
    } else if (!m_reported) {
        m_pendingReport = m_text + QStringLiteral("\nis too large to fit.")
                          + QStringLiteral("\nPlease change the label or font");
    }
    painter.restore();
    out = textRect.united(box);
    return fits;
}

QString CTextLabel::TakeOverflowReport()
{
    QString report;
    report.swap(m_pendingReport);
    if (!report.isEmpty())
        m_reported = true;
    return report;
}
