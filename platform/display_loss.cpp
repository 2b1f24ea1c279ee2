// The X display that goes away under the program: found while Qt connects and after, said in one
// line, ended with kLostDisplayStatus.

#include "platform/display_loss.h"

#include <QtGlobal>

#include <X11/Xlib.h>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

namespace {

std::atomic<xcb_connection_t*> xConnection{nullptr};
std::atomic<bool> connecting{false};
std::atomic<void (*)()> lostDisplayAction{nullptr};
std::thread::id programThread;
QtMessageHandler qtHandler = nullptr;  // the handler before ours

// The line and the server's addresses are made before they are needed: a signal handler may
// neither format text nor look a name up.
std::array<char, 512> lostLine{};
std::size_t lostLineLength = 0;
std::atomic_flag lineSaid = ATOMIC_FLAG_INIT;

struct ServerAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
};
std::array<ServerAddress, 3> serverAddresses;
std::size_t serverAddressCount = 0;

// How long a server over the network may take to take a connection before it counts as gone.
constexpr int kRemoteConnectMs = 1000;
// X servers listen on this port plus the display number.
constexpr int kXTcpPort = 6000;

constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGABRT};
std::array<struct sigaction, kCrashSignals.size()> crashActionsBefore{};
bool crashCheckInstalled = false;

void AddUnixAddress(const std::string& path, bool abstract) {
    ServerAddress& a = serverAddresses[serverAddressCount];
    sockaddr_un un{};
    un.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a NUL byte
    if (path.size() + offset >= sizeof un.sun_path) {
        return;
    }
    std::memcpy(un.sun_path + offset, path.data(), path.size());
    std::memcpy(&a.address, &un, sizeof un);
    a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                      (abstract ? 0 : 1));
    ++serverAddressCount;
}

// The places a client reaches the display at, as xcb tries them: a local display's abstract
// and file sockets, a remote one's TCP port. None when the name is not understood.
void FindServerAddresses(const char* display) {
    serverAddressCount = 0;
    char* host = nullptr;
    int number = 0;
    if (display == nullptr || xcb_parse_display(display, &host, &number, nullptr) == 0) {
        return;
    }
    const std::string hostName = host != nullptr ? host : "";
    std::free(host);
    if (hostName.empty() || hostName == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        AddUnixAddress(path, true);
        AddUnixAddress(path, false);
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName.c_str(), std::to_string(kXTcpPort + number).c_str(), &hints, &found) !=
        0) {
        return;
    }
    for (addrinfo* a = found; a != nullptr && serverAddressCount < serverAddresses.size();
         a = a->ai_next) {
        if (a->ai_addrlen <= sizeof(sockaddr_storage)) {
            std::memcpy(&serverAddresses[serverAddressCount].address, a->ai_addr, a->ai_addrlen);
            serverAddresses[serverAddressCount].length = a->ai_addrlen;
            ++serverAddressCount;
        }
    }
    freeaddrinfo(found);
}

// Whether anything takes a connection at one of the display's addresses. Only calls a signal
// handler may make. Without an address to try, the display counts as answering: a message or a
// crash is then left as it was.
bool ServerAnswers() {
    if (serverAddressCount == 0) {
        return true;
    }
    const int saved = errno;
    bool answers = false;
    for (std::size_t i = 0; i < serverAddressCount && !answers; ++i) {
        const ServerAddress& a = serverAddresses[i];
        const int fd = socket(a.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            continue;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&a.address), a.length) == 0) {
            answers = true;
        } else if (errno == EINPROGRESS) {
            pollfd wait{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            answers = poll(&wait, 1, kRemoteConnectMs) == 1 &&
                      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        close(fd);
    }
    errno = saved;
    return answers;
}

bool DisplayLost() {
    if (connecting.load()) {
        return !ServerAnswers();
    }
    xcb_connection_t* connection = xConnection.load();
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

void SayLost() {
    if (!lineSaid.test_and_set()) {
        [[maybe_unused]] const ssize_t written =
            write(STDERR_FILENO, lostLine.data(), lostLineLength);
    }
}

[[noreturn]] void EndForLostDisplay() {
    SayLost();
    void (*action)() = lostDisplayAction.exchange(nullptr);
    // The program's thread is inside Qt, never inside its own work on the engine, so the action
    // may use what the program made. Another thread's exit may come in the middle of that work:
    // then the process ends without it.
    if (action != nullptr && std::this_thread::get_id() == programThread) {
        action();
    }
    std::fflush(nullptr);
    _exit(kLostDisplayStatus);
}

// Qt's messages while the display is gone are about its going, and the one before Qt's exit
// comes from inside its event processing: the line replaces them, and the process ends there.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (DisplayLost()) {
        EndForLostDisplay();
    }
    if (qtHandler != nullptr) {
        qtHandler(type, context, text);
    }
}

// Xlib's end for a connection that broke while it opens the display, before Qt puts its own in:
// the line, not Xlib's, and none of the exit's clean-up under Qt's half-made objects.
int OnXlibConnectionBroken(Display*) {
    EndForLostDisplay();
}

// A crash while Qt connects: a display that went away ends the process with the line; any other
// crash goes on as it would have, under the action that was there before.
void OnCrashWhileConnecting(int number) {
    if (!ServerAnswers()) {
        SayLost();
        _exit(kLostDisplayStatus);
    }
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        if (kCrashSignals[i] == number) {
            sigaction(number, &crashActionsBefore[i], nullptr);
        }
    }
    // Held until the handler returns, then taken by that action at the same place: a fault's or
    // an abort's, or a signal sent from outside, which would otherwise be lost.
    raise(number);
}

void CatchCrashes(bool catching) {
    if (catching == crashCheckInstalled) {
        return;
    }
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        if (catching) {
            struct sigaction action {};
            action.sa_handler = OnCrashWhileConnecting;
            sigemptyset(&action.sa_mask);
            sigaction(kCrashSignals[i], &action, &crashActionsBefore[i]);
        } else {
            sigaction(kCrashSignals[i], &crashActionsBefore[i], nullptr);
        }
    }
    crashCheckInstalled = catching;
}

void OnBrokenPipe(int) {}

// Before the static objects made so far, the application object among them, are destroyed.
void EndIfTheDisplayWentAway() {
    xcb_connection_t* connection = xConnection.exchange(nullptr);
    if (connection != nullptr && xcb_connection_has_error(connection) != 0) {
        EndForLostDisplay();
    }
}

void CheckAtExit() {
    std::atexit(EndIfTheDisplayWentAway);
}

}  // namespace

void SetLostDisplayAction(void (*action)()) {
    lostDisplayAction.store(action);
    if (action != nullptr) {
        CheckAtExit();
    }
}

void platform_internal::IgnoreBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = OnBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

void platform_internal::WatchDisplayWhileConnecting() {
    IgnoreBrokenPipes();
    const char* display = std::getenv("DISPLAY");
    const std::string name = display != nullptr ? display : "";
    const int length = std::snprintf(
        lostLine.data(), lostLine.size(),
        "%s: the X display \"%s\" went away (its server ended or broke the connection)\n",
        program_invocation_short_name, name.c_str());
    lostLineLength =
        length > 0 ? std::min<std::size_t>(static_cast<std::size_t>(length), lostLine.size() - 1)
                   : 0;
    lineSaid.clear();
    FindServerAddresses(display);
    static bool handling = false;
    if (!handling) {
        qtHandler = qInstallMessageHandler(OnQtMessage);
        XSetIOErrorHandler(OnXlibConnectionBroken);
        handling = true;
    }
    connecting.store(true);
    CatchCrashes(true);
}

void platform_internal::WatchDisplayConnection(xcb_connection_t* connection) {
    programThread = std::this_thread::get_id();
    xConnection.store(connection);
    connecting.store(false);
    CatchCrashes(false);
    static bool checking = false;
    if (!checking) {
        CheckAtExit();
        checking = true;
    }
}

void platform_internal::StopWatchingDisplay() {
    xConnection.store(nullptr);
}
