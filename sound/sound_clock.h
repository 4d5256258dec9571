// The time the sound layer goes by: when the idle device closes, how long wavwait
// waits. The game runs on the steady clock; tests move a clock of their own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace popuran {

class SoundClock {
 public:
  using Time = std::chrono::steady_clock::time_point;
  virtual ~SoundClock() = default;
  virtual Time now() const = 0;
  // Sleeps a little while (wavwait's poll of the playing clip).
  virtual void sleepFor(std::chrono::milliseconds d) = 0;
  // Waits on `changed` with `lock` held until it is notified or the clock reaches
  // `until`; may return early, as condition variables do.
  virtual void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Time until) = 0;
};

// The steady clock, for the game.
SoundClock& steadySoundClock();

}  // namespace popuran
