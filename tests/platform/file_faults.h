#pragma once
// The file system failing under the file functions of platform/file.h: a full disk, a write that
// stops half way, a refused rename, a read-only or vanished folder. The tests run as root, where
// permissions do not bite, so each fault goes in through the functions' system calls.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/file.h"

// The call that fails.
enum class FaultyCall { open, read, write, fsync, close, rename, createTemporary, makeFolder };

struct FileFault {
    FaultyCall call = FaultyCall::write;
    int error = ENOSPC;
    std::size_t bytesBefore = 0;  // a failing read or write passes this many bytes first
    const char* name = "";
};

namespace file_fault_detail {

inline FileFault active;
inline std::size_t bytesLeft = 0;

inline int Fail() {
    errno = active.error;
    return -1;
}
inline int Open(const char*, int, mode_t) {
    return Fail();
}
inline ssize_t Read(int descriptor, void* buffer, std::size_t size) {
    if (bytesLeft == 0) {
        return Fail();
    }
    const ssize_t got = kSystemFileCalls.read(descriptor, buffer, std::min(size, bytesLeft));
    if (got > 0) {
        bytesLeft -= static_cast<std::size_t>(got);
    }
    return got;
}
inline ssize_t Write(int descriptor, const void* bytes, std::size_t size) {
    if (bytesLeft == 0) {
        return Fail();
    }
    const ssize_t written = kSystemFileCalls.write(descriptor, bytes, std::min(size, bytesLeft));
    if (written > 0) {
        bytesLeft -= static_cast<std::size_t>(written);
    }
    return written;
}
inline int Fsync(int) {
    return Fail();
}
// The descriptor is let go all the same, as the system does when close reports an error.
inline int Close(int descriptor) {
    kSystemFileCalls.close(descriptor);
    return Fail();
}
inline int Rename(const char*, const char*) {
    return Fail();
}
inline int CreateTemporary(char*, int) {
    return Fail();
}
inline int MakeFolder(const char*, mode_t) {
    return Fail();
}

}  // namespace file_fault_detail

// Puts the fault in for as long as it lives; the system's own calls come back when it goes.
class InjectedFault {
  public:
    explicit InjectedFault(const FileFault& fault) {
        namespace d = file_fault_detail;
        d::active = fault;
        d::bytesLeft = fault.bytesBefore;
        FileCalls calls = kSystemFileCalls;
        switch (fault.call) {
            case FaultyCall::open:
                calls.open = d::Open;
                break;
            case FaultyCall::read:
                calls.read = d::Read;
                break;
            case FaultyCall::write:
                calls.write = d::Write;
                break;
            case FaultyCall::fsync:
                calls.fsync = d::Fsync;
                break;
            case FaultyCall::close:
                calls.close = d::Close;
                break;
            case FaultyCall::rename:
                calls.rename = d::Rename;
                break;
            case FaultyCall::createTemporary:
                calls.mkostemp = d::CreateTemporary;
                break;
            case FaultyCall::makeFolder:
                calls.mkdir = d::MakeFolder;
                break;
        }
        fileCalls = calls;
    }
    ~InjectedFault() { fileCalls = kSystemFileCalls; }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};
