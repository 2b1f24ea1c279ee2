/*
 * Decides by the text after a name's last dot whether it counts as a sound file; "Song.MP3" gives
 * "mp3" and is accepted.
 */
#include "playlist/extension_list.h"

bool HasListedExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const std::string& listed : extensionList) {
        if (extension == listed) {
            return true;
        }
    }
    return false;
}
