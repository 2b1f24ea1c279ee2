"""The pointer's shape as the X server shows it, read through the XFixes extension (libXfixes,
loaded at run time): xdotool and screenshots do not see the pointer at all."""
import ctypes


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong))]


def load():
    """The two client libraries, or None when either is missing."""
    try:
        xlib = ctypes.CDLL("libX11.so.6")
        xfixes = ctypes.CDLL("libXfixes.so.3")
    except OSError:
        return None
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    return xlib, xfixes


class PointerShapes:
    """A connection to one display that answers what the pointer looks like."""

    def __init__(self, libraries, display):
        self.xlib, self.xfixes = libraries
        self.connection = self.xlib.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {display}")
        event, error, major, minor = (ctypes.c_int() for _ in range(4))
        major.value, minor.value = 2, 0  # the cursor image needs version 1 or later
        if not (self.xfixes.XFixesQueryExtension(self.connection, event, error)
                and self.xfixes.XFixesQueryVersion(self.connection, major, minor)):
            raise RuntimeError("the X server has no XFixes extension")

    def now(self):
        """The pointer's picture: its size, its hot spot and its ARGB pixels."""
        image = self.xfixes.XFixesGetCursorImage(self.connection)
        if not image:
            return None
        shape = image.contents
        pixels = tuple(shape.pixels[i] & 0xFFFFFFFF for i in range(shape.width * shape.height))
        described = (shape.width, shape.height, shape.xhot, shape.yhot, pixels)
        self.xlib.XFree(image)
        return described

    def close(self):
        self.xlib.XCloseDisplay(self.connection)
