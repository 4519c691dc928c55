// A report window's pages printed on each kind of paper the print dialog offers keep everything
// the Letter print holds, whole, inside the paper's printable area.
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/LogoImage.h"
#include "reports/audience/RankerReport.h"
#include "reports/planning/DuplicateReachReport.h"
#include "reports/profile/MediaProfileReports.h"
#include "tests/output/PrintFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/window/ui/SampleMarket.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// One print: the printable area the dialog's printer had, in points from the paper's top left,
// and the words of each page.
struct SPrint
{
    QRectF printable;
    QList<QList<KTestPrint::SPdfWord>> pages;
};

// Prints the window's view on the paper, as the print dialog does with the paper chosen in its
// properties (the margins stay the dialog's own).
SPrint PrintOn(CReportDlg &window, QPageSize::PageSizeId paper, const QString &path)
{
    SPrint print;
    KReportDlgOutput::SetPrintDialogRunner([&](CKelvoPrintDialog &dialog) {
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(path);
        dialog.Printer().setPageSize(QPageSize(paper));
        print.printable = dialog.Printer().pageLayout().paintRect(QPageLayout::Point);
        return true;
    });
    window.RunCommand(CReportDlgBase::PrintButton);
    KReportDlgOutput::SetPrintDialogRunner({});
    for (int page = 1; page <= KTestPrint::PdfPageCount(path); ++page)
        print.pages.append(KTestPrint::PdfWords(path, page));
    return print;
}

QStringList SortedTexts(const QList<KTestPrint::SPdfWord> &words)
{
    QStringList texts;
    for (const KTestPrint::SPdfWord &word : words)
        texts.append(word.text);
    texts.sort();
    return texts;
}

double TotalWidth(const QList<KTestPrint::SPdfWord> &words)
{
    double total = 0.0;
    for (const KTestPrint::SPdfWord &word : words)
        total += word.box.width();
    return total;
}

// The sample market's 31 media (its stations, channels, papers, sites and outdoor: the first
// candidates, before the exposure groups) as the members of a combo.
CItemList MarketMedia(const CItemList &candidates)
{
    CItemList media;
    for (int i = 0; i < 31 && i < candidates.GetCount(); ++i)
        media.AddFrom(candidates, i);
    return media;
}

// Prints the window on Letter, then on each other paper: every page of each print holds the
// words the Letter print's page holds, every one of them inside the printable area, their
// widths the Letter print's times the paper's scale.
void CheckPapers(CReportDlg &window)
{
    const struct
    {
        QPageSize::PageSizeId paper;
        double scale;
    } papers[] = {
        {QPageSize::A4, 1.0},
        {QPageSize::A5, 0.740},
        {QPageSize::A6, 0.514},
        {QPageSize::EnvelopeInvite, 0.838},
    };
    QTemporaryDir dir;
    const SPrint letter = PrintOn(window, QPageSize::Letter, dir.filePath(QStringLiteral("Letter.pdf")));
    ASSERT_FALSE(letter.pages.isEmpty());
    for (const auto &paper : papers) {
        const QString name = QPageSize::name(paper.paper);
        SCOPED_TRACE(name.toStdString());
        const SPrint print = PrintOn(window, paper.paper, dir.filePath(name + QStringLiteral(".pdf")));
        ASSERT_EQ(print.pages.size(), letter.pages.size());
        const QRectF room = print.printable.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (int page = 0; page < print.pages.size(); ++page) {
            SCOPED_TRACE(page + 1);
            const QList<KTestPrint::SPdfWord> &words = print.pages[page];
            EXPECT_EQ(SortedTexts(words), SortedTexts(letter.pages[page]));
            for (const KTestPrint::SPdfWord &word : words) {
                EXPECT_TRUE(room.contains(word.box))
                    << word.text.toStdString() << " at (" << word.box.left() << ", " << word.box.top() << ", "
                    << word.box.right() << ", " << word.box.bottom() << ")";
            }
            EXPECT_NEAR(TotalWidth(words) / TotalWidth(letter.pages[page]), paper.scale, 0.01);
        }
    }
}

} // namespace

// The page is laid out in 7.5 by 10 inches (540 by 720 points); the dialog's margins are 10
// points. Letter (612 by 792) and A4 (595.3 by 841.9) hold it as it is, so their text keeps its
// size. Smaller paper takes it whole at the scale its printable area allows, the smaller of
// width / 540 and height / 720: A5 (419.5 by 595.3) 399.5 / 540 = 0.740, A6 (297.6 by 419.5)
// 277.6 / 540 = 0.514, and the square Invite envelope (623.6 by 623.6), too low rather than
// too narrow, 603.6 / 720 = 0.838.
//
// Media Profile of a combo of the market's 31 media prints its graph view: five pies, then the
// page naming the members.
TEST(ReportPaper, ChartsAndTheirPagesPrintWholeOnEveryPaperTheDialogOffers)
{
    KTestWindow::SampleMarket market;
    ASSERT_TRUE(market.survey);
    auto report = std::make_unique<CMediaProfileReport>(market.survey.get(), market.adults, market.bases);
    ASSERT_EQ(report->MediaCandidates().GetName(30), QStringLiteral("TRANSIT SHELTERS"));
    report->AddOwnCombo(QStringLiteral("EVERY MEDIUM"), MarketMedia(report->MediaCandidates()));
    KTest::CScriptedReportHost host;
    host.selections.append({true, KTestRanker::Pick(report->MediaCandidates(), {}, {0})});
    CReportDlg window(std::move(report), market.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(window.Controller().IsGraphView());
    CheckPapers(window);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
}

// The Ranker of the market's 31 media and their combo, on "Media Plan/Buy Report", one of the
// widest grids of the catalogue (eleven columns), prints the grid: the 32 rows and the combo's
// members under them.
TEST(ReportPaper, AWideGridPrintsWholeOnEveryPaperTheDialogOffers)
{
    KTestWindow::SampleMarket market;
    ASSERT_TRUE(market.survey);
    auto report = std::make_unique<CRankerReport>(market.survey.get(), market.adults, market.bases);
    const CItemList media = MarketMedia(report->MediaCandidates());
    report->AddOwnCombo(QStringLiteral("EVERY MEDIUM"), media);
    KTest::CScriptedReportHost host;
    CSelectionReply chosen;
    chosen.chosen = media;
    for (uint i = 0; i < 31; ++i)
        chosen.positions.append(i);
    chosen.chosenCombos = {0};
    host.selections.append({true, chosen});
    host.selections.append({true, KTestRanker::Pick(report->TargetCandidates(), {QStringLiteral("WOMEN 25-54")})});
    CReportDlg window(std::move(report), market.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    int plan = 0;
    while (plan < window.Controller().PageCount() &&
           window.Report().Pages().GetPage(plan).text != QLatin1String("Media Plan/Buy Report"))
        ++plan;
    ASSERT_LT(plan, window.Controller().PageCount());
    window.Controller().ChangePage(plan);
    ASSERT_FALSE(window.Controller().IsGraphView());
    CheckPapers(window);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
}

namespace {

// The run of page words that reads as the text's words in order (pdftotext gives the words of
// a block row after row, so a line broken over rows still reads on); empty when none does.
QList<KTestPrint::SPdfWord> WordsOf(const QList<KTestPrint::SPdfWord> &words, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype start = 0; start + parts.size() <= words.size(); ++start) {
        qsizetype k = 0;
        while (k < parts.size() && words[start + k].text == parts[k])
            ++k;
        if (k == parts.size())
            return words.mid(start, parts.size());
    }
    return {};
}

// Whether a pixel is of the diagram's shapes: red, blue or their purple blend.
bool IsShapeColour(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return g < 80 && (r > 100 || b > 100);
}

} // namespace

// Duplicate Reach of the sample's media, on its Venn diagram and its overlapping bars, printed on
// Letter: each of the three legend lines ("NAME: 43.2% Unduplicated Reach", "12.0% Duplication"
// and the second item's) is there word for word, every word inside the printable area, clear of
// the shapes and of the other words. The pairs: the station and newscast, and the
// sample's two longest names (39 characters each), which the legend's width cannot hold on one
// line at the legend's size.
TEST(ReportPaper, DuplicateReachLegendLinesPrintWhole)
{
    KTestWindow::SampleMarket market;
    ASSERT_TRUE(market.survey);
    const struct
    {
        const char *first, *second;
    } pairs[] = {
        {"WCDB-FM", "WCDB-TV 6PM NEWS"},
        {"TV AVERAGE WEEKDAY--5 1/2 HOURS OR MORE", "NEWSPAPER YESTERDAY--45 MINUTES OR MORE"},
    };
    QTemporaryDir dir;
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.second);
        auto made = std::make_unique<CDuplicateReachReport>(market.survey.get(), market.adults, market.bases);
        CDuplicateReachReport *report = made.get();
        KTest::CScriptedReportHost host;
        host.selections.append(
            {true, KTestRanker::Pick(made->MediaCandidates(), {QLatin1String(pair.first), QLatin1String(pair.second)})});
        host.selections.append({true, KTestRanker::Pick(made->TargetCandidates(), {QStringLiteral("WOMEN 25-54")})});
        CReportDlg window(std::move(made), market.bases, CLogoImage(), false, &host);
        ASSERT_TRUE(window.Open());
        ASSERT_EQ(report->Record(0).name, QLatin1String(pair.first));
        ASSERT_EQ(report->Record(2).name, QLatin1String(pair.second));
        auto percent = [report](int k) { return QString::asprintf("%3.1f%%", report->Record(k).share); };
        const QStringList lines = {
            report->Record(0).name + QStringLiteral(": ") + percent(0) + QStringLiteral(" Unduplicated Reach"),
            percent(1) + QStringLiteral(" Duplication"),
            report->Record(2).name + QStringLiteral(": ") + percent(2) + QStringLiteral(" Unduplicated Reach"),
        };
        for (int page : {0, 1}) {
            window.Controller().ChangePage(page);
            SCOPED_TRACE(window.Report().Pages().GetPage(-1).text.toStdString());
            ASSERT_TRUE(window.Controller().IsGraphView());
            const QString pdf = dir.filePath(QStringLiteral("legend.pdf"));
            const SPrint print = PrintOn(window, QPageSize::Letter, pdf);
            ASSERT_FALSE(print.pages.isEmpty());
            const QImage drawn = KTestPrint::PdfPageInPoints(pdf, 1);
            ASSERT_FALSE(drawn.isNull());
            const QRectF room = print.printable.adjusted(-0.5, -0.5, 0.5, 0.5);
            QList<KTestPrint::SPdfWord> legend;
            for (const QString &line : lines) {
                const QList<KTestPrint::SPdfWord> words = WordsOf(print.pages[0], line);
                EXPECT_FALSE(words.isEmpty()) << "\"" << line.toStdString() << "\" is not printed whole";
                legend += words;
            }
            for (qsizetype a = 0; a < legend.size(); ++a) {
                const KTestPrint::SPdfWord &word = legend[a];
                const QRectF &box = word.box;
                EXPECT_TRUE(room.contains(box)) << word.text.toStdString() << " at (" << box.left() << ", "
                                                << box.top() << ", " << box.right() << ", " << box.bottom() << ")";
                int shapePixels = 0;
                for (int y = qCeil(box.top()); y < qFloor(box.bottom()); ++y) {
                    for (int x = qCeil(box.left()); x < qFloor(box.right()); ++x)
                        shapePixels += drawn.valid(x, y) && IsShapeColour(drawn.pixel(x, y));
                }
                EXPECT_EQ(shapePixels, 0) << word.text.toStdString() << " lies on a shape";
                for (qsizetype b = a + 1; b < legend.size(); ++b)
                    EXPECT_FALSE(KTestPrint::WordsOverlap(word, legend[b]))
                        << word.text.toStdString() << " lies on " << legend[b].text.toStdString();
            }
        }
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    }
}

