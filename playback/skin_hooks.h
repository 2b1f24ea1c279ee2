#pragma once
// Drawing that belongs to the skin's controls (the title strip, the Play/Pause and loop
// buttons' pictures, the position fader's knob), reached through calls the skin side installs
// at start-up. A call not installed draws nothing.

#include <functional>
#include <string>

struct SkinHooks {
    // ControlId 70 shows a text strip made of a main text and a second text in brackets.
    std::function<void(const std::string& text, const std::string& second)> showTitle;
    // The Play/Pause button shows one of its six pictures, counted from 0.
    std::function<void(int picture)> showPlayPausePicture;
    // The position fader (ControlId 58) is drawn with its knob at a pixel, 0-163.
    std::function<void(int pixel)> drawPositionKnob;
    // Both loop buttons (ControlIds 16 and 17) show their pressed or their normal picture.
    std::function<void(bool pressed)> showLoopButtons;
};

inline SkinHooks skinHooks;

// The Play/Pause button's pictures that the transport sets.
constexpr int kPictureStopped = 0;
constexpr int kPicturePlaying = 2;
constexpr int kPicturePaused = 4;

void ShowTitle(const std::string& text, const std::string& second);
void ShowPlayPausePicture(int picture);
void DrawPositionKnob(int pixel);
void ShowLoopButtons(bool pressed);
