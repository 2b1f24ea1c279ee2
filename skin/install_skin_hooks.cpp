/*
 * Fills the function slots of skinHooks with lambdas that draw on the skin's controls, so playback
 * can show its state without handling controls or images itself. Controls are looked up again at
 * each call, not captured when the hooks are installed. The one piece of state kept here is the
 * title text, which the title hook writes and TitleShown returns.
 */
#include "skin/install_skin_hooks.h"

#include "platform/list_box.h"
#include "platform/picture_control.h"
#include "playback/skin_hooks.h"
#include "skin/control_descriptions.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/list_window.h"
#include "skin/meter_bars.h"
#include "skin/play_pause_button.h"
#include "skin/text_strip.h"
#include "skin/time_digits.h"
#include "skin/windows.h"

namespace {

std::string titleShown = "No file played";

}  // namespace

std::string TitleShown() {
    return titleShown;
}

void InstallSkinHooks() {
    skinHooks.showTitle = [](const std::string& text, const std::string& second) {
        // "Song" with "Live" is kept as "Song [Live]"; an empty second text adds no brackets. It
        // is stored before the strip is made, so TitleShown is current even when nothing can be
        // drawn.
        titleShown = second.empty() ? text : text + " [" + second + "]";
        const BitmapHandle strip = MakeTextStrip(text, second);
        const WindowHandle display = ControlById(ControlId::TitleDisplay);
        if (strip != nullptr && display != nullptr) {
            Static_SetImage(display, strip);
        }
        AnnounceChange(ControlId::TitleDisplay, AccessChange::Text);
    };
    skinHooks.showPlayState = [](PlayState state) {
        ShowButtonSlot(ControlById(ControlId::PlayPause), PlayPauseSlotFor(state));
        AnnounceChange(ControlId::PlayPause, AccessChange::State);
    };
    skinHooks.showPositionPercent = [](int percent) {
        DrawFader(Fader::Position, PositionKnobOffset(percent));
    };
    skinHooks.showLoop = [](bool on) {
        // Two buttons stand for one loop flag, so both are redrawn together.
        ShowToggleSlot(ControlById(ControlId::LoopLeft), on);
        ShowToggleSlot(ControlById(ControlId::LoopRight), on);
    };
    skinHooks.showTimeText = ShowTimeDigits;
    skinHooks.showLevelBars = ShowMeterBars;
    skinHooks.clearLevelMeter = ShowBareMeter;
    skinHooks.showVolume = [](int volume) {
        DrawFader(Fader::Volume, FaderOffsetFor(Fader::Volume, volume));
    };
    skinHooks.showBalance = [](int balance) {
        // The two-argument FaderOffsetFor takes the maximum from the fader table, so balance is
        // scaled over 0 to 200 and volume over 0 to 100.
        DrawFader(Fader::Balance, FaderOffsetFor(Fader::Balance, balance));
    };
    skinHooks.showMuteButtonNormal = [] {
        ShowButtonSlot(ControlById(ControlId::Mute), ButtonSlot::Normal);
        AnnounceChange(ControlId::Mute, AccessChange::State);
    };
    // The volume's title follows every change of mute; the button's picture only once the
    // pointer leaves it.
    skinHooks.setMainTitle = [](const std::string& title) {
        SetWindowText(skinWindows.main, title);
        AnnounceChange(ControlId::Mute, AccessChange::State);
    };
    // The list box is asked at every call, so playback sees the rows and selection as they are
    // then.
    skinHooks.listRowCount = [] { return ListBox_GetCount(PlaylistList()); };
    skinHooks.selectedRow = [] { return ListBox_GetCurSel(PlaylistList()); };
    skinHooks.selectRow = [](int row) { ListBox_SetCurSel(PlaylistList(), row); };
}
