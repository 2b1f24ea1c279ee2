/*
 * Builds the information window from the outside in: side panel, clipping container, then the rich
 * text, which is filled and coloured last.
 */
#include "skin/info_window.h"

#include "skin/image_catalogue.h"
#include "skin/info_document.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

void BuildInfoWindow(int x, int y) {
    const WindowHandle window =
        CreateSidePanel("Zolva  List", x, y, WindowId::Info, Picture::InfoBackground);
    if (window == nullptr) {
        return;
    }
    skinWindows.info = window;

    // The panel clips the text's edge, its first 8 pixels at the top and its margins.
    const WindowHandle panel =
        CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 20, 7, 139, 151,
                       window, Number(ControlId::InfoPanel));
    // Spans -2 to 143 across and -10 to 158 down inside a 139 by 151 panel, so 2 pixels are cut
    // off on the left, 10 at the top, 4 on the right and 7 at the bottom.
    const WindowHandle text =
        CreateWindowEx(WS_EX_CLIENTEDGE, WindowClass::RichEdit, "",
                       WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE | ES_CENTER | WS_VSCROLL |
                           WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                       -2, -10, 145, 168, panel, Number(ControlId::InfoText));
    // Finds the control by its number, so it must follow the creation above.
    StreamInfoDocument(ControlId::InfoText, InfoDocument());
    SetControlColors(text, kPanelText, kPanelBackground);
    SetControlColors(panel, kPanelText, kPanelBackground);
}
