#include "playlist/m3u_entries.h"

std::vector<std::string> M3uLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    do {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') {
            ++end;
        }
        lines.emplace_back(text.substr(at, end - at));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n') {
            ++end;
        }
        at = end + 1;
    } while (at < text.size());
    return lines;
}

bool AcceptedM3uLine(const std::string& line, const FileLookup& files) {
    std::string path = line;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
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
    for (const std::string& line : M3uLines(text)) {
        std::string found = FindListedPath(line, listFolder, accepted);
        if (!found.empty()) {
            entries.push_back({std::move(found), {}});
        }
    }
    return entries;
}
