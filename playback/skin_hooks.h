#pragma once
// What playback shows on the skin's controls and asks of the playlist window's list, reached
// through calls the skin installs at start-up: playback never draws nor looks a control up
// itself, and hands over values, never pixels. A call not installed draws nothing, and the list
// it would ask reads as empty.

#include <functional>
#include <string>

#include "playback/level_meter.h"
#include "playback/player_state.h"

struct SkinHooks {
    // The title display shows a text strip made of a main text and a second text in brackets.
    std::function<void(const std::string& text, const std::string& second)> showTitle;
    // The Play/Pause button shows the picture of a play state.
    std::function<void(PlayState state)> showPlayState;
    // The position fader's knob stands at a percent of the track, 0-100.
    std::function<void(int percent)> showPositionPercent;
    // Both loop buttons show whether looping is on.
    std::function<void(bool on)> showLoop;
    // Each time digit shows the picture of its character of the text.
    std::function<void(const std::string& text)> showTimeText;
    // The two meter bars show these lengths; or both show the bare meter grid.
    std::function<void(LevelBarLengths lengths)> showLevelBars;
    std::function<void()> clearLevelMeter;
    // The volume (0-100) and balance (0-200) faders' knobs stand at a value.
    std::function<void(int volume)> showVolume;
    std::function<void(int balance)> showBalance;
    // The Mute button shows its normal picture.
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

void ShowTitle(const std::string& text, const std::string& second);
void ShowPlayState(PlayState state);
void ShowPositionPercent(int percent);
void ShowLoop(bool on);
// An empty text changes nothing.
void ShowTimeText(const std::string& text);
void ShowLevelBars(LevelBarLengths lengths);
void ShowVolume(int volume);
void ShowBalance(int balance);
void ShowMuteButtonNormal();
void SetMainTitle(const std::string& title);
// 0 rows, and no row selected, when the skin has not installed its list.
int ListRowCount();
int SelectedRow();
void SelectRow(int row);
