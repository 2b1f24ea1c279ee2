// The player's flows through the real start-up, main loop and shutdown, headless.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/list_box.h"
#include "platform/message.h"
#include "platform/message_box.h"
#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/synthetic_input.h"
#include "platform/tray_icon.h"
#include "playback/engine_file.h"
#include "playback/navigation.h"
#include "playback/player_state_writer.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "player_fixture.h"
#include "playlist/playlist.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/window_arrangement.h"
#include "skin/image_catalogue.h"
#include "skin/list_window.h"
#include "skin/maker_site.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

namespace {

Point MainOrigin() {
    const Rect r = GetWindowRect(skinWindows.main);
    return {r.left, r.top};
}

// Every panel is 180 by 164; right and bottom are the left and top plus the size, so PanelAt(0, 0)
// is {0, 0, 180, 164}.
Rect PanelAt(int x, int y) {
    return {x, y, x + 180, y + 164};
}

// Compares pixels, not handles, so a separately decoded copy of the same picture matches. A
// control without an image, or a picture that fails to decode, counts as not shown.
bool ShowsPicture(ControlId controlId, Picture picture) {
    const BitmapHandle shown = Static_GetImage(ControlById(controlId));
    const BitmapHandle expected = DecodePicture(picture);
    return shown != nullptr && expected != nullptr && shown->pixels == expected->pixels;
}

bool Playing() {
    return IsPlaying();
}

class PlayerFlowTest : public PlayerFixture {
  protected:
    void ShowBothPanels() {
        ClickAt(CentreOf(ControlId::PlaylistTab));
        ClickAt(CentreOf(ControlId::InfoButton));
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(Arrangement().playlistShown);
        ASSERT_TRUE(Arrangement().infoShown);
    }
    // Drags the position knob past the right end of its fader and lets go there.
    void DragPositionToTheEnd() {
        Press(At(ControlId::PositionFader, 20, 5));
        MoveTo(At(ControlId::PositionFader, 400, 5));
        Release();
    }
};

TEST_F(PlayerFlowTest, StartsCentredWithHiddenPanelsAndPlaysTheFirstRowOfTheDefaultPlaylist) {
    StartIn(SourceDir());
    // The main window is 240 by 180. On a 1920 by 1080 screen this gives x 840 and y 450, so the
    // window ends at 1080 and 630.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - 240) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - 180) / 2;
    EXPECT_EQ(GetWindowRect(skinWindows.main), (Rect{x, y, x + 240, y + 180}));
    EXPECT_TRUE(IsWindowVisible(skinWindows.main));
    EXPECT_FALSE(IsWindowVisible(skinWindows.playlist));
    EXPECT_FALSE(IsWindowVisible(skinWindows.info));
    // The hidden playlist already waits at its docked place on the main window's right edge, while
    // the information panel stays at the screen's origin until it is first slid out.
    EXPECT_EQ(GetWindowRect(skinWindows.playlist), PanelAt(x + 240, y + 16));
    EXPECT_EQ(GetWindowRect(skinWindows.info), PanelAt(0, 0));
    EXPECT_EQ(ListRowCount(), 5);
    EXPECT_EQ(Index(thePlaylist), 0);
    EXPECT_EQ(SelectedRow(), 0) << "the row it starts is selected, as every command selects it";
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(Arrangement().onTop);
    EXPECT_EQ(playerState.volume, 70);
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopOff));
    // The digits follow playback while it plays.
    EXPECT_TRUE(TickUntil([] { return playerState.positionBytes > 44100; }));
}

TEST_F(PlayerFlowTest, WithoutADefaultPlaylistNothingPlaysAndTheCloseButtonEndsTheLoop) {
    const auto empty = TestTempBase() / ("zolva-shell-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    StartIn(empty);
    EXPECT_EQ(ListRowCount(), 0);
    Ticks(20);
    EXPECT_FALSE(Playing());
    ClickAt(CentreOf(ControlId::Close));
    EXPECT_TRUE(playerState.exitRequested);
    // With the exit already requested, Finish skips ShutdownPlayback and only calls
    // ShutdownPlayer. It also clears started, so the second Finish in TearDown does nothing.
    Finish();
    std::filesystem::remove_all(empty);
}

TEST_F(PlayerFlowTest, PlayPauseResumeAndStopFollowTheButtons) {
    StartIn(SourceDir());
    struct Step {
        ControlId control;
        PlayState state;
    };
    // The steps form one sequence that begins with the demo playlist playing, and each expected
    // state is the starting point of the next row. Reordering them changes their meaning: Stop
    // gives Paused in the second row because the first row paused, but Stopped in the fourth
    // because the third resumed.
    const Step steps[] = {
        {ControlId::PlayPause, PlayState::Paused},   // pause
        {ControlId::Stop, PlayState::Paused},        // stop acts only while playing
        {ControlId::PlayPause, PlayState::Playing},  // resume
        {ControlId::Stop, PlayState::Stopped},
        {ControlId::PlayPause, PlayState::Playing},  // start-up selected the row it started
        {ControlId::Stop, PlayState::Stopped},
    };
    for (const Step& step : steps) {
        ClickAt(CentreOf(step.control));
        EXPECT_EQ(playerState.playState, step.state) << "after control " << Number(step.control);
    }
    EXPECT_EQ(Index(thePlaylist), 0);
    // Row -1 clears the selection. From stopped, Play takes the selected row rather than the
    // playlist's current index, which is still 0 here, so nothing can start until row 2 is
    // selected.
    SelectRow(-1);
    ClickAt(CentreOf(ControlId::PlayPause));
    EXPECT_FALSE(Playing()) << "stopped with no row selected: nothing plays";
    SelectRow(2);
    ClickAt(CentreOf(ControlId::PlayPause));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Index(thePlaylist), 2);
}

TEST_F(PlayerFlowTest, APositionDragSeeksOnReleaseAndTheLastTrackEndsAsTheModesSay) {
    StartIn(SourceDir());
    struct Case {
        int loop;
        int random;
        bool playsOn;
        int row;  // -1: any row
    };
    // Row 4 is the last of five. With neither mode on, playback stops there and the index stays 4;
    // with loop on it wraps to row 0; with random on any row may follow, so only continued playing
    // is checked.
    for (const Case& c : {Case{0, 0, false, 4}, Case{1, 0, true, 0}, Case{0, 1, true, -1}}) {
        WritablePlayerState().loopPlaylist = c.loop == 1;
        WritablePlayerState().randomOrder = c.random == 1;
        // Loads the last track afresh for each case, since the case before may have stopped
        // playback or moved to another row.
        LoadRow(4);
        Ticks(5);
        Press(At(ControlId::PositionFader, 20, 5));
        EXPECT_TRUE(tick.drags.position.dragging);
        EXPECT_TRUE(playerState.positionHeld);
        MoveTo(At(ControlId::PositionFader, 400, 5));
        const Rect fader = GetWindowRect(ControlById(ControlId::PositionFader));
        // The target 400 pixels along lies beyond the fader, but the cursor is held 7 pixels short
        // of its right edge, and that position must already count as 100 percent.
        EXPECT_EQ(GetCursorPos().x, fader.right - 7) << "confined to the narrowed fader";
        EXPECT_EQ(playerState.seekPercent, 100);
        const Rect before = GetWindowRect(skinWindows.main);
        Release();
        EXPECT_EQ(GetWindowRect(skinWindows.main), before) << "a drag does not move the window";
        EXPECT_FALSE(tick.drags.position.dragging);
        // The release must also lift the confinement of the cursor, or the mouse would stay
        // trapped on the fader.
        EXPECT_FALSE(GetClipCursor().has_value());
        // The seek to the end ends the track at once; the playlist then advances or stops.
        const auto settled = [&] {
            if (!c.playsOn) {
                return !Playing();
            }
            // The seek went to 100 percent, so a position in the first half of the track proves
            // that a track has started anew. The index alone could not show this, as random order
            // may pick row 4 again.
            return Playing() && playerState.positionBytes < playerState.trackLength / 2 &&
                   (c.row < 0 || Index(thePlaylist) == c.row);
        };
        EXPECT_TRUE(TickUntil(settled, 100)) << "loop " << c.loop << " random " << c.random;
        if (c.row >= 0) {
            EXPECT_EQ(Index(thePlaylist), c.row) << "loop " << c.loop;
        }
    }
}

TEST_F(PlayerFlowTest, AVolumeDragWhileMutedSetsTheVolumeAndItsReleaseUnmutes) {
    StartIn(SourceDir());
    ClickAt(CentreOf(ControlId::Mute));
    EXPECT_TRUE(playerState.muted);
    EXPECT_EQ(playerState.volume, 0);
    // Muting sets the volume to 0 and keeps the old value, here the starting volume of 70, in
    // volumeBeforeMute.
    EXPECT_EQ(playerState.volumeBeforeMute, 70);
    EXPECT_EQ(GetWindowText(skinWindows.main), "Current Volume: muted");
    const Rect before = GetWindowRect(skinWindows.main);
    Press(At(ControlId::VolumeFader, 6 + 36, 3));
    EXPECT_TRUE(tick.drags.volume.dragging);
    // Moves 60 pixels down from the fader's top, far enough to show that the drag holds the cursor
    // vertically too.
    MoveTo(At(ControlId::VolumeFader, 6 + 36, 60));
    const Rect fader = GetWindowRect(ControlById(ControlId::VolumeFader));
    EXPECT_EQ(GetCursorPos().y, fader.bottom - 1) << "the cursor stays on the fader";
    // Points beyond either end are clamped: 100 pixels to the left of the fader gives volume 0,
    // and 300 to the right of its start gives 100.
    MoveTo(At(ControlId::VolumeFader, -100, 3));
    EXPECT_EQ(playerState.volume, 0);
    EXPECT_TRUE(playerState.muted) << "muted until the release";
    MoveTo(At(ControlId::VolumeFader, 300, 3));
    EXPECT_EQ(playerState.volume, 100);
    // The button's picture turns back to normal during the drag, ahead of the muted flag, which
    // waits for the release.
    EXPECT_TRUE(ShowsPicture(ControlId::Mute, Picture::MuteNormal));
    EXPECT_EQ(GetWindowRect(skinWindows.main), before);
    Release();
    EXPECT_FALSE(playerState.muted);
    EXPECT_EQ(playerState.volume, 100);
    // Unmuting now remembers 100 and a second toggle brings it back.
    ClickAt(CentreOf(ControlId::Mute));
    ClickAt(CentreOf(ControlId::Mute));
    EXPECT_EQ(playerState.volume, 100);
    EXPECT_EQ(GetWindowText(skinWindows.main), "Current Volume: 100");
}

TEST_F(PlayerFlowTest, TheAlwaysOnTopButtonShowsOnWhilePressedAndTogglesOnlyOnAClick) {
    StartIn(SourceDir());
    MoveTo(CentreOf(ControlId::OnTop));
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopHover));
    Press(CentreOf(ControlId::OnTop));
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopOn));
    // The button is still held while the cursor leaves, so the pressed picture gives way to the
    // real state, which is off. The release then happens over another button and must not toggle
    // this one.
    MoveTo(CentreOf(ControlId::Minimize));
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopOff)) << "left while held";
    Release();
    EXPECT_FALSE(Arrangement().onTop) << "a release away toggles nothing";
    ClickAt(CentreOf(ControlId::OnTop));
    EXPECT_TRUE(Arrangement().onTop);
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopOn));
    // The setting has to reach all three windows, including the two panels that are hidden at this
    // point.
    for (WindowHandle w : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        EXPECT_TRUE(IsTopmost(w)) << GetDlgCtrlID(w);
    }
    MoveTo(CentreOf(ControlId::Minimize));
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopOn)) << "left while on";
    ClickAt(CentreOf(ControlId::OnTop));
    EXPECT_FALSE(Arrangement().onTop);
    // The cursor still rests on the button after the click that turned it off, so the hover
    // picture shows rather than the plain off one.
    EXPECT_TRUE(ShowsPicture(ControlId::OnTop, Picture::OnTopHover));
    EXPECT_FALSE(IsTopmost(skinWindows.main));
}

TEST_F(PlayerFlowTest, ARightClickOnAButtonRunsItsCommandOnce) {
    StartIn(SourceDir());
    // Random is a toggle, which makes a doubled command visible: if one right click ran it twice,
    // the first pass would end at 0 instead of 1.
    for (int expected : {1, 0}) {
        ClickAt(CentreOf(ControlId::Random), VK_RBUTTON);
        // Gives the left click that is injected for the right one time to come back through the
        // loop, along with any unwanted repeat.
        Ticks(5);
        EXPECT_EQ(playerState.randomOrder, expected);
    }
}

// Each pair of right presses stands for one press of the left button: a right double click
// makes a left double click, whose second press runs nothing.
TEST_F(PlayerFlowTest, ARightDoubleClickOnNextSkipsOneSongAsALeftDoubleClickDoes) {
    StartIn(SourceDir());
    MoveTo(CentreOf(ControlId::Next));
    SyntheticDoubleClick(VK_LBUTTON);
    EXPECT_TRUE(TickUntil([] { return Index(thePlaylist) == 1; }, 20));
    // The index is already 1 here; the extra ticks give a wrong second Next the chance to show
    // before the check.
    Ticks(10);
    EXPECT_EQ(Index(thePlaylist), 1) << "a left double click runs Next once";
    int gap = kSyntheticApart;  // the first press comes long after the double click above
    for (int press = 0; press < 2; ++press) {
        // Only the second press closely follows another one: the first carries the long gap
        // kSyntheticApart, the second a gap of 60. The two right clicks therefore make one double
        // click and do not join the left one before them.
        SyntheticMouseButton(VK_RBUTTON, true, gap);
        Ticks(3);
        SyntheticMouseButton(VK_RBUTTON, false, 40);
        Ticks(3);
        gap = 60;
    }
    Ticks(10);
    EXPECT_EQ(Index(thePlaylist), 2) << "a right double click runs Next once too";
}

// A right click opens the menu over the row that was selected before; Delete Song removes that
// row, after which none is selected: a second Delete removes nothing and Play plays nothing.
TEST_F(PlayerFlowTest, DeleteSongRemovesTheSelectedRowNotTheRightClickedOne) {
    StartIn(SourceDir());
    ClickAt(CentreOf(ControlId::PlaylistTab));
    SelectRow(2);
    // Remembers the text of row 3. Once row 2 is deleted this text moves up to row 2, which tells
    // the right deletion from one of the clicked row 0, where row 2 would also hold it but the
    // count of rows alone would not say which went.
    const std::string third = ListBox_GetText(PlaylistList(), 3);
    // The dialog hook gives this answer to every popup menu until it is changed, so the second
    // right click below chooses Delete Song again.
    menuAnswer = MenuItemId::DeleteSong;
    ClickAt(At(ControlId::PlaylistList, 20, 8), VK_RBUTTON);  // on the first row
    ASSERT_TRUE(TickUntil([] { return ListRowCount() == 4; }, 20));
    EXPECT_EQ(ListBox_GetText(PlaylistList(), 2), third) << "the selected third row is gone";
    EXPECT_EQ(SelectedRow(), -1);
    ClickAt(At(ControlId::PlaylistList, 20, 8), VK_RBUTTON);
    Ticks(10);
    EXPECT_EQ(ListRowCount(), 4) << "with no row selected Delete Song removes nothing";
    menuAnswer = MenuItemId::Separator;
    // Play must begin from stopped here. While a song is playing the same button would pause it,
    // and from paused it would resume without looking at the selection.
    ClickAt(CentreOf(ControlId::Stop));
    ClickAt(CentreOf(ControlId::PlayPause));
    EXPECT_FALSE(Playing()) << "from stopped, Play plays the selected row, and none is";
}

// The banner's double click reaches the loop as a control's double click; the loop still sees
// the double click and opens the home page.
TEST_F(PlayerFlowTest, ADoubleClickOnTheBannerOpensTheHomePageAndNothingElseDoes) {
    StartIn(SourceDir());
    // Collects the addresses the player asked to open, in order and with repeats, so the last
    // check also fails if one double click opens the page twice.
    const auto opened = [this] {
        std::vector<std::string> addresses;
        for (const DialogRequest& r : requests) {
            if (r.kind == DialogKind::OpenAddress) {
                addresses.push_back(r.text);
            }
        }
        return addresses;
    };
    // Two near misses come first: a single click on the banner, and a double click on the main
    // window away from it. Neither may open anything.
    ClickAt(At(ControlId::Banner, 80, 6));
    MoveTo({GetWindowRect(skinWindows.main).left + 120, GetWindowRect(skinWindows.main).top + 110});
    SyntheticDoubleClick(VK_LBUTTON);  // the bare background
    Ticks(10);
    EXPECT_TRUE(opened().empty());
    MoveTo(At(ControlId::Banner, 80, 6));
    SyntheticDoubleClick(VK_LBUTTON);
    Ticks(10);
    EXPECT_EQ(opened(), (std::vector<std::string>{std::string(kMakerHomeLink)}));
}

TEST_F(PlayerFlowTest, ThePanelsSlideOutToTheirDockedPlacesAndBackIn) {
    StartIn(SourceDir());
    ShowBothPanels();
    const Point o = MainOrigin();
    // The playlist docks at the main window's right edge, the information panel its own width of
    // 180 to the left, both 16 lower. For a main window at 840, 450 the panels start at 1080, 466
    // and 660, 466.
    EXPECT_EQ(GetWindowRect(skinWindows.playlist), PanelAt(o.x + 240, o.y + 16));
    EXPECT_EQ(GetWindowRect(skinWindows.info), PanelAt(o.x - 180, o.y + 16));
    EXPECT_FALSE(IsWindowVisible(ControlById(ControlId::PlaylistTab)));
    EXPECT_FALSE(IsTopmost(skinWindows.main)) << "topmost only during the slides";
    // A release on the information panel's outer 9 columns slides it in; further in it does not.
    const Rect info = GetWindowRect(skinWindows.info);
    // Offset 12 lies outside the columns 0 to 8 that react, and offset 4 lies inside them.
    ClickAt({info.left + 12, info.top + 80});
    EXPECT_TRUE(Arrangement().infoShown);
    ClickAt({info.left + 4, info.top + 80});
    EXPECT_FALSE(Arrangement().infoShown);
    EXPECT_FALSE(IsWindowVisible(skinWindows.info));
    ClickAt(CentreOf(ControlId::HidePlaylistTab));
    EXPECT_FALSE(Arrangement().playlistShown);
    EXPECT_FALSE(IsWindowVisible(skinWindows.playlist));
    EXPECT_TRUE(IsWindowVisible(ControlById(ControlId::PlaylistTab)));
}

TEST_F(PlayerFlowTest, ARightReleaseOnTheListOpensItsMenuAndADoubleClickPlaysTheRow) {
    StartIn(SourceDir());
    ClickAt(CentreOf(ControlId::PlaylistTab));
    // Makes row 3 the current one, so that the double click on the first row has a visible effect:
    // the index must change from 3 to 0.
    LoadRow(3);
    const Point firstRow = At(ControlId::PlaylistList, 20, 8);
    ClickAt(firstRow, VK_RBUTTON);
    const auto menu = std::find_if(requests.begin(), requests.end(), [](const DialogRequest& r) {
        return r.kind == DialogKind::PopupMenu;
    });
    ASSERT_NE(menu, requests.end());
    std::vector<std::string> texts;
    for (const MenuItem& item : menu->items) {
        texts.push_back(item.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Add Songs", "Delete Song", "", "Add Folder", "",
                                               "Clear PlayList", "", "Save Playlist...",
                                               "Open Playlist..."}));
    // The menu opens one pixel up and left of the point of the release.
    EXPECT_EQ(menu->at, (Point{firstRow.x - 1, firstRow.y - 1}));
    MoveTo(firstRow);
    SyntheticDoubleClick(VK_LBUTTON);
    EXPECT_TRUE(TickUntil([] { return Index(thePlaylist) == 0; }, 20));
    EXPECT_TRUE(Playing());
}

TEST_F(PlayerFlowTest, MinimizeAndRestoreBringTheShownPlaylistBack) {
    StartIn(SourceDir());
    ClickAt(CentreOf(ControlId::PlaylistTab));
    ClickAt(CentreOf(ControlId::Minimize));
    EXPECT_TRUE(IsIconic(skinWindows.main));
    EXPECT_FALSE(IsWindowVisible(skinWindows.playlist));
    // playlistShown records that the panel belongs on screen, not that it is visible now. It has
    // to survive minimizing, because the restore relies on the playlist still counting as shown.
    EXPECT_TRUE(Arrangement().playlistShown);
    // The restore request is handled inside a tick, as the tray's left click is.
    SyntheticTrayMouse(skinWindows.main, 42, WM_LBUTTONUP);
    EXPECT_TRUE(TickUntil([] { return IsWindowVisible(skinWindows.playlist); }, 20));
    EXPECT_FALSE(IsIconic(skinWindows.main));
    const Rect main = GetWindowRect(skinWindows.main);
    // The place is worked out from the main window as it stands after the restore, since the panel
    // must be docked to it again.
    EXPECT_EQ(GetWindowRect(skinWindows.playlist), PanelAt(main.left + 240, main.top + 16));
}

TEST_F(PlayerFlowTest, TheTrayBringsBackOnlyTheMainWindow) {
    SyntheticTrayAvailable(true);  // a desktop with a tray; the test's end lets it answer again
    StartIn(SourceDir());
    ClickAt(CentreOf(ControlId::PlaylistTab));
    ClickAt(CentreOf(ControlId::Tray));
    EXPECT_FALSE(IsWindowVisible(skinWindows.main)) << "hidden in the tray, not minimized";
    EXPECT_FALSE(IsWindowVisible(skinWindows.playlist));
    SyntheticTrayMouse(skinWindows.main, 42, WM_LBUTTONUP);
    // Waits for both conditions, as a window can be visible and still be minimized.
    EXPECT_TRUE(TickUntil(
        [] { return IsWindowVisible(skinWindows.main) && !IsIconic(skinWindows.main); }, 20));
    Ticks(5);
    // The arrangement still counts the playlist as shown although its window is hidden. That also
    // explains the hidden tab, which is on screen only while the playlist is in.
    EXPECT_TRUE(Arrangement().playlistShown);
    EXPECT_FALSE(IsWindowVisible(skinWindows.playlist)) << "only the MainWindow comes back";
    EXPECT_FALSE(IsWindowVisible(ControlById(ControlId::PlaylistTab)))
        << "and its tab stays hidden";
    // Minimizing and restoring then brings the playlist back.
    ClickAt(CentreOf(ControlId::Minimize));
    SyntheticTrayMouse(skinWindows.main, 42, WM_LBUTTONUP);
    EXPECT_TRUE(TickUntil([] { return IsWindowVisible(skinWindows.playlist); }, 20));
    SyntheticTrayAvailable(std::nullopt);
}

TEST_F(PlayerFlowTest, ExitFromTheTrayMenuWithBothPanelsOutSlidesThemIn) {
    StartIn(SourceDir());
    ShowBothPanels();
    // Has to be set before the right release on the tray icon, because the hook answers the menu
    // as soon as it is opened.
    menuAnswer = MenuItemId::Exit;
    SyntheticTrayMouse(skinWindows.main, 42, WM_RBUTTONUP);
    EXPECT_TRUE(TickUntil([] { return playerState.exitRequested == 1; }, 20));
    // Checked before Finish, so it is the exit command itself that has stopped playback. The
    // panels are checked after Finish, when the shutdown has run.
    EXPECT_FALSE(Playing());
    Finish();
    EXPECT_FALSE(Arrangement().playlistShown);
    EXPECT_FALSE(Arrangement().infoShown);
}

TEST_F(PlayerFlowTest, ACloseRequestFromAnyOfTheThreeWindowsEndsTheProgram) {
    // Pointers to members are used instead of handles because each round starts a new player; the
    // handle is read from skinWindows only after StartIn has filled it.
    for (WindowHandle SkinWindows::*window :
         {&SkinWindows::main, &SkinWindows::playlist, &SkinWindows::info}) {
        StartIn(SourceDir());
        SyntheticCloseRequest(skinWindows.*window);
        EXPECT_TRUE(TickUntil([] { return playerState.exitRequested == 1; }, 20));
        // Each round must be shut down before the next StartIn, as the player's state and windows
        // are shared by the whole process.
        Finish();
    }
}

}  // namespace

namespace {

TEST_F(PlayerFlowTest, AnEngineFileThatCannotBeCreatedStopsWithTheMessageAndExitCodeZero) {
    // A temporary "folder" that is a file: no engine folder can be made under it.
    const auto notAFolder = TestTempBase() / ("zolva-shell-file-" + std::to_string(::getpid()));
    { std::ofstream(notAFolder) << "x"; }
    const char* previous = std::getenv("TMPDIR");
    // The value is copied because the string returned by getenv may change or vanish once setenv
    // runs. Afterwards previous only tells whether the variable was set at all.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TMPDIR", notAFolder.c_str(), 1);
    // StartIn is not used here, so the test installs its own hook. It must be in place before
    // RunPlayer, which shows its message box during the call and needs an answer to return.
    SetDialogHook([this](const DialogRequest& request) {
        requests.push_back(request);
        return DialogAnswer{IDOK, {}, 0};
    });
    static char name[] = "zolva-player";
    static char* argv[] = {name, nullptr};
    EXPECT_EQ(RunPlayer(1, argv), 0);
    // Restores the variable before the checks, so that a failed ASSERT cannot leave later tests
    // with an unusable temporary folder. A variable that was not set is removed rather than set to
    // an empty string.
    previous != nullptr ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    std::filesystem::remove(notAFolder);
    // The size is asserted first because the lines below index the first request. It also shows
    // that the failure is announced exactly once.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(requests[0].text, kEngineFailureText);
    EXPECT_EQ(requests[0].text, "Sorry, but this shit doesn't work!");
    EXPECT_EQ(requests[0].title, kDefaultMessageBoxCaption);
    EXPECT_EQ(requests[0].flags, MB_OK);
    EXPECT_FALSE(playerState.exitRequested) << "the main loop never ran";
    EXPECT_EQ(skinWindows.main, nullptr) << "everything was released";
}

}  // namespace
