// The module library and the resampler, opened by soname the first time a file needs them
// rather than linked: a process that only plays mp3s at the output rate never maps them.
// (libsndfile stays linked: SDL's PulseAudio output links it, so it is mapped in any case.) A
// library that cannot be opened, or lacks a function, is said once on stderr and its files then
// fail to open as damaged ones do.
#pragma once

namespace engine {

struct LoadedLibrary {
    void* handle = nullptr;  // null when it could not be opened
    const char* soname = "";
    const char* outcome = "";  // what will not play without it, for the line on stderr
};

// dlopen of `soname`; a null handle after one line on stderr.
LoadedLibrary OpenLoadedLibrary(const char* soname, const char* outcome);
// dlsym of `name`; null after one line on stderr.
void* FindLoadedSymbol(const LoadedLibrary& library, const char* name);
// Lets go of a library found lacking; nothing for one never opened.
void CloseLoadedLibrary(LoadedLibrary& library);

// Fills `slot` with the function `name` of the open `library`; false when it is absent.
template <class Function>
bool TakeFunction(const LoadedLibrary& library, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(FindLoadedSymbol(library, name));
    return slot != nullptr;
}

// Opens `soname` and lets `take(library, table)` fill the table of its functions: the table when
// every one was found, else null, the library let go of, after one line on stderr. Callers keep
// the answer in a function-local static, which is made once even when two threads ask first.
template <class Table, class Take>
const Table* OpenFunctionTable(Table& table, const char* soname, const char* outcome, Take take) {
    LoadedLibrary library = OpenLoadedLibrary(soname, outcome);
    if (library.handle != nullptr && take(library, table)) {
        return &table;
    }
    CloseLoadedLibrary(library);
    return nullptr;
}

}  // namespace engine
