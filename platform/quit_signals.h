#pragma once
// SIGTERM and SIGINT as a close request: the program ends the way its close button ends it.
//
// A signal handler may do almost nothing safely, so it only notes the request and wakes the event
// loop; the next PeekMessage (the tick's poll, never the drains of the slides, which drop what they
// produce) hands it out as WM_CLOSE for the window named here, which the program's procedures then
// treat as any other close. A menu or dialog open in its own loop meanwhile is closed as Escape
// closes it, and so is one that opens before the request is taken, so that the loop gets to its
// poll. A second signal that comes before the first was taken (the program is stuck, or not
// polling yet) ends the process at once, as it would without us.

#include "platform/message.h"
#include "platform/window.h"

// Catches both signals from now on (StartPlatform calls it).
void CatchQuitSignals();
// Gives both signals back to the system's own handling and forgets a request not yet taken
// (StopPlatform calls it).
void ReleaseQuitSignals();
// The window whose close a signal asks for; until one is named, a request waits.
void SetQuitSignalWindow(WindowHandle window);

namespace platform_internal {
// For PeekMessage: true, with WM_CLOSE for the named window in out, once per request.
bool TakeQuitRequest(Message& out);
// A request to end the program waiting in a queue of its own (the media controls' Quit): the
// menus and dialogs open now, and any opened later, are closed as for a signal, for as long as
// `waiting` says the request has not been taken.
void CloseModalsWhile(bool (*waiting)());
}  // namespace platform_internal
