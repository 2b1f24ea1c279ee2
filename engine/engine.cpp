#include "engine/engine.h"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/alsa_messages.h"
#include "engine/channel.h"
#include "engine/decoder.h"
#include "engine/mixer.h"

namespace engine {
namespace {

constexpr size_t kRingFrames = 16384;  // ~370 ms decoded ahead at 44.1 kHz
constexpr size_t kFillChunk = 2048;
// The rings hold ~370 ms, so a worker that looks every 100 ms keeps them well ahead while
// waking rarely; a channel whose last frame is on its way is looked at when it is heard.
constexpr auto kWorkerPeriod = std::chrono::milliseconds(100);
// SDL's thread wakes every device buffer even while paused, playing silence; a closed device
// costs nothing. Once nothing has played for this long the device closes, until the next play.
// Long enough that a pause, a stop or a track change never waits for a reopen.
constexpr auto kOutputRest = std::chrono::milliseconds(1500);
// With no device open while something plays, the engine tries to open one this often.
constexpr auto kReopenPeriod = std::chrono::seconds(2);
// 2048 frames (46 ms at 44.1 kHz): the device's thread wakes half as often as with 1024,
// while a pause or stop still falls silent within two buffers, under a tenth of a second.
constexpr uint16_t kDeviceFrames = 2048;
// A silent output that falls further behind than this (a process held still) starts its clock
// again from now, as a device would, instead of playing the lost time at once.
constexpr auto kSilentCatchUp = std::chrono::milliseconds(250);

struct Engine {
    // Held while the device opens or closes, so that a play and the closing of an idle device
    // never cross. Taken before `lock`, never while holding it: closing waits for the callback.
    std::mutex outputMutex;

    std::mutex lock;  // everything below but the worker thread object
    bool initialised = false;
    SDL_AudioDeviceID device = 0;   // 0 while the output is silent or rests
    Clock::time_point idleSince{};  // since when nothing plays; unset while something does
    // No device would open, or the one open was lost: the engine's own thread plays each
    // buffer to no one at the device's pace, so that positions run and tracks end in real time.
    bool silent = false;
    Clock::time_point silentStart{};  // the silent output's buffers are due from here
    uint64_t silentFrames = 0;        // frames it has played since silentStart
    Clock::time_point nextReopen{};   // when the engine's thread next tries to open a device
    bool saidSilent = false;          // the line saying so is out: once a run, however often
    uint32_t outputRate = 44100;
    uint32_t latencyFrames = 0;
    std::map<uint32_t, std::shared_ptr<Channel>> channels;
    uint32_t nextHandle = 1;

    // The output clock: frames handed to SDL, and when the last callback started.
    uint64_t written = 0;
    uint64_t lastStart = 0;
    uint32_t lastFrames = 0;
    Clock::time_point lastTime{};
    std::vector<float> mix;
    std::vector<float> scratch;

    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;

    ~Engine();
};

bool FreeEngine(Engine& engine);

Engine::~Engine() {
    FreeEngine(*this);
}

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

// The output frame reaching the listener now: one device buffer behind what was handed over,
// moving on in real time between callbacks. Needs the lock.
uint64_t HeardFrame(const Engine& engine) {
    if (engine.lastFrames == 0) {
        return 0;
    }
    auto elapsed = std::chrono::duration<double>(Clock::now() - engine.lastTime).count();
    auto ahead = static_cast<int64_t>(elapsed * engine.outputRate);
    ahead = std::clamp<int64_t>(ahead, 0, engine.lastFrames);
    int64_t heard = static_cast<int64_t>(engine.lastStart) - engine.latencyFrames + ahead;
    return heard < 0 ? 0 : static_cast<uint64_t>(heard);
}

std::shared_ptr<Channel> Find(Engine& engine, uint32_t handle) {
    if (!engine.initialised || handle == 0) {
        return nullptr;
    }
    auto found = engine.channels.find(handle);
    return found == engine.channels.end() ? nullptr : found->second;
}

std::shared_ptr<Channel> FindLocked(uint32_t handle) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    return Find(engine, handle);
}

uint32_t BytesPerFrame(const Channel& channel) {
    return channel.channels * 2;
}

// Decodes into the ring until it is nearly full or the decoder has ended. Needs decodeMutex.
void FillRing(Channel& channel) {
    float buffer[2 * kFillChunk];
    while (!channel.decodeFinished.load() && RingFree(channel.ring) >= kFillChunk) {
        size_t made = Produce(channel.pipeline, buffer, kFillChunk);
        if (made == 0) {
            channel.decodeFinished.store(true);
            break;
        }
        RingWrite(channel.ring, buffer, made);
    }
}

// Moves a channel to an input frame: decoder, resampler, ring and mix history.
bool SeekChannel(Channel& channel, uint64_t frame) {
    std::lock_guard decoding(channel.decodeMutex);
    bool sought = SeekPipeline(channel.pipeline, frame);
    {
        Engine& engine = TheEngine();
        std::lock_guard guard(engine.lock);
        RingClear(channel.ring);
        channel.decodeFinished.store(false);
        ResetMixHistory(channel);
        channel.seekBase = frame;
    }
    if (channel.ring.capacity > 0) {
        FillRing(channel);
    }
    return sought;
}

void MixChannel(Engine& engine, Channel& channel, size_t frames, Clock::time_point now) {
    float* in = engine.scratch.data();
    size_t got = channel.ring.capacity > 0 ? RingRead(channel.ring, in, frames) : 0;
    uint64_t start = engine.written;
    if (got > 0) {
        channel.mixSpans[channel.mixSpanCount % kMixSpans] = {start, channel.mixedFrames,
                                                              static_cast<uint32_t>(got)};
        ++channel.mixSpanCount;
        channel.mixedFrames += got;
        for (size_t at = 0; at < got; at += kPeakSpanFrames) {
            size_t end = std::min<size_t>(got, at + kPeakSpanFrames);
            PeakSpan span{start + at, static_cast<uint32_t>(end - at), 0, 0};
            for (size_t i = at; i < end; ++i) {
                span.left = std::max(span.left, std::fabs(in[2 * i]));
                span.right = std::max(span.right, std::fabs(in[2 * i + 1]));
            }
            channel.peakSpans[channel.peakSpanCount % kPeakSpans] = span;
            ++channel.peakSpanCount;
        }
    }
    // Volume and pan move in a straight line from their values at the start of this buffer to
    // those at its end.
    float seconds = static_cast<float>(frames) / static_cast<float>(engine.outputRate);
    auto end =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    float volume0 = GlideValue(channel.volume, now);
    float volume1 = GlideValue(channel.volume, end);
    float pan0 = GlideValue(channel.pan, now);
    float pan1 = GlideValue(channel.pan, end);
    MixInto(engine.mix.data(), in, got, frames, volume0, volume1, pan0, pan1);
    if (got < frames && channel.decodeFinished.load() && RingFilled(channel.ring) == 0 &&
        !channel.drained) {
        channel.drained = true;
        channel.drainGlobal = start + got;
        engine.wake.notify_one();
    }
}

// Mixes one output buffer that starts playing at `now` into engine.mix and moves the output
// clock on by it. Needs the lock.
void MixBuffer(Engine& engine, size_t frames, Clock::time_point now) {
    if (engine.mix.size() < 2 * frames) {
        engine.mix.resize(2 * frames);
        engine.scratch.resize(2 * frames);
    }
    std::fill(engine.mix.begin(), engine.mix.begin() + 2 * frames, 0.0f);
    for (auto& [handle, channel] : engine.channels) {
        if (channel->state == ChannelState::Playing) {
            MixChannel(engine, *channel, frames, now);
        }
    }
    engine.lastStart = engine.written;
    engine.lastFrames = static_cast<uint32_t>(frames);
    engine.lastTime = now;
    engine.written += frames;
}

void SDLCALL MixCallback(void* user, Uint8* stream, int bytes) {
    auto& engine = *static_cast<Engine*>(user);
    size_t frames = static_cast<size_t>(bytes) / 4;
    std::lock_guard guard(engine.lock);
    MixBuffer(engine, frames, Clock::now());
    ToPcm16(engine.mix.data(), reinterpret_cast<int16_t*>(stream), 2 * frames);
}

// When the silent output's next buffer is due. Needs the lock.
Clock::time_point SilentDue(const Engine& engine) {
    return engine.silentStart +
           std::chrono::nanoseconds(engine.silentFrames * 1000000000 / engine.outputRate);
}

// Plays the silent output's buffers that are due by `now`, to no one. Needs the lock.
void PlaySilentBuffers(Engine& engine, Clock::time_point now) {
    if (!engine.silent) {
        return;
    }
    if (now - SilentDue(engine) > kSilentCatchUp) {
        engine.silentStart = now;
        engine.silentFrames = 0;
    }
    while (SilentDue(engine) <= now) {
        MixBuffer(engine, engine.latencyFrames, SilentDue(engine));
        engine.silentFrames += engine.latencyFrames;
    }
}

// The output goes on with no device: its next buffer is due when the last one handed over
// ends (or now, if that has passed), so the frame heard runs on without a step. Needs the lock.
void StartSilent(Engine& engine, Clock::time_point now) {
    const auto lastEnds =
        engine.lastTime +
        std::chrono::nanoseconds(uint64_t{engine.lastFrames} * 1000000000 / engine.outputRate);
    engine.silent = true;
    engine.silentStart = std::max(now, lastEnds);
    engine.silentFrames = 0;
    engine.nextReopen = now + kReopenPeriod;
    engine.wake.notify_one();
}

// How long the worker may sleep: its period, or until the last frame of a drained channel is
// heard, whichever comes first. Needs engine.lock.
std::chrono::microseconds WorkerWait(const Engine& engine, uint64_t heard) {
    auto wait = std::chrono::duration_cast<std::chrono::microseconds>(kWorkerPeriod);
    for (const auto& [handle, channel] : engine.channels) {
        if (channel->state != ChannelState::Playing || !channel->drained || engine.outputRate == 0) {
            continue;
        }
        const uint64_t left = channel->drainGlobal > heard ? channel->drainGlobal - heard : 0;
        const auto untilHeard =
            std::chrono::microseconds(left * 1000000 / engine.outputRate + 1000);
        wait = std::min(wait, untilHeard);
    }
    return wait;
}

bool AnyPlaying(const Engine& engine) {
    return std::any_of(engine.channels.begin(), engine.channels.end(),
                       [](const auto& entry) { return entry.second->state == ChannelState::Playing; });
}

// One line on stderr saying that nobody hears the engine, why, and what it does about it.
void ReportNoOutput(const std::string& why) {
    std::fprintf(stderr, "%s: %s; playing silently until one opens\n",
                 program_invocation_short_name, why.c_str());
}

// SDL's audio, started if it is not. Each start chooses the driver again, so that a sound
// server that came up since is found.
bool StartAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        return true;
    }
    // The player that loads us owns the process's signals: Ctrl-C and SIGTERM must still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A missing output is said in one line (ReportNoOutput), not in ALSA's own eight.
    QuietAlsaMessages(true);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    QuietAlsaMessages(false);
    return started;
}

void StopAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Opens the output at `rate`, 16-bit stereo, paused: the callback may run only once the engine
// records the device. Gives 0 with SDL's reason set when it cannot open.
SDL_AudioDeviceID OpenOutput(Engine& engine, uint32_t rate, SDL_AudioSpec& have) {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = MixCallback;
    want.userdata = &engine;
    QuietAlsaMessages(true);
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    QuietAlsaMessages(false);
    return device;
}

// Opens a device and makes it the output: the clock goes on from where it stands and a silent
// output ends. With outputMutex held, not the lock. When none opens, SDL's audio is stopped
// (the next try chooses its driver again) and `why` says what SDL said.
bool OpenDevice(Engine& engine, std::string& why) {
    uint32_t rate = 0;
    {
        std::lock_guard guard(engine.lock);
        rate = engine.outputRate;
    }
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = StartAudio() ? OpenOutput(engine, rate, have) : 0;
    if (device == 0) {
        why = std::string("no audio output (") + SDL_GetError() + ")";
        StopAudio();
        return false;
    }
    {
        std::lock_guard guard(engine.lock);
        // The frame heard rests one device buffer behind the last frame handed over; should the
        // new buffer be longer, the clock skips ahead by the difference rather than go back.
        if (have.samples > engine.latencyFrames) {
            const uint32_t longer = have.samples - engine.latencyFrames;
            engine.written += longer;
            engine.lastStart += longer;
        }
        engine.latencyFrames = have.samples;
        engine.device = device;
        engine.silent = false;
        engine.wake.notify_one();  // the engine's thread watches the device and rests it
    }
    SDL_PauseAudioDevice(device, 0);  // not under the lock, which the callback takes
    return true;
}

// Goes on silently after `why`, saying so the first time. With outputMutex held, not the lock.
void GoSilent(Engine& engine, const std::string& why) {
    bool tell = false;
    {
        std::lock_guard guard(engine.lock);
        if (!engine.silent) {
            StartSilent(engine, Clock::now());
        }
        tell = !engine.saidSilent;
        engine.saidSilent = true;
    }
    if (tell) {
        ReportNoOutput(why);
    }
}

// Closes the output once nothing has played for kOutputRest. The output clock stops with it:
// the frame heard stays on the last one handed over, so positions hold until the next play.
void RestOutput(Engine& engine) {
    std::lock_guard output(engine.outputMutex);
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard guard(engine.lock);
        if (!engine.initialised || (engine.device == 0 && !engine.silent) || AnyPlaying(engine) ||
            engine.idleSince == Clock::time_point{} ||
            Clock::now() - engine.idleSince < kOutputRest) {
            return;
        }
        if (engine.silent) {
            engine.silent = false;
            return;
        }
        device = engine.device;
    }
    SDL_CloseAudioDevice(device);  // waits for a running callback, which takes the lock
    std::lock_guard guard(engine.lock);
    engine.device = 0;  // only now: until here the device may still write a buffer
}

// The device stopped under us (a sound server gone, a headset switched off): it is closed and
// the output goes on silently from where its clock stood.
void LoseOutput(Engine& engine) {
    std::lock_guard output(engine.outputMutex);
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard guard(engine.lock);
        if (!engine.initialised || engine.device == 0) {
            return;
        }
        device = engine.device;
    }
    SDL_CloseAudioDevice(device);  // waits for a running callback, which takes the lock
    StopAudio();                   // the next try chooses its driver again
    {
        std::lock_guard guard(engine.lock);
        engine.device = 0;
    }
    GoSilent(engine, "audio output lost");
}

// While the output is silent, the engine's thread tries to open a device every kReopenPeriod.
void TryReopen(Engine& engine) {
    std::lock_guard output(engine.outputMutex);
    {
        std::lock_guard guard(engine.lock);
        if (!engine.initialised || !engine.silent) {
            return;
        }
    }
    std::string why;
    if (!OpenDevice(engine, why)) {
        std::lock_guard guard(engine.lock);
        engine.nextReopen = Clock::now() + kReopenPeriod;
    }
}

// SDL has marked the device stopped: it was lost (its removal event says the same, but only to
// an SDL event loop, which the player does not run). Needs the lock, under which the device
// stays open.
bool OutputLost(const Engine& engine) {
    return engine.device != 0 && SDL_GetAudioDeviceStatus(engine.device) == SDL_AUDIO_STOPPED;
}

// The engine's own thread: keeps rings filled, ends channels whose last frame was heard, plays
// the silent output, and opens, closes and watches the device.
void WorkerLoop(Engine& engine) {
    // Its own name, so that `top -H` and the thread benchmark tell it from the main thread.
    pthread_setname_np(pthread_self(), "zolva-decoder");
    std::unique_lock guard(engine.lock);
    while (!engine.stopping) {
        PlaySilentBuffers(engine, Clock::now());
        std::vector<std::shared_ptr<Channel>> toFill;
        std::vector<std::shared_ptr<Channel>> released;
        uint64_t heard = HeardFrame(engine);
        for (auto it = engine.channels.begin(); it != engine.channels.end();) {
            Channel& channel = *it->second;
            if (channel.state != ChannelState::Playing) {
                ++it;
                continue;
            }
            if (channel.drained && heard >= channel.drainGlobal) {
                if (channel.flags & BASS_STREAM_AUTOFREE) {
                    released.push_back(std::move(it->second));
                    it = engine.channels.erase(it);
                    continue;
                }
                channel.state = ChannelState::Stopped;
                channel.atEnd = true;
            } else if (!channel.decodeFinished.load() && RingFree(channel.ring) >= kFillChunk) {
                toFill.push_back(it->second);
            }
            ++it;
        }
        guard.unlock();
        released.clear();
        for (auto& channel : toFill) {
            std::lock_guard decoding(channel->decodeMutex);
            FillRing(*channel);
        }
        toFill.clear();
        guard.lock();
        if (engine.stopping) {
            break;
        }
        if (OutputLost(engine)) {
            guard.unlock();
            LoseOutput(engine);
            guard.lock();
            continue;
        }
        const bool playing = AnyPlaying(engine);
        const Clock::time_point now = Clock::now();
        if (playing && engine.silent && now >= engine.nextReopen) {
            guard.unlock();
            TryReopen(engine);
            guard.lock();
            continue;
        }
        if (playing) {
            engine.idleSince = {};
            Clock::time_point until = now + WorkerWait(engine, HeardFrame(engine));
            if (engine.silent) {
                until = std::min({until, SilentDue(engine), engine.nextReopen});
            }
            engine.wake.wait_until(guard, until);
            continue;
        }
        if (engine.device == 0 && !engine.silent) {
            engine.wake.wait(guard);  // nothing plays and no output is open: nothing to do
            continue;
        }
        if (engine.idleSince == Clock::time_point{}) {
            engine.idleSince = now;
        }
        if (now - engine.idleSince < kOutputRest) {
            Clock::time_point until = engine.idleSince + kOutputRest;
            if (engine.silent) {
                until = std::min(until, SilentDue(engine));
            }
            engine.wake.wait_until(guard, until);
            continue;
        }
        guard.unlock();
        RestOutput(engine);
        guard.lock();
    }
    guard.unlock();
    // SDL frees a thread's error text by itself only for the threads it starts.
    SDL_TLSCleanup();
}

uint32_t AddChannel(std::unique_ptr<OpenedFile> opened, uint32_t flags, uint32_t outputRate) {
    if (opened == nullptr || opened->rate == 0) {
        return 0;
    }
    auto channel = std::make_shared<Channel>();
    channel->flags = flags;
    channel->kind = opened->kind;
    channel->rate = opened->rate;
    channel->channels = opened->channels;
    channel->lengthFrames = opened->lengthFrames;
    channel->id3Block = std::move(opened->id3Block);
    channel->hasMusicName = opened->hasMusicName;
    channel->musicName = std::move(opened->musicName);
    if (!StartPipeline(channel->pipeline, std::move(opened->decoder), channel->rate, outputRate,
                       channel->channels)) {
        return 0;
    }
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    if (!engine.initialised || engine.outputRate != outputRate) {
        return 0;
    }
    uint32_t handle = engine.nextHandle++;
    if (handle == 0) {
        handle = engine.nextHandle++;
    }
    channel->handle = handle;
    engine.channels.emplace(handle, std::move(channel));
    return handle;
}

bool OutputRate(uint32_t& rate) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    rate = engine.outputRate;
    return engine.initialised;
}

bool ValidVolume(int32_t volume) {
    return volume == ENGINE_KEEP_VOLUME || (volume >= 0 && volume <= 100);
}
bool ValidPan(int32_t pan) {
    return pan == ENGINE_KEEP_PAN || (pan >= -100 && pan <= 100);
}
bool ValidRate(const Channel& channel, int32_t rate) {
    return rate == ENGINE_KEEP_RATE || rate == static_cast<int32_t>(channel.rate);
}

}  // namespace

bool Init(int32_t device, uint32_t rate) {
    Engine& engine = TheEngine();
    if (rate == 0) {
        rate = 44100;
    }
    if ((device != -1 && device != 1) || rate < 8000 || rate > 192000) {
        return false;
    }
    std::lock_guard output(engine.outputMutex);
    {
        std::lock_guard guard(engine.lock);
        if (engine.initialised || engine.worker.joinable()) {
            return false;
        }
        engine.device = 0;
        engine.silent = false;
        engine.saidSilent = false;
        engine.outputRate = rate;
        engine.latencyFrames = kDeviceFrames;
        engine.written = 0;
        engine.lastStart = 0;
        engine.lastFrames = 0;
        engine.lastTime = {};
        engine.idleSince = {};
        engine.mix.assign(2 * kDeviceFrames, 0.0f);
        engine.scratch.assign(2 * kDeviceFrames, 0.0f);
        engine.stopping = false;
        engine.initialised = true;
        engine.worker = std::thread(WorkerLoop, std::ref(engine));
    }
    // Without a device the engine still starts: it plays silently and opens one when it can.
    std::string why;
    if (!OpenDevice(engine, why)) {
        {
            std::lock_guard guard(engine.lock);
            engine.saidSilent = true;
        }
        ReportNoOutput(why);
    }
    return true;
}

bool Free() {
    return FreeEngine(TheEngine());
}

namespace {

bool FreeEngine(Engine& engine) {
    {
        std::lock_guard output(engine.outputMutex);
        SDL_AudioDeviceID device = 0;
        {
            std::lock_guard guard(engine.lock);
            if (!engine.initialised) {
                return false;
            }
            engine.initialised = false;
            engine.silent = false;
            device = engine.device;
            engine.device = 0;
        }
        // Closing waits for a running callback, which takes the lock: never close holding it.
        if (device != 0) {
            SDL_CloseAudioDevice(device);
        }
    }
    std::map<uint32_t, std::shared_ptr<Channel>> channels;
    {
        std::lock_guard guard(engine.lock);
        engine.stopping = true;
        engine.wake.notify_all();
    }
    if (engine.worker.joinable()) {
        engine.worker.join();
    }
    {
        std::lock_guard guard(engine.lock);
        channels.swap(engine.channels);
    }
    channels.clear();
    StopAudio();
    // The player unloads this library after freeing it: leave none of SDL's state behind.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
    return true;
}

}  // namespace

uint32_t CreateStream(bool mem, const void* file, uint64_t offset, uint64_t length,
                      uint32_t flags) {
    uint32_t outputRate = 0;
    if (!OutputRate(outputRate)) {
        return 0;
    }
    return AddChannel(OpenStreamFile(OpenSource(mem, file, offset, length)), flags, outputRate);
}

uint32_t LoadMusic(bool mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags,
                   uint32_t rate) {
    uint32_t outputRate = 0;
    if (!OutputRate(outputRate)) {
        return 0;
    }
    auto opened =
        OpenMusicFile(OpenSource(mem, file, offset, length), rate == 0 ? outputRate : rate);
    return AddChannel(std::move(opened), flags, outputRate);
}

bool Play(uint32_t handle, bool restart) {
    std::shared_ptr<Channel> channel = FindLocked(handle);
    if (channel == nullptr) {
        return false;
    }
    if (restart) {
        SeekChannel(*channel, 0);
    }
    {
        std::lock_guard decoding(channel->decodeMutex);
        if (channel->ring.capacity == 0) {
            AllocateRing(channel->ring, kRingFrames);
        }
        FillRing(*channel);
    }
    Engine& engine = TheEngine();
    std::lock_guard output(engine.outputMutex);
    bool deviceOpen = false;
    {
        std::lock_guard guard(engine.lock);
        if (Find(engine, handle) == nullptr) {
            return false;
        }
        deviceOpen = engine.device != 0;
    }
    // The output rests, or no device would open: open one before the first frames are due, or
    // else play on silently.
    std::string why;
    if (!deviceOpen && !OpenDevice(engine, why)) {
        GoSilent(engine, why);
    }
    std::lock_guard guard(engine.lock);
    if (Find(engine, handle) == nullptr) {
        return false;
    }
    channel->state = ChannelState::Playing;
    engine.idleSince = {};
    engine.wake.notify_one();
    return true;
}

bool Pause(uint32_t handle) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    std::shared_ptr<Channel> channel = Find(engine, handle);
    if (channel == nullptr || channel->state != ChannelState::Playing) {
        return false;
    }
    channel->state = ChannelState::Paused;
    engine.wake.notify_one();  // the output's idle time starts now
    return true;
}

bool Stop(uint32_t handle) {
    Engine& engine = TheEngine();
    std::shared_ptr<Channel> channel;
    {
        std::lock_guard guard(engine.lock);
        channel = Find(engine, handle);
        if (channel == nullptr) {
            return false;
        }
        channel->state = ChannelState::Stopped;
        if (channel->flags & BASS_STREAM_AUTOFREE) {
            engine.channels.erase(handle);
        }
        engine.wake.notify_one();  // the output's idle time starts now
    }
    return true;  // a released channel goes with `channel`, outside the lock
}

bool FreeChannel(uint32_t handle) {
    Engine& engine = TheEngine();
    std::shared_ptr<Channel> channel;
    {
        std::lock_guard guard(engine.lock);
        channel = Find(engine, handle);
        if (channel == nullptr) {
            return false;
        }
        engine.channels.erase(handle);
    }
    return true;
}

bool SlideAttributes(uint32_t handle, int32_t rate, int32_t volume, int32_t pan,
                     uint32_t milliseconds) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    std::shared_ptr<Channel> channel = Find(engine, handle);
    if (channel == nullptr || !ValidRate(*channel, rate) || !ValidVolume(volume) ||
        !ValidPan(pan)) {
        return false;
    }
    Clock::time_point now = Clock::now();
    double seconds = milliseconds / 1000.0;
    if (volume != ENGINE_KEEP_VOLUME) {
        StartGlide(channel->volume, static_cast<float>(volume) / 100.0f, seconds, now);
    }
    if (pan != ENGINE_KEEP_PAN) {
        StartGlide(channel->pan, static_cast<float>(pan) / 100.0f, seconds, now);
    }
    return true;
}

bool SetAttributes(uint32_t handle, int32_t rate, int32_t volume, int32_t pan) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    std::shared_ptr<Channel> channel = Find(engine, handle);
    if (channel == nullptr || !ValidRate(*channel, rate) || !ValidVolume(volume) ||
        !ValidPan(pan)) {
        return false;
    }
    if (volume != ENGINE_KEEP_VOLUME) {
        SetGlide(channel->volume, static_cast<float>(volume) / 100.0f);
    }
    if (pan != ENGINE_KEEP_PAN) {
        SetGlide(channel->pan, static_cast<float>(pan) / 100.0f);
    }
    return true;
}

bool GetAttributes(uint32_t handle, uint32_t* rate, uint32_t* volume, int32_t* pan) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    std::shared_ptr<Channel> channel = Find(engine, handle);
    if (channel == nullptr) {
        return false;
    }
    if (rate != nullptr) {
        *rate = channel->rate;
    }
    Clock::time_point now = Clock::now();
    if (volume != nullptr) {
        *volume = static_cast<uint32_t>(std::lround(GlideValue(channel->volume, now) * 100.0f));
    }
    if (pan != nullptr) {
        *pan = static_cast<int32_t>(std::lround(GlideValue(channel->pan, now) * 100.0f));
    }
    return true;
}

bool GetInfo(uint32_t handle, EngineChannelInfo* info) {
    std::shared_ptr<Channel> channel = FindLocked(handle);
    if (channel == nullptr || info == nullptr) {
        return false;
    }
    *info = {channel->rate, channel->channels, channel->flags,
             static_cast<uint32_t>(channel->kind)};
    return true;
}

uint64_t GetLength(uint32_t handle) {
    std::shared_ptr<Channel> channel = FindLocked(handle);
    if (channel == nullptr) {
        return ENGINE_NO_POSITION;
    }
    return channel->lengthFrames * BytesPerFrame(*channel);
}

uint64_t GetPosition(uint32_t handle) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    std::shared_ptr<Channel> channel = Find(engine, handle);
    if (channel == nullptr) {
        return ENGINE_NO_POSITION;
    }
    uint64_t frame = channel->lengthFrames;
    if (!channel->atEnd) {
        uint64_t heard = HeardChannelFrame(*channel, HeardFrame(engine));
        auto input =
            static_cast<uint64_t>(static_cast<double>(heard) * channel->rate / engine.outputRate);
        frame = std::min(channel->lengthFrames, channel->seekBase + input);
    }
    return frame * BytesPerFrame(*channel);
}

bool SetPosition(uint32_t handle, uint64_t position) {
    std::shared_ptr<Channel> channel = FindLocked(handle);
    if (channel == nullptr) {
        return false;
    }
    uint64_t frame = position / BytesPerFrame(*channel);
    if (frame > channel->lengthFrames) {
        return false;
    }
    return SeekChannel(*channel, frame);
}

float BytesToSeconds(uint32_t handle, uint64_t bytes) {
    std::shared_ptr<Channel> channel = FindLocked(handle);
    if (channel == nullptr) {
        return -1.0f;
    }
    return static_cast<float>(static_cast<double>(bytes) /
                              (static_cast<double>(channel->rate) * BytesPerFrame(*channel)));
}

uint32_t GetLevel(uint32_t handle) {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    std::shared_ptr<Channel> channel = Find(engine, handle);
    if (channel == nullptr) {
        return ENGINE_NO_LEVEL;
    }
    if (channel->state != ChannelState::Playing) {
        return 0;
    }
    float left = 0;
    float right = 0;
    PeakAround(*channel, HeardFrame(engine), engine.outputRate / 50, left, right);
    auto scale = [](float peak) {
        return static_cast<uint32_t>(std::lround(std::clamp(peak, 0.0f, 1.0f) * 32768.0f));
    };
    return scale(left) | (scale(right) << 16);
}

const char* GetTags(uint32_t handle, uint32_t kind) {
    std::shared_ptr<Channel> channel = FindLocked(handle);
    if (channel == nullptr) {
        return nullptr;
    }
    if (kind == BASS_TAG_ID3 && !channel->id3Block.empty()) {
        return channel->id3Block.c_str();
    }
    if (kind == BASS_TAG_MUSIC_NAME && channel->hasMusicName) {
        return channel->musicName.c_str();
    }
    return nullptr;
}

uint32_t OutputDevice() {
    Engine& engine = TheEngine();
    std::lock_guard guard(engine.lock);
    return engine.device;
}

}  // namespace engine
