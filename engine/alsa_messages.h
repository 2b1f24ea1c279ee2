#pragma once
// ALSA's own error lines. When no sound card exists, opening the output through ALSA makes the
// library write eight or nine lines of its configuration's failures on stderr; the engine says
// what failed in one line of its own instead.

// Sends ALSA's error messages nowhere (true), or back to ALSA's own handler (false). Nothing
// when the ALSA library cannot be found.
void QuietAlsaMessages(bool quiet);
