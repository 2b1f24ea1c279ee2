#include "playback/level_meter.h"

#include <gtest/gtest.h>

namespace {

int Level(int left, int right) {
    return left | (right << 16);
}

TEST(LevelMeter, LengthsFollowLevelVolumeAndBalance) {
    struct {
        int level, volume, balance, left, right;
    } cases[] = {
        {0, 100, 100, 0, 0},                        // silence
        {Level(32768, 32768), 0, 100, 0, 0},        // volume 0, as while muted
        {Level(32768, 32768), 100, 100, 100, 100},  // full
        {Level(32768, 32768), 70, 100, 70, 70},     //
        {Level(32768, 32768), 100, 200, 0, 100},    // full right: left bar empty
        {Level(32768, 32768), 100, 0, 100, 0},      // full left: right bar empty
        {Level(32768, 32768), 100, 150, 50, 100},   //
        {Level(16384, 8192), 100, 100, 50, 25},     // each word its own side
        {Level(16384, 16384), 5, 100, 2, 2},        // 2.5: ties go to even
        {Level(16384, 16384), 7, 100, 4, 4},        // 3.5
        {-1, 100, 100, 0, 0},                       // no level at all
    };
    for (const auto& c : cases) {
        const LevelBarLengths lengths = LevelBarLengthsFor(c.level, c.volume, c.balance);
        EXPECT_EQ(lengths.left, c.left) << c.level << " " << c.volume << " " << c.balance;
        EXPECT_EQ(lengths.right, c.right) << c.level << " " << c.volume << " " << c.balance;
    }
}

}  // namespace
