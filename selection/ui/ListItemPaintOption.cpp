/*
 * Builds a paint set from a view item's palette and its selected flag.
 */
#include "selection/ui/ListItemPaintOption.h"

#include <QStyle>
#include <QStyleOptionViewItem>

CListItemPaint ListItemPaintFor(const QStyleOptionViewItem &option)
{
    return CListItemPaint(option.palette, option.state.testFlag(QStyle::State_Selected));
}
