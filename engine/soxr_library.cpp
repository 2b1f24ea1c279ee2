#include "engine/soxr_library.h"

#include "engine/loaded_library.h"

namespace engine {

const SoxrLibrary* Soxr() {
    // A function-local static is made once, even when two threads ask first at the same time.
    static const SoxrLibrary* const loaded = []() -> const SoxrLibrary* {
        static SoxrLibrary functions;
        LoadedLibrary library =
            OpenLoadedLibrary("libsoxr.so.0", "files not at the output rate will not play");
        SoxrLibrary& f = functions;
        bool complete = library.handle != nullptr &&
                        TakeFunction(library, "soxr_io_spec", f.ioSpec) &&
                        TakeFunction(library, "soxr_quality_spec", f.qualitySpec) &&
                        TakeFunction(library, "soxr_create", f.create) &&
                        TakeFunction(library, "soxr_process", f.process) &&
                        TakeFunction(library, "soxr_clear", f.clear) &&
                        TakeFunction(library, "soxr_delete", f.destroy);
        if (!complete) {
            CloseLoadedLibrary(library);
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
