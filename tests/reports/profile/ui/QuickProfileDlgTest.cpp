#include "reports/profile/ui/QuickProfileDlg.h"

#include "common/KelvoError.h"
#include "common/UserFolders.h"
#include "output/ExportOpener.h"
#include "output/ReportPrinter.h"
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/FooterTextDlg.h"
#include "survey/DemoGroupTable.h"
#include "window/ui/ReportDlgOutput.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/PopupCloser.h"
#include "tests/support/PdfWords.h"
#include "tests/output/PrintFixture.h"
#include "tests/reports/profile/QuickProfileFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>

using namespace KTestQuick;

namespace {

// The window with its footer dialogs answered by the test.
class ScriptedQuickProfileDlg : public CQuickProfileDlg
{
public:
    using CQuickProfileDlg::CQuickProfileDlg;
    bool footerImageOk = false;
    bool footerTextOk = false;

protected:
    bool RunFooterImageDialog() override { return footerImageOk; }
    bool RunFooterTextDialog(CFooterTextDlg &) override { return footerTextOk; }
};

// A Quick Profile window over the fixture survey (see QuickProfileFixture.h: WAAA's cume
// audience is 600 of 1000 persons, men r0 and r2 weigh 300), its questions answered by a
// scripted host, the print dialog writing a PDF file and workbooks recorded.
struct WindowFixture
{
    explicit WindowFixture(const QuickOptions &options = QuickOptions(), bool media = true) : s(options)
    {
        bases.Copy(s.bases);
        pdfPath = s.dir.filePath(QStringLiteral("quick.pdf"));
        KReportDlgOutput::SetPrintDialogRunner([this](CKelvoPrintDialog &dialog) {
            dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer().setOutputFileName(pdfPath);
            dialog.Printer().setResolution(150);
            return true;
        });
        SetAppExportOpener(&workbooks);
        kindIsMedia = media;
    }
    ~WindowFixture()
    {
        KReportDlgOutput::SetPrintDialogRunner({});
        SetAppExportOpener(nullptr);
    }

    // Makes the window and opens it with the item of this code chosen (none: the choice is
    // cancelled).
    bool Open(int code = -1)
    {
        std::unique_ptr<CQuickProfileKind> kind;
        if (kindIsMedia)
            kind = std::make_unique<CQuickMediaKind>();
        else
            kind = std::make_unique<CQuickTargetKind>();
        window = std::make_unique<ScriptedQuickProfileDlg>(*s.survey, s.adults, bases, CLogoImage(), std::move(kind),
                                                           &host);
        window->resize(size);
        if (code >= 0)
            host.selections.append(s.Choose(window->Model(), code));
        return window->Open();
    }

    QuickSurvey s;
    CBaseLabelDisplay bases;
    KTest::CScriptedReportHost host;
    KTest::CRecordingOpener workbooks;
    KTest::CScopedTempFolder temp;
    QString pdfPath;
    QSize size{900, 700};
    bool kindIsMedia = true;
    std::unique_ptr<ScriptedQuickProfileDlg> window;
};

} // namespace

// Paging wraps both ways, and the Reports, Graph and Genders menus check what is shown. A
// click on a small pane opens its page.
TEST(QuickProfileDlgTest, PagesStylesAndGendersFollowTheMenus)
{
    WindowFixture f;
    ASSERT_TRUE(f.Open(f.s.waaa));
    CQuickProfileDlg &w = *f.window;
    EXPECT_TRUE(w.IsOpen());
    EXPECT_EQ(w.Button(CQuickProfileDlg::SelsButton)->text(), "Media");
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.Style(), CQuickProfileDlg::StyleA);
    EXPECT_EQ(w.Panes().GetCount(), 6);
    EXPECT_EQ(w.Heading().GetTitle(), "MEDIA QUICK PROFILE");
    EXPECT_EQ(w.Heading().GetHeadingLine(2), "Media Persons: 600");
    ASSERT_EQ(w.ReportsMenu().CommandCount(), 7);
    EXPECT_EQ(w.ReportsMenu().Action(CQuickProfileDlg::FirstPageCommand + 6)->text(), "Education Profile (Cume)");
    EXPECT_TRUE(w.ReportsMenu().IsChecked(CQuickProfileDlg::FirstPageCommand));
    EXPECT_TRUE(w.GraphMenu().IsChecked(CQuickProfileDlg::StyleA));
    EXPECT_TRUE(w.GenderMenu().IsChecked(CQuickProfileDlg::TotalCommand));

    w.RunCommand(CQuickProfileDlg::PrevButton);
    EXPECT_EQ(w.Page(), 6);
    EXPECT_EQ(w.Panes().GetCount(), 1);
    w.RunCommand(CQuickProfileDlg::NextButton);
    EXPECT_EQ(w.Page(), 0);
    w.RunCommand(CQuickProfileDlg::NextButton);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_TRUE(w.ReportsMenu().IsChecked(CQuickProfileDlg::FirstPageCommand + 1));
    EXPECT_FALSE(w.ReportsMenu().IsChecked(CQuickProfileDlg::FirstPageCommand));

    w.RunCommand(CQuickProfileDlg::FirstPageCommand);
    auto *pane = w.GraphArea()->findChild<QPushButton *>(QStringLiteral("graph2Button"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->geometry(), w.PaneRects().value(2));
    pane->click();
    EXPECT_EQ(w.Page(), 3);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(w.Heading().GetPageTitle(), "Gender Profile (Cume)");

    w.RunCommand(CQuickProfileDlg::StyleC);
    EXPECT_EQ(w.Style(), CQuickProfileDlg::StyleC);
    EXPECT_TRUE(w.GraphMenu().IsChecked(CQuickProfileDlg::StyleC));
    EXPECT_FALSE(w.GraphMenu().IsChecked(CQuickProfileDlg::StyleA));
    EXPECT_EQ(w.Page(), 3);

    w.RunCommand(CQuickProfileDlg::MaleCommand);
    EXPECT_TRUE(w.GenderMenu().IsChecked(CQuickProfileDlg::MaleCommand));
    EXPECT_EQ(w.Heading().GetGenderLabel(), "MALE");
    EXPECT_EQ(w.Model().BasePersons(), 300);
    EXPECT_TRUE(f.host.messages.isEmpty()) << f.host.messages.join('|').toStdString();
}

// The target MALE has no women: the figures are computed for them, the message shows, and
// the window keeps its drawing, heading and checks.
TEST(QuickProfileDlgTest, AGenderWithoutRespondentsKeepsTheDrawing)
{
    WindowFixture f(QuickOptions(), false);
    ASSERT_TRUE(f.Open(f.s.male));
    CQuickProfileDlg &w = *f.window;
    EXPECT_EQ(w.Button(CQuickProfileDlg::SelsButton)->text(), "Target");
    w.RunCommand(CQuickProfileDlg::NextButton);
    w.RunCommand(CQuickProfileDlg::FemaleCommand);
    EXPECT_EQ(f.host.messages, QStringList{CQuickProfileModel::ZeroPopulationMessage()});
    EXPECT_EQ(w.Model().AudiencePersons(), 0);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_EQ(w.Panes().GetCount(), 1);
    EXPECT_EQ(w.Heading().GetGenderLabel(), "TOTAL");
    EXPECT_EQ(w.Heading().GetHeadingLine(2), "Target Persons: 300");
    EXPECT_TRUE(w.GenderMenu().IsChecked(CQuickProfileDlg::TotalCommand));
}

// A new base whose item choice is cancelled keeps the item and still adopts the base; a new
// choice, or cume/most often, while men are shown computes on the whole kept base as Total.
TEST(QuickProfileDlgTest, BaseAndChoicesReturnToTheKeptBase)
{
    WindowFixture f;
    ASSERT_TRUE(f.Open(f.s.waaa));
    CQuickProfileDlg &w = *f.window;
    const int male = f.s.male;
    f.host.baseEdits.append([male](const CSurveyBase &survey, CRespondentSet &base, CBaseLabelDisplay &description,
                                   bool) {
        CRespondentSet all;
        all.Copy(base);
        survey.SelectOne(male, false, all, base);
        description.SetNames({QStringLiteral("MALE")});
        return true;
    });
    f.host.selections.append(KTest::CScriptedReportHost::SelectionAnswer{false, {}});
    w.RunCommand(CQuickProfileDlg::BaseButton);
    EXPECT_EQ(w.Model().ChosenName(), "WAAA");
    EXPECT_EQ(w.Model().KeptBase().Count(), 2);
    EXPECT_EQ(w.Model().BasePersons(), 300);
    EXPECT_EQ(w.Heading().GetBases(), "MALE");

    // Back on the whole market: men, then most often (WAAA is r0's station: 100 of 1000).
    WindowFixture g;
    ASSERT_TRUE(g.Open(g.s.waaa));
    CQuickProfileDlg &v = *g.window;
    v.RunCommand(CQuickProfileDlg::MaleCommand);
    v.RunCommand(CQuickProfileDlg::NextButton);
    v.RunCommand(CQuickProfileKind::MostOftenCommand);
    EXPECT_EQ(v.Model().BasePersons(), 1000);
    EXPECT_EQ(v.Model().AudiencePersons(), 100);
    EXPECT_EQ(v.Page(), 0);
    EXPECT_TRUE(v.GenderMenu().IsChecked(CQuickProfileDlg::TotalCommand));
    EXPECT_EQ(v.Heading().GetPageTitle(), "All Groups (Most Often)");

    // Women, then NEWS chosen anew: r2 and r3 of the whole market, 600 persons.
    v.RunCommand(CQuickProfileDlg::FemaleCommand);
    g.host.selections.append(g.s.Choose(v.Model(), g.s.news));
    v.RunCommand(CQuickProfileDlg::SelsButton);
    EXPECT_EQ(v.Heading().GetGenderLabel(), "TOTAL");
    EXPECT_EQ(v.Model().BasePersons(), 1000);
    EXPECT_EQ(v.Heading().GetSelectionLine(0), "Media:\tNEWS");
}

TEST(QuickProfileDlgTest, OptionsAndFooterDialogs)
{
    WindowFixture f;
    ASSERT_TRUE(f.Open(f.s.waaa));
    ScriptedQuickProfileDlg &w = *f.window;
    EXPECT_EQ(w.Background(), CQuickProfileDlg::LightBackground);
    w.RunCommand(CQuickProfileDlg::BackgroundCommand);
    EXPECT_EQ(w.Background(), CQuickProfileDlg::PlainBackground);
    w.RunCommand(CQuickProfileDlg::BackgroundCommand);
    EXPECT_EQ(w.Background(), CQuickProfileDlg::LightBackground);

    QAction *mean = w.OptionsMenu().Action(CQuickProfileDlg::UseMeanCommand);
    ASSERT_NE(mean, nullptr);
    EXPECT_FALSE(mean->isChecked());
    w.RunCommand(CQuickProfileDlg::UseMeanCommand);
    EXPECT_TRUE(mean->isChecked());
    EXPECT_EQ(w.Model().Figures(1).GetAt(1).GetLabel(), "Mean Income:");
    EXPECT_EQ(w.Model().Figures(1).GetAt(2).GetLabel(), "Mean Age:");
    w.RunCommand(CQuickProfileDlg::UseMeanCommand);
    EXPECT_FALSE(mean->isChecked());
    EXPECT_EQ(w.Model().Figures(1).GetAt(1).GetLabel(), "Median Income:");

    // The media profile adds its own options; without outside ratings no mix-in.
    EXPECT_NE(w.OptionsMenu().Action(CQuickProfileKind::HideHeadersCommand), nullptr);
    EXPECT_EQ(w.OptionsMenu().Action(CQuickProfileKind::MixInCommand), nullptr);
    w.RunCommand(CQuickProfileKind::HideHeadersCommand);
    EXPECT_EQ(w.Heading().GetHeadingLineCount(), 0);
    EXPECT_TRUE(w.OptionsMenu().IsChecked(CQuickProfileKind::HideHeadersCommand));

    // Cancelling a footer dialog switches the printed footer to the other one.
    w.footerImageOk = false;
    w.RunCommand(CQuickProfileDlg::FooterImageCommand);
    EXPECT_FALSE(w.FooterUsesImage());
    w.footerTextOk = false;
    w.RunCommand(CQuickProfileDlg::FooterTextCommand);
    EXPECT_TRUE(w.FooterUsesImage());
    w.footerTextOk = true;
    w.RunCommand(CQuickProfileDlg::FooterTextCommand);
    EXPECT_FALSE(w.FooterUsesImage());
}

// With an averaged outside data set the note shows at opening, and before the screen
// capture and the export only while the mix-in is on.
TEST(QuickProfileDlgTest, AveragingNoticeAtOpeningAndWhileMixedIn)
{
    WindowFixture f({1, 7, 4, true});
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle(QStringLiteral("TEST MARKET AVERAGE"));
    set.SetDescriptions({KRatings::AverageHeader(), QStringLiteral("FALL AND SPRING")});
    set.SetPopulation(100000);
    set.SetKeyNames({QStringLiteral("WAAA")});
    for (int d = 0; d < KRatings::kDaypartCount; ++d) {
        set.SetValue(QStringLiteral("WAAA"), 0, d, d == 0 ? 5 : 50);
        set.SetValue(QStringLiteral("WAAA"), 1, d, 1);
    }
    set.WriteLineDataSet(f.s.dir.filePath(QStringLiteral("abc_09_2004.arb")));
    ASSERT_TRUE(f.Open(f.s.waaa));
    CQuickProfileDlg &w = *f.window;
    const QString note = w.Model().Ratings().GetAverageNote();
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(f.host.messages, QStringList{note});

    f.host.messages.clear();
    KTest::CloseMenuWhenOpen();
    w.RunCommand(CQuickProfileDlg::ClipButton);
    w.RunCommand(CQuickProfileDlg::ScreenCaptureCommand);
    w.RunCommand(CQuickProfileDlg::ExportCommand);
    EXPECT_TRUE(f.host.messages.isEmpty()) << f.host.messages.join('|').toStdString();
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip && clip->hasImage());
    // The client area less its bottom 10 pixels.
    EXPECT_EQ(qvariant_cast<QImage>(clip->imageData()).size(), QSize(w.width(), w.height() - 10));

    ASSERT_NE(w.OptionsMenu().Action(CQuickProfileKind::MixInCommand), nullptr);
    w.RunCommand(CQuickProfileKind::MixInCommand);
    ASSERT_TRUE(w.Model().IsMixedIn());
    w.RunCommand(CQuickProfileDlg::ScreenCaptureCommand);
    w.RunCommand(CQuickProfileDlg::ExportCommand);
    EXPECT_EQ(f.host.messages, (QStringList{note, note}));
}

// A raised text in a command is shown and the command abandoned; one in the first
// computation closes the window, as does Cancel at the first choice (without a message).
TEST(QuickProfileDlgTest, RaisedTextsAndCancelAtOpening)
{
    WindowFixture f;
    ASSERT_TRUE(f.Open(f.s.waaa));
    f.host.baseEdits.append([](const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool) -> bool {
        throw CKelvoError(QStringLiteral("No bases today"));
    });
    f.window->RunCommand(CQuickProfileDlg::BaseButton);
    EXPECT_EQ(f.host.messages, QStringList{"No bases today"});
    EXPECT_TRUE(f.window->IsOpen());
    EXPECT_EQ(f.window->Model().BasePersons(), 1000);

    WindowFixture broken({1, 6, 4});
    EXPECT_FALSE(broken.Open(broken.s.waaa));
    EXPECT_FALSE(broken.window->IsOpen());
    EXPECT_FALSE(broken.window->isVisible());
    EXPECT_EQ(broken.host.messages, QStringList{"Wrong # of Home Value Groups"});

    WindowFixture cancelled;
    EXPECT_FALSE(cancelled.Open());
    EXPECT_FALSE(cancelled.window->IsOpen());
    EXPECT_TRUE(cancelled.host.messages.isEmpty());
    EXPECT_EQ(cancelled.host.selectionRequests.size(), 1);
}

// The printed profile: header with the upper-cased title and the page title, the footnote
// lines, then the page of respondent bases (a saved set names them), and the ratings page only
// while mixed in.
TEST(QuickProfileDlgTest, PrintsTheProfileTheBasesAndTheRatingsPage)
{
    WindowFixture f({1, 7, 4, true});
    f.bases.SetCustomCaption(QStringLiteral("MY SAVED BASE"));
    ASSERT_TRUE(f.Open(f.s.waaa));
    CQuickProfileDlg &w = *f.window;
    w.RunCommand(CQuickProfileDlg::PrintButton);
    ASSERT_EQ(KTestPrint::PdfPageCount(f.pdfPath), 2);
    const QString first = KTestPrint::PdfText(f.pdfPath, 1);
    EXPECT_TRUE(first.contains("MEDIA QUICK PROFILE")) << first.toStdString();
    EXPECT_TRUE(first.contains("All Groups (Cume)", Qt::CaseInsensitive)) << first.toStdString();
    EXPECT_TRUE(first.simplified().contains(DemographicsNote().simplified().left(30))) << first.toStdString();
    EXPECT_TRUE(KTestPrint::PdfText(f.pdfPath, 2).contains("MY SAVED BASE"));

    w.RunCommand(CQuickProfileKind::MixInCommand);
    ASSERT_TRUE(w.Model().IsMixedIn());
    w.RunCommand(CQuickProfileDlg::PrintButton);
    ASSERT_EQ(KTestPrint::PdfPageCount(f.pdfPath), 3);
    EXPECT_TRUE(KTestPrint::PdfText(f.pdfPath, 1).contains("TEST MARKET FALL"));
}

// The printed overview holds what the window's panes show. Printed three across a portrait
// page, each cell is about half as wide as a pane of a window on a screen 1600 pixels wide;
// still every title, label and value of a pane is on paper as whole words inside the cell its
// pane prints into (the cells split the cream area three by two), none lying on another.
TEST(QuickProfileDlgTest, PrintedPanesHoldTheWindowsTextsWholeAndApart)
{
    WindowFixture f;
    f.size = QSize(1580, 960);
    ASSERT_TRUE(f.Open(f.s.waaa));
    CQuickProfileDlg &w = *f.window;
    ASSERT_EQ(w.Panes().GetCount(), 6);
    w.RunCommand(CQuickProfileDlg::PrintButton);

    // The cream area, found on the page drawn a pixel to the point.
    const QImage page = KTestPrint::PdfPageInPoints(f.pdfPath, 1);
    ASSERT_FALSE(page.isNull());
    QRect cream;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(255, 254, 223))
                cream |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_GT(cream.width(), 300);
    const QRectF area = QRectF(cream).adjusted(-1, -1, 1, 1);
    const double across = area.width() / 3, down = area.height() / 2;

    const QList<KTestPrint::SPdfWord> words = KTestPrint::PdfWords(f.pdfPath, 1);
    for (int i = 0; i < w.Panes().GetCount(); ++i) {
        const CChartModel &chart = *w.Panes().GetAt(i).Chart();
        QStringList texts{chart.Text(KChartProp::TopTitle)};
        for (int s = 0; s < chart.Int(KChartProp::SetCount); ++s) {
            for (int p = 0; p < chart.Int(KChartProp::PointCount); ++p)
                texts << chart.Text(KChartProp::DataLabel, s, p);
        }
        for (int k = 0; k < std::max(chart.Int(KChartProp::SetCount), chart.Int(KChartProp::PointCount)); ++k)
            texts << chart.Text(KChartProp::AxisLabel, k) << chart.Text(KChartProp::LegendText, k);
        texts.removeAll(QString());
        ASSERT_GE(texts.size(), 3) << i;
        const QRectF cell(area.left() + (i % 3) * across, area.top() + (i / 3) * down, across, down);
        const QStringList faults = KTestPrint::CellTextFaults(words, cell, texts);
        EXPECT_TRUE(faults.isEmpty()) << "pane " << i << ":\n" << faults.join('\n').toStdString();
    }
}

// The light fill of the printed chart area: there under background 126, not under 15.
TEST(QuickProfileDlgTest, PrintedBackgroundFillFollowsTheBackground)
{
    WindowFixture f;
    ASSERT_TRUE(f.Open(f.s.waaa));
    const auto fillPixels = [&f] {
        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            CReportPrinter printer(page, false, KPageMetrics{100, 100, 850, 1100});
            f.window->PrintPages(printer);
        }
        int count = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x)
                count += page.pixel(x, y) == qRgb(255, 254, 223);
        }
        return count;
    };
    EXPECT_GT(fillPixels(), 0);
    f.window->RunCommand(CQuickProfileDlg::BackgroundCommand);
    EXPECT_EQ(fillPixels(), 0);
}

// The export writes the "Corvane" sheet with a chart for each of pages 2 to 6, saved as every
// report's export is: in the documents folder, named after the window's title.
TEST(QuickProfileDlgTest, ExportWritesTheWorkbookWithFiveCharts)
{
    WindowFixture f;
    ASSERT_TRUE(f.Open(f.s.waaa));
    f.window->RunCommand(CQuickProfileDlg::ExportCommand);
    ASSERT_EQ(f.workbooks.opened.size(), 1);
    const QString book = f.workbooks.opened[0];
    EXPECT_EQ(book, GetSpecialFolderPath(KFolderDocuments, false) + QStringLiteral("Media Quick Profile.xlsx"));
    EXPECT_TRUE(QString::fromUtf8(KTest::UnzipMember(book, "xl/workbook.xml")).contains("Corvane"));
    int charts = 0;
    for (const QString &member : KTest::ZipMembers(book))
        charts += member.startsWith("xl/charts/chart");
    EXPECT_EQ(charts, 5);
}

// Each workbook chart is drawn as its page's pane on the screen: columns where the pane shows
// columns, the rows stacked where it stacks its figures, a pie where it shows a pie.
TEST(QuickProfileDlgTest, WorkbookChartsTakeTheTypeOfTheirPanes)
{
    const QString columns = "<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>";
    const QString stacked = "<c:barDir val=\"col\"/><c:grouping val=\"stacked\"/>";
    const QString pie = "<c:pieChart>";
    struct Case
    {
        int style;
        QStringList charts; // pages 2 to 6
    };
    const Case cases[] = {
        {CQuickProfileDlg::StyleA, {columns, columns, columns, columns, columns}},
        {CQuickProfileDlg::StyleB, {stacked, columns, columns, columns, columns}},
        {CQuickProfileDlg::StyleC, {stacked, pie, columns, columns, columns}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        WindowFixture f;
        ASSERT_TRUE(f.Open(f.s.waaa));
        f.window->RunCommand(c.style);
        f.window->RunCommand(CQuickProfileDlg::ExportCommand);
        ASSERT_EQ(f.workbooks.opened.size(), 1);
        for (int i = 0; i < c.charts.size(); ++i) {
            const QString chart =
                QString::fromUtf8(KTest::UnzipMember(f.workbooks.opened[0], QStringLiteral("xl/charts/chart%1.xml").arg(i + 1)));
            EXPECT_TRUE(chart.contains(c.charts[i])) << "page " << i + 2;
        }
    }
}
