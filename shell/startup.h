#pragma once
// The life of the process: start-up in its order, the main loop, shutdown in its order.

// Runs the whole program; the exit code: 0, also after the failure stop; 1 when there is no
// desktop to show the windows on (said in one line on stderr).
int RunPlayer(int argc, char** argv);

struct TickState;

// Start-up up to the main loop, with tick made afresh for it (the windows' procedures queue into
// its events, so it must outlive them); false when the failure stop ran (everything is released
// then).
bool StartPlayer(int& argc, char** argv, TickState& tick);
// Everything after the main loop: the panels slide in, the tray icon goes, the MainWindow rolls
// up and everything is released.
void ShutdownPlayer();
