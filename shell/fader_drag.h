#pragma once
// The drags of the five faders. The faders take no mouse input themselves: a press reaches the
// window beneath as a plain WM_LBUTTONDOWN, and each tick the loop moves the knob to the cursor.
//
// 1. A WM_LBUTTONDOWN tick with the cursor in the fader's screen rectangle starts the drag: the
//    rectangle is narrowed by 6 pixels at both ends along the axis and the cursor is confined
//    to it.
// 2. Each tick while dragging, a cursor coordinate along the axis that differs from the last one
//    moves the knob to offset = coordinate - the narrowed rectangle's start (0 to travel - 1).
// 3. A WM_LBUTTONUP tick, wherever it happens, ends the drag and frees the cursor.

#include "names/ids.h"
#include "platform/geometry.h"

enum class FaderAxis { X, Y };

struct FaderDrag {
    int dragging = 0;  // 1 from the press to the release: the one record of the drag flags
    Rect rect;         // the fader's screen rectangle, narrowed at the press
    int last = -1;     // the last coordinate handled along the axis; -1 after a release
};

struct DragStep {
    enum Kind { None, Started, Moved, Released } kind = None;
    int offset = 0;  // Moved: the knob offset
};

// Advances one drag by one tick: tickMessage is the tick event's message number (0 when the
// event is not a window message), cursor the tick's cursor point, control the fader's id (its
// screen rectangle is read on a tick whose press could start the drag). Confining and freeing
// the cursor is the caller's.
DragStep StepFaderDrag(FaderDrag& drag, FaderAxis axis, unsigned tickMessage, Point cursor,
                       ControlId control);

// The five drags in the order the tick runs them: position, volume, balance, left and right list.
struct FaderDrags {
    FaderDrag position, volume, balance, leftList, rightList;
};

// Runs the five drags for one tick with their actions (seek, volume, balance, list scroll).
void RunFaderDrags(FaderDrags& drags, unsigned tickMessage, Point cursor);

// The list faders' action: the list's top row for the offset, both knobs at the offset.
void ScrollListTo(int offset, bool rightFirst);
