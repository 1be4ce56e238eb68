/*
 * Converts a double to int, either rounding halves to even or dropping the fraction, clamping to
 * int's range and turning NaN into 0.
 */
#include "layout/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

int RoundHalfEven(double v) {
    const double r = std::floor(v);
    const double diff = v - r;
    double result = r;
    // An exact half rounds up only from an odd floor: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0
    // because its floor of -1 is odd.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0))
        result = r + 1;
    if (std::isnan(result))
        return 0;
    return int(std::clamp(result, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

int TruncToInt(double v) {
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}
