#pragma once
// The texts an entry is shown with: its length as "m:ss", its title from a tag, its list row.

#include <string>

#include "playlist/playlist.h"

// "m:ss" from seconds: minutes and seconds cut toward zero, the seconds' sign kept (a failed
// probe's -1 s reads "0:-1"); minutes of three digits or more keep their first two.
std::string LengthTextForSeconds(double seconds);

// Tag kinds asked of the engine: the ID3v1 block and a module's stored name.
enum class TagKind { Id3, MusicName };

// The title in a tag text (up to its first zero byte): for an ID3v1 block the 30 characters after
// its "TAG" mark without outer spaces; for a module name the name unchanged. Text that is not
// UTF-8 is read as Windows-1252 (ID3v1 is Latin-1 by definition). Empty for null.
std::string TitleFromTag(const char* tags, TagKind kind);

// True when nothing but spaces remains after removing spaces at both ends.
bool IsBlankText(const std::string& text);

// An entry's title: the tag's, else the given one, else the file part of the path; the given
// title and the file part read as Windows-1252 when they are not UTF-8.
std::string EntryTitle(const std::string& path, const std::string& given, const std::string& tag);

// A list row: the 1-based row number padded with "0" to the digits of the count, the title (or
// the file part, read as Windows-1252 when it is not UTF-8, when the title is empty) and the
// length in brackets.
std::string RowText(int number, int count, const PlaylistEntry& entry);

// Minutes in decimal, one digit below 10, and only the first two digits from 100 on.
std::string MinutesText(long long minutes);
