#pragma once
// The open and save dialogs. Modal; they leave the current folder as it was.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/window.h"

constexpr unsigned OFN_HIDEREADONLY = 1u << 0;
constexpr unsigned OFN_NOCHANGEDIR = 1u << 1;  // always so here; accepted for clarity
constexpr unsigned OFN_ALLOWMULTISELECT = 1u << 2;
constexpr unsigned OFN_PATHMUSTEXIST = 1u << 3;
constexpr unsigned OFN_FILEMUSTEXIST = 1u << 4;
constexpr unsigned OFN_EXPLORER = 1u << 5;
constexpr unsigned OFN_OVERWRITEPROMPT = 1u << 6;  // without it the save dialog asks nothing

struct OpenFileName {
    WindowHandle owner = nullptr;
    std::string title;
    // Label and pattern pairs separated by "|": "PlayList|*.pls|All|*.pls;*.m3u". Patterns within
    // a pair are separated by ";"; blanks around them are ignored.
    std::string filter;
    int filterIndex = 1;   // the pair preselected, counting from 1
    std::string fileName;  // the proposed file name, may be empty
    unsigned flags = 0;
    // The answer's size limit in characters, counted as the folder, then each name, each followed
    // by one separator; a choice that does not fit gives no files. 0: no limit.
    std::size_t maxChars = 0;
    std::vector<std::string> files;  // the answer: full paths, in the order the dialog gave them
};

// Ask for one or (with OFN_ALLOWMULTISELECT) several existing files; false when cancelled or too
// long, with files empty. The dialog hook (dialog_hook.h) answers in place of the user.
bool GetOpenFileName(OpenFileName& dialog);

// Ask for a file name to save under; false when cancelled. No extension is added.
bool GetSaveFileName(OpenFileName& dialog);

// The filter pairs of an OpenFileName as the dialog shows them: "label (pattern pattern)".
std::vector<std::string> FilterNames(const std::string& filter);
