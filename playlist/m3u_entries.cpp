/*
 * Splits an M3U text into lines and keeps those that lead to a large enough file. One splitter
 * serves both M3uLines, which copies the lines, and M3uEntriesFromText, which resolves each
 * non-empty line through FindListedPath with AcceptedM3uLine as the test.
 */
#include "playlist/m3u_entries.h"

namespace {

// Calls visit with each line in turn, so that a text of many lines (every zero byte ends one)
// is never held as a list of them.
template <typename Visit>
void ForEachM3uLine(std::string_view text, Visit visit) {
    size_t at = 0;
    // The body runs before the test, so an empty text still gives one empty line, while a final
    // line break adds none: "a\n" gives just "a".
    do {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') {
            ++end;
        }
        visit(text.substr(at, end - at));
        // CR LF counts as one line end; without this step "a\r\nb" would give an empty line
        // between "a" and "b".
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n') {
            ++end;
        }
        at = end + 1;
    } while (at < text.size());
}

}  // namespace

std::vector<std::string> M3uLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachM3uLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool AcceptedM3uLine(const std::string& line, const FileLookup& files) {
    std::string path = line;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    // A line made only of separators is refused here, before any lookup.
    if (path.empty()) {
        return false;
    }
    const std::optional<FoundFile> found = files(path);
    return found && !found->isFolder && found->size > 1000;
}

std::vector<ListedEntry> M3uEntriesFromText(std::string_view text, const std::string& listFolder,
                                            const FileLookup& files) {
    const auto accepted = [&files](const std::string& path) {
        return AcceptedM3uLine(path, files);
    };
    std::vector<ListedEntry> entries;
    ForEachM3uLine(text, [&](std::string_view line) {
        if (line.empty()) {
            return;
        }
        std::string found = FindListedPath(std::string(line), listFolder, accepted);
        if (!found.empty()) {
            entries.push_back({std::move(found), {}});
        }
    });
    return entries;
}
