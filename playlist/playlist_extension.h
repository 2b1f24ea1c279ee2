#pragma once
// Which kind of playlist file a path names, by its extension.

#include <string>

// The text after the last "." of a path, letter case kept; empty when a "\" or "/" follows that
// "." or there is none.
std::string PlaylistExtension(const std::string& path);
