// A report window's pages printed on each kind of paper the print dialog offers keep everything
// the Letter print holds, whole, inside the paper's printable area; on paper too small for the
// page, every word stands where it does on Letter, the page drawn smaller and moved as one.
#include "chart/ReportChart.h"
#include "chartlib/ChartModel.h"
#include "common/Constants.h"
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/LogoImage.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "reports/audience/RankerReport.h"
#include "reports/planning/DuplicateReachReport.h"
#include "reports/profile/MediaProfileReports.h"
#include "tests/output/PrintFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/ValueLabelFaults.h"
#include "tests/window/ui/SampleMarket.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// One print: the printable area the dialog's printer had, in points from the paper's top left,
// and the words of each page.
struct SPrint
{
    QRectF printable;
    QList<QList<KTestPrint::SPdfWord>> pages;
};

// Prints the window's view on the paper, as the print dialog does with the paper chosen in its
// properties and, where given, margins (in millimetres) set in its page setup: a margin of 0
// stays the dialog's own.
SPrint PrintOn(CReportDlg &window, QPageSize::PageSizeId paper, const QString &path, const QMarginsF &marginsMm = {})
{
    SPrint print;
    KReportDlgOutput::SetPrintDialogRunner([&](CKelvoPrintDialog &dialog) {
        QPrinter &printer = dialog.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(paper));
        if (!marginsMm.isNull()) {
            const QMarginsF usual = printer.pageLayout().margins(QPageLayout::Millimeter);
            const auto pick = [](double set, double dialogs) { return set > 0.0 ? set : dialogs; };
            const QMarginsF margins(pick(marginsMm.left(), usual.left()), pick(marginsMm.top(), usual.top()),
                                    pick(marginsMm.right(), usual.right()), pick(marginsMm.bottom(), usual.bottom()));
            EXPECT_TRUE(printer.setPageMargins(margins, QPageLayout::Millimeter));
        }
        print.printable = printer.pageLayout().paintRect(QPageLayout::Point);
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

// The first word of the print with the text whose box lies within half a point of the box,
// edge by edge, and that no earlier word took; -1 when there is none.
int MatchingWord(const QList<KTestPrint::SPdfWord> &words, const QString &text, const QRectF &box, QList<bool> &taken)
{
    for (int i = 0; i < words.size(); ++i) {
        const QRectF &got = words[i].box;
        if (!taken[i] && words[i].text == text && std::abs(got.left() - box.left()) <= 0.5 &&
            std::abs(got.top() - box.top()) <= 0.5 && std::abs(got.right() - box.right()) <= 0.5 &&
            std::abs(got.bottom() - box.bottom()) <= 0.5) {
            taken[i] = true;
            return i;
        }
    }
    return -1;
}

// The paper, its margins where the page setup changes them (in millimetres, 0 for the dialog's
// own), the printable area that leaves, the scale the page is drawn at and where its text area
// lies on the paper (points), all worked out by hand below.
struct SPaper
{
    QPageSize::PageSizeId paper;
    QMarginsF marginsMm;
    QRectF printable;
    double scale;
    QPointF area;
};

// Prints the window on Letter, then on each other paper: every page of each print holds the
// words the Letter print's page holds, every one of them inside the printable area, their
// widths the Letter print's times the paper's scale. Where the page is drawn smaller, every
// word's box is the Letter word's box, from the text area's top left, times the scale, from
// the text area's top left on that paper.
void CheckPapers(CReportDlg &window)
{
    // Letter's text area lies at 10 + (592 - 540) / 2 = 36 points across and 10 + (772 - 720)
    // / 2 = 36 down. The dialog gives paper sizes and margins in whole points (A5 420 by 595,
    // A6 297 by 420, Invite 624 by 624; 70 mm 198, 50 mm 142, 30 mm 85). Drawn at a scale s,
    // the area is 540 s by 720 s points, centred in the printable area:
    // - A5 (400 by 575 printable from 10, 10): s = 400 / 540 = 0.74074 (the width sets it),
    //   the area 533.33 high lying at 10 across and 10 + (575 - 533.33) / 2 = 30.83 down.
    // - A6 (277 by 400 from 10, 10): s = 277 / 540 = 0.51296 (the width), 369.33 high, at 10
    //   across and 10 + (400 - 369.33) / 2 = 25.33 down.
    // - The square Invite envelope (604 by 604 from 10, 10): s = 604 / 720 = 0.83889 (the
    //   height), 453 wide, at 10 + (604 - 453) / 2 = 85.5 across and 10 down.
    // - A5 with 70 mm top and bottom margins (400 by 595 - 396 = 199 from 10, 198): s = 199 /
    //   720 = 0.27639 (the height), 149.25 wide, at 10 + (400 - 149.25) / 2 = 135.38 across and
    //   198 down.
    // - A5 with 50 mm left and right margins (420 - 284 = 136 by 575 from 142, 10): s = 136 /
    //   540 = 0.25185 (the width), 181.33 high, at 142 across and 10 + (575 - 181.33) / 2 =
    //   206.83 down.
    // - Letter with 30 mm on every side (612 - 170 = 442 by 792 - 170 = 622 from 85, 85): s =
    //   442 / 540 = 0.81852 (the width), 589.33 high, at 85 across and 85 + (622 - 589.33) / 2 =
    //   101.33 down.
    const SPaper papers[] = {
        {QPageSize::A4, {}, {10, 10, 575, 822}, 1.0, {}},
        {QPageSize::A5, {}, {10, 10, 400, 575}, 0.74074, {10.0, 30.83}},
        {QPageSize::A6, {}, {10, 10, 277, 400}, 0.51296, {10.0, 25.33}},
        {QPageSize::EnvelopeInvite, {}, {10, 10, 604, 604}, 0.83889, {85.5, 10.0}},
        {QPageSize::A5, {0.0, 70.0, 0.0, 70.0}, {10, 198, 400, 199}, 0.27639, {135.38, 198.0}},
        {QPageSize::A5, {50.0, 0.0, 50.0, 0.0}, {142, 10, 136, 575}, 0.25185, {142.0, 206.83}},
        {QPageSize::Letter, {30.0, 30.0, 30.0, 30.0}, {85, 85, 442, 622}, 0.81852, {85.0, 101.33}},
    };
    const QPointF letterArea(36.0, 36.0);
    QTemporaryDir dir;
    const SPrint letter = PrintOn(window, QPageSize::Letter, dir.filePath(QStringLiteral("Letter.pdf")));
    ASSERT_FALSE(letter.pages.isEmpty());
    for (const SPaper &paper : papers) {
        QString name = QPageSize::name(paper.paper);
        const QMarginsF &m = paper.marginsMm;
        if (!m.isNull())
            name += QStringLiteral(" margins %1 %2 %3 %4 mm").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
        SCOPED_TRACE(name.toStdString());
        const SPrint print =
            PrintOn(window, paper.paper, dir.filePath(QString(name).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf")), paper.marginsMm);
        ASSERT_EQ(print.pages.size(), letter.pages.size());
        EXPECT_EQ(print.printable, paper.printable);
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
            if (paper.scale >= 1.0)
                continue;
            QList<bool> taken(words.size(), false);
            for (const KTestPrint::SPdfWord &word : letter.pages[page]) {
                const QRectF box((word.box.topLeft() - letterArea) * paper.scale + paper.area,
                                 word.box.size() * paper.scale);
                EXPECT_GE(MatchingWord(words, word.text, box, taken), 0)
                    << word.text.toStdString() << " not at (" << box.left() << ", " << box.top() << ", "
                    << box.right() << ", " << box.bottom() << ")";
            }
        }
    }
}

// The value labels of a chart on the first page of a print, in points from the paper's top left:
// texts[i] is the label of bars[i], every bar of the chart (the front faces of those that have a
// length are areas of the data sets' colours standing on the chart's base in the page drawn at
// 288 dots per inch, station by station, each station's data sets in order), labels are the
// page's words that are those texts over the bars, and page is the picture.
struct SPrintedLabels
{
    QList<QRectF> bars;
    QStringList texts;
    QList<KTest::SValueLabel> labels;
    QImage page;
};

constexpr double kPrintedPerPoint = 288.0 / 72.0;

SPrintedLabels PrintedLabels(const CChartModel &chart, const QString &pdf, const QList<KTestPrint::SPdfWord> &words)
{
    SPrintedLabels printed;
    printed.page = KTestPrint::PdfPageImage(pdf, 1, 288);
    QList<QRectF> boxes;
    for (const QRectF &box : KTest::ColourBoxes(printed.page, KTest::SetColours(chart)))
        boxes.append(QRectF(box.topLeft() / kPrintedPerPoint, box.size() / kPrintedPerPoint));
    printed.bars = KTest::EveryBar(chart, KTest::StandingBars(boxes, 1.0));
    printed.texts = KTest::BarLabelTexts(chart);
    printed.labels = KTest::MatchLabels(words, printed.texts, printed.bars);
    return printed;
}

} // namespace

// The page is laid out in 7.5 by 10 inches (540 by 720 points); the dialog's margins are 10
// points. Letter (612 by 792) and A4 (595.3 by 841.9) hold it as it is, so their text keeps its
// size. Smaller paper, or paper whose margins leave less room, takes it whole at the scale its
// printable area allows, the smaller of width / 540 and height / 720 (CheckPapers).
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

// Whether a pixel is of the shapes, bars or slices: red, blue or their purple blend.
bool IsShapeColour(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return g < 80 && (r > 100 || b > 100);
}

} // namespace

// Duplicate Reach of the sample's media, on its Venn diagram, its overlapping bars, its stacked
// bar and its pie, printed on Letter: each of the three legend lines ("NAME: 43.2% Unduplicated
// Reach", "12.0% Duplication" and the second item's) is there word for word, every word inside
// the printable area, clear of the shapes and of the other words. The pairs: a station and a
// newscast, and the sample's two longest names (39 characters each), which the legends' widths
// cannot hold on one line at their size.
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
        const QStringList media = {QLatin1String(pair.first), QLatin1String(pair.second)};
        host.selections.append({true, KTestRanker::Pick(made->MediaCandidates(), media)});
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
        for (int page : {0, 1, 2, 3}) {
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

// Male/Female/Total graphs printed on Letter, A4 and A5, flat and in 3D: every value label stands
// over its own bar, its centre over the bar's front face, its lower edge on the bar's top or
// within 3 points above it (and the depth of a 3D bar's top face, less than a bar's width), or
// hemmed in by taller neighbours inside the bar's front face near its top; an upright one is no
// wider than its bar; none meets another bar (in the page's pixels, no pixel of another data
// set's bar faces lies in a label) or label, and no line runs through one. None is left out, a
// "*" of a bar without a value no more than a figure. Each line is at least 5 points high:
// DejaVu Sans, the labels' face, spans 1.164 of its size from ascent to descent,
// so a 5 point label's word is 5.8 points high, less a fiftieth allowed at the floor. The graphs:
// - the Ranker of the market's nine radio stations for ADULTS 25-54 on its cume persons (figures
//   of three and four digits, upright over three bars side by side per station; in 3D a female
//   bar between taller ones has no room above it);
// - the Market Index of the market's media for MEN 25-54 (three-digit indexes; the stations no
//   woman of the target hears show "*" over their female bars, between a male bar whose side
//   face reaches over them in 3D and the total's front).
TEST(ReportPaper, ValueLabelsStandOnTheirOwnBarsOnEveryPaper)
{
    struct SGraph
    {
        const char *name;
        std::function<std::unique_ptr<CRankerReport>(const KTestWindow::SampleMarket &)> report;
        int media;
        QString target;
        bool toggleData;
    };
    const SGraph graphs[] = {
        {"Ranker",
         [](const KTestWindow::SampleMarket &m) {
             return std::make_unique<CRankerReport>(m.survey.get(), m.adults, m.bases);
         },
         9, QStringLiteral("ADULTS 25-54"), true},
        {"Market Index",
         [](const KTestWindow::SampleMarket &m) {
             return std::make_unique<CMarketIndexMultiMediaReport>(m.survey.get(), m.adults, m.bases);
         },
         31, QStringLiteral("MEN 25-54"), false},
    };
    KTestWindow::SampleMarket market;
    ASSERT_TRUE(market.survey);
    QTemporaryDir dir;
    for (const SGraph &graph : graphs) {
        SCOPED_TRACE(graph.name);
        std::unique_ptr<CRankerReport> report = graph.report(market);
        QStringList media;
        for (int i = 0; i < graph.media; ++i)
            media.append(report->MediaCandidates().GetName(i));
        KTest::CScriptedReportHost host;
        host.selections.append({true, KTestRanker::Pick(report->MediaCandidates(), media)});
        host.selections.append({true, KTestRanker::Pick(report->TargetCandidates(), {graph.target})});
        CReportDlg window(std::move(report), market.bases, CLogoImage(), false, &host);
        ASSERT_TRUE(window.Open());
        window.RunCommand(KConst::CmdMaleFemaleTotal);
        if (graph.toggleData)
            window.RunCommand(KConst::CmdToggleDataGraphed);
        ASSERT_TRUE(window.Controller().IsGraphView());
        for (const bool toggled : {false, true}) {
            if (toggled)
                window.RunCommand(KConst::CmdToggle3D);
            ASSERT_FALSE(window.PrintedGraphs().isEmpty());
            auto *chart = dynamic_cast<CReportChart *>(window.PrintedGraphs().first());
            ASSERT_TRUE(chart && chart->GetChart());
            ASSERT_EQ(chart->GetChart()->Int(KChartProp::SetCount), 3);
            const bool threeD = chart->GetChart()->Int(KChartProp::ChartType) == 4;
            SCOPED_TRACE(threeD ? "3D" : "flat");
            for (const QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4, QPageSize::A5}) {
                SCOPED_TRACE(QPageSize::name(paper).toStdString());
                const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(paper).arg(toggled));
                const SPrint print = PrintOn(window, paper, pdf);
                ASSERT_FALSE(print.pages.isEmpty()) << host.messages.join('|').toStdString();
                const SPrintedLabels printed = PrintedLabels(*chart->GetChart(), pdf, print.pages.first());
                ASSERT_FALSE(printed.texts.isEmpty());
                ASSERT_EQ(printed.bars.size(), printed.texts.size());
                const double rise = (threeD ? printed.bars.first().width() : 0.0) + 3.0;
                const QStringList faults =
                    KTest::ValueLabelFaults(printed.bars, printed.texts, printed.labels, rise, printed.bars.first().width(), 0.75) +
                    KTest::PictureFaults(printed.page, kPrintedPerPoint, *chart->GetChart(), printed.bars, printed.labels,
                                         rise, 0.75);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
                for (const KTest::SValueLabel &label : printed.labels) {
                    EXPECT_GE(KTest::LineHeight(label), 5.0 * 1.164 * 0.98)
                        << label.text.toStdString() << " too small to read";
                }
            }
        }
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    }
}
