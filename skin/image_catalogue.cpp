/*
 * Joins each Picture to the bytes embedded in the program and keeps the images made from them
 * under their ImageId. One table, kCarried, holds a row per picture, and compile-time checks fix
 * its order so that the lookups can index it by enum value. To make a numbered image, the code
 * drops the number's earlier image, decodes the bytes and stores the result in the map behind
 * Images(). The functions that make, set, look up and release numbered images all work on that one
 * map, while DecodePicture leaves it alone.
 */
#include "skin/image_catalogue.h"

#include <iterator>
#include <map>
#include <utility>

#include <embedded/skin_balance_hover_png.h>
#include <embedded/skin_balance_normal_png.h>
#include <embedded/skin_balance_pressed_png.h>
#include <embedded/skin_banner_png.h>
#include <embedded/skin_close_hover_png.h>
#include <embedded/skin_close_normal_png.h>
#include <embedded/skin_close_pressed_png.h>
#include <embedded/skin_digit_0_png.h>
#include <embedded/skin_digit_1_png.h>
#include <embedded/skin_digit_2_png.h>
#include <embedded/skin_digit_3_png.h>
#include <embedded/skin_digit_4_png.h>
#include <embedded/skin_digit_5_png.h>
#include <embedded/skin_digit_6_png.h>
#include <embedded/skin_digit_7_png.h>
#include <embedded/skin_digit_8_png.h>
#include <embedded/skin_digit_9_png.h>
#include <embedded/skin_digit_blank_png.h>
#include <embedded/skin_digit_colon_png.h>
#include <embedded/skin_digit_point_png.h>
#include <embedded/skin_info_background_png.h>
#include <embedded/skin_info_button_hover_png.h>
#include <embedded/skin_info_button_normal_png.h>
#include <embedded/skin_info_button_pressed_png.h>
#include <embedded/skin_info_rtf.h>
#include <embedded/skin_info_tab_hover_png.h>
#include <embedded/skin_info_tab_normal_png.h>
#include <embedded/skin_info_tab_pressed_png.h>
#include <embedded/skin_loop_hover_png.h>
#include <embedded/skin_loop_normal_png.h>
#include <embedded/skin_loop_pressed_png.h>
#include <embedded/skin_main_background_png.h>
#include <embedded/skin_mascot_png.h>
#include <embedded/skin_minimize_hover_png.h>
#include <embedded/skin_minimize_normal_png.h>
#include <embedded/skin_minimize_pressed_png.h>
#include <embedded/skin_mute_hover_png.h>
#include <embedded/skin_mute_normal_png.h>
#include <embedded/skin_mute_pressed_png.h>
#include <embedded/skin_next_hover_png.h>
#include <embedded/skin_next_normal_png.h>
#include <embedded/skin_next_pressed_png.h>
#include <embedded/skin_on_top_hover_png.h>
#include <embedded/skin_on_top_off_png.h>
#include <embedded/skin_on_top_on_png.h>
#include <embedded/skin_open_hover_png.h>
#include <embedded/skin_open_normal_png.h>
#include <embedded/skin_open_pressed_png.h>
#include <embedded/skin_pause_hover_png.h>
#include <embedded/skin_pause_normal_png.h>
#include <embedded/skin_play_hover_png.h>
#include <embedded/skin_play_lit_hover_png.h>
#include <embedded/skin_play_lit_png.h>
#include <embedded/skin_play_normal_png.h>
#include <embedded/skin_playlist_background_png.h>
#include <embedded/skin_playlist_tab_hover_png.h>
#include <embedded/skin_playlist_tab_normal_png.h>
#include <embedded/skin_playlist_tab_pressed_png.h>
#include <embedded/skin_previous_hover_png.h>
#include <embedded/skin_previous_normal_png.h>
#include <embedded/skin_previous_pressed_png.h>
#include <embedded/skin_random_hover_png.h>
#include <embedded/skin_random_normal_png.h>
#include <embedded/skin_random_pressed_png.h>
#include <embedded/skin_stop_hover_png.h>
#include <embedded/skin_stop_normal_png.h>
#include <embedded/skin_stop_pressed_png.h>
#include <embedded/skin_tray_hover_png.h>
#include <embedded/skin_tray_normal_png.h>
#include <embedded/skin_tray_pressed_png.h>
#include <embedded/skin_zolva_ico.h>

#include "platform/icon_decode.h"
#include "platform/png_decode.h"

namespace {

// The bytes are reached through a function, so a row holds only an address and can be a
// compile-time constant. PictureBytes makes the call when the data is wanted.
struct CarriedPicture {
    PictureEntry entry;
    std::span<const unsigned char> (*bytes)();
};

// The file argument is used twice: as text it becomes the entry's name, and pasted between skin_
// and _png it names the embedded function. With open_hover the row gets the name "open_hover" and
// the address of skin_open_hover_png. Width and height are typed by hand; nothing here compares
// them with the decoded image.
#define ZOLVA_PICTURE(id, file, width, height, role) \
    { {Picture::id, #file, width, height, role}, &skin_##file##_png }

// A row's position is its Picture value. A new picture needs its enumerator, a higher
// kPictureCount, its embedded header and a row at the matching place.
constexpr CarriedPicture kCarried[] = {
    ZOLVA_PICTURE(MainBackground, main_background, 240, 180,
                  "MainWindow background: the whole skin at rest"),
    ZOLVA_PICTURE(PlayNormal, play_normal, 52, 28, "Play/Pause: play symbol"),
    ZOLVA_PICTURE(PlayHover, play_hover, 52, 28, "Play/Pause: play symbol lighter"),
    ZOLVA_PICTURE(PlayLit, play_lit, 52, 28, "Play/Pause: lit play symbol (pressed, playing)"),
    ZOLVA_PICTURE(PlayLitHover, play_lit_hover, 52, 28, "Play/Pause: lit play symbol lighter"),
    ZOLVA_PICTURE(PauseNormal, pause_normal, 52, 28, "Play/Pause: pause symbol"),
    ZOLVA_PICTURE(PauseHover, pause_hover, 52, 28, "Play/Pause: pause symbol lighter"),
    ZOLVA_PICTURE(OpenNormal, open_normal, 31, 26, "Open file(s): normal"),
    ZOLVA_PICTURE(OpenHover, open_hover, 31, 26, "Open file(s): hover"),
    ZOLVA_PICTURE(OpenPressed, open_pressed, 31, 26, "Open file(s): pressed"),
    ZOLVA_PICTURE(PreviousNormal, previous_normal, 31, 26, "Previous song: normal"),
    ZOLVA_PICTURE(PreviousHover, previous_hover, 31, 26, "Previous song: hover"),
    ZOLVA_PICTURE(PreviousPressed, previous_pressed, 31, 26, "Previous song: pressed"),
    ZOLVA_PICTURE(NextNormal, next_normal, 31, 26, "Next song: normal"),
    ZOLVA_PICTURE(NextHover, next_hover, 31, 26, "Next song: hover"),
    ZOLVA_PICTURE(NextPressed, next_pressed, 31, 26, "Next song: pressed"),
    ZOLVA_PICTURE(StopNormal, stop_normal, 31, 26, "Stop: normal"),
    ZOLVA_PICTURE(StopHover, stop_hover, 31, 26, "Stop: hover"),
    ZOLVA_PICTURE(StopPressed, stop_pressed, 31, 26, "Stop: pressed"),
    ZOLVA_PICTURE(PlaylistTabNormal, playlist_tab_normal, 8, 164, "Show playlist tab: normal"),
    ZOLVA_PICTURE(PlaylistTabHover, playlist_tab_hover, 8, 164, "Show playlist tab: hover"),
    ZOLVA_PICTURE(PlaylistTabPressed, playlist_tab_pressed, 8, 164, "Show playlist tab: pressed"),
    ZOLVA_PICTURE(InfoTabNormal, info_tab_normal, 8, 164, "Show info tab: normal"),
    ZOLVA_PICTURE(InfoTabHover, info_tab_hover, 8, 164, "Show info tab: hover"),
    ZOLVA_PICTURE(InfoTabPressed, info_tab_pressed, 8, 164, "Show info tab: pressed"),
    ZOLVA_PICTURE(InfoButtonNormal, info_button_normal, 20, 20, "Show info button: normal"),
    ZOLVA_PICTURE(InfoButtonHover, info_button_hover, 20, 20, "Show info button: hover"),
    ZOLVA_PICTURE(InfoButtonPressed, info_button_pressed, 20, 20, "Show info button: pressed"),
    ZOLVA_PICTURE(RandomNormal, random_normal, 20, 20, "Random play order: normal"),
    ZOLVA_PICTURE(RandomHover, random_hover, 20, 20, "Random play order: hover"),
    ZOLVA_PICTURE(RandomPressed, random_pressed, 20, 20, "Random play order: pressed"),
    ZOLVA_PICTURE(MuteNormal, mute_normal, 15, 13, "Mute: normal"),
    ZOLVA_PICTURE(MuteHover, mute_hover, 15, 13, "Mute: hover"),
    ZOLVA_PICTURE(MutePressed, mute_pressed, 15, 13, "Mute: pressed"),
    ZOLVA_PICTURE(LoopNormal, loop_normal, 15, 13, "Loop playlist: normal"),
    ZOLVA_PICTURE(LoopHover, loop_hover, 15, 13, "Loop playlist: hover"),
    ZOLVA_PICTURE(LoopPressed, loop_pressed, 15, 13, "Loop playlist: pressed"),
    ZOLVA_PICTURE(BalanceNormal, balance_normal, 15, 13, "Balance reset: normal"),
    ZOLVA_PICTURE(BalanceHover, balance_hover, 15, 13, "Balance reset: hover"),
    ZOLVA_PICTURE(BalancePressed, balance_pressed, 15, 13, "Balance reset: pressed"),
    ZOLVA_PICTURE(MinimizeNormal, minimize_normal, 12, 12, "Minimize: normal"),
    ZOLVA_PICTURE(MinimizeHover, minimize_hover, 12, 12, "Minimize: hover"),
    ZOLVA_PICTURE(MinimizePressed, minimize_pressed, 12, 12, "Minimize: pressed"),
    ZOLVA_PICTURE(TrayNormal, tray_normal, 12, 12, "Hide to SysTray: normal"),
    ZOLVA_PICTURE(TrayHover, tray_hover, 12, 12, "Hide to SysTray: hover"),
    ZOLVA_PICTURE(TrayPressed, tray_pressed, 12, 12, "Hide to SysTray: pressed"),
    ZOLVA_PICTURE(CloseNormal, close_normal, 12, 12, "Close: normal"),
    ZOLVA_PICTURE(CloseHover, close_hover, 12, 12, "Close: hover"),
    ZOLVA_PICTURE(ClosePressed, close_pressed, 12, 12, "Close: pressed"),
    ZOLVA_PICTURE(OnTopOff, on_top_off, 16, 16, "always on top: off"),
    ZOLVA_PICTURE(OnTopHover, on_top_hover, 16, 16, "always on top: hover"),
    ZOLVA_PICTURE(OnTopOn, on_top_on, 16, 16, "always on top: on"),
    ZOLVA_PICTURE(Banner, banner, 180, 14, "banner: the maker's web address in gold"),
    ZOLVA_PICTURE(Mascot, mascot, 100, 72, "mascot on a dark blue gradient"),
    ZOLVA_PICTURE(Digit0, digit_0, 18, 24, "time digit 0"),
    ZOLVA_PICTURE(Digit1, digit_1, 18, 24, "time digit 1"),
    ZOLVA_PICTURE(Digit2, digit_2, 18, 24, "time digit 2"),
    ZOLVA_PICTURE(Digit3, digit_3, 18, 24, "time digit 3"),
    ZOLVA_PICTURE(Digit4, digit_4, 18, 24, "time digit 4"),
    ZOLVA_PICTURE(Digit5, digit_5, 18, 24, "time digit 5"),
    ZOLVA_PICTURE(Digit6, digit_6, 18, 24, "time digit 6"),
    ZOLVA_PICTURE(Digit7, digit_7, 18, 24, "time digit 7"),
    ZOLVA_PICTURE(Digit8, digit_8, 18, 24, "time digit 8"),
    ZOLVA_PICTURE(Digit9, digit_9, 18, 24, "time digit 9"),
    ZOLVA_PICTURE(DigitColon, digit_colon, 8, 24, "time colon"),
    ZOLVA_PICTURE(DigitPoint, digit_point, 8, 24, "time point"),
    ZOLVA_PICTURE(DigitBlank, digit_blank, 18, 24, "time blank"),
    ZOLVA_PICTURE(PlaylistBackground, playlist_background, 180, 164, "PlaylistWindow background"),
    ZOLVA_PICTURE(InfoBackground, info_background, 180, 164, "InfoWindow background"),
};

#undef ZOLVA_PICTURE

// Compares each row's Picture value with its index. Row 7 must be OpenNormal, whose value is 7; if
// it changed places with OpenHover, row 7 would carry 8 and the result would be false.
constexpr bool InCatalogueOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kCarried)); ++i) {
        if (static_cast<int>(kCarried[i].entry.picture) != i) {
            return false;
        }
    }
    return true;
}
// The order check alone would accept a table that lacks its last rows, since the remaining ones
// still match. This check fixes the length at kPictureCount, which the loop that fills kEntries
// relies on.
static_assert(std::size(kCarried) == kPictureCount, "one row for every carried picture");
static_assert(InCatalogueOrder(), "rows in the order of Picture");

// A copy of the entries without their byte functions, built at compile time. PictureCatalogue
// hands out a span of PictureEntry, which needs the entries side by side in memory; in kCarried a
// function pointer lies between them.
constexpr std::array<PictureEntry, kPictureCount> kEntries = [] {
    std::array<PictureEntry, kPictureCount> entries{};
    for (int i = 0; i < kPictureCount; ++i) {
        entries[i] = kCarried[i].entry;
    }
    return entries;
}();

// The map is created at the first call, so it is ready whenever it is first needed. It has no lock
// of its own.
std::map<ImageId, BitmapHandle>& Images() {
    static std::map<ImageId, BitmapHandle> images;
    return images;
}

// Stores only a real image, so a number is either missing from the map or has an image, never an
// empty handle. It does not clear the number when the handle is empty; callers release the number
// first for that reason. The handle is returned either way, so a failed decode reaches the caller
// as nullptr.
BitmapHandle Keep(ImageId id, BitmapHandle image) {
    if (image) {
        Images()[id] = image;
    }
    return image;
}

}  // namespace

// The span refers to static data and stays valid for the whole run.
std::span<const PictureEntry> PictureCatalogue() {
    return kEntries;
}

// The index is not checked: the value must be a real enumerator, 0 to 68.
const PictureEntry& PictureInfo(Picture picture) {
    return kEntries[static_cast<int>(picture)];
}

// Reads kCarried, not kEntries, because only its rows have the byte function. The same unchecked
// index applies.
std::span<const unsigned char> PictureBytes(Picture picture) {
    return kCarried[static_cast<int>(picture)].bytes();
}

// The icon has no Picture value because it is an icon file and goes through DecodeIcon, while the
// catalogue's bytes go through DecodePng.
std::span<const unsigned char> TrayIconBytes() {
    return skin_zolva_ico();
}

// BuildInfoWindow passes these bytes to StreamInfoDocument.
std::span<const unsigned char> InfoDocument() {
    return skin_info_rtf();
}

std::optional<Picture> TimeDigitPicture(char c) {
    switch (c) {
        case ' ':
            return Picture::DigitBlank;
        case '.':
            return Picture::DigitPoint;
        case ':':
            return Picture::DigitColon;
        default:
            if (c >= '0' && c <= '9') {
                // Relies on Digit0 to Digit9 standing together in ascending order in Picture. For
                // '7' the sum is 54 + 7 = 61, which is Digit7.
                return static_cast<Picture>(static_cast<int>(Picture::Digit0) + (c - '0'));
            }
            return std::nullopt;
    }
}

// Each call decodes again and gives a separate image; the numbered images are not touched.
BitmapHandle DecodePicture(Picture picture) {
    return DecodePng(PictureBytes(picture));
}

BitmapHandle MakeSkinImage(ImageId id, Picture picture) {
    return MakeSkinImage(id, PictureBytes(picture));
}

BitmapHandle MakeSkinImage(ImageId id, std::span<const unsigned char> png) {
    // Released before decoding, so a failed decode leaves the number empty and not with the old
    // picture. The order also means that the map does not hold the old image while the new one is
    // decoded.
    ReleaseSkinImage(id);
    return Keep(id, DecodePng(png));
}

BitmapHandle MakeTimeDigitImage(char c) {
    // The character is checked before any number is worked out, so an unsupported one such as 'x'
    // returns nullptr and releases nothing.
    const std::optional<Picture> picture = TimeDigitPicture(c);
    if (!picture) {
        return nullptr;
    }
    return MakeSkinImage(TimeDigitImage(c), *picture);
}

// Follows the same release, decode and keep order as MakeSkinImage, with the icon decoder in place
// of the PNG one.
BitmapHandle MakeTrayIconImage() {
    ReleaseSkinImage(ImageId::TrayIcon);
    return Keep(ImageId::TrayIcon, DecodeIcon(TrayIconBytes()));
}

void SetSkinImage(ImageId id, BitmapHandle image) {
    // Needed even though Keep overwrites: Keep ignores an empty handle, so without this line
    // passing one would leave the earlier image in place.
    ReleaseSkinImage(id);
    Keep(id, std::move(image));
}

// Erasing a number that has no image does nothing, so callers need not check first.
void ReleaseSkinImage(ImageId id) {
    Images().erase(id);
}

BitmapHandle LookupSkinImage(ImageId id) {
    // Uses find because operator[] would insert an empty handle for an unknown number and break
    // the rule that Keep maintains.
    const auto found = Images().find(id);
    return found == Images().end() ? nullptr : found->second;
}

// Only the map's own handles are dropped. The map stays usable, and a number can be filled again
// afterwards.
void ReleaseAllSkinImages() {
    Images().clear();
}
