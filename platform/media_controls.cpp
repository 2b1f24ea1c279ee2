// MPRIS 2 over QtDBus: one object that answers every call itself, from two tables (the methods
// and the properties), so that no argument or value is converted to another type on the way in; a
// queue of requests; the published state.
//
// 1. A call whose interface and name are ours finds its row in kMethods; other calls (the
//    introspection, org.freedesktop.DBus.Peer, foreign interfaces) are left to Qt and libdbus.
// 2. Its arguments' signature must be the row's exactly, else InvalidArgs.
// 3. The row answers: Properties.Get/GetAll/Set look the property up in kProperties (a write
//    checks the value's own type); the others queue a request.
// 4. The answer goes back at once: values, or the error with a line saying why.

#include "platform/media_controls.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/quit_signals.h"

namespace {

// Lets desktop media controls steer the player over the session bus and tells them its state.
// StartMediaControls opens a connection, registers the object and claims a name; from then on
// handleMessage turns each call it knows into an Answer. Requests wait in a queue until the
// program fetches them with TakeMediaRequest, so nothing is carried out inside a bus call. State
// flows the other way: PublishMediaState keeps a copy, which property reads answer from, and
// signals what changed. All of it shares one Controls record that has no lock, so its users have
// to stay on one thread.
constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
constexpr char kNamePrefix[] = "org.mpris.MediaPlayer2.";
// Qt's name for the connection inside this process; the bus never sees it. Bus() finds the
// connection again by it, and it keeps this connection apart from Qt's shared session bus.
constexpr char kConnectionName[] = "zolva-media-controls";
// MPRIS sets this path aside for "no current track". An object path may not be empty, so an empty
// id cannot be sent in its place.
constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// Owns the bus object, which must be unregistered before it is destroyed. busName stays empty
// until the bus has granted a name, and StartMediaControls uses that to tell whether either name
// was won.
struct Controls {
    MediaPlayerInfo info;
    MediaState state;
    MediaPositionSource positionSource = nullptr;
    std::deque<MediaRequest> requests;
    std::unique_ptr<QDBusVirtualObject> object;
    QString busName;
    bool active = false;
};

Controls& TheControls() {
    // Built at the first call, so it is ready however early another static asks for it.
    static Controls controls;
    return controls;
}

const MediaState& State() {
    return TheControls().state;
}

// A QDBusConnection is a light handle, so looking it up by name each time costs little and leaves
// no copy to drop at the end.
QDBusConnection Bus() {
    return QDBusConnection(QString::fromLatin1(kConnectionName));
}

// When the queue is full the new request is lost and the older ones keep their places; false tells
// the caller so.
bool Queue(const MediaRequest& request) {
    auto& requests = TheControls().requests;
    if (requests.size() >= kMostMediaRequestsWaiting) {
        return false;
    }
    requests.push_back(request);
    return true;
}

// True from the moment a Quit is queued until it is taken or the queue is cleared. Quit hands this
// function on as the condition for closing modals.
bool QuitWaits() {
    const auto& requests = TheControls().requests;
    return std::any_of(requests.begin(), requests.end(), [](const MediaRequest& request) {
        return request.kind == MediaRequestKind::Quit;
    });
}

QString StatusText(MediaStatus status) {
    switch (status) {
        case MediaStatus::Playing:
            return QStringLiteral("Playing");
        case MediaStatus::Paused:
            return QStringLiteral("Paused");
        case MediaStatus::Stopped:
            break;
    }
    return QStringLiteral("Stopped");
}

// There are two answers because the state knows only whether the playlist loops; "Track" is
// refused on writing for the same reason.
QString LoopText(bool loopPlaylist) {
    return loopPlaylist ? QStringLiteral("Playlist") : QStringLiteral("None");
}

// With no track the map holds the reserved id alone, so clients drop the old title and address
// instead of keeping them.
QVariantMap Metadata(const MediaTrack& track) {
    QVariantMap map;
    if (track.trackId.empty()) {
        map.insert(QStringLiteral("mpris:trackid"),
                   QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kNoTrack))));
        return map;
    }
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QString::fromStdString(track.trackId))));
    map.insert(QStringLiteral("xesam:title"), QString::fromStdString(track.title));
    map.insert(QStringLiteral("xesam:url"), QString::fromStdString(track.url));
    // A length of 0 or less is left out, so clients see no length instead of a track of no
    // duration. The cast to qlonglong makes it the 64-bit integer that MPRIS asks for.
    if (track.lengthMicroseconds > 0) {
        map.insert(QStringLiteral("mpris:length"),
                   QVariant::fromValue(static_cast<qlonglong>(track.lengthMicroseconds)));
    }
    return map;
}

// The player properties that differ between two states, under their bus names.
QVariantMap ChangedProperties(const MediaState& before, const MediaState& after) {
    QVariantMap changed;
    // Position is not among these, as MPRIS does not announce it this way; AnnounceSeek tells of
    // jumps. A property whose value can change needs a line here besides its row in kProperties,
    // or clients keep showing the old value.
    auto note = [&](bool differs, const char* name, const QVariant& value) {
        if (differs) {
            changed.insert(QString::fromLatin1(name), value);
        }
    };
    note(before.status != after.status, "PlaybackStatus", StatusText(after.status));
    note(!(before.track == after.track), "Metadata", Metadata(after.track));
    note(before.volume != after.volume, "Volume", after.volume);
    note(before.loopPlaylist != after.loopPlaylist, "LoopStatus", LoopText(after.loopPlaylist));
    note(before.shuffle != after.shuffle, "Shuffle", after.shuffle);
    note(before.canGoNext != after.canGoNext, "CanGoNext", after.canGoNext);
    note(before.canGoPrevious != after.canGoPrevious, "CanGoPrevious", after.canGoPrevious);
    note(before.canPlay != after.canPlay, "CanPlay", after.canPlay);
    note(before.canPause != after.canPause, "CanPause", after.canPause);
    note(before.canSeek != after.canSeek, "CanSeek", after.canSeek);
    return changed;
}

// What a call is answered with: its values, or an error and why.
struct Answer {
    QVariantList values;
    // When this is set, handleMessage sends the error with why and leaves values unused.
    std::optional<QDBusError::ErrorType> error;
    QString why;
};

// Without values the reply is empty, but it is still sent and tells the caller that the call was
// accepted.
Answer Done(QVariantList values = {}) {
    return {std::move(values), std::nullopt, {}};
}

Answer Refused(QDBusError::ErrorType error, const QString& why) {
    return {{}, error, why};
}

// Success means that the request is waiting, not that the player has acted on it.
Answer Queued(const MediaRequest& request) {
    if (!Queue(request)) {
        return Refused(
            QDBusError::LimitsExceeded,
            QStringLiteral("%1 requests wait for the player already; this one is dropped")
                .arg(kMostMediaRequestsWaiting));
    }
    return Done();
}

Answer Queued(MediaRequestKind kind) {
    MediaRequest request;
    request.kind = kind;
    return Queued(request);
}

// A written value of exactly type T (D-Bus gives each basic type its own); none for another type.
template <typename T>
std::optional<T> Exactly(const QVariant& value) {
    // Comparing the types first keeps QVariant from converting: a Volume sent as the integer 1, or
    // as the text "1", is refused instead of being read as 1.0.
    if (value.metaType() != QMetaType::fromType<T>()) {
        return std::nullopt;
    }
    return value.value<T>();
}

Answer WrongType(const char* name, const char* type) {
    return Refused(QDBusError::InvalidArgs, QStringLiteral("%1 takes a value of type %2")
                                                .arg(QLatin1String(name), QLatin1String(type)));
}

// Checks the type, then the value. "Track" is a valid MPRIS value that this player lacks, so it
// gets NotSupported, while an unknown word gets InvalidArgs.
Answer WriteLoopStatus(const QVariant& value) {
    const std::optional<QString> text = Exactly<QString>(value);
    if (!text) {
        return WrongType("LoopStatus", "s");
    }
    if (*text == QLatin1String("Track")) {
        return Refused(QDBusError::NotSupported, QStringLiteral("only the whole playlist loops"));
    }
    if (*text != QLatin1String("Playlist") && *text != QLatin1String("None")) {
        return Refused(QDBusError::InvalidArgs,
                       QStringLiteral("LoopStatus is None, Track or Playlist"));
    }
    MediaRequest request;
    request.kind = MediaRequestKind::SetLoop;
    request.on = *text == QLatin1String("Playlist");
    return Queued(request);
}

// The player plays at its own rate only; a rate of 0.0 asks for a pause.
Answer WriteRate(const QVariant& value) {
    const std::optional<double> rate = Exactly<double>(value);
    if (!rate) {
        return WrongType("Rate", "d");
    }
    if (*rate == 0.0) {
        return Queued(MediaRequestKind::Pause);
    }
    // Writing 1.0 succeeds without queuing anything, since that is the rate already. NaN differs
    // from both numbers and so is refused here.
    if (*rate != 1.0) {
        return Refused(QDBusError::InvalidArgs, QStringLiteral("the only rate is 1.0"));
    }
    return Done();
}

Answer WriteShuffle(const QVariant& value) {
    const std::optional<bool> on = Exactly<bool>(value);
    if (!on) {
        return WrongType("Shuffle", "b");
    }
    MediaRequest request;
    request.kind = MediaRequestKind::SetShuffle;
    request.on = *on;
    return Queued(request);
}

Answer WriteVolume(const QVariant& value) {
    const std::optional<double> volume = Exactly<double>(value);
    if (!volume) {
        return WrongType("Volume", "d");
    }
    // Only NaN is turned away; a volume below 0 or above 1 is queued just as it came.
    if (std::isnan(*volume)) {
        return Refused(QDBusError::InvalidArgs, QStringLiteral("the volume is no number"));
    }
    MediaRequest request;
    request.kind = MediaRequestKind::SetVolume;
    request.volume = *volume;
    return Queued(request);
}

// read and write are plain function pointers, so the rows can hold lambdas without captures only;
// these reach the state through TheControls().
struct Property {
    const char* interface;
    const char* name;
    const char* type;  // its D-Bus signature, as introspection tells it
    QVariant (*read)();
    Answer (*write)(const QVariant& value);  // none: read only
};

// No name occurs twice, even across the two interfaces, which is what lets a lookup without an
// interface find the right row. With a repeated name the first row would win.
const Property kProperties[] = {
    {kRootInterface, "CanQuit", "b", [] { return QVariant(true); }, nullptr},
    {kRootInterface, "CanRaise", "b", [] { return QVariant(true); }, nullptr},
    {kRootInterface, "HasTrackList", "b", [] { return QVariant(false); }, nullptr},
    {kRootInterface, "Identity", "s",
     [] { return QVariant(QString::fromStdString(TheControls().info.identity)); }, nullptr},
    {kRootInterface, "DesktopEntry", "s",
     [] { return QVariant(QString::fromStdString(TheControls().info.desktopEntry)); }, nullptr},
    // Nothing is opened from the bus.
    {kRootInterface, "SupportedUriSchemes", "as", [] { return QVariant(QStringList()); }, nullptr},
    {kRootInterface, "SupportedMimeTypes", "as", [] { return QVariant(QStringList()); }, nullptr},
    {kPlayerInterface, "PlaybackStatus", "s", [] { return QVariant(StatusText(State().status)); },
     nullptr},
    {kPlayerInterface, "LoopStatus", "s", [] { return QVariant(LoopText(State().loopPlaylist)); },
     WriteLoopStatus},
    {kPlayerInterface, "Rate", "d", [] { return QVariant(1.0); }, WriteRate},
    {kPlayerInterface, "MinimumRate", "d", [] { return QVariant(1.0); }, nullptr},
    {kPlayerInterface, "MaximumRate", "d", [] { return QVariant(1.0); }, nullptr},
    {kPlayerInterface, "Shuffle", "b", [] { return QVariant(State().shuffle); }, WriteShuffle},
    {kPlayerInterface, "Metadata", "a{sv}", [] { return QVariant(Metadata(State().track)); },
     nullptr},
    {kPlayerInterface, "Volume", "d", [] { return QVariant(State().volume); }, WriteVolume},
    // Read at the moment it is asked for: a menu or dialog may hold the program's tick meanwhile.
    {kPlayerInterface, "Position", "x",
     [] {
         // Without a source the position is 0.
         const MediaPositionSource source = TheControls().positionSource;
         return QVariant::fromValue(static_cast<qlonglong>(source != nullptr ? source() : 0));
     },
     nullptr},
    {kPlayerInterface, "CanGoNext", "b", [] { return QVariant(State().canGoNext); }, nullptr},
    {kPlayerInterface, "CanGoPrevious", "b", [] { return QVariant(State().canGoPrevious); },
     nullptr},
    {kPlayerInterface, "CanPlay", "b", [] { return QVariant(State().canPlay); }, nullptr},
    {kPlayerInterface, "CanPause", "b", [] { return QVariant(State().canPause); }, nullptr},
    {kPlayerInterface, "CanSeek", "b", [] { return QVariant(State().canSeek); }, nullptr},
    {kPlayerInterface, "CanControl", "b", [] { return QVariant(true); }, nullptr},
};

// The Properties interface is left out on purpose: it has no rows in kProperties, and
// handleMessage tests for it separately.
bool OurInterface(const QString& interface) {
    return interface == QLatin1String(kRootInterface) ||
           interface == QLatin1String(kPlayerInterface);
}

// The property of a name in an interface (an empty interface: in either of ours).
const Property* FindProperty(const QString& interface, const QString& name) {
    for (const Property& property : kProperties) {
        if ((interface.isEmpty() || interface == QLatin1String(property.interface)) &&
            name == QLatin1String(property.name)) {
            return &property;
        }
    }
    // A row that is found lives in a static table, so the pointer stays valid; null means that no
    // row matched.
    return nullptr;
}

// Tells a wrong interface from a wrong name. An empty interface names nothing wrong, so it ends in
// UnknownProperty.
Answer NoSuchProperty(const QString& interface, const QString& name) {
    if (!interface.isEmpty() && !OurInterface(interface)) {
        return Refused(QDBusError::UnknownInterface,
                       QStringLiteral("no interface %1 here").arg(interface));
    }
    return Refused(QDBusError::UnknownProperty, QStringLiteral("no property %1 here").arg(name));
}

// Indexes the arguments without counting them, relying on handleMessage to have matched the
// signature first; the other handlers that read arguments do the same.
Answer GetProperty(const QDBusMessage& call) {
    const QString interface = call.arguments().at(0).toString();
    const QString name = call.arguments().at(1).toString();
    const Property* property = FindProperty(interface, name);
    if (property == nullptr) {
        return NoSuchProperty(interface, name);
    }
    // Get must answer with a D-Bus variant. Without the QDBusVariant wrapper the bare value would
    // go out, and the reply would have another signature.
    return Done({QVariant::fromValue(QDBusVariant(property->read()))});
}

Answer GetAllProperties(const QDBusMessage& call) {
    const QString interface = call.arguments().at(0).toString();
    if (!interface.isEmpty() && !OurInterface(interface)) {
        return NoSuchProperty(interface, {});
    }
    // A QVariantMap travels as a{sv}, and Qt wraps its values as variants itself, so read() goes
    // in unwrapped here, unlike in GetProperty.
    QVariantMap all;
    for (const Property& property : kProperties) {
        if (interface.isEmpty() || interface == QLatin1String(property.interface)) {
            all.insert(QString::fromLatin1(property.name), property.read());
        }
    }
    return Done({all});
}

Answer SetProperty(const QDBusMessage& call) {
    const QString interface = call.arguments().at(0).toString();
    const QString name = call.arguments().at(1).toString();
    const Property* property = FindProperty(interface, name);
    if (property == nullptr) {
        return NoSuchProperty(interface, name);
    }
    // Asked before the value is looked at, so writing a read-only property gets this error
    // whatever type was sent.
    if (property->write == nullptr) {
        return Refused(QDBusError::PropertyReadOnly, QStringLiteral("%1 is read only").arg(name));
    }
    // Takes the value out of its D-Bus variant, so that the writer sees the type the client really
    // sent.
    return property->write(call.arguments().at(2).value<QDBusVariant>().variant());
}

// The modals are dealt with only once the request is in the queue. Were the order turned round,
// QuitWaits would find no Quit waiting.
Answer Quit(const QDBusMessage&) {
    Answer answer = Queued(MediaRequestKind::Quit);
    if (!answer.error) {
        platform_internal::CloseModalsWhile(QuitWaits);
    }
    return answer;
}

Answer Seek(const QDBusMessage& call) {
    MediaRequest request;
    request.kind = MediaRequestKind::Seek;
    // A signed offset, since MPRIS seeks relative to the current position: -5000000 means five
    // seconds back. Nothing is checked against the track's length here.
    request.microseconds = call.arguments().at(0).toLongLong();
    return Queued(request);
}

Answer SetPosition(const QDBusMessage& call) {
    MediaRequest request;
    request.kind = MediaRequestKind::SetPosition;
    // The track id travels with the position because MPRIS wants the call ignored once another
    // track is current; whoever takes the request can compare the two.
    request.trackId = call.arguments().at(0).value<QDBusObjectPath>().path().toStdString();
    request.microseconds = call.arguments().at(1).toLongLong();
    return Queued(request);
}

// A template over the kind yields a separate plain function for each, which fits Method::run where
// a lambda capturing the kind would not.
template <MediaRequestKind kind>
Answer Request(const QDBusMessage&) {
    return Queued(kind);
}

// signature is compared whole with the call's own and is also read letter by letter for
// introspection, so it has to match what run takes out of the arguments.
struct Method {
    const char* interface;
    const char* name;
    const char* signature;      // one letter per argument: each type here is a single one
    const char* argumentNames;  // as introspection tells them, separated by commas
    Answer (*run)(const QDBusMessage& call);
};

// Names are unique across the interfaces here as well, so a call that names no interface still
// finds one row. The Properties rows have no argument names because introspection does not list
// that interface from this table.
const Method kMethods[] = {
    {kPropertiesInterface, "Get", "ss", "", GetProperty},
    {kPropertiesInterface, "GetAll", "s", "", GetAllProperties},
    {kPropertiesInterface, "Set", "ssv", "", SetProperty},
    {kRootInterface, "Raise", "", "", Request<MediaRequestKind::Raise>},
    {kRootInterface, "Quit", "", "", Quit},
    {kPlayerInterface, "Next", "", "", Request<MediaRequestKind::Next>},
    {kPlayerInterface, "Previous", "", "", Request<MediaRequestKind::Previous>},
    {kPlayerInterface, "Pause", "", "", Request<MediaRequestKind::Pause>},
    {kPlayerInterface, "PlayPause", "", "", Request<MediaRequestKind::PlayPause>},
    {kPlayerInterface, "Stop", "", "", Request<MediaRequestKind::Stop>},
    {kPlayerInterface, "Play", "", "", Request<MediaRequestKind::Play>},
    {kPlayerInterface, "Seek", "x", "Offset", Seek},
    {kPlayerInterface, "SetPosition", "ox", "TrackId,Position", SetPosition},
    // Nothing is opened from the bus (SupportedUriSchemes is empty).
    {kPlayerInterface, "OpenUri", "s", "Uri",
     [](const QDBusMessage&) {
         return Refused(QDBusError::NotSupported, QStringLiteral("nothing is opened from the bus"));
     }},
};

// The interfaces as introspection shows them, from the two tables. Qt adds the standard ones.
QString IntrospectionXml() {
    QString xml;
    for (const char* interface : {kRootInterface, kPlayerInterface}) {
        xml += QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(interface));
        for (const Property& property : kProperties) {
            // The string_view makes this compare the text; two char pointers would be compared by
            // address.
            if (std::string_view(property.interface) == interface) {
                xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"%3\"/>\n")
                           .arg(QLatin1String(property.name), QLatin1String(property.type),
                                property.write != nullptr ? QStringLiteral("readwrite")
                                                          : QStringLiteral("read"));
            }
        }
        for (const Method& method : kMethods) {
            if (std::string_view(method.interface) != interface) {
                continue;
            }
            xml += QStringLiteral("    <method name=\"%1\">\n").arg(QLatin1String(method.name));
            // An empty list of names gives no entries at all, so methods without arguments get no
            // arg lines.
            const QStringList names =
                QString::fromLatin1(method.argumentNames).split(u',', Qt::SkipEmptyParts);
            // The i-th name goes with the i-th letter: "TrackId,Position" and "ox" give TrackId
            // the type o and Position the type x. There must be no more names than letters.
            for (qsizetype i = 0; i < names.size(); ++i) {
                xml += QStringLiteral("      <arg name=\"%1\" type=\"%2\" direction=\"in\"/>\n")
                           .arg(names[i], QChar::fromLatin1(method.signature[i]));
            }
            xml += QStringLiteral("    </method>\n");
        }
        if (std::string_view(interface) == kPlayerInterface) {
            xml += QStringLiteral(
                "    <signal name=\"Seeked\">\n"
                "      <arg name=\"Position\" type=\"x\" direction=\"out\"/>\n"
                "    </signal>\n");
        }
        xml += QStringLiteral("  </interface>\n");
    }
    return xml;
}

// Holds no state of its own: both functions work from the tables and the shared record, so it can
// be destroyed and made anew at each start.
class MediaObject : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return IntrospectionXml(); }

    // Returning true tells Qt that the call is dealt with, false that Qt should answer it. D-Bus
    // lets a caller leave out the interface, and then the name alone chooses the row.
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
        const QString interface = call.interface();
        const Method* method = nullptr;
        for (const Method& row : kMethods) {
            if ((interface.isEmpty() || interface == QLatin1String(row.interface)) &&
                call.member() == QLatin1String(row.name)) {
                method = &row;
                break;
            }
        }
        Answer answer;
        if (method != nullptr) {
            // Has to come before run: the handlers index and convert their arguments without
            // checks of their own. GetAll called without an argument, for instance, stops here
            // with InvalidArgs.
            answer = call.signature() == QLatin1String(method->signature)
                         ? method->run(call)
                         : Refused(QDBusError::InvalidArgs,
                                   QStringLiteral("%1 takes (%2), not (%3)")
                                       .arg(call.member(), QLatin1String(method->signature),
                                            call.signature()));
        } else if (OurInterface(interface) || interface == QLatin1String(kPropertiesInterface)) {
            answer = Refused(QDBusError::UnknownMethod,
                             QStringLiteral("no method %1 in %2").arg(call.member(), interface));
        } else {
            return false;  // introspection and the rest: Qt's and libdbus's own answers
        }
        // A caller may declare that it wants no reply. Its call has been carried out all the same,
        // but neither a result nor an error is sent.
        if (call.isReplyRequired()) {
            connection.send(answer.error ? call.createErrorReply(*answer.error, answer.why)
                                         : call.createReply(answer.values));
        }
        return true;
    }
};

}  // namespace

// An address that is given wins and is returned unchanged. Otherwise the socket "bus" in the
// runtime folder is used, provided that the folder's path is absolute and the socket is there. An
// empty result means that no bus was found.
std::string SessionBusAddress(const char* busAddress, const char* runtimeDir) {
    if (busAddress != nullptr && *busAddress != '\0') {
        return busAddress;
    }
    if (runtimeDir == nullptr || *runtimeDir != '/') {
        return {};
    }
    const std::string socket = std::string(runtimeDir) + "/bus";
    struct stat info {};
    if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return {};
    }
    // An address escapes every byte but these.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string address = "unix:path=";
    // The unsigned type matters: a byte above 127 would be negative as a signed char, and c >> 4
    // would index before the table. A space, byte 0x20, becomes %20.
    for (unsigned char c : socket) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/' || c == '.' ||
                           c == '\\' || c == '*';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 0xF];
        }
    }
    return address;
}

// Once active, a further call returns true and leaves the first info in place. Each failure on the
// way undoes the steps before it, so a later call can start afresh.
bool StartMediaControls(const MediaPlayerInfo& info) {
    Controls& controls = TheControls();
    if (controls.active) {
        return true;
    }
    const std::string address =
        SessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
    if (address.empty()) {
        return false;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address),
                                                        QString::fromLatin1(kConnectionName));
    if (!bus.isConnected() || bus.interface() == nullptr) {
        // Qt keeps even a failed connection under its name, and the next connectToBus would get
        // that one back, so the name is freed first.
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        return false;
    }
    // The info and the object are in place before a name is claimed, so a client that sees the
    // name appear finds an object ready to answer.
    controls.info = info;
    controls.object = std::make_unique<MediaObject>();
    if (!bus.registerVirtualObject(QString::fromLatin1(kObjectPath), controls.object.get())) {
        controls.object.reset();
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        return false;
    }
    const QString base = QString::fromLatin1(kNamePrefix) + QString::fromStdString(info.busName);
    // The plain name goes to the first player that asks. A second one running at the same time
    // falls back to its process id, such as ".instance1234", which is unique among running
    // processes.
    for (const QString& name : {base, base + QStringLiteral(".instance%1").arg(getpid())}) {
        // Without queueing the bus answers at once when the name is taken, instead of promising it
        // for later, and the loop can go on to the second name.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            controls.busName = name;
            break;
        }
    }
    if (controls.busName.isEmpty()) {
        // The object leaves the bus before it is destroyed, so Qt holds no pointer to a dead
        // object.
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        controls.object.reset();
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        return false;
    }
    controls.active = true;
    return true;
}

void StopMediaControls() {
    Controls& controls = TheControls();
    // Done even when the controls are not active, because PostMediaRequest fills the queue without
    // a bus.
    controls.requests.clear();
    if (!controls.active) {
        return;
    }
    // Closing the connection gives the name back; no call waits on the bus at exit.
    Bus().unregisterObject(QString::fromLatin1(kObjectPath));
    controls.object.reset();
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
    controls.busName.clear();
    // Back to the defaults, so that after a new start the first published state is compared with a
    // fresh one. The position source is left as it was set.
    controls.state = MediaState{};
    controls.active = false;
}

bool MediaControlsActive() {
    return TheControls().active;
}

std::string MediaControlsBusName() {
    return TheControls().busName.toStdString();
}

// A state published while the controls are not active is dropped, not kept for later, so the
// program has to publish again after a start. An unchanged state sends nothing, which makes
// frequent calls cheap.
void PublishMediaState(const MediaState& state) {
    Controls& controls = TheControls();
    if (!controls.active || state == controls.state) {
        return;
    }
    // Has to be worked out before the next line overwrites the old state.
    const QVariantMap changed = ChangedProperties(controls.state, state);
    // Stored before the signal goes out, so a client that reads a property on hearing it gets the
    // new value.
    controls.state = state;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QString::fromLatin1(kPropertiesInterface),
                                                     QStringLiteral("PropertiesChanged"));
    // The last list is for properties announced without their values; it is empty because the
    // changed ones carry theirs.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    Bus().send(signal);
}

// Works before a start as well as after one. Null is accepted and makes the position read as 0.
void SetMediaPositionSource(MediaPositionSource source) {
    TheControls().positionSource = source;
}

// Clients reckon the position on from the last one they know, so a jump has to be told to them;
// ordinary playing needs no signal.
void AnnounceSeek(std::int64_t microseconds) {
    if (!TheControls().active) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                   QString::fromLatin1(kPlayerInterface), QStringLiteral("Seeked"));
    // Seeked carries the new position itself, not the distance moved, as a 64-bit integer.
    signal << static_cast<qlonglong>(microseconds);
    Bus().send(signal);
}

// Gives the requests in the order they came, one per call, and nothing when none waits. Taking the
// last waiting Quit also makes QuitWaits false again.
std::optional<MediaRequest> TakeMediaRequest() {
    auto& requests = TheControls().requests;
    if (requests.empty()) {
        return std::nullopt;
    }
    MediaRequest request = std::move(requests.front());
    requests.pop_front();
    return request;
}

bool MediaRequestWaiting() {
    return !TheControls().requests.empty();
}

// Lets the program put in a request of its own, in the same queue and under the same limit as
// those from the bus. It works without a bus, and false means that the queue was full.
bool PostMediaRequest(const MediaRequest& request) {
    return Queue(request);
}
