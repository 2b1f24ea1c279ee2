#pragma once
// Making playlist entries: each file is opened by the engine only to read a title from its tags
// and to measure its length. Also the two add commands and the extensions a folder add takes.

#include <cstdint>
#include <string>
#include <vector>

// The extensions a folder add accepts, lower case.
inline const std::vector<std::string> extensionList = {"wav", "mp3", "ogg", "mo3", "xm",
                                                       "it",  "s3m", "mtm", "mod"};

// Fills the current entry, just inserted by the caller: its file, a title (the tag's, else the
// given one, else the file part; each read as Windows-1252 when it is not UTF-8) and its length
// text.
void MakeEntry(const std::string& path, const std::string& given);
// The title in the probe's tag of that kind; empty when there is none.
std::string TagTitle(std::uint32_t probe, unsigned kind);
// The probe's length as "m:ss".
enum class ProbeKind { stream, music };
std::string LengthText(std::uint32_t probe, ProbeKind kind);

// True when the name's extension (after its last ".", A-Z lower-cased) is in the list.
bool HasListedExtension(const std::string& name);

// Asks for files and inserts them after the current entry.
void AddSongs();
// What AddSongs does with the files it was given (also files dropped on the player).
void AddSongFiles(const std::vector<std::string>& files);
// Asks for a folder and inserts its sound files.
void AddFolder();
// What AddFolder does with the folder it was given (also a folder dropped on the player).
void AddFolderOf(std::string folder);
// Inserts the sound files directly inside a folder (which ends with "/"), in the order the
// directory search gives them; false when the folder cannot be searched.
bool AddFolderFiles(const std::string& folder);
