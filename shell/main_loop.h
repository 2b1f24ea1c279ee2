#pragma once
// The main loop: one thread, polling. Each tick takes at most one event, runs its duties in a
// fixed order and sleeps 5 ms; the loop ends after the tick in which exitRequested became 1.

#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/window.h"
#include "shell/poll_event.h"
#include "shell/window_arrangement.h"

struct MainLoopState {
    TickEvent event;  // what PollEvent gave this tick
    Point cursor;     // read once per tick (step 5)
    WindowState prevMainState = WindowState::Normal;
    int handCursor = 0;  // the system's hand, shown over the mascot
};
inline MainLoopState mainLoop;

// One tick, its nineteen steps in order (the last decides whether another follows): false once
// the loop is to end.
bool Tick();
void RunMainLoop();

// The tick's steps that are more than one call.
void EnableFaders();
void HandleTrackerResult(int result);
void ShowHandOverMascot();
void InfoWindowEdge();
void ListMouseActions();
void BannerDoubleClick();
void MoveMainWindow();
void EndOfTrack();
