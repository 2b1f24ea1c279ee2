/*
 * Checks the table that gives each command its name and function, and the smaller tables that lead
 * from inputs to commands: control clicks, menu items, tray clicks, media requests, gestures, keys
 * and accessibility actions. The tests go both ways, from inputs to a command and from each
 * command back to some input. The remaining tests look at the request an input turns into, which
 * holds a command id plus a number and a track, or at its absence when the input means nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/message.h"
#include "shell/commands.h"
#include "shell/dispatch.h"
#include "skin/main_window_layout.h"

namespace {

// Every id of an enum numbered from 0 up to and with its last name.
template <typename Enum>
std::vector<Enum> AllOf(Enum last) {
    // Counting works only while the enum has no gaps and the name passed in is its last; a gap
    // would produce values that name nothing.
    std::vector<Enum> all;
    for (int i = 0; i <= static_cast<int>(last); ++i) {
        all.push_back(static_cast<Enum>(i));
    }
    return all;
}

// Shutdown has to remain the last command. An id added behind it would not be visited here, though
// its row would make the size check in the first test fail.
const std::vector<CommandId> kEveryCommand = AllOf(CommandId::Shutdown);
// SetShuffle must likewise stay the last kind, or kinds behind it go unchecked by the loop over
// media requests.
const std::vector<MediaRequestKind> kEveryMediaRequest = AllOf(MediaRequestKind::SetShuffle);

TEST(CommandTable, EachCommandHasOneRowWithItsOwnName) {
    // Equal sizes, together with the row found for each id below, leave no room for a second row
    // for a command or for a row without one.
    ASSERT_EQ(Commands().size(), kEveryCommand.size());
    std::set<std::string_view> names;
    for (const CommandId id : kEveryCommand) {
        const CommandRow& row = RowOf(id);
        EXPECT_EQ(row.id, id);
        EXPECT_NE(row.run, nullptr) << row.name;
        EXPECT_FALSE(row.name.empty());
        // The insertion reports false when the name is already in the set, which catches two
        // commands sharing a name.
        EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
        // The lookup by name must lead back to the same id, so name and id can stand for each
        // other.
        EXPECT_EQ(CommandNamed(row.name), id) << row.name;
    }
    EXPECT_EQ(CommandNamed("no-such-command"), std::nullopt);
}

TEST(CommandTable, EveryButtonMenuItemTrayClickAndMediaRequestNamesARow) {
    // Every button of the MainWindow but the always-on-top picture, which the tick's tracker
    // watches, and the playlist's hide tab.
    std::set<ControlId> clickable = {ControlId::Mascot, ControlId::HidePlaylistTab};
    for (const MainWindowControl& control : kMainWindowControls) {
        if (control.kind == ControlKind::ImageButton || control.kind == ControlKind::ToggleButton ||
            control.kind == ControlKind::PlayPauseButton) {
            clickable.insert(control.id);
        }
    }
    for (const ControlId id : clickable) {
        EXPECT_TRUE(CommandForControl(id).has_value()) << Number(id);
    }
    // The loop above shows that no clickable control lacks a command; the equal size shows the
    // reverse, that no row belongs to a control outside the set. A new clickable control therefore
    // needs its row, and a new row its control.
    EXPECT_EQ(ControlCommands().size(), clickable.size()) << "a command for a control that is "
                                                             "not clickable";
    for (const int number : {27, 28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41}) {
        EXPECT_TRUE(CommandForMenuItem(static_cast<MenuItemId>(number)).has_value()) << number;
    }
    EXPECT_EQ(CommandForTray(ClickKind::Left), CommandId::RestoreWindow);
    EXPECT_EQ(CommandForTray(ClickKind::Right), CommandId::OpenTrayMenu);
    // A double click on the tray icon has no command of its own.
    EXPECT_EQ(CommandForTray(ClickKind::LeftDouble), std::nullopt);
    EXPECT_EQ(CommandForTray(ClickKind::RightDouble), std::nullopt);
    for (const MediaRequestKind kind : kEveryMediaRequest) {
        // Just the kind is set. The other fields keep their defaults, and those must be good
        // enough to give a command, for the volume request too, which is refused when its value is
        // not a number.
        MediaRequest request;
        request.kind = kind;
        EXPECT_TRUE(CommandForMediaRequest(request).has_value()) << static_cast<int>(kind);
    }
}

TEST(CommandTable, EveryRowIsReachedByAnInput) {
    // Closing the window is not in one of the tables walked below, so its command is put in at the
    // start.
    std::set<CommandId> reached = {kCloseCommand};
    for (const ControlCommand& row : ControlCommands()) {
        reached.insert(row.command);
    }
    for (const MenuCommand& row : MenuCommands()) {
        reached.insert(row.command);
    }
    for (const TrayCommand& row : TrayCommands()) {
        reached.insert(row.command);
    }
    for (const MediaCommand& row : MediaCommands()) {
        reached.insert(row.command);
    }
    for (const GestureCommand& row : GestureCommands()) {
        reached.insert(row.command);
    }
    for (const KeyCommand& row : KeyCommands()) {
        reached.insert(row.command);
    }
    for (const ActionCommand& row : ActionCommands()) {
        reached.insert(row.command);
    }
    // A command fails here if no table leads to it. A new kind of input with its own table needs
    // its own loop above, or commands reached by that input alone would be reported.
    for (const CommandId id : kEveryCommand) {
        EXPECT_TRUE(reached.contains(id)) << "no input reaches " << RowOf(id).name;
    }
}

TEST(CommandTable, MediaRequestsCarryTheValueTheirRowTakes) {
    struct Case {
        MediaRequest request;
        std::optional<CommandId> id;
        std::int64_t number;
        std::string track;
    };
    // Each kind fills the number from its own field. A volume fraction becomes a percentage: 0.504
    // gives 50, and 7.0 is held at 100. NaN has no sensible percentage and gives no command. A
    // switch becomes 1 or 0. Next takes no value, so the 99 and "x" sent along are dropped and the
    // request carries 0 and an empty track.
    const Case cases[] = {
        {{MediaRequestKind::Seek, -5'000'000, "", 0, false}, CommandId::SeekBy, -5'000'000, ""},
        {{MediaRequestKind::SetPosition, 250, "/t/3", 0, false},
         CommandId::SeekInTrack,
         250,
         "/t/3"},
        {{MediaRequestKind::SetVolume, 0, "", 0.504, false}, CommandId::SetVolume, 50, ""},
        {{MediaRequestKind::SetVolume, 0, "", 7.0, false}, CommandId::SetVolume, 100, ""},
        {{MediaRequestKind::SetVolume, 0, "", std::nan(""), false}, std::nullopt, 0, ""},
        {{MediaRequestKind::SetLoop, 0, "", 0, true}, CommandId::SetLoop, 1, ""},
        {{MediaRequestKind::SetShuffle, 0, "", 0, false}, CommandId::SetRandom, 0, ""},
        {{MediaRequestKind::Next, 99, "x", 0, false}, CommandId::NextSong, 0, ""},
    };
    for (const Case& c : cases) {
        const std::optional<CommandRequest> request = CommandForMediaRequest(c.request);
        // Asserting that both sides agree also protects the lines below: once a request exists,
        // the expected id exists too and may be read.
        ASSERT_EQ(request.has_value(), c.id.has_value()) << static_cast<int>(c.request.kind);
        if (request) {
            EXPECT_EQ(request->id, *c.id);
            EXPECT_EQ(request->value.number, c.number) << RowOf(request->id).name;
            EXPECT_EQ(request->value.track, c.track) << RowOf(request->id).name;
        }
    }
}

TEST(CommandTable, OnlyALeftClickOnAControlGivesItsCommand) {
    struct Case {
        TickEvent event;
        std::optional<CommandId> id;
    };
    // Builds the event of a click on a control; the id is stored as a plain number, since the same
    // field also carries menu item ids.
    const auto control = [](ControlId id, ClickKind click) {
        TickEvent event;
        event.kind = EventKind::Control;
        event.id = Number(id);
        event.click = click;
        return event;
    };
    TickEvent menu;
    menu.kind = EventKind::Menu;
    menu.id = Number(MenuItemId::Restart);
    TickEvent tray;
    tray.kind = EventKind::Tray;
    tray.click = ClickKind::Right;
    TickEvent close;
    close.kind = EventKind::Window;
    close.windowEvent = WindowEventKind::Close;
    // Copied from the close event, so the two differ in the window event alone and the differing
    // result must come from that.
    TickEvent move = close;
    move.windowEvent = WindowEventKind::Move;
    // The same button gives a command for a left click but none for a double or right click. The
    // fader gives none even for a left click, because a bare click says nothing about the volume
    // wanted. An event left at its defaults gives none either.
    const Case cases[] = {
        {control(ControlId::Next, ClickKind::Left), CommandId::NextSong},
        {control(ControlId::Next, ClickKind::LeftDouble), std::nullopt},
        {control(ControlId::Next, ClickKind::Right), std::nullopt},
        {control(ControlId::VolumeFader, ClickKind::Left), std::nullopt},
        {menu, CommandId::RestartPlayback},
        {tray, CommandId::OpenTrayMenu},
        {close, CommandId::Shutdown},
        {move, std::nullopt},
        {TickEvent{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<CommandRequest> request = CommandForEvent(c.event);
        // The request is reduced to its id, or to nothing, so that both outcomes can be compared
        // in one line.
        EXPECT_EQ(request.has_value() ? std::optional(request->id) : std::nullopt, c.id)
            << static_cast<int>(c.event.kind) << " " << c.event.id;
    }
}

TEST(CommandTable, KeysNameTheirCommandsInTheirWindows) {
    struct Case {
        int key;
        LParam modifiers;
        WindowId window;
        std::optional<CommandId> id;
        std::int64_t value;
    };
    // A key is matched together with its modifiers and its window. L with Shift adds a folder,
    // while L with Control means nothing; O works with Control and not without it. Return plays
    // the selected row in the playlist window but does nothing in the main window. Opposite keys
    // share a command and differ in the sign of the value: right and left seek by 5,000,000 and
    // -5,000,000.
    const Case cases[] = {
        {'Z', 0, WindowId::Main, CommandId::PreviousSong, 0},
        {'B', 0, WindowId::Info, CommandId::NextSong, 0},
        {VK_SPACE, 0, WindowId::Playlist, CommandId::PlayPause, 0},
        {'C', 0, WindowId::Main, CommandId::Pause, 0},
        {VK_RIGHT, 0, WindowId::Main, CommandId::SeekWithin, 5'000'000},
        {VK_LEFT, 0, WindowId::Playlist, CommandId::SeekWithin, -5'000'000},
        {VK_UP, 0, WindowId::Main, CommandId::StepVolume, 5},
        {VK_UP, 0, WindowId::Playlist, std::nullopt, 0},  // the list's own
        {VK_OEM_PLUS, KEY_SHIFT, WindowId::Main, CommandId::StepVolume, 5},
        {VK_SUBTRACT, 0, WindowId::Main, CommandId::StepVolume, -5},
        {'L', KEY_SHIFT, WindowId::Main, CommandId::AddFolder, 0},
        {'L', KEY_CONTROL, WindowId::Main, std::nullopt, 0},
        {'O', KEY_CONTROL, WindowId::Main, CommandId::ToggleAlwaysOnTop, 0},
        {'O', 0, WindowId::Main, std::nullopt, 0},
        {VK_RETURN, 0, WindowId::Playlist, CommandId::PlaySelectedRow, 0},
        {VK_RETURN, 0, WindowId::Main, std::nullopt, 0},
        {VK_DELETE, 0, WindowId::Playlist, CommandId::DeleteSong, 0},
        {VK_ESCAPE, 0, WindowId::Main, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<CommandRequest> request = CommandForKey(c.key, c.modifiers, c.window);
        // Tells a key that should do nothing from one that lost its row, and guards the reading of
        // the expected id below.
        ASSERT_EQ(request.has_value(), c.id.has_value()) << c.key << " in " << Number(c.window);
        if (request) {
            EXPECT_EQ(request->id, *c.id) << c.key;
            // Commands without a value must carry 0, so this also catches a step left on the wrong
            // key.
            EXPECT_EQ(request->value.number, c.value) << c.key;
        }
    }
}

TEST(CommandTable, APressDoesWhatAClickDoesAndASetValueCarriesItsValue) {
    // Walking the click table itself keeps the two ways in line: a control that gets a click
    // command has to give the same one when pressed through accessibility.
    for (const ControlCommand& row : ControlCommands()) {
        const std::optional<CommandRequest> press =
            CommandForAction(row.controlId, AccessAction::Press, 0);
        ASSERT_TRUE(press.has_value()) << Number(row.controlId);
        EXPECT_EQ(press->id, row.command);
    }
    // The always-on-top picture is not among the clickable controls, so the loop above does not
    // cover it, yet a press must still work.
    EXPECT_EQ(CommandForAction(ControlId::OnTop, AccessAction::Press, 0)->id,
              CommandId::ToggleAlwaysOnTop);
    // The fader is the counterpart of the click test: a click gives no command, but setting a
    // value does, and 35 arrives unchanged as the volume.
    const std::optional<CommandRequest> volume =
        CommandForAction(ControlId::VolumeFader, AccessAction::SetValue, 35);
    ASSERT_TRUE(volume.has_value());
    EXPECT_EQ(volume->id, CommandId::SetVolume);
    EXPECT_EQ(volume->value.number, 35);
    // The action must suit the control: a button takes no value, and the title display cannot be
    // pressed.
    EXPECT_EQ(CommandForAction(ControlId::Next, AccessAction::SetValue, 3), std::nullopt);
    EXPECT_EQ(CommandForAction(ControlId::TitleDisplay, AccessAction::Press, 0), std::nullopt);
}

}  // namespace
