#include "playback/skin_hooks.h"

void ShowTitle(const std::string& text, const std::string& second) {
    if (skinHooks.showTitle) {
        skinHooks.showTitle(text, second);
    }
}

void ShowPlayPausePicture(int picture) {
    if (skinHooks.showPlayPausePicture) {
        skinHooks.showPlayPausePicture(picture);
    }
}

void DrawPositionKnob(int pixel) {
    if (skinHooks.drawPositionKnob) {
        skinHooks.drawPositionKnob(pixel);
    }
}

void ShowLoopButtons(bool pressed) {
    if (skinHooks.showLoopButtons) {
        skinHooks.showLoopButtons(pressed);
    }
}
