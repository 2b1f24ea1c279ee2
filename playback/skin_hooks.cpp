/*
 * Forwards what playback wants shown or asks to the functions held in skinHooks, so that its
 * callers need not test whether a skin has installed them. Drawing goes through Call, which drops
 * the request when the hook is empty, and questions about the list go through Ask, which then
 * answers with a fallback.
 */
#include "playback/skin_hooks.h"

#include <type_traits>
#include <utility>

namespace {

// Runs the hook when the skin installed it; otherwise gives the fallback.
template <typename Hook, typename Result = std::invoke_result_t<Hook>>
Result Ask(const Hook& hook, Result fallback) {
    // Calling an empty std::function throws, hence the test.
    return hook ? hook() : fallback;
}

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

}  // namespace

void ShowTitle(const std::string& text, const std::string& second) {
    Call(skinHooks.showTitle, text, second);
}

void ShowPlayPausePicture(int picture) {
    Call(skinHooks.showPlayPausePicture, picture);
}

void DrawPositionKnob(int pixel) {
    Call(skinHooks.drawPositionKnob, pixel);
}

void ShowLoopButtons(bool pressed) {
    Call(skinHooks.showLoopButtons, pressed);
}

void ShowTimeText(const std::string& text) {
    // TimeText gives empty text for a time that is not finite; the digits then keep what they last
    // showed.
    if (!text.empty()) {
        Call(skinHooks.showTimeText, text);
    }
}

void ShowLevelBars(LevelBarLengths lengths) {
    Call(skinHooks.showLevelBars, lengths);
}

void DrawVolumeKnob(int pixel) {
    Call(skinHooks.drawVolumeKnob, pixel);
}

void DrawBalanceKnob(int pixel) {
    Call(skinHooks.drawBalanceKnob, pixel);
}

void ShowMuteButtonNormal() {
    Call(skinHooks.showMuteButtonNormal);
}

void SetMainTitle(const std::string& title) {
    Call(skinHooks.setMainTitle, title);
}

int ListRowCount() {
    return Ask(skinHooks.listRowCount, 0);
}

int SelectedRow() {
    return Ask(skinHooks.selectedRow, -1);
}

void SelectRow(int row) {
    Call(skinHooks.selectRow, row);
}
