/*
 * Draws the faders in code and shows each as one picture in a static control. CreateFader
 * registers a track and a knob in the image catalogue, creates the control and draws the first
 * bar; later DrawFader calls compose the knob onto a copy of the track at a pixel offset. The
 * track and knob must be in the catalogue before a bar is drawn, or the draw does nothing. A
 * record per control of what its bar was composed from lets repeated draws end early. Values and
 * pixel offsets are converted into each other over the fader's travel.
 */
#include "skin/fader_bar.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "platform/message_box.h"
#include "platform/picture_control.h"
#include "playback/fader_scale.h"
#include "skin/control_descriptions.h"
#include "skin/image_catalogue.h"
#include "skin/windows.h"

namespace {

constexpr Pixel kTrackFill = Rgb(19, 70, 91);
constexpr Pixel kTrackOutline = Rgb(169, 188, 195);

// A negative width or height counts as 0 and gives an image without pixels.
Bitmap Filled(int width, int height, Pixel colour) {
    Bitmap image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, colour);
    return image;
}

// The one bounds check for all drawing here: Row, Column and ComposeFaderBar pass coordinates
// unchecked and rely on pixels outside the image being dropped.
void Put(Bitmap& image, int x, int y, Pixel colour) {
    if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
        image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
    }
}

// Both ends are drawn; when toX is less than fromX nothing is.
void Row(Bitmap& image, int y, int fromX, int toX, Pixel colour) {
    for (int x = fromX; x <= toX; ++x) {
        Put(image, x, y, colour);
    }
}

void Column(Bitmap& image, int x, int fromY, int toY, Pixel colour) {
    for (int y = fromY; y <= toY; ++y) {
        Put(image, x, y, colour);
    }
}

// No lower limit is needed, as the components passed in start at 186 and only grow.
int Clamp255(int component) {
    return std::min(component, 255);
}

}  // namespace

Bitmap DrawFaderTrack(int width, int height) {
    Bitmap track = Filled(width, height, kTrackFill);
    Row(track, 0, 0, width - 1, kTrackOutline);
    Row(track, height - 1, 0, width - 1, kTrackOutline);
    Column(track, 0, 0, height - 1, kTrackOutline);
    Column(track, width - 1, 0, height - 1, kTrackOutline);
    return track;
}

// Painted in layers, later ones over earlier ones: the fill, the edges, the middle line, then
// single pixels where these meet. Changing the order changes the corners and the ends of the
// middle line.
Bitmap DrawFaderKnob(int width, int height) {
    const int right = width - 1;
    const int bottom = height - 1;
    const int middle = (height - 1) / 2;
    Bitmap knob = Filled(width, height, Rgb(184, 188, 195));
    Row(knob, 0, 0, right, Rgb(229, 231, 233));
    Column(knob, 0, 0, bottom, Rgb(170, 173, 180));
    Column(knob, right, 0, bottom, Rgb(170, 173, 180));
    Row(knob, bottom, 0, right, Rgb(46, 47, 49));
    Row(knob, middle, 0, right, Rgb(200, 203, 209));
    Put(knob, 0, 0, Rgb(213, 216, 220));
    Put(knob, right, 0, Rgb(213, 216, 220));
    Put(knob, 0, bottom, Rgb(86, 88, 91));
    Put(knob, right, bottom, Rgb(86, 88, 91));
    Put(knob, 0, middle, Rgb(184, 187, 193));
    Put(knob, right, middle, Rgb(184, 187, 193));
    // Shades the rows between the top edge and the middle line, each 10 lighter than the one
    // above. For a height of 11 the middle is row 5, and rows 1 to 4 get red 186, 196, 206 and
    // 216, with side pixels 15 darker. A knob of height 4 or less has no such rows.
    for (int i = 1; i <= middle - 1; ++i) {
        const int step = 10 * (i - 1);
        const int red = Clamp255(186 + step);
        const int green = Clamp255(190 + step);
        const int blue = Clamp255(197 + step);
        Row(knob, i, 1, right - 1, Rgb(red, green, blue));
        Put(knob, 0, i, Rgb(red - 15, green - 15, blue - 15));
        Put(knob, right, i, Rgb(red - 15, green - 15, blue - 15));
    }
    return knob;
}

namespace {

bool KnownAxis(FaderAxis axis) {
    return axis == FaderAxis::Horizontal || axis == FaderAxis::Vertical;
}

}  // namespace

Bitmap ComposeFaderBar(const Bitmap& track, const Bitmap& knob, int offset, FaderAxis axis) {
    Bitmap bar = track;
    // An axis that is neither horizontal nor vertical gives the bare track without a knob.
    if (!KnownAxis(axis)) {
        return bar;
    }
    // Offset 0 is drawn at 1 so that the knob does not cover the track's one-pixel outline. Across
    // the axis the knob always sits at 1: a vertical fader at offset 30 has its knob at (1, 30).
    const int at = offset == 0 ? 1 : offset;
    const int left = axis == FaderAxis::Horizontal ? at : 1;
    const int top = axis == FaderAxis::Horizontal ? 1 : at;
    // Copied pixel for pixel; whatever falls outside the track is cut off.
    for (int y = 0; y < knob.height; ++y) {
        for (int x = 0; x < knob.width; ++x) {
            Put(bar, left + x, top + y, knob.pixels[static_cast<std::size_t>(y) * knob.width + x]);
        }
    }
    return bar;
}

WindowHandle CreateFaderBar(WindowHandle parent, ImageId trackImage, ImageId knobImage,
                            ControlId controlId, int width, int height, int knobWidth,
                            int knobHeight, int x, int y) {
    SetSkinImage(trackImage, std::make_shared<Bitmap>(DrawFaderTrack(width, height)));
    SetSkinImage(knobImage, std::make_shared<Bitmap>(DrawFaderKnob(knobWidth, knobHeight)));
    // The control starts without a picture, which the first DrawFaderBar supplies. SS_NOTIFY makes
    // a static control report clicks to its parent.
    return CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y,
                          width, height, parent, Number(controlId));
}

namespace {

// What a fader's shown bar was composed from. The tick redraws the position knob every 5 ms and
// the knob moves a pixel every few seconds: the same inputs need no composing at all.
struct ComposedBar {
    // Holding the handles keeps these pictures alive, so an equal handle means the same picture
    // and not a new one at a reused address.
    BitmapHandle track;
    BitmapHandle knob;
    int offset = 0;
    FaderAxis axis = FaderAxis::Horizontal;
    BitmapHandle bar;
};

std::map<ControlId, ComposedBar>& ComposedBars() {
    static std::map<ControlId, ComposedBar> bars;
    return bars;
}

}  // namespace

void DrawFaderBar(ImageId trackImage, ImageId knobImage, ImageId workingImage, ControlId controlId,
                  int offset, FaderAxis axis) {
    const BitmapHandle track = LookupSkinImage(trackImage);
    const BitmapHandle knob = LookupSkinImage(knobImage);
    // Leaves before the record is touched, so a later call with both images present draws
    // normally.
    if (track == nullptr || knob == nullptr) {
        return;
    }
    const WindowHandle control = ControlById(controlId);
    const bool knownAxis = KnownAxis(axis);
    const BitmapHandle shown = Static_GetImage(control);
    // True only while the control shows the very picture the catalogue holds as the working image.
    // If either was replaced from elsewhere, the bar is sent again even when its inputs are
    // unchanged.
    const bool showsWorking = shown != nullptr && shown == LookupSkinImage(workingImage);
    ComposedBar& composed = ComposedBars()[controlId];
    // An unknown axis never takes this way out, so its message appears at every draw. On a
    // control's first draw the record's bar is still null and cannot match the shown picture.
    if (knownAxis && showsWorking && composed.bar == shown && composed.track == track &&
        composed.knob == knob && composed.offset == offset && composed.axis == axis) {
        return;
    }
    Bitmap bar = ComposeFaderBar(*track, *knob, offset, axis);
    if (!knownAxis) {
        MessageBox(GetAncestor(control), "Failed to draw fader bar", "Error", MB_OK | MB_ICONERROR);
    }
    // Records the new inputs with the picture now shown, which is right if the new bar turns out
    // identical: the next call with these inputs then ends at the first test. Otherwise the bar is
    // replaced below.
    composed = {track, knob, offset, axis, shown};
    // Offsets 0 and 1 give the same bar; the same bar is not sent to the screen again.
    if (showsWorking && SamePicture(*shown, bar)) {
        return;
    }
    // A new bitmap each time, not the old one altered, because the first test tells pictures apart
    // by handle.
    auto working = std::make_shared<Bitmap>(std::move(bar));
    SetSkinImage(workingImage, working);
    composed.bar = working;
    if (control != nullptr) {
        Static_SetImage(control, working);
    }
}

int FaderOffsetFor(Fader fader, int value, int maximum) {
    return PixelForValue(value, maximum, LookOf(fader).Travel());
}

// The reverse of FaderOffsetFor over the same travel; pass the same maximum to both, or the knob
// and the value will not agree.
int FaderValueAt(Fader fader, int offset, int maximum) {
    return ValueForPixel(offset, maximum, LookOf(fader).Travel());
}

// Keeps the knob within its travel: with a travel of 200 pixels the offset ends at 199. The travel
// must be at least 1, since std::clamp needs a lower bound that is not above the upper one.
int PositionKnobOffset(int percent) {
    const int last = LookOf(Fader::Position).Travel() - 1;
    return std::clamp(FaderOffsetFor(Fader::Position, percent), 0, last);
}

WindowHandle CreateFader(WindowHandle parent, Fader fader, int x, int y) {
    const FaderLook& look = LookOf(fader);
    const WindowHandle control =
        CreateFaderBar(parent, look.track, look.knob, look.control, look.width, look.height,
                       look.knobWidth, look.knobHeight, x, y);
    // Comes after CreateFaderBar, which registers the images it needs. A fader whose look has no
    // positive maximum starts at offset 0, without any conversion of its start value.
    DrawFader(fader, look.maximum > 0 ? FaderOffsetFor(fader, look.startValue) : 0);
    return control;
}

// The offset is in pixels; a value on the fader's own scale has to go through FaderOffsetFor or
// PositionKnobOffset first.
void DrawFader(Fader fader, int offset) {
    const FaderLook& look = LookOf(fader);
    DrawFaderBar(look.track, look.knob, look.working, look.control, offset, look.axis);
    // Its value may have moved less than a pixel.
    AnnounceChange(look.control, AccessChange::Value);
}
