#pragma once
// Line-based key-value text files (groups in brackets, "key = value" lines, ";" comments): read,
// looked up and updated in memory, and written back whole, keeping what the program did not touch.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct KeyValueNode {
    enum class Kind { group, comment, key };
    Kind kind = Kind::key;
    std::string name;   // group name, comment text or key
    std::string value;  // value of a key
};

struct KeyValueFile {
    std::string path;
    std::vector<KeyValueNode> nodes;  // in file order
    bool utf8 = false;                // the file began with the UTF-8 mark, kept on writing
    bool changed = false;
    int group = -1;            // node index of the current group's header; -1 for no group
    std::string pendingGroup;  // a selected group that does not exist yet
};

// Parsing and writing of whole texts; the file operations below are built on them.
void ParseKeyValueText(KeyValueFile& file, std::string_view text);
std::string KeyValueText(const KeyValueFile& file);

// The largest playlist or key-value file read; a larger one reads as one that cannot be read. A
// list of 10,000 songs takes under 2 MB, and a sparse file could state gigabytes.
constexpr std::size_t kLargestListFile = std::size_t{16} << 20;

// Loads the file; a file that cannot be read gives empty content under the remembered path.
void KeyValueOpen(KeyValueFile& file, const std::string& path);
// Selects a group (names compared ignoring A-Z case); "" selects the keys above the first header.
// Reports whether it exists; a missing one is pending until a write creates it.
bool KeyValueGroup(KeyValueFile& file, std::string_view name);
std::string KeyValueReadText(const KeyValueFile& file, std::string_view key,
                             std::string_view fallback);
int KeyValueReadNumber(const KeyValueFile& file, std::string_view key, int fallback);
// Sets the key's value in the current group. A line break (CR, LF or CR LF) in the key or value
// is written as one blank: a file line cannot hold it, and the rest would read as other lines.
void KeyValueWriteText(KeyValueFile& file, std::string_view key, std::string_view value);
// The same as writing each in turn, in one pass over the group however many there are.
struct KeyValueWrite {
    std::string key;
    std::string value;
};
void KeyValueWriteTexts(KeyValueFile& file, std::span<const KeyValueWrite> writes);
// Writes the file back when anything was written (replacing it in one step, so a failed write
// never leaves it cut short), then drops the content. False when a needed write failed.
bool KeyValueClose(KeyValueFile& file);

// One key of the current group with its value as a read gives it (blanks at both ends removed);
// both point into the file's content.
struct KeyValuePair {
    std::string_view key;
    std::string_view value;
};
// Every key of the current group, in file order (none while the group is pending), so that a
// reader can take a whole group in one pass instead of one look-up per key.
std::vector<KeyValuePair> KeyValueKeys(const KeyValueFile& file);
