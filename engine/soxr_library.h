// libsoxr, opened the first time a file's rate differs from the output's: the functions the
// resampler calls.
#pragma once

#include <soxr.h>

namespace engine {

struct SoxrLibrary {
    decltype(&soxr_io_spec) ioSpec = nullptr;
    decltype(&soxr_quality_spec) qualitySpec = nullptr;
    decltype(&soxr_create) create = nullptr;
    decltype(&soxr_process) process = nullptr;
    decltype(&soxr_clear) clear = nullptr;
    decltype(&soxr_delete) destroy = nullptr;
};

// Every function, or null when the library or one of them is missing (said once on stderr).
// Opened at the first call, from whichever thread makes it.
const SoxrLibrary* Soxr();

}  // namespace engine
