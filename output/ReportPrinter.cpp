/*
 * Measures pages and draws report text, rules and footers through one QPainter. KPageMetrics reads
 * a device's printable area and margins, and fits the 7.5 by 10 inch text area onto it. Fitted
 * picks the page to lay out on, and FitScale and FitTransform shrink that page and centre it on
 * the device. The constructor begins the painter, makes the fonts and sets up the page area.
 * Drawing then moves the current line (m_page.top) down, footers move the bottom limit up, and
 * StartPage resets both to the initial area.
 */
#include "output/ReportPrinter.h"

#include "common/KelvoError.h"
#include "common/TextHelpers.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPen>

#include <algorithm>
#include <cmath>

KPageMetrics KPageMetrics::Of(const QPaintDevice &device)
{
    KPageMetrics metrics{device.logicalDpiX(), device.logicalDpiY(), device.width(), device.height()};
    // A printer's device is its paper's printable area; the paper is larger by the margins.
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(&device)) {
        // Margins are the full paper at dpiX less the printable area, clamped at 0 where the paper
        // reads smaller.
        const QRect paper = paged->pageLayout().fullRectPixels(metrics.dpiX);
        metrics.marginWidth = std::max(paper.width() - metrics.width, 0);
        metrics.marginHeight = std::max(paper.height() - metrics.height, 0);
    }
    return metrics;
}

KPageMetrics KPageMetrics::Fallback(int dpi)
{
    // At 150 dpi this gives 1200 by 1575 pixels: 8.5 by 11 inches less a quarter inch on each
    // side.
    return {dpi, dpi, 8 * dpi, static_cast<int>(10.5 * dpi)};
}

namespace {

// The text area's width and height in pixels at a resolution.
int AreaWidth(int dpiX)
{
    // Truncated toward zero: at 150 dpi, 7.5 inches gives 1125.
    return static_cast<int>(dpiX * kPageAreaWidthInches);
}

int AreaHeight(int dpiY)
{
    return dpiY * kPageAreaHeightInches;
}

// Where the text area starts on a page, from the printable area's top left.
QPoint AreaOrigin(const KPageMetrics &page, int dpiX, int dpiY)
{
    // Negative where the text area is larger than the page. At the 150 dpi fallback, (1200 - 1125)
    // / 2 gives 37 across and (1575 - 1500) / 2 gives 37 down.
    return {(page.width - AreaWidth(dpiX)) / 2, (page.height - AreaHeight(dpiY)) / 2};
}

// The device's page, refused where its margins leave nothing to print on.
KPageMetrics PrintableOf(const QPaintDevice &device)
{
    const KPageMetrics page = KPageMetrics::Of(device);
    if (page.width <= 0 || page.height <= 0)
        throw CKelvoError(CReportPrinter::NoRoomMessage);
    return page;
}

} // namespace

double KPageMetrics::FitScale() const
{
    if (!IsValid())
        return 1.0;
    const double across = static_cast<double>(width) / AreaWidth(dpiX);
    const double down = static_cast<double>(height) / AreaHeight(dpiY);
    // Never above 1. Example: 900 wide against 1125 gives 0.8, and 1500 high against 1500 gives
    // 1.0, so the result is 0.8.
    return std::min({1.0, across, down});
}

KPageMetrics KPageMetrics::Fitted() const
{
    if (FitScale() >= 1.0)
        return *this;
    // Across and down: Letter less these margins; where that leaves less than the text area
    // (a Letter page under such margins is itself drawn smaller), Letter less the usual ones.
    const auto letter = [](int sheet, int area, int margins, int usual) {
        // Example at 150 dpi across: the sheet is 1275 and the area 1125. Margins of 200 leave
        // 1075, too little, so the usual 42 is used instead, giving 1233.
        return sheet - margins >= area ? std::pair{sheet - margins, margins} : std::pair{sheet - usual, usual};
    };
    // Both sides together: 10 points at 150 dpi is lround(20.83), which is 21, doubled to 42.
    const auto usual = [](int dpi) { return 2 * static_cast<int>(std::lround(dpi * kUsualMarginPoints / 72.0)); };
    const auto [fittedWidth, fittedMarginWidth] =
        letter(static_cast<int>(std::lround(dpiX * kLetterWidthInches)), AreaWidth(dpiX), marginWidth, usual(dpiX));
    const auto [fittedHeight, fittedMarginHeight] =
        letter(dpiY * kLetterHeightInches, AreaHeight(dpiY), marginHeight, usual(dpiY));
    return {dpiX, dpiY, fittedWidth, fittedHeight, fittedMarginWidth, fittedMarginHeight};
}

QTransform KPageMetrics::FitTransform() const
{
    const double scale = FitScale();
    if (scale >= 1.0)
        return {};
    // The text area's top left on the laid-out page goes where the area, drawn smaller, lies
    // centred in this printable area; everything else moves and shrinks with it.
    const QPoint origin = AreaOrigin(Fitted(), dpiX, dpiY);
    const double left = (width - scale * AreaWidth(dpiX)) / 2.0;
    const double top = (height - scale * AreaHeight(dpiY)) / 2.0;
    // Maps p to scale * p plus (left - scale * origin), so the laid-out origin lands at (left,
    // top) and everything else shrinks around it.
    return {scale, 0.0, 0.0, scale, left - scale * origin.x(), top - scale * origin.y()};
}

const QString CReportPrinter::NoRoomMessage =
    QStringLiteral("The paper's margins leave no room to print on.\nPrinting was stopped.");

CReportPrinter::CReportPrinter(QPaintDevice &device, bool scaled)
    : CReportPrinter(device, scaled, PrintableOf(device).Fitted())
{
    // The delegated constructor lays the page out on the Fitted page. This transform takes that
    // page onto the device's own printable area.
    m_painter.setWorldTransform(KPageMetrics::Of(device).FitTransform());
}

CReportPrinter::CReportPrinter(QPaintDevice &device, bool scaled, const KPageMetrics &reference, double deviceScale)
    : m_device(device), m_metrics(reference)
{
    if (scaled) {
        m_scaleX = 1.25;
        m_scaleY = 1.25;
    }
    // Clamped so that even an invalid reference gives a resolution of at least 1.
    m_dpiX = std::max(reference.dpiX, 1);
    m_dpiY = std::max(reference.dpiY, 1);
    // The painter must be active before the fonts are made, and the resolution must be set before
    // the geometry, which the columns then read.
    Begin(device, deviceScale);
    // Negative twips, 17 points; CreateFont uses the absolute value.
    m_titleHeight = -340;
    CreateFonts();
    ComputePageGeometry();
    SelectFont(BodyFont);
}

CReportPrinter::~CReportPrinter()
{
    // Ending the painter ends the last page and the document.
    if (m_painter.isActive())
        m_painter.end();
}

bool CReportPrinter::End()
{
    return !m_painter.isActive() || m_painter.end();
}

void CReportPrinter::Begin(QPaintDevice &device, double deviceScale)
{
    if (!m_painter.begin(&device))
        throw CKelvoError(QStringLiteral("Printing could not be started."));
    m_painter.setBackgroundMode(Qt::TransparentMode);
    // Width 0 is a cosmetic pen: one device pixel wide whatever the transform.
    m_painter.setPen(QPen(Qt::black, 0));
    // Scales everything drawn afterwards, so a picture at lower resolution holds the whole
    // reference page.
    if (deviceScale > 0.0 && deviceScale != 1.0)
        m_painter.scale(deviceScale, deviceScale);
}

void CReportPrinter::SetCompactTitle(bool compact)
{
    m_titleHeight = compact ? -180 : -340;
    CreateFont(TitleFont, TwipsToDevice(m_titleHeight));
}

void CReportPrinter::StartPage()
{
    if (m_pageCount > 0) {
        // The device's first page is already open; only later pages on a paged device need a new
        // sheet.
        if (auto *paged = dynamic_cast<QPagedPaintDevice *>(&m_device))
            paged->newPage();
    }
    // Footers and other changes to the bottom limit on the last page are dropped; ExtendPage's
    // extra is kept because it changes m_initial too.
    m_page = m_initial;
    ++m_pageCount;
}

void CReportPrinter::ExtendPage(int extra)
{
    if (extra <= 0)
        return;
    m_initial.bottom += extra;
    m_page.bottom += extra;
}

int CReportPrinter::LineHeight(double factor) const
{
    // Text drawn in a font of its own (such as the ratings notice) is spaced by that font.
    const QFontMetrics metrics(m_painter.isActive() ? m_painter.font() : m_fonts[m_selected], &m_device);
    // Example: a font 20 pixels high with factor 1.0 gives 25.
    return static_cast<int>(metrics.height() * factor * 1.25);
}

void CReportPrinter::SelectFont(int index)
{
    if (index < 0 || index > 3)
        return;
    m_selected = index;
    m_painter.setFont(m_fonts[index]);
}

void CReportPrinter::SetupGenderColumns()
{
    m_columnTexts = {QString(), PadText(QStringLiteral("MALE")), PadText(QStringLiteral("FEMALE")),
                     PadText(QStringLiteral("TOTAL"))};
    m_columnX.clear();
    // Four equal columns. With left 37 and right 1162, the step is 281.25 and the columns start at
    // 37, 318, 599 and 880.
    const double step = (m_page.right - m_page.left) / 4.0;
    for (int i = 0; i < 4; ++i)
        m_columnX.append(m_page.left + static_cast<int>(i * step));
}

KEdges CReportPrinter::GetColumnRect(int i) const
{
    // The last column runs to the right edge; value() returns 0 for an index with no column.
    const int right = i + 1 < m_columnX.size() ? m_columnX[i + 1] : m_page.right;
    return {m_columnX.value(i), m_page.top, right, m_page.top + LineHeight(1.0)};
}

int CReportPrinter::QtFlags(int format)
{
    int flags = Qt::TextDontClip;
    // The low two bits choose the alignment; the value 3 falls back to left.
    switch (format & 0x3) {
    case AlignCentre:
        flags |= Qt::AlignHCenter;
        break;
    case AlignRight:
        flags |= Qt::AlignRight;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    flags |= (format & VCentre) ? Qt::AlignVCenter : Qt::AlignTop;
    if (format & SingleLine)
        flags |= Qt::TextSingleLine;
    // Texts are drawn as they stand: an "&" in a survey's, a combo's or a user's name is a
    // letter of the name, never the mark of a shortcut.
    return flags;
}

int CReportPrinter::DrawTextLines(const QString &text, int format, int lines)
{
    const int flags = QtFlags(format);
    const int width = std::max(m_page.Width(), 1);
    // Only the height is used: the text as wrapped at the page width.
    const QRect measured = m_painter.boundingRect(QRect(m_page.left, m_page.top, width, 1), flags, text);
    const int h = text.isEmpty() ? 0 : measured.height();
    // Moving up before drawing lets footers stack upward from the bottom limit.
    if (lines < 0)
        m_page.top += lines * h;
    // At least as tall as the text, so a line at or below the bottom limit still gets its full
    // height.
    const QRect target(m_page.left, m_page.top, width, std::max(m_page.bottom - m_page.top, h));
    if (!text.isEmpty())
        m_painter.drawText(target, flags, text);
    if (lines > 0)
        m_page.top += lines * h;
    return h;
}

void CReportPrinter::DrawRule()
{
    m_painter.drawLine(QPoint(m_page.left, m_page.top), QPoint(m_page.right, m_page.top));
}

void CReportPrinter::DrawDoubleRule(int n)
{
    // A negative n makes d negative, so the rules are drawn above the current line.
    const double d = n * 0.25;
    AdvanceLines(d);
    DrawRule();
    AdvanceLines(d);
    DrawRule();
    AdvanceLines(d);
}

void CReportPrinter::AdvanceLines(double factor)
{
    m_page.top += LineHeight(factor);
}

void CReportPrinter::PrintFooterLines(const QStringList &lines)
{
    // The last line is drawn first, one text height above the bottom, with its double rule above
    // it. Where the stack ends becomes the new bottom limit, and the current line is restored.
    // FooterFont stays selected.
    const int saved = m_page.top;
    m_page.top = m_page.bottom;
    SelectFont(FooterFont);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        DrawTextLines(lines[i], AlignCentre, -1);
        DrawDoubleRule(-1);
    }
    m_page.bottom = m_page.top;
    m_page.top = saved;
}

void CReportPrinter::PrintLabelValue(const QString &label, const QString &value)
{
    KEdges rect{m_page.left, m_page.top, m_page.right, m_page.top + LineHeight(1.0)};
    SelectFont(LabelFont);
    m_painter.drawText(rect.ToRect(), QtFlags(AlignLeft | VCentre | SingleLine), PadText(label));
    // Measured from the device's left edge, not from the page area's left, so values start at the
    // same x on every layout.
    rect.left = 40 * QFontMetrics(m_fonts[LabelFont], &m_device).averageCharWidth();
    SelectFont(BodyFont);
    if (rect.right > rect.left)
        m_painter.drawText(rect.ToRect(), QtFlags(AlignLeft | VCentre | SingleLine), PadText(value));
    AdvanceLines(1.0);
}

void CReportPrinter::PrintTabbedLine(const QString &text)
{
    // Only the first tab splits; later tabs stay in the value.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        PrintLabelValue(QString(), text);
    else
        PrintLabelValue(text.left(tab), text.mid(tab + 1));
}

QString CReportPrinter::PadText(const QString &text) const
{
    const QString blanks(5, QLatin1Char(' '));
    return blanks + UpperLatin1(text).trimmed() + blanks;
}

void CReportPrinter::CreateFont(int index, int deviceHeight)
{
    if (index < 0 || index > 3)
        return;
    // In scaled mode heights are 1.25 times taller; the sign is dropped and the result is at least
    // 1 pixel.
    const int height = static_cast<int>(deviceHeight * m_scaleX);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(std::max(std::abs(height), 1));
    m_fonts[index] = font;
    if (index == m_selected && m_painter.isActive())
        m_painter.setFont(font);
}

int CReportPrinter::TwipsToDevice(int twips) const
{
    // 1440 twips per inch: -130 at 150 dpi gives -13.54, rounded to -14.
    return static_cast<int>(std::lround(twips * static_cast<double>(m_dpiY) / 1440.0));
}

void CReportPrinter::CreateFonts()
{
    CreateFont(TitleFont, TwipsToDevice(m_titleHeight));
    const int body = TwipsToDevice(-130);
    CreateFont(LabelFont, body);
    CreateFont(BodyFont, body);
    // Truncated: -14 times 0.75 is -10.5, which becomes -10.
    CreateFont(FooterFont, static_cast<int>(0.75 * body));
}

void CReportPrinter::ComputePageGeometry()
{
    const QPoint origin = AreaOrigin(m_metrics, m_dpiX, m_dpiY);
    // Only the right and bottom edges are scaled: 37 plus 1125 gives 1162, times 1.25 gives 1452
    // in scaled mode.
    const int right = static_cast<int>((origin.x() + AreaWidth(m_dpiX)) * m_scaleX);
    const int bottom = static_cast<int>((origin.y() + AreaHeight(m_dpiY)) * m_scaleY);
    m_page = {origin.x(), origin.y(), right, bottom};
    // Kept for StartPage, which restores each page from it.
    m_initial = m_page;
    SetupGenderColumns();
}

int CReportPrinter::RowPlaces(int available, int lineHeight)
{
    if (lineHeight <= 0)
        return 0;
    const int lines = available / lineHeight;
    if (lines < 1)
        return 0;
    // Example: 100 / 25 gives 4 lines, so 3 places; 30 / 25 gives 1, kept at 1; 20 / 25 gives 0.
    return std::max(lines - 1, 1);
}
