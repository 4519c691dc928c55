#pragma once

#include "chart/GraphScroll.h"
#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "common/ui/ToolTipDialog.h"

class QLabel;
class QScrollBar;

// "Rotate 3D Graph": the elevation, rotation and distance of the charts' three-dimensional
// view, each on a scroll bar. Every move goes at once to every chart and into the graph
// template. A pie offers only the elevation.
class CRotate3DDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    // The elevation bar shows the elevation + 29 (0 to 90: elevations -29 to 61); the
    // distance bar half the distance (0 to 44: distances 0 to 88).
    static constexpr int kElevationOffset = 29;
    static constexpr int kElevationRange = 90;
    static constexpr int kSideRange = 44;

    CRotate3DDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent = nullptr);

    void AddToolTips() override;

    virtual bool IsRotationBar(const QScrollBar *bar) const;
    // The bar's new position for a scroll action, set on the bar and returned. The bars have
    // no page size: a page click leaves the position where it is.
    virtual int NewScrollPos(KGraphScroll::EAction action, int thumb, QScrollBar *bar);
    // A scroll action on one of the bars, applied to every chart and to the template.
    void Scroll(QScrollBar *bar, KGraphScroll::EAction action, int thumb = 0);

    QScrollBar *ElevationBar() const { return m_elevation; }
    QScrollBar *RotationBar() const { return m_rotation; }
    QScrollBar *DistanceBar() const { return m_distance; }

protected:
    bool OnInitDialog() override;

private:
    void Connect(QScrollBar *bar);

    QScrollBar *m_elevation = nullptr;
    QScrollBar *m_rotation = nullptr;
    QScrollBar *m_distance = nullptr;
    QList<QLabel *> m_sideLabels;
    CReportGraphList m_graphs;
    CGraphTemplate &m_template;
};
