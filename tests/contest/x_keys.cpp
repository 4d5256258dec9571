/*
 * Fakes key events on the $DISPLAY server through XTest; the display is kept only when the
 * extension answers, and sent events wait in Xlib's buffer until flush().
 */
#include "tests/contest/x_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XKeys::XKeys() {
  Display* x = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (x && !XTestQueryExtension(x, &event, &error, &major, &minor)) {
    XCloseDisplay(x);
    x = nullptr;
  }
  // Turned on so that a key held down with send(keysym, true) repeats at the server's rate.
  if (x) XAutoRepeatOn(x);
  display_ = x;
}

XKeys::~XKeys() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void XKeys::send(unsigned long keysym, bool press, unsigned long delayMs) {
  auto* x = static_cast<Display*>(display_);
  XTestFakeKeyEvent(x, XKeysymToKeycode(x, keysym), press ? True : False, delayMs);
}

void XKeys::flush() { XFlush(static_cast<Display*>(display_)); }
