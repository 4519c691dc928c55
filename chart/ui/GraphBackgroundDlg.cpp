/*
 * Sets the border of the graph and of its legend, the grid line style and the background colour of
 * a set of report charts. The constructor builds the radio groups, the grid style buttons with
 * drawn samples and the colour list. OnInitDialog checks the first chart's current styles,
 * disables the legend and grid groups where they do not apply, and only then connects the colour
 * list. Each handler loops over every chart, sets the style, copies it into the shared template
 * and refreshes the chart.
 */
#include "chart/ui/GraphBackgroundDlg.h"

#include "chart/ui/ChartDialogParts.h"
#include "chartlib/ChartRenderer.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These are object-name suffixes for the border buttons, in the same order as BorderStyleTexts, so
// button i of either group means border style i.
const char *const kBorderNames[] = {"None", "Framed", "DropShadow", "Raised", "Lowered"};

} // namespace

CGridSampleButton::CGridSampleButton(const CGraphBackgroundDlg &dialog, int style, QWidget *parent)
    : QAbstractButton(parent), m_dialog(dialog), m_style(style)
{
    setObjectName(QStringLiteral("gridSample%1").arg(style));
    setFocusPolicy(Qt::NoFocus);
}

// The painter and rect describe this button; DrawGridSample takes the style from its argument,
// m_style.
void CGridSampleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SDrawItem record;
    record.painter = &painter;
    record.rect = rect();
    record.item = m_style;
    record.palette = palette();
    m_dialog.DrawGridSample(m_style, record);
}

CGraphBackgroundDlg::CGraphBackgroundDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent)
    : CToolTipDialog(parent), m_graphs(graphs), m_template(graphTemplate)
{
    setObjectName(QStringLiteral("graphBackgroundDialog"));
    setWindowTitle(QStringLiteral("Graph Background"));

    // Both border groups share this builder. element is captured, so a click in either group calls
    // SetBorderStyle with that group's chart element and the clicked position as the style.
    auto borderGroup = [this](const QString &title, const QString &prefix, QRadioButton **buttons, int element) {
        QStringList names;
        for (const char *name : kBorderNames)
            names.append(prefix + QString::fromLatin1(name));
        return MakeRadioGroup(this, title, BorderStyleTexts(), names, buttons,
                              [this, element](int style) { SetBorderStyle(element, style); });
    };
    QGroupBox *graphGroup = borderGroup(QStringLiteral("Graph Background Style"), QStringLiteral("graphBorder"),
                                        m_graphBorders, kGraphElement);
    graphGroup->setObjectName(QStringLiteral("graphBorderGroup"));
    m_legendGroup = borderGroup(QStringLiteral("Legend Background Style"), QStringLiteral("legendBorder"),
                                m_legendBorders, kLegendElement);
    m_legendGroup->setObjectName(QStringLiteral("legendGroup"));

    // Grid styles in two rows of three, each radio button with its line sample beside it.
    m_gridGroup = new QGroupBox(QStringLiteral("Grid Line Style"), this);
    m_gridGroup->setObjectName(QStringLiteral("gridGroup"));
    auto *grid = new QGridLayout(m_gridGroup);
    auto *gridExclusive = new QButtonGroup(m_gridGroup);
    for (int s = 0; s < kGridStyles; ++s) {
        m_gridStyles[s] = new QRadioButton(m_gridGroup);
        m_gridStyles[s]->setObjectName(QStringLiteral("gridStyle%1").arg(s));
        gridExclusive->addButton(m_gridStyles[s]);
        connect(m_gridStyles[s], &QRadioButton::clicked, this, [this, s] { SetGridStyle(s); });
        // A sample looks the same whether the group is enabled or not.
        m_samples[s] = new CGridSampleButton(*this, s, this);
        auto *cell = new QHBoxLayout;
        cell->addWidget(m_gridStyles[s]);
        cell->addWidget(m_samples[s], 1);
        // The six styles fill two rows of three: style 4 goes to row 4 / 3 = 1 and column 4 % 3 =
        // 1.
        grid->addLayout(cell, s / 3, s % 3);
    }

    auto *colorGroup = new QGroupBox(QStringLiteral("Background Color"), this);
    auto *colorBox = new QVBoxLayout(colorGroup);
    m_color = new CPatternCombo(colorGroup);
    m_color->setObjectName(QStringLiteral("backgroundColor"));
    // With no charts, the item is drawn against colour -1 instead of a chart's colour.
    m_color->SetDrawFunction([this](const SDrawItem &record) {
        m_item.DrawColorItem(record, m_graphs.isEmpty() ? -1 : m_graphs.first()->GetBackgroundColor());
    });
    colorBox->addWidget(m_color);

    QPushButton *close = MakeCloseButton(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(graphGroup, 0, 0);
    layout->addWidget(m_legendGroup, 0, 1);
    layout->addWidget(m_gridGroup, 1, 0, 1, 2);
    layout->addWidget(colorGroup, 2, 0, 1, 2);
    layout->addWidget(close, 3, 0, 1, 2, Qt::AlignHCenter);
}

bool CGraphBackgroundDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    if (!m_graphs.isEmpty()) {
        CReportGraph &first = *m_graphs.first();
        const int border = first.GetGraphBorderStyle();
        // A stored style outside the button range leaves every button in that group unchecked.
        if (border >= 0 && border < kBorderStyles)
            m_graphBorders[border]->setChecked(true);
        // The legend's style shows even when the graph has no legend to change it on.
        const int legend = first.GetLegendBorderStyle();
        if (legend >= 0 && legend < kBorderStyles)
            m_legendBorders[legend]->setChecked(true);
        if (!first.HasLegend())
            DisableLegendStyles();
        // For a pie chart, the grid group is disabled and no grid button is checked.
        if (first.IsPie()) {
            DisableGridStyles();
        } else {
            const int style = first.GetGridStyle();
            if (style >= 0 && style < kGridStyles)
                m_gridStyles[style]->setChecked(true);
        }
    }
    // The list is filled before the signal is connected, so any index change made while filling
    // does not set a colour on the charts.
    m_item.FillColorList(m_color);
    connect(m_color, &QComboBox::currentIndexChanged, this, &CGraphBackgroundDlg::ChooseBackgroundColor);
    return true;
}

void CGraphBackgroundDlg::AddToolTips()
{
    const char *const borderTips[] = {
        "Removes the border", "Adds a frame border", "Adds a drop shadow border",
        "Adds a raised border.  This style is most effective if the graph background color is gray",
        "Adds a lowered border.  This style is most effective if the graph background color is gray"};
    // The tip arrays are read by style index, so their order follows the radio buttons.
    for (int s = 0; s < kBorderStyles; ++s)
        AddToolTip(m_graphBorders[s], QString::fromLatin1(borderTips[s]));
    AddToolTip(m_color, QStringLiteral("Click here to see and choose new colors.  Scroll down for more options"));
    const char *const gridTips[] = {"Sets a solid grid style",
                                    "Sets a dashed grid style",
                                    "Sets a dotted grid style",
                                    "Sets a combination grid style with dashes and dots",
                                    "Sets a combination grid style with dashes and double dots",
                                    "Removes the grid lines"};
    for (int s = 0; s < kGridStyles; ++s) {
        AddToolTip(m_gridStyles[s], QString::fromLatin1(gridTips[s]));
        AddToolTip(m_samples[s], QString::fromLatin1(gridTips[s]));
    }
}

void CGraphBackgroundDlg::DrawGridSample(int style, const SDrawItem &record) const
{
    QPainter *painter = record.painter;
    if (!painter)
        return;
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QPen(Qt::black, 1, GridPenStyle(style)));
    // This is the top plus half the height: a rect at top 0 with height 18 draws its line at y 9.
    const int y = (record.rect.top() + record.rect.top() + record.rect.height()) / 2;
    painter->drawLine(QPoint(record.rect.left(), y), QPoint(record.rect.right(), y));
    painter->restore();
}

void CGraphBackgroundDlg::SetBorderStyle(int element, int style)
{
    for (CReportGraph *graph : m_graphs) {
        graph->SetBorderStyle(element, style);
        // Any element goes to the charts, but only elements within the template's border array are
        // stored there. With no charts, the template is not written at all.
        if (element >= 0 && element < CGraphTemplate::kBorderCount)
            m_template.borderStyles[element] = style;
        graph->Refresh();
    }
}

void CGraphBackgroundDlg::SetGridStyle(int style)
{
    for (CReportGraph *graph : m_graphs) {
        graph->SetGridStyle(style);
        // The template is written inside the loop, so with an empty chart list it keeps its old
        // grid style.
        m_template.gridStyle = style;
        graph->Refresh();
    }
}

void CGraphBackgroundDlg::DisableLegendStyles()
{
    m_legendGroup->setEnabled(false);
    // Each button is disabled as well as its group.
    for (QRadioButton *button : m_legendBorders)
        button->setEnabled(false);
}

void CGraphBackgroundDlg::DisableGridStyles()
{
    m_gridGroup->setEnabled(false);
    for (QRadioButton *button : m_gridStyles)
        button->setEnabled(false);
}

void CGraphBackgroundDlg::ChooseBackgroundColor()
{
    const int color = m_item.GetChosenColor(m_color);
    // A negative result means no colour was chosen, and nothing changes.
    if (color < 0)
        return;
    for (CReportGraph *graph : m_graphs) {
        graph->SetBackgroundColor(color);
        m_template.backgroundColor = color;
        graph->Refresh();
    }
}
