/*
 * Fills one table of libsoxr entry points by name on the first call; later calls return the
 * remembered result, null included, without opening anything again.
 */
#include "engine/soxr_library.h"

#include "engine/loaded_library.h"

namespace engine {

const SoxrLibrary* Soxr() {
    static SoxrLibrary functions;
    static const SoxrLibrary* const loaded =
        OpenFunctionTable(functions, "libsoxr.so.0", "files not at the output rate will not play",
                          [](const LoadedLibrary& library, SoxrLibrary& f) {
                              // The && chain stops at the first name that is not found, so a
                              // partly filled table counts as a failure.
                              return TakeFunction(library, "soxr_io_spec", f.ioSpec) &&
                                     TakeFunction(library, "soxr_quality_spec", f.qualitySpec) &&
                                     TakeFunction(library, "soxr_create", f.create) &&
                                     TakeFunction(library, "soxr_process", f.process) &&
                                     TakeFunction(library, "soxr_clear", f.clear) &&
                                     TakeFunction(library, "soxr_delete", f.destroy);
                          });
    return loaded;
}

}  // namespace engine
