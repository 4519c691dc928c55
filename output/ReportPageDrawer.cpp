/*
 * Draws the parts every report page shares through a CReportPrinter, which keeps the current line,
 * the selected font and the page rectangle. PrintHeading runs the page header, the report header
 * block and the title lines in that order. Each step advances the printer's line, so the next one
 * starts below it. The static texts are joined by BuildNoticeFooter into the footer string the
 * page renderer passes on to footer printing. The logo is drawn in the space the header lines
 * leave to the right of the centred brand text.
 */
#include "output/ReportPageDrawer.h"

#include "common/Constants.h"
#include "common/TextHelpers.h"
#include "report/ReportHeading.h"
#include "output/ReportPrinter.h"

#include <QPainter>

// These fixed texts are joined by BuildNoticeFooter, so a change here shows in every printed
// footer.
const QString CReportPageDrawer::SubjectNotice = QStringLiteral(
    "Information is Subject to All Limitations and Restrictions as Stated in the original Survey.");
const QString CReportPageDrawer::RightsNotice = QStringLiteral("Copyright (c)");
const QString CReportPageDrawer::CompanyLine = QStringLiteral("Corvane Media Research");
const QString CReportPageDrawer::AddressLine = QStringLiteral("100 Harbour Street, Springfield  Tel. 555-0142");
// PrintLines draws each entry and then advances a line, so the trailing empty string leaves one
// blank line after the notice.
const QStringList CReportPageDrawer::PpmNoticeLines = {
    QStringLiteral("The PPM ratings are based on audience estimates"),
    QStringLiteral("and are the opinion of Arbitron and should not"),
    QStringLiteral("be relied on for precise accuracy or precise"),
    QStringLiteral("representativeness of a demographic or radio market."),
    QString(),
};

CReportPageDrawer::CReportPageDrawer(CReportPrinter &printer, const CReportHeading &heading, IPrintLogo *logo)
    : m_printer(printer), m_heading(heading), m_logo(logo)
{
}

void CReportPageDrawer::PrintHeading()
{
    // The order matters because each part starts at the line where the previous one stopped.
    PrintPageHeader();
    PrintReportHeaderBlock();
    PrintTitleLines();
}

QString CReportPageDrawer::TitleBlock(const CReportHeading &heading, int page)
{
    QString block = heading.GetTitle() + QLatin1Char('\n') + heading.GetPageTitle();
    const QString note = heading.GetRatingLine();
    if (!note.isEmpty()) {
        // Only the text after the first colon is kept, passed through UpperTrim; a note with no
        // colon is used whole, so "Set: abc" becomes UpperTrim(" abc").
        const qsizetype colon = note.indexOf(QLatin1Char(':'));
        block += QLatin1Char('\n') + UpperTrim(colon < 0 ? note : note.mid(colon + 1));
    }
    block += QLatin1Char('\n') + heading.GetGenderLabel();
    block += QLatin1Char('\n') + QStringLiteral("Page %1").arg(page);
    return block;
}

void CReportPageDrawer::PrintPageHeader()
{
    // The start line is taken before any drawing, so the logo rectangle spans from here down to
    // the line reached after the title block.
    const int top = m_printer.GetLine();
    m_printer.SelectFont(CReportPrinter::TitleFont);
    const QString brand = m_heading.GetBrandTitle(QStringLiteral("\n"));
    const KEdges page = m_printer.GetRect();
    // The width is clamped to at least 1 so an empty page rectangle still gives a valid measuring
    // rectangle; the width of the centred brand text is what is kept.
    const QRect measured = m_printer.Painter().boundingRect(QRect(page.left, page.top, std::max(page.Width(), 1), 1),
                                                            Qt::AlignHCenter | Qt::AlignTop, brand);
    const int brandWidth = measured.width();
    m_printer.DrawTextLines(brand, CReportPrinter::AlignCentre, 1);
    // A conformed market leaves an extra blank line under the brand.
    if (m_heading.IsConformedMarket())
        m_printer.AdvanceLines(1.0);

    m_printer.SelectFont(CReportPrinter::LabelFont);
    m_printer.DrawTextLines(TitleBlock(m_heading, m_printer.GetPageCount()),
                            CReportPrinter::AlignCentre, 1);

    if (m_logo && !m_logo->IsDisabled()) {
        const int w = page.right - page.left;
        // The logo starts past the right end of the centred brand plus a tenth of the page width:
        // left 0, width 1000 and brand 400 give (400 + 1000) / 2 + 100 = 800.
        const int x = page.left + (brandWidth + w) / 2 + static_cast<int>(0.1 * w);
        const KEdges rect{x, top, page.right, m_printer.GetLine()};
        // When the brand is so wide that no room is left on the right, no logo is drawn.
        if (!rect.IsEmpty())
            m_logo->DrawTopRight(m_printer.Painter(), rect);
    }
}

void CReportPageDrawer::PrintReportHeaderBlock()
{
    m_printer.PrintLabelValue(QStringLiteral("Report Market:"), m_heading.GetSurveyMarket());
    m_printer.PrintLabelValue(QStringLiteral("Report Base: "), m_heading.GetBases());
    // Market and base are always printed; the period line is printed only when the period is not
    // empty.
    if (!m_heading.GetSurveyPeriod().isEmpty())
        m_printer.PrintLabelValue(QStringLiteral("Report Period: "), m_heading.GetSurveyPeriod());
    for (int i = 0; i < m_heading.GetSelectionLineCount(); ++i)
        m_printer.PrintTabbedLine(UpperLatin1(m_heading.GetSelectionLine(i)));
    m_printer.AdvanceLines(1.0);
}

void CReportPageDrawer::PrintTitleLines()
{
    m_printer.SelectFont(CReportPrinter::BodyFont);
    const int count = m_heading.GetHeadingLineCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % 3 == 0)
            m_printer.AdvanceLines(1.0);
        QString line = UpperLatin1(m_heading.GetHeadingLine(i)).replace(QLatin1Char('\t'), QLatin1Char(' '));
        // A leading newline is dropped so it does not push the text down inside its own line.
        if (line.startsWith(QLatin1Char('\n')))
            line.remove(0, 1);
        int alignment = CReportPrinter::AlignRight;
        if (i == 0 || i == 3)
            alignment = count == 1 ? CReportPrinter::AlignCentre : CReportPrinter::AlignLeft;
        else if (i == 1 || i == 4)
            alignment = CReportPrinter::AlignCentre;
        m_printer.DrawTextLines(line, alignment, 0);
    }
    m_printer.AdvanceLines(2.0);
}

void CReportPageDrawer::PrintPpmNotice()
{
    int dpiX = 0;
    int dpiY = 0;
    m_printer.GetResolution(dpiX, dpiY);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // A 14-point size converted with the vertical resolution: at 300 dpi, 14 * 300 / 72 = 58
    // pixels. It is kept at least 1 when the resolution reads 0.
    font.setPixelSize(std::max(1, 14 * dpiY / 72));
    PrintTextLines(PpmNoticeLines, &font, CReportPrinter::AlignCentre);
}

void CReportPageDrawer::PrintTextLines(const QStringList &lines, const QFont *font, int format)
{
    if (lines.isEmpty())
        return;
    QPainter &painter = m_printer.Painter();
    // The painter's font is restored afterwards, so later drawing keeps the font the printer had
    // selected.
    const QFont saved = painter.font();
    if (font)
        painter.setFont(*font);
    PrintLines(lines, format);
    painter.setFont(saved);
}

void CReportPageDrawer::PrintLines(const QStringList &lines, int format)
{
    for (const QString &line : lines) {
        m_printer.DrawTextLines(line, format, 0);
        m_printer.AdvanceLines(1.0);
    }
}

void CReportPageDrawer::PrintBaseLinesPage(const QStringList &names, const std::function<void()> &printPageTop,
                                           const QStringList &footerLines)
{
    if (names.isEmpty())
        return;
    // Closes the current page and opens a new one, so the names get a page of their own.
    m_printer.EndPage();
    m_printer.StartPage();
    // An empty function prints no page top and leaves the double rule at the top of the page.
    if (printPageTop)
        printPageTop();
    m_printer.DrawDoubleRule(1);
    m_printer.PrintFooterLines(footerLines);
    PrintTextLines(names, nullptr, CReportPrinter::AlignLeft);
}

QString CReportPageDrawer::BuildNoticeFooter(const CReportHeading &heading, const QString &prefix, int year)
{
    const QString brand = heading.GetBrandTitle(QStringLiteral(" "));
    // The int year needs its own arg call. Each call fills the lowest remaining placeholders: %1
    // to %3 first, then the year for %4, then %5 to %9. The prefix sits directly against the
    // survey name.
    return QStringLiteral("%1\n%2 %3 %4 %5\n%6 [ %7 ]\n%8%9")
        .arg(SubjectNotice, brand, RightsNotice)
        .arg(year)
        .arg(CompanyLine, AddressLine, QString(KConst::ReleaseDate), prefix, heading.GetSurveyName());
}
