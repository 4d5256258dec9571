// The sound layer on a real sound server: started by tests/stack/pulse-session or
// pipewire-session (a null sink with a silent client kept on it), heard at the sink's
// monitor. POPURAN_EXPECT_DRIVER names the SDL driver the layer should pick there.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sound/sdlsound.h"

extern char** environ;

namespace popuran {
namespace {

using std::chrono::milliseconds;
constexpr int kSilence = 64;

// Waits (in real time, generously) until `ready` holds; false if it never does.
template <typename Ready>
bool eventually(Ready ready) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

// Output of a command, or "" when it cannot run.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// Streams playing on the server (the silent keeper is one).
int streams() {
  const std::string list = run("pactl list short sink-inputs");
  int lines = 0;
  for (char c : list) lines += c == '\n';
  return lines;
}

// parec on the sink's monitor: the loudest sample since the last mark.
class MonitorRecorder {
 public:
  MonitorRecorder() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string device = std::string(std::getenv("POPURAN_SINK")) + ".monitor";
    const char* argv[] = {"parec",        "--raw",           "--format=s16le", "--rate=48000", "--channels=2",
                          "--latency-msec=10", "-d",         device.c_str(),   nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&pid_, "parec", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    fd_ = fds[0];
    reader_ = std::thread([this] {
      std::int16_t samples[960];
      for (ssize_t n; (n = read(fd_, samples, sizeof samples)) > 0;) {
        int loudest = 0;
        for (ssize_t i = 0; i < n / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        if (loudest > peak_) peak_ = loudest;
        bytes_ += n;
      }
    });
  }
  ~MonitorRecorder() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
  }
  // Recording: a second of the monitor has come through.
  bool attached() const { return bytes_ >= 48000 * 4; }
  void mark() { peak_ = 0; }
  int peak() const { return peak_; }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::thread reader_;
  std::atomic<long long> bytes_{0};
  std::atomic<int> peak_{0};
};

class SoundServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("POPURAN_SINK")) GTEST_SKIP() << "needs tests/stack/pulse-session or pipewire-session";
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(streams(), 1) << "the keeper is not on the sink alone";
    ASSERT_TRUE(eventually([&] { return recorder_.attached(); })) << "the monitor is not recording";
  }
  const std::string folder_ = std::string(POPURAN_PROGRAM_DIR) + "/";
  MonitorRecorder recorder_;
};

// Guards against the briefing holding a stream open (the server wakes hundreds of
// times a second for it), against a Start or a clip that never reaches the server, and
// against SDL's PulseAudio driver being picked where PipeWire serves.
TEST_F(SoundServerTest, TheBriefingHoldsNoStreamAndStartIsHeard) {
  SdlSound sound(folder_);
  sound.start();
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), std::getenv("POPURAN_EXPECT_DRIVER"));
  EXPECT_EQ(streams(), 1) << "start() left a stream";

  sound.midiprepare("yume.Mid");
  ASSERT_TRUE(eventually([&] { return sound.isPrepared() && !sound.isOpen(); })) << "the song held the device";
  EXPECT_TRUE(eventually([&] { return streams() == 1; })) << "a stream stayed on the server before Start";

  recorder_.mark();
  sound.midiplay("yume.Mid");
  EXPECT_EQ(streams(), 2);
  EXPECT_TRUE(eventually([&] { return recorder_.peak() > 1000; })) << "the song was not heard";
  sound.midistop();
  EXPECT_TRUE(eventually([&] { return !sound.isOpen() && streams() == 1; })) << "a stream stayed after the song";

  recorder_.mark();
  sound.wavplay("namae.wav");
  EXPECT_TRUE(eventually([&] { return recorder_.peak() > 1000; })) << "the clip was not heard";
}

}  // namespace
}  // namespace popuran
