/*
 * Presents two lists built from the same range labels, one holding start parts and one end parts,
 * and turns the two picked rows into a CRange of label indexes. SetLabels and SetInitialLabels
 * have to come before the dialog is shown, since OnInitDialog, run on first show, splits the
 * labels and fills both lists. accept keeps the dialog open until both lists have a selection, and
 * the getters then map the range back to labels.
 */
#include "common/ui/RangeDlg.h"

#include "common/ui/QtUserNotifier.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CRangeDlg::CRangeDlg(const QString &caption, QWidget *parent, IUserNotifier *notifier)
    : CToolTipDialog(parent), m_caption(caption), m_notifier(notifier)
{
    // With no notifier passed in, the dialog makes and owns one parented to itself.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    setObjectName(QStringLiteral("rangeDialog"));
    setWindowTitle(QStringLiteral("Age Range"));
    m_startList = new QListWidget(this);
    m_startList->setObjectName(QStringLiteral("startList"));
    m_endList = new QListWidget(this);
    m_endList->setObjectName(QStringLiteral("endList"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CRangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRangeDlg::reject);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Start Range:"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("End Range:"), this), 0, 1);
    layout->addWidget(m_startList, 1, 0);
    layout->addWidget(m_endList, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

CRangeDlg::~CRangeDlg() = default;

void CRangeDlg::SetInitialLabels(const QString &start, const QString &end)
{
    m_initialStart = start;
    m_initialEnd = end;
}

void CRangeDlg::AddToolTips()
{
    AddToolTip(QStringLiteral("ok"), QStringLiteral("Accepts the selections you made and runs the report, "
                                                     "highlighting the age ranges you selected"));
    AddToolTip(QStringLiteral("cancel"), QStringLiteral("Cancels the report"));
}

bool CRangeDlg::OnInitDialog()
{
    // The base call first creates the tooltip helper and calls AddToolTips; without it the
    // AddToolTip calls would have nothing to add to.
    CToolTipDialog::OnInitDialog();
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    SplitRangeLabels(m_labels, m_starts, m_ends);
    FillList(m_initialStart, m_starts, m_startList);
    FillList(m_initialEnd, m_ends, m_endList);
    return true;
}

void CRangeDlg::SplitRangeLabels(const QStringList &labels, QStringList &starts, QStringList &ends)
{
    starts.clear();
    ends.clear();
    // Each label adds exactly one start and one end, so row i of either list stands for label i.
    for (const QString &label : labels) {
        const int dash = label.indexOf(QLatin1Char('-'));
        const int plus = label.indexOf(QLatin1Char('+'));
        // The first of "-" or "+" splits the label: "18-24" gives "18" and "24"; "65+" gives "65"
        // and an empty end that becomes "PLUS"; "1+2-3" gives "1" and "2-3".
        int at = -1;
        if (dash >= 0 && plus >= 0)
            at = qMin(dash, plus);
        else
            at = dash >= 0 ? dash : plus;
        if (at < 0) {
            starts.append(label);
            ends.append(label);
            continue;
        }
        starts.append(label.left(at));
        const QString end = label.mid(at + 1);
        ends.append(end.isEmpty() ? QStringLiteral("PLUS") : end);
    }
}

void CRangeDlg::FillList(const QString &selected, const QStringList &labels, QListWidget *list)
{
    list->clear();
    for (const QString &label : labels) {
        list->addItem(label);
        if (label == selected)
            list->setCurrentRow(list->count() - 1);
    }
}

void CRangeDlg::accept()
{
    // A current item that is not selected counts as no pick, shown as -1.
    const int a = m_startList->currentItem() && m_startList->currentItem()->isSelected() ? m_startList->currentRow() : -1;
    const int b = m_endList->currentItem() && m_endList->currentItem()->isSelected() ? m_endList->currentRow() : -1;
    if (a < 0 || b < 0) {
        m_notifier->ShowMessage(QStringLiteral("You must pick a starting AND ending range"));
        return;
    }
    // Rows index the labels directly, and the smaller one becomes the start: start row 4 with end
    // row 1 gives the range 1 to 4.
    m_range = CRange(qMin(a, b), qMax(a, b));
    CToolTipDialog::accept();
}

QString CRangeDlg::GetStartLabel() const
{
    // QStringList::value gives an empty string for an index outside the labels instead of failing.
    return m_labels.value(m_range.GetStart());
}

QString CRangeDlg::GetEndLabel() const
{
    return m_labels.value(m_range.GetEnd());
}

void CRangeDlg::GetSelectedLabels(QStringList &out) const
{
    out.clear();
    // Both ends are bounded, so a range reaching past the labels or below zero yields only the
    // labels that exist.
    for (int i = m_range.GetStart(); i <= m_range.GetEnd() && i < m_labels.size(); ++i) {
        if (i >= 0)
            out.append(m_labels.at(i));
    }
}
