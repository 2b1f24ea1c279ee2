#include <cstring>

#include "engine/decoder.h"

namespace engine {

std::unique_ptr<OpenedFile> OpenStreamFile(std::unique_ptr<ByteSource> source) {
    if (source == nullptr || source->size == 0) {
        return nullptr;
    }
    unsigned char head[4] = {};
    ReadAt(*source, 0, head, sizeof head);
    if (std::memcmp(head, "OggS", 4) == 0) {
        return OpenOgg(source);
    }
    if (auto wav = OpenWav(source)) {
        return wav;
    }
    // OpenWav hands the source back unless it was a wave file that failed to open.
    if (source == nullptr) {
        return nullptr;
    }
    return OpenMp3(source);
}

}  // namespace engine
