#pragma once

#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "chart/ui/PatternItem.h"
#include "common/ui/ToolTipDialog.h"

#include <QDialog>

class QLabel;
class QListWidget;

// "Graph Colors (Bar/Slice)": the colour and fill pattern of each bar, slice or data set of
// the window's charts, a row for each of the first ten labels, and one colour and one pattern
// for them all. Every choice goes at once to every chart and into the graph template.
class CGraphColorsDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    CGraphColorsDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent = nullptr);

    void AddToolTips() override;

    // The colour (pattern) chosen in a row's combo box, on every chart and in the template.
    void ChooseRowColor(int row);
    void ChooseRowPattern(int row);
    // The colour (pattern) chosen for the entire graph, row by row; rows without a label
    // are left alone.
    void ChooseEntireColor();
    void ChooseEntirePattern();

    CPatternCombo *ColorCombo(int row) const { return m_colors[row]; }
    CPatternCombo *PatternCombo(int row) const { return m_patterns[row]; }
    int RowCount() const { return m_rowsUsed; }

protected:
    bool OnInitDialog() override;

private:
    // The template list a row's colour is kept in: slice colours for pies and stacked bars,
    // gender colours for the male, female and total view, bar colours otherwise.
    QList<int> &ColorSlot();
    QList<int> &PatternSlot();
    // The value on every chart and in the template list, at the row.
    void ApplyToRow(int row, int value, void (CReportGraph::*set)(int, int), QList<int> &slot);
    // The entire-graph combo's entry given to every row's combo, and chosen there.
    void ChooseForEveryRow(const CPatternCombo *entire, CPatternCombo *const *rows, void (CGraphColorsDlg::*choose)(int));
    int FirstGraphColor(int row) const;
    int FirstGraphPattern(int row) const;

    CPatternItem m_item;
    CReportGraphList m_graphs;
    CGraphTemplate &m_template;
    QLabel *m_labels[kRows] = {};
    CPatternCombo *m_colors[kRows] = {};
    CPatternCombo *m_patterns[kRows] = {};
    CPatternCombo *m_entireColor = nullptr;
    CPatternCombo *m_entirePattern = nullptr;
    int m_rowsUsed = 0;
};

// The colour list of the program's own drawn graphs: clicking a label opens the colour
// dialog, and the colour chosen there becomes that label's colour on the first graph.
class CGraphColorListDlg : public QDialog
{
    Q_OBJECT
public:
    CGraphColorListDlg(const CReportGraphList &graphs, QWidget *parent = nullptr);

    // Opens the colour dialog for the label at the position; OK sets its colour.
    void ChooseColorFor(int position);
    QListWidget *List() const { return m_list; }

private:
    CReportGraphList m_graphs;
    QListWidget *m_list = nullptr;
};
