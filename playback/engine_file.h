#pragma once
// The engine library carried inside the player: written at start to a fresh private folder under
// the user's temporary folder, held there while the player runs, and loaded.

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>

// The folder holding the engine file, ending with "/"; empty before ExtractEngine.
inline std::string engineFolder;

// The engine folder's name for a drawn number n (0-65535): the MD5 digest of "ZolvaPlayer" + n
// as 32 lowercase hexadecimal digits.
std::string EngineFolderName(int n);

// The generator of a start's folder numbers, seeded with the tick count of its first draw.
std::mt19937 FolderNumberGenerator(std::uint32_t tickCount);
// The next folder number (0-65535, uniform) from the generator.
int DrawFolderNumber(std::mt19937& generator);

// Writes the engine's bytes to <temp>/<folder name>/bass.dll, loads the library and initialises
// the engine for the window. A folder that exists and is not ours and private, or is a link, and
// one whose engine file a running copy of the player holds, are passed over for another drawn
// name (up to 32 draws). False when the temporary folder cannot take the file (it is full, not
// writable, or the file there is a link): the caller then runs the failure stop.
// A library that does not load, or a file that cannot be written whole, leaves every engine call
// doing nothing: the player runs silent.
bool ExtractEngine(void* mainWindow);
// The same with the folder numbers drawn by drawNumber.
bool ExtractEngine(void* mainWindow, const std::function<int()>& drawNumber);
// Writes the bytes as "bass.dll" into the folder (ending with "/"), made private when new, and
// loads and initialises it when the file reads back as exactly those bytes. False when the folder
// is refused or the file cannot be created; LastFileError() then says why (EWOULDBLOCK: a
// running copy holds the file).
bool ExtractEngineInto(std::span<const unsigned char> bytes, const std::string& folder,
                       void* mainWindow);
// Unloads the engine library and lets its file go; nothing happens when none is loaded.
void UnloadEngine();

// The text of the failure stop's message box (shown by the shell over the program's front window
// with the system's own caption and an OK button).
constexpr const char* kEngineFailureText = "Sorry, but this shit doesn't work!";
