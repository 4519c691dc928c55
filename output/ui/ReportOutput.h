#pragma once

#include "output/ExcelChartLook.h"
#include "output/ReportGridPrinter.h"
#include "report/ReportHeading.h"
#include "output/ReportPageDrawer.h"
#include "output/ReportPrinter.h"
#include "common/MediaRef.h"

#include <QStringList>

#include <functional>

class CKelvoPrintDialog;
class CLogoImage;
class CReportBase;
class CReportGrid;
class IExportOpener;
class IPrintedGraphs;
class IShellOpener;
class IUserNotifier;
class QWidget;

// The report window's logo as the page printer draws it: at the top right of the page header.
class CLogoPrintAdapter : public IPrintLogo
{
public:
    explicit CLogoPrintAdapter(CLogoImage &logo) : m_logo(logo) {}
    bool IsDisabled() const override;
    void DrawTopRight(QPainter &painter, const KEdges &rect) override;

private:
    CLogoImage &m_logo;
};

// The ways a report leaves its window: printed (the print dialog, then every page), copied as
// a picture of its first page (image and SVG) or as tab-separated text, exported to the
// spreadsheet, and its web help page opened. One object serves one command.
class CReportOutput
{
public:
    static const QString ClipFailedMessage;
    // Runs the print dialog; true for OK. Tests replace it.
    using DialogRunner = std::function<bool(CKelvoPrintDialog &)>;

    CReportOutput(QWidget *window, CReportBase &report, const CReportHeading &heading, const CPrintedGrid &grid,
                  const CMediaRef &highlight);

    // The rows of a report grid as printing reads them: its items, the columns it showed
    // and its selected rows.
    static CPrintedGrid GridOf(const CReportGrid &grid);

    void SetLogo(IPrintLogo *logo) { m_logo = logo; }
    void SetSummaryLines(const QStringList &lines) { m_summary = lines; }
    void SetGraphs(IPrintedGraphs *graphs, bool graphView)
    {
        m_graphs = graphs;
        m_graphView = graphView;
    }
    void SetNotifier(IUserNotifier *notifier) { m_notifier = notifier; }
    // The charts the window shows: the workbook's charts take their type and colours.
    void SetScreenCharts(const QList<SExcelChartLook> &looks) { m_screenCharts = looks; }
    void SetExportOpener(IExportOpener *opener) { m_exportOpener = opener; }
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // The page a picture is laid out for; the default printer's (or the fallback) unless set.
    void SetPictureReference(const KPageMetrics &reference) { m_reference = reference; m_hasReference = true; }

    // Print (command 7): false when the dialog was cancelled or printing failed.
    bool Print();
    // Clip (32814 with footers, 32855 without): the first page as image and SVG on the
    // clipboard; "Clip Failed!" when it cannot be drawn.
    bool ClipPicture(bool withFooters);
    // Clip as Text (33060).
    void ClipText();
    // Export to the spreadsheet (32980).
    void ExportToExcel();
    // The help page (12) of the report, by its title.
    void OpenHelp(IShellOpener &opener);

    // The name of the printer the last Print used.
    QString LastPrinterName() const { return m_printerName; }

private:
    IUserNotifier &Notifier() const;
    void Render(CReportPrinter &printer, bool toPaper, bool selectionChosen, bool withFooters);

    QWidget *m_window = nullptr;
    CReportBase &m_report;
    CReportHeading m_heading;
    const CPrintedGrid &m_grid;
    CMediaRef m_highlight;
    IPrintLogo *m_logo = nullptr;
    IPrintedGraphs *m_graphs = nullptr;
    bool m_graphView = false;
    IUserNotifier *m_notifier = nullptr;
    QList<SExcelChartLook> m_screenCharts;
    IExportOpener *m_exportOpener = nullptr;
    DialogRunner m_runDialog;
    KPageMetrics m_reference;
    bool m_hasReference = false;
    QStringList m_summary;
    QString m_printerName;
};
