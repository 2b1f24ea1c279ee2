// A desktop program that drags files, for the real-desktop test of dropped files: its window
// (titled "zolva drag source") starts a drag of the files named on its command line as soon as
// the left button goes down on it; Qt then speaks the X drag-and-drop protocol to whatever
// window the pointer is released over. It prints "accepted" or "refused" once the drop is made,
// and ends 3 s later.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
  public:
    explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {}

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::puts(action == Qt::CopyAction ? "accepted" : "refused");
        std::fflush(stdout);
        // The drop's target asks for the files only now: stay to answer it.
        QTimer::singleShot(3000, qApp, &QApplication::quit);
    }

  private:
    QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& path : QApplication::arguments().mid(1)) {
        urls.push_back(QUrl::fromLocalFile(path));
    }
    DragSource source(urls);
    source.setWindowTitle(QStringLiteral("zolva drag source"));
    source.setGeometry(20, 20, 120, 120);
    source.show();
    return app.exec();
}
