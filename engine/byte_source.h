// The bytes a decoder reads: a window of a regular file, or a private copy of a memory block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct ByteSource {
    int fd = -1;                        // -1 for memory
    std::vector<unsigned char> memory;  // the copy, for memory
    uint64_t start = 0;                 // where the window starts in the file
    uint64_t size = 0;                  // window size
    uint64_t cursor = 0;                // read position inside the window
    // Read-ahead for files: decoders ask for a frame or a page at a time.
    std::vector<unsigned char> cache;
    uint64_t cacheOffset = 0;  // window offset of cache[0]

    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    ~ByteSource();
};

// A regular file (or a link to one) from `offset` for `length` bytes (0 = to its end); null for
// anything else: missing, a folder, a FIFO, a socket, a device, a window outside the file. Never
// blocks on what it opens.
std::unique_ptr<ByteSource> OpenFileSource(const char* path, uint64_t offset, uint64_t length);
std::unique_ptr<ByteSource> OpenMemorySource(const void* data, uint64_t length);
// The one choice both openers make from the entry points' (mem, file, offset, length).
std::unique_ptr<ByteSource> OpenSource(bool mem, const void* file, uint64_t offset,
                                       uint64_t length);

// Reads up to n bytes at a window offset; gives how many were read (0 past the end).
size_t ReadAt(ByteSource& source, uint64_t offset, void* out, size_t n);
// Reads at the cursor and moves it.
size_t ReadNext(ByteSource& source, void* out, size_t n);
// Moves the cursor like lseek (whence SEEK_SET, SEEK_CUR, SEEK_END); -1 when outside.
int64_t SeekCursor(ByteSource& source, int64_t offset, int whence);
// The whole window, for decoders that take memory; empty when larger than `limit`.
std::vector<unsigned char> ReadAll(ByteSource& source, uint64_t limit);

}  // namespace engine
