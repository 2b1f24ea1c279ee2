#pragma once
// Platform-internal: asking the test's hook, when one is set.

#include <optional>

#include "platform/dialog_hook.h"

namespace platform_internal {

// The hook's answer; nullopt when no hook is set and the real dialog should run.
std::optional<DialogAnswer> AskDialogHook(const DialogRequest& request);

}  // namespace platform_internal
