/*
 * Passes each display request or list question to the matching function in skinHooks, if one is
 * installed. Call serves requests without an answer, Ask those that return a value. Nothing is
 * stored here, so a value sent before its hook is installed is dropped, not shown later.
 */
#include "playback/skin_hooks.h"

#include <type_traits>
#include <utility>

namespace {

// Runs the hook when the skin installed it; otherwise gives the fallback.
template <typename Hook, typename Result = std::invoke_result_t<Hook>>
Result Ask(const Hook& hook, Result fallback) {
    return hook ? hook() : fallback;
}

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

}  // namespace

void ShowTitle(const std::string& text, const std::string& second) {
    Call(skinHooks.showTitle, text, second);
}

void ShowPlayState(PlayState state) {
    Call(skinHooks.showPlayState, state);
}

void ShowPositionPercent(int percent) {
    Call(skinHooks.showPositionPercent, percent);
}

void ShowLoop(bool on) {
    Call(skinHooks.showLoop, on);
}

void ShowTimeText(const std::string& text) {
    // TimeText returns empty text for an unknown byte rate; the digits then keep the last time
    // shown.
    if (!text.empty()) {
        Call(skinHooks.showTimeText, text);
    }
}

void ShowLevelBars(LevelBarLengths lengths) {
    Call(skinHooks.showLevelBars, lengths);
}

void ShowVolume(int volume) {
    Call(skinHooks.showVolume, volume);
}

void ShowBalance(int balance) {
    Call(skinHooks.showBalance, balance);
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
