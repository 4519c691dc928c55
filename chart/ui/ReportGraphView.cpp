/*
 * Places the report's graphs over its grid and routes graph commands and dialogs. CReportGraphView
 * sits on top of the grid in the same parent and copies the grid's geometry whenever the grid or
 * the parent moves or resizes. It hands layout, commands and overview clicks to its CGraphPanel.
 * CGridRows gives the graphs read access to the grid's rows through a guarded pointer.
 * BuildGraphMenu builds the graph menu, whose commands go to a handler set by the caller or to the
 * panel. MakeGraphDialog builds the chart dialogs, and RunGraphDialog runs them window-modal and
 * turns exceptions into messages.
 */
#include "chart/ui/ReportGraphView.h"

#include "chart/ui/BarSettingsDlg.h"
#include "chart/ui/DrawnGraphTitlesDlg.h"
#include "chart/ui/DrawnGraphWidget.h"
#include "chart/ui/GraphBackgroundDlg.h"
#include "chart/ui/GraphColorsDlg.h"
#include "chart/ui/GraphTitlesDlg.h"
#include "chart/ui/Rotate3DDlg.h"
#include "chartlib/ui/ChartWidget.h"
#include "common/Constants.h"
#include "common/KelvoError.h"
#include "report/ReportBase.h"
#include "report/ReportController.h"
#include "report/ui/ReportGrid.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The grid's rows as the graphs read them: the rows the grid shows, in its order.
class CGridRows : public IGraphGridRows
{
public:
    explicit CGridRows(CReportGrid *grid) : m_grid(grid) {}


    // GetCell checks rows against this count, so a row past the end or a negative column yields an
    // empty cell.
    int GetRowCount() const override { return m_grid ? m_grid->GetCount(false) : 0; }
    CReportCell GetCell(int row, int column) const override
    {
        if (!m_grid || row < 0 || row >= GetRowCount() || column < 0)
            return CReportCell();
        return m_grid->GetCell(row, column);
    }
    void Refill() override
    {
        if (m_grid)
            m_grid->Fill();
    }

private:
    // Guarded pointer: once the grid is deleted, every call sees null and returns nothing or does
    // nothing.
    QPointer<CReportGrid> m_grid;
};

} // namespace

CReportGraphView::CReportGraphView(CReportController &controller, CReportGrid *grid, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_grid(grid), m_rows(std::make_unique<CGridRows>(grid))
{
    setObjectName(QStringLiteral("graphView"));
    // Chart windows and drawn graph windows made with this view as parent are widgets.
    CChartWidget::InstallWindowFactory();
    CDrawnGraphWidget::InstallWindowFactory();
    setAutoFillBackground(true);
    // The panel gets the report and this view as its host.
    m_panel = std::make_unique<CGraphPanel>(controller.Report(), *this);
    if (m_grid) {
        // The grid keeps its place in the window's layout while the graphs cover it.
        QSizePolicy policy = m_grid->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        m_grid->setSizePolicy(policy);
        m_grid->installEventFilter(this);
    }
    // A hidden grid is moved and resized by the layout without being told; the window's own
    // resizes bring the graph area after it.
    if (parent)
        parent->installEventFilter(this);
    // Starts hidden; SetGridVisible(false) shows it and raises it above the grid.
    hide();
    // Takes the grid's geometry at once, so the view already covers the grid when it is first
    // shown.
    FollowGrid();
}

CReportGraphView::~CReportGraphView()
{
    // The filters are removed before the graphs go, so no grid or parent event reaches the view
    // while it is being torn down.
    if (m_grid)
        m_grid->removeEventFilter(this);
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // The graphs go while the view they live in is whole.
    m_panel->DestroyGraphs();
}

void CReportGraphView::BuildGraphMenu()
{
    m_graphMenu.Create(this);
    m_graphMenu.Menu()->setObjectName(QStringLiteral("graphMenu"));
    for (const CTextIdItem &item : m_controller.Report().Options().GraphMenu()) {
        // The toggle-data-graphed entry gets a separator above and below it.
        const bool framed = item.id == KConst::CmdToggleDataGraphed;
        if (framed)
            m_graphMenu.AppendSeparator();
        m_graphMenu.AppendItem(item.text, item.id);
        if (framed)
            m_graphMenu.AppendSeparator();
    }
    // A handler set in m_runCommand takes precedence over the panel's own command handling.
    connect(&m_graphMenu, &CPopupMenu::Command, this, [this](int id) {
        if (m_runCommand)
            m_runCommand(id);
        else
            RunGraphCommand(id);
    });
    // On an overview page the template's graph kind is reset to 0; otherwise the items flagged as
    // graph-only start disabled.
    if (m_controller.Report().Options().HasFlag(CReportOptions::OverviewPage))
        m_panel->Template().graphKind = 0;
    else
        EnableGraphOnlyItems(false);
}

bool CReportGraphView::RunGraphCommand(int command)
{
    return m_panel->RunCommand(command);
}

IGraphGridRows *CReportGraphView::GraphGrid()
{
    return m_rows.get();
}

bool CReportGraphView::IsGraphView() const
{
    return m_controller.IsGraphView();
}

void CReportGraphView::SetGraphView(bool on)
{
    m_controller.SetGraphView(on);
}

void CReportGraphView::SetGridVisible(bool visible)
{
    if (m_grid)
        m_grid->setVisible(visible);
    FollowGrid();
    setVisible(!visible);
    if (!visible)
        raise();
}

void CReportGraphView::SetGridLines(bool on)
{
    if (m_grid)
        m_grid->SetGridLines(on);
}

void CReportGraphView::ShowGrid()
{
    hide();
    if (m_grid) {
        m_grid->Fill();
        m_grid->ShowGrid();
    }
}

void CReportGraphView::ShowGraphWindow(CReportGraph &graph, bool show)
{
    if (auto *window = qobject_cast<QWidget *>(graph.GetWindowHandle()))
        window->setVisible(show);
}

void CReportGraphView::BeginBusy()
{
    m_controller.Host().BeginBusy();
}

void CReportGraphView::EndBusy()
{
    m_controller.Host().EndBusy();
}

void CReportGraphView::GoToPage(int page)
{
    m_controller.GoToPage(page);
}

void CReportGraphView::RefreshPages(int page)
{
    m_controller.RefreshPages(page);
}

void CReportGraphView::CheckGraphMenu(int command)
{
    // Command 0 restores the earlier check instead of checking an item.
    if (command == 0)
        m_graphMenu.RestoreCheck();
    else
        m_graphMenu.CheckItem(command);
}

void CReportGraphView::EnableGraphOnlyItems(bool on)
{
    for (const CTextIdItem &item : m_controller.Report().Options().GraphMenu()) {
        // Only items with a nonzero flag count as graph-only; the others keep their state.
        if (item.flag == 0)
            continue;
        if (QAction *action = m_graphMenu.Action(item.id))
            action->setEnabled(on);
    }
}

void CReportGraphView::EnableStackedItem(bool on)
{
    if (QAction *action = m_graphMenu.Action(KConst::CmdStackedBar))
        action->setEnabled(on);
}

void CReportGraphView::OpenGraphMenu()
{
    // The menu opens under the graph button when one is set, and under the view otherwise.
    m_graphMenu.TrackUnder(m_graphButton ? m_graphButton : this);
}

QString CReportGraphView::ChooseGraphFile(int command, const QString &startFolder)
{
    const bool bitmap = command == KConst::CmdExportGraph;
    // The dialog is titled as the menu entry that opened it.
    const KConst::GraphMenuItem *item = KConst::FindGraphMenuItem(command);
    // Mnemonic ampersands are removed, so a label such as "&Save" would give the title "Save"; an
    // unknown command gives an empty title.
    const QString title = item ? QString::fromLatin1(item->label).remove(QLatin1Char('&')) : QString();
    QFileDialog dialog(window(), title, startFolder,
                       bitmap ? QStringLiteral("Bitmaps (*.bmp)") : QStringLiteral("Kelvo Graph Settings (*.kgs)"));
    dialog.setDefaultSuffix(bitmap ? QStringLiteral("bmp") : QStringLiteral("kgs"));
    // Bitmap export and saving the options pick a file to write; every other command opens an
    // existing settings file.
    if (bitmap || command == KConst::CmdSaveGraphOptions) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::ReadOnly, false);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Returns an empty string on cancel or when no file was selected.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

std::unique_ptr<QDialog> CReportGraphView::MakeGraphDialog(int command)
{
    using namespace KConst;
    const CReportGraphList graphs = m_panel->Graphs();
    // With no graphs a message is shown and null is returned, which RunGraphDialog reports as
    // false.
    if (graphs.isEmpty()) {
        ShowMessage(QStringLiteral("This Option is Not Available for this Mode"));
        return nullptr;
    }
    QWidget *parent = window();
    CGraphTemplate &graphTemplate = m_panel->Template();
    // Drawn graphs get their own dialogs for titles, label fonts and colours; rotation, bar size
    // and background use the chart dialogs in either case.
    const bool drawn = m_panel->HasDrawnGraphs();
    switch (command) {
    case CmdGraphTitles:
        if (drawn)
            return std::make_unique<CDrawnGraphTitlesDlg>(graphs, parent);
        return std::make_unique<CGraphTitlesDlg>(graphs, graphTemplate, parent);
    case CmdGraphLabelFonts: {
        if (drawn) {
            auto dialog = std::make_unique<QFontDialog>(parent);
            dialog->setOptions(QFontDialog::DontUseNativeDialog);
            SLogFontRecord current;
            if (graphs.first()->GetFont(0, current))
                dialog->setCurrentFont(CGraphWindowBase::FontOfRecord(current));
            QFontDialog *font = dialog.get();
            // graphs is captured by value, so the list outlives this function; the handler runs
            // only when the dialog is accepted.
            connect(font, &QDialog::accepted, font, [font, graphs] {
                const SLogFontRecord record = CGraphWindowBase::RecordOfFont(font->selectedFont());
                for (CReportGraph *graph : graphs) {
                    // Only graphs that are CGraphWindowBase get the label font, but every graph is
                    // redrawn.
                    if (auto *window = dynamic_cast<CGraphWindowBase *>(graph))
                        window->SetLabelFont(record);
                    graph->Refresh();
                }
            });
            return dialog;
        }
        auto dialog = std::make_unique<CKELVOGraphFontDialog>(parent);
        dialog->AddFontIndex(2);
        dialog->AddFontIndex(3);
        dialog->Prepare(graphs);
        CKELVOGraphFontDialog *font = dialog.get();
        // graphTemplate refers to the panel's template; the handler writes into it when OK is
        // pressed during exec.
        connect(font, &QDialog::accepted, font,
                [font, graphs, &graphTemplate] { font->Apply(font->selectedFont(), graphs, graphTemplate); });
        return dialog;
    }
    case CmdGraphColors:
        if (drawn)
            return std::make_unique<CGraphColorListDlg>(graphs, parent);
        return std::make_unique<CGraphColorsDlg>(graphs, graphTemplate, parent);
    case CmdRotate3D:
        return std::make_unique<CRotate3DDlg>(graphs, graphTemplate, parent);
    case CmdBarSize:
        return std::make_unique<CBarSettingsDlg>(graphs, graphTemplate, parent);
    case CmdGraphBackground:
        return std::make_unique<CGraphBackgroundDlg>(graphs, graphTemplate, parent);
    default:
        return nullptr;
    }
}

bool CReportGraphView::RunGraphDialog(int command)
{
    try {
        // Exceptions thrown while building the dialog, as well as while it runs, are caught below
        // and shown as messages.
        std::unique_ptr<QDialog> dialog = MakeGraphDialog(command);
        if (!dialog)
            return false;
        // Modal to this window only: the main dialog and other report windows stay usable.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->exec();
        return true;
    } catch (const CKelvoError &e) {
        ShowMessage(e.text());
    } catch (const std::exception &e) {
        ShowMessage(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void CReportGraphView::ShowMessage(const QString &text, const QString &)
{
    m_controller.Host().ShowMessage(text);
}

bool CReportGraphView::AskYesNo(const QString &text, const QString &)
{
    return m_controller.Host().AskYesNo(text);
}

bool CReportGraphView::eventFilter(QObject *watched, QEvent *event)
{
    // Parent resizes are handled later through a queued call, so the layout has already moved the
    // hidden grid when the view copies its geometry.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(this, [this] { FollowGrid(); }, Qt::QueuedConnection);
    if (watched == m_grid) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            FollowGrid();
            break;
        case QEvent::Show:
            // The grid shown while the graph view is off: the graphs step aside.
            if (!m_controller.IsGraphView())
                hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CReportGraphView::FollowGrid()
{
    // Geometry is copied only when both share a parent, because the grid's rectangle is in its
    // parent's coordinates.
    if (m_grid && m_grid->parentWidget() == parentWidget())
        setGeometry(m_grid->geometry());
}

void CReportGraphView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The panel lays out its cells in the new area first, then each chart window is moved into its
    // cell.
    m_panel->SetGraphArea(rect());
    PlaceCharts();
}

void CReportGraphView::PlaceCharts()
{
    const int n = m_panel->GraphCount();
    if (n == 0)
        return;
    const QList<QRect> cells = m_panel->LayoutCells();
    // Graphs beyond the number of cells keep their old geometry, and graphs whose window is not a
    // widget are skipped.
    for (int i = 0; i < n && i < cells.size(); ++i) {
        if (auto *window = qobject_cast<QWidget *>(m_panel->Graph(i)->GetWindowHandle()))
            window->setGeometry(cells[i]);
    }
}

void CReportGraphView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const QRect empty = m_panel->SavedEmptyCell();
    // The free cell is drawn only in graph view and only when the panel saved one.
    if (!IsGraphView() || empty.isNull())
        return;
    QPainter painter(this);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    // The rectangle is shrunk by one so the 1-pixel outline stays inside the cell: a 100 by 50
    // cell gets its border on pixels 0 to 99 across and 0 to 49 down.
    painter.drawRect(empty.adjusted(0, 0, -1, -1));
    // The cell left free among five graphs lists what the report adds to its heading, such as
    // the members of the combo it profiles.
    QStringList lines;
    m_controller.Report().GetExtraHeading(lines);
    if (!lines.isEmpty())
        painter.drawText(empty.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs,
                         lines.join(QLatin1Char('\n')));
}

void CReportGraphView::mouseReleaseEvent(QMouseEvent *event)
{
    try {
        // The click point is in view coordinates; an exception from the panel becomes a message,
        // and the base handler still runs afterwards.
        m_panel->OnOverviewClick(event->position().toPoint());
    } catch (const CKelvoError &e) {
        ShowMessage(e.text());
    } catch (const std::exception &e) {
        ShowMessage(QString::fromLocal8Bit(e.what()));
    }
    QWidget::mouseReleaseEvent(event);
}
