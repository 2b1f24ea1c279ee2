// libFuzzer target: a PLS text read against an in-memory file system (see fuzz_input.h), as an
// opened list and as the default list. Every entry names something that exists, in the order of
// its number, with a title that a line could hold.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "playlist/pls_entries.h"

namespace {

void CheckEntries(const std::vector<ListedEntry>& entries, const FileLookup& files,
                  const std::string& prefix) {
    for (const ListedEntry& entry : entries) {
        FUZZ_CHECK(FileExists(entry.file, files));
        FUZZ_CHECK(entry.file.starts_with(prefix));
        FUZZ_CHECK(entry.title.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(entry.title.empty() ||
                   (entry.title.front() != ' ' && entry.title.back() != ' ' &&
                    entry.title.front() != '\t' && entry.title.back() != '\t'));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PlaylistInput input = SplitInput({reinterpret_cast<const char*>(data), size});
    const FileLookup files = LookupIn(input.files);
    KeyValueFile file;
    ParseKeyValueText(file, input.text);
    KeyValueGroup(file, "playlist");
    const int count = KeyValueReadNumber(file, "numberofentries", 0);
    const std::vector<PlsListing> listed = PlsListings(file, count);
    for (size_t i = 0; i < listed.size(); ++i) {
        FUZZ_CHECK(listed[i].number >= 1 && listed[i].number <= count);
        FUZZ_CHECK(i == 0 || listed[i - 1].number < listed[i].number);
    }

    const std::vector<ListedEntry> opened =
        PlsEntriesFromText(input.text, std::string(kListFolder), files);
    FUZZ_CHECK(opened.size() <= listed.size());
    CheckEntries(opened, files, "");
    const std::vector<ListedEntry> byDefault =
        PlsEntriesFromText(input.text, std::string(kListFolder), files, "./music/");
    FUZZ_CHECK(byDefault.size() <= listed.size());
    CheckEntries(byDefault, files, "./music/");
    return 0;
}
