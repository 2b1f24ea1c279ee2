"""A connection of the benchmark's own to an X server, through libX11 and libXtst loaded at run
time: a box of the screen read back in a fraction of a millisecond (ImageMagick's `import` takes
20 to 40 ms), and pointer input injected through XTest, as xdotool injects it, with the moment the
server has it known to the microsecond instead of after a process's start."""
import ctypes
import time

_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(-1).value


class _Image(ctypes.Structure):
    # The head of Xlib's XImage, as far as the pixel data and its row length.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def load():
    """(libX11, libXtst), or None when either is missing."""
    try:
        xlib = ctypes.CDLL("libX11.so.6")
        xtst = ctypes.CDLL("libXtst.so.6")
    except OSError:
        return None
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(_Image)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(_Image)]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                          ctypes.c_ulong]
    return xlib, xtst


class XClient:
    """One connection to a display: boxes of the screen and the pointer's input."""

    def __init__(self, libraries, display):
        self.xlib, self.xtst = libraries
        self.connection = self.xlib.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.xlib.XDefaultRootWindow(self.connection)

    def box(self, box):
        """The pixels of a box (left, top, width, height) of the screen as the server holds them,
        row after row, in the server's own pixel format; b"" when the box is off the screen."""
        left, top, width, height = box
        image = self.xlib.XGetImage(self.connection, self.root, left, top, width, height,
                                    _ALL_PLANES, _Z_PIXMAP)
        if not image:
            return b""
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        self.xlib.XDestroyImage(image)
        return data

    def synced(self):
        """Waits until the server has handled every request sent; the moment it has."""
        self.xlib.XSync(self.connection, 0)
        return time.monotonic()

    def move(self, x, y):
        """Moves the pointer; the moment the server has moved it."""
        self.xtst.XTestFakeMotionEvent(self.connection, -1, x, y, 0)
        return self.synced()

    def press(self, button=1):
        """Presses a button; the moment the server has the press."""
        self.xtst.XTestFakeButtonEvent(self.connection, button, 1, 0)
        return self.synced()

    def release(self, button=1):
        self.xtst.XTestFakeButtonEvent(self.connection, button, 0, 0)
        return self.synced()

    def click(self, button=1):
        """A press and its release; the moment the server had the press."""
        pressed = self.press(button)
        self.release(button)
        return pressed

    def close(self):
        self.xlib.XCloseDisplay(self.connection)
