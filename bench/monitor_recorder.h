// Records a sound server's null sink at its monitor (parec, started by tests/stack/
// pulse-session or pipewire-session, which name the sink in POPURAN_SINK) and tells
// when a sound was heard there, on the steady clock.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace popuran::bench {

class MonitorRecorder {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kRate = 48000;

  static bool available() { return std::getenv("POPURAN_SINK") != nullptr; }

  MonitorRecorder() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string device = std::string(std::getenv("POPURAN_SINK")) + ".monitor";
    const char* argv[] = {"parec", "--raw", "--format=s16le", "--rate=48000", "--channels=1",
                          "--latency-msec=5", "-d", device.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&pid_, "parec", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    fd_ = fds[0];
    reader_ = std::thread([this] { read(); });
  }
  ~MonitorRecorder() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
  }

  // Waits until `seconds` of the monitor have come through.
  void attach(double seconds) {
    while (frames_.load() < static_cast<long long>(seconds * kRate)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The frame being recorded now (the next one to arrive).
  long long frameNow() const { return frames_.load(); }
  // When the first sample louder than `threshold` at or after frame `from` was played
  // by the sink, in ms after `since`; kNever if none within timeoutMs (0: look once).
  static constexpr double kNever = -1e9;
  double heardAfter(long long from, Clock::time_point since, int threshold, int timeoutMs) {
    const auto giveUp = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        for (long long i = std::max(from, base_); i < base_ + static_cast<long long>(samples_.size()); ++i) {
          if (std::abs(static_cast<int>(samples_[static_cast<std::size_t>(i - base_)])) > threshold) {
            const auto chunk = std::find_if(chunks_.begin(), chunks_.end(), [i](const Chunk& c) { return c.end > i; });
            const double at = chunk->arrivedMs - 1000.0 * static_cast<double>(chunk->end - 1 - i) / kRate;
            return at - std::chrono::duration<double, std::milli>(since.time_since_epoch()).count();
          }
        }
      }
      if (Clock::now() >= giveUp) return kNever;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  void read() {
    std::int16_t chunk[240];
    for (ssize_t n; (n = ::read(fd_, chunk, sizeof chunk)) > 0;) {
      const double arrived = std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
      std::lock_guard lock(mutex_);
      samples_.insert(samples_.end(), chunk, chunk + n / 2);
      const long long end = base_ + static_cast<long long>(samples_.size());
      // A sample arrives after the sink played it, by the recorder's latency (5 ms)
      // and the server's: its chunk's arrival, less the samples after it, is an upper
      // bound of when it was heard. (Counting samples from the start would drift: a
      // PipeWire monitor skips while its graph is idle.)
      chunks_.push_back({end, arrived});
      frames_ = end;
      // Keep the last 20 s.
      if (samples_.size() > 40 * kRate) {
        const std::size_t drop = samples_.size() - 20 * kRate;
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<long>(drop));
        base_ += static_cast<long long>(drop);
        while (!chunks_.empty() && chunks_.front().end <= base_) chunks_.erase(chunks_.begin());
      }
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  long long base_ = 0;
  struct Chunk {
    long long end;  // the frame after its last
    double arrivedMs;
  };
  std::vector<Chunk> chunks_;
  std::atomic<long long> frames_{0};
};

}  // namespace popuran::bench
