#pragma once

#include <QRect>
#include <QString>

class CTextLabel;
class QAbstractItemView;
class IUserNotifier;
class QListWidget;
class QPainter;
class QWidget;

// Small helpers for windows and their controls.
namespace KWindow {

// The desktop's work area (without panels) with its bottom raised by 10 pixels.
QRect GetWorkAreaRect();

// A window's text (a label's or button's text, an edit's contents, else the window title)
// without leading and trailing white space.
QString GetTrimmedWindowText(const QWidget *window);

// Scrolls the list so that the row sits in the middle of the visible rows, when there are
// enough rows above it to do so.
void CenterListBoxItem(QListWidget *list, int index);

// Gives the window, before it is first shown, the height at which the list in its layout shows
// the rows (all of its rows when it has fewer) as far as the screen's work area allows, so that
// a long list does not open in a few rows of a short window.
void OpenTallForRows(QWidget *window, const QAbstractItemView *list, int rows);

int GetClientWidth(const QWidget *window);

// Whether the text, in the window's font, is narrower than the window's inside.
bool TextFitsWindow(const QWidget *window, const QString &text);

// Paints a window as a link: a sunken frame filled with the window colour, then the window's
// text underlined in pure blue, centred on one line and cut with "..." when too long.
void PaintLinkText(const QWidget *window, QPainter &painter);

// After a paint in which the label's text did not fit, shows the report once, through the
// notifier, when control is back in the event loop (never from inside the paint).
void ReportLabelOverflowLater(QWidget *window, CTextLabel &label, IUserNotifier &notifier);

} // namespace KWindow
