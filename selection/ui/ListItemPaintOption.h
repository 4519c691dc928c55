#pragma once

#include "selection/ListItemPaint.h"

class QStyleOptionViewItem;

// The paint set of a list entry from the view's style option (its palette and selected state).
CListItemPaint ListItemPaintFor(const QStyleOptionViewItem &option);
