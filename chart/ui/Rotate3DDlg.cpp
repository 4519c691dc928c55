/*
 * Drives the Rotate 3D dialog, where three scroll bars set the elevation, rotation and distance of
 * every graph in the list and of the graph template. The constructor only builds and lays out the
 * widgets. OnInitDialog sets the ranges, seeds the bars from the first graph, hides the side
 * controls for a pie, and only then connects the bars. Each bar action or thumb release reaches
 * Scroll, which gets the new position from NewScrollPos and pushes the converted value to every
 * graph and the template.
 */
#include "chart/ui/Rotate3DDlg.h"

#include "chart/ui/ChartDialogParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

CRotate3DDlg::CRotate3DDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent)
    : CToolTipDialog(parent), m_graphs(graphs), m_template(graphTemplate)
{
    setObjectName(QStringLiteral("rotate3DDialog"));
    setWindowTitle(QStringLiteral("Rotate 3D Graph"));
    auto label = [this](const QString &text, const QString &name, Qt::Alignment align) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(align);
        return l;
    };
    auto bar = [this](Qt::Orientation orientation, const QString &name) {
        auto *b = new QScrollBar(orientation, this);
        b->setObjectName(name);
        // The bars have no page size of their own.
        b->setPageStep(0);
        return b;
    };
    m_elevation = bar(Qt::Vertical, QStringLiteral("elevationBar"));
    m_elevation->setMinimumHeight(160);
    m_rotation = bar(Qt::Horizontal, QStringLiteral("rotationBar"));
    m_distance = bar(Qt::Horizontal, QStringLiteral("distanceBar"));
    m_rotation->setMinimumWidth(180);
    m_distance->setMinimumWidth(180);
    m_sideLabels = {label(QStringLiteral("Left"), QStringLiteral("leftLabel"), Qt::AlignLeft),
                    label(QStringLiteral("Right"), QStringLiteral("rightLabel"), Qt::AlignRight),
                    label(QStringLiteral("In"), QStringLiteral("inLabel"), Qt::AlignLeft),
                    label(QStringLiteral("Out"), QStringLiteral("outLabel"), Qt::AlignRight)};

    QPushButton *ok = MakeCloseButton(this, QStringLiteral("OK"), QStringLiteral("ok"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(label(QStringLiteral("Up"), QStringLiteral("upLabel"), Qt::AlignHCenter), 0, 0);
    layout->addWidget(m_elevation, 1, 0, 4, 1, Qt::AlignHCenter);
    layout->addWidget(label(QStringLiteral("Down"), QStringLiteral("downLabel"), Qt::AlignHCenter), 5, 0);
    layout->addWidget(m_sideLabels[0], 1, 1);
    layout->addWidget(m_sideLabels[1], 1, 2);
    layout->addWidget(m_rotation, 2, 1, 1, 2);
    layout->addWidget(m_sideLabels[2], 3, 1);
    layout->addWidget(m_sideLabels[3], 3, 2);
    layout->addWidget(m_distance, 4, 1, 1, 2);
    layout->addWidget(ok, 6, 0, 1, 3, Qt::AlignHCenter);
}

// setValue clamps to the range in force, so the ranges are set before the seeding values.
bool CRotate3DDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    m_elevation->setRange(0, kElevationRange);
    m_rotation->setRange(0, kSideRange);
    m_distance->setRange(0, kSideRange);
    // With an empty list the bars stay at their initial values and Scroll later loops over
    // nothing.
    if (!m_graphs.isEmpty()) {
        CReportGraph &first = *m_graphs.first();
        // The bar holds elevation + 29, e.g. elevation 15 shows as 44.
        m_elevation->setValue(first.GetElevation() + kElevationOffset);
        // For a pie only the elevation bar and its Up and Down labels stay visible.
        if (first.IsPie()) {
            m_rotation->hide();
            m_distance->hide();
            for (QLabel *label : m_sideLabels)
                label->hide();
        } else {
            m_rotation->setValue(first.GetRotation());
            // Integer halving drops the low bit: distance 41 shows as 20, and a later distance
            // move writes back 40.
            m_distance->setValue(first.GetDistance() / 2);
        }
    }
    for (QScrollBar *bar : {m_elevation, m_rotation, m_distance})
        Connect(bar);
    return true;
}

void CRotate3DDlg::Connect(QScrollBar *bar)
{
    // Qt has already moved the slider position for the action but has not yet applied the value.
    // Scroll sets the computed value, and resetting the slider position to it makes the value Qt
    // then applies the computed one.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
        // The bar's value is still the position before the action; its slider position the
        // thumb's.
        Scroll(bar, ScrollActionOf(action), bar->sliderPosition());
        bar->setSliderPosition(bar->value());
    });
    // A thumb release ends the drag; the thumb argument keeps its default of 0.
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar] { Scroll(bar, KGraphScroll::EndScroll); });
}

void CRotate3DDlg::AddToolTips()
{
    AddToolTip(m_distance, QStringLiteral("Brings the graph closer to you or moves it further away"));
    AddToolTip(m_elevation, QStringLiteral("Rotates the graph upwards or downwards"));
    AddToolTip(m_rotation, QStringLiteral("Rotates the graph left or right"));
    AddToolTip(QStringLiteral("ok"), QStringLiteral("Closes this dialog box"));
}

bool CRotate3DDlg::IsRotationBar(const QScrollBar *bar) const
{
    return bar == m_rotation;
}

int CRotate3DDlg::NewScrollPos(KGraphScroll::EAction action, int thumb, QScrollBar *bar)
{
    // The position comes from KGraphScroll, fed with the current value, the range, the page step
    // of 0 and the thumb position.
    const int position = KGraphScroll::NewPosition(action, bar->value(), bar->minimum(), bar->maximum(),
                                                   bar->maximum(), bar->pageStep(), thumb);
    // Signals stay blocked so that moving the bar to the computed position emits no valueChanged.
    const QSignalBlocker quiet(bar);
    bar->setValue(position);
    return position;
}

void CRotate3DDlg::Scroll(QScrollBar *bar, KGraphScroll::EAction action, int thumb)
{
    const int a = NewScrollPos(action, thumb, bar);
    if (bar == m_elevation) {
        // Bar 44 gives elevation 15.
        const int elevation = a - kElevationOffset;
        for (CReportGraph *graph : m_graphs) {
            graph->SetElevation(elevation);
            // The template is written inside the loop, so with no graphs it keeps its old
            // elevation.
            m_template.elevation = elevation;
            // A pie gets a full Refresh, other graphs only RefreshView.
            if (graph->IsPie())
                graph->Refresh();
            else
                graph->RefreshView();
        }
        return;
    }
    for (CReportGraph *graph : m_graphs) {
        // Any bar that is neither the elevation bar nor the rotation bar is treated as the
        // distance bar.
        if (IsRotationBar(bar)) {
            graph->SetRotation(a);
            m_template.rotation = a;
        } else {
            // Bar 20 gives distance 40.
            graph->SetDistance(2 * a);
            m_template.distance = 2 * a;
        }
        graph->RefreshView();
    }
}
