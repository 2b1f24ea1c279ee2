#pragma once
// The level meter: two bars under the time digits that open outwards from the middle, scaled by
// the volume and the balance so that they show what the speakers get. The skin draws them.

struct LevelBarLengths {
    int left = 0;
    int right = 0;
    friend bool operator==(const LevelBarLengths&, const LevelBarLengths&) = default;
};

// Bar lengths 0-100 from the engine's level word (low word left, high word right, 0-32768 each),
// volume 0-100 and balance 0-200. A level of -1 (no level: the channel is gone) gives no bars.
LevelBarLengths LevelBarLengthsFor(int level, int volume, int balance);

// Measures the playing channel and shows both bars, then waits 10 ms.
void RefreshLevelMeter();
// Both bars show the bare meter.
void ClearLevelMeter();
