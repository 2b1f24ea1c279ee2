// Shows the platform layer working: the three window sizes side by side, picture controls that
// light up under the pointer, a list box, a rich text panel and tooltips. Close any window (or
// click the red square) to quit; "--seconds N" quits by itself after N seconds.
//
//   build-*/tools/platform_demo/platform_demo [--seconds N]

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace {

// Each row gets one colour, blended by a weight t that runs from 0 in the top row to 255 in the
// bottom one. With h 180 and red going from 20 to 10, row 90 has t = 90 * 255 / 179 = 128 and red
// (20 * 127 + 10 * 128) / 255 = 14, as integer division rounds down.
BitmapHandle Gradient(int w, int h, Pixel from, Pixel to) {
    auto image = std::make_shared<Bitmap>();
    image->width = w;
    image->height = h;
    image->pixels.resize(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        // A picture one row high takes the from colour; the test also avoids dividing by zero.
        const int t = h > 1 ? y * 255 / (h - 1) : 0;
        const Pixel p = Rgb((RedOf(from) * (255 - t) + RedOf(to) * t) / 255,
                            (GreenOf(from) * (255 - t) + GreenOf(to) * t) / 255,
                            (BlueOf(from) * (255 - t) + BlueOf(to) * t) / 255);
        for (int x = 0; x < w; ++x) {
            image->pixels[static_cast<std::size_t>(y * w + x)] = p;
        }
    }
    return image;
}

// With equal ends the two weights add up to 255, so the blend gives back p exactly in every row.
BitmapHandle Solid(int w, int h, Pixel p) {
    return Gradient(w, h, p, p);
}

const BitmapHandle normalPicture = Solid(31, 26, Rgb(60, 90, 120));
const BitmapHandle hoverPicture = Solid(31, 26, Rgb(90, 140, 190));
const BitmapHandle pressedPicture = Solid(31, 26, Rgb(230, 200, 60));

// A button in the way the skin makes them: a procedure over the picture control's own.
LResult ButtonProc(WindowHandle w, unsigned m, WParam wp, LParam lp) {
    // main stores the control's former procedure under this property when it installs ButtonProc.
    auto old = reinterpret_cast<WindowProcedure>(GetProp(w, "oldproc"));
    switch (m) {
        case WM_MOUSEMOVE:
            // The WM_MOUSELEAVE case depends on this request; without it the hover picture would
            // stay after the pointer has gone.
            TrackMouseEvent(TME_LEAVE, w);
            Static_SetImage(w, hoverPicture);
            break;
        case WM_LBUTTONDOWN:
            Static_SetImage(w, pressedPicture);
            break;
        // A release shows the normal picture even with the pointer still over the button; the next
        // move brings the hover picture back.
        case WM_LBUTTONUP:
        case WM_MOUSELEAVE:
            Static_SetImage(w, normalPicture);
            break;
        default:
            break;
    }
    // Messages handled above are passed on too, so the control keeps its own behaviour and the
    // pictures are only an addition.
    return CallWindowProc(old, w, m, wp, lp);
}

// The window is created without WS_VISIBLE, so the caller has to show it. Id 0 marks the main
// window, which goes without the tool window style.
WindowHandle Panel(int id, const char* title, int x, int y, int w, int h, Pixel top, Pixel bottom) {
    WindowHandle window = CreateWindowEx(id == 0 ? 0 : WS_EX_TOOLWINDOW, WindowClass::Popup, title,
                                         WS_POPUP, x, y, w, h, nullptr, id);
    SetClassBackgroundPattern(window, Gradient(w, h, top, bottom));
    return window;
}

// Feeds the rich text control piece by piece. The cookie is the address of a std::string, and what
// has been handed over is erased from it, so the string itself keeps the position. Ten bytes read
// with size 4 give 4, 4, 2 and then 0, which marks the end.
unsigned Document(std::uintptr_t cookie, unsigned char* buffer, long size, long* done) {
    auto* left = reinterpret_cast<std::string*>(cookie);
    const std::size_t n = std::min<std::size_t>(left->size(), static_cast<std::size_t>(size));
    std::memcpy(buffer, left->data(), n);
    left->erase(0, n);
    *done = static_cast<long>(n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    // The bound leaves out a final "--seconds" without a value. Text that is no number gives 0,
    // which means no time limit.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        }
    }
    StartPlatform(argc, argv);
    const int cx = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int cy = GetSystemMetrics(SM_CYSCREEN) / 2;

    // The panels touch: info ends at cx - 120 where this one starts, and list starts at cx + 120
    // where it ends. All three end at cy + 90.
    WindowHandle main =
        Panel(0, "Platform demo", cx - 120, cy - 90, 240, 180, Rgb(20, 60, 90), Rgb(10, 20, 40));
    WindowHandle list =
        Panel(77, "List", cx + 120, cy - 74, 180, 164, Rgb(30, 30, 30), Rgb(60, 60, 60));
    WindowHandle info =
        Panel(86, "Info", cx - 300, cy - 74, 180, 164, Rgb(30, 30, 30), Rgb(60, 60, 60));

    WindowHandle tip = CreateWindowEx(0, WindowClass::Tooltip, "", TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                                      0, 0, 0, main, 0);
    Tooltip_SetColors(tip, Rgb(255, 255, 255), Rgb(55, 126, 150));
    Tooltip_SetMaxWidth(tip, 200);
    SetWindowFont(tip, Font{"Arial", 9, false});
    const char* captions[] = {"Previous song", "Stop", "Play/Pause", "Next song", "Open file(s)"};
    // The buttons start at x 32, 68, 104, 140 and 176, so pictures 31 wide leave gaps of 5. Their
    // ids are 4 to 8.
    for (int i = 0; i < 5; ++i) {
        WindowHandle button =
            CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                           32 + i * 36, 140, 10, 10, main, 4 + i);
        Static_SetImage(button, normalPicture);
        SetProp(button, "OldProc", reinterpret_cast<void*>(SetWindowProcedure(button, ButtonProc)));
        Tooltip_AddTool(tip, button, std::string(" ") + captions[i] + " ");
    }
    // The message loop quits on id 22, so the two must change together.
    WindowHandle close = CreateWindowEx(
        0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 222, 4, 12, 12, main, 22);
    Static_SetImage(close, Solid(12, 12, Rgb(200, 40, 40)));
    Tooltip_AddTool(tip, close, " Close ");

    WindowHandle listPanel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE,
                                            20, 7, 139, 151, list, 84);
    SetControlColors(listPanel, Rgb(169, 188, 205), Rgb(19, 70, 91));
    // The list box spans -2 to 178 across and -2 to 156 down in a container of 139 by 151, which
    // cuts off its border.
    WindowHandle rows = CreateWindowEx(WS_EX_CLIENTEDGE, WindowClass::ListBox, "",
                                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, -2, -2, 180,
                                       158, listPanel, 81);
    SetControlColors(rows, Rgb(169, 188, 205), Rgb(19, 70, 91));
    SetWindowFont(rows, Font{"Tahoma", 8, false});
    for (int i = 1; i <= 30; ++i) {
        ListBox_AddString(rows, (i < 10 ? "0" : "") + std::to_string(i) + " Demo tune [3:05]");
    }

    WindowHandle infoPanel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE,
                                            20, 7, 139, 151, info, 87);
    SetControlColors(infoPanel, Rgb(169, 188, 205), Rgb(19, 70, 91));
    WindowHandle text = CreateWindowEx(
        WS_EX_CLIENTEDGE, WindowClass::RichEdit, "",
        WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE | ES_CENTER | ES_AUTOHSCROLL, -2, -10,
        145, 168, infoPanel, 88);
    // Document empties this string through the cookie, so it must outlive the streaming.
    std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\qc\\f0\\b\\fs10  \\line\\fs28 Platform demo\\par"
        "\\fs20 windows, input, lists\\par\\par\\fs16 FREE\\line\\b0 Nothing to play here\\par}";
    EditStream stream;
    stream.cookie = reinterpret_cast<std::uintptr_t>(&rtf);
    stream.callback = Document;
    RichEdit_StreamIn(text, SF_RTF, stream);
    SetControlColors(text, Rgb(169, 188, 205), Rgb(19, 70, 91));

    // These two are shown without taking the focus; the main window is activated as it fades in.
    ShowWindow(list, SW_SHOWNOACTIVATE);
    ShowWindow(info, SW_SHOWNOACTIVATE);
    AnimateWindow(main, 400, AW_BLEND | AW_ACTIVATE);

    const auto start = std::chrono::steady_clock::now();
    bool running = true;
    while (running) {
        const PollResult r = PollMessage();
        if (r.taken && r.message.message == WM_CLOSE) {
            running = false;
        }
        if (r.produced.kind == NotificationKind::Control && r.produced.id == 22) {
            running = false;
        }
        if (r.produced.kind == NotificationKind::Control && r.produced.code == CN_LEFTCLICK) {
            SetWindowText(main, "Clicked control " + std::to_string(r.produced.id));
        }
        // Presses on the buttons carry the button's own window, so they start no drag.
        if (r.taken && r.message.message == WM_LBUTTONDOWN && r.message.window == main) {
            SendMessage(main, WM_NCLBUTTONDOWN, HTCAPTION, 0);  // drag the bare background
        }
        if (seconds > 0 &&
            std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) {
            running = false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    AnimateWindow(main, 200, AW_HIDE | AW_VER_NEGATIVE);
    StopPlatform();
    return 0;
}
