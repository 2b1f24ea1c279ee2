#pragma once
// Text from outside the program (tags, playlist files, file names) as the UTF-8 it shows: valid
// UTF-8 stays as it is, anything else is read as Windows-1252, the code page of old Latin-1 lists.

#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The character a Windows-1252 byte stands for. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own number, as Windows maps them.
unsigned Cp1252CodePoint(unsigned char byte);

// Appends the character's UTF-8 bytes: one to four, for code points up to U+10FFFF.
void AppendUtf8(std::string& out, unsigned code);

// The bytes unchanged when they are valid UTF-8; otherwise every byte read as Windows-1252 and
// written in UTF-8, so that "Caf\xE9" shows as "Café".
std::string TextAsUtf8(std::string_view bytes);
