/*
 * Helpers that size, scroll, measure and paint Qt widgets. Each function stands alone, except that
 * PaintLinkText takes its text from GetTrimmedWindowText and TextFitsWindow measures against
 * GetClientWidth. ReportLabelOverflowLater does not notify during the current call: it posts a
 * zero-delay timer, so the notifier runs once control is back in the event loop, and only while
 * the window still exists.
 */
#include "common/ui/WindowHelpers.h"

#include "common/DrawHelpers.h"
#include "common/TextLabel.h"
#include "common/UserNotifier.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace KWindow {

QRect GetWorkAreaRect()
{
    QRect area;
    // With no primary screen the area stays a default QRect, and its bottom is still lowered by
    // 10.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    area.setBottom(area.bottom() - 10);
    return area;
}

QString GetTrimmedWindowText(const QWidget *window)
{
    if (!window)
        return QString();
    QString text;
    // Each widget type is tried in turn, and the first match gives the text; a widget of none of
    // these types falls back to its window title.
    if (const auto *label = qobject_cast<const QLabel *>(window))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(window))
        text = button->text();
    else if (const auto *line = qobject_cast<const QLineEdit *>(window))
        text = line->text();
    else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(window))
        text = plain->toPlainText();
    else if (const auto *rich = qobject_cast<const QTextEdit *>(window))
        text = rich->toPlainText();
    else if (const auto *group = qobject_cast<const QGroupBox *>(window))
        text = group->title();
    else
        text = window->windowTitle();
    return text.trimmed();
}

void CenterListBoxItem(QListWidget *list, int index)
{
    if (!list || index < 0 || index >= list->count())
        return;
    // Row 0's height stands for every row, and qMax keeps the divisor at least 1 when the hint is
    // 0 or negative. Example: a viewport of 100 px with 20 px rows shows 5 rows, so index 7 gives
    // top 5 and row 7 sits third of five.
    const int rowHeight = qMax(1, list->sizeHintForRow(0));
    const int visibleRows = list->viewport()->height() / rowHeight;
    const int top = index - visibleRows / 2;
    // When top is 0 or less the list is left unscrolled.
    if (top > 0)
        list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
}

void OpenTallForRows(QWidget *window, const QAbstractItemView *list, int rows)
{
    const QAbstractItemModel *model = list->model();
    // Never more rows than the model has; no model, or an empty one, leaves the window as it is.
    const int count = model ? std::min(rows, model->rowCount()) : 0;
    if (count <= 0)
        return;
    // The font height is the floor, for a row hint that is missing or smaller than the text.
    const int rowHeight = std::max(list->sizeHintForRow(0), list->fontMetrics().height());
    // The height the list lacks. Example: 8 rows of 18 px and a frame of 1 need 146 px; with a
    // list hint of 100 the window grows by 46.
    const int extra = count * rowHeight + 2 * list->frameWidth() - list->sizeHint().height();
    if (extra <= 0)
        return;
    const QSize hint = window->sizeHint();
    int height = hint.height() + extra;
    // The window's frame and the panels take some of the screen.
    if (const QScreen *screen = window->screen())
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    // The window never ends up narrower than its current width or its hint, nor shorter than its
    // hint.
    window->resize(std::max(window->width(), hint.width()), std::max(height, hint.height()));
}

int GetClientWidth(const QWidget *window)
{
    return window ? window->contentsRect().width() : 0;
}

bool TextFitsWindow(const QWidget *window, const QString &text)
{
    if (!window)
        return false;
    // The comparison is strict, so a text exactly as wide as the contents rect does not fit.
    return window->fontMetrics().horizontalAdvance(text) < GetClientWidth(window);
}

void PaintLinkText(const QWidget *window, QPainter &painter)
{
    const QRect client = window->rect();
    // The frame is drawn first, so the text is painted over its fill.
    KDraw::DrawFrame3d(painter, client, window->palette().color(QPalette::Base));
    QFont font = window->font();
    font.setUnderline(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 255));
    // Opaque mode fills the glyphs' background with the base colour.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(window->palette().color(QPalette::Base));
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(GetTrimmedWindowText(window), Qt::ElideRight, client.width());
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

void ReportLabelOverflowLater(QWidget *window, CTextLabel &label, IUserNotifier &notifier)
{
    const QString report = label.TakeOverflowReport();
    if (report.isEmpty())
        return;
    // The caller must keep the notifier alive until the timer fires, since it is captured by
    // reference.
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard, report, &notifier] {
        if (guard)
            notifier.ShowMessage(report);
    });
}

} // namespace KWindow
