/*
 * Wraps dlopen, dlsym and dlclose behind a handle for which nullptr means none.
 */
#include "platform/library.h"

#include <dlfcn.h>

LibraryHandle LoadLibrary(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // dlopen would search the system's library folders for a bare name, so "a.so" becomes
    // "./a.so".
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(LibraryHandle library, const char* name) {
    if (library == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(library, name);
}

bool FreeLibrary(LibraryHandle library) {
    return library != nullptr && dlclose(library) == 0;
}
