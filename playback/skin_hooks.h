#pragma once
// What playback shows on the skin's controls and asks of the playlist window's list, reached
// through calls the skin installs at start-up: playback never draws nor looks a control up
// itself. A call not installed draws nothing, and the list it would ask reads as empty.

#include <functional>
#include <string>

#include "playback/level_meter.h"

struct SkinHooks {
    // ControlId 70 shows a text strip made of a main text and a second text in brackets.
    std::function<void(const std::string& text, const std::string& second)> showTitle;
    // The Play/Pause button shows one of its six pictures, counted from 0.
    std::function<void(int picture)> showPlayPausePicture;
    // The position fader (ControlId 58) is drawn with its knob at a pixel, 0-163.
    std::function<void(int pixel)> drawPositionKnob;
    // Both loop buttons (ControlIds 16 and 17) show their pressed or their normal picture.
    std::function<void(bool pressed)> showLoopButtons;
    // Each time digit (ControlIds 501-507) shows the picture of its character of the text.
    std::function<void(const std::string& text)> showTimeText;
    // The two meter bars show these lengths; or both show the bare meter grid.
    std::function<void(LevelBarLengths lengths)> showLevelBars;
    std::function<void()> clearLevelMeter;
    // The volume and balance faders (ControlIds 50 and 54) are drawn with their knob at a pixel.
    std::function<void(int pixel)> drawVolumeKnob;
    std::function<void(int pixel)> drawBalanceKnob;
    // The Mute button (ControlId 15) shows its normal picture.
    std::function<void()> showMuteButtonNormal;
    // The MainWindow's title.
    std::function<void(const std::string& title)> setMainTitle;
    // The playlist window's list: its number of rows, its selected row (-1 for none), and a row
    // to select (-1 selects none).
    std::function<int()> listRowCount;
    std::function<int()> selectedRow;
    std::function<void(int row)> selectRow;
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
// An empty text changes nothing.
void ShowTimeText(const std::string& text);
void ShowLevelBars(LevelBarLengths lengths);
void DrawVolumeKnob(int pixel);
void DrawBalanceKnob(int pixel);
void ShowMuteButtonNormal();
void SetMainTitle(const std::string& title);
// 0 rows, and no row selected, when the skin has not installed its list.
int ListRowCount();
int SelectedRow();
void SelectRow(int row);
