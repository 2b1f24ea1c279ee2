#!/usr/bin/env python3
"""Benchmarks of the running player under Xvfb, beside the skinned Audacious and an empty Qt loop
measured in the same run: CPU of one core while playing an mp3, while playing a module and while
stopped, peak resident memory, the time until the main window is mapped and the time from that
map to the first audio, beside the 1000 ms fade-in that comes first.

    python3 bench/shell/player_bench.py [--player build/zolva-player] [--seconds 20] [--runs 3]
                                        [--baseline <another build's zolva-player>
                                         [--side-by-side]]

CPU and memory run with SDL's dummy driver; the first-audio figure with its disk driver, whose
output file shows when the first non-silent sample was written. CPU is the run time of the
process's threads (/proc/<pid>/task/*/schedstat, in nanoseconds), as a share of one core; where a
thread ended or began inside the window, the user and system time of the whole process from
/proc/<pid>/stat instead (in clock ticks of 10 ms, which counts ended threads too). Every program is measured once per round, the rounds one after the other
(round-robin), so that a slow stretch of a shared machine falls on all of them alike; each figure
is the median of --runs rounds with its range, and each ratio the median of the ratios inside the
rounds. Beside the player:
- an empty Qt window polled every 5 ms (build/bench/shell/qt_poll_loop), the floor of such a loop;
- the skinned Audacious (Debian package `audacious`), when it is installed, playing the same files
  with its SDL output in a private home prepared by ../shared/bench/audacious-home.sh
  (--audacious-home-script); its CPU and memory are those of the audacious process, and its memory
  with its helpers (the session bus it runs on) is printed beside;
- with --baseline, another build of our player (an older commit, say) in the same rounds, so that
  a change is judged by the ratio of the two inside one run; with --side-by-side as well, the two
  builds run at the same time in each round and are measured over the same window, so that a busy
  stretch of the machine falls on both (on a shared machine the ratio that moves least).
The playing runs play a track long enough for the whole window: the demo mp3's music repeated into
one mp3, and the demo XM module with its order list repeated likewise.
"""
import argparse
import contextlib
import os
import statistics
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from xvfb import start_xvfb  # noqa: E402


def cpu_seconds(pid):
    """User and system time of the whole process, ended threads included (clock ticks)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields 14 and 15 of the line, counted from 1 with the pid and the name as 1 and 2.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def thread_counters(pid):
    """{thread id: (its name, run time in ns, times scheduled)} of the live threads, from
    /proc/<pid>/task/<tid>/comm and schedstat."""
    counters = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return counters
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                fields = f.read().split()
            counters[task] = (name, int(fields[0]), int(fields[2]))
        except (OSError, ValueError, IndexError):
            pass
    return counters


def thread_times(pid):
    """Run time of each live thread in nanoseconds."""
    return {task: run_ns for task, (_, run_ns, _) in thread_counters(pid).items()}


def cpu_shares(pids, seconds):
    """Share of one core each process used over the same `seconds`, in percent. The threads' own
    run times count to the nanosecond; where a thread ended or began inside the window (whose time
    the live threads' sum would miss), the whole process's clock ticks count instead."""
    before = [(thread_times(pid), cpu_seconds(pid)) for pid in pids]
    t0 = time.monotonic()
    time.sleep(seconds)
    after = [(thread_times(pid), cpu_seconds(pid)) for pid in pids]
    elapsed = time.monotonic() - t0
    shares = []
    for (threads0, ticks0), (threads1, ticks1) in zip(before, after):
        if threads0 and threads0.keys() == threads1.keys():
            shares.append(100 * (sum(threads1.values()) - sum(threads0.values())) / 1e9 / elapsed)
        else:
            shares.append(100 * (ticks1 - ticks0) / elapsed)
    return shares


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def music_folder(work, name, files):
    """A folder whose music/zolva.pls lists the given files (none: no default playlist). A name
    is a demo file, or a path of a file made for the benchmark."""
    folder = os.path.join(work, name)
    os.makedirs(os.path.join(folder, "music"))
    if files:
        lines = ["[playlist]", f"numberofentries = {len(files)}"]
        for n, f in enumerate(files, 1):
            source = f if os.path.isabs(f) else os.path.join(ROOT, "music", f)
            shutil.copy(source, os.path.join(folder, "music", os.path.basename(f)))
            lines.append(f"file{n} = {os.path.basename(f)}")
        with open(os.path.join(folder, "music", "zolva.pls"), "w") as out:
            out.write("\n".join(lines) + "\n")
    return folder


def long_mp3(work, seconds):
    """The demo mp3's music repeated into one 128 kbit/s mp3 of at least `seconds`."""
    decoded = os.path.join(work, "night_bus.wav")
    subprocess.run(["mpg123", "--quiet", "-w", decoded,
                    os.path.join(ROOT, "music", "night_bus.mp3")], check=True)
    with wave.open(decoded, "rb") as f:
        params, frames = f.getparams(), f.readframes(f.getnframes())
    repeats = int(seconds // (params.nframes / params.framerate)) + 1
    looped = os.path.join(work, "long_night_bus.wav")
    with wave.open(looped, "wb") as f:
        f.setparams(params)
        f.writeframes(frames * repeats)
    target = os.path.join(work, "long_night_bus.mp3")
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", "128", looped, target], check=True)
    return target, repeats * params.nframes / params.framerate


def long_module(work, seconds):
    """The demo XM module with its order list repeated to last at least `seconds`."""
    with open(os.path.join(ROOT, "music", "zolva_theme.xm"), "rb") as f:
        data = bytearray(f.read())
    # The song length (a 16-bit count) at byte 64, the order table of 256 entries at byte 80.
    count = int.from_bytes(data[64:66], "little")
    orders = list(data[80:80 + count])
    once = 23.04  # the demo module's length in seconds (music/README.md)
    repeats = min(int(seconds // once) + 1, 256 // count)
    table = (orders * repeats)[:256]
    data[64:66] = len(table).to_bytes(2, "little")
    data[80:80 + len(table)] = bytes(table)
    target = os.path.join(work, "long_zolva_theme.xm")
    with open(target, "wb") as f:
        f.write(data)
    return target, repeats * once


SETTLE = 3  # seconds after the start before the window: the fade-in and the first track's start


def descendants(pid):
    """The process and every process below it."""
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        try:
            with open(f"/proc/{p}/task/{p}/children") as f:
                todo.extend(int(c) for c in f.read().split())
        except OSError:
            pass
    return found


def named(pids, name):
    for p in pids:
        try:
            with open(f"/proc/{p}/comm") as f:
                if f.read().strip() == name:
                    return p
        except OSError:
            pass
    return None


@contextlib.contextmanager
def started_and_settled(starts, env):
    """Starts each (command, folder, name of the descendant measured or None) at once, waits
    SETTLE seconds and gives each one's (started process, pid measured or None); kills them all
    at the end."""
    processes = [subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
                 for command, cwd, _ in starts]
    try:
        time.sleep(SETTLE)
        yield [(p, p.pid if measured is None else named(descendants(p.pid), measured))
               for p, (_, _, measured) in zip(processes, starts)]
    finally:
        for p in processes:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.wait()


def run_together(starts, env, seconds):
    """Starts each (command, folder, name of the descendant measured or None) at once and measures
    them over the same window: for each, the CPU share of one core and peak resident MB of the
    started process (or of its descendant so named), and the peak resident MB of its whole tree."""
    with started_and_settled(starts, env) as running:
        found = [pid for _, pid in running if pid is not None]
        shares = dict(zip(found, cpu_shares(found, seconds)))
        results = []
        for p, pid in running:
            if pid is None:
                results.append((float("nan"), float("nan"), float("nan")))
            else:
                tree = sum(peak_rss_mb(q) for q in descendants(p.pid))
                results.append((shares[pid], peak_rss_mb(pid), tree))
        return results


def run(command, cwd, env, seconds, measured=None):
    """run_together for one program."""
    return run_together([(command, cwd, measured)], env, seconds)[0]


def summary(values):
    """Median (range) of the rounds."""
    ok = sorted(v for v in values if v == v)
    if not ok:
        return "—"
    return f"{statistics.median(ok):.2f} ({ok[0]:.2f}–{ok[-1]:.2f})"


def ratio(numerators, denominators):
    pairs = [n / d for n, d in zip(numerators, denominators) if n == n and d == d and d > 0]
    return f"{statistics.median(pairs):.2f}×" if pairs else "—"


def mapped(env):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zolva Player$"],
                          env=env, capture_output=True).stdout.strip()


def start_times(player, folder, env, work):
    """Milliseconds from the start to the main window's map, and from that map to the first
    non-silent sample the disk driver writes."""
    audio = os.path.join(work, "first.raw")
    if os.path.exists(audio):
        os.remove(audio)
    env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)
    started = time.monotonic()
    p = subprocess.Popen([player], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        shown = None
        while shown is None and time.monotonic() - started < 10:
            if mapped(env):
                shown = time.monotonic()
            else:
                time.sleep(0.002)
        if shown is None:
            return float("nan"), float("nan")
        seen = 0
        while time.monotonic() - shown < 10:
            if os.path.exists(audio):
                with open(audio, "rb") as f:
                    f.seek(seen)
                    data = f.read()
                if any(data):
                    return 1000 * (shown - started), 1000 * (time.monotonic() - shown)
                seen += len(data)
            time.sleep(0.002)
        return 1000 * (shown - started), float("nan")
    finally:
        p.kill()
        p.wait()


def audacious_home(work, script):
    """A private home in which Audacious starts skinned with SDL output; None when Audacious or
    the script that prepares the home is missing."""
    if shutil.which("audacious") is None or shutil.which("dbus-run-session") is None:
        return None
    if not os.path.exists(script):
        return None
    home = os.path.join(work, "audacious-home")
    done = subprocess.run(["bash", script, home], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return home if done.returncode == 0 else None


def private_desktop(work):
    """A private Xvfb and the environment that runs a program on it, with SDL's dummy output and
    its temporary files in work."""
    xvfb, display = start_xvfb()
    return xvfb, dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                      SDL_AUDIODRIVER="dummy", TMPDIR=work)


def player_and_audacious_arguments(seconds, runs):
    """The options of the benchmarks that run the player beside Audacious."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "zolva-player"))
    parser.add_argument("--seconds", type=float, default=seconds)
    parser.add_argument("--runs", type=int, default=runs)
    parser.add_argument("--audacious-home-script",
                        default=os.path.join(os.path.dirname(ROOT), "shared", "bench",
                                             "audacious-home.sh"))
    parser.add_argument("--no-audacious", action="store_true", help="measure without Audacious")
    return parser


def main():
    parser = player_and_audacious_arguments(seconds=20, runs=3)
    parser.add_argument("--baseline", help="another build of the player, measured in the same rounds")
    parser.add_argument("--side-by-side", action="store_true",
                        help="with --baseline: run the two builds at the same time in each round, "
                             "so that they are compared over the same window")
    args = parser.parse_args()
    player = os.path.abspath(args.player)
    floor_loop = os.path.join(os.path.dirname(player), "bench", "shell", "qt_poll_loop")
    work = tempfile.mkdtemp(prefix="zolva-bench-")
    xvfb, env = private_desktop(work)
    try:
        mp3, mp3_length = long_mp3(work, SETTLE + args.seconds + 10)
        module, module_length = long_module(work, SETTLE + args.seconds + 10)
        tracks = {"mp3": [mp3], "module": [module], "stopped": []}
        folders = {name: music_folder(work, name, files) for name, files in
                   list(tracks.items()) + [("demo", ["night_bus.mp3"])]}
        home = None if args.no_audacious else audacious_home(work, args.audacious_home_script)
        # What each round measures: (name, command, folder, the process measured if not the started
        # one).
        cases = [("zolva mp3", [player], folders["mp3"], None),
                 ("zolva module", [player], folders["module"], None),
                 ("zolva stopped", [player], folders["stopped"], None)]
        baseline = os.path.abspath(args.baseline) if args.baseline else None
        # Side by side, the baseline plays the same files from a folder of its own.
        twins = {kind: music_folder(work, kind + "-baseline", files)
                 for kind, files in tracks.items()} if baseline and args.side_by_side else {}
        if baseline and not args.side_by_side:
            cases += [("baseline mp3", [baseline], folders["mp3"], None),
                      ("baseline module", [baseline], folders["module"], None),
                      ("baseline stopped", [baseline], folders["stopped"], None)]
        if os.path.exists(floor_loop):
            cases.append(("empty loop", [floor_loop], folders["stopped"], None))
        aud_env = env
        if home is not None:
            aud_env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
            for name, track in (("mp3", mp3), ("module", module)):
                cases.append((f"audacious {name}", ["dbus-run-session", "--", "audacious", track],
                              work, "audacious"))
        results = {name: [] for name, *_ in cases}
        for kind in twins:
            results["side zolva " + kind], results["side baseline " + kind] = [], []
        for _ in range(args.runs):
            for name, command, folder, measured in cases:
                results[name].append(run(command, folder,
                                         aud_env if measured else env, args.seconds, measured))
            for kind, twin in twins.items():
                ours, theirs = run_together([([player], folders[kind], None),
                                             ([baseline], twin, None)], env, args.seconds)
                results["side zolva " + kind].append(ours)
                results["side baseline " + kind].append(theirs)
        times = [start_times(player, folders["demo"], env, work) for _ in range(3)]
        to_map = min(t[0] for t in times)
        to_audio = min(t[1] for t in times)

        def cpu(name):
            return [r[0] for r in results.get(name, [])]

        def rss(name, column=1):
            values = [r[column] for r in results.get(name, []) if r[column] == r[column]]
            return f"{max(values):.1f}" if values else "—"

        rows = (("playing a %.0f s mp3" % mp3_length, "mp3"),
                ("playing a %.0f s module" % module_length, "module"))
        print(f"CPU, % of one core: median of {args.runs} rounds x {args.seconds:.0f} s (range)")
        print(f"{'':30} {'Zolva':>20} {'skinned Audacious':>20} {'empty Qt 5 ms loop':>20}")
        for label, kind in rows:
            print(f"{label:30} {summary(cpu('zolva ' + kind)):>20} "
                  f"{summary(cpu('audacious ' + kind)):>20} {'':>20}")
        print(f"{'stopped':30} {summary(cpu('zolva stopped')):>20} {'':>20} "
              f"{summary(cpu('empty loop')):>20}")
        print(f"{'peak resident MB, mp3/module':30} "
              f"{rss('zolva mp3') + ' / ' + rss('zolva module'):>20} "
              f"{rss('audacious mp3') + ' / ' + rss('audacious module'):>20} "
              f"{rss('empty loop'):>20}")
        if home is not None:
            print(f"{'  Audacious with its helpers':30} {'':>20} "
                  f"{rss('audacious mp3', 2) + ' / ' + rss('audacious module', 2):>20}")
        print("Ratios (median of the ratios inside each round):")
        print(f"  playing mp3:    Zolva / Audacious  "
              f"{ratio(cpu('zolva mp3'), cpu('audacious mp3'))}")
        print(f"  playing module: Zolva / Audacious  "
              f"{ratio(cpu('zolva module'), cpu('audacious module'))}")
        print(f"  stopped:        Zolva / empty loop "
              f"{ratio(cpu('zolva stopped'), cpu('empty loop'))}")
        if baseline:
            side = "side " if args.side_by_side else ""
            print(f"Baseline {args.baseline} "
                  f"{'side by side with the player' if side else 'in the same rounds'}: "
                  f"CPU mp3 / module / stopped {summary(cpu(side + 'baseline mp3'))} / "
                  f"{summary(cpu(side + 'baseline module'))} / "
                  f"{summary(cpu(side + 'baseline stopped'))}; peak MB "
                  f"{rss(side + 'baseline mp3')} / {rss(side + 'baseline module')}")
            if side:
                print(f"  the player beside it: CPU mp3 / module / stopped "
                      f"{summary(cpu('side zolva mp3'))} / {summary(cpu('side zolva module'))} / "
                      f"{summary(cpu('side zolva stopped'))}")
            for kind in tracks:
                print(f"  {kind + ':':15} Zolva / baseline   "
                      f"{ratio(cpu(side + 'zolva ' + kind), cpu(side + 'baseline ' + kind))}")
        if home is None and not args.no_audacious:
            print("  (Audacious not measured: install the Debian package audacious, and "
                  "dbus-run-session; see the README)")
        print(f"window mapped    {to_map:6.0f} ms after start (best of 3)")
        print(f"first audio      {to_audio:6.0f} ms after the window is mapped, "
              f"{to_audio - 1000:.0f} ms after the 1000 ms fade-in (best of 3)")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
