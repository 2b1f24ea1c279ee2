#pragma once
// Where a path written in a playlist file leads. A relative path is looked for beside the
// playlist first (lists that sit with their songs), then in the current folder (where the player
// always looked); a path that is not UTF-8 is also tried read as Windows-1252, as old lists
// written on other systems name files whose names are UTF-8 here.

#include <functional>
#include <string>
#include <vector>

// An entry a playlist file lists: the path it leads to and the title the file gives (may be empty).
struct ListedEntry {
    std::string file;
    std::string title;
};

// The folder part of a path: up to and including its last "/"; empty when it has none.
std::string FolderPart(const std::string& path);

// The paths a playlist line may stand for, in the order they are tried: for a relative line,
// the line in listFolder (which ends with "/"; empty for none; a leading "./" of the line is
// dropped there) and then the line as it stands; each as written, then read as Windows-1252 when
// that differs. Nothing for an empty line.
std::vector<std::string> ListedPathCandidates(const std::string& line,
                                              const std::string& listFolder);

// The first candidate that `accepted` takes; empty when none does.
std::string FindListedPath(const std::string& line, const std::string& listFolder,
                           const std::function<bool(const std::string&)>& accepted);
