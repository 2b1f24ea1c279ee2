// Benchmarks run the same with or without a desktop: Qt draws offscreen and SDL plays to its
// dummy driver, unless the environment names a platform or a driver of its own.
#pragma once

// Call before the application object is made.
void UseHeadlessDefaults();
