/*
 * Fills the skinHooks table, through which playback draws on the skin and reads the list. The
 * hooks look up their controls and windows when called, not when installed, so a window may be
 * built after this runs.
 */
#include "skin/install_skin_hooks.h"

#include "platform/list_box.h"
#include "platform/picture_control.h"
#include "playback/skin_hooks.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/list_window.h"
#include "skin/main_window.h"
#include "skin/meter_bars.h"
#include "skin/text_strip.h"
#include "skin/time_digits.h"
#include "skin/windows.h"

void InstallSkinHooks() {
    skinHooks.showTitle = [](const std::string& text, const std::string& second) {
        // The strip is made before the display is checked, and the picture changes only when both
        // exist.
        const BitmapHandle strip = MakeTextStrip(text, second);
        const WindowHandle display = ControlById(ControlId::TitleDisplay);
        if (strip != nullptr && display != nullptr) {
            Static_SetImage(display, strip);
        }
    };
    skinHooks.showPlayPausePicture = [](int picture) {
        // Playback counts pictures from 0 and slots count from 1: picture 2 shows slot 3, PlayLit
        // in kPlayPausePictures.
        ShowButtonSlot(ControlById(ControlId::PlayPause), picture + 1);
    };
    skinHooks.drawPositionKnob = [](int pixel) {
        DrawFaderBar(ImageId::PositionTrack, ImageId::PositionKnob, ImageId::PositionWorking,
                     ControlId::PositionFader, pixel, kHorizontalAxis);
    };
    skinHooks.showLoopButtons = [](bool pressed) {
        // Slot 3 is the pressed picture and slot 1 the normal one; both loop buttons change
        // together.
        ShowButtonSlot(ControlById(ControlId::LoopLeft), pressed ? 3 : 1);
        ShowButtonSlot(ControlById(ControlId::LoopRight), pressed ? 3 : 1);
    };
    skinHooks.showTimeText = ShowTimeDigits;
    skinHooks.showLevelBars = ShowMeterBars;
    skinHooks.clearLevelMeter = ShowBareMeter;
    skinHooks.drawVolumeKnob = [](int pixel) {
        DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                     ControlId::VolumeFader, pixel, kHorizontalAxis);
    };
    skinHooks.drawBalanceKnob = [](int pixel) {
        DrawFaderBar(ImageId::BalanceTrack, ImageId::BalanceKnob, ImageId::BalanceWorking,
                     ControlId::BalanceFader, pixel, kHorizontalAxis);
    };
    skinHooks.showMuteButtonNormal = [] { ShowButtonSlot(ControlById(ControlId::Mute), 1); };
    skinHooks.setMainTitle = [](const std::string& title) {
        SetWindowText(skinWindows.main, title);
    };
    // The row hooks ask for the list anew on every call, so they keep no handle from before the
    // playlist window was built.
    skinHooks.listRowCount = [] { return ListBox_GetCount(PlaylistList()); };
    skinHooks.selectedRow = [] { return ListBox_GetCurSel(PlaylistList()); };
    skinHooks.selectRow = [](int row) { ListBox_SetCurSel(PlaylistList(), row); };
}
