/*
 * Fills one table of libsndfile entry points by name on the first call and hands the same pointer
 * to every later caller, who has to test it for null.
 */
#include "engine/sndfile_library.h"

#include "engine/loaded_library.h"

namespace engine {

const SndfileLibrary* Sndfile() {
    static SndfileLibrary functions;
    // A static initialiser runs once even when threads arrive together, so a failed opening is
    // remembered and not tried again.
    static const SndfileLibrary* const loaded =
        OpenFunctionTable(functions, "libsndfile.so.1", "wave files will not play",
                          [](const LoadedLibrary& library, SndfileLibrary& f) {
                              return TakeFunction(library, "sf_open_virtual", f.openVirtual) &&
                                     TakeFunction(library, "sf_readf_float", f.readFloatFrames) &&
                                     TakeFunction(library, "sf_seek", f.seek) &&
                                     TakeFunction(library, "sf_close", f.close) &&
                                     TakeFunction(library, "sf_get_string", f.getString);
                          });
    return loaded;
}

}  // namespace engine
