// libFuzzer target: the bytes opened as a stream and as a music, exactly as the entry points
// open them, then decoded (at most ten seconds), sought to the middle and decoded a little more.
// The tags the decoders found (ID3v1 and v2, Vorbis comments, RIFF INFO, module names) are made
// into the title a playlist entry shows.
#include <cstddef>
#include <cstdint>

#include "engine/byte_source.h"
#include "engine/decoder.h"
#include "engine/id3_block.h"
#include "engine/pipeline.h"
#include "fuzz_input.h"
#include "platform/text_encoding.h"
#include "playlist/entry_text.h"

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr size_t kChunk = 4096;

void Exercise(std::unique_ptr<engine::OpenedFile> opened) {
    if (opened == nullptr) {
        return;
    }
    if (!opened->id3Block.empty()) {
        FUZZ_CHECK(opened->id3Block.size() == engine::kId3BlockSize);
        FUZZ_CHECK(IsValidUtf8(TitleFromTag(opened->id3Block.c_str(), TagKind::Id3)));
    }
    if (opened->hasMusicName) {
        FUZZ_CHECK(IsValidUtf8(TitleFromTag(opened->musicName.c_str(), TagKind::MusicName)));
    }
    engine::Pipeline pipeline;
    uint64_t length = opened->lengthFrames;
    if (!engine::StartPipeline(pipeline, std::move(opened->decoder), opened->rate, kOutputRate,
                               opened->channels)) {
        return;
    }
    static float buffer[2 * kChunk];
    size_t total = 0;
    while (total < 10 * kOutputRate) {
        size_t made = engine::Produce(pipeline, buffer, kChunk);
        if (made == 0) {
            break;
        }
        total += made;
    }
    engine::SeekPipeline(pipeline, length / 2);
    engine::Produce(pipeline, buffer, kChunk);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Exercise(engine::OpenStreamFile(engine::OpenMemorySource(data, size)));
    Exercise(engine::OpenMusicFile(engine::OpenMemorySource(data, size), kOutputRate));
    return 0;
}
