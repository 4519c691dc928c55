#include "window/ui/ReportDlgOutput.h"

#include "common/ShellOpener.h"
#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/UserNotifier.h"
#include "common/ui/PopupMenu.h"
#include "chart/ReportChart.h"
#include "output/ExcelChartLook.h"
#include "output/PrintedGraphList.h"
#include "report/ReportBase.h"
#include "report/ReportController.h"
#include "report/ui/FiveColumnListBox.h"
#include "output/ui/KelvoPrintDialog.h"
#include "window/ui/ReportDlg.h"
#include "chart/ui/ReportGraphView.h"
#include "report/ui/ReportGrid.h"
#include "output/ui/WindowCapture.h"

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <optional>

namespace {

enum : int {
    CmdClipWithFooters = 32814,
    CmdClipWithoutFooters = 32855,
    CmdScreenCapture = 33004,
    CmdClipAsText = 33060,
    CmdExportToExcel = 32980,
};

IShellOpener *g_helpOpener = nullptr;
CReportOutput::DialogRunner g_printRunner;
std::optional<KPageMetrics> g_pictureReference;

// What the output commands keep between the clip button and its menu's commands.
struct COutputState
{
    std::unique_ptr<CWindowCapture> capture;
    CPopupMenu gridClipMenu;
    CPopupMenu graphClipMenu;
};

} // namespace

namespace KReportDlgOutput {

void SetHelpOpener(IShellOpener *opener)
{
    g_helpOpener = opener;
}

IShellOpener &HelpOpener()
{
    return g_helpOpener ? *g_helpOpener : DesktopShellOpener();
}

void SetPrintDialogRunner(CReportOutput::DialogRunner runner)
{
    g_printRunner = std::move(runner);
}

const CReportOutput::DialogRunner &PrintDialogRunner()
{
    return g_printRunner;
}

void SetPictureReference(const KPageMetrics *reference)
{
    if (reference)
        g_pictureReference = *reference;
    else
        g_pictureReference.reset();
}

const KPageMetrics *PictureReference()
{
    return g_pictureReference ? &*g_pictureReference : nullptr;
}

QList<int> CommandIds()
{
    return {CReportDlgBase::PrintButton, CReportDlgBase::ClipButton, CmdClipWithFooters, CmdClipWithoutFooters,
            CmdScreenCapture,           CmdClipAsText,              CmdExportToExcel,   CReportDlgBase::HelpButton};
}

} // namespace KReportDlgOutput

QList<CReportGraph *> CReportDlg::PrintedGraphs() const
{
    QList<CReportGraph *> graphs;
    if (!m_graphView)
        return graphs;
    CGraphPanel &panel = m_graphView->Panel();
    for (int i = 0; i < panel.GraphCount(); ++i) {
        if (CReportGraph *graph = panel.Graph(i))
            graphs.append(graph);
    }
    return graphs;
}

// The window's output commands: printing, the clipboard, export and help. Each is registered
// here with AddCommand; the print, clip and help buttons show only when their command is.
void CReportDlg::AddOutputCommands()
{
    auto state = std::make_shared<COutputState>();
    state->gridClipMenu.Create(this);
    state->gridClipMenu.AppendItem(QStringLiteral("&Copy to Clipboard with Footers"), CmdClipWithFooters);
    state->gridClipMenu.AppendItem(QStringLiteral("Copy to Clipboard without &Footers"), CmdClipWithoutFooters);
    state->gridClipMenu.AppendSeparator();
    state->gridClipMenu.AppendItem(QStringLiteral("Clip as &Text"), CmdClipAsText);
    state->gridClipMenu.AppendItem(QString(KConst::ScreenCaptureMenuText), CmdScreenCapture);
    state->gridClipMenu.AppendSeparator();
    state->gridClipMenu.AppendItem(QStringLiteral("Export to &Excel"), CmdExportToExcel);
    state->graphClipMenu.Create(this);
    state->graphClipMenu.AppendItem(QStringLiteral("&Clip as Bitmap"), CmdClipWithFooters);
    state->graphClipMenu.AppendItem(QStringLiteral("Export to &Excel"), CmdExportToExcel);
    connect(&state->gridClipMenu, &CPopupMenu::Command, this, &CReportDlg::RunCommand);
    connect(&state->graphClipMenu, &CPopupMenu::Command, this, &CReportDlg::RunCommand);

    // One output object per command, over the window's state at that moment.
    auto run = [this](const std::function<void(CReportOutput &)> &command) {
        CHostNotifier messages(Host());
        const CPrintedGrid grid = CReportOutput::GridOf(*Grid());
        CReportOutput output(this, Report(), Controller().Heading(), grid, Highlight());
        CLogoPrintAdapter logo(Logo());
        output.SetLogo(&logo);
        output.SetSummaryLines(Controller().SummaryLines());
        CPrintedGraphList graphs(PrintedGraphs());
        output.SetGraphs(&graphs, Controller().IsGraphView());
        // The workbook's chart looks like the chart the window shows, or showed before its
        // grid came back. A page that is a grid by its kind draws its own bars there, which
        // the report's chart stands for: the graphs computed behind it were never its view.
        auto *chart = dynamic_cast<CReportChart *>(PrintedGraphs().value(0));
        if (chart && chart->GetChart() && (Controller().IsGraphView() || !Controller().IsGridPage()))
            output.SetScreenCharts({ExcelChartLookOf(*chart->GetChart())});
        output.SetNotifier(&messages);
        if (KReportDlgOutput::PrintDialogRunner())
            output.SetDialogRunner(KReportDlgOutput::PrintDialogRunner());
        if (const KPageMetrics *reference = KReportDlgOutput::PictureReference())
            output.SetPictureReference(*reference);
        command(output);
    };
    auto screenCapture = [this, state] {
        if (state->capture && state->capture->IsValid()) {
            state->capture->CopyToClipboard();
            return;
        }
        Host().ShowMessage(CReportOutput::ClipFailedMessage);
    };

    AddCommand(PrintButton, [this, run] {
        run([this](CReportOutput &output) {
            if (!output.Print())
                return;
            RemoveToolTip(Button(PrintButton));
            AddToolTip(Button(PrintButton), CKelvoPrintDialog::PrintToolTipText(output.LastPrinterName()));
        });
    });
    AddCommand(ClipButton, [this, state] {
        CReportBase &report = Report();
        CHostNotifier messages(Host());
        report.ThirdParty().ShowAverageNote(report.Pages().PageHas(CPageList::OutsideRatingsPage), messages);
        // The capture runs from the top of the report's rows (the summary list when shown)
        // down to the grid's bottom, or with sample sizes shown to the note box's bottom.
        QWidget *top = SummaryList() ? static_cast<QWidget *>(SummaryList()) : static_cast<QWidget *>(Grid());
        const int bottom = Grid()->mapTo(this, QPoint(0, Grid()->height())).y();
        state->capture = std::make_unique<CWindowCapture>(this, top, bottom, NoteBox(),
                                                          CAppSettings().GetShowSampleSize());
        CPopupMenu &menu = Controller().IsGraphView() ? state->graphClipMenu : state->gridClipMenu;
        menu.TrackUnder(Button(ClipButton));
    });
    AddCommand(CmdClipWithFooters, [this, run, screenCapture] {
        if (Controller().IsGraphView())
            screenCapture();
        else
            run([](CReportOutput &output) { output.ClipPicture(true); });
    });
    AddCommand(CmdClipWithoutFooters, [run] { run([](CReportOutput &output) { output.ClipPicture(false); }); });
    AddCommand(CmdScreenCapture, screenCapture);
    AddCommand(CmdClipAsText, [run] { run([](CReportOutput &output) { output.ClipText(); }); });
    AddCommand(CmdExportToExcel, [run] { run([](CReportOutput &output) { output.ExportToExcel(); }); });
    AddCommand(HelpButton, [run] { run([](CReportOutput &output) { output.OpenHelp(KReportDlgOutput::HelpOpener()); }); });
}
