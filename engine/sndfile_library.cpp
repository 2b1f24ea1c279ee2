#include "engine/sndfile_library.h"

#include "engine/loaded_library.h"

namespace engine {

const SndfileLibrary* Sndfile() {
    // A function-local static is made once, even when two threads ask first at the same time.
    static const SndfileLibrary* const loaded = []() -> const SndfileLibrary* {
        static SndfileLibrary functions;
        LoadedLibrary library = OpenLoadedLibrary("libsndfile.so.1", "wave files will not play");
        SndfileLibrary& f = functions;
        bool complete = library.handle != nullptr &&
                        TakeFunction(library, "sf_open_virtual", f.openVirtual) &&
                        TakeFunction(library, "sf_readf_float", f.readFloatFrames) &&
                        TakeFunction(library, "sf_seek", f.seek) &&
                        TakeFunction(library, "sf_close", f.close) &&
                        TakeFunction(library, "sf_get_string", f.getString);
        if (!complete) {
            CloseLoadedLibrary(library);
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
