#include "playback/level_meter.h"

#include <cmath>

#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/player_state.h"
#include "playback/skin_hooks.h"

LevelBarLengths LevelBarLengthsFor(int level, int volume, int balance) {
    if (level == AudioEngine::kNoLevel) {
        return {};
    }
    const int pan = balance - 100;
    const double leftGain = pan > 0 ? 1 - pan / 100.0 : 1;
    const double rightGain = pan < 0 ? 1 + pan / 100.0 : 1;
    const int left = level & 0xFFFF;
    const int right = (level / 65536) & 0xFFFF;
    const auto length = [volume](int value, double gain) {
        return static_cast<int>(std::nearbyint(volume * (value / 32768.0 * 100 * gain) / 100));
    };
    return {length(left, leftGain), length(right, rightGain)};
}

void RefreshLevelMeter() {
    ShowLevelBars(LevelBarLengthsFor(AudioEngine::Level(playerState.channel), playerState.volume,
                                     playerState.balance));
    // The meter's pause is taken with the tick's own at its end: nothing in between waits on
    // it, and a playing tick wakes once instead of twice.
    SleepLater(10);
}

void ClearLevelMeter() {
    if (skinHooks.clearLevelMeter) {
        skinHooks.clearLevelMeter();
    }
}
