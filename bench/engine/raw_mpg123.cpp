/*
 * Sets up an mpg123 handle for one file and hands it back in a RawMp3 whose handle is filled in
 * only after both the open and the format read worked, so callers need to test that field alone.
 */
#include "bench/engine/raw_mpg123.h"

#include <cstddef>

namespace engine_bench {

RawMp3 OpenRawMp3(const std::string& path, RawMp3Output output) {
    mpg123_init();
    RawMp3 mp3;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (mh == nullptr) {
        return mp3;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (output == RawMp3Output::Float) {
        // Clears the accepted formats, so that the loop can allow float output alone at each rate.
        mpg123_format_none(mh);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i) {
            mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        }
    }
    if (mpg123_open(mh, path.c_str()) != MPG123_OK ||
        mpg123_getformat(mh, &mp3.rate, &mp3.channels, &mp3.encoding) != MPG123_OK) {
        mpg123_delete(mh);  // closes the file too, when it opened
        return mp3;
    }
    mp3.handle = mh;
    return mp3;
}

void CloseRawMp3(RawMp3& mp3) {
    if (mp3.handle != nullptr) {
        mpg123_close(mp3.handle);
        mpg123_delete(mp3.handle);
        mp3.handle = nullptr;
    }
}

}  // namespace engine_bench
