/*
 * Tests that the report window routes each output command to its output layer and that the results
 * land where expected: printing into a PDF file, pictures and text on the clipboard, screen
 * capture, workbook export and help pages. The output hooks are set through static calls on
 * KReportDlgOutput and SetAppExportOpener, so they are shared by the whole process. WindowFixture
 * installs all of them before it opens the window and resets them in its destructor. Later tests
 * cover printing a grid selection, the print button's tip, printing a graph view, and which chart
 * kind an exported workbook carries for charted and grid pages.
 */
#include "common/ShellOpener.h"
#include "common/Constants.h"
#include "output/ExportOpener.h"
#include "output/ui/KelvoPrintDialog.h"
#include "output/ui/MetafileClip.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"
#include "report/ui/ReportGrid.h"
#include "reports/profile/MediaDayAnalysisReport.h"
#include "tests/support/FakeShell.h"
#include "tests/chart/ChartFixture.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/PopupCloser.h"
#include "tests/output/PrintFixture.h"
#include "tests/reports/profile/MediaDayFixture.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>

#include <functional>

using namespace KTestPrint;

namespace {

// The print test report with its media and target choices accepted at once.
class CWindowPrintReport : public CPrintTestReport
{
public:
    using CPrintTestReport::CPrintTestReport;
    // Both choices return true without asking a host, so opening the window never stops on a
    // selection dialog.
    bool ChooseMedia() override { return true; }
    bool ChooseTargets() override { return true; }
};

// A window over the print test report, with the outside world of its output commands
// replaced: help pages and workbooks are recorded, the print dialog writes a PDF file,
// pictures use the fallback page at 100 dpi.
struct WindowFixture
{
    // Forty rows by default; the print case expects "ROW 039" next to "ROW 000", so the rows are
    // numbered from 000 through 039 and the last one must reach the PDF.
    explicit WindowFixture(int rows = 40)
    {
        // Ownership of the report moves into the window, and report keeps only a non-owning
        // pointer to it.
        auto owned = std::make_unique<CWindowPrintReport>(survey, rows);
        report = owned.get();
        window = std::make_unique<CReportDlg>(std::move(owned), survey.bases, CLogoImage(), false, &host);
        KReportDlgOutput::SetHelpOpener(&shell);
        SetAppExportOpener(&workbooks);
        // The PDF lives inside the temporary directory, so it is removed together with the
        // fixture.
        pdfPath = dir.filePath(QStringLiteral("window.pdf"));
        // The runner takes the place of the modal print dialog. It points the printer at a 300 dpi
        // PDF file and returns true as if OK were pressed. Because it captures this, the
        // destructor must replace it before the fixture's members go away.
        KReportDlgOutput::SetPrintDialogRunner([this](CKelvoPrintDialog &dialog) {
            dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer().setOutputFileName(pdfPath);
            dialog.Printer().setResolution(300);
            return true;
        });
        const KPageMetrics page = KPageMetrics::Fallback(100);
        KReportDlgOutput::SetPictureReference(&page);
        // Opening makes the report's accepted choices and its first computation, so every case's
        // command runs against a filled grid.
        window->Open();
    }
    // Every hook set in the constructor is reset here, so no hook outlives the fixture members it
    // points at or the lambda capturing this.
    ~WindowFixture()
    {
        KReportDlgOutput::SetHelpOpener(nullptr);
        KReportDlgOutput::SetPrintDialogRunner({});
        KReportDlgOutput::SetPictureReference(nullptr);
        SetAppExportOpener(nullptr);
    }

    KTest::CScopedTempFolder temp;
    KTestSel::SurveyFixture survey;
    KTest::CScriptedReportHost host;
    KTest::CFakeShell shell;
    KTest::CRecordingOpener workbooks;
    QTemporaryDir dir;
    QString pdfPath;
    CWindowPrintReport *report = nullptr;
    // Declared last, so it is destroyed first, before the survey, host, shell and openers it was
    // given.
    std::unique_ptr<CReportDlg> window;
};

// Returns the SVG payload of the clipboard as text, or an empty string when the clipboard holds no
// mime data. The picture cases search it for row and footnote text.
QString ClipboardSvg()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? QString::fromUtf8(data->data(CMetafileClip::SvgMimeType)) : QString();
}

// True only when the clipboard has mime data and that data carries an image.
bool ClipboardHasImage()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

} // namespace

// Table-driven. Each case gets a fresh fixture, a cleared clipboard and cleared host messages,
// then an optional setup step, the command and the check. The sorted list of ids tested must equal
// the sorted KReportDlgOutput::CommandIds(), so a routed command that has no case here fails the
// test, and so does a case here for a command that is not routed.
TEST(ReportDlgOutputTest, EveryOutputCommandIsRoutedInTheWindow)
{
    struct Case
    {
        int id;
        const char *what;
        std::function<void(WindowFixture &)> before;
        std::function<void(WindowFixture &)> check;
    };
    // Each case gives the command id, a trace name, a setup step that may be null and the check to
    // run after the command.
    const Case cases[] = {
        {7, "print", nullptr,
         [](WindowFixture &f) {
             const QString text = PdfText(f.pdfPath);
             EXPECT_TRUE(text.contains(QLatin1String("PAGED TEST")));
             EXPECT_TRUE(text.contains(QLatin1String("ROW 039")));
             EXPECT_TRUE(f.host.messages.isEmpty());
         }},
        {11, "clip button: capture, then its menu", [](WindowFixture &) { KTest::CloseMenuWhenOpen(); },
         [](WindowFixture &f) {
             // The capture is ready for the screen-capture command.
             f.window->RunCommand(33004);
             // Command 33004 finds a capture prepared by command 11 here, while the 33004 case
             // below, with no capture made first, reports "Clip Failed!" and puts no image on the
             // clipboard.
             EXPECT_TRUE(ClipboardHasImage());
             EXPECT_TRUE(f.host.messages.isEmpty());
         }},
        {32814, "picture with footers", nullptr,
         [](WindowFixture &f) {
             EXPECT_TRUE(ClipboardHasImage());
             // The picture is checked by its SVG text: the first row and the footnote must both be
             // drawn.
             EXPECT_TRUE(ClipboardSvg().contains(QLatin1String("ROW 000")));
             EXPECT_TRUE(ClipboardSvg().contains(QLatin1String("TEST FOOTNOTE")));
         }},
        {32855, "picture without footers", nullptr,
         [](WindowFixture &f) {
             EXPECT_TRUE(ClipboardSvg().contains(QLatin1String("ROW 000")));
             // Same picture without footers: the row stays and the footnote text must be absent.
             EXPECT_FALSE(ClipboardSvg().contains(QLatin1String("TEST FOOTNOTE")));
         }},
        {33004, "screen capture without a prepared capture", nullptr,
         [](WindowFixture &f) {
             EXPECT_FALSE(ClipboardHasImage());
             EXPECT_EQ(f.host.messages, QStringList{QStringLiteral("Clip Failed!")});
         }},
        {33060, "clip as text", nullptr,
         [](WindowFixture &) {
             // The text clip is tab-separated with one line per row; here row 001 is followed by
             // its value 11 and a newline.
             EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QLatin1String("ROW 001\t11\n")));
         }},
        {32980, "export", nullptr,
         [](WindowFixture &f) {
             // ASSERT rather than EXPECT, because opened[0] is read on the next line.
             ASSERT_EQ(f.workbooks.opened.size(), 1);
             EXPECT_TRUE(f.workbooks.opened[0].endsWith(QLatin1String(".xlsx")));
         }},
        {12, "help", nullptr,
         [](WindowFixture &f) {
             // Help opens exactly one address: the help site joined with the report's own page
             // path.
             EXPECT_EQ(f.shell.opened,
                       QStringList{QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/paged_test.htm")});
         }},
    };
    QList<int> tested;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture per case keeps clipboard, capture and tooltip state from one command out
        // of the next.
        WindowFixture f;
        ASSERT_TRUE(f.window->IsOpen());
        ASSERT_TRUE(f.window->HasCommand(c.id));
        // The clipboard is cleared so that the image checks see only what this case's command put
        // there.
        QGuiApplication::clipboard()->clear();
        f.host.messages.clear();
        if (c.before)
            c.before(f);
        f.window->RunCommand(c.id);
        c.check(f);
        tested.append(c.id);
    }
    // Both lists are sorted before they are compared, so the order of cases does not matter, but a
    // repeated id would still make the lists differ.
    std::sort(tested.begin(), tested.end());
    QList<int> routed = KReportDlgOutput::CommandIds();
    std::sort(routed.begin(), routed.end());
    EXPECT_EQ(tested, routed);
}

TEST(ReportDlgOutputTest, PrintClipAndHelpButtonsAreShown)
{
    // Three rows are enough; only the presence and visibility of the output buttons are checked.
    WindowFixture f(3);
    for (const char *name : {"printButton", "clipButton", "helpButton"}) {
        QPushButton *button = f.window->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
    }
}

// Ten rows are printed. With no rows selected, the dialog is not offered PrintSelection, and all
// ten rows print even though the runner asks for the Selection range. After row 4 is selected, the
// option is offered and only that row reaches the PDF.
TEST(ReportDlgOutputTest, PrintOfSelectedGridRowsAsksTheDialogToOfferTheSelection)
{
    WindowFixture f(10);
    bool offered = false;
    // This replaces the fixture's runner; the fixture's destructor still resets it, and both
    // captured variables outlive that.
    KReportDlgOutput::SetPrintDialogRunner([&](CKelvoPrintDialog &dialog) {
        offered = dialog.testOption(QAbstractPrintDialog::PrintSelection);
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(f.pdfPath);
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
        return true;
    });
    f.window->RunCommand(7);
    EXPECT_FALSE(offered);
    // Each printed row carries "ROW ", so counting it counts the rows printed: all 10.
    EXPECT_EQ(PdfText(f.pdfPath).count(QLatin1String("ROW ")), 10);

    f.window->Grid()->selectRow(4);
    f.window->RunCommand(7);
    EXPECT_TRUE(offered);
    const QString text = PdfText(f.pdfPath);
    EXPECT_EQ(text.count(QLatin1String("ROW ")), 1);
    EXPECT_TRUE(text.contains(QLatin1String("ROW 004")));
}

// Before any print, the tip names the default printer. After one print, it names the output file
// the runner set, so the tip follows the printer last used.
TEST(ReportDlgOutputTest, PrintButtonTipNamesThePrinterAndThenTheOneLastUsed)
{
    WindowFixture f(3);
    QPushButton *print = f.window->Button(CReportDlgBase::PrintButton);
    ASSERT_NE(f.window->ToolTip(), nullptr);
    EXPECT_EQ(f.window->ToolTip()->ToolText(print),
              QStringLiteral("Prints the Current Report\n(to %1)").arg(CKelvoPrintDialog::DefaultPrinterName()));
    // The button's id is run as a command, just as a click would send it.
    f.window->RunCommand(CReportDlgBase::PrintButton);
    EXPECT_EQ(f.window->ToolTip()->ToolText(print), QStringLiteral("Prints the Current Report\n(to %1)").arg(f.pdfPath));
}

namespace {

// The chart test report with its selections accepted at once.
class CWindowChartReport : public KTestChart::CChartTestReport
{
public:
    using CChartTestReport::CChartTestReport;
    // Accepts media and targets at once, as the print report above does.
    bool ChooseMedia() override { return true; }
    bool ChooseTargets() override { return true; }
};

// The chart test report of one graph, its graph menu whole, over three stations.
std::unique_ptr<CWindowChartReport> ChartReport(const KTestChart::SurveyFixture &survey)
{
    // The report's graph menu is filled from KConst::GraphMenuItems, so graph commands such as
    // CmdVerticalBar and CmdHorizontalBar exist in the window.
    auto report = std::make_unique<CWindowChartReport>(survey);
    report->Options().SetValue(3, 1);
    for (const KConst::GraphMenuItem &item : KConst::GraphMenuItems)
        report->Options().GraphMenu().Add(QString::fromLatin1(item.label), item.commandId, item.graphOnly);
    // Three stations valued 10, 20 and 30; the graph test looks for the last one, upper-cased as
    // "WCCC", among the axis labels.
    report->SetRows({{"waaa", 10}, {"wbbb", 20}, {"wccc", 30}});
    return report;
}

} // namespace

// Choosing vertical bars switches the window to graph view with one graph to print. Printing then
// must give exactly one PDF page carrying the report title and an axis label.
TEST(ReportDlgOutputTest, GraphViewPrintsTheShownGraphsOnOnePage)
{
    KTestChart::SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CReportDlg window(ChartReport(survey), survey.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    window.RunCommand(KConst::CmdVerticalBar);
    ASSERT_TRUE(window.Controller().IsGraphView());
    ASSERT_EQ(window.PrintedGraphs().size(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    KReportDlgOutput::SetPrintDialogRunner([&](CKelvoPrintDialog &dialog) {
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(path);
        dialog.Printer().setResolution(300);
        return true;
    });
    window.RunCommand(CReportDlgBase::PrintButton);
    // Cleared at once, because the runner captures the local path by reference.
    KReportDlgOutput::SetPrintDialogRunner({});
    // On failure, the host's messages are joined into the failure output.
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PdfPageCount(path), 1);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QLatin1String("CHART TEST")));
    // The chart's axis labels are drawn on the page.
    EXPECT_TRUE(text.contains(QLatin1String("WCCC"))) << text.toStdString();
}

// The workbook's chart is the chart the window shows: horizontal bars stay horizontal bars,
// also when the grid is shown again before the export.
TEST(ReportDlgOutputTest, ExportedChartIsTheShownChart)
{
    // Horizontal bars are chosen and the grid is shown again before export command 32980. In
    // DrawingML, barDir "bar" means horizontal bars, so the workbook's chart must still be
    // horizontal.
    KTestChart::SurveyFixture survey;
    KTest::CScriptedReportHost host;
    KTest::CScopedTempFolder temp;
    KTest::CRecordingOpener workbooks;
    SetAppExportOpener(&workbooks);
    CReportDlg window(ChartReport(survey), survey.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    window.RunCommand(KConst::CmdHorizontalBar);
    window.RunCommand(CReportDlgBase::GridButton);
    window.RunCommand(32980);
    // The opener is reset before the assertions, so an ASSERT that returns early leaves no pointer
    // to the local recorder behind.
    SetAppExportOpener(nullptr);
    ASSERT_EQ(workbooks.opened.size(), 1);
    // The xlsx file is a zip archive; the first chart part is read out of it as XML text.
    const QString chart = QString::fromUtf8(KTest::UnzipMember(workbooks.opened[0], "xl/charts/chart1.xml"));
    EXPECT_TRUE(chart.contains("<c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>")) << chart.toStdString();
}

// A page that is its grid by its kind charts its bars in the workbook, not the graph the window
// computed behind the grid: Media Day's minutes as clustered bars of the market and the target,
// also after a pie page was shown.
TEST(ReportDlgOutputTest, GridPageExportsItsBarsNotTheGraphBehindIt)
{
    // Pages 3, 0 and 1 are exported in that order. Workbook 0, from page 3, holds a pie chart.
    // Workbooks 1 and 2, from pages 0 and 1, hold horizontal clustered bars with two series and
    // one series respectively, although a pie page was shown before them.
    KTestProfile::MinutesSurvey survey;
    KTest::CScriptedReportHost host;
    KTest::CScopedTempFolder temp;
    KTest::CRecordingOpener workbooks;
    SetAppExportOpener(&workbooks);
    auto report = std::make_unique<CMediaDayAnalysisReport>(survey.survey.get(), survey.adults, survey.bases);
    // One selection answer is queued: accept, with TARGET R1 picked from the report's target
    // candidates.
    host.selections.append({true, KTestProfile::Pick(report->TargetCandidates(), {"TARGET R1"})});
    CReportDlg window(std::move(report), survey.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    for (int page : {3, 0, 1}) {
        window.Controller().ChangePage(page);
        window.RunCommand(32980);
    }
    SetAppExportOpener(nullptr);
    ASSERT_EQ(workbooks.opened.size(), 3);
    const QString pie = QString::fromUtf8(KTest::UnzipMember(workbooks.opened[0], "xl/charts/chart1.xml"));
    EXPECT_TRUE(pie.contains("<c:pieChart>")) << pie.toStdString();
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const QString chart = QString::fromUtf8(KTest::UnzipMember(workbooks.opened[k], "xl/charts/chart1.xml"));
        EXPECT_TRUE(chart.contains("<c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>")) << chart.toStdString();
        // k is 1 for page 0, which charts two series (market and target), and 2 for page 1, which
        // charts one.
        EXPECT_EQ(chart.count("<c:ser>"), k == 1 ? 2 : 1);
    }
}
