#pragma once
// Probing a file for its entry: the engine opens it only to read a title from its tags and to
// measure its length, and releases it at once.

#include <cstdint>
#include <string>

#include "playlist/entry_text.h"

// What a probe found: the tag's title (empty when none) and the length as "m:ss".
struct FileProbe {
    std::string tagTitle;
    std::string length;
};
// Opens the file as a stream, else as a module, for its ID3v1 title or module name and its
// length; a file the engine opens neither way gives an empty title and kUnknownLength.
FileProbe ProbeFile(const std::string& path);

// Fills the current entry, just inserted by the caller: its file, a title (the tag's, else the
// given one, else the file part; each read as Windows-1252 when it is not UTF-8) and its length
// text.
void MakeEntry(const std::string& path, const std::string& given);
// The title in the probe's tag of that kind; empty when there is none.
std::string TagTitle(std::uint32_t probe, TagKind kind);
// The probe's length as "m:ss"; kUnknownLength when the engine gives none.
enum class ProbeKind { stream, music };
std::string LengthText(std::uint32_t probe, ProbeKind kind);
