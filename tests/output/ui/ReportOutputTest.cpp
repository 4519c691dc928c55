/*
 * Tests how a report leaves the program: printed to PDF, copied to the clipboard as text or as a
 * picture, exported to a workbook, opened in help, and captured from a window. Most print tests
 * install a dialog runner (PrintChoice) in place of the modal dialog; it points the printer at a
 * PDF file and makes the user's choices. The PDFs are then read back with PdfText or the pdfinfo
 * tool. Two tests instead drive the real dialog through zero-delay timers that fire inside its
 * modal loop. A recording notifier collects every user message, so a test can check that exactly
 * the expected messages appeared, or none.
 */
#include "common/ShellOpener.h"
#include "common/Constants.h"
#include "output/ui/KelvoPrintDialog.h"
#include "output/ui/MetafileClip.h"
#include "report/ui/ReportGrid.h"
#include "output/ui/ReportOutput.h"
#include "output/ui/WindowCapture.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FullDisk.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/output/PrintFixture.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/EventWait.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFileInfo>
#include <QDir>
#include <QItemSelectionModel>
#include <QStandardPaths>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

using namespace KTestPrint;

namespace {

// Prints to a PDF file instead of showing the dialog, with the choices a user would make.
struct PrintChoice
{
    // PDF file the runner points the printer at; each test sets it before calling Print.
    QString path;
    // When true, the runner switches the print range to Selection, as a user picking "Selection"
    // would.
    bool selection = false;
    bool landscape = false;
    // Value the runner returns: false acts as a cancelled dialog, so Print gets no go-ahead.
    bool accept = true;
    // Written by the runner, not read by it: whether the dialog had the PrintSelection option on
    // when it was run.
    bool selectionOffered = false;

    // The lambda captures this, so the PrintChoice must still be alive when Print calls the
    // runner; selectionOffered is read back from the same object afterwards.
    CReportOutput::DialogRunner Runner()
    {
        return [this](CKelvoPrintDialog &dialog) {
            // Read before any setting below is changed, so it reflects only what CReportOutput set
            // up on the dialog.
            selectionOffered = dialog.testOption(QAbstractPrintDialog::PrintSelection);
            dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer().setOutputFileName(path);
            dialog.Printer().setResolution(300);
            if (landscape)
                dialog.Printer().setPageOrientation(QPageLayout::Landscape);
            if (selection)
                dialog.setPrintRange(QAbstractPrintDialog::Selection);
            return accept;
        };
    }
};

// Runs pdfinfo on the file and returns its "Page size:" line. It returns an empty string if the
// tool is missing, times out, or prints no such line, which IsPortrait then treats as not
// portrait.
QString PdfPageSize(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    tool.waitForFinished(KTest::kHangGuardMs);
    for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:")))
            return line;
    return QString();
}

bool IsPortrait(const QString &pageSizeLine)
{
    // "Page size:      612 x 792 pts (letter)"
    const QStringList parts = pageSizeLine.mid(10).simplified().split(QLatin1Char(' '));
    // mid(10) drops the 10 characters of "Page size:". For "612 x 792 pts (letter)", parts[0] is
    // 612 and parts[2] is 792, and 612 < 792 gives portrait. A square page, or fewer than three
    // parts, gives false.
    return parts.size() >= 3 && parts[0].toDouble() < parts[2].toDouble();
}

} // namespace

// Cases: no selection, so the choice is not offered and all 12 rows print; rows 2 and 5 selected
// and chosen, so 2 rows print; selected but not chosen, so all 12 print.
TEST(ReportOutputTest, PrintWritesSelectedRowsOnlyWhenChosenAndOffersTheChoiceOnlyWithASelection)
{
    PrintFixture f(12);
    struct Case
    {
        QList<uint> selected;
        bool chosen;
        bool offered;
        int rows;
    } cases[] = {
        {{}, false, false, 12},
        {{2, 5}, true, true, 2},
        {{2, 5}, false, true, 12},
    };
    // Used for a distinct file per case. Because it is incremented inside arg, the value streamed
    // on failure is the 1-based case number.
    int n = 0;
    for (const Case &c : cases) {
        // A fresh grid for each case, since SetSelected changes it.
        CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
        grid.SetSelected(c.selected);
        CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
        KTest::CRecordingNotifier notifier;
        output.SetNotifier(&notifier);
        PrintChoice choice;
        choice.path = f.dir.filePath(QStringLiteral("print%1.pdf").arg(n++));
        choice.selection = c.chosen;
        output.SetDialogRunner(choice.Runner());
        ASSERT_TRUE(output.Print());
        EXPECT_EQ(choice.selectionOffered, c.offered);
        const QString text = PdfText(choice.path);
        // Every data row's label begins "ROW ", so counting that text in the PDF counts the rows
        // printed.
        EXPECT_EQ(static_cast<int>(text.count(QLatin1String("ROW "))), c.rows) << n;
        EXPECT_TRUE(notifier.messages.isEmpty());
    }
}

// The first print must succeed so that a good PDF exists. The second, after the disk is filled,
// must fail, say so once, leave the old bytes alone and leave no extra file behind.
TEST(ReportOutputTest, PrintToAFullDiskKeepsTheOldPdfAndSaysSo)
{
    PrintFixture f(3);
    const QString folder = f.dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    KTest::CFullDisk disk(folder);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
    KTest::CRecordingNotifier notifier;
    output.SetNotifier(&notifier);
    PrintChoice choice;
    choice.path = folder + QStringLiteral("/report.pdf");
    output.SetDialogRunner(choice.Runner());
    ASSERT_TRUE(output.Print());
    const QByteArray old = KTest::ReadFileBytes(choice.path);
    ASSERT_TRUE(old.startsWith("%PDF"));
    // Filling may not be possible on this machine; the test is skipped with the helper's reason
    // rather than failed.
    if (!disk.Fill())
        GTEST_SKIP() << disk.SkipReason().toStdString();

    EXPECT_FALSE(output.Print());
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Could not save to ") + choice.path});
    EXPECT_EQ(KTest::ReadFileBytes(choice.path), old);
    // Hidden files are listed too, so a leftover dot-named temporary file would also fail the
    // check; only the file named "filler" is excused.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{QStringLiteral("report.pdf")});
}

// Choosing landscape must produce exactly the dialog's landscape message and still a portrait PDF.
// Choosing portrait gives no message.
TEST(ReportOutputTest, LandscapeIsPrintedInPortraitAfterAMessage)
{
    PrintFixture f(3);
    for (bool landscape : {true, false}) {
        CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
        CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
        KTest::CRecordingNotifier notifier;
        output.SetNotifier(&notifier);
        PrintChoice choice;
        choice.path = f.dir.filePath(QStringLiteral("orient%1.pdf").arg(landscape));
        choice.landscape = landscape;
        output.SetDialogRunner(choice.Runner());
        ASSERT_TRUE(output.Print());
        EXPECT_EQ(notifier.messages, landscape ? QStringList{CKelvoPrintDialog::LandscapeMessage} : QStringList{});
        // On failure the raw pdfinfo line is printed, or an empty string if the tool gave nothing.
        EXPECT_TRUE(IsPortrait(PdfPageSize(choice.path))) << PdfPageSize(choice.path).toStdString();
    }
}

// Where no printer is set up the dialog offers a PDF file named after the report in the
// documents folder, whatever file the print before chose, so that printing another report
// makes another file. A title that no file name can hold whole is made one.
TEST(ReportOutputTest, PrintDialogOffersNoPageChoicesAndAFileNamedAfterTheReport)
{
    // With a printer present, the dialog proposes that printer and not a file, so the file-name
    // checks cannot hold.
    if (CKelvoPrintDialog::HasPrinters())
        GTEST_SKIP() << "a printer is set up: the dialog starts on it, not on a file";
    KTest::CTempHome home;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    {
        CKelvoPrintDialog first(false, 0, nullptr, QStringLiteral("Quadrell Income Report"));
        EXPECT_EQ(first.Printer().outputFileName(), documents + QStringLiteral("/Quadrell Income Report.pdf"));
        // Choosing another file and starting the job puts a previous choice in place, so the
        // second dialog must still propose its own title's file rather than this one.
        first.Printer().setOutputFileName(home.path() + QStringLiteral("/chosen.pdf"));
        KTest::CRecordingNotifier notifier;
        first.StartPrintJob(notifier);
    }
    // The title "Cume/Most Often: Ranker*" becomes "Cume Most Often Ranker": the slash turns into
    // a space, and the colon and star are dropped.
    CKelvoPrintDialog second(false, 0, nullptr, QStringLiteral("Cume/Most Often: Ranker*"));
    // Shown so the visibility of the child widgets is what a user would see.
    second.show();
    const QString offered = documents + QStringLiteral("/Cume Most Often Ranker.pdf");
    EXPECT_EQ(second.Printer().outputFileName(), offered);
    const auto *file = second.findChild<QLineEdit *>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), offered);
    // All rows or the selected ones; no page numbers, which would print the same.
    for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "printCurrentPage"}) {
        // A widget that is missing or hidden both keep the page choices away from the user.
        const auto *widget = second.findChild<QWidget *>(QLatin1String(name));
        EXPECT_TRUE(widget == nullptr || widget->isHidden()) << name;
    }
    const auto *selection = second.findChild<QWidget *>(QStringLiteral("printSelection"));
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(selection->isHidden());
    second.hide();
}

// Printing the same report again offers the file the first print made: OK asks before
// replacing it. No goes back to the dialog with the file left alone (here the print is then
// cancelled); Yes prints over it.
TEST(ReportOutputTest, AnExistingPdfFileIsReplacedOnlyAfterYes)
{
    if (CKelvoPrintDialog::HasPrinters())
        GTEST_SKIP() << "a printer is set up: the dialog starts on it, not on a file";
    KTest::CTempHome home;
    PrintFixture f(3);
    // Writes non-PDF text at the exact path the dialog will propose, as if a first print had made
    // it.
    const QString path = CKelvoPrintDialog::ProposedOutputFile(f.report.GetTitle());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the first print\n");
    old.close();
    // No runs first, so the Yes pass still finds the original text to overwrite.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
        CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
        KTest::CRecordingNotifier notifier;
        output.SetNotifier(&notifier);
        QString question;
        bool backInTheDialog = false;
        // OK on the dialog; the question that comes up is answered, and after No the dialog,
        // open again, is cancelled.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CKelvoPrintDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                question = box->text();
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!yes)
                    QTimer::singleShot(0, [&] {
                        auto *again = qobject_cast<CKelvoPrintDialog *>(QApplication::activeModalWidget());
                        backInTheDialog = again != nullptr;
                        if (again)
                            again->reject();
                    });
            });
            // Clicking OK asks the question from inside this callback, so the timer queued just
            // above is what answers it.
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        // After No the reopened dialog is rejected, so Print reports false; after Yes it reports
        // true.
        EXPECT_EQ(output.Print(), yes);
        EXPECT_EQ(question, path + QStringLiteral(" already exists.\nDo you want to overwrite it?"));
        EXPECT_EQ(backInTheDialog, !yes);
        QFile printed(path);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        if (yes)
            EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(20).toStdString();
        else
            EXPECT_EQ(bytes, QByteArray("the first print\n"));
        // The overwrite question is a message box, not a notifier message, so neither pass records
        // one.
        EXPECT_EQ(notifier.messages, QStringList());
    }
}

TEST(ReportOutputTest, CancelledPrintWritesNothing)
{
    PrintFixture f(3);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
    PrintChoice choice;
    choice.path = f.dir.filePath(QStringLiteral("cancel.pdf"));
    choice.accept = false;
    output.SetDialogRunner(choice.Runner());
    // A runner returning false makes Print return false without creating the file.
    EXPECT_FALSE(output.Print());
    EXPECT_FALSE(QFile::exists(choice.path));
}

// A report of more rows than a sheet holds (200): the picture holds every row that Clip as
// Text holds, once each, on one page longer than the sheet (8 by 10.5 inches at 100 dpi, 1.25
// times larger: 1000 by 1312).
TEST(ReportOutputTest, ClipPutsImageAndSvgOfEveryRowOnTheClipboard)
{
    PrintFixture f(200);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportOutput textOutput(nullptr, f.report, f.Heading(), grid, CMediaRef());
    // Clip as Text gives the reference list: the first tab field of each "ROW " line, 200 labels.
    textOutput.ClipText();
    QStringList rowLabels;
    for (const QString &line : QGuiApplication::clipboard()->text().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ROW ")))
            rowLabels.append(line.section(QLatin1Char('\t'), 0, 0));
    ASSERT_EQ(rowLabels.size(), 200);
    for (bool footers : {true, false}) {
        QGuiApplication::clipboard()->clear();
        CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
        // 100 dpi sets the picture's scale: width 8 in × 100 × 1.25 = 1000, and one sheet's height
        // 10.5 × 100 × 1.25 = 1312.5, so more than 1312 proves the rows run onto one longer page.
        output.SetPictureReference(KPageMetrics::Fallback(100));
        KTest::CRecordingNotifier notifier;
        output.SetNotifier(&notifier);
        ASSERT_TRUE(output.ClipPicture(footers));
        EXPECT_TRUE(notifier.messages.isEmpty());
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        EXPECT_EQ(image.width(), 1000);
        EXPECT_GT(image.height(), 1312);
        const QString svg = QString::fromUtf8(data->data(CMetafileClip::SvgMimeType));
        // Exactly once per label: no row is dropped or repeated where a sheet break would have
        // fallen.
        for (const QString &label : rowLabels)
            EXPECT_EQ(svg.count(label), 1) << label.toStdString();
        // The footnote text appears only when footers are asked for.
        EXPECT_EQ(svg.contains(QLatin1String("TEST FOOTNOTE")), footers);
    }
}

TEST(ReportOutputTest, ClipAsTextPutsTheRowsOnTheClipboard)
{
    PrintFixture f(3);
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
    output.ClipText();
    const QString text = QGuiApplication::clipboard()->text();
    // A row has as many fields as the headings: no tab after its last cell.
    EXPECT_TRUE(text.contains(QLatin1String("Station\tPersons\nROW 000\t10\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("\nROW 002\t12\n")));
}

// "Paged Test (2).xlsx" exists before export, so the second export must skip it and take "(3)"
// while leaving its bytes alone.
TEST(ReportOutputTest, ExportSavesTheWorkbookInTheDocumentsFolderUnderTheReportsTitle)
{
    // Three exports of "Paged Test": the first takes the plain name, the next ones the next
    // free names, and the user's own file of that name is left as it was. When the desktop
    // cannot open the workbook, a message names it.
    KTest::CScopedTempFolder temp;
    PrintFixture f(3); // with a home of its own
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    const QString userFile = documents + QStringLiteral("/Paged Test (2).xlsx");
    {
        QFile file(userFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    CPrintedGrid grid = CPrintedGrid::FromReport(f.report);
    CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
    // Records each path it is asked to open instead of launching anything; setting accept to false
    // makes it report failure.
    KTest::CRecordingOpener opener;
    KTest::CRecordingNotifier notifier;
    output.SetExportOpener(&opener);
    output.SetNotifier(&notifier);
    output.ExportToExcel();
    output.ExportToExcel();
    const QStringList expected = {documents + QStringLiteral("/Paged Test.xlsx"),
                                  documents + QStringLiteral("/Paged Test (3).xlsx")};
    EXPECT_EQ(opener.opened, expected);
    EXPECT_TRUE(notifier.messages.isEmpty());
    for (const QString &path : expected)
        EXPECT_TRUE(KTest::ReadFileBytes(path).startsWith("PK")) << path.toStdString();
    EXPECT_EQ(KTest::ReadFileBytes(userFile), QByteArray("the user's own"));
    // The temporary folder holds the script only.
    for (const QString &name : temp.Files())
        EXPECT_TRUE(name.endsWith(QLatin1String(".vbs"))) << name.toStdString();

    // When opening fails, the fourth workbook is still written, and the single message names its
    // path.
    opener.accept = false;
    output.ExportToExcel();
    const QString fourth = documents + QStringLiteral("/Paged Test (4).xlsx");
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(fourth)) << notifier.messages[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(fourth));
}

TEST(ReportOutputTest, HelpOpensThePageNamedAfterTheTitle)
{
    PrintFixture f(1);
    // An empty grid is enough: help depends only on the report's title.
    CPrintedGrid grid;
    CReportOutput output(nullptr, f.report, f.Heading(), grid, CMediaRef());
    KTest::CFakeShell opener;
    output.OpenHelp(opener);
    // "Paged Test" becomes "paged_test.htm": lower case, with the space turned into an underscore.
    EXPECT_EQ(opener.opened, QStringList{QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/paged_test.htm")});
}

TEST(ReportOutputTest, GridOfAReportGridTakesItsRowsColumnsAndSelection)
{
    PrintFixture f(4);
    CReportGrid grid;
    grid.resize(400, 300);
    grid.Attach(f.report, CMediaRef());
    grid.Fill();
    // Selects row 3 whole, so GridOf must copy the selection along with the rows.
    grid.selectionModel()->select(grid.model()->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const CPrintedGrid printed = CReportOutput::GridOf(grid);
    EXPECT_EQ(printed.ItemCount(), 4);
    EXPECT_EQ(printed.Cells(2).value(0).CellDisplayText(), QStringLiteral("ROW 002"));
    QList<uint> selected;
    // Asking for selected rows only returns the count and fills the list with row 3.
    EXPECT_EQ(printed.GetRowIndexes(true, selected), 1);
    EXPECT_EQ(selected, QList<uint>{3});
}

// The box starts at y 20. Without sample sizes the area ends at the given 80; with them it extends
// to the control's bottom edge, 60 + 50 = 110. QRect's bottom is inclusive, hence the + 1 in the
// check below.
TEST(ReportOutputTest, WindowCaptureEndsAtTheGivenBottomOrAtTheControlWithSampleSizes)
{
    QWidget window;
    window.resize(300, 200);
    auto *box = new QWidget(&window);
    box->setGeometry(10, 20, 100, 30);
    auto *control = new QWidget(&window);
    control->setGeometry(10, 60, 100, 50);
    struct Case
    {
        bool sampleSize;
        int bottom;
    } cases[] = {{false, 80}, {true, 110}};
    for (const Case &c : cases) {
        CWindowCapture capture(&window, box, 80, control, c.sampleSize);
        ASSERT_TRUE(capture.IsValid());
        EXPECT_EQ(capture.Area().top(), 20);
        EXPECT_EQ(capture.Area().left(), 10);
        EXPECT_EQ(capture.Area().width(), 100);
        EXPECT_EQ(capture.Area().bottom() + 1, c.bottom) << c.sampleSize;
    }
    QTemporaryDir dir;
    CWindowCapture capture(&window, box, 80, nullptr, true);
    KTest::CRecordingNotifier notifier;
    const QString path = dir.filePath(QStringLiteral("capture.bmp"));
    ASSERT_TRUE(capture.SaveBmp(path, notifier));
    const QByteArray bytes = KTest::ReadFileBytes(path);
    // 54 bytes is the BMP file header (14) plus the info header (40), before any pixels.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // 4 bytes per pixel and no palette: a 100 × 60 image would take 54 + 24000 bytes.
    EXPECT_EQ(bytes.size(), 54 + capture.Image().width() * capture.Image().height() * 4);
    // A path whose folder does not exist makes SaveBmp return false and add one "Could not open"
    // message.
    EXPECT_FALSE(capture.SaveBmp(dir.filePath(QStringLiteral("no/such/folder.bmp")), notifier));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].startsWith(QLatin1String("Could not open ")));
}
