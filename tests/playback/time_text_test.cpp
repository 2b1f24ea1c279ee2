#include "playback/time_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TimeText, SevenCharactersWithCutSecondsAndRoundedTenth) {
    const std::pair<double, const char*> cases[] = {
        {0, " 0:00.0"},    {12.96, " 0:12.0"},   {59.97, " 0:59.0"}, {65.4, " 1:05.4"},
        {600, "10:00.0"},  {3599.96, "59:59.0"}, {0.04, " 0:00.0"},  {9.45, " 0:09.4"},
        {6000, "10:00.0"}, {1.25, " 0:01.2"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeText(seconds), text) << seconds;
    }
}

TEST(TimeText, NoNumberGivesNoText) {
    EXPECT_EQ(TimeText(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(TimeText(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(TimeText, ByteRateCountsAtMostTwoChannelsOfTwoBytes) {
    EXPECT_EQ(ByteRate(44100, 2), 176400);
    EXPECT_EQ(ByteRate(22050, 1), 44100);
    EXPECT_EQ(ByteRate(44100, 6), 176400);
    EXPECT_EQ(ByteRate(0, 2), 0);
    EXPECT_EQ(ByteRate(48000, 0), 0);
}

}  // namespace
