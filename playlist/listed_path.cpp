/*
 * Turns one playlist line into the paths it may stand for and picks the first that the caller's
 * test accepts. FindListedPath tries candidates in order, so the order in which
 * ListedPathCandidates adds them decides which file wins.
 */
#include "playlist/listed_path.h"

#include "platform/text_encoding.h"

std::string FolderPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The separator is kept so that a name can be appended directly: "/m/a.pls" gives "/m/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<std::string> ListedPathCandidates(const std::string& line,
                                              const std::string& listFolder) {
    std::vector<std::string> candidates;
    if (line.empty()) {
        return candidates;
    }
    std::vector<std::string> spellings = {line};
    if (std::string decoded = TextAsUtf8(line); decoded != line) {
        spellings.push_back(std::move(decoded));
    }
    // With folder "/m/", the line "./a.mp3" gives "/m/a.mp3" first and "./a.mp3" last; a line
    // starting with "/" skips this block.
    if (line.front() != '/' && !listFolder.empty()) {
        for (const std::string& spelling : spellings) {
            size_t start = 0;
            while (spelling.compare(start, 2, "./") == 0) {
                start += 2;
            }
            candidates.push_back(listFolder + spelling.substr(start));
        }
    }
    candidates.insert(candidates.end(), spellings.begin(), spellings.end());
    return candidates;
}

std::string FindListedPath(const std::string& line, const std::string& listFolder,
                           const std::function<bool(const std::string&)>& accepted) {
    for (const std::string& candidate : ListedPathCandidates(line, listFolder)) {
        if (accepted(candidate)) {
            return candidate;
        }
    }
    return {};
}
