#pragma once
// FaderBar: a slider drawn as a track and a knob in a picture control. The fader has no mouse
// handling of its own; the main loop turns presses and drags into offsets and asks for a draw.

#include "names/ids.h"
#include "platform/bitmap.h"
#include "platform/window.h"
#include "skin/image_catalogue.h"

// Axis codes: the knob moves along x, or along y.
inline constexpr int kHorizontalAxis = 59;
inline constexpr int kVerticalAxis = 60;

// A dark bar of W×H with a light one-pixel outline on all four edges.
Bitmap DrawFaderTrack(int width, int height);

// A grey bevelled block of kw×kh: the upper half brightens downward towards the middle row.
Bitmap DrawFaderKnob(int width, int height);

// A copy of the track with the knob laid on it at offset along the axis, one pixel in from the
// other edge; offset 0 is drawn at 1 so that the knob never covers the outline at the start.
// Any other axis code gives the bare track.
Bitmap ComposeFaderBar(const Bitmap& track, const Bitmap& knob, int offset, int axis);

// Draws the track and knob images under their numbers (replacing earlier ones) and creates the
// fader's picture control in parent at (x, y), W×H. The first DrawFaderBar gives it a picture.
WindowHandle CreateFaderBar(WindowHandle parent, ImageId trackImage, ImageId knobImage,
                            ControlId controlId, int width, int height, int knobWidth,
                            int knobHeight, int x, int y);

// Composes the fader under workingImage and shows it in the control. A wrong axis code draws no
// knob and says "Failed to draw fader bar" in an error box; the control then shows the bare track.
void DrawFaderBar(ImageId trackImage, ImageId knobImage, ImageId workingImage, ControlId controlId,
                  int offset, int axis);
