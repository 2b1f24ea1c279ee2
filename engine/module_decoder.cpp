// The six module formats through libopenmpt, played once to the song's end.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decoder.h"
#include "engine/module_name.h"
#include "engine/openmpt_library.h"

namespace engine {
namespace {

// Modules are read whole; anything larger than this is not one we play.
constexpr uint64_t kMaxModuleBytes = 256ull << 20;

// A module channel ends at the song's length as libopenmpt computes it from the rows and tempi.
// libopenmpt's render goes on a little past it (a 100 ms fade-out of the notes still sounding,
// and on some songs a few more ticks): knowing where it ends would take rendering the whole
// song, a hundred times the cost of opening it, at every probe of a folder. So the render is
// cut at the length, and its last 5 ms are faded out so that the cut makes no click.
struct ModuleDecoder final : Decoder {
    const OpenmptLibrary* openmpt = nullptr;
    openmpt_module* module = nullptr;
    uint32_t rate = 0;
    uint64_t length = 0;    // frames
    uint64_t position = 0;  // the next frame to give

    ~ModuleDecoder() override {
        if (module != nullptr) {
            openmpt->destroy(module);
        }
    }

    size_t Read(float* stereo, size_t frames) override {
        frames = static_cast<size_t>(std::min<uint64_t>(frames, length - position));
        if (frames == 0) {
            return 0;
        }
        size_t got = openmpt->readFloatStereo(module, static_cast<int32_t>(rate), frames, stereo);
        // A render that stops before the length is filled with silence up to it.
        std::fill(stereo + 2 * got, stereo + 2 * frames, 0.0f);
        const uint64_t fade = rate / 200;
        for (size_t i = 0; i < frames; ++i) {
            uint64_t left = length - (position + i);
            if (left <= fade) {
                float gain = static_cast<float>(left) / static_cast<float>(fade + 1);
                stereo[2 * i] *= gain;
                stereo[2 * i + 1] *= gain;
            }
        }
        position += frames;
        return frames;
    }

    bool Seek(uint64_t frame) override {
        openmpt->setPositionSeconds(module, static_cast<double>(frame) / rate);
        position = std::min(frame, length);
        return true;
    }
};

std::string Metadata(const OpenmptLibrary& openmpt, openmpt_module* module, const char* key) {
    const char* value = openmpt.metadata(module, key);
    std::string text = value == nullptr ? "" : value;
    openmpt.freeString(value);
    return text;
}

// True for an XM file that states more patterns than the format holds (256). libopenmpt takes
// the count as it stands and makes every pattern: half a megabyte stating 17,408 of them took
// it 9 GB and over half a minute to load.
bool StatesTooManyXmPatterns(const std::vector<unsigned char>& bytes) {
    constexpr std::string_view kMark = "extended module:";
    if (bytes.size() < 72) {
        return false;
    }
    for (size_t i = 0; i < kMark.size(); ++i) {
        if (std::tolower(bytes[i]) != kMark[i]) {
            return false;
        }
    }
    return (bytes[70] | bytes[71] << 8) > 256;
}

bool IsPlayedType(const std::string& type) {
    return type == "mod" || type == "xm" || type == "s3m" || type == "it" || type == "mtm" ||
           type == "mo3";
}

}  // namespace

std::unique_ptr<OpenedFile> OpenMusicFile(std::unique_ptr<ByteSource> source, uint32_t rate) {
    if (source == nullptr || rate < 1000 || rate > 192000) {
        return nullptr;
    }
    // Without libopenmpt every module fails as a file it cannot read.
    const OpenmptLibrary* openmpt = Openmpt();
    if (openmpt == nullptr) {
        return nullptr;
    }
    std::vector<unsigned char> head(openmpt->probeHeaderSize());
    head.resize(ReadAt(*source, 0, head.data(), head.size()));
    int probe = openmpt->probeHeader(OPENMPT_PROBE_FILE_HEADER_FLAGS_MODULES, head.data(),
                                     head.size(), source->size, openmpt->logSilent, nullptr,
                                     openmpt->errorIgnore, nullptr, nullptr, nullptr);
    if (probe == OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE ||
        probe == OPENMPT_PROBE_FILE_HEADER_RESULT_ERROR) {
        return nullptr;
    }
    std::vector<unsigned char> bytes = ReadAll(*source, kMaxModuleBytes);
    if (bytes.empty() || bytes.size() != source->size || StatesTooManyXmPatterns(bytes)) {
        return nullptr;
    }
    auto decoder = std::make_unique<ModuleDecoder>();
    decoder->openmpt = openmpt;
    decoder->rate = rate;
    decoder->module =
        openmpt->createFromMemory(bytes.data(), bytes.size(), openmpt->logSilent, nullptr,
                                  openmpt->errorIgnore, nullptr, nullptr, nullptr, nullptr);
    if (decoder->module == nullptr) {
        return nullptr;
    }
    std::string type = Metadata(*openmpt, decoder->module, "type");
    double seconds = openmpt->durationSeconds(decoder->module);
    if (!IsPlayedType(type) || !std::isfinite(seconds) || seconds < 0 || seconds > 86400.0) {
        return nullptr;
    }
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Music;
    opened->rate = rate;
    opened->channels = 2;
    opened->lengthFrames = static_cast<uint64_t>(std::llround(seconds * rate));
    decoder->length = opened->lengthFrames;
    std::optional<std::string> name = StoredSongName(type, bytes);
    opened->hasMusicName = true;
    opened->musicName = name ? *name : Metadata(*openmpt, decoder->module, "title");
    opened->decoder = std::move(decoder);
    return opened;
}

}  // namespace engine
