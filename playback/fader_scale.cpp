#include "playback/fader_scale.h"

#include <cmath>

namespace {

// Cut toward zero; a quotient with no whole-number value (a zero divisor) gives 0.
int CutTowardZero(double quotient) {
    if (!std::isfinite(quotient) || std::fabs(quotient) >= 2147483647.0) {
        return 0;
    }
    return static_cast<int>(std::trunc(quotient));
}

}  // namespace

int PixelForValue(int value, int maximum, int travel) {
    if (value == 0) {
        return 0;
    }
    const double perPixel = static_cast<double>(maximum) / value;
    return CutTowardZero((travel - 1) / perPixel);
}

int ValueForPixel(int offset, int maximum, int travel) {
    return CutTowardZero(static_cast<double>(offset) * maximum / (travel - 1));
}
