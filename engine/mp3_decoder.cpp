// mp3 through libmpg123, after our own check that real frames start the data (see
// mpeg_frames.h). The length comes from a full scan, so it is exact, gapless trimming included.
#include <mpg123.h>
#include <sys/types.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/decoder.h"
#include "engine/id3_block.h"
#include "engine/mpeg_frames.h"

namespace engine {
namespace {

// Serves both our own search for the first frame and mpg123's resync limit, so the two give up at
// the same distance.
constexpr size_t kSyncSearchBytes = 64 * 1024;
// Read beyond the search range so that a chain starting near its end can still be followed.
constexpr size_t kChainRoom = 8 * 1024;

// mpg123 passes back the pointer given to mpg123_open_handle, which must therefore be a
// ByteSource.
ssize_t ReaderRead(void* user, void* out, size_t n) {
    return static_cast<ssize_t>(ReadNext(*static_cast<ByteSource*>(user), out, n));
}
off_t ReaderSeek(void* user, off_t offset, int whence) {
    return static_cast<off_t>(SeekCursor(*static_cast<ByteSource*>(user), offset, whence));
}

// The handle reads through a raw pointer to source. The destructor body closes it before the
// members are destroyed, so source is still alive then.
struct Mp3Decoder final : Decoder {
    std::unique_ptr<ByteSource> source;
    mpg123_handle* handle = nullptr;
    int channels = 0;
    std::vector<float> scratch;

    ~Mp3Decoder() override {
        if (handle != nullptr) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }

    size_t Read(float* stereo, size_t frames) override {
        float* target = stereo;
        // Mono is decoded into scratch and then copied to both sides, so the caller's buffer must
        // hold 2 * frames floats for either layout.
        if (channels == 1) {
            scratch.resize(frames);
            target = scratch.data();
        }
        // mpg123 counts bytes: 1000 stereo frames are 1000 * 2 * 4 = 8000.
        size_t bytes = frames * static_cast<size_t>(channels) * sizeof(float);
        size_t done = 0;
        while (done < bytes) {
            size_t got = 0;
            int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(target) + done,
                                     bytes - done, &got);
            // Added before the result is looked at, because the call that reports the end or an
            // error may still have delivered samples.
            done += got;
            // MPG123_NEW_FORMAT only announces the format, often with no bytes, so reading goes
            // on.
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
                break;
            }
            // Success without data would otherwise loop forever.
            if (got == 0 && result == MPG123_OK) {
                break;
            }
        }
        size_t got = done / (static_cast<size_t>(channels) * sizeof(float));
        if (channels == 1) {
            for (size_t i = got; i-- > 0;) {
                stereo[2 * i] = scratch[i];
                stereo[2 * i + 1] = scratch[i];
            }
        }
        return got;
    }

    bool Seek(uint64_t frame) override {
        return mpg123_seek(handle, static_cast<off_t>(frame), SEEK_SET) >= 0;
    }
};

// True when the data starts (after any ID3v2 tags) with a chain of real frames.
bool HasMpegStart(ByteSource& source) {
    unsigned char head[10];
    size_t got = ReadAt(source, 0, head, sizeof head);
    uint64_t tags = Id3v2TagsSize(head, got);
    // A tag that claims the whole file leaves no room for audio.
    if (tags >= source.size) {
        return false;
    }
    std::vector<unsigned char> window(kSyncSearchBytes + kChainRoom);
    size_t size = ReadAt(source, tags, window.data(), window.size());
    // Tells FindMpegStart that the window reaches the file's end, where a shorter chain is
    // accepted.
    bool atEnd = tags + size >= source.size;
    return FindMpegStart(window.data(), size, kSyncSearchBytes, atEnd) >= 0;
}

std::string Text(const mpg123_string* text) {
    if (text == nullptr || text->p == nullptr || text->fill == 0) {
        return {};
    }
    return std::string(text->p);
}

}  // namespace

// The caller's source is taken only once the start check and the handle setup have succeeded. A
// null return before that leaves it with the caller; after it, the source is gone with the
// decoder.
std::unique_ptr<OpenedFile> OpenMp3(std::unique_ptr<ByteSource>& source) {
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { mpg123_init(); });
    if (!HasMpegStart(*source)) {
        return nullptr;
    }
    auto decoder = std::make_unique<Mp3Decoder>();
    int error = 0;
    decoder->handle = mpg123_new(nullptr, &error);
    if (decoder->handle == nullptr) {
        return nullptr;
    }
    mpg123_handle* mh = decoder->handle;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_param(mh, MPG123_RESYNC_LIMIT, static_cast<long>(kSyncSearchBytes), 0);
    // Clears the accepted formats, then allows only 32-bit float at each rate mpg123 supports.
    // Read relies on this when it hands over a float buffer.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    if (mpg123_replace_reader_handle(mh, ReaderRead, ReaderSeek, nullptr) != MPG123_OK) {
        return nullptr;
    }
    decoder->source = std::move(source);
    // ReaderRead continues from the cursor, so mpg123 must start at the first byte.
    decoder->source->cursor = 0;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // The order matters: the scan needs an open stream, and mpg123_length is exact only after the
    // scan.
    if (mpg123_open_handle(mh, decoder->source.get()) != MPG123_OK ||
        mpg123_scan(mh) != MPG123_OK ||
        mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1 || channels > 2) {
        return nullptr;
    }
    off_t length = mpg123_length(mh);
    if (length < 0) {
        return nullptr;
    }
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Mp3;
    opened->rate = static_cast<uint32_t>(rate);
    opened->channels = static_cast<uint32_t>(channels);
    opened->lengthFrames = static_cast<uint64_t>(length);
    // A block stored in the file wins; ID3v2 texts are used only without one, and without a title
    // the result stays empty.
    opened->id3Block = ReadId3Block(*decoder->source);
    if (opened->id3Block.empty()) {
        mpg123_id3v1* v1 = nullptr;
        mpg123_id3v2* v2 = nullptr;
        if (mpg123_id3(mh, &v1, &v2) == MPG123_OK && v2 != nullptr) {
            // The texts are copied because v2 points into memory owned by the handle.
            TextTags tags{Text(v2->title), Text(v2->artist), Text(v2->album), Text(v2->year)};
            opened->id3Block = BuildId3Block(tags);
        }
    }
    // Read divides by this, so it must be set before the decoder is handed out.
    decoder->channels = channels;
    opened->decoder = std::move(decoder);
    return opened;
}

}  // namespace engine
