/*
 * Wraps dlopen, dlsym and dlclose so that a failure prints one line and comes back as null.
 */
#include "engine/loaded_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>

namespace engine {

LoadedLibrary OpenLoadedLibrary(const char* soname, const char* outcome) {
    // RTLD_NOW makes unresolved functions fail here, not at a later call. The two strings are kept
    // as pointers and must outlive the library.
    LoadedLibrary library{dlopen(soname, RTLD_NOW | RTLD_LOCAL), soname, outcome};
    if (library.handle == nullptr) {
        std::fprintf(stderr, "%s: %s cannot be loaded (%s); %s\n", program_invocation_short_name,
                     soname, dlerror(), outcome);
    }
    return library;
}

void* FindLoadedSymbol(const LoadedLibrary& library, const char* name) {
    void* symbol = dlsym(library.handle, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "%s: %s has no %s; %s\n", program_invocation_short_name,
                     library.soname, name, library.outcome);
    }
    return symbol;
}

void CloseLoadedLibrary(LoadedLibrary& library) {
    if (library.handle != nullptr) {
        dlclose(library.handle);
        // Cleared so that a second close does nothing.
        library.handle = nullptr;
    }
}

}  // namespace engine
