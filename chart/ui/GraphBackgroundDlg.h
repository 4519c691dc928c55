#pragma once

#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "chart/ui/PatternItem.h"
#include "common/ui/ToolTipDialog.h"

#include <QAbstractButton>

class QGroupBox;
class QRadioButton;

// "Graph Background": the border of the graph and of its legend, the grid lines and the
// background colour of the window's charts. Every choice goes at once to every chart and
// into the graph template.
class CGraphBackgroundDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    static constexpr int kBorderStyles = 5;
    static constexpr int kGridStyles = 6;
    // The chart elements whose border the dialog sets.
    static constexpr int kGraphElement = 1;
    static constexpr int kLegendElement = 6;

    CGraphBackgroundDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent = nullptr);

    void AddToolTips() override;

    // One line across the middle of the item in the grid style's pen (grid style 5: none).
    virtual void DrawGridSample(int style, const SDrawItem &record) const;
    virtual void SetGridStyle(int style);
    // The grid group and its radio buttons are disabled (the samples still show their lines).
    virtual void DisableGridStyles();
    virtual void DisableLegendStyles();
    // The border style of a chart element on every chart and in the template.
    virtual void SetBorderStyle(int element, int style);
    // The background colour chosen in the colour list.
    void ChooseBackgroundColor();

    CPatternCombo *ColorCombo() const { return m_color; }

protected:
    bool OnInitDialog() override;

private:
    CPatternItem m_item;
    CReportGraphList m_graphs;
    CGraphTemplate &m_template;
    QRadioButton *m_graphBorders[kBorderStyles] = {};
    QRadioButton *m_legendBorders[kBorderStyles] = {};
    QRadioButton *m_gridStyles[kGridStyles] = {};
    QAbstractButton *m_samples[kGridStyles] = {};
    QGroupBox *m_legendGroup = nullptr;
    QGroupBox *m_gridGroup = nullptr;
    CPatternCombo *m_color = nullptr;
};

// The line sample beside a grid style's radio button: drawn by the dialog, clicking it does
// nothing.
class CGridSampleButton : public QAbstractButton
{
    Q_OBJECT
public:
    CGridSampleButton(const CGraphBackgroundDlg &dialog, int style, QWidget *parent);
    QSize sizeHint() const override { return QSize(48, 18); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CGraphBackgroundDlg &m_dialog;
    int m_style;
};
