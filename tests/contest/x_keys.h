// Key events through the X server's XTest extension, as a keyboard sends them: the
// server repeats a key held down, as it does for a player's.
#pragma once

class XKeys {
 public:
  XKeys();  // on $DISPLAY; ok() is false without the extension
  ~XKeys();
  XKeys(const XKeys&) = delete;
  XKeys& operator=(const XKeys&) = delete;

  bool ok() const { return display_ != nullptr; }
  // keysym: an X keysym ('q' for the Q key); delayMs: how long the server waits first.
  void send(unsigned long keysym, bool press, unsigned long delayMs = 0);
  void flush();

 private:
  void* display_ = nullptr;
};
