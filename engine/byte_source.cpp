/*
 * Serves decoders bytes from a window of a file or from a copied memory block. The openers check
 * their arguments and set the window; from then on each read goes through ReadAt, which cuts the
 * request to the window and takes it from memory, straight from the file or from the read-ahead
 * cache. ReadNext and SeekCursor add a cursor on top, which ReadAt and ReadAll leave alone. Even
 * ReadAt changes the cache, so two threads must not read one source at the same time.
 */
#include "engine/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

ByteSource::~ByteSource() {
    if (fd >= 0) {
        close(fd);
    }
}

std::unique_ptr<ByteSource> OpenFileSource(const char* path, uint64_t offset, uint64_t length) {
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    // Non-blocking, so that a FIFO or a device named like a song can never hold the caller;
    // what the descriptor is gets looked at only once it is open. No effect on regular files.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return nullptr;
    }
    auto source = std::make_unique<ByteSource>();
    // The source owns the descriptor from here on, so the early returns below close it through the
    // destructor.
    source->fd = fd;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return nullptr;
    }
    auto fileSize = static_cast<uint64_t>(info.st_size);
    if (offset > fileSize) {
        return nullptr;
    }
    uint64_t available = fileSize - offset;
    // Compared with what is left, because offset + length could wrap. In a file of 1000 bytes,
    // offset 200 with length 0 gives a window of 800, while length 900 gives null.
    if (length != 0 && length > available) {
        return nullptr;
    }
    source->start = offset;
    source->size = length == 0 ? available : length;
    return source;
}

std::unique_ptr<ByteSource> OpenMemorySource(const void* data, uint64_t length) {
    if (data == nullptr || length == 0 || length > (uint64_t{1} << 32)) {
        return nullptr;
    }
    auto source = std::make_unique<ByteSource>();
    const auto* bytes = static_cast<const unsigned char*>(data);
    source->memory.assign(bytes, bytes + length);
    source->size = length;
    return source;
}

// For memory the offset is not used: the window starts at the block's first byte.
std::unique_ptr<ByteSource> OpenSource(bool mem, const void* file, uint64_t offset,
                                       uint64_t length) {
    if (mem) {
        return OpenMemorySource(file, length);
    }
    return OpenFileSource(static_cast<const char*>(file), offset, length);
}

namespace {

constexpr size_t kReadAhead = 64 * 1024;

// Loops because pread may give less than asked. The end of the file or an error ends it with a
// short count. It knows nothing of the window's end, which ReadAt has to keep.
size_t ReadFile(ByteSource& source, uint64_t offset, void* out, size_t n) {
    size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(out);
    while (done < n) {
        ssize_t got = pread(source.fd, bytes + done, n - done,
                            static_cast<off_t>(source.start + offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

}  // namespace

size_t ReadAt(ByteSource& source, uint64_t offset, void* out, size_t n) {
    // An empty chunk asks for nothing into a buffer that may not exist.
    if (n == 0 || offset >= source.size) {
        return 0;
    }
    if (n > source.size - offset) {
        n = static_cast<size_t>(source.size - offset);
    }
    if (source.fd < 0) {
        std::memcpy(out, source.memory.data() + offset, n);
        return n;
    }
    // Large reads skip the cache and leave it as it was. What goes on from here is shorter than
    // kReadAhead, so one fill can hold it.
    if (n >= kReadAhead) {
        return ReadFile(source, offset, out, n);
    }
    // The whole request must lie in the cache. With 65536 bytes cached from 0, a read of 4096 at
    // 65000 would end at 69096, so the cache is filled anew from 65000.
    bool cached =
        offset >= source.cacheOffset && offset + n <= source.cacheOffset + source.cache.size();
    if (!cached) {
        source.cache.resize(kReadAhead);
        // The fill may run past the window's end, but n was already cut to the window, so those
        // bytes are not handed out. The second resize keeps just what was read.
        source.cache.resize(ReadFile(source, offset, source.cache.data(), kReadAhead));
        source.cacheOffset = offset;
        n = std::min(n, source.cache.size());
    }
    std::memcpy(out, source.cache.data() + (offset - source.cacheOffset), n);
    return n;
}

size_t ReadNext(ByteSource& source, void* out, size_t n) {
    size_t got = ReadAt(source, source.cursor, out, n);
    source.cursor += got;
    return got;
}

// A target before the window is refused. One past its end is kept, and ReadNext then gives 0.
int64_t SeekCursor(ByteSource& source, int64_t offset, int whence) {
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<int64_t>(source.cursor);
    } else if (whence == SEEK_END) {
        base = static_cast<int64_t>(source.size);
    } else if (whence != SEEK_SET) {
        return -1;
    }
    if ((offset > 0 && base > INT64_MAX - offset)) {
        return -1;
    }
    int64_t target = base + offset;
    if (target < 0) {
        return -1;
    }
    source.cursor = static_cast<uint64_t>(target);
    return target;
}

std::vector<unsigned char> ReadAll(ByteSource& source, uint64_t limit) {
    std::vector<unsigned char> bytes;
    // Checked before allocating. An empty result can therefore mean too large, an empty window or
    // a failed read.
    if (source.size > limit) {
        return bytes;
    }
    bytes.resize(static_cast<size_t>(source.size));
    size_t got = ReadAt(source, 0, bytes.data(), bytes.size());
    bytes.resize(got);
    return bytes;
}

}  // namespace engine
