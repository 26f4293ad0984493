// A step to the next representable double below a value.
#pragma once

#include <cmath>
#include <limits>

namespace tobiro::data {

// NaN and minus infinity stay; plus infinity becomes the largest finite
// double; both zeros become the negative value of smallest magnitude.
inline double next_double_down(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

}  // namespace tobiro::data
