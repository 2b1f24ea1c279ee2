/*
 * Turns PLS text into the entries whose paths can be found, and a playlist back into PLS text.
 * Reading parses the text, selects the playlist group, gathers its numbered keys through
 * PlsListings and looks every path up with FindListedPath. Writing goes the other way: PathForSave
 * picks a form of the path that survives being read again, WritePlsGroup fills the group, and
 * PlsTextForEntries puts a parse before that and the text output after it. The KeyValueFile
 * carries a current group, so KeyValueGroup has to come before keys are read or written.
 */
#include "playlist/pls_entries.h"

#include <map>

#include "playlist/file_uri.h"

namespace {

// N when the key is the stem followed by N in decimal without leading zeros (1 to INT_MAX);
// 0 otherwise. The stem is lower case; the key's A-Z case is ignored.
int KeyNumber(std::string_view key, std::string_view stem) {
    // Between one and ten digits may follow the stem. The lower bound makes key[stem.size()]
    // readable below; the upper one keeps number within 9999999999, which long long holds, so the
    // INT_MAX test can wait until the end.
    if (key.size() <= stem.size() || key.size() > stem.size() + 10) {
        return 0;
    }
    for (size_t i = 0; i < stem.size(); ++i) {
        // Setting bit 0x20 lowers an ASCII capital: 'F' (0x46) becomes 'f' (0x66). As the stem is
        // lower-case letters, nothing but the two cases of a letter matches.
        if ((key[i] | 0x20) != stem[i]) {
            return 0;
        }
    }
    if (key[stem.size()] == '0') {
        return 0;
    }
    long long number = 0;
    for (size_t i = stem.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return 0;
        }
        number = number * 10 + (key[i] - '0');
    }
    // "File12" gives 12; "file2147483648" has ten digits but exceeds an int, so it gives 0 and
    // counts as no entry key.
    return number <= 2147483647 ? static_cast<int>(number) : 0;
}

bool ReadsBackAsItStands(const std::string& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return value.find_first_of("\r\n") == std::string::npos &&
           (value.empty() || (!blank(value.front()) && !blank(value.back())));
}

}  // namespace

std::vector<PlsListing> PlsListings(const KeyValueFile& file, int count) {
    struct Found {
        const std::string_view* file = nullptr;
        const std::string_view* title = nullptr;
    };
    // The map below keeps pointers into these pairs, so this vector must stay alive and unchanged
    // until the listings have copied the strings.
    const std::vector<KeyValuePair> keys = KeyValueKeys(file);
    std::map<int, Found> numbered;
    for (const KeyValuePair& pair : keys) {
        // Numbers above count are passed over, such as a file4 still in the group after a list of
        // three was written. A count of 0 lists nothing.
        if (const int n = KeyNumber(pair.key, "file"); n > 0 && n <= count) {
            Found& found = numbered[n];
            // The first key of a number wins: a later duplicate finds the pointer already set.
            found.file = found.file != nullptr ? found.file : &pair.value;
        } else if (const int t = KeyNumber(pair.key, "title"); t > 0 && t <= count) {
            Found& found = numbered[t];
            found.title = found.title != nullptr ? found.title : &pair.value;
        }
    }
    std::vector<PlsListing> listings;
    for (const auto& [number, found] : numbered) {
        // A title key alone also creates an element in the map; without a file it names no entry
        // and is dropped here.
        if (found.file != nullptr) {
            listings.push_back({number, std::string(*found.file),
                                found.title != nullptr ? std::string(*found.title) : ""});
        }
    }
    return listings;
}

std::vector<ListedEntry> PlsEntriesFromText(std::string_view text, const std::string& listFolder,
                                            const FileLookup& files, const std::string& prefix) {
    KeyValueFile file;
    ParseKeyValueText(file, text);
    KeyValueGroup(file, "playlist");
    // The default list's prefix already names the folder its paths are relative to.
    const std::string folder = prefix.empty() ? listFolder : std::string();
    const auto exists = [&files](const std::string& path) { return FileExists(path, files); };
    std::vector<ListedEntry> entries;
    for (const PlsListing& listing :
         PlsListings(file, KeyValueReadNumber(file, "numberofentries", 0))) {
        std::string path = FindListedPath(prefix + listing.file, folder, exists);
        if (path.empty() && prefix.empty()) {
            if (const std::optional<std::string> named = PathFromFileUri(listing.file)) {
                path = FindListedPath(*named, {}, exists);
            }
        }
        if (!path.empty()) {
            entries.push_back({std::move(path), listing.title});
        }
    }
    return entries;
}

std::string PathForSave(const std::string& path, const std::string& currentFolder,
                        const FileLookup& files) {
    std::string saved = path;
    // "./a.mp3" with the current folder "/music/" becomes "/music/a.mp3". This form is rewritten
    // without a lookup, unlike the bare relative path in the next branch.
    if (path.size() >= 2 && path[0] == '.' && (path[1] == '\\' || path[1] == '/')) {
        saved = currentFolder + path.substr(2);
    } else if (!path.empty() && path[0] != '/' && FileExists(path, files)) {
        saved = currentFolder + path;
    }
    if (ReadsBackAsItStands(saved)) {
        return saved;
    }
    // An empty path has already been returned above, so front() is valid. A relative path that
    // named no file is still relative here and gets the folder now.
    return FileUri(saved.front() == '/' ? saved : currentFolder + saved);
}

void WritePlsGroup(KeyValueFile& file, std::span<const PlaylistEntry> entries,
                   const std::string& currentFolder, const FileLookup& files) {
    KeyValueGroup(file, "playlist");
    std::vector<KeyValueWrite> writes = {{"numberofentries", std::to_string(entries.size())}};
    writes.reserve(1 + 3 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // entries[0] is written as file1, title1 and length1, since PlsListings takes numbers from
        // 1.
        const std::string n = std::to_string(i + 1);
        writes.push_back({"file" + n, PathForSave(entries[i].file, currentFolder, files)});
        writes.push_back({"title" + n, entries[i].title});
        writes.push_back({"length" + n, entries[i].length});
    }
    KeyValueWriteTexts(file, writes);
}

std::string PlsTextForEntries(std::string_view oldText, std::span<const PlaylistEntry> entries,
                              const std::string& currentFolder, const FileLookup& files) {
    KeyValueFile file;
    // Parsing the old text first is what carries its other content over into the result.
    ParseKeyValueText(file, oldText);
    WritePlsGroup(file, entries, currentFolder, files);
    return KeyValueText(file);
}
