#include <cstdio>

// Placeholder until the windows, the engine and the main loop are in: says so plainly.
int main() {
    std::fputs("zolva-player: the player is not assembled yet; only the build skeleton exists.\n",
               stderr);
    return 0;
}
