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
        const BitmapHandle strip = MakeTextStrip(text, second);
        const WindowHandle display = ControlById(kTitleDisplayId);
        if (strip != nullptr && display != nullptr) {
            Static_SetImage(display, strip);
        }
    };
    skinHooks.showPlayPausePicture = [](int picture) {
        ShowButtonSlot(ControlById(44), picture + 1);
    };
    skinHooks.drawPositionKnob = [](int pixel) {
        DrawFaderBar(55, 56, 57, 58, pixel, kHorizontalAxis);
    };
    skinHooks.showLoopButtons = [](bool pressed) {
        ShowButtonSlot(ControlById(16), pressed ? 3 : 1);
        ShowButtonSlot(ControlById(17), pressed ? 3 : 1);
    };
    skinHooks.showTimeText = ShowTimeDigits;
    skinHooks.showLevelBars = ShowMeterBars;
    skinHooks.clearLevelMeter = ShowBareMeter;
    skinHooks.drawVolumeKnob = [](int pixel) {
        DrawFaderBar(47, 48, 49, 50, pixel, kHorizontalAxis);
    };
    skinHooks.drawBalanceKnob = [](int pixel) {
        DrawFaderBar(51, 52, 53, 54, pixel, kHorizontalAxis);
    };
    skinHooks.showMuteButtonNormal = [] { ShowButtonSlot(ControlById(15), 1); };
    skinHooks.setMainTitle = [](const std::string& title) {
        SetWindowText(skinWindows.main, title);
    };
    skinHooks.listRowCount = [] { return ListBox_GetCount(PlaylistList()); };
    skinHooks.selectedRow = [] { return ListBox_GetCurSel(PlaylistList()); };
    skinHooks.selectRow = [](int row) { ListBox_SetCurSel(PlaylistList(), row); };
}
