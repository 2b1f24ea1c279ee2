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

WindowHandle CreateSidePanel(const char* title, int x, int y, int windowId, Picture background) {
    const WindowHandle window =
        CreateWindowEx(0, WindowClass::Popup, title, WS_POPUP, x, y, kSidePanelWidth,
                       kSidePanelHeight, nullptr, windowId);
    if (window == nullptr) {
        return nullptr;
    }
    SetWindowExStyle(window, WS_EX_TOOLWINDOW);
    SetWindowPos(window, ZOrder::Keep, x, y, kSidePanelWidth, kSidePanelHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetClassBackgroundPattern(window, MakeSkinImage(kBackgroundImage, background));
    return window;
}

void BuildPlaylistWindow(int x, int y) {
    const WindowHandle window =
        CreateSidePanel("Zolva's List", x, y, kPlaylistWindowId, Picture::PlaylistBackground);
    if (window == nullptr) {
        return;
    }
    skinWindows.playlist = window;

    // The hide tab shows the info tab's picture, decoded at start-up; made here if it is not.
    BitmapHandle tab = LookupSkinImage(kInfoTabImage);
    if (tab == nullptr) {
        tab = MakeSkinImage(kInfoTabImage, Picture::InfoTabNormal);
    }
    const WindowHandle hideTab = CreateWindowEx(
        0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 172, 0, 8, 164, window, 78);
    Static_SetImage(hideTab, tab);

    CreateFaderBar(window, 62, 63, 65, 7, 153, 5, 12, 10, 6);
    DrawFaderBar(62, 63, 64, 65, 0, kVerticalAxis);
    CreateFaderBar(window, 66, 67, 69, 7, 153, 5, 12, 162, 6);
    DrawFaderBar(66, 67, 68, 69, 0, kVerticalAxis);

    // The list is larger than its panel and shifted up and left, so the panel clips its edge
    // and its own scroll bar: only the faders scroll it.
    const WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE,
                                              20, 7, 139, 151, window, kPlaylistPanelId);
    const WindowHandle list = CreateWindowEx(
        WS_EX_CLIENTEDGE, WindowClass::ListBox, "",
        WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL, -2, -2,
        180, 158, panel, kPlaylistListId);
    SetControlColors(list, kPanelText, kPanelBackground);
    SetControlColors(panel, kPanelText, kPanelBackground);
    SetWindowFont(list, PlaylistFont());
    ListBox_SetItemHeight(list, kListRowPitch);
    ListBox_SetSelectionLook(list, ListSelectionLook());
}
