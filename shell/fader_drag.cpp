/*
 * Turns presses, cursor movement and releases into fader drags, one step per tick. StepFaderDrag
 * is the state machine: it changes a FaderDrag and reports what happened, without acting on it.
 * RunFaderDrags feeds it the five faders in turn, confines or frees the cursor, and passes moves
 * and releases to Move and Release. The FaderDrags belong to the caller and must persist between
 * ticks, as they hold the drag in progress.
 */
#include "shell/fader_drag.h"

#include "platform/list_box.h"
#include "platform/message.h"
#include "platform/mouse.h"
#include "playback/fader_scale.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playback/skin_hooks.h"
#include "playback/volume.h"
#include "skin/fader_bar.h"
#include "skin/list_window.h"
#include "skin/windows.h"

namespace {

constexpr int kNarrowing = 6;
// The scale on which a list offset is converted to a row; it has to agree with the length left to
// the knob once both ends are narrowed.
constexpr int kListTravel = 141;

enum class Fader { Position, Volume, Balance, LeftList, RightList };

struct FaderSpec {
    Fader fader;
    ControlId controlId;
    FaderAxis axis;
    // Points into the caller's FaderDrags, so changes made through it last beyond the tick.
    FaderDrag* drag;
};

void Move(Fader fader, int offset) {
    switch (fader) {
        case Fader::Position:
            // Moving stores the percentage and draws the knob; the seek itself waits for
            // SeekOnRelease.
            playerState.seekPercent = ValueForPixel(offset, 100, kPositionTravel);
            playerState.positionHeld = 1;
            DrawPositionKnob(offset);
            break;
        case Fader::Volume:
            VolumeDragMove(offset);
            break;
        case Fader::Balance:
            BalanceDragMove(offset);
            break;
        case Fader::LeftList:
            ScrollListTo(offset, false);
            break;
        case Fader::RightList:
            ScrollListTo(offset, true);
            break;
    }
}

// Balance and the list faders have nothing left to do here, as their moves already took effect.
void Release(Fader fader) {
    if (fader == Fader::Position) {
        SeekOnRelease();
    } else if (fader == Fader::Volume) {
        VolumeDragRelease();
    }
}

bool IsListFader(Fader fader) {
    return fader == Fader::LeftList || fader == Fader::RightList;
}

}  // namespace

DragStep StepFaderDrag(FaderDrag& drag, FaderAxis axis, unsigned tickMessage, Point cursor,
                       ControlId control) {
    const bool alongX = axis == FaderAxis::X;
    if (drag.dragging == 1) {
        // Tested before the movement, so the tick of the release does not move the knob any more.
        if (tickMessage == WM_LBUTTONUP) {
            drag.dragging = 0;
            drag.last = -1;
            return {DragStep::Released, 0};
        }
        const int q = alongX ? cursor.x : cursor.y;
        // Movement across the axis leaves q unchanged and is ignored.
        if (q == drag.last) {
            return {};
        }
        drag.last = q;
        // A fader whose left edge is at 100 is narrowed to start at 106, so a cursor at x = 130
        // gives offset 24.
        return {DragStep::Moved, q - (alongX ? drag.rect.left : drag.rect.top)};
    }
    if (tickMessage != WM_LBUTTONDOWN) {
        return {};
    }
    const WindowHandle fader = ControlById(control);
    // A missing control gets an empty rectangle, which contains no point, so no drag starts.
    const Rect controlRect = fader != nullptr ? GetWindowRect(fader) : Rect{};
    if (!PtInRect(controlRect, cursor)) {
        return {};
    }
    // The press was tested against the full rectangle, so one on the outer 6 pixels counts too;
    // confining the cursor then pulls it inside. As last is -1, the next tick normally reports a
    // move even if the mouse rests.
    drag.dragging = 1;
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
    const FaderSpec specs[] = {
        {Fader::Position, ControlId::PositionFader, FaderAxis::X, &drags.position},
        {Fader::Volume, ControlId::VolumeFader, FaderAxis::X, &drags.volume},
        {Fader::Balance, ControlId::BalanceFader, FaderAxis::X, &drags.balance},
        {Fader::LeftList, ControlId::LeftListFader, FaderAxis::Y, &drags.leftList},
        {Fader::RightList, ControlId::RightListFader, FaderAxis::Y, &drags.rightList},
    };
    for (const FaderSpec& spec : specs) {
        FaderDrag& drag = *spec.drag;
        // Checked before the step, so positionHeld is cleared on every later tick of a list drag,
        // including the one that releases it.
        if (drag.dragging == 1 && IsListFader(spec.fader)) {
            playerState.positionHeld = 0;
        }
        const DragStep step = StepFaderDrag(drag, spec.axis, tickMessage, cursor, spec.controlId);
        switch (step.kind) {
            case DragStep::Started:
                // StepFaderDrag has already narrowed the rectangle, so the cursor cannot leave the
                // knob's travel.
                ClipCursor(&drag.rect);
                // Set at the press, as Move would set it only once a coordinate is handled.
                if (spec.fader == Fader::Position) {
                    playerState.positionHeld = 1;
                }
                break;
            case DragStep::Moved:
                Move(spec.fader, step.offset);
                break;
            case DragStep::Released:
                ClipCursor(nullptr);
                Release(spec.fader);
                break;
            case DragStep::None:
                break;
        }
    }
}

// Both knobs get the same offset, whichever was dragged; rightFirst makes the dragged one be drawn
// first.
void ScrollListTo(int offset, bool rightFirst) {
    const WindowHandle list = PlaylistList();
    const int top = ValueForPixel(offset, ListBox_GetCount(list), kListTravel);
    const auto drawRight = [offset] {
        DrawFaderBar(ImageId::RightListTrack, ImageId::RightListKnob, ImageId::RightListWorking,
                     ControlId::RightListFader, offset, kVerticalAxis);
    };
    if (rightFirst) {
        drawRight();
    }
    DrawFaderBar(ImageId::LeftListTrack, ImageId::LeftListKnob, ImageId::LeftListWorking,
                 ControlId::LeftListFader, offset, kVerticalAxis);
    if (!rightFirst) {
        drawRight();
    }
    // Scrolls the list after both bars are drawn.
    ListBox_SetTopIndex(list, top);
}
