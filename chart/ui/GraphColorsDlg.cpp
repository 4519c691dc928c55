/*
 * Lets the user pick a colour and pattern for each series row of a set of report charts, or one
 * colour or pattern for all rows. A simpler list dialog picks one label's colour on the first
 * chart through a colour dialog. The constructor builds the rows; OnInitDialog decides how many
 * are used from the charts' labels and connects only those. Every choice goes through ApplyToRow,
 * which sets the value on each chart, refreshes it and stores it into the template list chosen by
 * ColorSlot or PatternSlot.
 */
#include "chart/ui/GraphColorsDlg.h"

#include "chart/ui/ChartDialogParts.h"
#include "common/ColorRef.h"
#include "common/ui/TitleRoom.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char *const kColorTip = "Click here to see and choose new colors.  Scroll down for more options";
const char *const kPatternTip = "Click here to see and choose new patterns.  Scroll down for more options";

} // namespace

CGraphColorsDlg::CGraphColorsDlg(const CReportGraphList &graphs, CGraphTemplate &graphTemplate, QWidget *parent)
    : CToolTipDialog(parent), m_graphs(graphs), m_template(graphTemplate)
{
    setObjectName(QStringLiteral("graphColorsDialog"));
    setWindowTitle(QStringLiteral("Graph Colors (Bar/Slice)"));
    auto *layout = new QGridLayout(this);
    for (int row = 0; row < kRows; ++row) {
        m_labels[row] = new QLabel(this);
        m_labels[row]->setObjectName(QStringLiteral("rowLabel%1").arg(row));
        m_labels[row]->setMinimumWidth(160);
        m_colors[row] = new CPatternCombo(this);
        m_colors[row]->setObjectName(QStringLiteral("rowColor%1").arg(row));
        m_colors[row]->SetDrawFunction(
            [this, row](const SDrawItem &record) { m_item.DrawColorItem(record, FirstGraphColor(row)); });
        m_patterns[row] = new CPatternCombo(this);
        m_patterns[row]->setObjectName(QStringLiteral("rowPattern%1").arg(row));
        m_patterns[row]->SetDrawFunction(
            [this, row](const SDrawItem &record) { m_item.DrawPatternItem(record, FirstGraphPattern(row)); });
        layout->addWidget(m_labels[row], row, 0);
        layout->addWidget(m_colors[row], row, 1);
        layout->addWidget(m_patterns[row], row, 2);
    }
    m_entireColor = new CPatternCombo(this);
    m_entireColor->setObjectName(QStringLiteral("entireColor"));
    // The entire-graph combos draw against row 0's values.
    m_entireColor->SetDrawFunction([this](const SDrawItem &record) { m_item.DrawColorItem(record, FirstGraphColor(0)); });
    m_entirePattern = new CPatternCombo(this);
    m_entirePattern->setObjectName(QStringLiteral("entirePattern"));
    m_entirePattern->SetDrawFunction(
        [this](const SDrawItem &record) { m_item.DrawPatternItem(record, FirstGraphPattern(0)); });
    layout->addWidget(new QLabel(QStringLiteral("Colors for Entire Graph"), this), kRows, 0, Qt::AlignRight);
    layout->addWidget(m_entireColor, kRows, 1);
    layout->addWidget(new QLabel(QStringLiteral("Patterns for Entire Graph"), this), kRows + 1, 0, Qt::AlignRight);
    layout->addWidget(m_entirePattern, kRows + 1, 2);
    QPushButton *close = MakeCloseButton(this);
    layout->addWidget(close, kRows + 2, 0, 1, 3, Qt::AlignHCenter);
}

bool CGraphColorsDlg::OnInitDialog()
{
    // The rows follow the longest label list of the graphs (the first of equal length).
    QStringList labels;
    for (CReportGraph *graph : m_graphs) {
        QStringList own;
        graph->GetLabels(own);
        // The strict comparison keeps the first of equally long lists: with lists of 3, 5 and 5
        // labels, the second graph's labels are used.
        if (own.size() > labels.size())
            labels = own;
    }
    // Rows past the label count stay empty and disabled. With no labels at all, m_rowsUsed is 0;
    // AddToolTips and the choose handlers also stop at this count.
    m_rowsUsed = std::min<int>(kRows, labels.size());
    for (int row = 0; row < kRows; ++row) {
        const bool used = row < m_rowsUsed;
        m_labels[row]->setText(used ? labels[row] : QString());
        if (used) {
            // The lists are filled before the signals are connected, so filling does not apply a
            // choice to the charts.
            m_item.FillColorList(m_colors[row]);
            m_item.FillPatternList(m_patterns[row]);
            connect(m_colors[row], &QComboBox::currentIndexChanged, this, [this, row] { ChooseRowColor(row); });
            connect(m_patterns[row], &QComboBox::currentIndexChanged, this, [this, row] { ChooseRowPattern(row); });
        }
        m_labels[row]->setEnabled(used);
        m_colors[row]->setEnabled(used);
        m_patterns[row]->setEnabled(used);
    }
    m_item.FillColorList(m_entireColor);
    m_item.FillPatternList(m_entirePattern);
    connect(m_entireColor, &QComboBox::currentIndexChanged, this, &CGraphColorsDlg::ChooseEntireColor);
    connect(m_entirePattern, &QComboBox::currentIndexChanged, this, &CGraphColorsDlg::ChooseEntirePattern);
    return CToolTipDialog::OnInitDialog();
}

void CGraphColorsDlg::AddToolTips()
{
    // Only used rows get tips; the entire-graph controls and the close button are found by their
    // object names.
    for (int row = 0; row < m_rowsUsed; ++row) {
        AddToolTip(m_colors[row], QString::fromLatin1(kColorTip));
        AddToolTip(m_patterns[row], QString::fromLatin1(kPatternTip));
    }
    AddToolTip(QStringLiteral("entireColor"),
               QStringLiteral("Click here to simultaneously change all bars/slices to the same color"));
    AddToolTip(QStringLiteral("entirePattern"),
               QStringLiteral("Click here to simultaneously change all bars/slices to the same pattern"));
    AddToolTip(QStringLiteral("close"),
               QStringLiteral("When you are finished customizing the colors, click here to close this dialog box"));
}

int CGraphColorsDlg::FirstGraphColor(int row) const
{
    return m_graphs.isEmpty() ? -1 : m_graphs.first()->GetSeriesColor(row);
}

int CGraphColorsDlg::FirstGraphPattern(int row) const
{
    return m_graphs.isEmpty() ? -1 : m_graphs.first()->GetSeriesPattern(row);
}

QList<int> &CGraphColorsDlg::ColorSlot()
{
    // Graph kinds 0 and 3 store colours in the slice list; other kinds use the gender or bar list,
    // according to genderFlag.
    if (m_template.graphKind == 0 || m_template.graphKind == 3)
        return m_template.sliceColors;
    return m_template.genderFlag ? m_template.genderColors : m_template.barColors;
}

QList<int> &CGraphColorsDlg::PatternSlot()
{
    // Patterns have no slice list: genderFlag alone picks the list.
    return m_template.genderFlag ? m_template.genderPatterns : m_template.patterns;
}

void CGraphColorsDlg::ApplyToRow(int row, int value, void (CReportGraph::*set)(int, int), QList<int> &slot)
{
    // A negative value, such as a combo with nothing chosen, changes nothing.
    if (row < 0 || row >= m_rowsUsed || value < 0)
        return;
    for (CReportGraph *graph : m_graphs) {
        (graph->*set)(row, value);
        graph->Refresh();
    }
    // Each chart gets the value, but the template keeps it only when its list already has that
    // row; the list is never grown.
    if (row < slot.size())
        slot[row] = value;
}

void CGraphColorsDlg::ChooseRowColor(int row)
{
    if (row >= 0 && row < m_rowsUsed)
        ApplyToRow(row, m_item.GetChosenColor(m_colors[row]), &CReportGraph::SetSeriesColor, ColorSlot());
}

void CGraphColorsDlg::ChooseRowPattern(int row)
{
    if (row >= 0 && row < m_rowsUsed)
        ApplyToRow(row, m_patterns[row]->currentIndex(), &CReportGraph::SetSeriesPattern, PatternSlot());
}

void CGraphColorsDlg::ChooseForEveryRow(const CPatternCombo *entire, CPatternCombo *const *rows,
                                        void (CGraphColorsDlg::*choose)(int))
{
    // The entire combo's index is copied into each row combo, so the row lists must hold the same
    // entries in the same order. Both are filled by the same FillColorList or FillPatternList
    // call.
    const int entry = entire->currentIndex();
    if (entry < 0)
        return;
    for (int row = 0; row < m_rowsUsed; ++row) {
        {
            // The blocker keeps the row's own currentIndexChanged handler from firing, so the
            // value is applied once, by the explicit call below, not twice.
            const QSignalBlocker quiet(rows[row]);
            rows[row]->setCurrentIndex(entry);
        }
        (this->*choose)(row);
        // The row combo is repainted so it shows the new entry.
        rows[row]->update();
    }
}

void CGraphColorsDlg::ChooseEntireColor()
{
    ChooseForEveryRow(m_entireColor, m_colors, &CGraphColorsDlg::ChooseRowColor);
}

void CGraphColorsDlg::ChooseEntirePattern()
{
    ChooseForEveryRow(m_entirePattern, m_patterns, &CGraphColorsDlg::ChooseRowPattern);
}

// ---- The drawn graphs' colour list ----

CGraphColorListDlg::CGraphColorListDlg(const CReportGraphList &graphs, QWidget *parent)
    : QDialog(parent), m_graphs(graphs)
{
    setObjectName(QStringLiteral("graphColorListDialog"));
    setWindowTitle(QStringLiteral("Click on a Label to Change its Graph Color"));
    KWindow::KeepTitleRoom(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("labelList"));
    if (!m_graphs.isEmpty()) {
        QStringList labels;
        m_graphs.first()->GetLabels(labels);
        m_list->addItems(labels);
    }
    // The clicked item's row is the series position; a row that is not found gives -1, which
    // ChooseColorFor ignores.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ChooseColorFor(m_list->row(item)); });
    QPushButton *close = MakeCloseButton(this, QStringLiteral("Close"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

void CGraphColorListDlg::ChooseColorFor(int position)
{
    // Only the first chart is read and changed, whatever the list holds.
    if (m_graphs.isEmpty() || position < 0)
        return;
    // The dialog opens at the label's colour as drawn now.
    QColorDialog dialog(ColorFromRef(static_cast<KColorRef>(m_graphs.first()->GetSeriesColor(position))), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The selected colour is converted back to a colour reference and stored as an int; cancelling
    // the dialog leaves the chart untouched.
    m_graphs.first()->SetSeriesColor(position, static_cast<int>(RefFromColor(dialog.selectedColor())));
    m_graphs.first()->Refresh();
}
