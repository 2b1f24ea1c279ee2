// libFuzzer target: any bytes read as a key-value file. What it writes reads back as the same
// nodes and writes again the same; every group's keys are found by a look-up; a key written reads
// back, also after the file is written and read again.
#include <cstddef>
#include <cstdint>
#include <map>

#include "fuzz_input.h"
#include "playlist/key_value_file.h"

namespace {

bool SameNodes(const KeyValueFile& a, const KeyValueFile& b) {
    if (a.utf8 != b.utf8 || a.nodes.size() != b.nodes.size()) {
        return false;
    }
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        if (a.nodes[i].kind != b.nodes[i].kind || a.nodes[i].name != b.nodes[i].name ||
            a.nodes[i].value != b.nodes[i].value) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyValueFile file;
    ParseKeyValueText(file, text);
    const std::string written = KeyValueText(file);
    KeyValueFile again;
    ParseKeyValueText(again, written);
    FUZZ_CHECK(SameNodes(file, again));
    FUZZ_CHECK(KeyValueText(again) == written);

    for (const KeyValueNode& node : file.nodes) {
        if (node.kind != KeyValueNode::Kind::group || node.name.empty()) {
            continue;
        }
        FUZZ_CHECK(KeyValueGroup(file, node.name));
        // The first key of a name (A-Z case aside) is the one a look-up finds.
        std::map<std::string, std::string_view> first;
        for (const KeyValuePair& pair : KeyValueKeys(file)) {
            std::string folded(pair.key);
            for (char& c : folded) {
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            }
            const std::string_view value = first.try_emplace(folded, pair.value).first->second;
            FUZZ_CHECK(KeyValueReadText(file, pair.key, "\n") == value);
            KeyValueReadNumber(file, pair.key, 0);
        }
    }

    // The writes a save makes, into the file as read: they read back before and after a rewrite.
    const std::string value(text.substr(0, 64));
    KeyValueGroup(file, "playlist");
    KeyValueWriteTexts(file,
                       std::vector<KeyValueWrite>{{"numberofentries", "7"}, {"file7", value}});
    const auto readBack = [&value](KeyValueFile& f) {
        FUZZ_CHECK(KeyValueGroup(f, "playlist"));
        FUZZ_CHECK(KeyValueReadNumber(f, "NumberOfEntries", -1) == 7);
        std::string oneLine = KeyValueReadText(f, "FILE7", "\n");
        FUZZ_CHECK(oneLine.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(oneLine.size() <= value.size());
    };
    readBack(file);
    KeyValueFile rewritten;
    ParseKeyValueText(rewritten, KeyValueText(file));
    readBack(rewritten);
    FUZZ_CHECK(KeyValueReadText(rewritten, "file7", "") == KeyValueReadText(file, "file7", ""));
    return 0;
}
