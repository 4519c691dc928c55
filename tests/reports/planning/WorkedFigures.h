#pragma once

#include <gtest/gtest.h>

#include <cmath>

// A computed figure against one worked out by hand, within the precision the working quotes
// (six significant digits).
#define EXPECT_FIGURE(actual, expected) EXPECT_NEAR(actual, expected, std::abs(expected) * 5e-6)
