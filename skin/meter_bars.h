#pragma once
// The level meter's two pictures (ControlIds 24 and 25): a grid of 99×11 and the bars drawn over
// copies of it, the left one growing leftwards from the middle and the right one rightwards.

#include "platform/bitmap.h"
#include "playback/level_meter.h"

// The bare meter: RGB(20,93,127) where x or y is even, RGB(0,73,107) elsewhere, kept as
// ImageId::MeterGrid.
Bitmap DrawMeterGrid();

// Draws the left bar (growing leftwards from column 97) or the right bar (rightwards from
// column 1) of `length` onto a copy of the empty meter image, then its grid rows over it.
Bitmap DrawLeftLevelBar(const Bitmap& empty, int length);
Bitmap DrawRightLevelBar(const Bitmap& empty, int length);

// The lines a bar of `length` shows, one every two columns (at most 49 fit): the bar's picture
// depends on nothing else.
inline constexpr int kMostBarLines = 49;
int LeftBarLines(int length);
int RightBarLines(int length);

// Both meters show bars of these lengths; or the bare grid. A meter whose picture would not
// change is left as it is.
void ShowMeterBars(LevelBarLengths lengths);
void ShowBareMeter();
