/*
 * Lists folder entries whose names fit the last component of a path. FindFiles cuts the path at
 * its last slash and then goes one of two ways: a plain name is looked up directly, while a
 * pattern makes it read the folder, match each name and look up those that fit. Matching goes byte
 * by byte, so a "?" takes one byte of a UTF-8 name, not one letter.
 */
#include "platform/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace {

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// Iterative matching with one remembered star: linear in practice, never exponential.
bool MatchesPlainly(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // The latest star takes one more character and matching starts again behind it. With
            // "*ab" against "aab", the empty star fails at the second "a"; holding the first "a",
            // it succeeds.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may be left: "a*" matches
    // "a", but "a?" does not.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Describes the entry at path, following links; false when there is none.
bool Describe(const std::string& path, std::string name, FindData* found) {
    struct stat info {};
    // lstat runs only when stat fails, which lets a broken link still be found.
    if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) {
        return false;
    }
    found->fileName = std::move(name);
    found->isFolder = S_ISDIR(info.st_mode);
    found->fileSize =
        S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : std::uint64_t{0};
    return true;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    if (MatchesPlainly(pattern, name)) {
        return true;
    }
    // "README" fails against "*.*" for want of a dot, then matches the shortened "*". A name with
    // a dot gets no second try.
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           MatchesPlainly(pattern.substr(0, pattern.size() - 2), name);
}

std::vector<FindData> FindFiles(std::string_view path) {
    std::vector<FindData> results;
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (last.empty()) {
        return results;
    }
    if (!HasWildcard(last)) {
        FindData found;
        if (Describe(std::string(path), std::string(last), &found)) {
            results.push_back(std::move(found));
        }
        return results;
    }
    // The root needs its own case, because cutting "/a*" at its slash leaves an empty folder name.
    const std::string folder = slash == std::string_view::npos ? std::string(".")
                               : slash == 0                    ? std::string("/")
                                                               : std::string(path.substr(0, slash));
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), closedir);
    if (!directory) {
        return results;
    }
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        FindData found;
        // Matching comes first, so the file system is asked only about names that fit. An entry
        // removed since it was read fails in Describe and is left out.
        if (MatchesWildcard(last, name) &&
            Describe(folder + "/" + std::string(name), std::string(name), &found)) {
            results.push_back(std::move(found));
        }
    }
    // readdir promises no order. Names compare by byte, so "B" comes before "a".
    std::sort(results.begin(), results.end(),
              [](const FindData& a, const FindData& b) { return a.fileName < b.fileName; });
    return results;
}
