#pragma once
// Loading a shared library from a file and finding its entry points by name.

#include <string>

// A loaded library; nullptr stands for none.
using LibraryHandle = void*;

// Loads the library at path, resolving all its symbols now; nullptr when it cannot be loaded.
// A path without "/" is taken in the current folder, never searched for elsewhere.
LibraryHandle LoadLibrary(const std::string& path);

// The address of the named entry point; nullptr when the library is none or lacks it.
void* GetProcAddress(LibraryHandle library, const char* name);

// Unloads a library that LoadLibrary gave; nothing happens for none. True when it was unloaded.
bool FreeLibrary(LibraryHandle library);
