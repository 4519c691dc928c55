#include "chart/GraphPanel.h"

#include "chart/GraphWindowBase.h"
#include "chart/ReportChart.h"
#include "chartlib/ChartFonts.h"
#include "chartlib/ChartModel.h"
#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/SaveFile.h"
#include "common/UserFolders.h"
#include "report/ReportBase.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// The commands of the two buttons beside the graph menu, and the data-label toggle that
// only the window routes.
constexpr int kGridButton = 3;
constexpr int kGraphButton = 4;
constexpr int kToggleDataLabels = 32972;

// Ends the window's busy indication however the computation ends.
class CBusyScope
{
public:
    explicit CBusyScope(IGraphViewHost &host) : m_host(host) { m_host.BeginBusy(); }
    ~CBusyScope() { m_host.EndBusy(); }

private:
    IGraphViewHost &m_host;
};

} // namespace

CGraphPanel::CGraphPanel(CReportBase &report, IGraphViewHost &host) : m_report(report), m_host(host)
{
    ResetTemplate();
}

CGraphPanel::~CGraphPanel()
{
    DestroyGraphs();
}

bool CGraphPanel::HasTopRow() const
{
    return !m_report.Options().TopRow().isEmpty();
}

void CGraphPanel::ResetTemplate()
{
    m_template.SetDefaults(HasTopRow());
    m_itemColors.clear();
    QList<int> colors;
    m_report.GetGraphItemColors(colors);
    for (int i = 0; i < colors.size(); ++i) {
        if (i < m_template.sliceColors.size())
            m_template.sliceColors[i] = colors[i];
        if (i < m_template.barColors.size())
            m_template.barColors[i] = colors[i];
    }
}

CReportGraph *CGraphPanel::Graph(int i) const
{
    return (i >= 0 && i < GraphCount()) ? m_graphs[i].get() : nullptr;
}

CReportGraphList CGraphPanel::Graphs() const
{
    CReportGraphList graphs;
    for (const std::unique_ptr<CReportGraph> &graph : m_graphs)
        graphs.append(graph.get());
    return graphs;
}

bool CGraphPanel::IsOverviewPage() const
{
    return m_report.Pages().GetCurrentPage() == 0 && m_report.Options().HasFlag(CReportOptions::OverviewPage);
}

bool CGraphPanel::HasDrawnGraphs() const
{
    const int page = m_report.Pages().GetCurrentPage();
    return m_report.GetTitle() == QLatin1String("Duplicate Reach Report") && (page == 0 || page == 1);
}

void CGraphPanel::UpdateGraphMenuItems()
{
    if (m_host.IsGraphView())
        m_host.EnableGraphOnlyItems(true);
}

void CGraphPanel::UpdateStackedItem()
{
    m_host.EnableStackedItem(!(m_report.Options().HasFlag(CReportOptions::SpecialGraphOption) && IsOverviewPage()));
}

void CGraphPanel::ApplyGraphKind(CReportGraph &graph)
{
    const int kind = m_template.graphKind;
    if (kind == 0) {
        graph.SetPieType();
        m_template.elevation = m_template.threeD ? -4 : -29;
        graph.SetElevation(m_template.elevation);
    } else if (kind == 4) {
        graph.SetLineType();
    } else {
        graph.SetBarType(m_template.threeD);
    }
    if (kind == 3) {
        graph.SetElevation(m_template.threeD ? 0 : -180);
        graph.SetStacked();
    } else if (kind == 2) {
        graph.SetHorizontalBars();
    }
}

void CGraphPanel::SelectPageForGraph(int page)
{
    m_report.Pages().SetCurrentPage(page);
    m_report.Recompute();
    RefillGrid();
}

void CGraphPanel::RefillGrid()
{
    if (IGraphGridRows *grid = m_host.GraphGrid())
        grid->Refill();
}

void CGraphPanel::DestroyGraphs()
{
    for (std::unique_ptr<CReportGraph> &graph : m_graphs) {
        if (graph)
            m_host.ShowGraphWindow(*graph, false);
    }
    // Cleared before the graphs go, so that nothing reaches a graph being destroyed.
    std::vector<std::unique_ptr<CReportGraph>> graphs;
    graphs.swap(m_graphs);
    graphs.clear();
}

void CGraphPanel::ConnectClicks(CReportGraph &graph)
{
    auto *chart = dynamic_cast<CReportChart *>(&graph);
    if (!chart || !chart->GetChart())
        return;
    // Acted on from the event loop, as a posted notification: the page change it may
    // cause destroys the graph that was clicked.
    connect(chart->GetChart(), &CChartModel::Clicked, this, [this] {
        if (m_notifyPending)
            return;
        m_notifyPending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_notifyPending = false;
            // Nothing may cross the event loop: a failed page change is told to the user.
            try {
                OnGraphNotify();
            } catch (const CKelvoError &e) {
                m_host.ShowMessage(e.text());
            } catch (const std::exception &e) {
                m_host.ShowMessage(QString::fromLocal8Bit(e.what()));
            }
        }, Qt::QueuedConnection);
    });
}

void CGraphPanel::CreateGraphs()
{
    // The window has cells for six graphs at most.
    const int n = std::clamp(m_report.Options().GetValue(3), 0, kMaxGraphs);
    if (m_records.GetSize() < n)
        m_records.Reset(n);
    KeepTitles();
    QRect empty;
    const QList<QRect> cells = LayoutGraphCells(m_area, n, &empty);
    m_savedEmptyCell = QRect();
    if (n == 5 && !m_printLayout) {
        m_savedEmptyCell = empty;
        m_host.Invalidate();
    }
    DestroyGraphs();

    const CReportOptions &options = m_report.Options();
    m_titlesPage = m_report.Pages().GetCurrentPage();
    m_givenTitles.clear();
    for (int i = 0; i < n; ++i) {
        CGraphCreateInfo &record = m_records.At(i);
        record.graphIndex = i;
        record.controlId = i;
        record.rect = cells.value(i);
        record.grid = m_host.GraphGrid();
        record.window = m_host.GraphParent();
        std::unique_ptr<CReportGraph> graph(m_report.CreateGraph());
        if (!graph)
            graph = std::make_unique<CReportChart>(&m_host);
        // The page may chart in a kind of its own.
        if (const int kind = m_report.GetPageGraphKind(); kind >= 0)
            m_template.graphKind = kind;
        record.report = &m_report;
        const bool newTitles = !record.titleSet;
        graph->Create(record);
        // The titles of a drawn graph start in the charts' title font, so that a report's
        // title is as large in its drawn views as in its charts; a font chosen for them later
        // stays with them.
        if (auto *drawn = dynamic_cast<CGraphWindowBase *>(graph.get()); drawn && newTitles && drawn->TitleSet())
            drawn->TitleSet()->SetTopTitlePixels(ChartTitleFont().pixelSize());
        graph->SetSeriesCopyFlag(options.HasFlag(CReportOptions::GraphsCopySeries));
        int first = 0, second = 0;
        m_report.GetTrendRange(&first, &second);
        graph->SetRange(first, second);
        if (options.HasFlag(CReportOptions::SpecialGraphOption))
            graph->ApplyReportOption512();
        ApplyGraphKind(*graph);
        // Several charts are titled by their position, a single one by the current page.
        QString title;
        m_report.GetPageTitle(title, n > 1 ? i : -1);
        graph->SetTitle(title);
        m_givenTitles.append(title);
        RestoreTitles(i, *graph);
        ConnectClicks(*graph);
        m_graphs.push_back(std::move(graph));
    }
}

QFont CGraphPanel::ChartTitleFont() const
{
    const SLogFontRecord &title = m_template.fonts[0];
    return KChartFont::Make(title.FaceName(), KChartFont::PointsToChartSize(title.height), title.ChartStyle());
}

void CGraphPanel::KeepTitles()
{
    for (int i = 0; i < GraphCount(); ++i) {
        CReportGraph &graph = *m_graphs[i];
        const CChartProperty top = graph.GetTopTitleProperty();
        // Graphs drawn by the program keep their titles in their create record.
        if (top.GetSetter() == 0)
            continue;
        const QPair<int, int> key(m_titlesPage, i);
        const QString text = top.GetString();
        if (text != m_givenTitles.value(i))
            m_keptTops.insert(key, text);
        else
            m_keptTops.remove(key);
        // The title dialog edits the first graph's titles.
        if (i == 0) {
            SGraphTitles &titles = m_template.titles;
            titles.bottom = graph.GetBottomTitleProperty().GetString();
            titles.left = graph.GetLeftTitleProperty().GetString();
            titles.right = graph.GetRightTitleProperty().GetString();
            titles.leftOrientation = graph.GetLeftTitleOrientationProperty().GetInt();
            titles.rightOrientation = graph.GetRightTitleOrientationProperty().GetInt();
        }
    }
}

void CGraphPanel::RestoreTitles(int index, CReportGraph &graph)
{
    if (graph.GetTopTitleProperty().GetSetter() == 0)
        return;
    const auto top = m_keptTops.constFind(QPair<int, int>(m_titlesPage, index));
    if (top != m_keptTops.cend())
        graph.GetTopTitleProperty().SetString(*top);
    const SGraphTitles &titles = m_template.titles;
    graph.GetBottomTitleProperty().SetString(titles.bottom);
    graph.GetLeftTitleProperty().SetString(titles.left);
    graph.GetRightTitleProperty().SetString(titles.right);
    graph.GetLeftTitleOrientationProperty().SetInt(titles.leftOrientation);
    graph.GetRightTitleOrientationProperty().SetInt(titles.rightOrientation);
}

void CGraphPanel::KeepItemColors()
{
    QList<int> items;
    m_report.GetGraphItemColors(items);
    if (items.isEmpty() || m_graphs.empty())
        return;
    CReportGraph &shown = *m_graphs.front();
    m_itemColors.resize(items.size());
    for (int k = 0; k < items.size(); ++k) {
        const QColor color = shown.GetItemColor(k);
        if (color.isValid())
            m_itemColors[k] = color;
    }
}

void CGraphPanel::ApplyItemColors(CReportGraph &graph) const
{
    if (m_itemColors.isEmpty())
        return;
    for (int k = 0; k < m_itemColors.size(); ++k)
        graph.SetItemColor(k, m_itemColors[k]);
    graph.Refresh();
}

QList<QRect> CGraphPanel::LayoutCells()
{
    QRect empty;
    const QList<QRect> cells = LayoutGraphCells(m_area, GraphCount(), &empty);
    m_savedEmptyCell = GraphCount() == 5 && !m_printLayout ? empty : QRect();
    return cells;
}

void CGraphPanel::ComputeAllPages()
{
    CBusyScope busy(m_host);
    CreateGraphs();
    if (GraphCount() == 5)
        m_host.SetGridLines(false);
    const int remembered = m_report.Pages().GetCurrentPage();
    const bool graphView = m_host.IsGraphView();
    m_host.SetGridVisible(!graphView);
    const bool perPage = m_report.Options().HasFlag(CReportOptions::GraphPerPage) && remembered == 0;
    for (int i = 0; i < GraphCount(); ++i) {
        // Graph i of the first page shows page i, when the report has that page, as the
        // report's computation for graph i leaves it: the graph reads the grid's rows.
        const bool ownPage = perPage && i < m_report.Pages().GetPageCount();
        if (ownPage) {
            m_report.Pages().SetCurrentPage(i);
            m_report.Recompute();
        }
        m_report.ComputePage(i);
        if (ownPage)
            RefillGrid();
        m_graphs[i]->ApplyTemplate(m_template);
        ApplyItemColors(*m_graphs[i]);
        m_host.ShowGraphWindow(*m_graphs[i], graphView);
    }
    if (m_report.Pages().GetCurrentPage() != remembered)
        SelectPageForGraph(remembered);
    UpdateGraphMenuItems();
    // However the graphs came to be shown (a kind chosen, the page's own kind, a report that
    // opens on its graphs), the menu ticks the type they show.
    if (graphView)
        m_host.CheckGraphMenu(ShownKindCommand());
}

int CGraphPanel::ShownKindCommand() const
{
    using namespace KConst;
    switch (m_template.graphKind) {
    case 0:
        return m_template.legendFlag ? CmdPieLegend : CmdPieLabelled;
    case 2:
        return CmdHorizontalBar;
    case 3:
        return CmdStackedBar;
    case 4:
        return CmdLineGraph;
    default:
        return m_template.genderFlag ? CmdMaleFemaleTotal : CmdVerticalBar;
    }
}

void CGraphPanel::ShowBarGraph(int command)
{
    m_template.graphKind = command == KConst::CmdHorizontalBar ? 2 : command == KConst::CmdLineGraph ? 4 : 1;
    m_template.genderFlag = command == KConst::CmdMaleFemaleTotal;
    m_template.legendFlag = false;
    m_host.SetGraphView(true);
    ComputeAllPages();
}

void CGraphPanel::ShowPieGraph(int command)
{
    m_template.legendFlag = command == KConst::CmdPieLegend;
    m_template.graphKind = 0;
    // A pie charts the page, not the three gender series of the view chosen before.
    m_template.genderFlag = false;
    m_host.SetGraphView(true);
    ComputeAllPages();
}

void CGraphPanel::ShowGridView()
{
    m_host.EnableGraphOnlyItems(false);
    for (std::unique_ptr<CReportGraph> &graph : m_graphs)
        m_host.ShowGraphWindow(*graph, false);
    m_host.SetGraphView(false);
    m_host.ShowGrid();
}

namespace {
// The folder of the graph file last chosen in any report window of this run.
QString &LastGraphFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString CGraphPanel::StartFolder()
{
    // The survey's folder may be an installed, read-only place: graph files are the user's
    // own and start in the documents folder, then wherever the user last saved or loaded one.
    const QString &last = LastGraphFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    try {
        return GetSpecialFolderPath(KFolderDocuments, true);
    } catch (const CKelvoError &) {
        return QString();
    }
}

QString CGraphPanel::ChooseGraphFile(int command)
{
    const QString path = m_host.ChooseGraphFile(command, StartFolder());
    if (!path.isEmpty())
        LastGraphFolder() = QFileInfo(path).absolutePath();
    return path;
}

void CGraphPanel::ForgetGraphFolder()
{
    LastGraphFolder().clear();
}

bool CGraphPanel::RunCommand(int command)
{
    using namespace KConst;
    switch (command) {
    case kGridButton:
        ShowGridView();
        return true;
    case kGraphButton:
        if (!m_report.Options().HasFlag(CReportOptions::GraphsAllowed))
            m_host.ShowMessage(QStringLiteral("Graph Not Supported for this Report Page"));
        else if (m_report.IsGraphAllZero())
            m_host.ShowMessage(QStringLiteral("All graph values are zero, no graphing allowed"));
        else
            m_host.OpenGraphMenu();
        return true;
    case CmdHorizontalBar:
    case CmdVerticalBar:
    case CmdMaleFemaleTotal:
    case CmdLineGraph:
        ShowBarGraph(command);
        return true;
    case CmdPieLabelled:
    case CmdPieLegend:
        ShowPieGraph(command);
        return true;
    case CmdStackedBar:
        m_template.graphKind = 3;
        m_template.genderFlag = false;
        m_host.SetGraphView(true);
        ComputeAllPages();
        return true;
    case CmdGraphDefaults:
        if (m_host.AskYesNo(QString::fromLatin1(kResetQuestion))) {
            ResetTemplate();
            // The titles the user gave go with the other settings.
            m_keptTops.clear();
            m_givenTitles.clear();
            DestroyGraphs();
            ComputeAllPages();
        }
        return true;
    case CmdToggleDataGraphed:
        m_report.Options().View().Toggle();
        ComputeAllPages();
        return true;
    case CmdExplodePie:
        m_template.explode = (m_template.explode + 1) % 2;
        for (std::unique_ptr<CReportGraph> &graph : m_graphs)
            graph->SetExplode(m_template.explode);
        return true;
    case CmdToggle3D:
        m_template.threeD = !m_template.threeD;
        for (std::unique_ptr<CReportGraph> &graph : m_graphs) {
            ApplyGraphKind(*graph);
            graph->Refresh();
        }
        UpdateGraphMenuItems();
        return true;
    case CmdGraphTitles:
    case CmdGraphLabelFonts:
    case CmdGraphBackground:
        m_host.RunGraphDialog(command);
        return true;
    case CmdGraphColors:
        if (m_report.Options().GetValue(3) >= 3 || m_template.graphKind == 4) {
            m_host.ShowMessage(QStringLiteral("This Option is Not Available for this Mode"));
            return true;
        }
        m_host.RunGraphDialog(command);
        KeepItemColors();
        m_host.Invalidate();
        return true;
    case CmdRotate3D:
        if (!m_template.threeD)
            m_host.ShowMessage(QStringLiteral("This Option is Only Available with 3D Graphs"));
        else
            m_host.RunGraphDialog(command);
        return true;
    case CmdBarSize:
        if (m_template.graphKind == 4)
            m_host.ShowMessage(QStringLiteral("This option is not supported for line graphs"));
        else
            m_host.RunGraphDialog(command);
        return true;
    case CmdExportGraph: {
        // The file is a bitmap whatever the user typed: a name without the ".bmp" the file
        // dialog's filter shows gets it.
        QString path = ChooseGraphFile(command);
        if (!path.isEmpty() && !path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
            path += QLatin1String(".bmp");
        if (path.isEmpty() || m_graphs.empty())
            return true;
        // A window that shows several graphs side by side saves them all, as shown. The bitmap
        // is replaced whole or not at all; a failure keeps any old file and says so.
        if (!(m_graphs.size() == 1 ? m_graphs.front()->ExportBitmap(path) : ExportShownGraphs(path)))
            m_host.ShowMessage(KSave::CouldNotSaveTo(path));
        return true;
    }
    case CmdSaveGraphOptions: {
        const QString path = ChooseGraphFile(command);
        if (!path.isEmpty()) {
            // The titles typed so far are saved with the settings, the top title of the
            // page shown among them.
            KeepTitles();
            m_template.titles.top = m_keptTops.value(QPair<int, int>(m_titlesPage, 0));
            m_template.Save(path, m_host);
        }
        return true;
    }
    case CmdLoadGraphOptions: {
        const QString path = ChooseGraphFile(command);
        if (!path.isEmpty()) {
            KeepTitles();
            const QPair<int, int> shown(m_titlesPage, 0);
            m_template.titles.top = m_keptTops.value(shown);
            m_template.Load(path, HasTopRow(), m_host);
            // A file with titles gives the page shown its top title; one without leaves it.
            if (m_template.titles.top.isEmpty())
                m_keptTops.remove(shown);
            else
                m_keptTops.insert(shown, m_template.titles.top);
            // Made anew from the template, not from the titles the graphs showed before.
            DestroyGraphs();
            ComputeAllPages();
        }
        return true;
    }
    case kToggleDataLabels:
        for (std::unique_ptr<CReportGraph> &graph : m_graphs)
            graph->ToggleDataLabels();
        return true;
    default:
        return false;
    }
}

bool CGraphPanel::ExportShownGraphs(const QString &path)
{
    const QList<QRect> cells = LayoutCells();
    QImage image(m_area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        for (int i = 0; i < GraphCount() && i < cells.size(); ++i)
            m_graphs[i]->Draw(painter, cells[i].translated(-m_area.topLeft()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "BMP") && KSave::TryWriteWhole(path, bytes);
}

void CGraphPanel::OnOverviewClick(const QPoint &at)
{
    if (!IsOverviewPage())
        return;
    const int n = std::clamp(m_report.Options().GetValue(3), 0, kMaxGraphs);
    if (n == 0)
        return;
    const QList<QRect> cells = LayoutGraphCells(m_area, n);
    for (int i = 0; i < cells.size(); ++i) {
        if (!cells[i].contains(at))
            continue;
        // Only a page the report has.
        if (i + 1 < m_report.Pages().GetPageCount())
            m_host.RefreshPages(i + 1);
        return;
    }
}

void CGraphPanel::OnGraphNotify()
{
    int clicked = -1;
    for (int i = 0; i < GraphCount(); ++i) {
        if (m_graphs[i]->GetStatus() != 1)
            continue;
        if (clicked < 0)
            clicked = i;
        m_graphs[i]->SetStatus(0);
    }
    if (clicked < 0 || m_report.Pages().GetCurrentPage() != 0)
        return;
    if (clicked + 1 < m_report.Pages().GetPageCount())
        m_host.GoToPage(clicked + 1);
}
