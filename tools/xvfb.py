"""Starts a private Xvfb server for the real-desktop tests and the player benchmark."""
import ctypes
import os
import signal
import socket
import struct
import subprocess
import time

_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """For preexec_fn: the child is ended when the process that started it ends, however that
    ends (a test killed at its time limit leaves no server behind)."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


def _answers(display, xvfb, seconds=10.0):
    """Whether the server at display completes an X connection's setup within the time, asked
    over its local socket as any client asks (no tool needed); False once the server has ended."""
    path = "/tmp/.X11-unix/X" + display.lstrip(":")
    # Little-endian setup request: protocol 11.0, no authorisation.
    setup = b"l\x00" + struct.pack("<HHHH", 11, 0, 0, 0) + b"\x00\x00"
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and xvfb.poll() is None:
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                client.settimeout(max(0.1, deadline - time.monotonic()))
                client.connect(path)
                client.sendall(setup)
                if client.recv(1) == b"\x01":  # 1: the server accepted the connection
                    return True
        except OSError:
            pass
        time.sleep(0.05)
    return False


def _start_once(width, height):
    read, write = os.pipe()
    # -noreset: the server keeps running as clients come and go, so a client that connects just
    # as another (the readiness check, a program's own display check) leaves never meets a reset.
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL,
        preexec_fn=die_with_parent)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def start_xvfb(width=1024, height=768):
    """Returns the server process and its display name (":N"), chosen by the server itself, once
    the server answers a connection. A server that names its display and then refuses clients or
    ends (seen on a loaded machine) is ended and another started, up to three times."""
    for _ in range(3):
        xvfb, display = _start_once(width, height)
        if display != ":" and _answers(display, xvfb):
            return xvfb, display
        xvfb.kill()
        xvfb.wait()
    raise RuntimeError("Xvfb started three times and never answered a connection")
