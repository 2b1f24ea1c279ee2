// libopenmpt, opened the first time a module is read: the functions the module decoder calls.
#pragma once

#include <libopenmpt/libopenmpt.h>

namespace engine {

struct OpenmptLibrary {
    decltype(&openmpt_probe_file_header_get_recommended_size) probeHeaderSize = nullptr;
    decltype(&openmpt_probe_file_header) probeHeader = nullptr;
    decltype(&openmpt_module_create_from_memory2) createFromMemory = nullptr;
    decltype(&openmpt_module_destroy) destroy = nullptr;
    decltype(&openmpt_module_read_interleaved_float_stereo) readFloatStereo = nullptr;
    decltype(&openmpt_module_set_position_seconds) setPositionSeconds = nullptr;
    decltype(&openmpt_module_get_duration_seconds) durationSeconds = nullptr;
    decltype(&openmpt_module_get_metadata) metadata = nullptr;
    decltype(&openmpt_free_string) freeString = nullptr;
    // The library's own callbacks that drop its log lines and errors.
    decltype(&openmpt_log_func_silent) logSilent = nullptr;
    decltype(&openmpt_error_func_ignore) errorIgnore = nullptr;
};

// Every function, or null when the library or one of them is missing (said once on stderr).
// Opened at the first call, from whichever thread makes it.
const OpenmptLibrary* Openmpt();

}  // namespace engine
