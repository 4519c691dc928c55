#include "selection/ComboReload.h"

#include <gtest/gtest.h>

namespace {

// Combos follow their names when the store is read again; a name used twice pairs its combos
// in order, and a combo whose name is gone (or gone once too often) has nowhere to go.
TEST(ComboReload, CombosFollowTheirNames)
{
    const struct
    {
        QStringList before, after;
        CComboMoves moves;
    } cases[] = {
        {{"A", "B", "C"}, {"A", "B", "C"}, {0, 1, 2}},
        {{"A", "B", "C"}, {"B", "C"}, {-1, 0, 1}},      // the first deleted
        {{"A", "B"}, {"B", "NEW", "A"}, {2, 0}},        // reordered, one added
        {{"A", "A", "B"}, {"B", "A"}, {1, -1, 0}},      // one of two of a name deleted
        {{}, {"A"}, {}},                                // read for the first time
        {{"A"}, {}, {-1}},                              // the file gone
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.join(',').toStdString() + " -> " + c.after.join(',').toStdString());
        EXPECT_EQ(ComboMovesBetween(c.before, c.after), c.moves);
    }
}

} // namespace
