#include "common/ui/TextPromptDlg.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTextPromptDlg::CTextPromptDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("textPromptDialog"));
    setWindowTitle(QStringLiteral("Kelvo"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("answer"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CTextPromptDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTextPromptDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

void CTextPromptDlg::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

void CTextPromptDlg::accept()
{
    m_answer = m_edit->text();
    QDialog::accept();
}
