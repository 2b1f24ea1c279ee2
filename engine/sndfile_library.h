// libsndfile, opened the first time a wave file is read: the functions the wav decoder calls.
#pragma once

#include <sndfile.h>

namespace engine {

struct SndfileLibrary {
    decltype(&sf_open_virtual) openVirtual = nullptr;
    decltype(&sf_readf_float) readFloatFrames = nullptr;
    decltype(&sf_seek) seek = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_get_string) getString = nullptr;
};

// Every function, or null when the library or one of them is missing (said once on stderr).
// Opened at the first call, from whichever thread makes it.
const SndfileLibrary* Sndfile();

}  // namespace engine
