#pragma once

#include "common/Numbers.h"

#include <QString>

#include <algorithm>

// The text a schedule row's edit opens with for a value: the whole number (at most nine
// digits) without the blanks a field width would add.
inline QString ScheduleEditText(double value)
{
    return KNum::Format("%3.0f", std::min(value, 999999999.0)).trimmed();
}
