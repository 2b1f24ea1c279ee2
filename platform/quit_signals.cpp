#include "platform/quit_signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>

#include "platform/window_record.h"

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};

// The signal waiting to be taken, 0 for none. Any thread may take a signal (the engine's too).
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free");

// The handler's wake-up call to the event loop, modal ones included: a byte down this pipe.
int wakeRead = -1;
std::atomic<int> wakeWrite{-1};
std::unique_ptr<QSocketNotifier> wakeNotifier;
std::unique_ptr<QTimer> modalCloser;

WindowHandle quitWindow = nullptr;
bool caught = false;
// A request to end waiting elsewhere, asked whether it still waits; none when there is none.
bool (*otherQuitWaiting)() = nullptr;

bool QuitWaiting() {
    return pendingSignal.load() != 0 || (otherQuitWaiting != nullptr && otherQuitWaiting());
}

void OnQuitSignal(int number) {
    if (pendingSignal.exchange(number) != 0) {
        // Nobody took the first one: end as the signal would have ended us.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakeWrite.load(), &byte, 1);
    errno = saved;
}

// A menu or dialog open in its own loop keeps the program from its next poll: it is closed as
// Escape would close it (no choice made), and so is any that opens after it, until the request
// is taken.
void CloseModalWindows() {
    if (!QuitWaiting()) {
        otherQuitWaiting = nullptr;
        modalCloser->stop();
        return;
    }
    for (int guard = 0; guard < 16 && QApplication::activePopupWidget() != nullptr; ++guard) {
        QApplication::activePopupWidget()->close();
    }
    for (int guard = 0; guard < 16 && QApplication::activeModalWidget() != nullptr; ++guard) {
        QApplication::activeModalWidget()->close();
    }
}

// Now, then every 50 ms while the request waits.
void CloseModalsUntilTaken() {
    CloseModalWindows();
    if (QuitWaiting()) {
        modalCloser->start();
    }
}

void OnWakeUp() {
    char bytes[16];
    while (read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    CloseModalsUntilTaken();
}

bool OpenWakeUp() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    wakeRead = ends[0];
    wakeWrite.store(ends[1]);
    if (QCoreApplication::instance() != nullptr) {
        wakeNotifier = std::make_unique<QSocketNotifier>(wakeRead, QSocketNotifier::Read);
        QObject::connect(wakeNotifier.get(), &QSocketNotifier::activated, OnWakeUp);
        modalCloser = std::make_unique<QTimer>();
        modalCloser->setInterval(50);
        QObject::connect(modalCloser.get(), &QTimer::timeout, CloseModalWindows);
    }
    return true;
}

void CloseWakeUp() {
    modalCloser.reset();
    wakeNotifier.reset();
    if (wakeRead >= 0) {
        close(wakeRead);
        close(wakeWrite.exchange(-1));
        wakeRead = -1;
    }
}

}  // namespace

void CatchQuitSignals() {
    if (caught || !OpenWakeUp()) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kQuitSignals) {
        sigaction(number, &action, nullptr);
    }
    caught = true;
}

void ReleaseQuitSignals() {
    if (caught) {
        for (int number : kQuitSignals) {
            std::signal(number, SIG_DFL);
        }
        caught = false;
    }
    CloseWakeUp();
    pendingSignal.store(0);
    otherQuitWaiting = nullptr;
    quitWindow = nullptr;
}

void SetQuitSignalWindow(WindowHandle window) {
    quitWindow = window;
}

bool platform_internal::TakeQuitRequest(Message& out) {
    if (!IsLive(quitWindow) || pendingSignal.exchange(0) == 0) {
        return false;
    }
    out = {quitWindow, WM_CLOSE, 0, 0};
    return true;
}

void platform_internal::CloseModalsWhile(bool (*waiting)()) {
    otherQuitWaiting = waiting;
    if (modalCloser != nullptr) {
        CloseModalsUntilTaken();
    }
}
