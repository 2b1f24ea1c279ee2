/*
 * Supplies a 128-byte tag block in one of two ways: copied from the end of a source, or laid out
 * from separate texts. Both start from a zero-filled string of full size, and an empty string
 * means there is no block.
 */
#include "engine/id3_block.h"

namespace engine {
namespace {

// Replaces as many bytes as it writes, so the block keeps its size and later offsets hold.
void PutField(std::string& block, size_t at, std::string_view text, size_t width) {
    std::string_view cut = CutUtf8(text, width);
    block.replace(at, cut.size(), cut);
}

}  // namespace

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // text[end] is the first byte left out. For "aé" (61 C3 A9) with maxBytes 2 it is A9, so end
    // drops to 1.
    size_t end = maxBytes;
    // Step back over continuation bytes to the lead byte of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::string BuildId3Block(const TextTags& tags) {
    if (tags.title.empty()) {
        return {};
    }
    std::string block(kId3BlockSize, '\0');
    block.replace(0, 3, "TAG");
    PutField(block, 3, tags.title, 30);
    PutField(block, 33, tags.artist, 30);
    PutField(block, 63, tags.album, 30);
    PutField(block, 93, tags.year, 4);
    block[127] = static_cast<char>(255);
    return block;
}

std::string ReadId3Block(ByteSource& source) {
    if (source.size < kId3BlockSize) {
        return {};
    }
    std::string block(kId3BlockSize, '\0');
    if (ReadAt(source, source.size - kId3BlockSize, block.data(), kId3BlockSize) != kId3BlockSize ||
        block.compare(0, 3, "TAG") != 0) {
        return {};
    }
    return block;
}

}  // namespace engine
