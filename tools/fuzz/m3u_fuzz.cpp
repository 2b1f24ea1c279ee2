// libFuzzer target: an M3U text split into lines and read against an in-memory file system (see
// fuzz_input.h). The lines hold no line end and give the text's lines back; every entry is a
// line (or the line beside the list) that names a file above 1000 bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "playlist/m3u_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PlaylistInput input = SplitInput({reinterpret_cast<const char*>(data), size});
    const FileLookup files = LookupIn(input.files);

    const std::vector<std::string> lines = M3uLines(input.text);
    FUZZ_CHECK(!lines.empty());
    std::string joined;
    size_t bytes = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        joined.append(line).append("\n");
        bytes += line.size();
    }
    FUZZ_CHECK(bytes <= input.text.size());
    FUZZ_CHECK(M3uLines(joined) == lines);

    const std::vector<ListedEntry> entries =
        M3uEntriesFromText(input.text, std::string(kListFolder), files);
    FUZZ_CHECK(entries.size() <= lines.size());
    for (const ListedEntry& entry : entries) {
        FUZZ_CHECK(AcceptedM3uLine(entry.file, files));
        FUZZ_CHECK(entry.title.empty());
    }
    return 0;
}
