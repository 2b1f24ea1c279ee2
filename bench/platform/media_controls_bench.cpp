// The cost of StartMediaControls at start-up: without a session bus (the program must not wait
// then), and on a private bus started for the run (dbus-daemon), each start followed by a stop.
//
//     build/bench/platform/media_controls_bench [rounds]

#include <QApplication>
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/common/headless_defaults.h"
#include "platform/application.h"
#include "platform/media_controls.h"

namespace {

using Clock = std::chrono::steady_clock;

const MediaPlayerInfo kInfo{"zolva", "Zolva Player", "org.zolva.Player"};

// Milliseconds of each start (and, apart, its stop): median and worst.
void Measure(const char* what, int rounds, bool expectStarted) {
    std::vector<double> starts;
    for (int i = 0; i < rounds; ++i) {
        const auto begin = Clock::now();
        const bool started = StartMediaControls(kInfo);
        starts.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        StopMediaControls();
        if (started != expectStarted) {
            std::fprintf(stderr, "%s: the start %s\n", what, started ? "succeeded" : "failed");
            std::exit(1);
        }
    }
    std::sort(starts.begin(), starts.end());
    std::printf("%-24s median %7.3f ms, worst %7.3f ms (%d starts)\n", what,
                starts[starts.size() / 2], starts.back(), rounds);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    UseHeadlessDefaults();
    StartPlatform(argc, argv);

    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    Measure("no session bus", rounds, false);

    QProcess daemon;
    daemon.start(QStandardPaths::findExecutable("dbus-daemon"),
                 {"--session", "--nofork", "--nopidfile", "--print-address"});
    if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        StopPlatform();
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.readLine().trimmed());
    Measure("private session bus", rounds, true);
    daemon.terminate();
    daemon.waitForFinished();
    StopPlatform();
    return 0;
}
