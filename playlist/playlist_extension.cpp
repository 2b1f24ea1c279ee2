/*
 * Finds a path's extension; "/a.b/song" has none, because a "/" follows its last dot.
 */
#include "playlist/playlist_extension.h"

std::string PlaylistExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) {
        return {};
    }
    return path.substr(dot + 1);
}
