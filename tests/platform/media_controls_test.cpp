// The media controls on a private session bus of their own (dbus-daemon), read and driven by a
// second connection as a panel would: names, properties, queued calls, announcements.

#include "platform/media_controls.h"
#include "modal_watchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "temporary_folder.h"

namespace {

// Tests the player's D-Bus media controls, mostly from the client's side of the bus. The fixture
// starts a private dbus-daemon, points the session bus variable at it and opens a client
// connection; the player side then runs in the same thread, so each wait has to keep the event
// loop turning. Client calls end up as requests that a test takes from the queue, while state
// travels the other way, from PublishMediaState to property reads and signals. Two further tests
// need no bus for the queue, and one checks how the bus address is found.
constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRoot[] = "org.mpris.MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
// This is kRoot plus a dot and the first field of kInfo, so the two have to change together. It is
// the name taken when nobody else on the bus holds it.
constexpr char kName[] = "org.mpris.MediaPlayer2.zolva";

// The tests read these back: the first field ends the bus name, the second is answered as Identity
// and the third as DesktopEntry.
const MediaPlayerInfo kInfo{"zolva", "Zolva Player", "org.zolva.Player"};

// Returns when the condition holds or the time is up, without telling which, so callers check the
// outcome themselves afterwards. The condition is tested before any event is handled: if it holds
// at once, no event is processed.
void PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        // The 10 is an upper limit in milliseconds for one round, so that the condition and the
        // clock are looked at again even while events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Keeps a variable of the environment as it was and puts it back afterwards.
struct SavedVariable {
    std::string name;
    // Tells a variable that was unset from one that was set to nothing; the destructor needs the
    // difference to choose between setenv and unsetenv.
    bool set;
    std::string value;
    explicit SavedVariable(const char* n) : name(n), set(std::getenv(n) != nullptr) {
        if (set) {
            // Copied into a string because the pointer getenv gives may stop being valid once the
            // variable is changed, which is what the tests do next.
            value = std::getenv(n);
        }
    }
    ~SavedVariable() {
        if (set) {
            setenv(name.c_str(), value.c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
};

// Collects the signals a client connection receives.
class SignalLog : public QObject {
    Q_OBJECT
  public:
    std::vector<QVariantMap> changed;  // PropertiesChanged of the player interface
    std::vector<qlonglong> seeks;

  public Q_SLOTS:
    // Both interfaces of the player live on one object path, so a subscription by path can bring
    // changes of either; the first argument tells which one, and the rest are left out. The
    // unnamed list holds properties announced without a value, and is not looked at. The signature
    // must match the SLOT text used to connect, since Qt looks it up by that string at run time.
    void OnPropertiesChanged(const QString& interface, const QVariantMap& properties,
                             const QStringList&) {
        if (interface == QLatin1String(kPlayer)) {
            changed.push_back(properties);
        }
    }
    void OnSeeked(qlonglong position) { seeks.push_back(position); }
};

// Gives each test its own bus, player side and client. Tests call StartMediaControls themselves,
// because some need to prepare the bus first, such as by taking the player's name; TearDown stops
// the controls in every case.
class MediaControlsOnBus : public ::testing::Test {
  protected:
    // The order matters: the daemon has to run before its address can be read, and the address
    // must be in the environment before a test starts the controls, which find the bus through it.
    // A failed assertion or a skip here leaves the test body out, but TearDown still runs.
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        // Without forking, the daemon stays the very process that QProcess holds, so TearDown can
        // end it. It picks its address itself and prints it on standard output, from where it is
        // read below.
        busDaemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        ASSERT_TRUE(busDaemon.waitForStarted());
        ASSERT_TRUE(busDaemon.waitForReadyRead(10000));
        // The address comes as one line; trimming drops the line end, which would otherwise become
        // part of the address.
        address = QString::fromUtf8(busDaemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        setenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8().constData(), 1);
        // Opened under a connection name of its own, apart from the player's, so that calls and
        // signals really pass through the daemon.
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("media-controls-test-client")));
        ASSERT_TRUE(client->isConnected());
    }

    // Has to cope with a SetUp that stopped early: the client may be null and the daemon may never
    // have started, hence the two checks. The controls and the client let go of the bus before the
    // daemon is ended, so neither sees its connection break.
    void TearDown() override {
        StopMediaControls();
        if (client) {
            // Qt closes a named connection only when the last QDBusConnection object for it is
            // gone, so ours goes before the name is given up.
            client.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("media-controls-test-client"));
        }
        if (busDaemon.state() != QProcess::NotRunning) {
            busDaemon.terminate();
            busDaemon.waitForFinished(5000);
        }
    }

    // A call from the client, answered while this thread serves the player's side.
    QDBusMessage Call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        // The name is asked for at each call rather than taken from kName, so the same helper
        // reaches a player that runs under an instance name.
        return CallOn(QString::fromStdString(MediaControlsBusName()), QLatin1String(kPath),
                      interface, method, arguments);
    }

    QDBusMessage CallOn(const QString& service, const QString& path, const QString& interface,
                        const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        // A blocking call would hold up this thread, and the player could not answer it. The call
        // is sent and the event loop is run until the reply is in. Should none have come, the
        // message returned is of the invalid type, which fails a check for a reply or an error
        // alike.
        QDBusPendingCall pending = client->asyncCall(message, 5000);
        PumpUntil([&] { return pending.isFinished(); });
        return pending.reply();
    }

    // Get answers with one variant, which is unwrapped here to the plain value. If the call fails,
    // the result is an invalid QVariant, which converts to an empty string, false or 0.
    QVariant Get(const char* interface, const char* property) {
        const QDBusMessage reply =
            Call(QLatin1String(kProperties), QStringLiteral("Get"),
                 {QString::fromLatin1(interface), QString::fromLatin1(property)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().front().value<QDBusVariant>().variant();
    }

    // The value is wrapped as a D-Bus variant and keeps its own type on the way: 0.4 is sent as a
    // double, 1 as an int32. The tests of refused writes depend on that.
    QDBusMessage Set(const char* property, const QVariant& value) {
        return Call(QLatin1String(kProperties), QStringLiteral("Set"),
                    {QString::fromLatin1(kPlayer), QString::fromLatin1(property),
                     QVariant::fromValue(QDBusVariant(value))});
    }

    // A map inside a variant arrives as a D-Bus argument still to be read.
    static QVariantMap MapOf(const QVariant& value) {
        if (value.canConvert<QDBusArgument>()) {
            QVariantMap map;
            // Qt leaves a nested container unread because it can't know which type is wanted;
            // streaming it into a QVariantMap reads it as string keys with variant values.
            value.value<QDBusArgument>() >> map;
            return map;
        }
        return value.toMap();
    }

    // Asks the daemon itself, so the answer is what other programs on the bus see and not what the
    // player believes about its name.
    bool NameHasOwner(const QString& name) {
        const QString bus = QStringLiteral("org.freedesktop.DBus");
        const QDBusMessage reply = CallOn(bus, QStringLiteral("/org/freedesktop/DBus"), bus,
                                          QStringLiteral("NameHasOwner"), {name});
        return !reply.arguments().isEmpty() && reply.arguments().front().toBool();
    }

    // Declared first, so it saves the variable before SetUp overwrites it and, as members are
    // destroyed in reverse order, restores it last.
    SavedVariable savedAddress{"DBUS_SESSION_BUS_ADDRESS"};
    QProcess busDaemon;
    QString address;
    std::unique_ptr<QDBusConnection> client;
};

// Each case pairs a bus address with a runtime folder. A given address is returned as it is, even
// when the folder holds a socket too. A null or empty address falls back to the folder's "bus",
// which counts only if it is a socket: a plain file, nothing at all, an unset folder or a relative
// path give "".
TEST(SessionBusAddress, FromTheEnvironmentOrTheUsersBusSocket) {
    TemporaryFolder withSocket;
    const std::string socketPath = (withSocket.path / "bus").string();
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    // std::string::copy adds no terminating zero. The structure starts out zeroed and at most its
    // size less one is copied, so the path ends in a zero byte.
    socketPath.copy(where.sun_path, sizeof(where.sun_path) - 1);
    // Binding is what creates the socket file. Nothing listens on it, and the lookup is expected
    // to accept it all the same.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where)), 0);

    TemporaryFolder withFile;
    std::ofstream(withFile.path / "bus") << "not a socket";
    TemporaryFolder empty;

    const std::string socketFolder = withSocket.path.string();
    struct Case {
        const char* busAddress;
        std::string runtimeDir;
        // Stands for a null pointer as the runtime folder, which the std::string field can't hold.
        bool unsetRuntime;
        std::string expected;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", socketFolder, false, "unix:path=/run/user/1000/bus"},
        {nullptr, socketFolder, false, "unix:path=" + socketFolder + "/bus"},
        {"", socketFolder, false, "unix:path=" + socketFolder + "/bus"},
        {nullptr, withFile.path.string(), false, ""},
        {nullptr, empty.path.string(), false, ""},
        {nullptr, "", true, ""},
        {nullptr, "relative/dir", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SessionBusAddress(c.busAddress, c.unsetRuntime ? nullptr : c.runtimeDir.c_str()),
                  c.expected)
            << (c.busAddress ? c.busAddress : "(unset)") << " " << c.runtimeDir;
    }
    // A socket path with bytes outside the plain set is escaped as an address requires.
    TemporaryFolder odd;
    // The comma matters most, since it separates the key and value pairs of a D-Bus address: left
    // as it is, it would end the path after "run dir". The space becomes %20 and the comma %2c,
    // while slashes stay.
    const auto spaced = odd.path / "run dir,1";
    std::filesystem::create_directory(spaced);
    const std::string oddSocket = (spaced / "bus").string();
    const int second = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un oddWhere{};
    oddWhere.sun_family = AF_UNIX;
    oddSocket.copy(oddWhere.sun_path, sizeof(oddWhere.sun_path) - 1);
    ASSERT_EQ(bind(second, reinterpret_cast<sockaddr*>(&oddWhere), sizeof(oddWhere)), 0);
    EXPECT_EQ(SessionBusAddress(nullptr, spaced.c_str()),
              "unix:path=" + odd.path.string() + "/run%20dir%2c1/bus");
    close(second);
    close(listener);
}

TEST(MediaControls, WithoutASessionBusNothingStartsAndRequestsStillQueue) {
    SavedVariable address("DBUS_SESSION_BUS_ADDRESS");
    // The runtime folder has to be replaced as well as the address. Otherwise the lookup would
    // fall back to the socket of the user who runs the tests and find a real bus.
    SavedVariable runtime("XDG_RUNTIME_DIR");
    TemporaryFolder empty;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", empty.path.c_str(), 1);
    EXPECT_FALSE(StartMediaControls(kInfo));
    EXPECT_FALSE(MediaControlsActive());
    EXPECT_EQ(MediaControlsBusName(), "");

    // A bus address whose socket is gone: refused at once, quietly.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (empty.path / "gone").string()).c_str(), 1);
    EXPECT_FALSE(StartMediaControls(kInfo));
    EXPECT_FALSE(MediaControlsActive());

    // Publishing with no bus is harmless; the queue serves the program's own tests.
    MediaState state;
    state.status = MediaStatus::Playing;
    PublishMediaState(state);
    AnnounceSeek(5);
    MediaRequest next;
    next.kind = MediaRequestKind::Next;
    PostMediaRequest(next);
    const auto taken = TakeMediaRequest();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->kind, MediaRequestKind::Next);
    EXPECT_FALSE(TakeMediaRequest().has_value());
}

TEST(MediaControls, AtMostSixtyFourRequestsWaitTheOldestFirst) {
    for (int i = 0; i < 100; ++i) {
        MediaRequest seek;
        seek.kind = MediaRequestKind::Seek;
        seek.microseconds = i;
        // The queue turns away the newcomer instead of pushing out the oldest: number 63 is the
        // last one accepted, 64 to 99 get false. What is taken afterwards therefore runs from 0 to
        // 63.
        EXPECT_EQ(PostMediaRequest(seek), i < 64) << i;
    }
    std::vector<std::int64_t> taken;
    while (auto request = TakeMediaRequest()) {
        taken.push_back(request->microseconds);
    }
    ASSERT_EQ(taken.size(), 64u);
    EXPECT_EQ(taken.front(), 0);
    EXPECT_EQ(taken.back(), 63);
}

TEST_F(MediaControlsOnBus, TakesItsNameAndSaysWhoItIs) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    EXPECT_TRUE(MediaControlsActive());
    EXPECT_EQ(MediaControlsBusName(), kName);
    EXPECT_TRUE(NameHasOwner(QLatin1String(kName)));
    EXPECT_EQ(Get(kRoot, "Identity").toString(), "Zolva Player");
    EXPECT_EQ(Get(kRoot, "DesktopEntry").toString(), "org.zolva.Player");
    EXPECT_TRUE(Get(kRoot, "CanQuit").toBool());
    EXPECT_TRUE(Get(kRoot, "CanRaise").toBool());
    EXPECT_FALSE(Get(kRoot, "HasTrackList").toBool());
    EXPECT_TRUE(Get(kPlayer, "CanControl").toBool());
    // Nothing has been published yet, so these are the values a client finds right after the
    // start.
    EXPECT_EQ(Get(kPlayer, "PlaybackStatus").toString(), "Stopped");
    EXPECT_EQ(Get(kPlayer, "Rate").toDouble(), 1.0);

    StopMediaControls();
    EXPECT_FALSE(MediaControlsActive());
    // The condition makes a round trip to the daemon each time, so this waits until the daemon has
    // handled the release of the name.
    PumpUntil([&] { return !NameHasOwner(QLatin1String(kName)); });
    EXPECT_FALSE(NameHasOwner(QLatin1String(kName)));
}

TEST_F(MediaControlsOnBus, ASecondPlayerTakesAnInstanceName) {
    // The client takes the plain name first, playing the part of another running copy.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> held =
        client->interface()->registerService(QLatin1String(kName));
    ASSERT_TRUE(held.isValid());
    ASSERT_TRUE(StartMediaControls(kInfo));
    // The process id keeps the names of several copies apart: process 4321 would be the plain name
    // followed by ".instance4321".
    const std::string instance = std::string(kName) + ".instance" + std::to_string(getpid());
    EXPECT_EQ(MediaControlsBusName(), instance);
    EXPECT_TRUE(NameHasOwner(QString::fromStdString(instance)));
    // Shows that the object answers under the instance name too, since Get sends its call to the
    // name the controls report.
    EXPECT_EQ(Get(kRoot, "Identity").toString(), "Zolva Player");
}

TEST_F(MediaControlsOnBus, CallsAndPropertyWritesAreQueuedInOrder) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    const QString player = QLatin1String(kPlayer);
    for (const char* method : {"Play", "Pause", "PlayPause", "Stop", "Next", "Previous"}) {
        EXPECT_EQ(Call(player, QLatin1String(method)).type(), QDBusMessage::ReplyMessage) << method;
    }
    // A qlonglong goes out as an int64, the type the method declares; a plain 5 would go as an
    // int32 and be refused. The value is an offset in microseconds, here five seconds back.
    Call(player, QStringLiteral("Seek"), {QVariant::fromValue(qlonglong{-5000000})});
    Call(player, QStringLiteral("SetPosition"),
         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/zolva/Player/Track/3"))),
          QVariant::fromValue(qlonglong{12000000})});
    Call(QLatin1String(kRoot), QStringLiteral("Raise"));
    Call(QLatin1String(kRoot), QStringLiteral("Quit"));
    EXPECT_EQ(Set("Volume", 0.4).type(), QDBusMessage::ReplyMessage);
    Set("LoopStatus", QStringLiteral("Playlist"));
    Set("LoopStatus", QStringLiteral("Track"));  // not one we can honour: no request
    Set("Shuffle", true);
    Set("Rate", 1.0);  // the rate it plays at already: no request
    EXPECT_EQ(Set("Rate", 0.0).type(), QDBusMessage::ReplyMessage);  // a pause, as Pause is

    // The defaults are part of the check: fields that a kind of request doesn't use must arrive as
    // zero, empty or false.
    struct Expected {
        MediaRequestKind kind;
        std::int64_t microseconds = 0;
        std::string trackId{};
        double volume = 0.0;
        bool on = false;
    };
    const Expected expected[] = {
        {MediaRequestKind::Play},
        {MediaRequestKind::Pause},
        {MediaRequestKind::PlayPause},
        {MediaRequestKind::Stop},
        {MediaRequestKind::Next},
        {MediaRequestKind::Previous},
        {MediaRequestKind::Seek, -5000000},
        {MediaRequestKind::SetPosition, 12000000, "/org/zolva/Player/Track/3"},
        {MediaRequestKind::Raise},
        {MediaRequestKind::Quit},
        {MediaRequestKind::SetVolume, 0, "", 0.4},
        {MediaRequestKind::SetLoop, 0, "", 0.0, true},
        {MediaRequestKind::SetShuffle, 0, "", 0.0, true},
        {MediaRequestKind::Pause},
    };
    for (const Expected& e : expected) {
        const auto request = TakeMediaRequest();
        // An assertion and not an expectation, because the lines below read through the optional,
        // which must not be empty then.
        ASSERT_TRUE(request.has_value()) << static_cast<int>(e.kind);
        EXPECT_EQ(request->kind, e.kind);
        EXPECT_EQ(request->microseconds, e.microseconds);
        EXPECT_EQ(request->trackId, e.trackId);
        // Exact comparison works here because the bus carries a double bit for bit, with no
        // rounding on the way.
        EXPECT_EQ(request->volume, e.volume);
        EXPECT_EQ(request->on, e.on);
    }
    EXPECT_FALSE(TakeMediaRequest().has_value());
    // Reads leave the player as it was: the published state still answers.
    EXPECT_EQ(Get(kPlayer, "Volume").toDouble(), 0.0);
    // "Playlist" was asked for above, yet the property still says "None": a write only queues a
    // request, and the value changes when the program publishes a new state.
    EXPECT_EQ(Get(kPlayer, "LoopStatus").toString(), "None");
}

// Nothing is converted to the type a property or an argument has, and nothing we cannot honour is
// taken quietly: each such call is refused with the error a client can act on, and queues nothing.
TEST_F(MediaControlsOnBus, CallsOfTheWrongShapeOrThatCannotBeHonouredAreRefused) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    const QString player = QLatin1String(kPlayer);
    const QString properties = QLatin1String(kProperties);
    const auto set = [&](const char* property, const QVariant& value) {
        return Set(property, value);
    };
    struct Case {
        const char* what;
        // Held as a function so that each call is made inside the loop, one at a time, after the
        // bus and the player are up.
        std::function<QDBusMessage()> call;
        const char* error;
    };
    const Case cases[] = {
        {"Shuffle <'no'>", [&] { return set("Shuffle", QStringLiteral("no")); }, "InvalidArgs"},
        {"Shuffle <int32 1>", [&] { return set("Shuffle", 1); }, "InvalidArgs"},
        {"Volume <int32 1>", [&] { return set("Volume", 1); }, "InvalidArgs"},
        {"Volume <'x'>", [&] { return set("Volume", QStringLiteral("x")); }, "InvalidArgs"},
        {"Volume NaN", [&] { return set("Volume", std::nan("")); }, "InvalidArgs"},
        {"LoopStatus <true>", [&] { return set("LoopStatus", true); }, "InvalidArgs"},
        {"LoopStatus <objectpath>",
         [&] { return set("LoopStatus", QVariant::fromValue(QDBusObjectPath("/None"))); },
         "InvalidArgs"},
        {"LoopStatus 'Sometimes'", [&] { return set("LoopStatus", QStringLiteral("Sometimes")); },
         "InvalidArgs"},
        {"LoopStatus 'Track'", [&] { return set("LoopStatus", QStringLiteral("Track")); },
         "NotSupported"},
        {"Rate 0.5", [&] { return set("Rate", 0.5); }, "InvalidArgs"},
        {"Rate <int32 0>", [&] { return set("Rate", 0); }, "InvalidArgs"},
        {"CanPlay, read only", [&] { return set("CanPlay", true); }, "PropertyReadOnly"},
        {"a property we lack", [&] { return set("Brightness", 0.5); }, "UnknownProperty"},
        {"Get from another interface",
         [&] {
             // The foreign interface is an argument of Get and not the interface the message is
             // addressed to, so the call does reach the player's property code and is refused
             // there.
             return Call(properties, QStringLiteral("Get"),
                         {QStringLiteral("org.example.Other"), QStringLiteral("Volume")});
         },
         "UnknownInterface"},
        {"Get with one argument",
         [&] { return Call(properties, QStringLiteral("Get"), {QLatin1String(kPlayer)}); },
         "InvalidArgs"},
        {"Seek 's'", [&] { return Call(player, QStringLiteral("Seek"), {QStringLiteral("5")}); },
         "InvalidArgs"},
        {"Seek int32", [&] { return Call(player, QStringLiteral("Seek"), {5}); }, "InvalidArgs"},
        {"Seek without its offset", [&] { return Call(player, QStringLiteral("Seek")); },
         "InvalidArgs"},
        {"SetPosition (x, o)",
         [&] {
             // Both arguments have a valid type but stand in the wrong order, so this fails only
             // if the signature is checked as a whole.
             return Call(player, QStringLiteral("SetPosition"),
                         {QVariant::fromValue(qlonglong{1}),
                          QVariant::fromValue(QDBusObjectPath("/org/zolva/Player/Track/1"))});
         },
         "InvalidArgs"},
        {"Next with an argument", [&] { return Call(player, QStringLiteral("Next"), {true}); },
         "InvalidArgs"},
        {"OpenUri",
         [&] { return Call(player, QStringLiteral("OpenUri"), {QStringLiteral("file:///a.ogg")}); },
         "NotSupported"},
        {"a method we lack", [&] { return Call(player, QStringLiteral("Rewind")); },
         "UnknownMethod"},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = c.call();
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.what;
        // The table holds just the last part of the name; "InvalidArgs" stands for
        // org.freedesktop.DBus.Error.InvalidArgs. The exact name is compared because clients
        // decide by it.
        EXPECT_EQ(reply.errorName().toStdString(),
                  std::string("org.freedesktop.DBus.Error.") + c.error)
            << c.what << ": " << reply.errorMessage().toStdString();
    }
    EXPECT_FALSE(TakeMediaRequest().has_value()) << "a refused call queues nothing";
    EXPECT_FALSE(Get(kPlayer, "Shuffle").toBool());
    EXPECT_EQ(Get(kPlayer, "LoopStatus").toString(), "None");
}

// A client that calls faster than the player takes the requests learns which were dropped.
TEST_F(MediaControlsOnBus, MoreRequestsThanTheQueueHoldsAreRefusedNotDropped) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < 100; ++i) {
        QDBusMessage next = QDBusMessage::createMethodCall(
            QString::fromStdString(MediaControlsBusName()), QLatin1String(kPath),
            QLatin1String(kPlayer), QStringLiteral("Next"));
        // All hundred are sent without waiting for an answer, and the test takes nothing from the
        // queue until the replies are counted, so the queue is bound to fill up.
        calls.push_back(client->asyncCall(next, 5000));
    }
    PumpUntil([&] {
        return std::all_of(calls.begin(), calls.end(),
                           [](const QDBusPendingCall& call) { return call.isFinished(); });
    });
    int accepted = 0;
    int refused = 0;
    for (const QDBusPendingCall& call : calls) {
        // A call without an answer, or with some other error, is counted on neither side, and then
        // the sum below doesn't come to 100.
        const QDBusMessage reply = call.reply();
        if (reply.type() == QDBusMessage::ReplyMessage) {
            ++accepted;
        } else if (reply.errorName() == "org.freedesktop.DBus.Error.LimitsExceeded") {
            ++refused;
        }
    }
    EXPECT_EQ(accepted, static_cast<int>(kMostMediaRequestsWaiting));
    // With room for 64 requests, 36 of the 100 calls are refused.
    EXPECT_EQ(refused, 100 - accepted);
    EXPECT_EQ(Get(kPlayer, "PlaybackStatus").toString(), "Stopped") << "reads still answer";
    int waiting = 0;
    while (TakeMediaRequest()) {
        ++waiting;
    }
    EXPECT_EQ(waiting, accepted) << "each accepted request is carried out, no other";
    EXPECT_EQ(Call(QLatin1String(kPlayer), QStringLiteral("Next")).type(),
              QDBusMessage::ReplyMessage)
        << "once taken, there is room again";
}

// Quit while a question is open: the question is closed as Escape closes it, so that the
// program gets to take the Quit, as it does for SIGTERM.
TEST_F(MediaControlsOnBus, QuitClosesAnOpenQuestionUnanswered) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    // MessageBox holds this thread until the box is closed, so the Quit has to be sent from a
    // timer that fires within the box's own event loop. The delay lets the box open first. The
    // reply isn't waited for.
    QTimer::singleShot(200, [this] {
        QDBusMessage quit = QDBusMessage::createMethodCall(
            QString::fromStdString(MediaControlsBusName()), QLatin1String(kPath),
            QLatin1String(kRoot), QStringLiteral("Quit"));
        client->asyncCall(quit);
    });
    // Should the box stay open, the case fails instead of waiting for the test's time limit.
    const ModalWatchdog watchdog;
    // A yes/no question closed without an answer counts as No. The Quit does two things: it closes
    // the box, and it stays in the queue for the program to take, which is checked below.
    EXPECT_EQ(MessageBox(nullptr, "Replace?", "Zolva Player", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_FALSE(watchdog.Fired()) << "the box waited for an answer";
    const auto request = TakeMediaRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, MediaRequestKind::Quit);
}

// What introspection tells a client: every property with its type and access, every method with
// its arguments' types, and Seeked.
TEST_F(MediaControlsOnBus, IntrospectionTellsEachPropertyMethodAndSignal) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    const QDBusMessage reply =
        Call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    const QString xml = reply.arguments().value(0).toString();
    // Each interface's part of the text, so that a line is looked for where it belongs.
    const auto part = [&](const char* interface) {
        const qsizetype start =
            xml.indexOf(QStringLiteral("<interface name=\"%1\">").arg(interface));
        return start < 0 ? QString() : xml.mid(start, xml.indexOf("</interface>", start) - start);
    };
    struct Line {
        const char* interface;
        const char* text;
    };
    // The lines are compared as text, including the order of the attributes. Where an entry runs
    // over several lines, the line breaks and the six spaces before each argument have to match
    // the player's XML as well.
    const Line lines[] = {
        {kRoot, R"(<property name="CanQuit" type="b" access="read"/>)"},
        {kRoot, R"(<property name="CanRaise" type="b" access="read"/>)"},
        {kRoot, R"(<property name="HasTrackList" type="b" access="read"/>)"},
        {kRoot, R"(<property name="Identity" type="s" access="read"/>)"},
        {kRoot, R"(<property name="DesktopEntry" type="s" access="read"/>)"},
        {kRoot, R"(<property name="SupportedUriSchemes" type="as" access="read"/>)"},
        {kRoot, R"(<property name="SupportedMimeTypes" type="as" access="read"/>)"},
        {kRoot, R"(<method name="Raise">)"},
        {kRoot, R"(<method name="Quit">)"},
        {kPlayer, R"(<property name="PlaybackStatus" type="s" access="read"/>)"},
        {kPlayer, R"(<property name="LoopStatus" type="s" access="readwrite"/>)"},
        {kPlayer, R"(<property name="Rate" type="d" access="readwrite"/>)"},
        {kPlayer, R"(<property name="MinimumRate" type="d" access="read"/>)"},
        {kPlayer, R"(<property name="MaximumRate" type="d" access="read"/>)"},
        {kPlayer, R"(<property name="Shuffle" type="b" access="readwrite"/>)"},
        {kPlayer, R"(<property name="Metadata" type="a{sv}" access="read"/>)"},
        {kPlayer, R"(<property name="Volume" type="d" access="readwrite"/>)"},
        {kPlayer, R"(<property name="Position" type="x" access="read"/>)"},
        {kPlayer, R"(<property name="CanGoNext" type="b" access="read"/>)"},
        {kPlayer, R"(<property name="CanGoPrevious" type="b" access="read"/>)"},
        {kPlayer, R"(<property name="CanPlay" type="b" access="read"/>)"},
        {kPlayer, R"(<property name="CanPause" type="b" access="read"/>)"},
        {kPlayer, R"(<property name="CanSeek" type="b" access="read"/>)"},
        {kPlayer, R"(<property name="CanControl" type="b" access="read"/>)"},
        {kPlayer, R"(<method name="Seek">
      <arg name="Offset" type="x" direction="in"/>)"},
        {kPlayer, R"(<method name="SetPosition">
      <arg name="TrackId" type="o" direction="in"/>
      <arg name="Position" type="x" direction="in"/>)"},
        {kPlayer, R"(<method name="OpenUri">
      <arg name="Uri" type="s" direction="in"/>)"},
        {kPlayer, R"(<signal name="Seeked">
      <arg name="Position" type="x" direction="out"/>)"},
    };
    for (const Line& line : lines) {
        EXPECT_TRUE(part(line.interface).contains(QLatin1String(line.text)))
            << line.interface << ": " << line.text;
    }
    for (const char* method : {"Next", "Previous", "Pause", "PlayPause", "Stop", "Play"}) {
        // The closing tag must follow directly, so a method that listed an argument would not
        // match.
        EXPECT_TRUE(part(kPlayer).contains(
            QStringLiteral("<method name=\"%1\">\n    </method>").arg(QLatin1String(method))))
            << method;
    }
    EXPECT_TRUE(xml.contains(QStringLiteral("org.freedesktop.DBus.Properties")));
    // Each property introspection names is one GetAll gives.
    for (const char* interface : {kRoot, kPlayer}) {
        const QDBusMessage all = Call(QLatin1String(kProperties), QStringLiteral("GetAll"),
                                      {QString::fromLatin1(interface)});
        ASSERT_FALSE(all.arguments().isEmpty());
        const QVariantMap values = MapOf(all.arguments().front());
        // Compares numbers per interface, which catches a property added to the description but
        // not to GetAll, or the other way round. The names themselves are checked by the table
        // above.
        EXPECT_EQ(static_cast<qsizetype>(part(interface).count(QStringLiteral("<property "))),
                  values.size())
            << interface;
    }
}

TEST_F(MediaControlsOnBus, PublishedStateIsReadAndItsChangesAnnounced) {
    ASSERT_TRUE(StartMediaControls(kInfo));
    SignalLog log;
    // No sender is named, so signals from any connection match by path, interface and name; on
    // this private bus only the player sends them. The result is asserted because a slot text that
    // doesn't fit shows up only here, at run time.
    ASSERT_TRUE(client->connect(QString(), QLatin1String(kPath), QLatin1String(kProperties),
                                QStringLiteral("PropertiesChanged"), &log,
                                SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList))));
    ASSERT_TRUE(client->connect(QString(), QLatin1String(kPath), QLatin1String(kPlayer),
                                QStringLiteral("Seeked"), &log, SLOT(OnSeeked(qlonglong))));
    // The match rules reach the bus before anything is published.
    Get(kPlayer, "PlaybackStatus");

    MediaState state;
    state.status = MediaStatus::Playing;
    state.track = {"/org/zolva/Player/Track/1", "Evening Walk", "file:///music/evening%20walk.ogg",
                   25'000'000};
    state.volume = 0.7;
    state.canGoNext = state.canGoPrevious = state.canPlay = state.canPause = state.canSeek = true;
    // One call changes many fields at once and is expected to give a single signal that carries
    // them together.
    PublishMediaState(state);
    PumpUntil([&] { return !log.changed.empty(); });
    ASSERT_EQ(log.changed.size(), 1u);
    const QVariantMap first = log.changed.front();
    EXPECT_EQ(first.value("PlaybackStatus").toString(), "Playing");
    EXPECT_EQ(first.value("Volume").toDouble(), 0.7);
    EXPECT_TRUE(first.value("CanSeek").toBool());
    EXPECT_FALSE(first.contains("LoopStatus"));  // unchanged: not announced
    EXPECT_FALSE(first.contains("Shuffle"));
    EXPECT_EQ(MapOf(first.value("Metadata")).value("xesam:title").toString(), "Evening Walk");

    // Read back with the types clients expect: trackid an object path, length an int64.
    const QVariantMap metadata = MapOf(Get(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/zolva/Player/Track/1");
    // The type is checked apart from the value, since toLongLong would also convert an int32 or a
    // string and hide a wrong type on the bus.
    EXPECT_EQ(metadata.value("mpris:length").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 25'000'000);
    EXPECT_EQ(metadata.value("xesam:url").toString(), "file:///music/evening%20walk.ogg");
    EXPECT_EQ(Get(kPlayer, "PlaybackStatus").toString(), "Playing");

    // The same state again is no change; one field is announced alone.
    PublishMediaState(state);
    state.loopPlaylist = true;
    PublishMediaState(state);
    PumpUntil([&] { return log.changed.size() >= 2; });
    // The bus keeps the order of messages from one sender, so a signal sent before this reply also
    // arrives before it.
    Get(kPlayer, "PlaybackStatus");  // a round trip: any stray signal has arrived by now
    QCoreApplication::processEvents();
    ASSERT_EQ(log.changed.size(), 2u);
    EXPECT_EQ(log.changed[1].keys(), QStringList{"LoopStatus"});
    EXPECT_EQ(log.changed[1].value("LoopStatus").toString(), "Playlist");

    // The position is asked of the source at each read, never announced; a seek is.
    EXPECT_EQ(Get(kPlayer, "Position").toLongLong(), 0) << "no source yet";
    // Being static, it can be read by the lambda without a capture, and changing it moves the
    // position without telling the player.
    static std::int64_t sourcePosition = 3'500'000;
    SetMediaPositionSource([] { return sourcePosition; });
    EXPECT_EQ(Get(kPlayer, "Position").toLongLong(), 3'500'000);
    sourcePosition = 3'600'000;  // playback went on, with nothing published
    EXPECT_EQ(Get(kPlayer, "Position").toLongLong(), 3'600'000);
    sourcePosition = 9'000'000;
    // The source is moved before the seek is announced, so a client that reads Position on hearing
    // the signal gets the same 9,000,000.
    AnnounceSeek(9'000'000);
    PumpUntil([&] { return !log.seeks.empty(); });
    ASSERT_EQ(log.seeks.size(), 1u);
    EXPECT_EQ(log.seeks.front(), 9'000'000);
    EXPECT_EQ(Get(kPlayer, "Position").toLongLong(), 9'000'000);
    // Still two: neither the moving position nor the seek caused a PropertiesChanged.
    EXPECT_EQ(log.changed.size(), 2u);
    SetMediaPositionSource(nullptr);

    // No track: the reserved id alone.
    state.track = {};
    PublishMediaState(state);
    const QVariantMap none = MapOf(Get(kPlayer, "Metadata"));
    EXPECT_EQ(none.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // Title, address and length of the earlier track must be gone and not left behind as empty
    // values; the id remains because MPRIS has a fixed path that stands for no track.
    EXPECT_EQ(none.size(), 1);
}

}  // namespace

#include "media_controls_test.moc"
