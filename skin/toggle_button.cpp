#include "skin/toggle_button.h"

#include <utility>

#include "platform/control_access.h"
#include "skin/windows.h"

namespace {

template <ToggleKind Kind>
LResult ToggleButtonProc(WindowHandle control, unsigned message, WParam wParam, LParam lParam) {
    if (message == WM_LBUTTONDOWN) {
        // The click's command runs after this; the announcement is told once it has.
        AnnounceAccessChange(control, AccessChange::State);
    }
    return HandleButtonMessage(control, message, wParam, lParam, ToggleStateFor(Kind, playerState));
}

}  // namespace

bool ToggleFlag(ToggleKind kind, const PlayerState& state) {
    switch (kind) {
        case ToggleKind::Mute:
            return state.muted;
        case ToggleKind::Loop:
            return state.loopPlaylist;
        case ToggleKind::Random:
        case ToggleKind::None:
            break;
    }
    return state.randomOrder;
}

ButtonState ToggleStateFor(ToggleKind kind, const PlayerState& state) {
    return ToggleFlag(kind, state) ? ButtonState::ToggleOn : ButtonState::ToggleOff;
}

void ShowToggleStates(WindowHandle underPointer) {
    constexpr std::pair<ControlId, ToggleKind> kToggles[] = {
        {ControlId::Mute, ToggleKind::Mute},
        {ControlId::LoopLeft, ToggleKind::Loop},
        {ControlId::LoopRight, ToggleKind::Loop},
        {ControlId::Random, ToggleKind::Random}};
    for (const auto& [id, kind] : kToggles) {
        const WindowHandle control = ControlById(id);
        if (control != nullptr && control != underPointer) {
            ShowToggleSlot(control, ToggleFlag(kind, playerState));
        } else {
            // It keeps its picture until the pointer leaves; its state is told now.
            AnnounceAccessChange(control, AccessChange::State);
        }
    }
}

WindowHandle CreateToggleButton(WindowHandle parent, const ButtonPictures& pictures,
                                ControlId controlId, int x, int y, int width, int height,
                                ToggleKind kind) {
    const WindowProcedure procedure = kind == ToggleKind::Mute ? ToggleButtonProc<ToggleKind::Mute>
                                      : kind == ToggleKind::Loop
                                          ? ToggleButtonProc<ToggleKind::Loop>
                                          : ToggleButtonProc<ToggleKind::Random>;
    return CreateButtonControl(parent, pictures, controlId, x, y, width, height, procedure);
}
