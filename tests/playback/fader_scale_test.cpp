/*
 * Checks the two conversions between a fader's value and its knob's pixel offset, each from a
 * table of input, maximum, travel and expected result. A travel of 73 means offsets 0 to 72, so
 * the scale is travel minus one. Both directions drop the fraction, which is why a round trip may
 * lose a step.
 */
#include "playback/fader_scale.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct MappingCase {
    int input, maximum, travel, expected;
};

// 3 of 7 on the list fader gives 59, not the exact 60: 7 / 3 rounds up in floating point.
TEST(FaderScale, PixelForValueCutsTowardZero) {
    const MappingCase cases[] = {
        {0, 100, 73, 0},    {75, 100, 73, 54},  {70, 100, 73, 50},  {100, 100, 73, 72},
        {100, 200, 73, 36}, {101, 200, 73, 36}, {200, 200, 73, 72}, {100, 100, 164, 163},
        {1, 100, 164, 1},   {3, 7, 141, 59},    {7, 7, 141, 140},   {5, 0, 141, 0},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(PixelForValue(c.input, c.maximum, c.travel), c.expected)
            << c.input << " of " << c.maximum << " on " << c.travel;
    }
}

// The integer formula multiplies before it divides, so it is the exact quotient cut toward zero,
// with no floating-point error to hide a wrong pixel.
TEST(FaderScale, PixelForValueIsTheExactQuotientForEveryValueOfTheMainFaders) {
    for (const auto& [maximum, travel] : {std::pair{100, 164}, {100, 73}, {200, 73}}) {
        for (int value = 0; value <= maximum; ++value) {
            ASSERT_EQ(PixelForValue(value, maximum, travel), (travel - 1) * value / maximum)
                << value << " of " << maximum;
        }
    }
}

// Offset 50 of 72 gives 69.4, hence 69. A maximum of 0 or a travel of 1 gives 0.
TEST(FaderScale, ValueForPixelCutsTowardZero) {
    const MappingCase cases[] = {
        {0, 100, 73, 0},    {50, 100, 73, 69},  {54, 100, 73, 75},    {72, 100, 73, 100},
        {36, 200, 73, 100}, {72, 200, 73, 200}, {163, 100, 164, 100}, {1, 100, 164, 0},
        {140, 9, 141, 9},   {139, 9, 141, 8},   {70, 0, 141, 0},      {5, 100, 1, 0},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(ValueForPixel(c.input, c.maximum, c.travel), c.expected)
            << c.input << " of " << c.maximum << " on " << c.travel;
    }
}

TEST(FaderScale, ValueCarriedThroughAnOffsetCanComeBackLower) {
    // 70 lands on 50.4, cut to 50, which reads back as 69; 75 lands on exactly 54 and survives.
    EXPECT_EQ(ValueForPixel(PixelForValue(70, 100, 73), 100, 73), 69);
    EXPECT_EQ(ValueForPixel(PixelForValue(75, 100, 73), 100, 73), 75);
}

}  // namespace
