// MPRIS 2 over QtDBus: two adaptors on one object, a queue of requests, the published state.

#include "platform/media_controls.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <memory>

namespace {

constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
constexpr char kNamePrefix[] = "org.mpris.MediaPlayer2.";
constexpr char kConnectionName[] = "zolva-media-controls";
constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr std::size_t kMostWaiting = 64;

struct Controls {
    MediaPlayerInfo info;
    MediaState state;
    std::int64_t position = 0;
    std::deque<MediaRequest> requests;
    std::unique_ptr<QObject> object;  // carries the two adaptors
    QString busName;
    bool active = false;
};

Controls& TheControls() {
    static Controls controls;
    return controls;
}

void Queue(const MediaRequest& request) {
    auto& requests = TheControls().requests;
    if (requests.size() < kMostWaiting) {
        requests.push_back(request);
    }
}

void Queue(MediaRequestKind kind) {
    MediaRequest request;
    request.kind = kind;
    Queue(request);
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
    if (track.lengthMicroseconds > 0) {
        map.insert(QStringLiteral("mpris:length"),
                   QVariant::fromValue(static_cast<qlonglong>(track.lengthMicroseconds)));
    }
    return map;
}

// The player properties that differ between two states, under their bus names.
QVariantMap ChangedProperties(const MediaState& before, const MediaState& after) {
    QVariantMap changed;
    auto note = [&](bool differs, const char* name, const QVariant& value) {
        if (differs) {
            changed.insert(QString::fromLatin1(name), value);
        }
    };
    note(before.status != after.status, "PlaybackStatus", StatusText(after.status));
    note(!(before.track == after.track), "Metadata", Metadata(after.track));
    note(before.volume != after.volume, "Volume", after.volume);
    note(before.loopPlaylist != after.loopPlaylist, "LoopStatus",
         after.loopPlaylist ? QStringLiteral("Playlist") : QStringLiteral("None"));
    note(before.shuffle != after.shuffle, "Shuffle", after.shuffle);
    note(before.canGoNext != after.canGoNext, "CanGoNext", after.canGoNext);
    note(before.canGoPrevious != after.canGoPrevious, "CanGoPrevious", after.canGoPrevious);
    note(before.canPlay != after.canPlay, "CanPlay", after.canPlay);
    note(before.canPause != after.canPause, "CanPause", after.canPause);
    note(before.canSeek != after.canSeek, "CanSeek", after.canSeek);
    return changed;
}

}  // namespace

namespace platform_internal {

// org.mpris.MediaPlayer2: who we are, Raise and Quit.
class MediaRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

  public:
    explicit MediaRootAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QString::fromStdString(TheControls().info.identity); }
    QString DesktopEntry() const { return QString::fromStdString(TheControls().info.desktopEntry); }
    // Nothing is opened from the bus.
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

  public Q_SLOTS:
    void Raise() { Queue(MediaRequestKind::Raise); }
    void Quit() { Queue(MediaRequestKind::Quit); }
};

// org.mpris.MediaPlayer2.Player: the transport, the track, volume, loop and shuffle.
class MediaPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE SetLoopStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool Shuffle READ Shuffle WRITE SetShuffle)
    Q_PROPERTY(QVariantMap Metadata READ MetadataMap)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

  public:
    explicit MediaPlayerAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

    QString PlaybackStatus() const { return StatusText(State().status); }
    QString LoopStatus() const {
        return State().loopPlaylist ? QStringLiteral("Playlist") : QStringLiteral("None");
    }
    // Only the playlist loops; a request to loop one track is not one we can honour.
    void SetLoopStatus(const QString& value) {
        if (value == QLatin1String("Playlist") || value == QLatin1String("None")) {
            MediaRequest request;
            request.kind = MediaRequestKind::SetLoop;
            request.on = value == QLatin1String("Playlist");
            Queue(request);
        }
    }
    double Rate() const { return 1.0; }
    void SetRate(double) {}
    bool Shuffle() const { return State().shuffle; }
    void SetShuffle(bool on) {
        MediaRequest request;
        request.kind = MediaRequestKind::SetShuffle;
        request.on = on;
        Queue(request);
    }
    QVariantMap MetadataMap() const { return Metadata(State().track); }
    double Volume() const { return State().volume; }
    void SetVolume(double volume) {
        MediaRequest request;
        request.kind = MediaRequestKind::SetVolume;
        request.volume = volume;
        Queue(request);
    }
    qlonglong Position() const { return TheControls().position; }
    bool CanGoNext() const { return State().canGoNext; }
    bool CanGoPrevious() const { return State().canGoPrevious; }
    bool CanPlay() const { return State().canPlay; }
    bool CanPause() const { return State().canPause; }
    bool CanSeek() const { return State().canSeek; }
    bool CanControl() const { return true; }

  public Q_SLOTS:
    void Next() { Queue(MediaRequestKind::Next); }
    void Previous() { Queue(MediaRequestKind::Previous); }
    void Pause() { Queue(MediaRequestKind::Pause); }
    void PlayPause() { Queue(MediaRequestKind::PlayPause); }
    void Stop() { Queue(MediaRequestKind::Stop); }
    void Play() { Queue(MediaRequestKind::Play); }
    void Seek(qlonglong offset) {
        MediaRequest request;
        request.kind = MediaRequestKind::Seek;
        request.microseconds = offset;
        Queue(request);
    }
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
        MediaRequest request;
        request.kind = MediaRequestKind::SetPosition;
        request.trackId = trackId.path().toStdString();
        request.microseconds = position;
        Queue(request);
    }
    // Nothing is opened from the bus (SupportedUriSchemes is empty).
    void OpenUri(const QString&) {}

  Q_SIGNALS:
    void Seeked(qlonglong Position);

  private:
    static const MediaState& State() { return TheControls().state; }
};

}  // namespace platform_internal

using namespace platform_internal;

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
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        return false;
    }
    controls.info = info;
    controls.object = std::make_unique<QObject>();
    new MediaRootAdaptor(controls.object.get());
    new MediaPlayerAdaptor(controls.object.get());
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), controls.object.get(),
                            QDBusConnection::ExportAdaptors)) {
        controls.object.reset();
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
        return false;
    }
    const QString base = QString::fromLatin1(kNamePrefix) + QString::fromStdString(info.busName);
    for (const QString& name : {base, base + QStringLiteral(".instance%1").arg(getpid())}) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            controls.busName = name;
            break;
        }
    }
    if (controls.busName.isEmpty()) {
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
    controls.requests.clear();
    if (!controls.active) {
        return;
    }
    // Closing the connection gives the name back; no call waits on the bus at exit.
    QDBusConnection(QString::fromLatin1(kConnectionName))
        .unregisterObject(QString::fromLatin1(kObjectPath));
    controls.object.reset();
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName));
    controls.busName.clear();
    controls.state = MediaState{};
    controls.position = 0;
    controls.active = false;
}

bool MediaControlsActive() {
    return TheControls().active;
}

std::string MediaControlsBusName() {
    return TheControls().busName.toStdString();
}

void PublishMediaState(const MediaState& state) {
    Controls& controls = TheControls();
    if (!controls.active || state == controls.state) {
        return;
    }
    const QVariantMap changed = ChangedProperties(controls.state, state);
    controls.state = state;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection(QString::fromLatin1(kConnectionName)).send(signal);
}

void PublishMediaPosition(std::int64_t microseconds) {
    TheControls().position = microseconds;
}

void AnnounceSeek(std::int64_t microseconds) {
    Controls& controls = TheControls();
    controls.position = microseconds;
    if (!controls.active) {
        return;
    }
    for (QObject* child : controls.object->children()) {
        if (auto* player = qobject_cast<MediaPlayerAdaptor*>(child)) {
            Q_EMIT player->Seeked(static_cast<qlonglong>(microseconds));
        }
    }
}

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

void PostMediaRequest(const MediaRequest& request) {
    Queue(request);
}

#include "media_controls.moc"
