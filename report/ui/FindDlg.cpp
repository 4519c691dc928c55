#include "report/ui/FindDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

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
    const QWidget *owner = parentWidget();
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
    const QScreen *screen = owner ? owner->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), frameGeometry().size());
    move(ChoosePlace(available, ownerFrame, frameGeometry().size(), m_keepClear));
}

QPoint CFindDlg::ChoosePlace(const QRect &screen, const QRect &owner, const QSize &size, const QList<QRect> &keepClear)
{
    constexpr int gap = 4;
    int x = owner.isValid() ? owner.left() + (owner.width() - size.width()) / 2 : screen.left();
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));

    QList<int> heights;
    for (const QRect &area : keepClear)
        heights.append(area.bottom() + 1 + gap);
    for (const QRect &area : keepClear)
        heights.append(area.top() - gap - size.height());
    heights.append(screen.top());
    if (owner.isValid())
        heights.append(owner.bottom() + 1 - size.height());
    for (int y : std::as_const(heights)) {
        const QRect box(QPoint(x, y), size);
        if (!screen.contains(box))
            continue;
        const bool covers = std::any_of(keepClear.begin(), keepClear.end(),
                                        [&](const QRect &area) { return area.intersects(box); });
        if (!covers)
            return box.topLeft();
    }
    return QPoint(x, screen.top());
}
