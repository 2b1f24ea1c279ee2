#pragma once
// Time, sleeping and the places the program finds itself: temporary folder, own file, current
// folder.

#include <cstdint>
#include <string>

// Blocks the calling thread for at least this many milliseconds (none for 0 or less), and for
// whatever SleepLater put off.
void Sleep(int milliseconds);

// A pause owed now that the next Sleep takes with its own: where nothing between the two needs
// the time to have passed, one wake-up instead of two. Only the calling thread's next Sleep.
void SleepLater(int milliseconds);

// Milliseconds on a clock that never goes back, wrapping around at 2^32 (about 49.7 days).
std::uint32_t GetTickCount();

// The user's temporary folder ending with "/": $TMPDIR when it is set to an absolute path,
// else "/tmp/".
std::string GetTempPath();

// The full path of the running program's file; empty when the system does not say.
std::string GetModuleFileName();

// The current folder, without a trailing "/" (except for the root "/"); empty on failure.
std::string GetCurrentDirectory();
