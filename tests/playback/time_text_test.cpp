/*
 * Checks the seven-character time display and the byte rate used to turn positions into seconds.
 * Chosen cases fix the format, then over a million values are compared with a slower version built
 * on snprintf.
 */
#include "playback/time_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

// Seconds are cut but the tenth comes from the rounded number: 12.96 rounds to 13.0, so its tenth
// is 0 and the text is 0:12.0. The tie 1.25 goes to the even digit, 1.2. At 6000 seconds the 100
// minutes keep only their first two digits.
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

// The text printed the plain way: the tenth is the last digit of "%.1f".
std::string PrintedTimeText(double seconds) {
    char rounded[64], whole[32], minutes[32];
    std::snprintf(rounded, sizeof rounded, "%.1f", seconds);
    // Cut before the remainder is taken, so 59.97 gives 59 where the rounded print says 60.0.
    std::snprintf(whole, sizeof whole, "%02lld", static_cast<long long>(std::trunc(seconds)) % 60);
    std::snprintf(minutes, sizeof minutes, "%lld",
                  static_cast<long long>(std::trunc(seconds / 60)));
    std::string text = std::string(minutes).substr(0, 2) + ":" + whole + "." +
                       rounded[std::char_traits<char>::length(rounded) - 1];
    // Six characters mean one-digit minutes, which get a leading space.
    return text.size() == 6 ? " " + text : text;
}

TEST(TimeText, TheTenthRoundsAsPrintingDoesAtEveryPosition) {
    // Every millisecond of the first hours (ties of a half among them: 1.25, 1.35 ...), positions
    // as the player computes them (bytes over bytes per second), and long and odd values.
    std::vector<double> values;
    // Reaches 999.999 seconds, past the change from one to two minute digits at 600.
    for (int ms = 0; ms < 1'000'000; ++ms) {
        values.push_back(ms / 1000.0);
    }
    // The step shares no factor with either divisor, so the values don't settle on a few fractions
    // of a second.
    for (long long bytes = 0; bytes < 200'000'000; bytes += 4409) {
        values.push_back(static_cast<double>(bytes) / 176400.0);
        values.push_back(static_cast<double>(bytes) / 22050.0);
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-1e4, 1e10);
    for (int i = 0; i < 100'000; ++i) {
        values.push_back(any(random));
    }
    int wrong = 0;
    for (double seconds : values) {
        // Only the first five mismatches are printed, but all are counted.
        if (TimeText(seconds) != PrintedTimeText(seconds) && ++wrong <= 5) {
            ADD_FAILURE() << seconds << ": " << TimeText(seconds) << " against "
                          << PrintedTimeText(seconds);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Dividing a position by a byte rate of 0 would give such values.
TEST(TimeText, NoNumberGivesNoText) {
    EXPECT_EQ(TimeText(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(TimeText(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(TimeText, ByteRateCountsAtMostTwoChannelsOfTwoBytes) {
    EXPECT_EQ(ByteRate(44100, 2), 176400);
    EXPECT_EQ(ByteRate(22050, 1), 44100);
    // Six channels count as two: 44100 * 2 * 2 bytes.
    EXPECT_EQ(ByteRate(44100, 6), 176400);
    EXPECT_EQ(ByteRate(0, 2), 0);
    EXPECT_EQ(ByteRate(48000, 0), 0);
}

}  // namespace
