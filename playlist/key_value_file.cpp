/*
 * Holds a key-value text as a flat list of nodes in file order, so that comments and order survive
 * a save. KeyValueOpen reads and parses a file, KeyValueGroup picks the group that later reads and
 * writes apply to, and KeyValueClose writes changed text back and resets the object. A group's
 * keys are the nodes between its header and the next one; group -1 stands for those above the
 * first header. A group that is not found is only noted in pendingGroup, and the next write
 * creates it.
 */
#include "playlist/key_value_file.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/file.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The line must not be empty, as front() is read without a test, and its leading blanks must be
// gone, or an indented header would be taken for a key; ParseKeyValueText sees to both.
KeyValueNode ParseLine(std::string_view line) {
    if (line.front() == ';') {
        line.remove_prefix(1);
        // KeyValueText writes "; " before a comment, so one blank is dropped here; otherwise the
        // comment would grow by a blank with each save.
        if (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
        return {KeyValueNode::Kind::comment, std::string(line), {}};
    }
    if (line.front() == '[') {
        line.remove_prefix(1);
        // Without a "]" find gives npos, and the rest of the line becomes the name.
        return {KeyValueNode::Kind::group, std::string(line.substr(0, line.find(']'))), {}};
    }
    // The first "=" splits the line, so "a=b=c" has the value "b=c"; a line without one becomes a
    // key with an empty value.
    const size_t equals = line.find('=');
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && IsBlank(key.back())) {
        key.remove_suffix(1);
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
        value = line.substr(equals + 1);
        // Only leading blanks go; those at the end stay in the node and are trimmed when the value
        // is read as text.
        while (!value.empty() && IsBlank(value.front())) {
            value.remove_prefix(1);
        }
    }
    return {KeyValueNode::Kind::key, std::string(key), std::string(value)};
}

// Index one past the last node of the group whose header is at `header` (-1: the keys above the
// first header).
size_t GroupEnd(const KeyValueFile& file, int header) {
    // The sum is made before the cast, so a header of -1 starts at node 0.
    size_t i = static_cast<size_t>(header + 1);
    while (i < file.nodes.size() && file.nodes[i].kind != KeyValueNode::Kind::group) {
        ++i;
    }
    return i;
}

// Makes a name or value fit on one line, since a line break inside it would read back as a
// separate node. CR LF counts as one break and becomes one space.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
        }
    }
    return line;
}

// Gives the node index of the first key with this name in the current group, or -1. It does not
// look at pendingGroup, so callers must: group is -1 while one is pending, and the search would
// wrongly cover the keys above the first header.
int FindKey(const KeyValueFile& file, std::string_view key) {
    const size_t end = GroupEnd(file, file.group);
    for (size_t i = static_cast<size_t>(file.group + 1); i < end; ++i) {
        const KeyValueNode& node = file.nodes[i];
        if (node.kind == KeyValueNode::Kind::key && SameName(node.name, key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void ParseKeyValueText(KeyValueFile& file, std::string_view text) {
    file.nodes.clear();
    file.group = -1;
    file.pendingGroup.clear();
    file.changed = false;
    file.utf8 = text.substr(0, kUtf8Mark.size()) == kUtf8Mark;
    if (file.utf8) {
        text.remove_prefix(kUtf8Mark.size());
    }
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        // A run of line breaks is taken as one, so empty lines make no node and are not written
        // back.
        while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) {
            text.remove_prefix(1);
        }
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        if (!line.empty()) {
            file.nodes.push_back(ParseLine(line));
        }
    }
}

std::string KeyValueText(const KeyValueFile& file) {
    std::string text;
    if (file.utf8) {
        // The mark gets a line of its own; when read back, the mark is removed and the empty line
        // after it is skipped.
        text.append(kUtf8Mark).append("\r\n");
    }
    for (const KeyValueNode& node : file.nodes) {
        switch (node.kind) {
            case KeyValueNode::Kind::group:
                text.append("[").append(node.name).append("]");
                break;
            case KeyValueNode::Kind::comment:
                text.append("; ").append(node.name);
                break;
            case KeyValueNode::Kind::key:
                text.append(node.name).append(" = ").append(node.value);
                break;
        }
        text.append("\r\n");
    }
    // A key line that begins with the mark's bytes would become the mark at the start of the file
    // and read back as something else; a blank before it is skipped when read.
    if (!file.utf8 && text.starts_with(kUtf8Mark)) {
        text.insert(0, 1, ' ');
    }
    return text;
}

bool KeyValueGroup(KeyValueFile& file, std::string_view name) {
    file.group = -1;
    file.pendingGroup.clear();
    if (name.empty()) {
        return true;
    }
    for (size_t i = 0; i < file.nodes.size(); ++i) {
        if (file.nodes[i].kind == KeyValueNode::Kind::group && SameName(file.nodes[i].name, name)) {
            file.group = static_cast<int>(i);
            return true;
        }
    }
    // Nothing is added yet, so asking for a group that does not exist leaves the file unchanged.
    file.pendingGroup = std::string(name);
    return false;
}

std::string KeyValueReadText(const KeyValueFile& file, std::string_view key,
                             std::string_view fallback) {
    const int found = file.pendingGroup.empty() ? FindKey(file, key) : -1;
    if (found < 0) {
        return std::string(fallback);
    }
    return std::string(TrimBlanks(file.nodes[static_cast<size_t>(found)].value));
}

int KeyValueReadNumber(const KeyValueFile& file, std::string_view key, int fallback) {
    const int found = file.pendingGroup.empty() ? FindKey(file, key) : -1;
    if (found < 0) {
        return fallback;
    }
    std::string_view text = file.nodes[static_cast<size_t>(found)].value;
    while (!text.empty() &&
           (IsBlank(text.front()) || text.front() == '\r' || text.front() == '\n' ||
            text.front() == '\v' || text.front() == '\f')) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reading stops at the first character that is not a digit: "12abc" gives 12, and a key whose
    // value has no digits gives 0, not the fallback.
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Saturate: a huge count must read as huge, not wrap to a small or negative one.
        number = std::min<long long>(number * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    // The limit above is one more than INT_MAX so that "-2147483648" still reaches INT_MIN here; a
    // positive number that large is clamped to INT_MAX.
    number = negative ? -number : number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

void KeyValueWriteText(KeyValueFile& file, std::string_view key, std::string_view value) {
    const KeyValueWrite write{std::string(key), std::string(value)};
    KeyValueWriteTexts(file, std::span(&write, 1));
}

void KeyValueWriteTexts(KeyValueFile& file, std::span<const KeyValueWrite> writes) {
    if (!file.pendingGroup.empty()) {
        // The new group goes at the end of the file, and group then points at its header.
        file.nodes.push_back({KeyValueNode::Kind::group, file.pendingGroup, {}});
        file.group = static_cast<int>(file.nodes.size()) - 1;
        file.pendingGroup.clear();
    }
    // The group's keys by their lower-case name (the first of each), and the keys new to it,
    // which go after its last node in the order they were first written.
    const auto lower = [](std::string_view name) {
        std::string folded(name);
        std::transform(folded.begin(), folded.end(), folded.begin(), LowerAscii);
        return folded;
    };
    // Taken after a pending header has been appended; for such a new group it equals the number of
    // nodes, and the new keys land right behind the header.
    const size_t end = GroupEnd(file, file.group);
    std::unordered_map<std::string, size_t> present;
    for (size_t i = static_cast<size_t>(file.group + 1); i < end; ++i) {
        if (file.nodes[i].kind == KeyValueNode::Kind::key) {
            present.try_emplace(lower(file.nodes[i].name), i);
        }
    }
    std::vector<KeyValueNode> added;
    std::unordered_map<std::string, size_t> addedAt;
    for (const KeyValueWrite& write : writes) {
        std::string key = OneLine(write.key);
        const std::string folded = lower(key);
        // Used only within this turn of the loop: a later emplace_back can move the elements of
        // added, which is why addedAt stores indexes and not pointers.
        KeyValueNode* node = nullptr;
        if (const auto found = present.find(folded); found != present.end()) {
            node = &file.nodes[found->second];
        } else if (const auto again = addedAt.find(folded); again != addedAt.end()) {
            node = &added[again->second];
        } else {
            // The size before the node is added is the new node's index, so a repeated key in the
            // same batch overwrites it instead of adding a second one.
            addedAt.emplace(folded, added.size());
            node = &added.emplace_back(KeyValueNode{KeyValueNode::Kind::key, {}, {}});
        }
        // An existing key also takes over the letter case of the name just written.
        node->name = std::move(key);
        node->value = OneLine(write.value);
    }
    // Inserted in one go after the loop, because an insertion shifts the nodes behind it. The
    // indexes in present are no longer needed by then, and group stays right because its header
    // lies before the insertion point.
    file.nodes.insert(file.nodes.begin() + static_cast<std::ptrdiff_t>(end),
                      std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    file.changed = true;
}

std::vector<KeyValuePair> KeyValueKeys(const KeyValueFile& file) {
    std::vector<KeyValuePair> keys;
    // Without this return, the keys above the first header would be listed for a group that does
    // not exist yet.
    if (!file.pendingGroup.empty()) {
        return keys;
    }
    const size_t end = GroupEnd(file, file.group);
    for (size_t i = static_cast<size_t>(file.group + 1); i < end; ++i) {
        if (file.nodes[i].kind == KeyValueNode::Kind::key) {
            keys.push_back({file.nodes[i].name, TrimBlanks(file.nodes[i].value)});
        }
    }
    return keys;
}

void KeyValueOpen(KeyValueFile& file, const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path, kLargestListFile);
    // When no text could be read, the object starts out with no nodes but still gets its path, so
    // later writes have a file to go to.
    ParseKeyValueText(file, text.value_or(std::string()));
    file.path = path;
}

bool KeyValueClose(KeyValueFile& file) {
    // Stays true when there was nothing to write, so false means that WriteWholeFile reported a
    // failure.
    bool written = true;
    if (file.changed && !file.path.empty()) {
        const std::string text = KeyValueText(file);
        written = WriteWholeFile(
            file.path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    }
    // The object is emptied after a failed write too; the return value is then the only sign of
    // it.
    file = KeyValueFile{};
    return written;
}
