/*
 * Turns mouse presses, moves and releases on the faders into playback changes and list scrolling.
 * RunFaderDrags takes each fader of the table through StepFaderDrag, which changes only the drag
 * record it is given and reports a step; confining the cursor, Move and Release then follow from
 * that step. The press tick itself moves no knob: the first move comes on a later tick, with the
 * cursor already confined. ScrollListTo and ScrollListToRow keep the list and its two knobs in
 * step, one starting from a knob offset, the other from a row.
 */
#include "shell/fader_drag.h"

#include <algorithm>

#include "platform/list_box.h"
#include "platform/message.h"
#include "platform/mouse.h"
#include "playback/position.h"
#include "playback/volume.h"
#include "skin/list_window.h"
#include "skin/windows.h"

namespace {

constexpr int kNarrowing = 6;

// A drag's move: playback takes the value, the knob stands where the pointer is.
void Move(Fader fader, int offset) {
    switch (fader) {
        case Fader::Position:
            HoldPositionAt(FaderValueAt(fader, offset));
            DrawFader(fader, offset);
            break;
        case Fader::Volume:
            DragVolumeTo(FaderValueAt(fader, offset));
            DrawFader(fader, offset);
            break;
        case Fader::Balance:
            DragBalanceTo(FaderValueAt(fader, offset));
            DrawFader(fader, offset);
            break;
        case Fader::LeftList:
        case Fader::RightList:
            // The knob being dragged is drawn before its twin.
            ScrollListTo(offset, fader == Fader::RightList);
            break;
    }
}

// Balance and the list faders need nothing here, as their moves have already taken effect.
void Release(Fader fader) {
    if (fader == Fader::Position) {
        SeekOnRelease();
    } else if (fader == Fader::Volume) {
        VolumeDragRelease();
    }
}

}  // namespace

FaderDrag& DragOf(FaderDrags& drags, Fader fader) {
    switch (fader) {
        case Fader::Position:
            return drags.position;
        case Fader::Volume:
            return drags.volume;
        case Fader::Balance:
            return drags.balance;
        case Fader::LeftList:
            return drags.leftList;
        case Fader::RightList:
            break;
    }
    return drags.rightList;
}

DragStep StepFaderDrag(FaderDrag& drag, Fader fader, unsigned tickMessage, Point cursor) {
    const bool alongX = LookOf(fader).axis == FaderAxis::Horizontal;
    if (drag.dragging) {
        // Tested before the coordinate, so a pointer that moved in the release tick is not
        // applied: the last Moved offset stands.
        if (tickMessage == WM_LBUTTONUP) {
            drag.dragging = false;
            drag.last = -1;
            return {DragStep::Released, 0};
        }
        const int q = alongX ? cursor.x : cursor.y;
        if (q == drag.last) {
            return {};
        }
        drag.last = q;
        // With a control from x = 100 to 200 the narrowed rectangle runs from 106 to 194, so a
        // cursor at 150 gives offset 44.
        return {DragStep::Moved, q - (alongX ? drag.rect.left : drag.rect.top)};
    }
    if (tickMessage != WM_LBUTTONDOWN) {
        return {};
    }
    const WindowHandle control = ControlById(LookOf(fader).control);
    // A missing control leaves an empty rectangle, which holds no point, so no drag starts.
    const Rect controlRect = control != nullptr ? GetWindowRect(control) : Rect{};
    if (!PtInRect(controlRect, cursor)) {
        return {};
    }
    // The last coordinate is still -1 here, so the next tick reports a move even if the mouse
    // rests, and the knob jumps to the pressed place.
    drag.dragging = true;
    // The press was tested against the full rectangle, so one in the outer 6 pixels also starts a
    // drag.
    drag.rect = controlRect;
    if (alongX) {
        drag.rect.left += kNarrowing;
        drag.rect.right -= kNarrowing;
    } else {
        drag.rect.top += kNarrowing;
        drag.rect.bottom -= kNarrowing;
    }
    return {DragStep::Started, 0};
}

void RunFaderDrags(FaderDrags& drags, unsigned tickMessage, Point cursor) {
    for (const FaderLook& look : kFaders) {
        const Fader fader = look.fader;
        FaderDrag& drag = DragOf(drags, fader);
        // Checked before the step, so the release tick is included and the press tick is not.
        if (drag.dragging && IsListFader(fader)) {
            LetPositionFollow();
        }
        const DragStep step = StepFaderDrag(drag, fader, tickMessage, cursor);
        switch (step.kind) {
            case DragStep::Started:
                ClipCursor(&drag.rect);
                if (fader == Fader::Position) {
                    HoldPosition();
                }
                break;
            case DragStep::Moved:
                Move(fader, step.offset);
                break;
            case DragStep::Released:
                ClipCursor(nullptr);
                Release(fader);
                break;
            case DragStep::None:
                break;
        }
    }
}

void ScrollListTo(int offset, bool rightFirst) {
    const WindowHandle list = PlaylistList();
    // The left fader's scale serves both knobs, so either one gives the same row for the same
    // offset.
    const int top = FaderValueAt(Fader::LeftList, offset, ListBox_GetCount(list));
    if (rightFirst) {
        DrawFader(Fader::RightList, offset);
    }
    DrawFader(Fader::LeftList, offset);
    if (!rightFirst) {
        DrawFader(Fader::RightList, offset);
    }
    ListBox_SetTopIndex(list, top);
}

void ScrollListToRow(int row) {
    const WindowHandle list = PlaylistList();
    const int count = ListBox_GetCount(list);
    // In a list of 10 rows, row 12 becomes 9 and row -3 becomes 0. The inner max keeps the upper
    // bound at 0 for an empty list, since clamp needs bounds in order.
    const int top = std::clamp(row, 0, std::max(count - 1, 0));
    const int offset = FaderOffsetFor(Fader::LeftList, top, count);
    DrawFader(Fader::LeftList, offset);
    DrawFader(Fader::RightList, offset);
    ListBox_SetTopIndex(list, top);
}
