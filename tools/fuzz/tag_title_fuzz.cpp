// libFuzzer target: the bytes that become a track's title, from where each is read to the title
// text. The first byte picks the source:
// 0: the file's last 128 bytes as an ID3v1 block;
// 1: title, artist, album and year as the tag libraries hand them over (ID3v2 frames from mpg123,
//    Vorbis comments, RIFF INFO from libsndfile: text up to a zero byte), built into the ID3v1
//    block the engine gives for them;
// 2..6: a module file of one type (mod, xm, s3m, it, mtm), its stored song name.
// The title is always UTF-8 and is what the source holds when that is UTF-8 already.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/byte_source.h"
#include "engine/id3_block.h"
#include "engine/module_name.h"
#include "fuzz_input.h"
#include "platform/text_encoding.h"
#include "playlist/entry_text.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UpToZero(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

void FromBlock(std::string_view file) {
    std::unique_ptr<engine::ByteSource> source = engine::OpenMemorySource(file.data(), file.size());
    if (source == nullptr) {
        return;
    }
    const std::string block = engine::ReadId3Block(*source);
    if (block.empty()) {
        return;
    }
    FUZZ_CHECK(block.size() == engine::kId3BlockSize && block.compare(0, 3, "TAG") == 0);
    const std::string title = TitleFromTag(block.c_str(), TagKind::Id3);
    FUZZ_CHECK(IsValidUtf8(title));
    const std::string field = UpToZero(std::string_view(block).substr(3, 30));
    if (IsValidUtf8(field)) {
        FUZZ_CHECK(title == TrimSpaces(field));
    }
}

void FromTextTags(std::string_view rest) {
    engine::TextTags tags;
    std::string* fields[] = {&tags.title, &tags.artist, &tags.album, &tags.year};
    for (std::string* field : fields) {
        const size_t zero = rest.find('\0');
        *field = std::string(rest.substr(0, zero));
        rest.remove_prefix(zero == std::string_view::npos ? rest.size() : zero + 1);
    }
    const std::string block = engine::BuildId3Block(tags);
    if (tags.title.empty()) {
        FUZZ_CHECK(block.empty());
        return;
    }
    FUZZ_CHECK(block.size() == engine::kId3BlockSize && block.compare(0, 3, "TAG") == 0);
    const std::string title = TitleFromTag(block.c_str(), TagKind::Id3);
    FUZZ_CHECK(IsValidUtf8(title));
    if (IsValidUtf8(tags.title)) {
        FUZZ_CHECK(title == TrimSpaces(engine::CutUtf8(tags.title, 30)));
    }
}

void FromModule(std::string_view type, std::string_view file) {
    const std::optional<std::string> name = engine::StoredSongName(
        type, {reinterpret_cast<const unsigned char*>(file.data()), file.size()});
    if (!name) {
        return;
    }
    FUZZ_CHECK(name->find('\0') == std::string::npos);
    const std::string title = TitleFromTag(name->c_str(), TagKind::MusicName);
    FUZZ_CHECK(IsValidUtf8(title));
    FUZZ_CHECK(IsValidUtf8(*name) ? title == *name : title == TextAsUtf8(*name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    static constexpr std::string_view kTypes[] = {"mod", "xm", "s3m", "it", "mtm"};
    switch (data[0] % 7) {
        case 0:
            FromBlock(rest);
            break;
        case 1:
            FromTextTags(rest);
            break;
        default:
            FromModule(kTypes[data[0] % 7 - 2], rest);
            break;
    }
    return 0;
}
