// The trail: a ring of fixed lines, a scene buffer, crash handlers and the watchdog.
#include "tests/monkey/trail.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <typeinfo>

#if defined(__SANITIZE_ADDRESS__)
// Set under GCC's sanitizer macro or clang's feature check; it swaps the signal handlers for a
// sanitizer death callback.
#define POPURAN_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POPURAN_MONKEY_ASAN 1
#endif
#endif
#ifdef POPURAN_MONKEY_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace popuran::monkey {

namespace {

// Fixed arrays rather than heap memory, so the crash path prints the ring without allocating.
constexpr int kLines = 96;
constexpr int kLineSize = 240;
char lines[kLines][kLineSize];
// Counts every note ever taken; note n goes to slot n % kLines, so note 97 overwrites note 1.
std::atomic<unsigned> written{0};
bool echo = false;

std::mutex sceneMutex;
// Guarded by sceneMutex for setScene and the watchdog; crash handlers read it without the lock.
char scene[8192];
char replayLine[512];

void say(const char* text) {
  const std::size_t n = std::strlen(text);
  // Plain write(2) rather than stdio, since write is async-signal-safe and this runs inside
  // handlers.
  if (n > 0 && ::write(STDERR_FILENO, text, n) < 0) return;
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The monkey's own clock, set through setTrailTime, not the wall clock, so stamps repeat for one
// seed.
std::atomic<std::int64_t> trailMs{0};

void printBacktrace() {
  void* frames[64];
  const int n = backtrace(frames, 64);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
}

#ifndef POPURAN_MONKEY_ASAN
// The trail and backtrace print on the alternate stack; restoring the default action and raising
// again makes the process die by the same signal.
void onCrash(int signal) {
  char head[96];
  std::snprintf(head, sizeof head, "\npopuran_monkey: died on signal %d (%s)\n", signal, strsignal(signal));
  say(head);
  dumpTrail();
  say("backtrace:\n");
  printBacktrace();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}
#endif

// Rethrowing the current exception is the only way to learn its type and message before aborting.
void onTerminate() {
  say("\npopuran_monkey: uncaught exception");
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      say(" (");
      say(typeid(e).name());
      say("): ");
      say(e.what());
    } catch (...) {
      say(" of an unknown type");
    }
  }
  say("\n");
  dumpTrail();
  say("backtrace:\n");
  printBacktrace();
  std::abort();
}

// The main thread's stack, printed on the watchdog's request.
void onStackRequest(int) {
  say("the GUI thread's stack:\n");
  printBacktrace();
}

#ifdef POPURAN_MONKEY_ASAN
void onSanitizerDeath() {
  say("\npopuran_monkey: a sanitizer stopped the run (its report is above)\n");
  dumpTrail();
}
#endif

pthread_t guiThread;

}  // namespace

void setEcho(bool on) { echo = on; }

void note(const char* format, ...) {
  // fetch_add gives each caller its own slot even when threads note at once.
  const unsigned n = written.fetch_add(1);
  char* line = lines[n % kLines];
  // Seconds on the monkey's clock, then the note.
  const int stamp = std::snprintf(line, kLineSize, "%7.2f ", static_cast<double>(trailMs.load()) / 1000.0);
  va_list args;
  va_start(args, format);
  std::vsnprintf(line + stamp, kLineSize - static_cast<std::size_t>(stamp), format, args);
  va_end(args);
  // One line each, whatever the texts in it hold.
  for (char* c = line; *c; ++c)
    if (static_cast<unsigned char>(*c) < 0x20) *c = ' ';
  if (echo) {
    say(line);
    say("\n");
  }
}

void setScene(const std::string& text) {
  std::lock_guard lock(sceneMutex);
  // Longer scenes are cut to 8191 bytes.
  std::snprintf(scene, sizeof scene, "%s", text.c_str());
}

void dumpTrail() {
  say("on screen:\n");
  say(scene);
  say("\nlast actions, oldest first:\n");
  const unsigned end = written.load();
  // With 100 notes taken, begin is 4 and slots 4 to 99 mod 96 print, oldest first.
  const unsigned begin = end > kLines ? end - kLines : 0;
  for (unsigned i = begin; i < end; ++i) {
    say("  ");
    say(lines[i % kLines]);
    say("\n");
  }
  say("replay: ");
  say(replayLine);
  say("\n");
}

void installCrashReport(const std::string& replay) {
  std::snprintf(replayLine, sizeof replayLine, "%s", replay.c_str());
  // The watchdog signals this thread, so installCrashReport must run on the GUI thread.
  guiThread = pthread_self();
  // backtrace() loads its unwinder on first use: not inside a signal handler.
  void* warm[1];
  backtrace(warm, 1);
  std::set_terminate(onTerminate);
  ::signal(SIGUSR2, onStackRequest);
  // gdb, started by the watchdog, may attach to this process.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
#ifdef POPURAN_MONKEY_ASAN
  // The sanitizers print the crash themselves; the trail follows their report.
  __sanitizer_set_death_callback(onSanitizerDeath);
#else
  // A separate stack lets the handler run even when a stack overflow caused the SIGSEGV.
  static char altStack[64 * 1024];
  stack_t stack{};
  stack.ss_sp = altStack;
  stack.ss_size = sizeof altStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = onCrash;
  // SA_RESETHAND makes a second crash inside onCrash kill the process with the default action.
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
#endif
}

// The limit counts from construction; the thread starts only after every member is initialised.
Watchdog::Watchdog(std::chrono::seconds limit) : limit_(limit), lastBeat_(nowMs()) {
  thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
  // The loop sees quit_ within one 200 ms sleep, so the join waits at most about that long.
  quit_ = true;
  thread_.join();
}

void setTrailTime(std::int64_t ms) { trailMs = ms; }

void Watchdog::beat() { lastBeat_ = nowMs(); }

void Watchdog::watch() {
  const std::int64_t limit = std::chrono::duration_cast<std::chrono::milliseconds>(limit_).count();
  while (!quit_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::int64_t still = nowMs() - lastBeat_;
    // With a 30 s limit, a report fires at the first check after 30000 ms without a beat.
    if (still < limit) continue;
    char head[128];
    std::snprintf(head, sizeof head, "\npopuran_monkey: HANG: the event loop has not turned for %lld s\n",
                  static_cast<long long>(still / 1000));
    say(head);
    {
      // Holding the lock keeps setScene from rewriting the scene while it is printed.
      std::lock_guard lock(sceneMutex);
      dumpTrail();
    }
    pthread_kill(guiThread, SIGUSR2);
    // Gives the GUI thread a second to print its stack before gdb attaches.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    char gdb[160];
    std::snprintf(gdb, sizeof gdb,
                  "command -v gdb >/dev/null && gdb -p %d -batch -ex 'thread apply all bt' 1>&2 2>/dev/null",
                  static_cast<int>(getpid()));
    // A nonzero status covers both a missing gdb and a failed attach.
    if (std::system(gdb) != 0) say("(no gdb for the other threads' stacks)\n");
    // _Exit skips destructors, so ~Watchdog never tries to join the thread that is exiting.
    std::_Exit(3);
  }
}

}  // namespace popuran::monkey
