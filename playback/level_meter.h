#pragma once
// The level meter: two bars under the time digits that open outwards from the middle, scaled by
// the volume and the balance so that they show what the speakers get.

#include "platform/bitmap.h"

struct LevelBarLengths {
    int left = 0;
    int right = 0;
};

// Bar lengths 0-100 from the engine's level word (low word left, high word right, 0-32768 each),
// volume 0-100 and balance 0-200. A level of -1 (no level: the channel is gone) gives no bars.
LevelBarLengths LevelBarLengthsFor(int level, int volume, int balance);

// Draws the left bar (growing leftwards from column 97) or the right bar (rightwards from
// column 1) of `length` onto a copy of the empty meter image, then its grid rows over it.
Bitmap DrawLeftLevelBar(const Bitmap& empty, int length);
Bitmap DrawRightLevelBar(const Bitmap& empty, int length);

// The empty meter image's number, and the two bars' ControlIds.
constexpr int kEmptyMeterImage = 46;
constexpr int kLeftMeterId = 24;
constexpr int kRightMeterId = 25;

// Measures the playing channel and shows both bars, then waits 10 ms.
void RefreshLevelMeter();
// Both bars show a plain copy of the empty meter image.
void ClearLevelMeter();
