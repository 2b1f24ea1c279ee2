/*
 * Fills a single table of libopenmpt functions, looked up by name at run time, and gives every
 * caller the same result.
 */
#include "engine/openmpt_library.h"

#include "engine/loaded_library.h"

namespace engine {

const OpenmptLibrary* Openmpt() {
    // Both statics are set up once, and threads that call meanwhile wait for it. A failed load is
    // remembered too: later calls return the same null without another try. The table is static so
    // that a pointer to it outlives the call.
    static OpenmptLibrary functions;
    static const OpenmptLibrary* const loaded = OpenFunctionTable(
        functions, "libopenmpt.so.0", "modules will not play",
        [](const LoadedLibrary& library, OpenmptLibrary& f) {
            // The chain stops at the first name that cannot be taken, and the whole table then
            // counts as failed.
            return TakeFunction(library, "openmpt_probe_file_header_get_recommended_size",
                                f.probeHeaderSize) &&
                   TakeFunction(library, "openmpt_probe_file_header", f.probeHeader) &&
                   TakeFunction(library, "openmpt_module_create_from_memory2",
                                f.createFromMemory) &&
                   TakeFunction(library, "openmpt_module_destroy", f.destroy) &&
                   TakeFunction(library, "openmpt_module_read_interleaved_float_stereo",
                                f.readFloatStereo) &&
                   TakeFunction(library, "openmpt_module_set_position_seconds",
                                f.setPositionSeconds) &&
                   TakeFunction(library, "openmpt_module_get_duration_seconds",
                                f.durationSeconds) &&
                   TakeFunction(library, "openmpt_module_get_metadata", f.metadata) &&
                   TakeFunction(library, "openmpt_free_string", f.freeString) &&
                   TakeFunction(library, "openmpt_log_func_silent", f.logSilent) &&
                   TakeFunction(library, "openmpt_error_func_ignore", f.errorIgnore);
        });
    return loaded;
}

}  // namespace engine
