#pragma once
// The main loop: one thread. Each tick takes at most one event, runs its duties in a fixed order
// and sleeps 5 ms; the loop ends after the tick in which exitRequested became 1. While nothing
// the tick watches can change, the next tick's poll waits for the next input instead of the
// sleep (PlanNextPoll, PollTickEvent).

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
    TrackerResult trackerResult = TrackerResult::Nothing;  // what step 3's poll found
    int quietTicks = 0;  // ticks in a row that took no event and whose tracker found nothing
    int pollWaitMs = 0;  // how long the next tick's poll may wait for input; 0: not at all
    // The longest wait for input while stopped or paused; only a bound, should a source of
    // input be missed (tests that step the loop tick by tick make it short).
    int idleWaitLimitMs = 2000;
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
// Steps 12 and 13 while playing: the time, the meter and the knob, drawn only while the main
// window shows; hidden, only the position is read.
void RefreshPlaying(const TickState& tick);
// Step 18. Playing in sight, or while something is under way (a drag, a held button, a message
// waiting, the moments after an input while the tracker settles), the 5 ms sleep. Otherwise no
// sleep: the next tick's poll waits for the next input instead, stopped or paused for as long as
// none comes, playing out of sight until the track's end is due or a fifteenth of a second has
// gone. The wait is the poll's, so that a window restored meanwhile is seen as restored within
// the tick that takes it (step 2 reads the state before it).
void PlanNextPoll(TickState& tick);
// Step 6: waits as planned, reading the cursor again after a wait (the point step 5 read is then
// old), and takes the tick's event.
TickEvent PollTickEvent(TickState& tick);
