// Files dropped on our windows: the uri-list's local paths, and Qt's drag events on a window that
// accepts files (on its bare background, a picture control and a rich text control) queued as
// one drop each; a window that does not accept them, or a drag without files, queues nothing.

#include "platform/file_drop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "window_fixture.h"

namespace {

TEST(LocalPathsOfUriList, TakesLocalFileAddressesInOrder) {
    struct Case {
        const char* list;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"file:///home/u/a%20b.ogg\r\n", {"/home/u/a b.ogg"}},
        {"# from a file manager\r\nfile:///x.mp3\r\nfile:///music/\r\n", {"/x.mp3", "/music/"}},
        {"file://localhost/tmp/y.wav", {"/tmp/y.wav"}},
        {"file:///%C3%A9t%C3%A9%231.mod\n", {"/\xc3\xa9t\xc3\xa9#1.mod"}},
        {"file://otherhost/z.wav\r\nhttp://example.com/a.mp3\r\nfile:///ok.xm\r\n", {"/ok.xm"}},
        {"file:///a%00b.wav\r\n", {}},  // a zero byte names no file
        {"file:///bad%zzescape.wav\r\nnot an address\r\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPathsOfUriList(c.list), c.paths) << c.list;
    }
}

class FileDropTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        while (TakeFileDrop()) {
        }
    }
    void TearDown() override {
        while (TakeFileDrop()) {
        }
        WindowTest::TearDown();
    }

    // A drag entering the widget at a screen point, moving over it and dropped there, as Qt
    // delivers one from the desktop; true when the widget took the drop.
    static bool DragAndDrop(Point screen, const QMimeData& data) {
        QWidget* target = QApplication::widgetAt(screen.x, screen.y);
        if (target == nullptr) {
            ADD_FAILURE() << "no widget at " << screen.x << "," << screen.y;
            return false;
        }
        const QPoint local = target->mapFromGlobal(QPoint(screen.x, screen.y));
        QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDragMoveEvent move(local, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(local), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return move.isAccepted() && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    static std::unique_ptr<QMimeData> Files(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls.push_back(QUrl::fromLocalFile(path));
        }
        data->setUrls(urls);
        return data;
    }
};

TEST_F(FileDropTest, AWindowThatAcceptsFilesQueuesEachDropFromAnyOfItsParts) {
    WindowHandle window = Popup(1, 100, 100, 200, 150);
    Picture(window, 10, 0, 0, 60, 40);
    WindowHandle text = CreateWindowEx(0, WindowClass::RichEdit, "", WS_CHILD | WS_VISIBLE, 80, 60,
                                       100, 80, window, 11);
    ASSERT_NE(text, nullptr);
    DragAcceptFiles(window, true);
    const auto songs = Files({"/music/one.ogg", "/music/two words.mp3"});

    struct Spot {
        const char* what;
        Point screen;
    };
    for (const Spot& spot : {Spot{"background", {150, 190}}, Spot{"picture control", {110, 110}},
                             Spot{"rich text control", {220, 200}}}) {
        EXPECT_TRUE(DragAndDrop(spot.screen, *songs)) << spot.what;
        const std::optional<FileDrop> drop = TakeFileDrop();
        ASSERT_TRUE(drop.has_value()) << spot.what;
        EXPECT_EQ(drop->window, window) << spot.what;
        EXPECT_EQ(drop->paths, (std::vector<std::string>{"/music/one.ogg", "/music/two words.mp3"}))
            << spot.what;
        EXPECT_FALSE(TakeFileDrop().has_value()) << "one drop, one entry: " << spot.what;
    }

    // A drag of plain text is refused, and queues nothing.
    QMimeData words;
    words.setText("just words");
    EXPECT_FALSE(DragAndDrop({150, 190}, words));
    EXPECT_FALSE(TakeFileDrop().has_value());

    // Once the window stops accepting files, neither its background nor its controls take them.
    DragAcceptFiles(window, false);
    EXPECT_FALSE(DragAndDrop({150, 190}, *songs));
    EXPECT_FALSE(DragAndDrop({110, 110}, *songs));
    EXPECT_FALSE(TakeFileDrop().has_value());
}

TEST_F(FileDropTest, AtMostSixteenDropsWaitAndADropWithoutLocalFilesIsNone) {
    for (int i = 0; i < 20; ++i) {
        PostFileDrop({nullptr, {"/music/" + std::to_string(i) + ".ogg"}});
    }
    PostFileDrop({nullptr, {}});
    int taken = 0;
    std::string first;
    while (const auto drop = TakeFileDrop()) {
        if (taken++ == 0) {
            first = drop->paths.front();
        }
    }
    EXPECT_EQ(taken, 16);
    EXPECT_EQ(first, "/music/0.ogg");
}

}  // namespace
