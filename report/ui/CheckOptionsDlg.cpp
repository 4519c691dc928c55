#include "report/ui/CheckOptionsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

CCheckOptionsDlg::CCheckOptionsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("checkOptionsDialog"));
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < MaxOptions; ++i) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("option%1").arg(i));
        layout->addWidget(box);
        m_boxes.append(box);
    }
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("note"));
    m_noteLabel->setTextFormat(Qt::PlainText);
    m_noteLabel->setWordWrap(true);
    layout->addWidget(m_noteLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CCheckOptionsDlg::AddOption(const QString &label, bool value, bool include)
{
    if (!include || label.isEmpty())
        return;
    m_labels.append(label);
    m_values.append(value);
}

bool CCheckOptionsDlg::GetValue(const QString &label) const
{
    const qsizetype i = m_labels.lastIndexOf(label);
    return i >= 0 && m_values[i];
}

// The texts go in before the dialog is shown, so that its first size fits the boxes and the
// whole wrapped note.
void CCheckOptionsDlg::setVisible(bool visible)
{
    if (visible && !isVisible())
        Fill();
    QDialog::setVisible(visible);
}

void CCheckOptionsDlg::Fill()
{
    setWindowTitle(m_caption);
    for (int i = 0; i < MaxOptions; ++i) {
        QCheckBox *box = m_boxes[i];
        const bool used = i < m_labels.size();
        box->setVisible(used);
        if (used) {
            box->setText(m_labels[i]);
            box->setChecked(m_values[i]);
        }
    }
    m_noteLabel->setText(m_note);
    // The note's own line breaks lay it out: the label is at least as wide as its longest line
    // (up to a cap, past which long lines wrap), so no line is broken a second time mid-way.
    const QFontMetrics metrics(m_noteLabel->font());
    int widest = 0;
    for (const QString &line : m_note.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    m_noteLabel->setMinimumWidth(std::min(widest + 2 * m_noteLabel->margin() + 2, MaxNoteWidth));
}

void CCheckOptionsDlg::accept()
{
    for (int i = 0; i < m_labels.size() && i < MaxOptions; ++i)
        m_values[i] = m_boxes[i]->isChecked();
    QDialog::accept();
}
