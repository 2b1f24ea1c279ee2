#pragma once
// The X display that goes away under the program, from the moment Qt starts to connect to it
// until the program ends: the program says so in one line on stderr and ends at once with
// kLostDisplayStatus, never by Qt's abort with its advice to reinstall, a crash inside Qt, or a
// silent SIGPIPE.
//
// While Qt makes its connection, a server that went away shows only as Qt's failures: a fatal
// message ("no Qt platform plugin could be initialized"), the reply it never checks (the screen's
// colour profile) read through a null pointer, Xlib's exit. So from just before the application
// object until its connection is known, each Qt message and each crash asks the display anew, by
// a plain socket connect that a signal handler may make; a display that still answers leaves the
// message or the crash as it was. Once the connection is known, its error is the sign, and any Qt
// message while it is broken (Qt's own "The X11 connection broke", before its exit) ends the
// process with the line.

// When the connection to the X server breaks under the running program, Qt's X11 backend, or
// Xlib beneath it, ends the process with exit(1) from inside its event processing. Destroying the
// static objects there, the application object among them, under the event processing that is
// still running and beside the engine's threads that still play, crashed the process. So such an
// exit ends early instead: the action set here runs when the exit comes from the program's own
// thread (the program stops its sound output, so that what the output writes is closed whole),
// standard output is flushed, and the process ends at once with kLostDisplayStatus. Any other
// exit goes on as usual.
//
// An exit undoes what was made in reverse order: each call that sets an action puts this check
// before everything made so far, so set it after making what the action uses. nullptr: none.
void SetLostDisplayAction(void (*action)());

// The exit status when the display went away under the program: 1, as Qt's own exit and as a
// start without a display give; never 0, which says the user closed the program.
constexpr int kLostDisplayStatus = 1;

struct xcb_connection_t;

namespace platform_internal {

// StartPlatform's steps: before the application object is made, when Qt is to connect to the X
// display DISPLAY names; once it is made, with the connection Qt made (nullptr off X11), which
// ends the crash check; at StopPlatform, nothing is watched any more.
void WatchDisplayWhileConnecting();
void WatchDisplayConnection(xcb_connection_t* connection);
void StopWatchingDisplay();

// A write to a server that went away fails and breaks the connection, which the checks then see,
// instead of ending the process by a silent SIGPIPE. A handler, not SIG_IGN, so that programs the
// process starts get the usual SIGPIPE. From before the first connection (the display check's).
void IgnoreBrokenPipes();

}  // namespace platform_internal
