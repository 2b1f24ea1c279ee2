#include "engine/openmpt_library.h"

#include "engine/loaded_library.h"

namespace engine {

const OpenmptLibrary* Openmpt() {
    // A function-local static is made once, even when two threads ask first at the same time.
    static const OpenmptLibrary* const loaded = []() -> const OpenmptLibrary* {
        static OpenmptLibrary functions;
        LoadedLibrary library = OpenLoadedLibrary("libopenmpt.so.0", "modules will not play");
        OpenmptLibrary& f = functions;
        bool complete =
            library.handle != nullptr &&
            TakeFunction(library, "openmpt_probe_file_header_get_recommended_size",
                         f.probeHeaderSize) &&
            TakeFunction(library, "openmpt_probe_file_header", f.probeHeader) &&
            TakeFunction(library, "openmpt_module_create_from_memory2", f.createFromMemory) &&
            TakeFunction(library, "openmpt_module_destroy", f.destroy) &&
            TakeFunction(library, "openmpt_module_read_interleaved_float_stereo",
                         f.readFloatStereo) &&
            TakeFunction(library, "openmpt_module_set_position_seconds", f.setPositionSeconds) &&
            TakeFunction(library, "openmpt_module_get_duration_seconds", f.durationSeconds) &&
            TakeFunction(library, "openmpt_module_get_metadata", f.metadata) &&
            TakeFunction(library, "openmpt_free_string", f.freeString) &&
            TakeFunction(library, "openmpt_log_func_silent", f.logSilent) &&
            TakeFunction(library, "openmpt_error_func_ignore", f.errorIgnore);
        if (!complete) {
            CloseLoadedLibrary(library);
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
