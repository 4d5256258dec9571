// What the monkey leaves behind when a run fails: its last actions, what was on screen,
// a backtrace and the line that replays it. Kept in fixed memory, so a dying process
// can still print it; plus a watchdog thread that fails the run when the event loop
// stops turning.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace popuran::monkey {

// Keeps one line of the trail (the last 96 are kept); echoed to stderr when echo is on.
// Each line starts with the time on the monkey's own clock, so two runs of one seed
// give the same trail.
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The monkey's clock, in milliseconds, as the next notes should show it.
void setTrailTime(std::int64_t ms);
void setEcho(bool on);
// What is on screen now, replacing the last description.
void setScene(const std::string& scene);
// Prints the scene, the trail and the replay line to stderr.
void dumpTrail();

// Handlers that print the trail before the process dies: on a crash signal, an
// uncaught exception, or a sanitizer's report. replay is the command line to give.
void installCrashReport(const std::string& replay);

// Fails the run (exit code 3) when the GUI thread has not called beat() for limit:
// prints the trail and every thread's stack (through gdb when it is installed).
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void beat();

 private:
  void watch();

  const std::chrono::seconds limit_;
  std::atomic<std::int64_t> lastBeat_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace popuran::monkey
