/*
 * Asks for one line of text in a QLineEdit, with an optional label over it taken from the caption.
 * OK copies the edit's text into the answer; Cancel leaves it unset, so GetText stays empty unless
 * OK was pressed.
 */
#include "common/ui/TextPromptDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTextPromptDlg::CTextPromptDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("textPromptDialog"));
    setWindowTitle(QStringLiteral("Kelvo"));
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    // The prompt label stays hidden until SetCaption gives a non-empty caption.
    m_prompt->hide();
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("answer"));
    m_prompt->setBuddy(m_edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CTextPromptDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTextPromptDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

void CTextPromptDlg::SetCaption(const QString &caption)
{
    // An empty caption is still stored, but title and prompt keep what they had, so a prompt shown
    // earlier stays shown.
    m_caption = caption;
    if (caption.isEmpty())
        return;
    setWindowTitle(caption);
    // The caption says what to type: it stands over the box as its prompt too.
    m_prompt->setText(caption + QLatin1Char(':'));
    m_prompt->show();
}

void CTextPromptDlg::accept()
{
    // The text is read only when OK is pressed.
    m_answer = m_edit->text();
    QDialog::accept();
}
