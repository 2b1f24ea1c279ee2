/*
 * Checks the built-in pictures and the store that keeps decoded images under numbers. The
 * catalogue tests read the carried bytes as PNG files and compare them with the listed sizes,
 * while the fixture's tests make, replace and release images by number. The store is shared by the
 * whole program, so the fixture empties it after each test. Weak pointers watch an image without
 * keeping it alive, which shows when the store lets go of it. The tray icon is checked both as raw
 * file bytes and as a decoded image with a mask.
 */
#include "skin/image_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::uint32_t BigEndian32(std::span<const unsigned char> bytes, std::size_t at) {
    // PNG stores numbers with the high byte first. Each byte is widened to 32 unsigned bits before
    // the shift, because a byte of 0x80 or more moved up by 24 would not fit an int. The bytes 0,
    // 0, 0, 13 give 13. The caller must make sure that four bytes exist from this place.
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

int LittleEndian16(std::span<const unsigned char> bytes, std::size_t at) {
    // Icon files store the low byte first, so the bytes 8, 0 give 8. The caller must make sure
    // that two bytes exist from this place.
    return bytes[at] | (bytes[at + 1] << 8);
}

// The data is a view into the file's bytes, not a copy, so a chunk must not outlive them.
struct PngChunk {
    std::string type;
    std::span<const unsigned char> data;
};

// The chunk list of a PNG file; empty if the signature or a chunk length is wrong.
std::vector<PngChunk> ChunksOf(std::span<const unsigned char> png) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so the comparison never reads past the end of a shorter file.
    if (png.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) {
        return {};
    }
    std::vector<PngChunk> chunks;
    std::size_t at = 8;
    // A chunk has 12 bytes besides its data: four each for length, type and checksum. The checksum
    // is skipped, not verified, and fewer than 12 bytes left at the end stop the loop without an
    // error.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian32(png, at);
        if (at + 12 + length > png.size()) {
            return {};
        }
        chunks.push_back(
            {std::string(png.begin() + at + 4, png.begin() + at + 8), png.subspan(at + 8, length)});
        // The first chunk starts at 8. With a length of 13 the next one starts at 8 + 12 + 13 =
        // 33.
        at += 12 + length;
    }
    return chunks;
}

class ImageCatalogueTest : public ::testing::Test {
  protected:
    void TearDown() override { ReleaseAllSkinImages(); }
};

TEST(PictureCatalogue, HasEveryPictureOnceUnderItsOwnName) {
    const auto catalogue = PictureCatalogue();
    // An assertion rather than an expectation, because the loop below indexes the table.
    ASSERT_EQ(catalogue.size(), 69u);
    std::set<std::string_view> names;
    for (int i = 0; i < kPictureCount; ++i) {
        // The table must stand in the order of the enum: entry i describes the picture whose value
        // is i.
        EXPECT_EQ(static_cast<int>(catalogue[i].picture), i);
        EXPECT_FALSE(catalogue[i].role.empty()) << catalogue[i].name;
        names.insert(catalogue[i].name);
    }
    // The set drops repeated names, so it reaches 69 only if no two pictures share one.
    EXPECT_EQ(names.size(), 69u);
}

// How many carried pictures there are of each size: the skin's layout is built on these.
TEST(PictureCatalogue, SizesComeInTheCountsTheLayoutNeeds) {
    // The counts add up to the 69 pictures of the catalogue. For example, four buttons with three
    // pictures each make the 12 of 31 by 26.
    const std::map<std::pair<int, int>, int> expected = {
        {{240, 180}, 1},  // MainWindow background
        {{52, 28}, 6},    // Play/Pause
        {{31, 26}, 12},   // Open, Previous, Next, Stop
        {{8, 164}, 6},    // the two tabs
        {{20, 20}, 6},    // Show info, Random
        {{15, 13}, 9},    // Mute, Loop, Balance reset
        {{12, 12}, 9},    // Minimize, Hide to SysTray, Close
        {{16, 16}, 3},    // always on top
        {{180, 14}, 1},   // banner
        {{100, 72}, 1},   // mascot
        {{18, 24}, 11},   // digits 0 to 9 and the blank
        {{8, 24}, 2},     // colon and point
        {{180, 164}, 2},  // side window backgrounds
    };
    std::map<std::pair<int, int>, int> counted;
    for (const PictureEntry& entry : PictureCatalogue()) {
        ++counted[{entry.width, entry.height}];
    }
    // Comparing whole maps also catches a size that is not expected at all, not just a wrong
    // count.
    EXPECT_EQ(counted, expected);
}

TEST(PictureCatalogue, EveryPictureIsAnEightBitRgbPngOfItsListedSize) {
    for (const PictureEntry& entry : PictureCatalogue()) {
        SCOPED_TRACE(std::string(entry.name));
        const auto chunks = ChunksOf(PictureBytes(entry.picture));
        // A complete PNG has at least a header, image data and an end chunk. ChunksOf returns an
        // empty list for a damaged file, and front() and back() below must not be called on that.
        ASSERT_GE(chunks.size(), 3u);
        ASSERT_EQ(chunks.front().type, "IHDR");
        ASSERT_EQ(chunks.front().data.size(), 13u);
        const auto header = chunks.front().data;
        // The 13 header bytes are width (0 to 3), height (4 to 7), bit depth (8), colour type (9),
        // compression (10), filter (11) and interlace (12).
        EXPECT_EQ(BigEndian32(header, 0), static_cast<std::uint32_t>(entry.width));
        EXPECT_EQ(BigEndian32(header, 4), static_cast<std::uint32_t>(entry.height));
        EXPECT_EQ(header[8], 8) << "bit depth";
        // Colour type 2 is plain RGB, with neither an alpha channel nor palette indices.
        EXPECT_EQ(header[9], 2) << "colour type";
        EXPECT_EQ(header[12], 0) << "interlace";
        EXPECT_EQ(chunks.back().type, "IEND");
        for (const PngChunk& chunk : chunks) {
            // An RGB file may still name a transparent colour in tRNS or suggest a palette in
            // PLTE, so the colour type alone does not rule these out.
            EXPECT_NE(chunk.type, "tRNS");
            EXPECT_NE(chunk.type, "PLTE");
        }
        const BitmapHandle image = DecodePicture(entry.picture);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, entry.width);
        EXPECT_EQ(image->height, entry.height);
    }
}

TEST(PictureCatalogue, AllPicturesOfOneButtonHaveOneSize) {
    const std::vector<ButtonPictures> sets = {
        kOpenPictures,        kPreviousPictures, kNextPictures,       kStopPictures,
        kPlaylistTabPictures, kInfoTabPictures,  kInfoButtonPictures, kRandomPictures,
        kMutePictures,        kLoopPictures,     kBalancePictures,    kMinimizePictures,
        kTrayPictures,        kClosePictures,    kOnTopPictures};
    // Shared by all the sets and by the play/pause pictures, so a picture used for two buttons
    // fails as well as one repeated within a set.
    std::set<Picture> seen;
    for (const ButtonPictures& set : sets) {
        for (Picture picture : set) {
            EXPECT_EQ(PictureInfo(picture).width, PictureInfo(set[0]).width);
            EXPECT_EQ(PictureInfo(picture).height, PictureInfo(set[0]).height);
            EXPECT_TRUE(seen.insert(picture).second) << PictureInfo(picture).name;
        }
    }
    for (Picture picture : kPlayPausePictures) {
        EXPECT_EQ(PictureInfo(picture).width, 52);
        EXPECT_EQ(PictureInfo(picture).height, 28);
        EXPECT_TRUE(seen.insert(picture).second) << PictureInfo(picture).name;
    }
    // Each state of a button looks different from the others.
    for (const ButtonPictures& set : sets) {
        // Pixels are compared because each decode makes a new image, so the handles would differ
        // even for equal pictures. The three comparisons cover each pair of states.
        EXPECT_NE(DecodePicture(set[0])->pixels, DecodePicture(set[1])->pixels)
            << PictureInfo(set[0]).name;
        EXPECT_NE(DecodePicture(set[0])->pixels, DecodePicture(set[2])->pixels)
            << PictureInfo(set[0]).name;
        EXPECT_NE(DecodePicture(set[1])->pixels, DecodePicture(set[2])->pixels)
            << PictureInfo(set[0]).name;
    }
}

TEST(TimeDigits, NumberedBySixHundredPlusTheCharacterCode) {
    const std::vector<std::tuple<char, int, Picture>> cases = {
        {' ', 632, Picture::DigitBlank}, {'.', 646, Picture::DigitPoint},
        {'0', 648, Picture::Digit0},     {'5', 653, Picture::Digit5},
        {'9', 657, Picture::Digit9},     {':', 658, Picture::DigitColon},
    };
    for (const auto& [c, id, picture] : cases) {
        // The character '0' has code 48 and so number 648; the blank has code 32 and so 632.
        EXPECT_EQ(Number(TimeDigitImage(c)), id) << c;
        EXPECT_EQ(TimeDigitPicture(c), picture) << c;
    }
    // The length is given because the text holds a zero character, at which a string made from the
    // bare literal would end. '-', '/' and ';' lie right beside accepted codes: 45 before the
    // point, 47 before '0' and 59 after the colon.
    for (char c : std::string("-/;aA\0", 6)) {
        EXPECT_EQ(TimeDigitPicture(c), std::nullopt) << static_cast<int>(c);
    }
}

TEST_F(ImageCatalogueTest, TimeDigitImagesAreMadeUnderTheirNumbers) {
    for (char c : std::string(" .0123456789:")) {
        const BitmapHandle image = MakeTimeDigitImage(c);
        ASSERT_NE(image, nullptr) << c;
        EXPECT_EQ(LookupSkinImage(TimeDigitImage(c)), image) << c;
        EXPECT_EQ(image->pixels, DecodePicture(*TimeDigitPicture(c))->pixels) << c;
    }
    // A character without a picture gives no image, and nothing may be stored under the number
    // computed for it.
    EXPECT_EQ(MakeTimeDigitImage('x'), nullptr);
    EXPECT_EQ(LookupSkinImage(TimeDigitImage('x')), nullptr);
}

TEST_F(ImageCatalogueTest, DecodingWithoutANumberLeavesTheNumbersAlone) {
    const BitmapHandle mascot = MakeSkinImage(ImageId::Mascot, Picture::Mascot);
    const BitmapHandle first = DecodePicture(Picture::Mascot);
    const BitmapHandle second = DecodePicture(Picture::Mascot);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);  // each decode is an image of its own
    EXPECT_EQ(first->pixels, second->pixels);
    EXPECT_EQ(LookupSkinImage(ImageId::Mascot), mascot);
}

TEST_F(ImageCatalogueTest, MakingUnderANumberInUseReleasesTheEarlierImage) {
    // The returned handle dies at the end of the statement, which leaves the store as the image's
    // one owner.
    std::weak_ptr<Bitmap> off = MakeSkinImage(ImageId::AlwaysOnTop, Picture::OnTopOff);
    ASSERT_FALSE(off.expired());
    std::weak_ptr<Bitmap> hover = MakeSkinImage(ImageId::AlwaysOnTop, Picture::OnTopHover);
    EXPECT_TRUE(off.expired());
    ASSERT_FALSE(hover.expired());
    EXPECT_EQ(LookupSkinImage(ImageId::AlwaysOnTop), hover.lock());

    // A control that still shows the earlier image keeps it alive until it lets go.
    BitmapHandle shown = LookupSkinImage(ImageId::AlwaysOnTop);
    MakeSkinImage(ImageId::AlwaysOnTop, Picture::OnTopOn);
    EXPECT_FALSE(hover.expired());
    EXPECT_EQ(LookupSkinImage(ImageId::AlwaysOnTop)->pixels,
              DecodePicture(Picture::OnTopOn)->pixels);
    shown.reset();
    EXPECT_TRUE(hover.expired());
}

TEST_F(ImageCatalogueTest, TheThreeBackgroundsTakeNumberZeroInTurn) {
    const std::vector<std::tuple<Picture, int, int>> turns = {
        {Picture::MainBackground, 240, 180},
        {Picture::PlaylistBackground, 180, 164},
        {Picture::InfoBackground, 180, 164},
    };
    std::weak_ptr<Bitmap> previous;
    for (const auto& [picture, width, height] : turns) {
        const BitmapHandle image = MakeSkinImage(ImageId::Background, picture);
        ASSERT_NE(image, nullptr);
        // An empty weak pointer counts as expired, so the first turn passes. On later turns the
        // handle of the turn before is already gone, so the earlier image lives on only if the
        // store failed to release it.
        EXPECT_TRUE(previous.expired());
        EXPECT_EQ(LookupSkinImage(ImageId::Background), image);
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
        previous = image;
    }
}

TEST_F(ImageCatalogueTest, AFailedDecodeLeavesTheNumberEmpty) {
    std::weak_ptr<Bitmap> earlier = MakeSkinImage(ImageId::Banner, Picture::Banner);
    ASSERT_FALSE(earlier.expired());
    const auto banner = PictureBytes(Picture::Banner);
    // Three ways to fail: no bytes, a PNG cut in half, and a file of another format.
    const std::vector<std::span<const unsigned char>> bad = {
        {}, banner.first(banner.size() / 2), TrayIconBytes()};
    for (const auto bytes : bad) {
        // A good image is put back before each failure, so the empty number afterwards shows that
        // the failed call removed it.
        MakeSkinImage(ImageId::Banner, Picture::Banner);
        EXPECT_EQ(MakeSkinImage(ImageId::Banner, bytes), nullptr);
        EXPECT_EQ(LookupSkinImage(ImageId::Banner), nullptr);
    }
    EXPECT_TRUE(earlier.expired());
}

TEST_F(ImageCatalogueTest, DrawnImagesAreKeptAndReleasedByNumber) {
    auto grid = std::make_shared<Bitmap>(Bitmap{2, 1, {Rgb(1, 2, 3), Rgb(4, 5, 6)}});
    // Taken before the move, which leaves grid empty and the store as the image's owner.
    std::weak_ptr<Bitmap> watched = grid;
    SetSkinImage(ImageId::MeterGrid, std::move(grid));
    EXPECT_EQ(LookupSkinImage(ImageId::MeterGrid)->pixels[1], Rgb(4, 5, 6));
    SetSkinImage(ImageId::MeterGrid, std::make_shared<Bitmap>(Bitmap{1, 1, {Rgb(7, 8, 9)}}));
    EXPECT_TRUE(watched.expired());
    // Storing null empties the number, just as releasing it does.
    SetSkinImage(ImageId::MeterGrid, nullptr);
    EXPECT_EQ(LookupSkinImage(ImageId::MeterGrid), nullptr);

    MakeSkinImage(ImageId::InfoTab, Picture::InfoTabNormal);
    MakeSkinImage(ImageId::Mascot, Picture::Mascot);
    ReleaseSkinImage(ImageId::InfoTab);
    EXPECT_EQ(LookupSkinImage(ImageId::InfoTab), nullptr);
    EXPECT_NE(LookupSkinImage(ImageId::Mascot), nullptr);
    ReleaseSkinImage(ImageId::InfoTab);  // releasing an empty number is harmless
    ReleaseAllSkinImages();
    EXPECT_EQ(LookupSkinImage(ImageId::Mascot), nullptr);
}

TEST_F(ImageCatalogueTest, TheInfoTabNumberShowsTheTabsNormalPicture) {
    const BitmapHandle tab = MakeSkinImage(ImageId::InfoTab, Picture::InfoTabNormal);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->width, 8);
    EXPECT_EQ(tab->height, 164);
    // The number itself is fixed: InfoTab must be 3, so a lookup by the bare value finds the same
    // image.
    EXPECT_EQ(LookupSkinImage(static_cast<ImageId>(3)), tab);
}

// The icon file: one 16x16 image of 256 colours with its AND mask.
TEST(TrayIcon, FileHoldsOneSixteenPixelImageOf256ColoursWithAMask) {
    const auto ico = TrayIconBytes();
    // The file header takes 6 bytes, its one directory entry 16 and the bitmap header 40. Checking
    // this first keeps the reads below inside the file.
    ASSERT_GE(ico.size(), 22u + 40u);
    EXPECT_EQ(LittleEndian16(ico, 0), 0);  // reserved
    EXPECT_EQ(LittleEndian16(ico, 2), 1);  // icon
    EXPECT_EQ(LittleEndian16(ico, 4), 1);  // one image
    EXPECT_EQ(ico[6], 16);
    EXPECT_EQ(ico[7], 16);
    EXPECT_EQ(LittleEndian16(ico, 12), 8);  // bits per pixel
    const std::size_t offset = ico[18] | (ico[19] << 8);
    ASSERT_EQ(offset, 22u);
    // The palette has 256 entries of four bytes, so it runs from 62 to 1086 and the pixels from
    // 1086 to 1342.
    const std::size_t palette = offset + 40, pixels = palette + 256 * 4;
    // A mask row needs 16 bits, or two bytes, but bitmap rows are padded to a multiple of four.
    // The mask therefore takes 16 * 4 = 64 bytes and the file ends at 1406.
    const std::size_t mask = pixels + 16 * 16, end = mask + 16 * 4;
    EXPECT_EQ(ico.size(), end);
    EXPECT_EQ(LittleEndian16(ico, offset + 14), 8);  // biBitCount
    EXPECT_EQ(LittleEndian16(ico, offset + 8), 32);  // colour rows and mask rows
}

TEST_F(ImageCatalogueTest, TrayIconIsARoundEmblemUnderItsNumber) {
    const BitmapHandle icon = MakeTrayIconImage();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LookupSkinImage(ImageId::TrayIcon), icon);
    ASSERT_EQ(icon->width, 16);
    ASSERT_EQ(icon->height, 16);
    ASSERT_EQ(icon->mask.size(), 256u);
    // The mask has one entry per pixel, row by row, and a nonzero entry is transparent.
    auto seeThrough = [&](int x, int y) { return icon->mask[y * 16 + x] != 0; };
    // Round: the corners show what lies beneath, the middle and the edge midpoints do not.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
        EXPECT_TRUE(seeThrough(x, y)) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{8, 8}, {7, 1}, {1, 8}, {14, 8}, {8, 14}}) {
        EXPECT_FALSE(seeThrough(x, y)) << x << "," << y;
    }
    // Grey: the emblem's rim is close to neutral.
    const Pixel rim = icon->pixels[2 * 16 + 8];
    // The rim pixel is the one at x 8, y 2. Red and green may each differ from blue by up to 16,
    // which allows a slight tint.
    EXPECT_LE(std::abs(RedOf(rim) - BlueOf(rim)), 16);
    EXPECT_LE(std::abs(GreenOf(rim) - BlueOf(rim)), 16);
}

}  // namespace
