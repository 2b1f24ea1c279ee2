#include "platform/file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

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
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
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

OpenFile::~OpenFile() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Opened without blocking, so that a pipe waiting for a writer cannot hold the player, and
    // read only when it is a plain file: a pipe, a device such as /dev/zero or a folder has no
    // whole content to read.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            close(descriptor);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    close(descriptor);
    return content;
}

bool WriteWholeFile(const std::string& path, std::span<const unsigned char> bytes) {
    const std::string target = Target(path);
    mode_t mode = NewFileMode();
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        // A file without write permission stays as it is, even for the superuser.
        if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 ||
            access(target.c_str(), W_OK) != 0) {
            return false;
        }
        mode = info.st_mode & 07777;
    }
    std::vector<char> temporary(target.begin(), target.end());
    const std::string suffix = ".new-XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool written =
        WriteAll(descriptor, bytes) && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed || rename(temporary.data(), target.c_str()) != 0) {
        unlink(temporary.data());
        return false;
    }
    return true;
}

bool CreatePrivateFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && (folder.back() == ' ' || folder.back() == '/')) {
        folder.pop_back();
    }
    if (folder.empty()) {
        return false;
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

FileHandle CreateFile(const std::string& path) {
    // No O_TRUNC here: a file held by a running copy must not be cut before the lock says so.
    auto file = std::make_unique<OpenFile>();
    file->descriptor =
        open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file->descriptor < 0) {
        return nullptr;
    }
    struct stat info {};
    if (fstat(file->descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        flock(file->descriptor, LOCK_EX | LOCK_NB) != 0 || ftruncate(file->descriptor, 0) != 0) {
        return nullptr;
    }
    const int flags = fcntl(file->descriptor, F_GETFL);
    fcntl(file->descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

bool WriteFile(const FileHandle& file, std::span<const unsigned char> bytes) {
    return file != nullptr && file->descriptor >= 0 && WriteAll(file->descriptor, bytes);
}
