// Dropped files over Qt's drag and drop: the top-level widget of a window that accepts files
// takes drops (Qt then sends the drag to it from any child that takes none), and one
// application-wide filter answers the drag events of every widget of such a window, so that no
// control of it takes or refuses a drop on its own.

#include "platform/file_drop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <deque>

#include "platform/window_record.h"

using namespace platform_internal;

namespace {

constexpr std::size_t kMostWaiting = 16;

std::deque<FileDrop>& Drops() {
    static std::deque<FileDrop> drops;
    return drops;
}

// The window of ours a widget belongs to, when it accepts files.
WindowRecord* AcceptingWindow(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr || !widget->window()->acceptDrops()) {
        return nullptr;
    }
    WindowRecord* record = RecordOfWidget(widget->window());
    return record != nullptr && IsTopLevel(record) ? record : nullptr;
}

std::vector<std::string> LocalPathsOf(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        const QString host = url.host();
        if (!url.isValid() || !url.isLocalFile() ||
            (!host.isEmpty() && host != QLatin1String("localhost"))) {
            continue;
        }
        const QString path = url.path(QUrl::FullyDecoded);
        if (!path.isEmpty() && !path.contains(QChar(0))) {
            paths.push_back(path.toStdString());
        }
    }
    return paths;
}

class DropFilter : public QObject {
  public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
            return false;
        }
        WindowRecord* window = AcceptingWindow(receiver);
        if (window == nullptr) {
            return false;
        }
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (data == nullptr || !data->hasUrls()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            PostFileDrop({window, LocalPathsOf(data->urls())});
        }
        return true;
    }
};

void InstallDropFilter() {
    static QPointer<DropFilter> filter;  // goes with the application object
    if (filter.isNull() && QCoreApplication::instance() != nullptr) {
        filter = new DropFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

}  // namespace

void DragAcceptFiles(WindowHandle window, bool accept) {
    if (!IsLive(window) || !IsTopLevel(window) || window->widget == nullptr) {
        return;
    }
    InstallDropFilter();
    window->widget->setAcceptDrops(accept);
}

std::vector<std::string> LocalPathsOfUriList(const std::string& uriList) {
    QList<QUrl> urls;
    for (QByteArray line : QByteArray::fromStdString(uriList).split('\n')) {
        line = line.trimmed();  // lines end with CR LF
        if (!line.isEmpty() && !line.startsWith('#')) {
            urls.push_back(QUrl::fromEncoded(line, QUrl::StrictMode));
        }
    }
    return LocalPathsOf(urls);
}

std::optional<FileDrop> TakeFileDrop() {
    auto& drops = Drops();
    if (drops.empty()) {
        return std::nullopt;
    }
    FileDrop drop = std::move(drops.front());
    drops.pop_front();
    return drop;
}

bool FileDropWaiting() {
    return !Drops().empty();
}

void PostFileDrop(const FileDrop& drop) {
    auto& drops = Drops();
    if (drops.size() < kMostWaiting && !drop.paths.empty()) {
        drops.push_back(drop);
    }
}
