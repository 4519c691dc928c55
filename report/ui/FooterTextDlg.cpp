/*
 * Edits a copy of a text element in a dialog with two line fields and a "&Font" button. The
 * constructor copies the element, builds the layout and fills the fields from the copy's first two
 * lines. The font button runs a footer font dialog, and its chosen font goes into the copy as soon
 * as that dialog's OK is pressed. The typed lines are written into the copy only in accept, and
 * the caller reads the copy through GetResult.
 */
#include "report/ui/FooterTextDlg.h"

#include "report/ui/PlainFontDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFooterTextDlg::CFooterTextDlg(const CTextElement &element, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("footerTextDialog"));
    setWindowTitle(QStringLiteral("New Footer Text"));
    // The copy is taken before the fields are filled, so the caller's element is not touched by
    // anything done in the dialog.
    m_element.CopyFrom(element);

    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("Type one or two lines of footer text. The printed text is made as "
                                           "large as the space on the printout allows."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *form = new QFormLayout;
    m_line1 = new QLineEdit(this);
    m_line1->setObjectName(QStringLiteral("line1"));
    m_line2 = new QLineEdit(this);
    m_line2->setObjectName(QStringLiteral("line2"));
    form->addRow(QStringLiteral("Line 1:"), m_line1);
    form->addRow(QStringLiteral("Line 2:"), m_line2);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *font = buttons->addButton(QStringLiteral("&Font"), QDialogButtonBox::ActionRole);
    font->setObjectName(QStringLiteral("fontButton"));
    connect(font, &QPushButton::clicked, this, &CFooterTextDlg::OnFont);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const QStringList lines = m_element.Lines();
    if (!lines.isEmpty())
        m_line1->setText(lines.at(0));
    if (lines.size() >= 2)
        m_line2->setText(lines.at(1));
}

bool CFooterTextDlg::RunFontDialog(QFont &font)
{
    CFooterFontDlg dialog(this);
    QFont start = m_element.Font();
    // The dialog always opens at 10 points, whatever size the element's font has.
    start.setPointSize(10);
    dialog.setCurrentFont(start);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // ChosenFont also sets the size to 10 points, so the element's font size never comes from this
    // dialog.
    font = dialog.ChosenFont();
    return true;
}

void CFooterTextDlg::OnFont()
{
    QFont font;
    if (RunFontDialog(font))
        m_element.SetFont(font);
}

void CFooterTextDlg::accept()
{
    m_element.SetLinesFromControls({m_line1, m_line2});
    QDialog::accept();
}
