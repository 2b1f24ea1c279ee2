#pragma once
// A fixture for tests that make windows: everything made is destroyed, the queue emptied and
// the mouse set free after each test.

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        for (WindowHandle w : GetTopLevelWindows()) {
            DestroyWindow(w);
        }
        Reset();
    }

    static void Reset() {
        SetDialogHook({});
        ClipCursor(nullptr);
        ReleaseCapture();
        if (GetAsyncKeyState(VK_LBUTTON) < 0) {
            SyntheticMouseButton(VK_LBUTTON, false);
        }
        if (GetAsyncKeyState(VK_RBUTTON) < 0) {
            SyntheticMouseButton(VK_RBUTTON, false);
        }
        SyntheticMouseMove({790, 790});
        GetAsyncKeyState(VK_LBUTTON);
        GetAsyncKeyState(VK_RBUTTON);
        Message m;
        while (PeekMessage(m)) {
        }
    }

    // A shown top-level window at a screen rectangle.
    static WindowHandle Popup(int id, int x, int y, int w, int h, WindowProcedure proc = nullptr) {
        WindowHandle window =
            CreateWindowEx(0, WindowClass::Popup, "test", WS_POPUP, x, y, w, h, nullptr, id, proc);
        ShowWindow(window, SW_SHOWNORMAL);
        return window;
    }

    static WindowHandle Picture(WindowHandle parent, int id, int x, int y, int w, int h) {
        return CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y,
                              w, h, parent, id);
    }

    // Every message waiting, dispatched, in order.
    static std::vector<Message> TakeAll() {
        std::vector<Message> out;
        for (PollResult r = PollMessage(); r.taken; r = PollMessage()) {
            out.push_back(r.message);
        }
        return out;
    }

    // The messages of the given numbers only, in order (window system notices filtered out).
    static std::vector<Message> Only(const std::vector<Message>& all,
                                     std::initializer_list<unsigned> numbers) {
        std::vector<Message> out;
        for (const Message& m : all) {
            for (unsigned n : numbers) {
                if (m.message == n) {
                    out.push_back(m);
                }
            }
        }
        return out;
    }
};

inline BitmapHandle SolidImage(int w, int h, Pixel p) {
    auto image = std::make_shared<Bitmap>();
    image->width = w;
    image->height = h;
    image->pixels.assign(static_cast<std::size_t>(w * h), p);
    return image;
}
