#include "skin/playlist_window.h"

#include "platform/picture_control.h"
#include "skin/fader_bar.h"
#include "skin/image_catalogue.h"
#include "skin/text_strip.h"
#include "skin/windows.h"

Font PlaylistFont() {
    return Font{"Tahoma", 8, false};
}

ListBoxSelectionLook ListSelectionLook() {
    return {kTextStripText, kTextStripBackground, true, kTextStripShadow};
}

WindowHandle CreateSidePanel(const char* title, int x, int y, WindowId windowId,
                             Picture background) {
    const WindowHandle window =
        CreateWindowEx(0, WindowClass::Popup, title, WS_POPUP, x, y, kSidePanelWidth,
                       kSidePanelHeight, nullptr, Number(windowId));
    if (window == nullptr) {
        return nullptr;
    }
    SetWindowExStyle(window, WS_EX_TOOLWINDOW);
    // Place and size are the same as at creation. The flags leave the stacking order alone and
    // keep the window from being activated, and nothing here shows it.
    SetWindowPos(window, ZOrder::Keep, x, y, kSidePanelWidth, kSidePanelHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The main window's background is made under this same ImageId, so the id does not tell one
    // window's background from another's.
    SetClassBackgroundPattern(window, MakeSkinImage(ImageId::Background, background));
    return window;
}

void BuildPlaylistWindow(int x, int y) {
    const WindowHandle window =
        CreateSidePanel("Zolva's List", x, y, WindowId::Playlist, Picture::PlaylistBackground);
    if (window == nullptr) {
        return;
    }
    skinWindows.playlist = window;

    // The hide tab shows the info tab's picture, decoded at start-up; made here if it is not.
    BitmapHandle tab = LookupSkinImage(ImageId::InfoTab);
    if (tab == nullptr) {
        tab = MakeSkinImage(ImageId::InfoTab, Picture::InfoTabNormal);
    }
    const WindowHandle hideTab =
        CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 172, 0, 8,
                       164, window, Number(ControlId::HidePlaylistTab));
    Static_SetImage(hideTab, tab);

    CreateFader(window, Fader::LeftList, 10, 6);
    CreateFader(window, Fader::RightList, 162, 6);

    // The list is larger than its panel and shifted up and left, so the panel clips its edge
    // and its own scroll bar: only the faders scroll it.
    const WindowHandle panel =
        CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 20, 7, 139, 151,
                       window, Number(ControlId::PlaylistPanel));
    const WindowHandle list = CreateWindowEx(
        WS_EX_CLIENTEDGE, WindowClass::ListBox, "",
        WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL, -2, -2,
        180, 158, panel, Number(ControlId::PlaylistList));
    SetControlColors(list, kPanelText, kPanelBackground);
    SetControlColors(panel, kPanelText, kPanelBackground);
    SetWindowFont(list, PlaylistFont());
    ListBox_SetItemHeight(list, kListRowPitch);
    ListBox_SetSelectionLook(list, ListSelectionLook());
}
