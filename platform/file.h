#pragma once
// Files: reading whole, replacing safely, and the private folder and held file of the engine.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The whole content of the plain file at path (links followed); nothing when it cannot be read,
// or is not a plain file: a folder, a pipe, a socket or a device. Never waits for a pipe's writer.
// Nothing, too, when it holds more than maxBytes, so that a file of gigabytes (a sparse one costs
// nothing to make) is never held in memory whole.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// Writes bytes as the new content of the file at path without ever leaving it half written: they
// go to a new file beside it, which then takes its place in one step (keeping the old file's
// permissions; a link is followed to the file it names). False, with the old file untouched,
// when the file is not writable by us or the folder does not take new files.
bool WriteWholeFile(const std::string& path, std::span<const unsigned char> bytes);

// Creates the folder at path for our user alone (trailing spaces and "/" are taken off first).
// True when the folder is usable: a real folder, not a link, owned by us and closed to everyone
// else, whether made now or already there. Code loaded from a folder that others can write
// could be replaced under us, so such a folder is refused.
bool CreatePrivateFolder(const std::string& path);

// A file held open by this process; closed and let go when the handle goes.
struct OpenFile {
    int descriptor = -1;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();
};
using FileHandle = std::unique_ptr<OpenFile>;

// Creates the file at path for writing, replacing one there, and holds it: while the handle
// lives, creating the same file again fails, in this process or any other (a running copy of
// the program keeps its engine file this way). A link at path is never followed. nullptr when
// the file is held, is not a plain file, or cannot be created. Keep the handle for as long as a
// library loaded from the file is in use: that is what keeps a second copy from rewriting it.
FileHandle CreateFile(const std::string& path);

// Writes all the bytes at the file's current end; false when not all were written (a file-size
// limit makes it fail too, without ending the process).
bool WriteFile(const FileHandle& file, std::span<const unsigned char> bytes);

// The error (an errno value) that made the last of the functions above fail; 0 before any has.
int LastFileError();
// One sentence telling the user what went wrong, for a message box: "The disk is full."
std::string FileErrorText(int error);

// The system calls the functions above make, one pointer each, so that tests can make the file
// system fail as a full disk or a refused rename would, where permissions do not bite (the tests
// run as root).
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int descriptor, void* buffer, size_t size);
    ssize_t (*write)(int descriptor, const void* bytes, size_t size);
    int (*fsync)(int descriptor);
    int (*close)(int descriptor);
    int (*rename)(const char* from, const char* to);
    int (*mkostemp)(char* pattern, int flags);
    int (*mkdir)(const char* path, mode_t mode);
};
// The system's own calls.
extern const FileCalls kSystemFileCalls;
// The calls the file functions make: the system's own, unless a test has put others in (it puts
// kSystemFileCalls back when it ends).
extern FileCalls fileCalls;
