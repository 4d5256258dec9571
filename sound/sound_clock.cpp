/*
 * The game's sound clock: real steady time, real sleeps, and condition waits bounded by a
 * deadline, shared through one instance.
 */
#include "sound/sound_clock.h"

#include <thread>

namespace popuran {

namespace {

class SteadySoundClock : public SoundClock {
 public:
  Time now() const override { return std::chrono::steady_clock::now(); }
  void sleepFor(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
  void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Time until) override {
    changed.wait_until(lock, until);
  }
};

}  // namespace

SoundClock& steadySoundClock() {
  // A function-local static, built once on first call and initialized thread-safely, so every
  // caller shares this one clock.
  static SteadySoundClock clock;
  return clock;
}

}  // namespace popuran
