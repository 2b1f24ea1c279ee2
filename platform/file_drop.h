#pragma once
// Files dropped on our windows from the desktop (a file manager's drag of text/uri-list). A drop
// does nothing at once: it is queued, and the program takes the drops one at a time when it is
// ready (TakeFileDrop), as it takes its other events.

#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

// The window and every control on it accept dropped files (true) or refuse them (false). A
// drag that carries no file address is refused either way.
void DragAcceptFiles(WindowHandle window, bool accept);

struct FileDrop {
    WindowHandle window = nullptr;   // the top-level window the files were dropped on
    std::vector<std::string> paths;  // the local files and folders, UTF-8, in the drag's order
};

// The local paths of a drag's text/uri-list: file:// addresses (host empty or "localhost"), "%"
// escapes decoded; comment lines ("#"), other schemes and malformed addresses are passed over.
std::vector<std::string> LocalPathsOfUriList(const std::string& uriList);

// The oldest waiting drop, taken from the queue; nothing when none waits. At most 16 wait.
std::optional<FileDrop> TakeFileDrop();
// True while a drop waits to be taken.
bool FileDropWaiting();
// Queues a drop as the desktop's would (for tests).
void PostFileDrop(const FileDrop& drop);
