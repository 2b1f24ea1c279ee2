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

#include "platform/geometry.h"
#include "skin/fader_bar.h"

struct FaderDrag {
    bool dragging = false;  // from the press to the release: the one record of the drag flags
    Rect rect;              // the fader's screen rectangle, narrowed at the press
    int last = -1;          // the last coordinate handled along the axis; -1 after a release
};

struct DragStep {
    enum Kind { None, Started, Moved, Released } kind = None;
    int offset = 0;  // Moved: the knob offset
};

// Advances one fader's drag by one tick: tickMessage is the tick event's message number (0 when
// the event is not a window message), cursor the tick's cursor point (the fader's screen
// rectangle is read on a tick whose press could start the drag). Confining and freeing the cursor
// is the caller's.
DragStep StepFaderDrag(FaderDrag& drag, Fader fader, unsigned tickMessage, Point cursor);

// The five drags, named as the faders.
struct FaderDrags {
    FaderDrag position, volume, balance, leftList, rightList;
};
FaderDrag& DragOf(FaderDrags& drags, Fader fader);

// Runs the five drags for one tick in the fader table's order, with their actions (seek, volume,
// balance, list scroll).
void RunFaderDrags(FaderDrags& drags, unsigned tickMessage, Point cursor);

// The list faders' action: the list's top row for the offset, both knobs at the offset.
void ScrollListTo(int offset, bool rightFirst);
// The list scrolled to show a row at its top (kept within the list), both knobs at its place.
void ScrollListToRow(int row);
