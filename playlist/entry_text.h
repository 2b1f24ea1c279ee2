#pragma once
// The texts an entry is shown with: its length as "m:ss", its title from a tag, its list row.

#include <string>
#include <string_view>

#include "playlist/playlist.h"

// The length text of an entry whose length is unknown (the engine opened its file neither way,
// or could not measure it): what the engine's -1 s gives as "m:ss". An entry keeps it, and a
// saved playlist stores it, as lists saved before hold it.
inline constexpr std::string_view kUnknownLength = "0:-1";
// What the list's rows and the title strip show for it: the shape of "m:ss" without its digits,
// as players and clocks show a time they do not know.
inline constexpr std::string_view kUnknownLengthMark = "-:--";

// "m:ss" from seconds: minutes and seconds cut toward zero; minutes of three digits or more keep
// their first two. A negative number of seconds (the engine's error) gives kUnknownLength.
std::string LengthTextForSeconds(double seconds);

// A length text as it is shown: the text itself, or kUnknownLengthMark for an unknown length.
std::string ShownLength(const std::string& length);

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
// length as shown, in brackets.
std::string RowText(int number, int count, const PlaylistEntry& entry);

// Minutes in decimal, one digit below 10, and only the first two digits from 100 on.
std::string MinutesText(long long minutes);
