#pragma once
// The main loop: one thread, polling. Each tick takes at most one event, runs its duties in a
// fixed order and sleeps 5 ms; the loop ends after the tick in which exitRequested became 1.

#include "platform/geometry.h"
#include "shell/fader_drag.h"
#include "shell/mouse_tracker.h"
#include "shell/poll_event.h"
#include "shell/window_arrangement.h"

// What the tick's steps hand on to one another, within a tick and to the next. The loop owns
// it from start-up to shutdown (the windows' procedures queue into its events).
struct TickState {
    EventQueue events;
    TickEvent event;  // what PollEvent gave this tick
    Point cursor;     // read once per tick (step 5)
    WindowState prevMainState = WindowState::Normal;
    MouseTracker tracker;  // polled for the MainWindow
    FaderDrags drags;
    int handCursor = 0;  // the system's hand, shown over the mascot; loaded at start-up
};

// One tick, its nineteen steps in order (the last decides whether another follows): false once
// the loop is to end.
bool Tick(TickState& tick);
void RunMainLoop(TickState& tick);

// The tick's steps that are more than one call.
void EnableFaders();
void HandleTrackerResult(MouseTracker& tracker, TrackerResult result);
void ShowHandOverMascot(const TickState& tick);
void InfoWindowEdge(const TickState& tick);
void ListMouseActions(const TickState& tick);
void BannerDoubleClick(const TickState& tick);
void MoveMainWindow(const TickState& tick);
void EndOfTrack();
