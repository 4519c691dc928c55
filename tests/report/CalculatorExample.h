#pragma once

#include "report/CalculatorValues.h"

namespace KTest {

// c0 = $1,000 a spender per year, c3 = 50,000 spenders reached, and 40 % margin, 2 % become
// customers, 10 % of revenue into advertising: margin $400 (40 % of 1,000), customers 1,000
// (2 % of 50,000), revenue $400,000 (1,000 × 400), advertising $40,000 (10 % of 400,000).
inline CCalculatorValues CalculatorExample()
{
    CCalculatorValues values;
    values.Set(0, 1000);
    values.Set(3, 50000);
    values.Set(1, 40);
    values.Set(4, 2);
    values.Set(7, 10);
    values.Recalculate();
    return values;
}

} // namespace KTest
