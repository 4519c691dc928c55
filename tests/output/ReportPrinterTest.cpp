#include "common/KelvoError.h"
#include "output/BmpFile.h"
#include "output/ReportGridPrinter.h"
#include "output/ReportPageDrawer.h"
#include "output/ReportPageRenderer.h"
#include "output/ReportPicture.h"
#include "output/ReportPrinter.h"
#include "tests/output/PrintFixture.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QMap>

#include <QDate>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace KTestPrint;

namespace {

int CountOf(const QString &text, const QString &what)
{
    return static_cast<int>(text.count(what));
}

// Renders the fixture's report into a PDF file on paper; returns the file's path.
QString PrintToPdf(PrintFixture &f, CPrintedGrid &grid, bool selectionChosen, IUserNotifier *notifier = nullptr,
                   const QString &name = QStringLiteral("out.pdf"))
{
    const QString path = f.dir.filePath(name);
    auto writer = MakePdfWriter(path);
    CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
    renderer.SetNotifier(notifier);
    {
        CReportPrinter printer(*writer, false);
        renderer.RenderPage(printer, true, selectionChosen);
    }
    return path;
}

} // namespace

TEST(ReportPrinterTest, PageAreaIsCentredAndScaledForPictures)
{
    // 600 pixels per inch on a printable area of 4800 by 6300: the 7.5 by 10 inch area is
    // 4500 by 6000 pixels, centred with 150 pixels either side; the scaled mode puts its
    // right and bottom edges 1.25 times as far out.
    QImage device(1, 1, QImage::Format_RGB32);
    const KPageMetrics metrics{600, 600, 4800, 6300};
    struct Case
    {
        bool scaled;
        KEdges rect;
    } cases[] = {{false, {150, 150, 4650, 6150}}, {true, {150, 150, 5812, 7687}}};
    for (const Case &c : cases) {
        CReportPrinter printer(device, c.scaled, metrics);
        EXPECT_EQ(printer.IsScaled(), c.scaled);
        EXPECT_EQ(printer.GetRect(), c.rect) << c.scaled;
        if (!c.scaled) {
            const QList<int> xs = {150, 1275, 2400, 3525};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(printer.GetColumnX(i), xs[i]);
            EXPECT_EQ(printer.GetColumnText(2), QStringLiteral("     FEMALE     "));
        }
    }
}

TEST(ReportPrinterTest, PageAreaIsDrawnSmallerOnlyOnPaperTooSmallForIt)
{
    // At 150 dpi the text area is 1125 by 1500 pixels and a Letter sheet 1275 by 1650. Letter
    // less quarter-inch margins (1200 by 1575) and A4 less 10 points (1198 by 1712) hold the
    // area as it is, centred. A6 less 10 points (578 by 832 of 620 by 874) is too narrow: the
    // page is laid out on Letter less the same 42 pixels, 1233 by 1608, and drawn at 578 / 1125
    // = 0.51378, the area 578 by 770.7 lying (832 - 770.7) / 2 = 30.7 down. A square envelope
    // less 10 points (1257 by 1257 of 1299) is too low: laid out on 1233 by 1608 too, drawn at
    // 1257 / 1500 = 0.838, the area 942.8 wide lying (1257 - 942.8) / 2 = 157.1 across. A5
    // (874 by 1240) less 50 mm (295 pixels) at either side and 10 points top and bottom (283 by
    // 1198) is too narrow, and Letter less the same side margins (684) would be too: the page is
    // laid out on Letter less the usual 21 pixels a side, 1233 by 1608, and drawn at 283 / 1125 =
    // 0.25156, the area 377.3 high lying (1198 - 377.3) / 2 = 410.3 down. Without margins (an
    // image) the Letter sheet is the whole of it.
    struct Case
    {
        const char *paper;
        KPageMetrics printable;
        double scale;
        KPageMetrics laidOut;
        QRectF drawn;
    } cases[] = {
        {"Letter", {150, 150, 1200, 1575, 75, 75}, 1.0, {150, 150, 1200, 1575, 75, 75}, {37, 37, 1125, 1500}},
        {"A4", {150, 150, 1198, 1712, 42, 42}, 1.0, {150, 150, 1198, 1712, 42, 42}, {36, 106, 1125, 1500}},
        {"A6", {150, 150, 578, 832, 42, 42}, 578.0 / 1125, {150, 150, 1233, 1608, 42, 42}, {0, 30.7, 578, 770.7}},
        {"square", {150, 150, 1257, 1257, 42, 42}, 1257.0 / 1500, {150, 150, 1233, 1608, 42, 42},
         {157.1, 0, 942.8, 1257}},
        {"A5 with wide sides", {150, 150, 283, 1198, 591, 42}, 283.0 / 1125, {150, 150, 1233, 1608, 42, 42},
         {0, 410.3, 283, 377.3}},
        {"A6 image", {150, 150, 578, 832}, 578.0 / 1125, {150, 150, 1275, 1650}, {0, 30.7, 578, 770.7}},
        {"none", {}, 1.0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_DOUBLE_EQ(c.printable.FitScale(), c.scale);
        EXPECT_EQ(c.printable.Fitted(), c.laidOut);
        if (!c.printable.IsValid())
            continue;
        // A picture for a printer of that paper is the page laid out so, whole.
        EXPECT_EQ(CReportPicture::Reference(c.printable), c.laidOut);
        // Printed on the paper, the page area, footers and all, lies centred in the printable
        // area (to a pixel).
        QImage paper(1, 1, QImage::Format_RGB32);
        paper.setDotsPerMeterX(qRound(150 / 0.0254));
        paper.setDotsPerMeterY(qRound(150 / 0.0254));
        CReportPrinter printer(paper, false, c.laidOut);
        printer.Painter().setWorldTransform(c.printable.FitTransform());
        const QRectF area = printer.Painter().transform().mapRect(QRectF(printer.InitialRect().ToRect()));
        for (const auto &[got, want] : {std::pair{area.left(), c.drawn.left()}, {area.top(), c.drawn.top()},
                                        {area.width(), c.drawn.width()}, {area.height(), c.drawn.height()}})
            EXPECT_NEAR(got, want, 1.0) << area.left() << ", " << area.top() << ", " << area.width() << ", "
                                        << area.height();
    }
}

TEST(ReportPrinterTest, MarginsThatLeaveNoPrintableAreaStopThePrintWithAMessage)
{
    // A5 is 419.5 points wide: margins of 210 points either side leave nothing across, of 300
    // points top and bottom (of 595.3) nothing down. A printable area of a few points is drawn
    // that small, whole.
    const struct
    {
        QMarginsF margins;
        bool printable;
    } cases[] = {
        {{210, 10, 210, 10}, false},
        {{10, 300, 10, 300}, false},
        {{205, 10, 205, 10}, true},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.margins.left());
        QPdfWriter writer(dir.filePath(QStringLiteral("small.pdf")));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, c.margins, QPageLayout::Point,
                                         QMarginsF()));
        if (!c.printable) {
            try {
                CReportPrinter printer(writer, false);
                ADD_FAILURE() << "printing started";
            } catch (const CKelvoError &e) {
                EXPECT_EQ(e.text(), CReportPrinter::NoRoomMessage);
            }
            continue;
        }
        CReportPrinter printer(writer, false);
        printer.StartPage();
        const QRect area = printer.Painter().transform().mapRect(printer.InitialRect().ToRect());
        EXPECT_TRUE(QRect(0, 0, writer.width(), writer.height()).adjusted(-1, -1, 1, 1).contains(area))
            << area.left() << ", " << area.top() << ", " << area.right() << ", " << area.bottom();
    }
}

TEST(ReportPrinterTest, FontsFollowTwipsAndTheScale)
{
    // 130 twips at 1440 dpi are 130 pixels; the footer font is three quarters of that; the
    // page title is 340 twips, 180 in the compact mode; the scaled mode adds a quarter.
    QImage device(1, 1, QImage::Format_RGB32);
    const KPageMetrics metrics{1440, 1440, 12000, 15000};
    CReportPrinter plain(device, false, metrics);
    EXPECT_EQ(plain.Font(CReportPrinter::BodyFont).pixelSize(), 130);
    EXPECT_EQ(plain.Font(CReportPrinter::FooterFont).pixelSize(), 97);
    EXPECT_EQ(plain.Font(CReportPrinter::TitleFont).pixelSize(), 340);
    plain.SetCompactTitle(true);
    EXPECT_EQ(plain.Font(CReportPrinter::TitleFont).pixelSize(), 180);
    QImage other(1, 1, QImage::Format_RGB32);
    CReportPrinter scaled(other, true, metrics);
    EXPECT_EQ(scaled.Font(CReportPrinter::LabelFont).pixelSize(), 162);
    EXPECT_TRUE(scaled.Font(CReportPrinter::LabelFont).bold());
}

TEST(ReportPrinterTest, RowPlacesKeepOnePlaceFreeButNeverDropToNothingWhileALineFits)
{
    struct Case
    {
        int available;
        int lineHeight;
        int places;
    } cases[] = {
        {500, 50, 9}, // ten lines: nine rows
        {100, 50, 1}, // two lines: one row
        {50, 50, 1},  // one line: still one row, so printing goes on
        {49, 50, 0},  // no line: nothing fits
        {-20, 50, 0}, // the footers reach above the current line
        {500, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CReportPrinter::RowPlaces(c.available, c.lineHeight), c.places) << c.available;
}

TEST(ReportPrinterTest, FooterLinesStackUpFromTheBottomAndRaiseTheLimit)
{
    PrintFixture f;
    const QString path = f.dir.filePath(QStringLiteral("footer.pdf"));
    {
        auto writer = MakePdfWriter(path);
        CReportPrinter printer(*writer, false);
        printer.StartPage();
        const int bottom = printer.GetBottom();
        const int line = printer.GetLine();
        printer.PrintFooterLines({QStringLiteral("FIRST FOOTER"), QStringLiteral("SECOND FOOTER")});
        EXPECT_LT(printer.GetBottom(), bottom);
        EXPECT_GT(printer.GetBottom(), line);
        EXPECT_EQ(printer.GetLine(), line);
    }
    const QString text = PdfText(path);
    ASSERT_TRUE(text.contains(QLatin1String("FIRST FOOTER"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QLatin1String("FIRST FOOTER")), text.indexOf(QLatin1String("SECOND FOOTER")));
}

TEST(ReportPrinterTest, LabelValueLinesArePaddedAndUpperCased)
{
    QImage device(1, 1, QImage::Format_RGB32);
    CReportPrinter printer(device, false, KPageMetrics{300, 300, 2400, 3150});
    EXPECT_EQ(printer.PadText(QStringLiteral("  Total men ")), QStringLiteral("     TOTAL MEN     "));
    printer.StartPage();
    const int line = printer.GetLine();
    printer.SelectFont(CReportPrinter::BodyFont);
    const int step = printer.LineHeight(1.0);
    printer.PrintTabbedLine(QStringLiteral("Label\tValue"));
    EXPECT_EQ(printer.GetLine(), line + step);
    EXPECT_EQ(printer.LineHeight(2.0) / 2, step);
}

TEST(ReportPrinterTest, PrintedReportRunsOverPagesWithHeadingAndFootersOnEach)
{
    PrintFixture f(200);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    const QString path = PrintToPdf(f, grid, false);
    const int pages = PdfPageCount(path);
    // 200 rows of 6.5 point text cannot share one 10 inch page.
    ASSERT_GE(pages, 2);
    const QString all = PdfText(path);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(CountOf(all, QStringLiteral("ROW %1").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(path, page);
        EXPECT_TRUE(text.contains(QLatin1String("PAGED TEST"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << page;
        EXPECT_TRUE(text.contains(QLatin1String("TEST FOOTNOTE"))) << page;
        EXPECT_TRUE(text.contains(QLatin1String("Information is Subject to All Limitations"))) << page;
        EXPECT_TRUE(text.contains(QLatin1String("TEST MARKET"))) << page;
        EXPECT_TRUE(text.contains(QLatin1String("STATION"))) << page;
    }
    // The last row is on the last page.
    EXPECT_TRUE(PdfText(path, pages).contains(QLatin1String("ROW 199")));
}

TEST(ReportPrinterTest, SelectedRowsArePrintedOnlyWhenTheSelectionOptionIsChosen)
{
    PrintFixture f(30);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    grid.SetSelected({7, 3});
    struct Case
    {
        bool chosen;
        int expectedRows;
    } cases[] = {{true, 2}, {false, 30}};
    for (const Case &c : cases) {
        const QString path = PrintToPdf(f, grid, c.chosen, nullptr, QStringLiteral("sel%1.pdf").arg(c.chosen));
        const QString text = PdfText(path);
        EXPECT_EQ(CountOf(text, QStringLiteral("ROW ")), c.expectedRows) << c.chosen;
        EXPECT_TRUE(text.contains(QLatin1String("ROW 003")));
        EXPECT_TRUE(text.contains(QLatin1String("ROW 007")));
        // Selected rows come in grid order.
        EXPECT_LT(text.indexOf(QLatin1String("ROW 003")), text.indexOf(QLatin1String("ROW 007")));
    }
}

TEST(ReportPrinterTest, ExtraHeadingLinesAddANoticePageAfterTheRows)
{
    PrintFixture f(5);
    f.report.extraHeading = {QStringLiteral("First notice line"), QStringLiteral("Second notice line")};
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    const QString path = PrintToPdf(f, grid, false);
    ASSERT_EQ(PdfPageCount(path), 2);
    EXPECT_FALSE(PdfText(path, 1).contains(QLatin1String("First notice line")));
    const QString notice = PdfText(path, 2);
    EXPECT_TRUE(notice.contains(QLatin1String("First notice line")));
    EXPECT_TRUE(notice.contains(QLatin1String("Second notice line")));
    EXPECT_TRUE(notice.contains(QLatin1String("Page 2")));
    EXPECT_TRUE(notice.contains(QLatin1String("TEST FOOTNOTE")));
    EXPECT_FALSE(notice.contains(QLatin1String("ROW 000")));
}

TEST(ReportPrinterTest, FootersThatFillThePageStopPrintingWithAMessage)
{
    PrintFixture f(50);
    // A footnote of 400 lines leaves no room for a single row under the heading.
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines.append(QStringLiteral("note %1").arg(i));
    f.report.footnote = lines.join(QLatin1Char('\n'));
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    KTest::CRecordingNotifier notifier;
    const QString path = PrintToPdf(f, grid, false, &notifier);
    EXPECT_EQ(PdfPageCount(path), 1);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0], CReportPageRenderer::NoRoomMessage);
}

TEST(ReportPrinterTest, GridHeadingKeepsPossessivesLowerCaseAndSkipsHiddenColumns)
{
    PrintFixture f(3);
    f.report.m_columns[0] = CColumnItem(0.6, QStringLiteral("Women's\nAge"), 0, false);
    f.report.m_columns[1] = CColumnItem(0.4, QStringLiteral("Hidden Figures"), 2, false);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    grid.SetColumnVisible(1, false);
    const QString path = PrintToPdf(f, grid, false);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QLatin1String("WOMEN's"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("AGE")));
    EXPECT_FALSE(text.contains(QLatin1String("HIDDEN")));
    EXPECT_TRUE(text.contains(QLatin1String("ROW 002")));
    // The values of the hidden column (10, 11, 12) are not printed either.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b11\\b"))));
}

TEST(ReportPrinterTest, ColumnOfNoWidthPrintsNeitherHeadNorCells)
{
    PrintFixture f(3);
    f.report.m_columns[0] = CColumnItem(0.6, QStringLiteral("Age"), 0, false);
    f.report.m_columns[1] = CColumnItem(0.0, QStringLiteral("Hidden Figures"), 2, false);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    const QString text = PdfText(PrintToPdf(f, grid, false));
    EXPECT_TRUE(text.contains(QLatin1String("AGE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("ROW 002")));
    EXPECT_FALSE(text.contains(QLatin1String("HIDDEN")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b11\\b"))));
}

TEST(ReportPrinterTest, GridPageAtOrPastTheEndPrintsNothingAndReturnsTheItemCount)
{
    PrintFixture f(4);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    QImage device(1, 1, QImage::Format_RGB32);
    CReportPrinter printer(device, false, KPageMetrics{300, 300, 2400, 3150});
    printer.StartPage();
    CReportGridPrinter gridPrinter(f.report, grid, CMediaRef());
    const QList<uint> items = {0, 1, 2, 3};
    const int line = printer.GetLine();
    EXPECT_EQ(gridPrinter.PrintPage(printer, true, 4, items), 4);
    EXPECT_EQ(gridPrinter.PrintPage(printer, true, 9, items), 4);
    EXPECT_EQ(printer.GetLine(), line);
}

TEST(ReportPrinterTest, HighlightedRangeIsFramedOnThePage)
{
    PrintFixture f(10);
    f.report.SetHighlight(CRange(2, 4));
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    QImage device(1, 1, QImage::Format_RGB32);
    CReportPrinter printer(device, false, KPageMetrics{300, 300, 2400, 3150});
    printer.StartPage();
    CReportGridPrinter gridPrinter(f.report, grid, CMediaRef());
    QList<uint> items;
    grid.GetRowIndexes(false, items);
    gridPrinter.PrintPage(printer, true, 0, items);
    const KEdges frame = gridPrinter.PrintFrame();
    ASSERT_FALSE(frame.IsEmpty());
    // Three rows, framed from 10 units left of the page area.
    printer.SelectFont(CReportPrinter::BodyFont);
    EXPECT_EQ(frame.Height(), 3 * printer.LineHeight(1.0));
    EXPECT_EQ(frame.left, printer.GetRect().left - 10);
}

// A picture is one page without the notice page, and it holds every row: a page whose rows
// fit keeps the sheet's size (the fallback page, 8 by 10.5 inches at 150 dpi drawn 1.25 times
// larger: 1500 by 1968), one of 200 rows runs longer than the sheet.
TEST(ReportPrinterTest, ClipboardPictureIsOnePageHoldingEveryRowWithoutNoticePage)
{
    for (const int rows : {3, 200}) {
        SCOPED_TRACE(rows);
        PrintFixture f(rows);
        f.report.extraHeading = {QStringLiteral("Notice only on paper")};
        CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
        CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
        CReportPicture picture;
        int pages = 0;
        // The room each device's last drawing still asked for.
        QMap<int, int> leftOver;
        picture.Render(CReportPicture::Reference(KPageMetrics()), [&](CReportPrinter &printer) {
            renderer.RenderPage(printer, false, false);
            pages = printer.GetPageCount();
            leftOver[printer.Painter().device()->devType()] = printer.ExtraHeightWanted();
        });
        ASSERT_TRUE(picture.IsValid());
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(leftOver.size(), 2);
        for (const int wanted : leftOver)
            EXPECT_EQ(wanted, 0);
        EXPECT_EQ(picture.Image().width(), 1500);
        if (rows == 3)
            EXPECT_EQ(picture.Image().height(), 1968);
        else
            EXPECT_GT(picture.Image().height(), 1968);
        const QString svg = QString::fromUtf8(picture.Svg());
        EXPECT_TRUE(svg.contains(QLatin1String("<svg")));
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(CountOf(svg, QStringLiteral("ROW %1").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
        EXPECT_FALSE(svg.contains(QLatin1String("Notice only on paper")));
        EXPECT_TRUE(svg.contains(QLatin1String("TEST FOOTNOTE")));
        // The image is drawn down to its last rows: the lowest tenth is not blank.
        const QImage &image = picture.Image();
        bool drawn = false;
        for (int y = image.height() * 9 / 10; y < image.height() && !drawn; y += 2)
            for (int x = 0; x < image.width() && !drawn; x += 2)
                drawn = image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(drawn);
    }
}

// 3,000 rows make a page many sheets long: the image is drawn at less resolution instead of
// taking more memory than a picture may, and still holds every row.
TEST(ReportPrinterTest, ClipboardPictureOfAVeryLongPageIsDrawnSmaller)
{
    PrintFixture f(3000);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
    CReportPicture picture;
    QMap<int, int> leftOver;
    picture.Render(CReportPicture::Reference(KPageMetrics()), [&](CReportPrinter &printer) {
        renderer.RenderPage(printer, false, false);
        leftOver[printer.Painter().device()->devType()] = printer.ExtraHeightWanted();
    });
    ASSERT_TRUE(picture.IsValid());
    for (const int wanted : leftOver)
        EXPECT_EQ(wanted, 0);
    const QSize size = picture.Image().size();
    EXPECT_LE(static_cast<qint64>(size.width()) * size.height(), CReportPicture::MaxImagePixels);
    EXPECT_LT(size.width(), 1500);
    // Far longer than the sheet's 1968 / 1500.
    EXPECT_GT(size.height(), 10 * size.width());
    EXPECT_TRUE(QString::fromUtf8(picture.Svg()).contains(QLatin1String("ROW 2999")));
}

TEST(ReportPrinterTest, ClipboardPictureLeavesFootersOutWhenAsked)
{
    PrintFixture f(3);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
    renderer.SetClipWithFooters(false);
    CReportPicture picture;
    picture.Render(CReportPicture::Reference(KPageMetrics()),
                   [&](CReportPrinter &printer) { renderer.RenderPage(printer, false, false); });
    const QString svg = QString::fromUtf8(picture.Svg());
    EXPECT_TRUE(svg.contains(QLatin1String("ROW 002")));
    EXPECT_FALSE(svg.contains(QLatin1String("TEST FOOTNOTE")));
}

TEST(ReportPrinterTest, ClipboardPictureDrawsTheBarsOfABarColumn)
{
    // Rows ROW 000 to ROW 005 with values 0 to 5 against a bar column; the test report's bars
    // are blue. A picture is laid out for the default printer, or the coarse fallback page
    // when there is none: the bars belong in both.
    PrintFixture f(6);
    f.report.m_columns[1] = CColumnItem(0.4, 1);
    f.report.Recompute();
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
    const KPageMetrics references[] = {KPageMetrics(), KPageMetrics{600, 600, 4800, 6300}};
    for (const KPageMetrics &reference : references) {
        CReportPicture picture;
        picture.Render(CReportPicture::Reference(reference),
                       [&](CReportPrinter &printer) { renderer.RenderPage(printer, false, false); });
        ASSERT_TRUE(picture.IsValid());
        // The bar column is the right 40 % of the text area; count the blue pixels of each
        // pixel row there. Five rows have a value above 0, each a bar several pixels high.
        const QImage image = picture.Image().convertToFormat(QImage::Format_RGB32);
        int barRows = 0;
        for (int y = 0; y < image.height(); ++y) {
            int blue = 0;
            for (int x = image.width() / 2; x < image.width(); ++x)
                blue += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
            barRows += blue > 0 ? 1 : 0;
        }
        EXPECT_GE(barRows, 5 * 4) << reference.dpiX;
        EXPECT_TRUE(picture.Svg().contains("#0000ff")) << reference.dpiX;
    }
}

TEST(ReportPrinterTest, GridColumnsFitThePrintableWidthAndNamesTakeTheRoomLeft)
{
    // A page 7.5 inches wide at 1200 dpi (9000 units); the gap between columns is three
    // average characters of the body font.
    struct Case
    {
        const char *name;
        QList<double> fractions; // a negative fraction is a bar column
        QString longName;
        bool nameFits;
    } cases[] = {
        // Eleven columns whose shares (0.83) and ten gaps run past the page.
        {"crowded", {0.05, 0.2, 0.09, 0.05, 0.05, 0.05, 0.09, 0.05, 0.05, 0.05, 0.1}, QString(), true},
        // Room at the right: the name column takes what its longest name needs.
        {"room left", {0.15, 0.1}, QStringLiteral("CALDER BAY HERALD (SUNDAY EDITION)"), true},
        // No room left: the bar column gives up to half of its width.
        {"from the bars", {0.15, -0.85}, QStringLiteral("CALDER BAY HERALD (SUNDAY EDITION)"), true},
        // No room left, no bars: the figure columns give what their short texts do not need.
        {"from the figures", {0.15, 0.45, 0.4}, QStringLiteral("CALDER BAY HERALD (SUNDAY EDITION)"), true},
        // More than the page can give: the name is cut, the columns still end on the page.
        {"too long", {0.2, 0.8}, QString(200, QLatin1Char('W')), false},
    };
    for (const Case &c : cases) {
        PrintFixture f(3);
        f.report.m_columns.clear();
        for (int i = 0; i < c.fractions.size(); ++i) {
            const double fraction = c.fractions[i];
            f.report.m_columns.append(fraction < 0 ? CColumnItem(-fraction, 1)
                                                   : CColumnItem(fraction, QStringLiteral("Col %1").arg(i), i == 0 ? 0 : 2, false));
        }
        if (!c.longName.isEmpty())
            f.report.rows[1] = c.longName;
        f.report.Recompute();
        CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
        QImage device(1, 1, QImage::Format_RGB32);
        CReportPrinter printer(device, false, KPageMetrics{1200, 1200, 9600, 12600});
        printer.StartPage();
        const KEdges area = printer.GetRect();
        CReportGridPrinter gridPrinter(f.report, grid, CMediaRef());
        QList<KEdges> layout;
        gridPrinter.PrintHeading(printer, true, layout);
        ASSERT_EQ(layout.size(), c.fractions.size()) << c.name;
        EXPECT_GE(layout.first().left, area.left) << c.name;
        EXPECT_LE(layout.last().right, area.right) << c.name;
        for (int i = 1; i < layout.size(); ++i)
            EXPECT_GT(layout[i].left, layout[i - 1].right) << c.name << " column " << i;
        if (!c.longName.isEmpty()) {
            const int needed = printer.Painter().fontMetrics().horizontalAdvance(c.longName);
            EXPECT_EQ(layout[0].Width() >= needed, c.nameFits) << c.name;
        }
        if (c.fractions.last() < 0) {
            // The bar column keeps at least half of its share.
            EXPECT_GE(layout.last().Width(), static_cast<int>(-c.fractions.last() * area.Width()) / 2 - 1) << c.name;
        }
    }
}

namespace {

// A print test report whose every column is filled from a table of texts, the first column
// holding the rows' names.
class CFiguresReport : public CPrintTestReport
{
public:
    CFiguresReport(const KTestSel::SurveyFixture &f, const QList<double> &fractions, const QList<QStringList> &table)
        : CPrintTestReport(f, static_cast<int>(table.size())), m_table(table)
    {
        m_columns.clear();
        for (int i = 0; i < fractions.size(); ++i)
            m_columns.append(fractions[i] < 0 ? CColumnItem(-fractions[i], 1)
                                              : CColumnItem(fractions[i], QStringLiteral("\nCol\n%1").arg(i), i == 0 ? 0 : 1, false));
    }
    void FillCells() override
    {
        for (int r = 0; r < m_table.size(); ++r) {
            for (int c = 0; c < m_table[r].size() && c < m_columns.size(); ++c)
                m_cells.Cell(r, c).SetValue(m_table[r][c], 10.0 * (r + 1), false);
        }
    }

private:
    QList<QList<QString>> m_table;
};

} // namespace

// Every printed figure is whole: a column too narrow for its figures takes the room from the
// label column, and where that is not enough the grid's texts step down in size. The Income
// report's columns (names, respondents, persons, total income, mean and the bars) with its
// total incomes; then eight columns of such figures, more than the label column can give.
TEST(ReportPrinterTest, PrintedFiguresAreWholeAtThePagesWidth)
{
    const QString billions = QStringLiteral("163,834,425,000");
    const struct
    {
        const char *name;
        QList<double> fractions; // a negative fraction is a bar column
        QList<QStringList> table;
        bool smallerFont;
    } cases[] = {
        {"income",
         {0.4, 0.05, 0.1, 0.1, 0.1, -0.2},
         {{"ADULTS 18+", "2,915", "601,224", "34,489,235,000", "57,364", "57364"},
          {"HOUSEHOLD INCOME $75,000+", "1,203", "247,655", billions, "118,221", "118221"}},
         false},
        {"eight columns of billions",
         {0.3, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         {{"MEDIA PLANNERS AND BUYERS OF CALDER BAY", billions, billions, billions, billions, billions, billions, billions}},
         true},
    };
    const KPageMetrics pages[] = {KPageMetrics{1200, 1200, 9600, 12600}, KPageMetrics{300, 300, 2400, 3150}};
    for (const auto &c : cases) {
        for (const KPageMetrics &page : pages) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(page.dpiX) + " dpi");
            KTestSel::SurveyFixture survey;
            CFiguresReport report(survey, c.fractions, c.table);
            report.Recompute();
            CPrintedGrid grid = CPrintedGrid::FromReport(report);
            QImage device(1, 1, QImage::Format_RGB32);
            CReportPrinter printer(device, false, page);
            printer.StartPage();
            printer.SelectFont(CReportPrinter::BodyFont);
            const KEdges area = printer.GetRect();
            CReportGridPrinter gridPrinter(report, grid, CMediaRef());
            QList<KEdges> layout;
            gridPrinter.PrintHeading(printer, true, layout);
            ASSERT_EQ(layout.size(), c.fractions.size());
            EXPECT_GE(layout.first().left, area.left);
            EXPECT_LE(layout.last().right, area.right);
            const QFont body = printer.Font(CReportPrinter::BodyFont);
            const QFont font = gridPrinter.TextFont();
            EXPECT_EQ(font.pixelSize() < body.pixelSize(), c.smallerFont);
            const QFontMetrics metrics(font, &device);
            for (const QStringList &row : c.table) {
                for (int i = 1; i < row.size(); ++i) {
                    if (c.fractions[i] > 0) {
                        EXPECT_LE(metrics.horizontalAdvance(row[i]), layout[i].Width())
                            << row[i].toStdString() << " column " << i;
                    }
                }
            }
        }
    }

    // On paper, read back: the total incomes whole, no text cut short.
    PrintFixture f;
    CFiguresReport report(f.survey, cases[0].fractions, cases[0].table);
    report.Recompute();
    CPrintedGrid grid = CPrintedGrid::FromReport(report);
    const QString path = f.dir.filePath(QStringLiteral("figures.pdf"));
    {
        auto writer = MakePdfWriter(path);
        CReportPageRenderer renderer(report, CReportHeading(report), grid, CMediaRef());
        CReportPrinter printer(*writer, false);
        renderer.RenderPage(printer, true, false);
    }
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QLatin1String("34,489,235,000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(billions));
    EXPECT_FALSE(text.contains(QChar(0x2026)));
}

TEST(ReportPrinterTest, BaseNamesGetAPageOfTheirOwn)
{
    PrintFixture f;
    const QString path = f.dir.filePath(QStringLiteral("bases.pdf"));
    const CReportHeading heading = f.Heading();
    {
        auto writer = MakePdfWriter(path);
        CReportPrinter printer(*writer, false);
        CReportPageDrawer drawer(printer, heading);
        printer.StartPage();
        drawer.PrintHeading();
        drawer.PrintBaseLinesPage({}, [&] { drawer.PrintHeading(); }, {});
        drawer.PrintBaseLinesPage({QStringLiteral("ZIP 10001"), QStringLiteral("ZIP 10002")},
                                  [&] { drawer.PrintHeading(); }, {QStringLiteral("BASE FOOTER")});
    }
    ASSERT_EQ(PdfPageCount(path), 2);
    const QString second = PdfText(path, 2);
    EXPECT_TRUE(second.contains(QLatin1String("ZIP 10001")));
    EXPECT_TRUE(second.contains(QLatin1String("ZIP 10002")));
    EXPECT_TRUE(second.contains(QLatin1String("BASE FOOTER")));
    EXPECT_TRUE(second.contains(QLatin1String("Page 2")));
}

TEST(ReportPrinterTest, TitleBlockAndNoticeFooterTexts)
{
    CReportHeading heading;
    heading.SetTitle(QStringLiteral("Ranker"));
    heading.SetPageTitle(QStringLiteral("Cume Persons"));
    heading.SetGenderLabel(QStringLiteral("ADULTS"));
    EXPECT_EQ(CReportPageDrawer::TitleBlock(heading, 3), QStringLiteral("RANKER\nCume Persons\nADULTS\nPage 3"));

    const QString footer = CReportPageDrawer::BuildNoticeFooter(heading, QStringLiteral("P&"), 2026);
    const QStringList lines = footer.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], CReportPageDrawer::SubjectNotice);
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("CORVANE ")));
    EXPECT_TRUE(lines[1].contains(QLatin1String(" 2026 ")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1String("[ 4/5/2013 ]")));
    EXPECT_EQ(lines[3], QStringLiteral("P&"));
}

// A name holding "&" keeps it wherever a page draws it, on paper and in the copied picture:
// in the title block, a label/value line (label and value), a heading line, a grid row and
// a footer line. Drawn as a shortcut mark, the "&" would vanish and underline the blank after it.
TEST(ReportPrinterTest, NamesKeepTheirAmpersandOnPaperAndInPictures)
{
    PrintFixture f(2);
    f.report.rows[0] = QStringLiteral("HOME & GARDEN CHANNEL");
    f.report.headingLines = {QStringLiteral("AT&T HEADING")};
    f.report.footnote = QStringLiteral("Footnote of R&D");
    f.report.Recompute();
    CReportHeading heading = f.Heading();
    heading.SetPageTitle(QStringLiteral("Page of B&B"));
    heading.AddSelectionLine(QStringLiteral("Combo A&B:\tHOME & GARDEN CHANNEL + WAAA"));
    const QStringList names = {QStringLiteral("HOME & GARDEN CHANNEL"), QStringLiteral("AT&T HEADING"),
                               QStringLiteral("FOOTNOTE OF R&D"), QStringLiteral("Page of B&B"),
                               QStringLiteral("COMBO A&B:"), QStringLiteral("HOME & GARDEN CHANNEL + WAAA")};
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);

    const QString path = f.dir.filePath(QStringLiteral("names.pdf"));
    {
        auto writer = MakePdfWriter(path);
        CReportPageRenderer renderer(f.report, heading, grid, CMediaRef());
        CReportPrinter printer(*writer, false);
        renderer.RenderPage(printer, true, false);
    }
    CReportPicture picture;
    CReportPageRenderer renderer(f.report, heading, grid, CMediaRef());
    picture.Render(CReportPicture::Reference(KPageMetrics()),
                   [&](CReportPrinter &printer) { renderer.RenderPage(printer, false, false); });

    const QString paper = PdfText(path, 1);
    QString svg = QString::fromUtf8(picture.Svg());
    svg.replace(QLatin1String("&amp;"), QLatin1String("&"));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(paper.contains(name)) << paper.toStdString();
        EXPECT_TRUE(svg.contains(name));
    }
}

TEST(ReportPrinterTest, BitmapFileHasItsHeadersAndRowsBottomUp)
{
    // A 3 by 2 picture: 54 header bytes and 24 pixel bytes.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(0, 1, qRgb(10, 20, 30));
    const QByteArray bytes = CBmpFile::Bytes(image);
    ASSERT_EQ(bytes.size(), 78);
    auto u32 = [&](int at) {
        return static_cast<quint32>(static_cast<uchar>(bytes[at])) |
               static_cast<quint32>(static_cast<uchar>(bytes[at + 1])) << 8 |
               static_cast<quint32>(static_cast<uchar>(bytes[at + 2])) << 16 |
               static_cast<quint32>(static_cast<uchar>(bytes[at + 3])) << 24;
    };
    auto u16 = [&](int at) {
        return static_cast<quint32>(static_cast<uchar>(bytes[at])) |
               static_cast<quint32>(static_cast<uchar>(bytes[at + 1])) << 8;
    };
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(2), 78u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 32u);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), 24u);
    // The bottom row comes first: its first pixel is (10, 20, 30) as blue, green, red, 0.
    EXPECT_EQ(bytes.mid(54, 4), QByteArray("\x1e\x14\x0a\x00", 4));
    EXPECT_EQ(bytes.mid(66, 4), QByteArray("\x03\x02\x01\x00", 4));

    PrintFixture f;
    const QString path = f.dir.filePath(QStringLiteral("pic.bmp"));
    CBmpFile::Save(image, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    try {
        CBmpFile::Save(image, f.dir.filePath(QStringLiteral("missing/pic.bmp")));
        ADD_FAILURE() << "no error";
    } catch (const CKelvoError &e) {
        EXPECT_TRUE(e.text().startsWith(QLatin1String("Could not open ")));
    }
}

namespace {

// Two graphs that record where they were drawn; graph 0 has three series (male, female,
// total) of two rows.
class CFakeGraphs : public IPrintedGraphs
{
public:
    int Count() const override { return 2; }
    QList<KEdges> LayoutCells(const KEdges &area, int layout) override
    {
        layoutValue = layout;
        this->area = area;
        const int middle = area.left + area.Width() / 2;
        return {{area.left, area.top, middle, area.bottom}, {middle, area.top, area.right, area.bottom}};
    }
    int Draw(int graph, QPainter &painter, const KEdges &cell) override
    {
        drawn.append(cell);
        const SPieFit ceiling = ceilings.value(graph);
        ceilingsWhenDrawn.append({ceiling.labelSize, ceiling.radius});
        painter.drawText(cell.ToRect(), Qt::AlignCenter, QStringLiteral("GRAPH %1").arg(graph));
        return 2;
    }
    int DrawValue(int) const override { return 2; }
    SPieFit FittedPie(int graph, QPainter &, const KEdges &) override { return pies.value(graph); }
    void SetPieCeiling(int graph, const SPieFit &fit) override { ceilings[graph] = fit; }
    int GetPrintHeight(int, int textHeight) const override { return 4 * textHeight; }
    int GetSeriesCount(int) const override { return series; }
    QStringList GetRowLabels(int) const override { return {QStringLiteral("FIRST LABEL"), QStringLiteral("SECOND LABEL")}; }
    double GetDataValue(int, int row, int series) const override { return 10.0 * row + series + 0.3; }

    int series = 3;
    QList<SPieFit> pies{{}, {}};
    QMap<int, SPieFit> ceilings;
    QList<std::pair<int, double>> ceilingsWhenDrawn; // label size, radius
    int layoutValue = -1;
    KEdges area;
    QList<KEdges> drawn;
};

} // namespace

TEST(ReportPrinterTest, GraphViewPrintsTheGraphsAndTheirTable)
{
    PrintFixture f(80);
    f.report.m_options.SetValue(3, 2);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    struct Case
    {
        int series;
        bool table;
    } cases[] = {{3, true}, {1, false}};
    for (const Case &c : cases) {
        CFakeGraphs graphs;
        graphs.series = c.series;
        const QString path = f.dir.filePath(QStringLiteral("graphs%1.pdf").arg(c.series));
        {
            auto writer = MakePdfWriter(path);
            CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
            renderer.SetGraphs(&graphs, true);
            CReportPrinter printer(*writer, false);
            renderer.RenderPage(printer, true, false);
        }
        EXPECT_EQ(graphs.layoutValue, 2);
        ASSERT_EQ(graphs.drawn.size(), 2);
        const QString text = PdfText(path, 1, true);
        EXPECT_TRUE(text.contains(QLatin1String("GRAPH 0")));
        EXPECT_TRUE(text.contains(QLatin1String("GRAPH 1")));
        if (c.table) {
            // Graph 0's rows under the gender columns, values written "%3.1f", on one page.
            EXPECT_EQ(PdfPageCount(path), 1);
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("FIRST LABEL\\s+0\\.3\\s+1\\.3\\s+2\\.3"))))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("SECOND LABEL\\s+10\\.3\\s+11\\.3\\s+12\\.3"))));
            EXPECT_TRUE(text.contains(QLatin1String("FEMALE")));
            EXPECT_FALSE(text.contains(QLatin1String("ROW 000")));
        } else {
            // Otherwise the grid's rows from the first, as many as fit under the graphs, and
            // the rest on the pages after, as the grid view prints them.
            EXPECT_TRUE(text.contains(QLatin1String("ROW 000")));
            EXPECT_FALSE(text.contains(QLatin1String("FIRST LABEL")));
            EXPECT_FALSE(text.contains(QLatin1String("ROW 079")));
            const int pages = PdfPageCount(path);
            ASSERT_GT(pages, 1);
            EXPECT_TRUE(PdfText(path, pages, true).contains(QLatin1String("ROW 079")));
            EXPECT_FALSE(PdfText(path, pages, true).contains(QLatin1String("GRAPH 0")));
        }
    }
}

// Pies printed on one page share one label size and one pie size, the smaller of those each
// fits at (here 80 against 120, and a radius of 40 against 55); a pie without labels (size
// 0) leaves the page's label size alone, and a graph that is no pie both. Afterwards the
// graphs keep to no fit, as on screen.
TEST(ReportPrinterTest, PiesOfAPrintedPageShareOneLabelSizeAndOnePieSize)
{
    PrintFixture f(4);
    f.report.m_options.SetValue(3, 2);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    using KFit = std::pair<int, double>;
    const struct
    {
        QList<SPieFit> fitted;
        KFit ceiling;
    } cases[] = {
        {{{120, 55.0}, {80, 40.0}}, {80, 40.0}},
        {{{0, 40.0}, {90, 55.0}}, {90, 40.0}},
        {{{0, 0.0}, {90, 55.0}}, {90, 55.0}},
        {{{0, 0.0}, {0, 0.0}}, {0, 0.0}},
    };
    for (const auto &c : cases) {
        CFakeGraphs graphs;
        graphs.series = 1;
        graphs.pies = c.fitted;
        {
            auto writer = MakePdfWriter(f.dir.filePath(QStringLiteral("pies.pdf")));
            CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
            renderer.SetGraphs(&graphs, true);
            CReportPrinter printer(*writer, false);
            renderer.RenderPage(printer, true, false);
        }
        EXPECT_EQ(graphs.ceilingsWhenDrawn, (QList<KFit>{c.ceiling, c.ceiling}))
            << c.fitted[0].labelSize << " " << c.fitted[1].labelSize;
        for (int graph : {0, 1}) {
            EXPECT_EQ(graphs.ceilings.value(graph).labelSize, 0);
            EXPECT_EQ(graphs.ceilings.value(graph).radius, 0.0);
        }
    }
}

// A page of nine rows under a graph that asks room for fewer (four lines of text): the graph
// view prints the same nine rows as the grid view, on its one page.
TEST(ReportPrinterTest, GraphViewPrintsTheRowsTheGridViewPrints)
{
    PrintFixture f(9);
    f.report.m_options.SetValue(3, 1);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    for (bool graphView : {false, true}) {
        CFakeGraphs graphs;
        graphs.series = 1;
        const QString path = f.dir.filePath(QStringLiteral("view%1.pdf").arg(graphView));
        {
            auto writer = MakePdfWriter(path);
            CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
            renderer.SetGraphs(&graphs, graphView);
            CReportPrinter printer(*writer, false);
            renderer.RenderPage(printer, true, false);
        }
        EXPECT_EQ(PdfPageCount(path), 1) << graphView;
        const QString text = PdfText(path, 0, true);
        EXPECT_EQ(CountOf(text, QStringLiteral("ROW 0")), 9) << graphView;
        EXPECT_EQ(text.contains(QLatin1String("GRAPH 0")), graphView);
    }
}

TEST(ReportPrinterTest, SummaryAndTitleLinesShareRowsThreeAtATime)
{
    PrintFixture f(2);
    f.report.headingLines = {QStringLiteral("Head A"), QStringLiteral("Head B"), QStringLiteral("Head C"),
                             QStringLiteral("Head D"), QStringLiteral("Head E")};
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    const QString path = f.dir.filePath(QStringLiteral("summary.pdf"));
    {
        auto writer = MakePdfWriter(path);
        CReportPageRenderer renderer(f.report, f.Heading(), grid, CMediaRef());
        renderer.SetSummaryLines({QStringLiteral("Sum one"), QStringLiteral("Sum two"), QStringLiteral("Sum three"),
                                  QStringLiteral("Sum four")});
        CReportPrinter printer(*writer, false);
        renderer.RenderPage(printer, true, false);
    }
    const QStringList lines = PdfText(path, 0, true).split(QLatin1Char('\n'));
    auto lineOf = [&](const QString &text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    };
    ASSERT_GE(lineOf(QStringLiteral("HEAD A")), 0);
    EXPECT_EQ(lineOf(QStringLiteral("HEAD B")), lineOf(QStringLiteral("HEAD A")));
    EXPECT_EQ(lineOf(QStringLiteral("HEAD C")), lineOf(QStringLiteral("HEAD A")));
    EXPECT_GT(lineOf(QStringLiteral("HEAD D")), lineOf(QStringLiteral("HEAD A")));
    EXPECT_EQ(lineOf(QStringLiteral("HEAD E")), lineOf(QStringLiteral("HEAD D")));
    // Left, centre and right within a row.
    const QString row = lines[lineOf(QStringLiteral("HEAD A"))];
    EXPECT_LT(row.indexOf(QLatin1String("HEAD A")), row.indexOf(QLatin1String("HEAD B")));
    EXPECT_LT(row.indexOf(QLatin1String("HEAD B")), row.indexOf(QLatin1String("HEAD C")));

    ASSERT_GE(lineOf(QStringLiteral("Sum one")), 0);
    EXPECT_EQ(lineOf(QStringLiteral("Sum two")), lineOf(QStringLiteral("Sum one")));
    EXPECT_EQ(lineOf(QStringLiteral("Sum three")), lineOf(QStringLiteral("Sum one")));
    EXPECT_GT(lineOf(QStringLiteral("Sum four")), lineOf(QStringLiteral("Sum one")));
    EXPECT_LT(lineOf(QStringLiteral("Sum four")), lineOf(QStringLiteral("ROW 000")));
}

TEST(ReportPrinterTest, PpmRatingsPageGetsTheNoticeOnItsOwnPage)
{
    struct Case
    {
        uint pageFlags;
        QString description;
        int pages;
    } cases[] = {
        {CPageList::OutsideRatingsPage, QStringLiteral("Fall 2012 PPM"), 2},
        {CPageList::OutsideRatingsPage, QStringLiteral("Fall 2012 Diary"), 1},
        {0, QStringLiteral("Fall 2012 PPM"), 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        PrintFixture f(3);
        f.report.m_pages.RemoveAll();
        f.report.m_pages.AddPage(CTextIdItem{QStringLiteral("Ratings"), 0, 0}, c.pageFlags);
        f.report.m_thirdParty.SetDescriptions({c.description});
        CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
        const QString path = PrintToPdf(f, grid, false, nullptr, QStringLiteral("ppm%1.pdf").arg(n++));
        ASSERT_EQ(PdfPageCount(path), c.pages) << n;
        if (c.pages == 2) {
            // The four bold lines stand one under the other, in order, none reaching into the
            // next: each line's first word ends above the next line's first word.
            QProcess tool;
            tool.start(QStringLiteral("pdftotext"), {"-bbox", "-f", "2", "-l", "2", path, "-"});
            ASSERT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
            const QString boxes = QString::fromUtf8(tool.readAllStandardOutput());
            const QRegularExpression word(R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
            QList<QPair<double, double>> tops; // yMin, yMax of each line's first word
            qsizetype from = 0;
            for (const QString &notice : CReportPageDrawer::PpmNoticeLines) {
                if (notice.isEmpty())
                    continue;
                const QString first = notice.section(QLatin1Char(' '), 0, 0);
                for (auto it = word.globalMatch(boxes, from); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (m.captured(3) == first) {
                        tops.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
                        from = m.capturedEnd();
                        break;
                    }
                }
            }
            ASSERT_EQ(tops.size(), 4) << boxes.toStdString();
            for (int i = 1; i < tops.size(); ++i)
                EXPECT_GE(tops[i].first, tops[i - 1].second - 0.5) << i;
        } else
            EXPECT_FALSE(PdfText(path).contains(QLatin1String("The PPM ratings")));
    }
}
