#pragma once

#include "chart/GraphScroll.h"
#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "common/ui/ToolTipDialog.h"

class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;

// "Bar Graph Size/Width": the gap between the bars, the number of minor tick marks between
// the major ones and where the tick marks go. Every change goes at once to every chart and
// into the graph template.
//
// The tick count shown is the number of minor ticks; the charts and the template keep minus
// that number, so a count chosen, saved, loaded and shown again is the same count.
class CBarSettingsDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxGap = 100;
    static constexpr int kGapPage = 10;

    CBarSettingsDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent = nullptr);

    void AddToolTips() override;
    virtual void SetTickStyle(int style);

    // The bar gap after a scroll action of its bar, on every chart and in the template.
    int ScrollGap(KGraphScroll::EAction action, int thumb = 0);
    // The tick count typed (or stepped) into the count box, read as a number.
    void TakeTickCount(const QString &text);

    QScrollBar *GapBar() const { return m_gap; }
    QSpinBox *TickSpin() const { return m_spin; }

protected:
    bool OnInitDialog() override;

private:
    void ApplyGap(int gap);

    QSpinBox *m_spin = nullptr;
    QLineEdit *m_edit = nullptr;
    QScrollBar *m_gap = nullptr;
    QRadioButton *m_tickStyles[3] = {};
    CReportGraphList m_graphs;
    CGraphTemplate &m_template;
};
