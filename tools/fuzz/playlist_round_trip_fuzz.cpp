// libFuzzer target: a playlist read (as PLS and as M3U, against the in-memory file system of
// fuzz_input.h), saved as PLS (new, and over the text it was read from) and read again from
// another folder: the same files, in the same order, with the same titles.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "playlist/m3u_entries.h"
#include "playlist/pls_entries.h"

namespace {

// Where the saved list is read from.
constexpr std::string_view kElsewhere = "/elsewhere/";

// The absolute path without ".", ".." or repeated "/": the stand-in has no links, so two paths
// that exist name the same entry exactly when these agree.
std::string Normal(const std::string& path, const std::string& currentFolder) {
    const std::string absolute = path.front() == '/' ? path : currentFolder + path;
    std::vector<std::string_view> parts;
    std::string_view rest = absolute;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    std::string normal;
    for (const std::string_view part : parts) {
        normal.append("/").append(part);
    }
    return normal.empty() ? "/" : normal;
}

bool StartsWithFileScheme(const std::string& text) {
    return text.size() >= 5 && (text[0] | 0x20) == 'f' && (text[1] | 0x20) == 'i' &&
           (text[2] | 0x20) == 'l' && (text[3] | 0x20) == 'e' && text[4] == ':';
}

void RoundTrip(const std::vector<ListedEntry>& read, std::string_view oldText,
               const MemoryFiles& memory) {
    const FileLookup files = LookupIn(memory);
    std::vector<PlaylistEntry> entries;
    for (const ListedEntry& entry : read) {
        // Two forms that do not come back by design: ".\" names the program's folder when saved,
        // and an M3U line may end in separators, which make no PLS path.
        if (entry.file.starts_with(".\\") || entry.file.back() == '/') {
            return;
        }
        const std::string saved = PathForSave(entry.file, memory.currentFolder, files);
        // An address that names something as it stands is taken as that.
        if (StartsWithFileScheme(saved) &&
            !FindListedPath(saved, std::string(kElsewhere), [&files](const std::string& path) {
                 return FileExists(path, files);
             }).empty()) {
            return;
        }
        entries.push_back({entry.file, entry.title, "0:01"});
    }
    const std::string saved = PlsTextForEntries(oldText, entries, memory.currentFolder, files);
    const std::vector<ListedEntry> again =
        PlsEntriesFromText(saved, std::string(kElsewhere), files);
    FUZZ_CHECK(again.size() == read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        FUZZ_CHECK(Normal(again[i].file, memory.currentFolder) ==
                   Normal(read[i].file, memory.currentFolder));
        FUZZ_CHECK(again[i].title == read[i].title);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PlaylistInput input = SplitInput({reinterpret_cast<const char*>(data), size});
    const FileLookup files = LookupIn(input.files);
    const std::string listFolder(kListFolder);
    for (const std::vector<ListedEntry>& read :
         {PlsEntriesFromText(input.text, listFolder, files),
          M3uEntriesFromText(input.text, listFolder, files)}) {
        RoundTrip(read, {}, input.files);
        RoundTrip(read, input.text, input.files);
    }
    return 0;
}
