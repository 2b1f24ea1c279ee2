#include "engine/alsa_messages.h"

#include <dlfcn.h>

namespace {

// ALSA's handler type, spelled here so that no ALSA header is needed: the library is reached by
// name, as SDL reaches it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler FindSetHandler() {
    // Loaded with SDL when SDL links it; kept open otherwise, so that the setting lasts until
    // SDL loads it too.
    static void* const alsa = [] {
        void* loaded = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
        return loaded != nullptr ? loaded : dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    }();
    return alsa != nullptr
               ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
               : nullptr;
}

}  // namespace

void QuietAlsaMessages(bool quiet) {
    const SetAlsaErrorHandler set = FindSetHandler();
    if (set != nullptr) {
        set(quiet ? IgnoreAlsaMessage : nullptr);
    }
}
