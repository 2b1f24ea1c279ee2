// The window backgrounds must show the controls at rest where the controls sit, so a window
// looks whole wherever a control has no picture, and the side windows keep their slots and edges.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "skin/image_catalogue.h"

namespace {

// Wherever these three are used below the match must be exact; the tolerances apply only to
// comparisons with pictures.
constexpr Pixel kPanel = Rgb(19, 70, 91);
constexpr Pixel kStrip = Rgb(65, 148, 175);
constexpr Pixel kOutline = Rgb(169, 188, 195);

// Does no bounds check, so callers must keep x and y inside the image; an x past the width would
// read from the next row.
Pixel At(const Bitmap& image, int x, int y) {
    return image.pixels[y * image.width + x];
}

// Runs from 0 to 765. Limits are written as 3 * n, meaning an average of n per channel.
int Brightness(Pixel p) {
    return RedOf(p) + GreenOf(p) + BlueOf(p);
}

// Takes the largest channel difference, so a strong change in one channel is not averaged away.
// kPanel against kStrip differs by 46, 78 and 84, which gives 84.
int ChannelDistance(Pixel a, Pixel b) {
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                     std::abs(BlueOf(a) - BlueOf(b))});
}

struct Difference {
    int worst = 0;
    double share = 0;  // share of pixels more than 24 apart in some channel
};

// Lays the picture on the background with its top left corner at x, y. The picture must have some
// area, because the share divides by it, and must lie wholly inside the background.
Difference Compare(const Bitmap& background, const Bitmap& picture, int x, int y) {
    Difference d;
    int far = 0;
    for (int j = 0; j < picture.height; ++j) {
        for (int i = 0; i < picture.width; ++i) {
            const int distance = ChannelDistance(At(background, x + i, y + j), At(picture, i, j));
            d.worst = std::max(d.worst, distance);
            far += distance > 24 ? 1 : 0;
        }
    }
    d.share = static_cast<double>(far) / (picture.width * picture.height);
    return d;
}

// With exact set, no pixel may differ at all; otherwise up to 5% of the pixels may be more than 24
// apart.
struct Place {
    Picture picture;
    int x;
    int y;
    bool exact;
};

class BackgroundTest : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use the three
    // backgrounds without checking for null.
    void SetUp() override {
        main = DecodePicture(Picture::MainBackground);
        playlist = DecodePicture(Picture::PlaylistBackground);
        info = DecodePicture(Picture::InfoBackground);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(playlist, nullptr);
        ASSERT_NE(info, nullptr);
    }
    BitmapHandle main, playlist, info;
};

TEST_F(BackgroundTest, MainWindowShowsEveryControlAtRestInItsPlace) {
    std::vector<Place> places = {
        {Picture::Banner, 18, 1, true},
        {Picture::Mascot, 125, 38, true},
        {Picture::PlayNormal, 94, 149, false},
        {Picture::OpenNormal, 177, 151, false},
        {Picture::PreviousNormal, 32, 151, false},
        {Picture::NextNormal, 146, 151, false},
        {Picture::StopNormal, 63, 151, false},
        {Picture::PlaylistTabNormal, 232, 16, false},
        {Picture::InfoButtonNormal, 12, 157, false},
        {Picture::InfoTabNormal, 0, 16, false},
        {Picture::RandomNormal, 208, 157, false},
        {Picture::MuteNormal, 12, 137, false},
        {Picture::LoopNormal, 12, 123, false},
        {Picture::LoopNormal, 213, 123, false},
        {Picture::BalanceNormal, 213, 137, false},
        {Picture::MinimizeNormal, 200, 2, false},
        {Picture::TrayNormal, 213, 2, false},
        {Picture::CloseNormal, 226, 2, false},
        {Picture::OnTopOff, 0, 0, false},
    };
    // " 0:00.0" in the time digits, from x 13 at y 62.
    int x = 13;
    // Each digit starts where the one before it ended, using the picture's own width. The seven
    // widths must add up to 106, taking x from 13 to 119.
    for (char c : std::string(" 0:00.0")) {
        const Picture digit = *TimeDigitPicture(c);
        places.push_back({digit, x, 62, true});
        x += PictureInfo(digit).width;
    }
    EXPECT_EQ(x, 119);

    for (const Place& place : places) {
        SCOPED_TRACE(std::string(PictureInfo(place.picture).name) + " at " +
                     std::to_string(place.x) + "," + std::to_string(place.y));
        const BitmapHandle picture = DecodePicture(place.picture);
        ASSERT_NE(picture, nullptr);
        // Compare reads the background unchecked, so a picture that would stick out must stop the
        // test first.
        ASSERT_LE(place.x + picture->width, main->width);
        ASSERT_LE(place.y + picture->height, main->height);
        const Difference d = Compare(*main, *picture, place.x, place.y);
        if (place.exact) {
            EXPECT_EQ(d.worst, 0);
        } else {
            // For a 20 by 20 picture this allows 20 of its 400 pixels to be clearly different,
            // while the size of each difference does not matter.
            EXPECT_LE(d.share, 0.05);
        }
    }
}

TEST_F(BackgroundTest, MainWindowShowsTheTitleStripMeterGridsAndFaderSlots) {
    for (int y = 18; y < 34; ++y) {
        for (int x = 15; x < 219; ++x) {
            ASSERT_EQ(At(*main, x, y), kStrip) << x << "," << y;
        }
    }
    // Grid lines follow each meter's own corner, not the window's columns: the second meter starts
    // at the odd column 129, and that column is still a line.
    for (int left : {12, 129}) {
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 99; ++x) {
                const Pixel expected =
                    (x % 2 == 0 || y % 2 == 0) ? Rgb(20, 93, 127) : Rgb(0, 73, 107);
                ASSERT_EQ(At(*main, left + x, 112 + y), expected) << left + x << "," << 112 + y;
            }
        }
    }
    struct Slot {
        int x, y, width, height;
    };
    // The slots are given by position and size, so the first covers columns 32 to 207 and rows 124
    // to 133. The two short ones end at 116 and start at 123, leaving six columns between them.
    for (const Slot& s : {Slot{32, 124, 176, 10}, Slot{32, 137, 85, 7}, Slot{123, 137, 85, 7}}) {
        for (int x = s.x; x < s.x + s.width; ++x) {
            EXPECT_EQ(At(*main, x, s.y), kOutline) << x;
            EXPECT_EQ(At(*main, x, s.y + s.height - 1), kOutline) << x;
        }
        for (int y = s.y; y < s.y + s.height; ++y) {
            EXPECT_EQ(At(*main, s.x, y), kOutline) << y;
            EXPECT_EQ(At(*main, s.x + s.width - 1, y), kOutline) << y;
        }
        // The track's inside, clear of the knob, is the panel colour.
        EXPECT_EQ(At(*main, s.x + s.width - 2, s.y + 1), kPanel);
    }
}

// The title row's frame ends in the same columns as the display panel's below it, so neither
// side steps in against the other.
TEST_F(BackgroundTest, TitleRowFrameLinesUpWithTheDisplayPanel) {
    const int left = 9;
    const int right = 230;
    const int displayTop = 36;
    const int displayBottom = 110;
    // Row 60 lies well inside the display panel, so its side pixels serve as the reference.
    // Comparing the background with itself keeps this test independent of the frame's actual
    // colours.
    for (int y = 18; y <= 33; ++y) {
        EXPECT_EQ(At(*main, left, y), At(*main, left, 60)) << y;
        EXPECT_EQ(At(*main, right, y), At(*main, right, 60)) << y;
    }
    // Top and bottom edges, corners included, as the display panel's.
    for (int x = left; x <= right; ++x) {
        // The title row's frame spans rows 17 to 34 and the display panel's 36 to 110, so row 35
        // separates them and is not checked.
        EXPECT_EQ(At(*main, x, 17), At(*main, x, displayTop)) << x;
        EXPECT_EQ(At(*main, x, 34), At(*main, x, displayBottom)) << x;
    }
}

// The always-on-top switch is a figure drawn for 16x16 on the top bar: every pixel of it that
// meets the bar is dark outline, so it stands out at 1x; its three looks differ and only the on
// look shows the mascot's colours.
TEST(OnTopLook, OutlinedFigureWithThreeDistinctLooks) {
    const BitmapHandle main = DecodePicture(Picture::MainBackground);
    // The bar beside the switch, left of the banner, one colour a row.
    auto bar = [&](int y) { return At(*main, 16, y); };
    // The spread between the strongest and weakest channel: 0 for any grey, 72 for kPanel (91 -
    // 19).
    auto colourful = [](Pixel p) {
        return std::max({RedOf(p), GreenOf(p), BlueOf(p)}) -
               std::min({RedOf(p), GreenOf(p), BlueOf(p)});
    };
    const std::vector<Picture> looks = {Picture::OnTopOff, Picture::OnTopHover, Picture::OnTopOn};
    std::vector<BitmapHandle> pictures;
    std::vector<int> mostColourful;
    for (const Picture look : looks) {
        SCOPED_TRACE(PictureInfo(look).name);
        const BitmapHandle picture = DecodePicture(look);
        ASSERT_NE(picture, nullptr);
        // A pixel belongs to the figure when it differs at all from the bar's colour in its row.
        auto figure = [&](int x, int y) { return At(*picture, x, y) != bar(y); };
        int pixels = 0;
        int best = 0;
        // Inside the window's frame (row and column 0) and the bar's bottom edge (row 15).
        for (int y = 1; y < 15; ++y) {
            for (int x = 1; x < 16; ++x) {
                if (!figure(x, y)) {
                    continue;
                }
                ++pixels;
                best = std::max(best, colourful(At(*picture, x, y)));
                // An edge pixel has a bar pixel directly above, below, left or right of it.
                // Neighbours outside columns 1 to 15 and rows 1 to 14 are not consulted, so
                // touching the window's frame does not make a pixel an edge.
                const bool edge = (x > 1 && !figure(x - 1, y)) || (x < 15 && !figure(x + 1, y)) ||
                                  (y > 1 && !figure(x, y - 1)) || (y < 14 && !figure(x, y + 1));
                if (edge) {
                    EXPECT_LE(Brightness(At(*picture, x, y)), 3 * 40) << x << "," << y;
                }
            }
        }
        // The area searched is 15 by 14, or 210 pixels, so the figure has to fill nearly half of
        // it.
        EXPECT_GE(pixels, 100);
        pictures.push_back(picture);
        mostColourful.push_back(best);
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            int different = 0;
            // The index runs over the first picture's pixels and is used for both, so all the
            // looks must have the same size.
            for (std::size_t i = 0; i < pictures[a]->pixels.size(); ++i) {
                different +=
                    ChannelDistance(pictures[a]->pixels[i], pictures[b]->pixels[i]) > 24 ? 1 : 0;
            }
            EXPECT_GE(different, 40) << a << " against " << b;
        }
    }
    // The indexes follow the order of looks: off, hover, on. Each value is that look's single most
    // colourful pixel, so one strongly coloured pixel in the off or hover look is enough to fail.
    EXPECT_LT(mostColourful[0], 100);
    EXPECT_LT(mostColourful[1], 100);
    EXPECT_GE(mostColourful[2], 150);
}

TEST_F(BackgroundTest, PlaylistWindowHasTwoFaderSlotsAroundItsPanelAndTheHideTab) {
    // These are the places where the playlist window puts its two faders: 7 wide and 153 high,
    // from row 6 to row 158.
    for (int slot : {10, 162}) {
        for (int y = 6; y < 6 + 153; ++y) {
            EXPECT_EQ(At(*playlist, slot, y), kOutline) << slot << "," << y;
            EXPECT_EQ(At(*playlist, slot + 6, y), kOutline) << slot << "," << y;
        }
        for (int x = slot; x < slot + 7; ++x) {
            EXPECT_EQ(At(*playlist, x, 6), kOutline) << x;
            EXPECT_EQ(At(*playlist, x, 158), kOutline) << x;
        }
        // The middle column of the slot, eight rows above its bottom edge, has to be bare track.
        EXPECT_EQ(At(*playlist, slot + 3, 150), kPanel);
    }
    // The 139 by 151 area from (20, 7) is the rectangle the playlist panel control covers; the
    // information background keeps the same area plain.
    for (const BitmapHandle& side : {playlist, info}) {
        for (int y = 7; y < 7 + 151; ++y) {
            for (int x = 20; x < 20 + 139; ++x) {
                ASSERT_EQ(At(*side, x, y), kPanel) << x << "," << y;
            }
        }
    }
    const BitmapHandle tab = DecodePicture(Picture::InfoTabNormal);
    // The tab must match to the pixel here, while the main window's tabs are allowed small
    // differences.
    EXPECT_EQ(Compare(*playlist, *tab, 172, 0).worst, 0);
}

// The InfoWindow's outer 9 columns close it; a light arrow there points back towards the player.
TEST_F(BackgroundTest, InfoWindowHasAnArrowOnItsLeftEdge) {
    // An average of 160 per channel, 480 in all. kOutline adds up to 552 and counts as bright;
    // kStrip with 388 and kPanel with 180 do not.
    const int bright = 3 * 160;
    std::vector<int> inkPerColumn(9);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < info->height; ++y) {
            inkPerColumn[x] += Brightness(At(*info, x, y)) > bright ? 1 : 0;
        }
    }
    // An arrow pointing right: tall at its back, narrowing to its tip.
    EXPECT_GE(inkPerColumn[3], 7);
    EXPECT_GT(inkPerColumn[3], inkPerColumn[6]);
    EXPECT_GT(inkPerColumn[6], 0);
    // No bright pixel may appear between the closing columns and the panel at column 20, so the
    // arrow stays within the outer nine.
    for (int x = 9; x < 20; ++x) {
        for (int y = 0; y < info->height; ++y) {
            EXPECT_LE(Brightness(At(*info, x, y)), bright) << x << "," << y;
        }
    }
}

// Hover pictures are lighter than normal ones.
TEST(ButtonLook, HoverIsLighterThanNormal) {
    const std::vector<std::pair<Picture, Picture>> pairs = {
        {Picture::PlayNormal, Picture::PlayHover},
        {Picture::PlayLit, Picture::PlayLitHover},
        {Picture::PauseNormal, Picture::PauseHover},
        {Picture::OpenNormal, Picture::OpenHover},
        {Picture::PreviousNormal, Picture::PreviousHover},
        {Picture::NextNormal, Picture::NextHover},
        {Picture::StopNormal, Picture::StopHover},
        {Picture::PlaylistTabNormal, Picture::PlaylistTabHover},
        {Picture::InfoTabNormal, Picture::InfoTabHover},
        {Picture::InfoButtonNormal, Picture::InfoButtonHover},
        {Picture::RandomNormal, Picture::RandomHover},
        {Picture::MuteNormal, Picture::MuteHover},
        {Picture::LoopNormal, Picture::LoopHover},
        {Picture::BalanceNormal, Picture::BalanceHover},
        {Picture::MinimizeNormal, Picture::MinimizeHover},
        {Picture::TrayNormal, Picture::TrayHover},
        {Picture::CloseNormal, Picture::CloseHover},
        {Picture::OnTopOff, Picture::OnTopHover},
    };
    // Sums the whole picture, so single pixels may get darker as long as the total rises. The
    // comparison is only meaningful for two pictures of equal size. Even a 32-bit long holds the
    // sum for about 2.8 million pixels.
    auto total = [](const Bitmap& image) {
        long sum = 0;
        for (Pixel p : image.pixels) {
            sum += Brightness(p);
        }
        return sum;
    };
    for (const auto& [normal, hover] : pairs) {
        EXPECT_GT(total(*DecodePicture(hover)), total(*DecodePicture(normal)))
            << PictureInfo(hover).name;
    }
}

}  // namespace
