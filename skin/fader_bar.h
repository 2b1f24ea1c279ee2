#pragma once
// FaderBar: a slider drawn as a track and a knob in a picture control. The fader has no mouse
// handling of its own; the main loop turns presses and drags into offsets and asks for a draw.

#include <optional>

#include "names/ids.h"
#include "platform/bitmap.h"
#include "platform/window.h"
#include "skin/image_catalogue.h"

// The way a knob moves: along x, or along y (numbered as the design's axis codes).
enum class FaderAxis { Horizontal = 59, Vertical = 60 };

// The five faders, in the order the tick runs their drags.
enum class Fader { Position, Volume, Balance, LeftList, RightList };
inline constexpr int kFaderCount = 5;

// Everything a fader is drawn and dragged with: its control, its three images, its track and
// knob sizes, and its scale. The knob's travel is the track's length less the knob's.
struct FaderLook {
    Fader fader;
    ControlId control;
    ImageId track;
    ImageId knob;
    ImageId working;
    FaderAxis axis;
    int width;
    int height;
    int knobWidth;
    int knobHeight;
    int maximum;     // the scale runs 0 to maximum; 0 for the list faders, whose scale is the
                     // list's row count
    int startValue;  // where the knob stands when the fader is made
    constexpr int Travel() const {
        return axis == FaderAxis::Horizontal ? width - knobWidth : height - knobHeight;
    }
};

inline constexpr FaderLook kFaders[kFaderCount] = {
    {Fader::Position, ControlId::PositionFader, ImageId::PositionTrack, ImageId::PositionKnob,
     ImageId::PositionWorking, FaderAxis::Horizontal, 176, 10, 12, 8, 100, 0},
    {Fader::Volume, ControlId::VolumeFader, ImageId::VolumeTrack, ImageId::VolumeKnob,
     ImageId::VolumeWorking, FaderAxis::Horizontal, 85, 7, 12, 5, 100, 75},
    {Fader::Balance, ControlId::BalanceFader, ImageId::BalanceTrack, ImageId::BalanceKnob,
     ImageId::BalanceWorking, FaderAxis::Horizontal, 85, 7, 12, 5, 200, 101},
    {Fader::LeftList, ControlId::LeftListFader, ImageId::LeftListTrack, ImageId::LeftListKnob,
     ImageId::LeftListWorking, FaderAxis::Vertical, 7, 153, 5, 12, 0, 0},
    {Fader::RightList, ControlId::RightListFader, ImageId::RightListTrack, ImageId::RightListKnob,
     ImageId::RightListWorking, FaderAxis::Vertical, 7, 153, 5, 12, 0, 0},
};

constexpr const FaderLook& LookOf(Fader fader) {
    return kFaders[static_cast<int>(fader)];
}

// The playlist window's two scroll faders (the others are the MainWindow's).
constexpr bool IsListFader(Fader fader) {
    return fader == Fader::LeftList || fader == Fader::RightList;
}

// The fader shown by a control, if it is one.
constexpr std::optional<Fader> FaderOfControl(ControlId control) {
    for (const FaderLook& look : kFaders) {
        if (look.control == control) {
            return look.fader;
        }
    }
    return std::nullopt;
}

static_assert(
    [] {
        for (int i = 0; i < kFaderCount; ++i) {
            if (static_cast<int>(kFaders[i].fader) != i) {
                return false;
            }
        }
        return LookOf(Fader::Position).Travel() == 164 && LookOf(Fader::Volume).Travel() == 73 &&
               LookOf(Fader::LeftList).Travel() == 141;
    }(),
    "the fader table is in the order of its names, with the travels the faders are drawn for");

// A fader's knob offset for a value of its scale (maximum given for the list faders), and the
// value at an offset: PixelForValue and ValueForPixel over the fader's travel.
int FaderOffsetFor(Fader fader, int value, int maximum);
int FaderValueAt(Fader fader, int offset, int maximum);
inline int FaderOffsetFor(Fader fader, int value) {
    return FaderOffsetFor(fader, value, LookOf(fader).maximum);
}
inline int FaderValueAt(Fader fader, int offset) {
    return FaderValueAt(fader, offset, LookOf(fader).maximum);
}

// The position knob's offset for a percent of the track, kept on the fader's travel.
int PositionKnobOffset(int percent);

// Makes the fader's track and knob images and its picture control in parent at (x, y), with the
// knob at its start value; the list faders start at the top.
WindowHandle CreateFader(WindowHandle parent, Fader fader, int x, int y);
// Shows the fader with its knob at an offset (DrawFaderBar with the fader's images).
void DrawFader(Fader fader, int offset);

// A dark bar of W×H with a light one-pixel outline on all four edges.
Bitmap DrawFaderTrack(int width, int height);

// A grey bevelled block of kw×kh: the upper half brightens downward towards the middle row.
Bitmap DrawFaderKnob(int width, int height);

// A copy of the track with the knob laid on it at offset along the axis, one pixel in from the
// other edge; offset 0 is drawn at 1 so that the knob never covers the outline at the start.
// An axis outside the enum gives the bare track.
Bitmap ComposeFaderBar(const Bitmap& track, const Bitmap& knob, int offset, FaderAxis axis);

// Draws the track and knob images under their numbers (replacing earlier ones) and creates the
// fader's picture control in parent at (x, y), W×H. The first DrawFaderBar gives it a picture.
WindowHandle CreateFaderBar(WindowHandle parent, ImageId trackImage, ImageId knobImage,
                            ControlId controlId, int width, int height, int knobWidth,
                            int knobHeight, int x, int y);

// Composes the fader under workingImage and shows it in the control. An axis outside the enum
// draws no knob and says "Failed to draw fader bar" in an error box; the control then shows the
// bare track.
void DrawFaderBar(ImageId trackImage, ImageId knobImage, ImageId workingImage, ControlId controlId,
                  int offset, FaderAxis axis);
