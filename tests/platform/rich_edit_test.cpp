#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bitmap_draw.h"
#include "platform/font.h"
#include "platform/qt_bridge.h"
#include "platform/rtf_reader.h"
#include "platform/text_draw.h"
#include "platform/window_record.h"
#include "tests/platform/window_fixture.h"

namespace {

// Shaped like our information document: a font table, a colour the control must override,
// centred lines of several sizes, bold and regular, line and paragraph breaks.
const std::string kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}{\\f1\\fnil Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs10  \\line\\fs28 Zolva Player\\par\n"
    "\\fs20 Version 1.06\\par\n\\par\n\\fs16 FREE\\line\\b0 Multiple audio format player\\par\n"
    "\\par\n\\b www.example.org\\par\n}";

Pixel At(const BitmapHandle& image, int x, int y) {
    return image->pixels[static_cast<std::size_t>(y * image->width + x)];
}

// The ink of each line of light text on a dark ground: runs of rows holding a bright pixel.
struct Ink {
    int top, bottom, left, right;
};
std::vector<Ink> InkLines(const Bitmap& image) {
    std::vector<Ink> lines;
    bool inLine = false;
    for (int y = 0; y < image.height; ++y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < image.width; ++x) {
            if (GreenOf(GetPixel(image, x, y)) > 128) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        if (left < 0) {
            inLine = false;
        } else if (!inLine) {
            lines.push_back({y, y, left, right});
            inLine = true;
        } else {
            Ink& line = lines.back();
            line = {line.top, y, std::min(line.left, left), std::max(line.right, right)};
        }
    }
    return lines;
}

struct Source {
    std::string bytes;
    std::size_t position = 0;
    std::vector<long> requests;
};

unsigned ReadChunk(std::uintptr_t cookie, unsigned char* buffer, long size, long* done) {
    auto* source = reinterpret_cast<Source*>(cookie);
    source->requests.push_back(size);
    const std::size_t left = source->bytes.size() - source->position;
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(size));
    std::memcpy(buffer, source->bytes.data() + source->position, count);
    source->position += count;
    *done = static_cast<long>(count);
    return 0;
}

// Streams a whole document into the control, as the program does.
void StreamRtf(WindowHandle edit, const std::string& rtf) {
    Source source;
    source.bytes = rtf;
    EditStream stream;
    stream.cookie = reinterpret_cast<std::uintptr_t>(&source);
    stream.callback = ReadChunk;
    RichEdit_StreamIn(edit, SF_RTF, stream);
}

TEST(RtfReader, ReadsParagraphsRunsSizesBoldAndAlignment) {
    const RtfDocument doc = ReadRtf(kDocument);
    EXPECT_EQ(RtfFontName(doc, 0), "Tahoma");
    EXPECT_EQ(RtfFontName(doc, 1), "Arial");
    ASSERT_EQ(doc.paragraphs.size(), 6u);
    const struct {
        std::size_t paragraph, run;
        const char* text;
        bool bold;
        int halfPoints;
    } runs[] = {{0, 0, " \n", true, 10},
                {0, 1, "Zolva Player", true, 28},
                {1, 0, "Version 1.06", true, 20},
                {3, 0, "FREE\n", true, 16},
                {3, 1, "Multiple audio format player", false, 16},
                {5, 0, "www.example.org", true, 16}};
    for (const auto& r : runs) {
        ASSERT_LT(r.run, doc.paragraphs[r.paragraph].runs.size()) << r.text;
        const RtfRun& run = doc.paragraphs[r.paragraph].runs[r.run];
        EXPECT_EQ(run.text, r.text);
        EXPECT_EQ(run.bold, r.bold) << r.text;
        EXPECT_EQ(run.halfPoints, r.halfPoints) << r.text;
    }
    EXPECT_TRUE(doc.paragraphs[2].runs.empty());
    EXPECT_TRUE(doc.paragraphs[2].end.bold) << "an empty paragraph keeps its mark's state";
    EXPECT_EQ(doc.paragraphs[2].end.halfPoints, 20);
    for (const RtfParagraph& p : doc.paragraphs) {
        EXPECT_EQ(p.align, RtfAlign::Centre);
    }
}

TEST(RtfReader, EscapesAndSkippedGroups) {
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"{\\rtf1 caf\\'e9}", "caf\xC3\xA9"},
        {"{\\rtf1 \\u8364?x}", "\xE2\x82\xACx"},
        {"{\\rtf1 {\\*\\generator Writer;}keep}", "keep"},
        {"{\\rtf1 {\\info{\\title t}}x\\tab y}", "x\ty"},
        {"{\\rtf1 broken {\\b bold", "broken bold"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const RtfParagraph& p : ReadRtf(c.rtf).paragraphs) {
            for (const RtfRun& r : p.runs) {
                text += r.text;
            }
        }
        EXPECT_EQ(text, c.text) << c.rtf;
    }
}

class RichEditTest : public WindowTest {
  protected:
    // A control of the given size and styles holding the RTF document, white on black, shown
    // once loaded and without activation, as the information window is.
    static WindowHandle Showing(const std::string& rtf, int width, int height, unsigned styles) {
        WindowHandle window = CreateWindowEx(0, WindowClass::Popup, "test", WS_POPUP, 100, 100,
                                             width, height, nullptr, 86);
        WindowHandle edit =
            CreateWindowEx(0, WindowClass::RichEdit, "",
                           WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE | styles, 0, 0, width,
                           height, window, 88);
        StreamRtf(edit, rtf);
        SetControlColors(edit, Rgb(255, 255, 255), Rgb(0, 0, 0));
        ShowWindow(window, SW_SHOWNA);  // not activated: no caret in the picture
        return edit;
    }
};

TEST_F(RichEditTest, StreamsInChunksAndShowsCentredLinesInTheOverrideColour) {
    WindowHandle info = Popup(86, 100, 100, 180, 164);
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 20, 7,
                                        139, 151, info, 87);
    WindowHandle edit = CreateWindowEx(WS_EX_CLIENTEDGE, WindowClass::RichEdit, "",
                                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL |
                                           ES_READONLY | ES_MULTILINE | ES_CENTER | ES_AUTOVSCROLL |
                                           ES_AUTOHSCROLL | ES_NOHIDESEL,
                                       -2, -10, 145, 168, panel, 88);
    SetControlColors(panel, Rgb(169, 188, 205), Rgb(19, 70, 91));
    Source source;
    source.bytes = kDocument;
    EditStream stream;
    stream.cookie = reinterpret_cast<std::uintptr_t>(&source);
    stream.callback = ReadChunk;
    EXPECT_EQ(RichEdit_StreamIn(edit, SF_RTF, stream), static_cast<long>(kDocument.size()));
    EXPECT_EQ(source.position, kDocument.size()) << "nothing read past the end";
    ASSERT_EQ(source.requests.size(), 2u) << "one full chunk, then the answer 0 ends it";
    EXPECT_EQ(source.requests[0], kEditStreamChunk);
    SetControlColors(edit, Rgb(169, 188, 205), Rgb(19, 70, 91));

    EXPECT_EQ(RichEdit_GetText(edit),
              " \nZolva Player\nVersion 1.06\n\nFREE\nMultiple audio format player\n\n"
              "www.example.org");

    BitmapHandle shot = CaptureWindow(edit);
    ASSERT_TRUE(shot);
    // Text pixels are the override colour (never the document's red), and each line's ink is
    // centred: as much room on its left as on its right.
    int inkRows = 0;
    for (int y = 0; y < shot->height; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < shot->width; ++x) {
            const Pixel p = At(shot, x, y);
            EXPECT_FALSE(RedOf(p) > 200 && GreenOf(p) < 80)
                << "document colour at " << x << "," << y;
            if (GreenOf(p) > 150) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0) {
            ++inkRows;
            const int left = first - 2;  // inside the 2-pixel edge
            const int right = shot->width - 3 - last;
            EXPECT_NEAR(left, right, 8) << "row " << y;
        }
    }
    EXPECT_GT(inkRows, 20);
}

TEST_F(RichEditTest, BoldRunsAreDrawnBold) {
    WindowHandle window = Popup(86, 100, 100, 300, 100);
    WindowHandle edit = CreateWindowEx(0, WindowClass::RichEdit, "",
                                       WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE, 0, 0,
                                       300, 100, window, 88);
    StreamRtf(
        edit,
        "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20 Zolva Player\\par\\par\\b Zolva Player\\par}");
    SetControlColors(edit, Rgb(255, 255, 255), Rgb(0, 0, 0));
    BitmapHandle shot = CaptureWindow(edit);
    ASSERT_TRUE(shot);
    // A bold face is wider: compare how far each line's ink reaches to the right.
    const auto rightmost = [&](int top, int bottom) {
        int last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < shot->width; ++x) {
                if (GreenOf(At(shot, x, y)) > 64) {
                    last = std::max(last, x);
                }
            }
        }
        return last;
    };
    const int lineHeight = shot->height / 6;  // three 10-point lines fit well within the first half
    const int regular = rightmost(0, lineHeight + 4);
    const int bold = rightmost(2 * lineHeight, shot->height);
    EXPECT_GT(regular, 40);
    EXPECT_GT(bold, regular + 3) << "the bold run is drawn in a bold face";
    // It reads as bold, not only wider: its strokes hold clearly more ink. And the text is
    // unsmoothed: every pixel is the text colour or the background, nothing between.
    const auto ink = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < shot->width; ++x) {
                const Pixel p = At(shot, x, y);
                EXPECT_TRUE(p == Rgb(255, 255, 255) || p == Rgb(0, 0, 0)) << x << "," << y;
                count += p == Rgb(255, 255, 255);
            }
        }
        return count;
    };
    EXPECT_GE(4 * ink(lineHeight + 4, shot->height), 5 * ink(0, lineHeight + 4));
}

// Each run is laid out in its own face, weight and size: every line's ink is as wide and as tall
// as the same text drawn with TextOut in that font.
TEST_F(RichEditTest, RunsAreDrawnInTheirFaceWeightAndSize) {
    const struct {
        const char* controls;
        Font font;
        const char* text;
    } lines[] = {
        {"\\fs16 ", {"Tahoma", 8, false}, "Multiple audio format player"},
        {"\\b\\fs16 ", {"Tahoma", 8, true}, "www.zolva-player.example"},
        {"\\b\\fs28 ", {"Tahoma", 14, true}, "Zolva Player"},
        {"\\f1\\fs20 ", {"Arial", 10, false}, "Version 1.06"},
    };
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1 Arial;}}\\f0 ";
    for (const auto& line : lines) {
        rtf += std::string("{") + line.controls + line.text + "\\par}\\par ";
    }
    rtf += "}";
    const BitmapHandle shot = CaptureWindow(Showing(rtf, 400, 200, 0));
    ASSERT_TRUE(shot);
    const std::vector<Ink> shown = InkLines(*shot);
    ASSERT_EQ(shown.size(), std::size(lines));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const BitmapHandle canvas = CreateBitmap(400, 40);
        TextOut(*canvas, 0, 0, lines[i].text, {lines[i].font, Rgb(255, 255, 255), false});
        const std::vector<Ink> drawn = InkLines(*canvas);
        ASSERT_EQ(drawn.size(), 1u) << lines[i].text;
        EXPECT_NEAR(shown[i].right - shown[i].left, drawn[0].right - drawn[0].left, 1)
            << lines[i].text;
        EXPECT_NEAR(shown[i].bottom - shown[i].top, drawn[0].bottom - drawn[0].top, 1)
            << lines[i].text;
    }
}

// A bold made by drawing the run twice, a pixel apart, is drawn both times in the selection's text
// colour once selected: no pixel of the unselected text colour is left beside the selected glyphs.
TEST_F(RichEditTest, SelectedMadeBoldIsDrawnOnlyInTheSelectionColours) {
    if (!DrawsBoldTwice(ToQFont("Tahoma", 19, true))) {
        GTEST_SKIP() << "this system has a real bold face for the information panel's title";
    }
    constexpr Pixel kText = Rgb(169, 188, 205);
    const WindowHandle edit =
        Showing("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\b\\fs28 Zolva Player\\par}", 200, 60, 0);
    SetControlColors(edit, kText, Rgb(19, 70, 91));
    const auto count = [&](Pixel colour) {
        const BitmapHandle shot = CaptureWindow(edit);
        return shot ? std::count(shot->pixels.begin(), shot->pixels.end(), colour) : -1;
    };
    ASSERT_GT(count(kText), 50) << "the run is drawn in the control's text colour";
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
    QApplication::sendEvent(edit->widget->focusProxy(), &selectAll);  // the text takes the keys
    const QColor selected =
        edit->widget->palette().color(QPalette::Inactive, QPalette::HighlightedText);
    EXPECT_GT(count(Rgb(selected.red(), selected.green(), selected.blue())), 50)
        << "the selected run shows in the selection's text colour";
    EXPECT_EQ(count(kText), 0);
}

// A document streamed into a control that is not on the screen is kept, and laid out in a text
// widget only when the control is first shown or drawn; it then shows exactly as one streamed into
// a control already on the screen, bold runs and all. A second stream while out of sight replaces
// the first.
TEST_F(RichEditTest, DocumentStreamedOutOfSightShowsAsOneStreamedOnScreen) {
    enum class Then { ShowWindow, ShowControl, Capture };
    const struct {
        const char* name;
        bool windowShown, controlShown;
        Then then;
        const char* before;  // a document streamed first, or nullptr
    } cases[] = {
        {"window hidden, then shown", false, true, Then::ShowWindow, nullptr},
        {"control hidden, then shown", true, false, Then::ShowControl, nullptr},
        {"window hidden, captured hidden", false, true, Then::Capture, nullptr},
        {"streamed twice while hidden", false, true, Then::ShowWindow,
         "{\\rtf1\\b An older document, longer\\par and in bold\\par\\par\\par that goes\\par}"},
    };
    // The information panel's control: edge, scroll bars, centred lines, colours.
    const auto make = [&](bool windowShown, bool controlShown, const char* before) {
        const WindowHandle window = CreateWindowEx(0, WindowClass::Popup, "test", WS_POPUP, 100,
                                                   100, 180, 170, nullptr, 86);
        if (windowShown) {
            ShowWindow(window, SW_SHOWNA);
        }
        const WindowHandle edit = CreateWindowEx(
            WS_EX_CLIENTEDGE, WindowClass::RichEdit, "",
            (controlShown ? WS_VISIBLE : 0u) | WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_READONLY |
                ES_MULTILINE | ES_CENTER | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
            0, 0, 180, 170, window, 88);
        if (before != nullptr) {
            StreamRtf(edit, before);
        }
        StreamRtf(edit, kDocument);
        SetControlColors(edit, Rgb(169, 188, 205), Rgb(19, 70, 91));
        return edit;
    };
    const WindowHandle shown = make(true, true, nullptr);
    const std::string text = RichEdit_GetText(shown);
    const BitmapHandle expected = CaptureWindow(shown);
    ASSERT_TRUE(expected);
    ASSERT_GT(std::count(expected->pixels.begin(), expected->pixels.end(), Rgb(169, 188, 205)),
              100);
    DestroyWindow(GetAncestor(shown));

    for (const auto& c : cases) {
        const WindowHandle edit = make(c.windowShown, c.controlShown, c.before);
        EXPECT_EQ(edit->widget->findChild<QTextEdit*>(), nullptr)
            << c.name << ": no text widget before the control is on the screen";
        switch (c.then) {
            case Then::ShowWindow:
                ShowWindow(GetAncestor(edit), SW_SHOWNA);
                break;
            case Then::ShowControl:
                ShowWindow(edit, SW_SHOW);
                break;
            case Then::Capture:
                break;
        }
        const BitmapHandle shot = CaptureWindow(edit);
        ASSERT_TRUE(shot) << c.name;
        EXPECT_NE(edit->widget->findChild<QTextEdit*>(), nullptr) << c.name;
        EXPECT_EQ(RichEdit_GetText(edit), text) << c.name;
        ASSERT_EQ(shot->width, expected->width) << c.name;
        ASSERT_EQ(shot->height, expected->height) << c.name;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shot->pixels.size(); ++i) {
            differing += shot->pixels[i] != expected->pixels[i];
        }
        EXPECT_EQ(differing, 0u) << c.name << ": pixels that differ from the shown control's";
        DestroyWindow(GetAncestor(edit));
    }
}

// An empty paragraph is as tall as its paragraph mark's size, not the text before it.
TEST_F(RichEditTest, EmptyParagraphTakesItsMarksSize) {
    const auto gap = [&](const char* size) {
        const std::string rtf = std::string("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20 A\\par") +
                                size + "\\par\\fs20 A\\par}";
        const BitmapHandle shot = CaptureWindow(Showing(rtf, 100, 200, 0));
        const std::vector<Ink> shown = shot ? InkLines(*shot) : std::vector<Ink>();
        return shown.size() == 2 ? shown[1].top - shown[0].top : -1;
    };
    const int small = gap("\\fs10");
    const int large = gap("\\fs60");
    ASSERT_GT(small, 0);
    // 30 points against 5: the line is (30 - 5) * 96 / 72 pixels taller, give or take leading.
    EXPECT_NEAR(large - small, 33, 6);
}

// After loading, the view rests at the document's start even when a line is wider than the
// control: the first line shows whole from the left margin.
TEST_F(RichEditTest, WideLineLeavesTheViewAtTheStart) {
    const BitmapHandle shot =
        CaptureWindow(Showing("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20 Start\\par "
                              "A line running on far beyond the right edge of the control\\par}",
                              80, 120, WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL));
    ASSERT_TRUE(shot);
    const BitmapHandle canvas = CreateBitmap(80, 40);
    TextOut(*canvas, 0, 0, "Start", {{"Tahoma", 10, false}, Rgb(255, 255, 255), false});
    const std::vector<Ink> drawn = InkLines(*canvas);
    const std::vector<Ink> shown = InkLines(*shot);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown[0].left, 4) << "the first line starts at the left margin";
    EXPECT_NEAR(shown[0].right - shown[0].left, drawn[0].right - drawn[0].left, 1)
        << "the first line is all of \"Start\"";
}

}  // namespace
