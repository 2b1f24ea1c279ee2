// libmpg123 on a file as a program of its own would open it, for the raw figures the engine's are
// set against.
#pragma once

#include <mpg123.h>

#include <string>

namespace engine_bench {

struct RawMp3 {
    mpg123_handle* handle = nullptr;  // nullptr when the file did not open
    long rate = 0;                    // the stream's format, read at the open
    int channels = 0;
    int encoding = 0;
};

// What the decoder gives: its own output (16-bit at the file's rate), or 32-bit float.
enum class RawMp3Output { Native, Float };

// Opens the file quietly (no message on a damaged frame) and reads its format; a handle of
// nullptr when either fails. Close it with CloseRawMp3.
RawMp3 OpenRawMp3(const std::string& path, RawMp3Output output = RawMp3Output::Native);
void CloseRawMp3(RawMp3& mp3);

}  // namespace engine_bench
