#!/usr/bin/env python3
"""Installing and packaging the player, checked as a desktop and a Debian system would.

    packaging_test.py <check> --source <repository> --build <build folder>

Checks (one CTest test each; 77 means skipped because a tool is missing):
  entry     desktop-file-validate passes; the entry starts the program by name, with no file
            arguments, under the icon and the window class the program has
  metainfo  appstreamcli validate --no-net passes; it launches the desktop entry and its
            screenshots are the pictures of docs/screenshots
  install   `cmake --install` into a scratch prefix gives every file in its place, the icons
            crisp at each size; the installed program starts on Xvfb, its window carries the
            entry's StartupWMClass, it plays (SDL's disk driver writes sound) and closes cleanly
  deb       `cpack -G DEB` builds the package: it holds every file, and its Depends names the
            package of each library the player and its engine library load, those the engine
            opens by name when a file needs them included
  lintian   lintian finds no error in the package
  deb_plays the program unpacked from the package with dpkg-deb -x starts and plays as above
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import start_xvfb  # noqa: E402

SKIP = 77
APP_ID = "org.zolva.Player"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
INSTALLED = (["bin/zolva-player", f"share/applications/{APP_ID}.desktop",
              f"share/metainfo/{APP_ID}.metainfo.xml",
              "share/doc/zolva-player/copyright", "share/doc/zolva-player/changelog.gz"] +
             [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES])
# What the engine opens by soname at run time (engine/*_library.cpp), in no dynamic section.
LOADED_AT_RUN_TIME = ("libopenmpt.so.0", "libsoxr.so.0")
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def need(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


def run(*args, **kwargs):
    return subprocess.run(list(args), capture_output=True, text=True, **kwargs)


def desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def read_rgba(path):
    """Width, height and the (r, g, b, a) pixels of an 8-bit RGBA non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", data[pos + 8:pos + 8 + 13])
        elif tag == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        return w, h, None
    raw, stride, prev, pixels = zlib.decompress(idat), w * 4, bytearray(w * 4), []
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a, b = (line[i - 4] if i >= 4 else 0), prev[i]
            c = prev[i - 4] if i >= 4 else 0
            p = a + b - c
            predictor = {0: 0, 1: a, 2: b, 3: (a + b) // 2,
                         4: a if abs(p - a) <= min(abs(p - b), abs(p - c))
                         else (b if abs(p - b) <= abs(p - c) else c)}[kind]
            line[i] = (line[i] + predictor) & 0xFF
        pixels.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        prev = line
    return w, h, pixels


def check_icons(share):
    """Each icon is its size, RGBA, and pixel art: every pixel opaque or clear, a small palette,
    and drawn for its size rather than enlarged from a smaller one."""
    for n in ICON_SIZES:
        path = os.path.join(share, "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png")
        if not os.path.exists(path):
            check(False, f"the {n}x{n} icon is installed")
            continue
        w, h, pixels = read_rgba(path)
        check((w, h) == (n, n) and pixels is not None, f"the {n}x{n} icon is {n}x{n} RGBA")
        if pixels is None:
            continue
        flat = [p for row in pixels for p in row]
        check(all(p[3] in (0, 255) for p in flat), f"the {n}x{n} icon has no half-clear pixel")
        colours = {p for p in flat if p[3]}
        check(len(colours) <= 24, f"the {n}x{n} icon has a pixel-art palette ({len(colours)})")
        # An enlargement by a whole factor is one by 2 or by 3 too: blocks of one colour.
        for f in (2, 3):
            if n > 16 and n % f == 0:
                blocky = all(len({pixels[y + j][x + i] for j in range(f) for i in range(f)}) == 1
                             for y in range(0, n, f) for x in range(0, n, f))
                check(not blocky, f"the {n}x{n} icon is drawn at its size, not enlarged {f}x")


def wm_class(env, window):
    out = run("xprop", "-id", window, "WM_CLASS", env=env).stdout
    return re.findall(r'"([^"]*)"', out)


def loud(path, threshold=1000):
    """Whether the disk driver's 16-bit output holds a sample beyond the threshold."""
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        data = f.read()
    samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
    return any(abs(v) > threshold for v in samples)


def say_why_it_did_not_start(player, work):
    """Prints the program's exit status (still running, or how it ended) and its last output."""
    status = player.poll()
    print("     " + ("still running" if status is None else f"ended with status {status}"))
    with open(os.path.join(work, "output.txt"), "rb") as f:
        for line in f.read().decode(errors="replace").splitlines()[-20:]:
            print("     | " + line)


def check_plays(program, source, startup_class=None):
    """Starts the program from the repository root (where music/zolva.pls is) on a private Xvfb,
    waits for its window and for sound, then closes it with its close button."""
    work = tempfile.mkdtemp(prefix="zolva-packaged-")
    audio = os.path.join(work, "audio.raw")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="disk",
               SDL_DISKAUDIOFILE=audio, TMPDIR=work)
    player = None
    output = open(os.path.join(work, "output.txt"), "wb")
    try:
        player = subprocess.Popen([program], cwd=source, env=env, stdout=output,
                                  stderr=subprocess.STDOUT)
        window, deadline = "", time.monotonic() + 15
        while not window and time.monotonic() < deadline and player.poll() is None:
            window = run("xdotool", "search", "--onlyvisible", "--name", "^Zolva Player$",
                         env=env).stdout.split()
            window = window[0] if window else ""
            time.sleep(0.05)
        check(bool(window), f"{program} opens its window")
        if not window:
            say_why_it_did_not_start(player, work)
            return
        if startup_class is not None:
            classes = wm_class(env, window)
            check(startup_class in classes,
                  f"the window's class {classes} is the entry's StartupWMClass {startup_class}")
        deadline = time.monotonic() + 15
        while not loud(audio) and time.monotonic() < deadline:
            time.sleep(0.2)
        check(loud(audio), "it plays: the audio driver wrote sound")
        geometry = run("xdotool", "getwindowgeometry", "--shell", window, env=env).stdout
        values = dict(line.split("=") for line in geometry.splitlines() if "=" in line)
        run("xdotool", "mousemove", str(int(values["X"]) + 231), str(int(values["Y"]) + 7),
            env=env)
        time.sleep(0.1)
        run("xdotool", "click", "1", env=env)
        try:
            code = player.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"its close button ends it with exit code 0 (got {code})")
    finally:
        if player is not None and player.poll() is None:
            player.kill()
            player.wait()
        output.close()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def check_entry(args):
    need("desktop-file-validate")
    path = os.path.join(args.source, "desktop", APP_ID + ".desktop")
    result = run("desktop-file-validate", path)
    check(result.returncode == 0 and not result.stdout.strip(),
          "desktop-file-validate passes " + result.stdout.strip())
    entry = desktop_entry(path)
    check(entry.get("Name") == "Zolva Player", "Name is Zolva Player")
    check(entry.get("Exec") == "zolva-player", "Exec starts zolva-player with no file argument")
    check(entry.get("Icon") == APP_ID, f"Icon is {APP_ID}")
    check(entry.get("Categories", "").split(";")[:3] == ["AudioVideo", "Audio", "Player"],
          "Categories are AudioVideo;Audio;Player;")
    # The window class the program's windows carry: Qt takes it from the program's file name.
    check(entry.get("StartupWMClass") == "zolva-player", "StartupWMClass is zolva-player")


def check_metainfo(args):
    need("appstreamcli")
    path = os.path.join(args.source, "desktop", APP_ID + ".metainfo.xml")
    result = run("appstreamcli", "validate", "--no-net", "--no-color", path)
    check(result.returncode == 0, "appstreamcli validate --no-net passes\n" + result.stdout)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    check(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>' in text,
          "it launches the desktop entry")
    shots = re.findall(r"<image>[^<]*/docs/screenshots/([^<]+)</image>", text)
    check(len(shots) == len(re.findall(r"<image>", text)) and shots,
          "every screenshot is one of docs/screenshots")
    for shot in shots:
        check(os.path.exists(os.path.join(args.source, "docs", "screenshots", shot)),
              f"docs/screenshots/{shot} exists")
    for tag in ("summary", "description", "content_rating", "project_license",
                "metadata_license"):
        check(f"<{tag}" in text, f"it has a {tag}")


def check_install(args):
    need("Xvfb", "xdotool", "xprop")
    prefix = tempfile.mkdtemp(prefix="zolva-prefix-")
    try:
        result = run(args.cmake, "--install", args.build, "--prefix", prefix)
        check(result.returncode == 0, "cmake --install succeeds\n" + result.stderr)
        for path in INSTALLED:
            check(os.path.isfile(os.path.join(prefix, path)), f"{path} is installed")
        check(os.access(os.path.join(prefix, "bin", "zolva-player"), os.X_OK),
              "the program is executable")
        check_icons(os.path.join(prefix, "share"))
        entry = desktop_entry(os.path.join(args.source, "desktop", APP_ID + ".desktop"))
        check_plays(os.path.join(prefix, "bin", "zolva-player"), args.source,
                    entry.get("StartupWMClass"))
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


def deb_folder(args):
    return os.path.join(args.build, "packaging", "deb")


def built_deb(args):
    folder = deb_folder(args)
    debs = sorted(f for f in os.listdir(folder) if f.endswith(".deb")) if os.path.isdir(
        folder) else []
    if not debs:
        print("skipped: no package in " + folder + " (the deb check made none)")
        sys.exit(SKIP)
    return os.path.join(folder, debs[-1])


def libraries(binary):
    """The libraries a binary names in its dynamic section, each with the file the loader finds."""
    names = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", binary).stdout)
    loaded = run("ldd", binary).stdout
    found = dict(re.findall(r"^\s*(\S+) => (/\S+)", loaded, re.M))
    found.update((os.path.basename(path), path)
                 for path in re.findall(r"^\s*(/\S+) \(", loaded, re.M))
    return {name: found.get(name) for name in names}


def opened_at_run_time(binary):
    """The libraries the engine opens by soname, each with the file the loader's cache finds;
    the binary must name each one."""
    with open(binary, "rb") as f:
        text = f.read()
    for soname in LOADED_AT_RUN_TIME:
        check(soname.encode() in text, f"{os.path.basename(binary)} opens {soname} by name")
    ldconfig = shutil.which("ldconfig") or "/sbin/ldconfig"
    cached = dict(re.findall(r"^\s*(\S+) \(.*\) => (/\S+)", run(ldconfig, "-p").stdout, re.M))
    return {soname: cached.get(soname) for soname in LOADED_AT_RUN_TIME}


def owners(paths):
    """For each file, the Debian packages that ship it under whichever of its merged-/usr names
    dpkg knows; one dpkg query for all of them."""
    names = {}
    for path in paths:
        variants = {path, os.path.realpath(path)}
        names[path] = variants | {v[4:] if v.startswith("/usr/") else "/usr" + v for v in variants}
    shipped = {}
    queried = sorted(set().union(*names.values())) if names else []
    for line in run("dpkg", "-S", *queried).stdout.splitlines():
        packages, _, file = line.partition(": ")
        if not line.startswith("diversion"):
            shipped[file] = {p.strip().split(":")[0] for p in packages.split(",")}
    return {path: set().union(*(shipped.get(v, set()) for v in variants))
            for path, variants in names.items()}


def check_deb(args):
    need(args.cpack, "dpkg-deb", "dpkg-shlibdeps", "objdump", "ldd", "dpkg")
    folder = deb_folder(args)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    started = time.monotonic()
    result = run(args.cpack, "-G", "DEB", "-B", folder, cwd=args.build)
    check(result.returncode == 0, "cpack -G DEB succeeds\n" + result.stdout + result.stderr)
    debs = [f for f in os.listdir(folder) if f.endswith(".deb")]
    check(len(debs) == 1, f"one package is made ({debs}) in {time.monotonic() - started:.1f} s")
    if len(debs) != 1:
        return
    deb = os.path.join(folder, debs[0])
    listing = run("dpkg-deb", "-c", deb).stdout
    files = {line.split()[-1] for line in listing.splitlines() if line and line[0] != "d"}
    for path in INSTALLED:
        check("./usr/" + path in files, f"the package holds /usr/{path}")
    check(all(f.startswith("./usr/") for f in files), "everything is under /usr")
    depends = run("dpkg-deb", "-f", deb, "Depends").stdout
    names = {d.strip().split(" ")[0] for d in depends.replace("|", ",").split(",") if d.strip()}
    engine = os.path.join(args.build, "engine", "libzolva_engine.so")
    player = os.path.join(args.build, "zolva-player")
    needed = [(os.path.basename(binary), libraries(binary)) for binary in (player, engine)]
    for what, found in needed:
        check(len(found) > 3, f"the libraries of {what} are read")
    needed.append(("the engine, opened at run time", opened_at_run_time(engine)))
    for what, found in needed:
        shipped = owners([path for path in found.values() if path])
        for soname, path in sorted(found.items()):
            packages = shipped.get(path, set())
            check(bool(packages & names), f"Depends names {sorted(packages)} for {soname} of "
                  f"{what}")


def check_lintian(args):
    need("lintian")
    deb = built_deb(args)
    result = run("lintian", "--tag-display-limit", "0", deb)
    errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
    print(result.stdout)
    check(not errors and result.returncode == 0, "lintian reports no error")


def check_deb_plays(args):
    need("dpkg-deb", "Xvfb", "xdotool", "xprop")
    deb = built_deb(args)
    root = tempfile.mkdtemp(prefix="zolva-deb-")
    try:
        result = run("dpkg-deb", "-x", deb, root)
        check(result.returncode == 0, "dpkg-deb -x unpacks the package")
        check_icons(os.path.join(root, "usr", "share"))
        entry = desktop_entry(os.path.join(root, "usr", "share", "applications",
                                           APP_ID + ".desktop"))
        check_plays(os.path.join(root, "usr", "bin", "zolva-player"), args.source,
                    entry.get("StartupWMClass"))
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    checks = {"entry": check_entry, "metainfo": check_metainfo, "install": check_install,
              "deb": check_deb, "lintian": check_lintian, "deb_plays": check_deb_plays}
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=sorted(checks))
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    args = parser.parse_args()
    args.source, args.build = os.path.abspath(args.source), os.path.abspath(args.build)
    checks[args.check](args)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
