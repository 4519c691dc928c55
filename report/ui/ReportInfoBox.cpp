/*
 * Draws the report's heading box. The logo, page title, brand title and gender label sit around
 * the top two lines; below them come the report, market, bases and selection lines as one
 * tab-aligned text, then a centred rating line and the heading lines. Only the background is drawn
 * when the heading has neither selection lines nor heading lines. A left click opens a dialog
 * listing the combo lines, and key presses, focus-in and keyboard search do nothing here.
 */
#include "report/ui/ReportInfoBox.h"

#include "selection/ui/QueryResultsDlg.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace {

// Lines break only at line breaks; a tab moves to the next stop, one every three characters.
QTextOption TextOption(const QFont &font, Qt::Alignment align)
{
    QTextOption option(align | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    // Tab stops sit three average character widths apart, for example 21 pixels for a 7-pixel
    // average, so the values after the labels' tabs line up.
    option.setTabStopDistance(3 * QFontMetrics(font).averageCharWidth());
    return option;
}

} // namespace

CReportInfoBox::CReportInfoBox(QWidget *parent) : CHeaderListBox(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CReportInfoBox::~CReportInfoBox() = default;

void CReportInfoBox::SetHeadingAndLogo(const CReportHeading &heading, const CLogoImage &logo)
{
    m_logo.CopyFrom(logo);
    SetHeading(heading);
}

// A title, a market and a period give two lines, the second ending in " for " and the period; an
// empty period adds nothing.
void CReportInfoBox::FormatReportLines(QString &out) const
{
    out = QStringLiteral("Report:\t%1\nMarket:\t%2").arg(m_heading.GetTitle(), m_heading.GetSurveyMarket());
    const QString period = m_heading.GetSurveyPeriod();
    if (!period.isEmpty())
        out += QStringLiteral(" for ") + period;
}

void CReportInfoBox::GetLayout(QRect &textRect, QRect &logoRect) const
{
    const KLogoGeom::CInfoBoxLayout layout =
        KLogoGeom::InfoBoxLayout(KEdges::FromRect(viewport()->rect()), !m_logo.IsDisabled(), m_logo.GetImageSize());
    textRect = layout.text.ToRect();
    // A disabled logo gets an empty rect, which paintEvent treats as no logo.
    logoRect = m_logo.IsDisabled() ? QRect() : layout.logo.ToRect();
}

void CReportInfoBox::AppendSelectionLines(QString &text) const
{
    for (int i = 0; i < m_heading.GetSelectionLineCount(); ++i)
        AppendSelectionLine(i, text);
}

void CReportInfoBox::AppendSelectionLine(int index, QString &text) const
{
    const QString line = m_heading.GetSelectionLine(index);
    if (!line.isEmpty())
        text += QLatin1Char('\n') + line;
}

// One line is centred, and two lines go left then right. More lines cycle left, centre, right by
// index, so four lines get left, centre, right, left.
Qt::Alignment CReportInfoBox::HeadingLineAlignment(int i, int count)
{
    if (count == 1)
        return Qt::AlignHCenter;
    if (count == 2)
        return i == 0 ? Qt::AlignLeft : Qt::AlignRight;
    static const Qt::Alignment turns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return turns[i % 3];
}

void CReportInfoBox::DrawHeadingLines(QPainter &painter, const QRect &rect) const
{
    const int count = m_heading.GetHeadingLineCount();
    // Each line is drawn into the whole rect, top-aligned, and kept apart from the others only by
    // its alignment.
    for (int i = 0; i < count; ++i)
        painter.drawText(QRectF(rect), m_heading.GetHeadingLine(i),
                         TextOption(painter.font(), HeadingLineAlignment(i, count)));
}

QString CReportInfoBox::BodyText() const
{
    // Drawn as plain text: an "&" shows as itself, never as an underlined letter.
    QString text;
    FormatReportLines(text);
    text += QStringLiteral("\nBases:\t") + m_heading.GetBases();
    AppendSelectionLines(text);
    return text;
}

bool CReportInfoBox::HasContent() const
{
    return m_heading.GetSelectionLineCount() > 0 || m_heading.GetHeadingLineCount() > 0;
}

void CReportInfoBox::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!HasContent())
        return;

    QRect textRect;
    QRect logoRect;
    GetLayout(textRect, logoRect);
    if (!logoRect.isEmpty())
        m_logo.Paint(painter, logoRect, Qt::white);

    painter.setFont(BoxFont());
    painter.setPen(palette().color(QPalette::Text));
    const QFont &font = BoxFont();
    auto bounds = [&painter, &font](const QRect &area, const QString &text, Qt::Alignment align) {
        return painter.boundingRect(QRectF(area), text, TextOption(font, align)).toAlignedRect();
    };
    auto draw = [&painter, &font](const QRect &area, const QString &text, Qt::Alignment align) {
        painter.drawText(QRectF(area), text, TextOption(font, align));
    };

    // The page title at the right of the first line sets the line height.
    const QString pageTitle = m_heading.GetPageTitle();
    // h is one line's height, taken from the page title or from a single letter when there is no
    // title; titleWidth stays 0 without a title.
    int h = 0;
    int titleWidth = 0;
    if (pageTitle.isEmpty()) {
        h = bounds(textRect, QStringLiteral("X"), Qt::AlignLeft).height();
    } else {
        const QRect used = bounds(textRect, pageTitle, Qt::AlignRight);
        draw(textRect, pageTitle, Qt::AlignRight);
        h = used.height();
        titleWidth = used.width();
    }

    // The brand title in the middle of what the first line leaves free.
    QString reportLines;
    FormatReportLines(reportLines);
    const int firstWidth = bounds(textRect, reportLines.section(QLatin1Char('\n'), 0, 0), Qt::AlignLeft).width();
    // The brand area starts after the width of the first report line and ends before the page
    // title. It is never narrower than 0 and is one line high.
    const QRect brandArea(textRect.left() + firstWidth, textRect.top(),
                          std::max(textRect.width() - firstWidth - titleWidth, 0), h);
    draw(brandArea, m_heading.GetBrandTitle(QStringLiteral(" ")), Qt::AlignHCenter);

    // The gender one line down at the right.
    draw(QRect(textRect.left(), textRect.top() + h, textRect.width(), h), m_heading.GetGenderLabel(),
         Qt::AlignRight);

    const QString body = BodyText();
    const int t = bounds(textRect, body, Qt::AlignLeft).height();
    draw(textRect, body, Qt::AlignLeft);

    QRect rest = textRect;
    // The body starts at the top of the text rect and shares its first two lines with the titles
    // and the gender label. What follows starts half a line below the body, for example 90 + 7 =
    // 97 pixels down for a 90-pixel body and 15-pixel lines.
    rest.setTop(textRect.top() + t + h / 2);
    const QString rating = m_heading.GetRatingLine();
    if (!rating.isEmpty()) {
        const int ratingHeight = bounds(rest, rating, Qt::AlignHCenter).height();
        draw(rest, rating, Qt::AlignHCenter);
        rest.setTop(rest.top() + ratingHeight);
    }
    DrawHeadingLines(painter, rest);
}

// Every button is accepted so the press goes no further, but only a left click acts. It uses the
// box's own combo lines, or else the heading's extra lines, and shows the dialog only when there
// are some.
void CReportInfoBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    QStringList lines = m_comboLines;
    if (lines.isEmpty())
        m_heading.GetExtraLines(lines);
    if (!lines.isEmpty())
        ShowComboBreakdown(lines);
}

void CReportInfoBox::ShowComboBreakdown(const QStringList &lines)
{
    CQueryResultsDlg dialog(this);
    dialog.SetCaption(QStringLiteral("Combo Breakdown"));
    dialog.SetSelectable(false);
    dialog.AddNames(lines);
    dialog.exec();
}

// Key presses and releases are accepted and dropped.
void CReportInfoBox::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void CReportInfoBox::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void CReportInfoBox::focusInEvent(QFocusEvent *)
{
}

void CReportInfoBox::keyboardSearch(const QString &)
{
}
