#!/usr/bin/env python3
"""Drives the game's window on an X server with real X input, as a player would.

    x_drive.py 'sleep 2; resize 1200x700; sleep 1; key F11; click 600 350'

Commands, separated by ';': `sleep S`, `resize WxH` (the game's top-level window), `key NAME`
(an X keysym name such as F11 or Return, pressed and released; `key Alt_L+Return` holds the
first), `click X Y` (the left button at a point of the window), `press X Y`, `motion X Y` and
`release` (the left button held down, the pointer moved with it, let go), `drag X1 Y1 X2 Y2 [N]`
(press, N moves 20 ms apart (default 10), release), `close` (what a window manager's close
button sends: WM_DELETE_WINDOW), `window TITLE` (the commands after it act on the top-level
window of that title, waiting for it to appear; the game's window is "Prince Care"),
`gone TITLE` (waits until no window of that title is left), `frames FILE N` (waits until a
session that `game-desktop --record FILE` records has played N more frames of game time than
when the command started: a machine under load plays fewer frames a second than 60), `focus` (gives the window acted on
the keyboard, as a window manager gives it to a new dialog), `screenshot FILE` (the whole
screen as a PNG) and `window-shot FILE` (the screen over the window acted on, what lies over it
included). Points are pixels of the window
acted on. Uses libX11 and the XTEST extension through ctypes, so it needs nothing beyond the X
libraries the window already uses.
"""
import ctypes
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

WINDOW_TITLE = b"Prince Care"


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
CLIENT_MESSAGE = 33


def close_window(display, window):
    event = XEvent()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))


x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]


def window_name(display, window):
    """WM_NAME, or the UTF-8 _NET_WM_NAME (all that SDL's message boxes set)."""
    name = ctypes.c_char_p()
    if x11.XFetchName(display, window, ctypes.byref(name)) and name.value:
        return name.value
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    atom = x11.XInternAtom(display, b"_NET_WM_NAME", 0)
    if x11.XGetWindowProperty(display, window, atom, 0, 1024, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) == 0 and data.value:
        return ctypes.string_at(data.value, count.value)
    return None


def find_window(display, window, title=WINDOW_TITLE, depth=0):
    if window_name(display, window) == title:
        return window
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if depth > 3 or not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                                       ctypes.byref(children), ctypes.byref(count)):
        return None
    for i in range(count.value):
        found = find_window(display, children[i], title, depth + 1)
        if found:
            return found
    return None


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


def screenshot(display, root, path, window=None):
    """The whole screen, or what it shows over `window`, as an RGB PNG (a 24- or 32-bit
    TrueColor screen, as Xvfb's). The part of the window off the screen's edges is black: the
    picture keeps the window's size, so that its pixels are the window's."""
    import struct
    import zlib
    screen_w, screen_h, _, _ = window_geometry(display, root, root)
    if window:
        w, h, left, top = window_geometry(display, window, root)
    else:
        w, h, left, top = screen_w, screen_h, 0, 0
    # The part of the rectangle on the screen: X refuses to read beyond its edges.
    x0, y0 = max(left, 0), max(top, 0)
    x1, y1 = min(left + w, screen_w), min(top + h, screen_h)
    rgb = bytearray(w * h * 3)
    if x1 > x0 and y1 > y0:
        image_pointer = x11.XGetImage(display, root, x0, y0, x1 - x0, y1 - y0, ALL_PLANES, Z_PIXMAP)
        if not image_pointer:
            sys.exit("x_drive: the screen could not be read at %dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0))
        image = image_pointer.contents
        stride = image.bytes_per_line
        raw = ctypes.string_at(image.data, stride * image.height)
        for row in range(image.height):
            line = raw[row * stride:row * stride + image.width * 4]
            start = ((y0 - top + row) * w + (x0 - left)) * 3
            piece = bytearray(image.width * 3)
            piece[0::3], piece[1::3], piece[2::3] = line[2::4], line[1::4], line[0::4]  # BGRX to RGB
            rgb[start:start + len(piece)] = piece
    rows = [b"\0" + bytes(rgb[row * w * 3:(row + 1) * w * 3]) for row in range(h)]

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def window_geometry(display, window, root):
    """The window's width, height and place on the screen, as the X server has them."""
    rr, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(display, window, ctypes.byref(rr), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                     ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    left, top, child = ctypes.c_int(0), ctypes.c_int(0), ctypes.c_ulong()
    x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(left), ctypes.byref(top), ctypes.byref(child))
    return w.value, h.value, left.value, top.value


def recorded_frames(path):
    """The frames of game time a script being recorded has played so far."""
    frames = 0
    try:
        with open(path) as script:
            for line in script:
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                if words[0] == "expect":
                    break
                if words[0] == "wait":
                    frames += round(float(words[1]) * 60)
                elif words[0] in ("down", "move", "up", "key"):
                    frames += 1
    except (OSError, ValueError, IndexError):
        pass
    return frames


def wait_for_frames(path, count):
    goal = recorded_frames(path) + count
    for _ in range(3600):  # three minutes at the most
        if recorded_frames(path) >= goal:
            return
        time.sleep(0.05)
    sys.exit("x_drive: %s did not reach %d frames" % (path, goal))


def wait_for_window(display, root, title):
    for _ in range(200):  # a window appears within a few seconds
        window = find_window(display, root, title)
        if window:
            return window
        time.sleep(0.05)
    sys.exit("x_drive: no window named %s" % title.decode())


def move_pointer(display, window, root, x, y):
    rx, ry = ctypes.c_int(), ctypes.c_int()
    child = ctypes.c_ulong()
    x11.XTranslateCoordinates(display, window, root, int(float(x)), int(float(y)), ctypes.byref(rx),
                              ctypes.byref(ry), ctypes.byref(child))
    xtst.XTestFakeMotionEvent(display, -1, rx.value, ry.value, 0)
    x11.XSync(display, 0)


# A window may go between finding it and asking for its name (a dialog closing): such an X error
# is not the script's failure.
X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


def main(script):
    x11.XSetErrorHandler(X_ERROR_HANDLER)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_drive: no X display")
    root = x11.XDefaultRootWindow(display)
    window = None
    for command in filter(None, (c.strip() for c in script.split(";"))):
        verb, *args = command.split(None, 1) if command.split()[0] in ("window", "gone") else command.split()
        # The game's window, waited for, unless the command needs none.
        if window is None and verb not in ("window", "gone", "sleep", "screenshot", "frames"):
            window = wait_for_window(display, root, WINDOW_TITLE)
        if verb == "window":
            window = wait_for_window(display, root, args[0].encode())
        elif verb == "gone":
            for _ in range(200):
                if not find_window(display, root, args[0].encode()):
                    break
                time.sleep(0.05)
            else:
                sys.exit("x_drive: the window %s is still there" % args[0])
        elif verb == "frames":
            wait_for_frames(args[0], int(args[1]))
        elif verb == "focus":
            x11.XSetInputFocus(display, window, 2, 0)  # RevertToParent, CurrentTime
        elif verb == "screenshot":
            x11.XSync(display, 0)
            screenshot(display, root, args[0])
        elif verb == "window-shot":
            x11.XSync(display, 0)
            screenshot(display, root, args[0], window)
        elif verb == "press":
            move_pointer(display, window, root, args[0], args[1])
            xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        elif verb == "motion":
            move_pointer(display, window, root, args[0], args[1])
        elif verb == "release":
            xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        elif verb == "drag":
            x1, y1, x2, y2 = (float(v) for v in args[:4])
            steps = int(args[4]) if len(args) > 4 else 10
            move_pointer(display, window, root, x1, y1)
            xtst.XTestFakeButtonEvent(display, 1, 1, 0)
            x11.XSync(display, 0)
            for i in range(1, steps + 1):
                time.sleep(0.02)
                move_pointer(display, window, root, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
            time.sleep(0.02)
            xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        elif verb == "sleep":
            time.sleep(float(args[0]))
        elif verb == "resize":
            w, h = (int(v) for v in args[0].lower().split("x"))
            x11.XResizeWindow(display, window, w, h)
        elif verb == "move":
            x11.XMoveWindow(display, window, int(args[0]), int(args[1]))
        elif verb == "geometry":
            print("%dx%d+%d+%d" % window_geometry(display, window, root), flush=True)
        elif verb == "key":
            codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(k.encode())) for k in args[0].split("+")]
            for code in codes:
                xtst.XTestFakeKeyEvent(display, code, 1, 0)
            for code in reversed(codes):
                xtst.XTestFakeKeyEvent(display, code, 0, 0)
        elif verb == "click":
            move_pointer(display, window, root, args[0], args[1])
            xtst.XTestFakeButtonEvent(display, 1, 1, 0)
            x11.XSync(display, 0)
            time.sleep(0.05)
            xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        elif verb == "close":
            close_window(display, window)
        else:
            sys.exit("x_drive: unknown command '%s'" % command)
        x11.XSync(display, 0)


if __name__ == "__main__":
    main(" ".join(sys.argv[1:]))
