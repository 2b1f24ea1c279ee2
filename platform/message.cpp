// The message queue, procedure chains, polling and the default top-level procedure.

#include "platform/message.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QThread>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <deque>

#include "platform/quit_signals.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

std::deque<Message>& Queue() {
    static std::deque<Message> queue;
    return queue;
}

// Where the current PollMessage records what its dispatch produced; nullptr outside one.
Notification* recording = nullptr;

bool Coalesces(unsigned message) {
    return message == WM_MOUSEMOVE || message == WM_MOVE || message == WM_SIZE;
}

void Record(WindowRecord* window, unsigned message, WParam wParam, LParam lParam) {
    if (recording == nullptr || recording->kind != NotificationKind::None || !IsTopLevel(window)) {
        return;
    }
    if (message == WM_COMMAND) {
        if (lParam != 0) {
            *recording = {NotificationKind::Control, LoWord(wParam), HiWord(wParam),
                          reinterpret_cast<WindowRecord*>(lParam)};
        } else {
            *recording = {NotificationKind::Menu, LoWord(wParam), 0, window};
        }
    } else if (message == WM_ACCESSACTION) {
        *recording = {NotificationKind::Action, LoWord(wParam), HiWord(wParam),
                      GetDlgItem(window, LoWord(wParam)), static_cast<long long>(lParam)};
    } else if (IsTrayCallback(window, message)) {
        *recording = {NotificationKind::Tray, static_cast<int>(wParam), static_cast<int>(lParam),
                      window};
    }
}

// The system move: the window follows the pointer until the left button is released, or, when
// the left button is down by an injected press, the right button it stands in for (nothing would
// release the injected press while the move holds the thread, and the window would stay on the
// pointer). Mouse messages of the move itself are not queued, as a modal move loop would eat them.
void SystemMove(WindowRecord* window) {
    if (!LeftHeldByTheUser()) {
        return;
    }
    const Point start = GetCursorPos();
    const Rect origin = window->rect;
    ++mouseMessagesHeld;
    while (LeftHeldByTheUser() && IsLive(window)) {
        PumpEvents();
        const Point p = GetCursorPos();
        const int x = origin.left + p.x - start.x;
        const int y = origin.top + p.y - start.y;
        if (IsLive(window) && (x != window->rect.left || y != window->rect.top)) {
            SetWindowPos(window, ZOrder::Keep, x, y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        QThread::msleep(1);
    }
    --mouseMessagesHeld;
}

}  // namespace

int platform_internal::mouseMessagesHeld = 0;

void platform_internal::Enqueue(const Message& message) {
    auto& queue = Queue();
    if (message.message == WM_ERASEBKGND) {
        const bool waiting = std::any_of(queue.begin(), queue.end(), [&](const Message& m) {
            return m.window == message.window && m.message == WM_ERASEBKGND;
        });
        if (waiting) {
            return;
        }
    }
    if (Coalesces(message.message) && !queue.empty() && queue.back().window == message.window &&
        queue.back().message == message.message) {
        queue.back() = message;
        return;
    }
    queue.push_back(message);
}

void platform_internal::DropMessagesFor(const WindowRecord* window) {
    auto& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const Message& m) { return m.window == window; }),
                queue.end());
}

void platform_internal::PumpEvents() {
    if (QCoreApplication::instance() != nullptr) {
        PresentWindows();
        TellAccessChanges();
        // Straight to the main thread's dispatcher (the program pumps only there):
        // QCoreApplication::processEvents looks up the calling thread's own data first, on
        // every call, several hundred times a second.
        QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
        if (dispatcher != nullptr) {
            dispatcher->processEvents(QEventLoop::AllEvents);
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
}

LResult SendMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (!IsLive(window) || window->procedure == nullptr) {
        return 0;
    }
    Record(window, message, wParam, lParam);
    return window->procedure(window, message, wParam, lParam);
}

bool PostMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (!IsLive(window)) {
        return false;
    }
    Enqueue({window, message, wParam, lParam});
    return true;
}

bool PeekMessage(Message& out) {
    // Before anything waiting: the user asked the program to end.
    if (TakeQuitRequest(out)) {
        return true;
    }
    auto& queue = Queue();
    if (queue.empty()) {
        PumpEvents();
    }
    while (!queue.empty()) {
        out = queue.front();
        queue.pop_front();
        if (IsLive(out.window)) {
            return true;
        }
    }
    return false;
}

LResult DispatchMessage(const Message& message) {
    return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

PollResult PollMessage() {
    PollResult result;
    if (!PeekMessage(result.message)) {
        return result;
    }
    result.taken = true;
    Notification* outer = recording;
    recording = &result.produced;
    result.result = DispatchMessage(result.message);
    recording = outer;
    return result;
}

int DrainMessages() {
    PumpEvents();
    int taken = 0;
    // Keys and actions typed meanwhile wait for the program's next poll: a slide or a refill
    // must not swallow what the keyboard asked for.
    std::deque<Message> kept;
    // Procedures may post more while they run; a bound keeps a chatty one from holding us here.
    for (int guard = 0; guard < 100000; ++guard) {
        if (Queue().empty()) {
            break;
        }
        Message message = Queue().front();
        Queue().pop_front();
        if (!IsLive(message.window)) {
            continue;
        }
        if (message.message == WM_KEYDOWN || message.message == WM_ACCESSACTION) {
            kept.push_back(message);
            continue;
        }
        ++taken;
        Notification dropped;
        Notification* outer = recording;
        recording = &dropped;
        DispatchMessage(message);
        recording = outer;
    }
    Queue().insert(Queue().begin(), kept.begin(), kept.end());
    return taken;
}

void WaitForInput(int milliseconds) {
    if (!Queue().empty() || QCoreApplication::instance() == nullptr) {
        return;
    }
    PresentWindows();
    QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    // The limit is a timer of the dispatcher's, so that one wait covers it and every source.
    // Made with the application object, and made again should another one follow it.
    static QPointer<QTimer> limit;
    if (limit.isNull()) {
        limit = new QTimer(QCoreApplication::instance());
        limit->setSingleShot(true);
        limit->setTimerType(Qt::PreciseTimer);
    }
    if (milliseconds >= 0) {
        limit->start(milliseconds);
    }
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    limit->stop();
}

int CountWaitingMessages() {
    return static_cast<int>(Queue().size());
}

WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure) {
    if (!IsLive(window) || procedure == nullptr) {
        return nullptr;
    }
    WindowProcedure old = window->procedure;
    window->procedure = procedure;
    return old;
}

WindowProcedure GetWindowProcedure(WindowHandle window) {
    return IsLive(window) ? window->procedure : nullptr;
}

LResult CallWindowProc(WindowProcedure procedure, WindowHandle window, unsigned message,
                       WParam wParam, LParam lParam) {
    if (procedure == nullptr || !IsLive(window)) {
        return 0;
    }
    return procedure(window, message, wParam, lParam);
}

LResult DefWindowProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (!IsLive(window)) {
        return 0;
    }
    switch (message) {
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            window->title = text != nullptr ? text : "";
            window->widget->setWindowTitle(QString::fromStdString(window->title));
            return 1;
        }
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION && IsTopLevel(window)) {
                SystemMove(window);
            }
            return 0;
        default:
            return 0;
    }
}
