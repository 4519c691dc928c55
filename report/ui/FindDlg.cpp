/*
 * Runs the modeless Find box. Next stores the upper-cased, trimmed text and emits NextRequested
 * for the owner to search; any change to the field resets the position, count and text. On its
 * first showing, the box places itself with ChoosePlace, centred over its owner and clear of the
 * areas set by SetKeepClear. Frame margins let the outer frame, not just the inside, be kept on
 * the screen and clear.
 */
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
    // Reset also clears m_text, so after typing GetText is empty until Next is pressed again.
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

namespace {
// The margins of the window manager's frame around a window; none before it has a frame.
QMargins FrameMargins(const QWidget *window)
{
    // For example, a frame at (0,0) around an inside at (8,31) gives left and top margins of 8 and
    // 31.
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                    frame.bottom() - inside.bottom());
}
} // namespace

void CFindDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placement happens only on the first show; later shows keep wherever the box was left.
    if (m_placed)
        return;
    m_placed = true;
    const QWidget *owner = parentWidget();
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
    const QScreen *screen = owner ? owner->screen() : this->screen();
    // With no screen, the available area is just the box's own frame size at the origin.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), frameGeometry().size());
    // Opening for the first time, the box has no frame yet, while the window manager gives it
    // one much as it gave the owner: the owner's frame stands in for the box's own.
    QMargins frame = FrameMargins(this);
    if (frame.isNull() && owner)
        frame = FrameMargins(owner);
    setGeometry(QRect(ChoosePlace(available, ownerFrame, size(), frame, m_keepClear), size()));
}

QPoint CFindDlg::ChoosePlace(const QRect &screen, const QRect &owner, const QSize &size, const QMargins &frame,
                             const QList<QRect> &keepClear)
{
    constexpr int gap = 4;
    const QSize outer = size.grownBy(frame);
    // For example, an owner at left 100 and 800 wide with an outer width of 400 gives x = 100 +
    // 200 = 300. The next line keeps the frame within the screen's width; when it is wider than
    // the screen, the screen's left edge wins.
    int x = owner.isValid() ? owner.left() + (owner.width() - outer.width()) / 2 : screen.left();
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - outer.width()));

    // Heights are tried in this order: below each area with a 4-pixel gap, then above each area,
    // then the screen's top, then the owner's bottom.
    QList<int> heights;
    for (const QRect &area : keepClear)
        heights.append(area.bottom() + 1 + gap);
    for (const QRect &area : keepClear)
        heights.append(area.top() - gap - outer.height());
    heights.append(screen.top());
    if (owner.isValid())
        heights.append(owner.bottom() + 1 - outer.height());
    // The tested boxes are the outer frame; the point returned is the inside's top-left, offset by
    // the frame's left and top margins.
    const QPoint inside(frame.left(), frame.top());
    for (int y : std::as_const(heights)) {
        const QRect box(QPoint(x, y), outer);
        if (!screen.contains(box))
            continue;
        const bool covers = std::any_of(keepClear.begin(), keepClear.end(),
                                        [&](const QRect &area) { return area.intersects(box); });
        if (!covers)
            return box.topLeft() + inside;
    }
    // When no height fits, x is kept and the frame goes to the screen's top, even if it covers an
    // area.
    return QPoint(x, screen.top()) + inside;
}
