/*
 * Asks for one whole number in a dialog with a label, an edit box, a description and OK and Cancel
 * buttons. Pressing OK runs accept. Until the text is an int between Lowest and Highest, accept
 * keeps the dialog open and shows a message through the notifier. Only then is the value stored
 * and the dialog accepted.
 */
#include "common/ui/NumberEntryDlg.h"

#include "common/ui/QtUserNotifier.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

CNumberEntryDlg::CNumberEntryDlg(const QString &caption, const QString &label, const QString &initialText,
                                 const QString &description, QWidget *parent, IUserNotifier *notifier)
    : QDialog(parent), m_notifier(notifier)
{
    // Without a notifier from the caller, the dialog makes its own and holds it until the dialog
    // is destroyed.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    setObjectName(QStringLiteral("numberEntryDialog"));
    setWindowTitle(caption);

    auto *labelText = new QLabel(label, this);
    labelText->setObjectName(QStringLiteral("numberLabel"));
    labelText->setTextFormat(Qt::PlainText);
    m_edit = new QLineEdit(initialText, this);
    m_edit->setObjectName(QStringLiteral("numberEdit"));
    auto *descriptionText = new QLabel(description, this);
    descriptionText->setObjectName(QStringLiteral("descriptionText"));
    descriptionText->setTextFormat(Qt::PlainText);
    descriptionText->setWordWrap(true);
    descriptionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionText->setMinimumHeight(4 * fontMetrics().height());

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CNumberEntryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNumberEntryDlg::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(labelText, 0, 0);
    layout->addWidget(m_edit, 0, 1);
    layout->addWidget(descriptionText, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2, Qt::AlignLeft);
    setMinimumWidth(280);
    // The text is selected, so the first key typed replaces the initial text.
    m_edit->selectAll();
}

CNumberEntryDlg::~CNumberEntryDlg() = default;

void CNumberEntryDlg::accept()
{
    // An optional sign and digits, with blanks around them; anything else is no whole number.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    const QString text = m_edit->text();
    bool fits = false;
    // fits is false when the number overflows 64 bits. "3000000000" fits here but exceeds INT_MAX
    // and gets the first message, while " -7 " passes the pattern and converts to -7.
    const qlonglong value = text.trimmed().toLongLong(&fits);
    if (!wholeNumber.match(text).hasMatch() || !fits || value < INT_MIN || value > INT_MAX) {
        Refuse(QStringLiteral("Please enter an integer."));
        return;
    }
    if (value < Lowest || value > Highest) {
        Refuse(QStringLiteral("Please enter an integer between %1 and %2.").arg(Lowest).arg(Highest));
        return;
    }
    m_value = static_cast<int>(value);
    QDialog::accept();
}

void CNumberEntryDlg::Refuse(const QString &message)
{
    // The dialog stays open, and focus and selection return to the edit so the user can retype at
    // once.
    m_notifier->ShowMessage(message);
    m_edit->setFocus();
    m_edit->selectAll();
}
