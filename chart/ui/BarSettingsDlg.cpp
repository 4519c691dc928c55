/*
 * A dialog that sets the bar gap, the minor tick count and the tick style on every graph of a
 * report window, and records each in the shared template. The constructor only builds the widgets.
 * OnInitDialog sets the ranges, loads the first graph's values and only then connects the
 * handlers. Each handler writes the template first, then sets the value on every graph and
 * refreshes it, so all graphs and the template stay alike.
 */
#include "chart/ui/BarSettingsDlg.h"

#include "chart/ui/ChartDialogParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>

CBarSettingsDlg::CBarSettingsDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent)
    : CToolTipDialog(parent), m_graphs(graphs), m_template(graphTemplate)
{
    setObjectName(QStringLiteral("barSettingsDialog"));
    setWindowTitle(QStringLiteral("Bar Graph Size/Width"));

    auto *gapGroup = new QGroupBox(QStringLiteral("Bar Gap"), this);
    auto *gapRow = new QHBoxLayout(gapGroup);
    m_gap = new QScrollBar(Qt::Horizontal, gapGroup);
    m_gap->setObjectName(QStringLiteral("barGap"));
    m_gap->setMinimumWidth(200);
    auto *less = new QLabel(QStringLiteral("Less"), gapGroup);
    less->setObjectName(QStringLiteral("lessLabel"));
    auto *more = new QLabel(QStringLiteral("More"), gapGroup);
    more->setObjectName(QStringLiteral("moreLabel"));
    gapRow->addWidget(less);
    gapRow->addWidget(m_gap, 1);
    gapRow->addWidget(more);

    auto *tickGroup = new QGroupBox(QStringLiteral("Number of Tick Marks"), this);
    auto *tickRow = new QHBoxLayout(tickGroup);
    // The count shows in the spin box's own edit, which only the arrows change.
    m_spin = new QSpinBox(tickGroup);
    m_spin->setObjectName(QStringLiteral("tickCountSpin"));
    m_spin->setAlignment(Qt::AlignRight);
    // The spin box's inner edit is found so it can be made read-only and given its own tooltip. It
    // may be absent, so every use checks it.
    m_edit = m_spin->findChild<QLineEdit *>();
    if (m_edit) {
        m_edit->setObjectName(QStringLiteral("tickCountEdit"));
        m_edit->setReadOnly(true);
    }
    tickRow->addWidget(m_spin);

    QGroupBox *styleGroup = MakeRadioGroup(
        this, QStringLiteral("Tick Style"),
        {QStringLiteral("&Through Axes"), QStringLiteral("&Inside Axes"), QStringLiteral("&Outside Axes")},
        {QStringLiteral("tickThrough"), QStringLiteral("tickInside"), QStringLiteral("tickOutside")}, m_tickStyles,
        [this](int style) { SetTickStyle(style); });

    QPushButton *close = MakeCloseButton(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(gapGroup, 0, 0, 1, 2);
    layout->addWidget(tickGroup, 1, 0);
    layout->addWidget(styleGroup, 1, 1);
    layout->addWidget(close, 2, 0, 1, 2, Qt::AlignHCenter);
}

bool CBarSettingsDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    {
        // Ranges and start values are set with signals blocked and before any handler is
        // connected, so loading them changes no graph and no template.
        const QSignalBlocker quietGap(m_gap);
        const QSignalBlocker quietSpin(m_spin);
        m_gap->setRange(0, kMaxGap);
        m_gap->setSingleStep(1);
        m_gap->setPageStep(kGapPage);
        m_spin->setRange(0, CGraphTemplate::kMaxTicks);
        // With no graphs, the controls keep their default values and no button is checked.
        if (!m_graphs.isEmpty()) {
            CReportGraph &first = *m_graphs.first();
            m_gap->setValue(first.GetBarGap());
            // The chart keeps minus the number of minor ticks.
            m_spin->setValue(-first.GetTickCount(0));
            const int style = first.GetTickStyle();
            // A style outside 0 to 2 leaves all three buttons unchecked.
            if (style >= 0 && style < 3)
                m_tickStyles[style]->setChecked(true);
        }
    }
    // Each arrow, page or drag step works out the new gap, applies it, and moves the slider to
    // that gap.
    connect(m_gap, &QScrollBar::actionTriggered, this, [this](int action) {
        m_gap->setSliderPosition(ScrollGap(ScrollActionOf(action), m_gap->sliderPosition()));
    });
    connect(m_gap, &QScrollBar::sliderReleased, this, [this] { ScrollGap(KGraphScroll::EndScroll); });
    // The edit is read-only, so this fires only when the arrows step the count.
    connect(m_spin, &QSpinBox::textChanged, this, &CBarSettingsDlg::TakeTickCount);
    return true;
}

void CBarSettingsDlg::AddToolTips()
{
    AddToolTip(m_gap, QStringLiteral("Increasing this increases the gap between the graph bars which also serves to "
                                     "make the bars narrower, and vice versa"));
    if (m_edit)
        AddToolTip(m_edit, QStringLiteral("This is the number of ticks between each major tick in the graph.  Use the "
                                          "up and down controls to the right to increase or decrease this number "
                                          "respectively"));
    AddToolTip(m_spin, QStringLiteral("This increases or decreases the number of ticks between each major tick mark"));
    AddToolTip(m_tickStyles[0], QStringLiteral("This makes the tickmarks go completely through the graph axis"));
    AddToolTip(m_tickStyles[1], QStringLiteral("This keeps the tickmark inside the graph itself"));
    AddToolTip(m_tickStyles[2], QStringLiteral("This keeps the tickmark outside the graph"));
    AddToolTip(QStringLiteral("close"), QStringLiteral("Closes this dialog box"));
}

// The gap is returned so the action handler can place the slider on it.
int CBarSettingsDlg::ScrollGap(KGraphScroll::EAction action, int thumb)
{
    // The bar's value is still the position before the action.
    const int gap = KGraphScroll::NewPosition(action, m_gap->value(), m_gap->minimum(), m_gap->maximum(),
                                              m_gap->maximum(), kGapPage, thumb);
    ApplyGap(gap);
    return gap;
}

void CBarSettingsDlg::ApplyGap(int gap)
{
    {
        const QSignalBlocker quiet(m_gap);
        // The bar is moved quietly, so setting it emits no change signal while the gap is applied.
        m_gap->setValue(gap);
    }
    m_template.barGap = gap;
    for (CReportGraph *graph : m_graphs) {
        graph->SetBarGap(gap);
        graph->Refresh();
    }
}

void CBarSettingsDlg::TakeTickCount(const QString &text)
{
    // Read as a decimal number from its start; 0 when it does not begin with one.
    const int count = std::atoi(text.trimmed().toLatin1().constData());
    // The template keeps the count negated, as the chart does; each graph gets it positive. A
    // count of 3 stores -3 in the template and calls SetTickCount(0, 3).
    m_template.tickCount = -count;
    for (CReportGraph *graph : m_graphs) {
        // Axis 0 is the only axis this dialog sets.
        graph->SetTickCount(0, count);
        graph->Refresh();
    }
}

void CBarSettingsDlg::SetTickStyle(int style)
{
    // The style is stored as the radio index, 0 to 2.
    m_template.tickStyle = style;
    for (CReportGraph *graph : m_graphs) {
        graph->SetTickStyle(style);
        graph->Refresh();
    }
}
