// The 128-byte ID3v1 block: read from the end of a file, or built from a file's other tags so
// that files tagged only with ID3v2 or Vorbis comments still show their titles.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/byte_source.h"

namespace engine {

constexpr size_t kId3BlockSize = 128;

struct TextTags {
    std::string title;  // UTF-8
    std::string artist;
    std::string album;
    std::string year;
};

// The longest start of text of at most maxBytes bytes that ends on a UTF-8 character boundary.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// "TAG", title, artist, album (30 bytes each), year (4), comment (30, empty), genre 255; fields
// cut with CutUtf8 and padded with zero bytes. Empty when the title is empty.
std::string BuildId3Block(const TextTags& tags);

// The last 128 bytes of the source when they start with "TAG"; empty otherwise.
std::string ReadId3Block(ByteSource& source);

}  // namespace engine
