/*
 * Carries out one report window command. Print runs the print dialog, then paints the report onto
 * a CPrintJob's device. ClipPicture renders into a CMetafileClip. ClipText and ExportToExcel have
 * the report export itself into a text buffer or a spreadsheet script builder. Print and
 * ClipPicture share Render, which builds a fresh page renderer from the heading, grid and
 * highlight, plus any logo, summary lines and graphs set before the call. Messages go to the set
 * notifier, or to the application's when none is set.
 */
#include "output/ui/ReportOutput.h"

#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "output/ClipboardText.h"
#include "output/ExcelScriptBuilder.h"
#include "output/ExportOpener.h"
#include "report/HelpPage.h"
#include "report/ReportBase.h"
#include "output/ReportPageRenderer.h"
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/LogoImage.h"
#include "output/ui/MetafileClip.h"
#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPrinter>

const QString CReportOutput::ClipFailedMessage = QStringLiteral("Clip Failed!");

bool CLogoPrintAdapter::IsDisabled() const
{
    return m_logo.IsDisabled();
}

void CLogoPrintAdapter::DrawTopRight(QPainter &painter, const KEdges &rect)
{
    // The picture against the right and top edges of the rectangle.
    const QSize size = m_logo.GetImageSize();
    if (size.isEmpty())
        return;
    const KEdges fit = KLogoGeom::FitRect(size, rect, KLogoGeom::TopCentre);
    // The fitted size keeps its width and height but is moved against the right and top edges; a
    // fit 100 wide in a rectangle whose right is 500 spans 400 to 500.
    const KEdges placed{rect.right - fit.Width(), rect.top, rect.right, rect.top + fit.Height()};
    if (!placed.IsEmpty())
        m_logo.DrawImage(painter, placed.ToRect());
}

CReportOutput::CReportOutput(QWidget *window, CReportBase &report, const CReportHeading &heading,
                             const CPrintedGrid &grid, const CMediaRef &highlight)
    : m_window(window), m_report(report), m_heading(heading), m_grid(grid), m_highlight(highlight)
{
}

CPrintedGrid CReportOutput::GridOf(const CReportGrid &grid)
{
    CPrintedGrid printed;
    const CReportGridModel *model = grid.GridModel();
    for (int i = 0; i < model->rowCount(); ++i)
        printed.AddItem(model->Cells(i));
    for (int c = 0; c < model->columnCount(); ++c)
        printed.SetColumnVisible(c, grid.IsColumnVisible(c));
    QList<uint> selected;
    // The selected row indexes travel with the rows so that printing can offer the Selection
    // choice.
    grid.GetRowIndexes(true, selected);
    printed.SetSelected(selected);
    return printed;
}

IUserNotifier &CReportOutput::Notifier() const
{
    return m_notifier ? *m_notifier : AppNotifier();
}

void CReportOutput::Render(CReportPrinter &printer, bool toPaper, bool selectionChosen, bool withFooters)
{
    CReportPageRenderer renderer(m_report, m_heading, m_grid, m_highlight);
    renderer.SetLogo(m_logo);
    renderer.SetSummaryLines(m_summary);
    renderer.SetGraphs(m_graphs, m_graphView);
    renderer.SetNotifier(&Notifier());
    renderer.SetClipWithFooters(withFooters);
    renderer.RenderPage(printer, toPaper, selectionChosen);
}

bool CReportOutput::Print()
{
    QList<uint> selected;
    // With no selected rows the dialog greys its Selection choice.
    const bool hasSelection = m_grid.GetRowIndexes(true, selected) > 0;
    CKelvoPrintDialog dialog(false, hasSelection ? 0 : CKelvoPrintDialog::NoSelection, m_window, m_report.GetTitle());
    // A set dialog runner stands in for exec, so the dialog can be accepted without being shown.
    const bool accepted = m_runDialog ? m_runDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return false;
    try {
        QPrinter *printer = dialog.StartPrintJob(Notifier());
        // For a PDF file the remembered name is the output file path, not a printer name.
        m_printerName = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName()
                                                                        : printer->printerName();
        // The job is made only after StartPrintJob, because for a PDF file it copies the printer's
        // layout, resolution and document name into its writer.
        CPrintJob job(*printer);
        CReportPrinter pagePrinter(job.Device(), false);
        // Two brand lines of a conformed-market survey take the smaller title font.
        pagePrinter.SetCompactTitle(m_heading.IsConformedMarket());
        Render(pagePrinter, true, dialog.IsSelectionChosen(), true);
        // Finish has already told the user why it failed.
        if (!job.Finish(pagePrinter, Notifier()))
            return false;
    } catch (const CKelvoError &e) {
        Notifier().ShowMessage(e.text());
        return false;
    }
    return true;
}

bool CReportOutput::ClipPicture(bool withFooters)
{
    // A reference given through SetPictureReference takes precedence over the default printer's
    // page.
    CMetafileClip clip(m_hasReference ? m_reference : CMetafileClip::DefaultPrinterMetrics());
    const bool drawn = clip.Draw([&](CReportPrinter &printer) { Render(printer, false, false, withFooters); });
    // A draw that fails and a picture that comes out empty both end in the same message.
    if (!drawn || !clip.IsValid()) {
        Notifier().ShowMessage(ClipFailedMessage);
        return false;
    }
    clip.CopyToClipboard();
    return true;
}

void CReportOutput::ClipText()
{
    const int rows = m_report.GetPageRowCount();
    const int columns = static_cast<int>(m_report.Columns().size());
    // The size hint is 200 per cell: 10 rows by 5 columns gives 10000. Negative counts are taken
    // as 0, so the hint is never negative.
    CClipboardText text(std::max(0, rows) * std::max(0, columns) * 200);
    m_report.ExportReport(text);
    QGuiApplication::clipboard()->setText(text.Text());
}

void CReportOutput::ExportToExcel()
{
    m_report.ThirdParty().ShowAverageNote(m_report.Pages().PageHas(CPageList::OutsideRatingsPage), Notifier());
    // A set export opener takes the place of the application's.
    CExcelScriptBuilder builder(m_exportOpener ? m_exportOpener : AppExportOpener(), &Notifier());
    builder.SaveInDocuments(m_report.GetTitle());
    builder.SetScreenCharts(m_screenCharts);
    m_report.ExportReport(builder);
    // Finish comes only after the report has written all of itself into the builder.
    builder.Finish();
}

void CReportOutput::OpenHelp(IShellOpener &opener)
{
    OpenHelpPage(ReportHelpPageName(m_report.GetTitle()), opener, Notifier());
}
