/*
 * Checks the message boxes, file and folder dialogs, popup menus, web links and tray icon of the
 * platform layer without showing a dialog to a person. A hook set by SetDialogHook receives each
 * request and returns the answer a user would have given, so a test sees both what was asked and
 * what the caller makes of the answer. The hooks capture local variables by reference, and the
 * tests change these between calls to give other answers. Two table tests at the level of plain
 * functions cover the filter text and the choice of Qt platform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/window_fixture.h"

namespace {

using DialogsTest = WindowTest;

// The expected result differs from the answer in one row: a Yes/No box answered with IDOK returns
// IDNO, so an answer the box has no button for never counts as consent. A null caption gives the
// title "Error".
TEST_F(DialogsTest, MessageBoxIsAnsweredByTheTest) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    std::vector<DialogRequest> asked;
    int answer = IDYES;
    SetDialogHook([&](const DialogRequest& r) {
        asked.push_back(r);
        return DialogAnswer{answer, {}, 0};
    });
    const struct {
        const char* caption;
        unsigned type;
        int answer, expected;
        const char* title;
    } cases[] = {
        {"Zolva Player", MB_YESNO | MB_ICONQUESTION, IDYES, IDYES, "Zolva Player"},
        {"Zolva Player", MB_YESNO | MB_ICONQUESTION, IDNO, IDNO, "Zolva Player"},
        {"Zolva Player", MB_YESNO | MB_ICONQUESTION, IDOK, IDNO, "Zolva Player"},
        {"Error", MB_OK | MB_ICONERROR, IDOK, IDOK, "Error"},
        {nullptr, MB_OK, IDOK, IDOK, "Error"},
    };
    for (const auto& c : cases) {
        answer = c.answer;
        EXPECT_EQ(MessageBox(main, "Do you really want to clear playlist?", c.caption, c.type),
                  c.expected);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().kind, DialogKind::MessageBox);
        EXPECT_EQ(asked.back().title, c.title);
        EXPECT_EQ(asked.back().flags, c.type);
        EXPECT_EQ(asked.back().owner, main);
    }
    // One request per call: a box that asked twice, or not at all, would change the count.
    EXPECT_EQ(asked.size(), std::size(cases));
}

// The same hook serves all three kinds of dialog. The tests change paths to play the user: no path
// means cancelled, one is a plain choice, and several are valid only where multiple selection is
// allowed.
TEST_F(DialogsTest, OpenSaveAndFolderDialogsAreAnsweredByTheTest) {
    DialogRequest seen;
    std::vector<std::string> paths;
    SetDialogHook([&](const DialogRequest& r) {
        seen = r;
        return DialogAnswer{0, paths, 0};
    });

    OpenFileName open;
    open.title = "Select audio files to add";
    open.filter = "All Supported Formats| *.wav;*.mp3;*.ogg;*.mo3;*.xm;*.it;*.s3m;*.mtm;*.mod";
    open.flags = OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    open.maxChars = 512000;
    // Deliberately not in alphabetical order, so that sorting the chosen files would be noticed.
    paths = {"/music/b.mp3", "/music/a.xm"};
    ASSERT_TRUE(GetOpenFileName(open));
    EXPECT_EQ(open.files, paths) << "in the dialog's order";
    EXPECT_EQ(seen.kind, DialogKind::OpenFile);
    EXPECT_EQ(seen.title, "Select audio files to add");

    open.maxChars = 18;  // "/music" + 1 + "b.mp3" + 1 + "a.xm" + 1 = 18 fits; 17 does not
    ASSERT_TRUE(GetOpenFileName(open));
    open.maxChars = 17;
    // The call fails as a whole when the choice is one character too long; it does not return the
    // files that would still fit.
    EXPECT_FALSE(GetOpenFileName(open));
    EXPECT_TRUE(open.files.empty()) << "a choice that does not fit gives no files";

    OpenFileName single;
    single.filter =
        "PLS playlists (*.pls)|*.pls|M3U playlists (*.m3u)|*.m3u|All playlists|*.pls;*.m3u";
    single.fileName = "zolva.pls";
    // The flags lack OFN_ALLOWMULTISELECT and paths still holds two entries, so the answer is
    // refused instead of cut to the first file.
    EXPECT_FALSE(GetOpenFileName(single)) << "two answers for a single-file dialog";
    paths = {};
    EXPECT_FALSE(GetOpenFileName(single)) << "cancelled";
    // The proposed name reaches the dialog even though the call ended without a choice.
    EXPECT_EQ(seen.fileName, "zolva.pls");

    OpenFileName save;
    save.title = "Save Playlist";
    save.filter = "PlayList|*.pls";
    save.fileName = "zolva.pls";
    paths = {"/tmp/list"};
    // The filter names *.pls, yet the path comes back as typed; adding an extension is left to the
    // caller.
    ASSERT_TRUE(GetSaveFileName(save));
    EXPECT_EQ(save.files, (std::vector<std::string>{"/tmp/list"})) << "no extension added";
    EXPECT_EQ(seen.kind, DialogKind::SaveFile);

    paths = {"/home/user/Music"};
    EXPECT_EQ(SHBrowseForFolder({nullptr, "Add folder", BIF_NEWDIALOGSTYLE}), "/home/user/Music");
    EXPECT_EQ(seen.kind, DialogKind::Folder);
    EXPECT_EQ(seen.title, "Add folder");
    paths = {};
    // Cancelling gives an empty string, so callers must test for that before using the result as a
    // folder.
    EXPECT_EQ(SHBrowseForFolder({nullptr, "Add folder", BIF_NEWDIALOGSTYLE}), "");
}

// The filter is a run of label and pattern pairs split at "|". Semicolons become spaces and a
// space before the first pattern is cut. The patterns are added even if the label already shows
// them, which gives "PLS playlists (*.pls) (*.pls)". A label without a pattern, like "dangling",
// gives no entry.
TEST(FileDialogFilter, PairsBecomeLabelledPatternLists) {
    const struct {
        const char* filter;
        std::vector<std::string> names;
    } cases[] = {
        {"PlayList|*.pls", {"PlayList (*.pls)"}},
        {"All Supported Formats| *.wav;*.mp3;*.mod", {"All Supported Formats (*.wav *.mp3 *.mod)"}},
        {"PLS playlists (*.pls)|*.pls|M3U playlists (*.m3u)|*.m3u|All playlists|*.pls;*.m3u",
         {"PLS playlists (*.pls) (*.pls)", "M3U playlists (*.m3u) (*.m3u)",
          "All playlists (*.pls *.m3u)"}},
        {"", {}},
        {"dangling", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterNames(c.filter), c.names) << c.filter;
    }
}

// Covers both ways a menu reports its choice: as a WM_COMMAND posted to the owner, or, with
// TPM_RETURNCMD, as the return value alone.
TEST_F(DialogsTest, PopupMenuChoiceIsPostedToItsOwner) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    MenuHandle menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 28, "Play / Pause");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, 34, "Exit");
    ASSERT_EQ(GetMenuItems(menu).size(), 3u);
    DialogRequest seen;
    int choice = 34;
    SetDialogHook([&](const DialogRequest& r) {
        seen = r;
        return DialogAnswer{0, {}, choice};
    });
    // Empties the queue first, so the one command counted below can only come from this menu.
    TakeAll();
    // Without TPM_RETURNCMD the result says only that the menu worked; the chosen id, 34, travels
    // in the low word of the posted command.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RIGHTBUTTON, 149, 149, main), 1);
    EXPECT_EQ(seen.kind, DialogKind::PopupMenu);
    EXPECT_EQ(seen.at, (Point{149, 149}));
    ASSERT_EQ(seen.items.size(), 3u);
    EXPECT_EQ(seen.items[1].flags, MF_SEPARATOR);
    EXPECT_EQ(seen.items[2].text, "Exit");
    const auto commands = Only(TakeAll(), {WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LoWord(commands[0].wParam), 34);
    EXPECT_EQ(commands[0].lParam, 0);

    const struct {
        int choice;
        int returned;
    } returnCmd[] = {{28, 28}, {0, 0}, {99, 0}};  // 99 is not an item of the menu
    // Dismissing the menu and choosing an id it does not hold both return 0, so 0 cannot serve as
    // the id of a real item.
    for (const auto& c : returnCmd) {
        choice = c.choice;
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, main), c.returned);
    }
    EXPECT_TRUE(Only(TakeAll(), {WM_COMMAND}).empty()) << "TPM_RETURNCMD posts nothing";
    EXPECT_TRUE(DestroyMenu(menu));
    // The handle is no longer valid after the first call, and a second one has to report that by
    // returning false.
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(DialogsTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    SetDialogHook([&](const DialogRequest& r) {
        if (r.kind == DialogKind::OpenAddress) {
            opened.push_back(r.text);
        }
        return DialogAnswer{};
    });
    const struct {
        const char* verb;
        const char* file;
        const char* parameters;
        bool ok;
    } cases[] = {
        {"open", "https://zolva.example.org/index2.php?jbipsddrb=aHR0cA==", "", true},
        {"open", "http://zolva.example.org", "", true},
        {"open", "file:///etc/passwd", "", false},
        {"open", "/usr/bin/xterm", "", false},
        {"open", "javascript:alert(1)", "", false},
        {"open", "https://zolva.example.org", "--flag", false},
        {"edit", "https://zolva.example.org", "", false},
        {"open", "https://", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellExecute(nullptr, c.verb, c.file, c.parameters, "", SW_SHOWNORMAL), c.ok)
            << c.file;
    }
    // The return values alone would not show that a refused address stayed unopened. This list
    // does, and it also shows that the query text arrives unchanged.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://zolva.example.org/index2.php?jbipsddrb=aHR0cA==",
                                        "http://zolva.example.org"}));
}

// A hidden window can be brought back only through the tray icon, so hiding has to depend on
// whether a tray exists. The test forces both answers in turn.
TEST_F(DialogsTest, TrayIconCutsItsTipAndHidingWithoutATrayMinimizes) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    NotifyIconData data;
    data.window = main;
    data.id = 42;
    data.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.callbackMessage = WM_USER + 1;
    data.icon = SolidImage(16, 16, Rgb(128, 128, 128));
    // Longer than the tip may be: 70 characters go in and the first 63 are held.
    data.tip = std::string(70, 'x');
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, data));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, data)) << "one icon per id";
    NotifyIconData held;
    ASSERT_TRUE(GetNotifyIcon(main, 42, held));
    EXPECT_EQ(held.tip, std::string(63, 'x'));

    SyntheticTrayAvailable(false);
    ShowWindow(main, SW_HIDE);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(IsIconic(main)) << "minimized instead: the player stays reachable";
    // Brings the window back from its minimized state, so the second hide starts from the same
    // point as the first and differs only in the tray.
    ShowWindow(main, SW_SHOWNORMAL);
    SyntheticTrayAvailable(true);
    ShowWindow(main, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, data));
    EXPECT_FALSE(GetNotifyIcon(main, 42, held));
    // Passing no value drops the forced answer, so that it does not carry over into later tests.
    SyntheticTrayAvailable(std::nullopt);
}

// The result "xcb" means that X11 is to be asked for, and an empty one leaves Qt's choice alone.
// With no choice or an empty one, either sign of a Wayland session is enough. Otherwise the first
// entry decides: "wayland;xcb" gives "xcb", while "xcb;wayland" is left as it is.
TEST(QtPlatformChoice, WaylandSessionsWithoutAChoiceAndChoicesOfNativeWaylandGetX11) {
    const struct {
        const char* qtPlatform;
        const char* session;
        const char* waylandDisplay;
        const char* expected;
    } cases[] = {
        {nullptr, "wayland", "wayland-0", "xcb"},
        {nullptr, nullptr, "wayland-0", "xcb"},
        {nullptr, "wayland", nullptr, "xcb"},
        {"", "wayland", nullptr, "xcb"},
        {"wayland", "wayland", "wayland-0", "xcb"},
        {"wayland;xcb", "wayland", "wayland-0", "xcb"},
        {"wayland-egl", nullptr, nullptr, "xcb"},
        {"xcb;wayland", "wayland", "wayland-0", ""},
        {"xcb", "wayland", "wayland-0", ""},
        {"offscreen", "wayland", "wayland-0", ""},
        {nullptr, "x11", nullptr, ""},
        {nullptr, nullptr, nullptr, ""},
        {"offscreen", nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseQtPlatform(c.qtPlatform, c.session, c.waylandDisplay), c.expected);
    }
}

}  // namespace
