/*
 * Wraps the system's clock, sleep and path queries so that callers get plain values and no
 * exceptions. A pause can be run up in a per-thread debt, which that thread's next sleep pays and
 * resets to zero. The path queries stand alone and report failure as an empty string.
 */
#include "platform/system.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

thread_local int putOffMs = 0;

}  // namespace

void SleepLater(int milliseconds) {
    if (milliseconds > 0) {
        putOffMs += milliseconds;
    }
}

void Sleep(int milliseconds) {
    // The debt is paid even when the argument is 0 or negative. After SleepLater(10) and
    // SleepLater(5), Sleep(1990) rests 2005 ms: 2 s and 5,000,000 ns.
    milliseconds = std::max(milliseconds, 0) + std::exchange(putOffMs, 0);
    if (milliseconds <= 0) {
        return;
    }
    timespec rest{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000L};
    // A signal cuts nanosleep short; sleep out the remainder.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

std::uint32_t GetTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string GetTempPath() {
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable != nullptr && variable[0] == '/' ? variable : "/tmp";
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string GetModuleFileName() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string GetCurrentDirectory() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}
