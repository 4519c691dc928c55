#include "report/ui/FindDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CFindDlg::CFindDlg(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("findText"));
    auto *next = new QPushButton(QStringLiteral("&Next"), this);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Find:"), this));
    layout->addWidget(m_edit, 1);
    layout->addWidget(next);
    layout->addWidget(close);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { Reset(); });
    connect(next, &QPushButton::clicked, this, &CFindDlg::OnNext);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    Reset();
}

void CFindDlg::Reset()
{
    m_position = 0;
    m_count = 0;
    m_text.clear();
}

void CFindDlg::OnNext()
{
    m_text = m_edit->text().toUpper().trimmed();
    emit NextRequested();
}

void CFindDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // At the top of the screen, centred across the owner's width.
    const QWidget *owner = parentWidget();
    const int ownerWidth = owner ? owner->frameGeometry().width() : 0;
    const int ownerLeft = owner ? owner->frameGeometry().left() : 0;
    move(ownerLeft + (ownerWidth - frameGeometry().width()) / 2, 0);
}
