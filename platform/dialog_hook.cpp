// The one hook through which tests answer dialogs, message boxes and menus.

#include "platform/dialog_hook.h"

#include "platform/dialog_hook_internal.h"

namespace {

DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}

}  // namespace

void SetDialogHook(DialogHook hook) {
    Hook() = std::move(hook);
}

std::optional<DialogAnswer> platform_internal::AskDialogHook(const DialogRequest& request) {
    if (!Hook()) {
        return std::nullopt;
    }
    return Hook()(request);
}
