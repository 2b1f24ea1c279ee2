#include "platform/file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) {
    return open(path, flags, mode);
}

int lastFileError = 0;

// Records why a file function failed, for the message the user sees; gives false to return.
bool Failed(int error) {
    lastFileError = error != 0 ? error : EIO;
    return false;
}

// While it lives, a write past the file-size limit (ulimit -f) fails with EFBIG instead of
// ending the process: the limit's signal is held back for this thread and then discarded.
class FileSizeSignalHeld {
  public:
    FileSizeSignalHeld() {
        sigemptyset(&limitSignal_);
        sigaddset(&limitSignal_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &limitSignal_, &previous_);
    }
    ~FileSizeSignalHeld() {
        sigset_t pending;
        if (!sigismember(&previous_, SIGXFSZ) && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGXFSZ)) {
            const timespec now{0, 0};
            sigtimedwait(&limitSignal_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

  private:
    sigset_t limitSignal_;
    sigset_t previous_;
};

// Writes everything, going on after short writes and interruptions.
bool WriteAll(int descriptor, std::span<const unsigned char> bytes) {
    const FileSizeSignalHeld held;
    while (!bytes.empty()) {
        const ssize_t written = fileCalls.write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return Failed(written < 0 ? errno : EIO);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a path names once links are followed; the path itself when it names nothing yet.
std::string Target(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

constexpr FileCalls kSystemFileCalls = {SystemOpen, read,   write,    fsync,
                                        close,      rename, mkostemp, mkdir};
FileCalls fileCalls = kSystemFileCalls;

OpenFile::~OpenFile() {
    if (descriptor >= 0) {
        fileCalls.close(descriptor);
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // Opened without blocking, so that a pipe waiting for a writer cannot hold the player, and
    // read only when it is a plain file: a pipe, a device such as /dev/zero or a folder has no
    // whole content to read.
    const int descriptor = fileCalls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (descriptor < 0) {
        Failed(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        Failed(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        fileCalls.close(descriptor);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        Failed(EFBIG);
        fileCalls.close(descriptor);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = fileCalls.read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Failed(errno);
            fileCalls.close(descriptor);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (static_cast<std::size_t>(got) > maxBytes - content.size()) {  // it grew meanwhile
            Failed(EFBIG);
            fileCalls.close(descriptor);
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    fileCalls.close(descriptor);
    return content;
}

bool WriteWholeFile(const std::string& path, std::span<const unsigned char> bytes) {
    const std::string target = Target(path);
    mode_t mode = NewFileMode();
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        // A file without write permission stays as it is, even for the superuser.
        if (!S_ISREG(info.st_mode)) {
            return Failed(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        }
        if ((info.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) {
            return Failed(EACCES);
        }
        mode = info.st_mode & 07777;
    }
    std::vector<char> temporary(target.begin(), target.end());
    const std::string suffix = ".new-XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    const int descriptor = fileCalls.mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return Failed(errno);
    }
    // A full disk may only show at fsync or close (delayed allocation, network file systems), so
    // each is looked at before the new file may take the old one's place.
    bool written = WriteAll(descriptor, bytes);
    if (written && (fchmod(descriptor, mode) != 0 || fileCalls.fsync(descriptor) != 0)) {
        written = Failed(errno);
    }
    if (fileCalls.close(descriptor) != 0 && written) {
        written = Failed(errno);
    }
    if (written && fileCalls.rename(temporary.data(), target.c_str()) != 0) {
        written = Failed(errno);
    }
    if (!written) {
        unlink(temporary.data());
    }
    return written;
}

bool CreatePrivateFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && (folder.back() == ' ' || folder.back() == '/')) {
        folder.pop_back();
    }
    if (folder.empty()) {
        return Failed(ENOENT);
    }
    if (fileCalls.mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Failed(errno);
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) {
        return Failed(errno);
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        return Failed(EPERM);
    }
    return true;
}

FileHandle CreateFile(const std::string& path) {
    // No O_TRUNC here: a file held by a running copy must not be cut before the lock says so.
    auto file = std::make_unique<OpenFile>();
    file->descriptor =
        fileCalls.open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file->descriptor < 0) {
        Failed(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(file->descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        Failed(EINVAL);
        return nullptr;
    }
    if (flock(file->descriptor, LOCK_EX | LOCK_NB) != 0 || ftruncate(file->descriptor, 0) != 0) {
        Failed(errno);
        return nullptr;
    }
    const int flags = fcntl(file->descriptor, F_GETFL);
    fcntl(file->descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

bool WriteFile(const FileHandle& file, std::span<const unsigned char> bytes) {
    if (file == nullptr || file->descriptor < 0) {
        return Failed(EBADF);
    }
    return WriteAll(file->descriptor, bytes);
}

int LastFileError() {
    return lastFileError;
}

std::string FileErrorText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "The disk is full.";
        case EFBIG:
            return "The file would be larger than the system allows.";
        case EROFS:
            return "The disk is read-only.";
        case EACCES:
        case EPERM:
            return "Writing there is not allowed.";
        case ENOENT:
        case ENOTDIR:
            return "The folder does not exist.";
        case EISDIR:
            return "A folder has that name.";
        case ENAMETOOLONG:
            return "The name is too long.";
        case EIO:
            return "The disk reported an error.";
        default:
            return std::string(std::strerror(error)) + ".";
    }
}
