// SdlSound against SDL's disk driver: what reaches the output file, and how long calls block.
#include "sound/sdlsound.h"

#include <sys/stat.h>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/lyrics.h"
#include "tests/fakes/midi_file.h"

namespace popuran {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRate = kMixFrequency;
constexpr int kSilence = 64;  // well above FluidSynth's dither, far below any note

void put16(std::ofstream& out, int v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8 & 0xFF)); }
void put32(std::ofstream& out, std::uint32_t v) { put16(out, v & 0xFFFF), put16(out, static_cast<int>(v >> 16)); }

// A mono 16-bit tone of the given length and peak.
void writeTone(const fs::path& path, int lengthMs, int peak) {
  const std::uint32_t frames = static_cast<std::uint32_t>(kRate) * lengthMs / 1000;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4), put32(out, 36 + frames * 2), out.write("WAVEfmt ", 8);
  put32(out, 16), put16(out, 1), put16(out, 1), put32(out, kRate), put32(out, kRate * 2);
  put16(out, 2), put16(out, 16), out.write("data", 4), put32(out, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    put16(out, static_cast<int>(std::lround(peak * std::sin(2 * M_PI * 440.0 * i / kRate))));
}

// One electric piano note (a preset of the song's SoundFont) of `noteMs` at the
// start, then silence until `lengthMs`.
void writeShortSong(const fs::path& path, int noteMs, int lengthMs) {
  // 1 ms a tick: 480 ticks a quarter at 480000 us a quarter.
  auto varlen = [](std::uint32_t v) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(v & 0x7F)};
    while (v >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    return out;
  };
  std::vector<std::uint8_t> track{0x00, 0xFF, 0x51, 0x03, 0x07, 0x53, 0x00, 0x00, 0xC0, 4, 0x00, 0x90, 60, 110};
  for (auto b : varlen(static_cast<std::uint32_t>(noteMs))) track.push_back(b);
  for (auto b : {0x80, 60, 0}) track.push_back(static_cast<std::uint8_t>(b));
  for (auto b : varlen(static_cast<std::uint32_t>(lengthMs - noteMs))) track.push_back(b);
  for (auto b : {0xFF, 0x2F, 0x00}) track.push_back(static_cast<std::uint8_t>(b));
  std::ofstream out(path, std::ios::binary);
  out.write("MThd", 4), put32(out, 0x06000000);  // big-endian 6
  const std::uint8_t header[] = {0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  const auto n = static_cast<std::uint32_t>(track.size());
  const std::uint8_t size[] = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                               static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  out.write(reinterpret_cast<const char*>(size), 4);
  out.write(reinterpret_cast<const char*>(track.data()), static_cast<long>(track.size()));
}

// The mixed output, one peak (over both channels) per frame.
struct Output {
  std::vector<int> frames;
  int peak(double fromMs, double toMs) const {
    int best = 0;
    const auto from = static_cast<std::size_t>(std::max(0.0, fromMs) * kRate / 1000);
    const auto to = std::min(frames.size(), static_cast<std::size_t>(toMs * kRate / 1000));
    for (std::size_t i = from; i < to; ++i) best = std::max(best, frames[i]);
    return best;
  }
  double firstSoundMs() const { return soundAfterMs(0); }
  double soundAfterMs(double fromMs) const {
    for (auto i = static_cast<std::size_t>(fromMs * kRate / 1000); i < frames.size(); ++i)
      if (frames[i] > kSilence) return 1000.0 * static_cast<double>(i) / kRate;
    return -1;
  }
  double lastSoundMs() const {
    for (std::size_t i = frames.size(); i-- > 0;)
      if (frames[i] > kSilence) return 1000.0 * static_cast<double>(i) / kRate;
    return -1;
  }
};

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/popuran sound XXXXXX";  // a blank in the program folder
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // real time
    // Every song plays with the SoundFont that lies beside it.
    fs::copy_file(fs::path(POPURAN_PROGRAM_DIR) / kSongSoundFont, dir_ / kSongSoundFont);
  }
  void TearDown() override {
    sound_.reset();
    fs::remove_all(dir_);
  }
  SdlSound& open(std::chrono::milliseconds idleClose = kIdleClose) {
    sound_ = std::make_unique<SdlSound>(dir_.string() + "/", idleClose);
    return *sound_;
  }
  // Closes the device and reads what it wrote (stereo signed 16-bit).
  Output close() {
    sound_.reset();
    std::ifstream in(dir_ / "out.raw", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    Output out;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      auto sample = [&](std::size_t at) {
        return std::abs(static_cast<int>(static_cast<std::int16_t>(
            static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8)));
      };
      out.frames.push_back(std::max(sample(i), sample(i + 2)));
    }
    return out;
  }
  static void sleep(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

  fs::path dir_;
  std::unique_ptr<SdlSound> sound_;
};


// Waits (in real time, generously) until `ready` holds; false if it never does.
template <typename Ready>
bool eventually(Ready ready) {
  const auto giveUp = Clock::now() + std::chrono::seconds(20);
  while (!ready()) {
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// Whether `call` returns (in real time, generously): a call blocked in open() or
// reading without end never does. The blocked thread is left behind.
template <typename Call>
bool returns(Call call) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread([call, done] {
    call();
    *done = true;
  }).detach();
  return eventually([&] { return done->load(); });
}

// A clock that moves only when the test moves it, and tells which deadline the
// worker waits for, so a test knows the worker has looked at the new state.
class ManualClock : public SoundClock {
 public:
  Time now() const override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void sleepFor(milliseconds) override { std::this_thread::yield(); }
  void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Time until) override {
    {
      std::lock_guard own(mutex_);
      waitingFor_ = until;
    }
    changed.wait_for(lock, milliseconds(1));  // returns early; the worker looks again
  }
  void advance(milliseconds by) {
    std::lock_guard lock(mutex_);
    now_ += by;
  }
  Time waitingFor() const {
    std::lock_guard lock(mutex_);
    return waitingFor_;
  }

 private:
  mutable std::mutex mutex_;
  Time now_{};
  Time waitingFor_{};
};


// A clock that moves by what wavwait sleeps, and only by that: wavwait's time on it
// is exactly its own waiting, however busy the machine is.
class SleepClock : public SoundClock {
 public:
  Time now() const override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void sleepFor(milliseconds d) override {
    std::this_thread::sleep_for(d);
    std::lock_guard lock(mutex_);
    now_ += d;
  }
  void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Time) override {
    changed.wait_for(lock, milliseconds(1));
  }
  double msSince(Time t) const { return std::chrono::duration<double, std::milli>(now() - t).count(); }

 private:
  mutable std::mutex mutex_;
  Time now_{};
};

// Guards against a wavwait that returns early, hangs, or waits on a clip that cannot play.
TEST_F(SdlSoundTest, WavwaitBlocksForTheClipAndNoLonger) {
  writeTone(dir_ / "tone.wav", 600, 12000);
  fs::create_directory(dir_ / "broken.wav");  // a name that exists but is no clip
  // Files that would block in open or be read without end on the UI thread.
  ASSERT_EQ(mkfifo((dir_ / "fifo.wav").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "endless.wav");
  std::ofstream(dir_ / "huge.wav").close();
  fs::resize_file(dir_ / "huge.wav", std::uintmax_t{1} << 30);  // sparse: costs no disk
  struct Case {
    const char* file;
    double minMs, maxMs;
  };
  // On the sleep clock: the clip's length, and at most the slack for a device that
  // runs behind; nothing at all for a file that is no clip.
  for (const Case& c : {Case{"tone.wav", 600, 1100}, Case{"missing.wav", 0, 0}, Case{"broken.wav", 0, 0},
                        Case{"fifo.wav", 0, 0}, Case{"endless.wav", 0, 0}, Case{"huge.wav", 0, 0}}) {
    SleepClock clock;
    sound_ = std::make_unique<SdlSound>(dir_.string() + "/", kIdleClose, clock);
    const auto start = clock.now();
    sound_->wavwait(c.file);
    const double took = clock.msSince(start);
    EXPECT_GE(took, c.minMs) << c.file;
    EXPECT_LE(took, c.maxMs) << c.file;
    close();
  }
}

// Guards against a lost audio layer when no device opens: the silent stand-in must keep time.
TEST_F(SdlSoundTest, WithoutADeviceClipsStillTakeTheirTime) {
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  writeTone(dir_ / "tone.wav", 400, 12000);
  SleepClock clock;
  sound_ = std::make_unique<SdlSound>(dir_.string() + "/", kIdleClose, clock);
  const auto start = clock.now();
  sound_->wavwait("tone.wav");
  const double took = clock.msSince(start);
  EXPECT_TRUE(sound_->isOpen());
  EXPECT_GE(took, 400);
  EXPECT_LE(took, 900);
}

// Guards against two clips sounding at once: the second must silence the first.
TEST_F(SdlSoundTest, ASecondClipCutsTheFirstOff) {
  writeTone(dir_ / "long.wav", 1500, 16000);
  writeTone(dir_ / "short.wav", 300, 6000);
  SdlSound& sound = open();
  sound.wavplay("long.wav");
  sleep(200);  // the long clip sounds a while
  sound.wavplay("short.wav");
  ASSERT_TRUE(eventually([] { return !Mix_Playing(-1); }));
  const Output out = close();
  const double first = out.firstSoundMs();
  ASSERT_GE(first, 0);
  EXPECT_GT(out.peak(first, first + 50), 15000);
  // Where the short clip took over: the first 5 ms no louder than it.
  double from = first;
  while (from < first + 1500 && out.peak(from, from + 5) > 6100) from += 1;
  ASSERT_LT(from, first + 1500) << "the long clip played to its end";
  // Nothing as loud as the long clip after that, and silence once the short one ends.
  EXPECT_LT(out.peak(from + 5, from + 2000), 6100);
  EXPECT_NEAR(out.lastSoundMs() - from, 300, 10);
}

// Guards against a failed clip changing anything: a missing file leaves the clip sounding.
TEST_F(SdlSoundTest, AMissingClipLeavesTheOneSoundingAlone) {
  writeTone(dir_ / "tone.wav", 500, 12000);
  SdlSound& sound = open();
  sound.wavplay("tone.wav");
  sleep(100);
  sound.wavplay("missing.wav");
  sound.midiplay("missing.Mid");
  sound.midistop();
  ASSERT_TRUE(eventually([] { return !Mix_Playing(-1); }));
  const Output out = close();
  EXPECT_NEAR(out.lastSoundMs() - out.firstSoundMs(), 500, 10);
}

// Guards against a song or SoundFont that blocks in open (a FIFO) or never ends (a link to
// /dev/zero) stalling the contest's Start: the contest goes on without music.
TEST_F(SdlSoundTest, AnUnreadableSongIsSkippedAtOnce) {
  ASSERT_EQ(mkfifo((dir_ / "fifo.Mid").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "endless.Mid");
  for (const char* song : {"fifo.Mid", "endless.Mid"}) {
    SdlSound& sound = open();
    EXPECT_TRUE(returns([&] {
      sound.midiprepare(song);
      sound.midiplay(song);
      sound.midistop();
    })) << song;
    close();
  }
  writeShortSong(dir_ / "song.Mid", 200, 300);
  fs::remove(dir_ / kSongSoundFont);
  fs::create_symlink("/dev/zero", dir_ / kSongSoundFont);
  SdlSound& sound = open();
  EXPECT_TRUE(returns([&] {
    sound.midiprepare("song.Mid");
    sound.midiplay("song.Mid");
  }));
  sleep(300);  // long enough for the song's note to be heard, were it played
  EXPECT_EQ(close().lastSoundMs(), -1);
}

// Guards against a song that never sounds: wrong SoundFont, a split path, a muted player.
TEST_F(SdlSoundTest, TheSongRendersRealMusic) {
  const fs::path song = fs::path(POPURAN_PROGRAM_DIR) / "yume.Mid";
  ASSERT_TRUE(fs::exists(song));
  fs::copy_file(song, dir_ / "yume.Mid");
  writeTone(dir_ / "hum.wav", 2000, 300);
  SdlSound& sound = open();
  sound.midiplay("yume.Mid");
  sleep(1500);  // the song plays a while
  sound.wavplay("hum.wav");  // a quiet clip keeps the device open past midistop
  sound.midistop();
  ASSERT_TRUE(eventually([] { return !Mix_Playing(-1); }));
  const Output out = close();
  const double first = out.firstSoundMs();
  ASSERT_GE(first, 0) << "the song stayed silent";
  EXPECT_GT(out.peak(first, first + 1400), 4000);
  EXPECT_LT(out.peak(first, first + 1400), 32000) << "the song clips";
  // midistop silences it at once: the hum's last second, long after the release of the
  // last notes, is all that is heard.
  const double end = 1000.0 * static_cast<double>(out.frames.size()) / kRate;
  EXPECT_LT(out.peak(end - 1000, end), 400);
}

// Guards against a restart that resumes instead of starting over, or that plays twice.
TEST_F(SdlSoundTest, ASecondStartPlaysTheSongFromItsBeginning) {
  writeShortSong(dir_ / "note.Mid", 250, 3000);
  struct Case {
    const char* name;
    bool stopFirst;
  };
  for (const Case& c : {Case{"while playing", false}, Case{"after midistop", true}}) {
    SdlSound& sound = open();
    sound.midiplay("note.Mid");
    sleep(1000);  // the note is long over; the song is in its silent tail
    if (c.stopFirst) sound.midistop();
    sound.midiplay("note.Mid");
    sleep(1200);
    sound.midistop();
    const Output out = close();
    const double first = out.firstSoundMs();
    ASSERT_GE(first, 0) << c.name;
    const double second = out.soundAfterMs(first + 300);
    if (c.stopFirst && second < 0) {
      // The device closed after midistop and the restart opened a new output: it
      // starts with the song's beginning.
      EXPECT_LT(first, 100) << c.name;
      continue;
    }
    // A resumed song would stay silent until its end at 3 s, after the output ends.
    ASSERT_GE(second, 0) << c.name << ": the restart was silent";
  }
}

// Guards against a volume that does not reach the mixed output, reaches the other
// sound too, or is not linear: clips and the song measured at 100, 50 and 0 percent.
TEST_F(SdlSoundTest, VolumesScaleWhatReachesTheOutput) {
  writeTone(dir_ / "tone.wav", 300, 12000);
  writeShortSong(dir_ / "note.Mid", 250, 600);
  struct Peaks {
    int clip;
    int song;
  };
  auto measure = [&](int voice, int music) {
    SdlSound& sound = open();
    sound.setVolumes(voice, music, false);
    sound.wavwait("tone.wav");
    sleep(200);
    sound.midiplay("note.Mid");
    sleep(900);
    sound.midistop();
    const Output out = close();
    // The clip first, then the song after a silent gap.
    const double clipStart = out.firstSoundMs();
    const double songStart = out.soundAfterMs((clipStart < 0 ? 0 : clipStart) + 400);
    Peaks p{out.peak(0, clipStart < 0 ? 400 : clipStart + 350), songStart < 0 ? 0 : out.peak(songStart, songStart + 300)};
    return p;
  };
  const Peaks full = measure(100, 100);
  ASSERT_GT(full.clip, 11000);
  ASSERT_GT(full.song, 2000);
  const Peaks half = measure(50, 100);
  EXPECT_NEAR(half.clip, full.clip / 2, full.clip / 20);
  EXPECT_NEAR(half.song, full.song, full.song / 10) << "the voice volume reached the song";
  const Peaks halfSong = measure(100, 50);
  EXPECT_NEAR(halfSong.clip, full.clip, full.clip / 50) << "the music volume reached the clip";
  EXPECT_NEAR(halfSong.song, full.song / 2, full.song / 8);
  const Peaks silent = measure(0, 0);
  EXPECT_LT(silent.clip, kSilence);
  EXPECT_LT(silent.song, kSilence);
}

// Guards against a muted game that opens the audio device, makes a sound, or waits
// for a clip nobody hears; and a mute that leaves a sounding song playing.
TEST_F(SdlSoundTest, MuteOpensNoDevice) {
  writeTone(dir_ / "tone.wav", 600, 12000);
  writeShortSong(dir_ / "note.Mid", 250, 600);
  {
    SdlSound& sound = open();
    sound.setVolumes(100, 100, true);
    sound.start();
    sound.wavplay("tone.wav");
    const auto before = Clock::now();
    sound.wavwait("tone.wav");
    EXPECT_LT(Clock::now() - before, milliseconds(300)) << "waited for a muted clip";
    sound.midiprepare("note.Mid");
    sound.midiplay("note.Mid");
    EXPECT_FALSE(sound.isOpen());
    sound.midistop();
    close();
    EXPECT_FALSE(fs::exists(dir_ / "out.raw")) << "the disk driver's device was opened";
  }
  {
    SdlSound& sound = open();
    sound.midiplay("note.Mid");
    EXPECT_TRUE(sound.isOpen());
    sound.setVolumes(100, 100, true);
    EXPECT_FALSE(sound.isOpen()) << "muting left the device open";
    sound.wavplay("tone.wav");
    EXPECT_FALSE(sound.isOpen());
    sound.setVolumes(100, 100, false);
    sound.wavplay("tone.wav");
    EXPECT_TRUE(sound.isOpen()) << "unmuted, a clip sounds again";
  }
}

// Guards against a device that stays open (and wakes the idle game: before Start, or
// after the song) or closes under a sound: it opens for a clip or a song and closes
// once they are over; a prepared song is kept without it.
TEST_F(SdlSoundTest, TheDeviceIsOpenOnlyAroundSounds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  writeTone(dir_ / "tone.wav", 300, 12000);
  writeShortSong(dir_ / "note.Mid", 100, 400);
  ManualClock clock;
  sound_ = std::make_unique<SdlSound>(dir_.string() + "/", milliseconds(200), clock);
  SdlSound& sound = *sound_;
  sound.start();
  EXPECT_FALSE(sound.isOpen()) << "open before any sound";

  const SoundClock::Time from = clock.now();
  sound.wavplay("tone.wav");
  EXPECT_TRUE(sound.isOpen()) << "closed under a clip";
  // The worker waits for the clip's end and the idle time after it.
  ASSERT_TRUE(eventually([&] { return clock.waitingFor() == from + milliseconds(500); }));
  EXPECT_TRUE(sound.isOpen()) << "closed before the idle time";
  clock.advance(milliseconds(500));
  EXPECT_TRUE(eventually([&] { return !sound.isOpen(); })) << "still open after the clip and the idle time";

  sound.midiprepare("note.Mid");
  EXPECT_TRUE(sound.isOpen()) << "the song loads without the device's format";
  EXPECT_TRUE(eventually([&] { return sound.isPrepared() && !sound.isOpen(); }))
      << "a prepared song keeps the device open";
  sound.midiplay("note.Mid");
  EXPECT_TRUE(sound.isOpen()) << "Start without the device";
  EXPECT_FALSE(sound.isPrepared());
  clock.advance(milliseconds(5000));
  EXPECT_TRUE(sound.isOpen()) << "closed under the song";
  sound.midistop();
  EXPECT_TRUE(eventually([&] { return !sound.isOpen(); })) << "still open after midistop";

  sound.midistop();  // with nothing open, nothing opens
  EXPECT_FALSE(sound.isOpen());
}

// Guards against a prepared song lost with the device, or played wrong after it
// reopens: Start plays the kept copy at once, from its beginning.
TEST_F(SdlSoundTest, APreparedSongPlaysAfterTheDeviceClosed) {
  writeShortSong(dir_ / "note.Mid", 250, 1000);
  ManualClock clock;
  sound_ = std::make_unique<SdlSound>(dir_.string() + "/", kIdleClose, clock);
  SdlSound& sound = *sound_;
  sound.midiprepare("note.Mid");
  ASSERT_TRUE(eventually([&] { return sound.isPrepared() && !sound.isOpen(); }));
  sound.midiplay("note.Mid");  // the disk driver starts a new output file
  sleep(600);
  const Output out = close();
  const double first = out.firstSoundMs();
  ASSERT_GE(first, 0) << "the kept song stayed silent";
  EXPECT_LT(first, 100) << "the song did not start from its beginning";
  EXPECT_GT(out.peak(first, first + 250), 2000);
}

// Guards against the song drifting from the contest's 5050 ms ticks, losing its lyrics
// or carrying other texts (a player shows them all).
TEST(SongFile, KeepsTheTwoBarGridAndCarriesTheLyrics) {
  const auto midi = testing::readMidiFile(std::string(POPURAN_PROGRAM_DIR) + "/yume.Mid");
  ASSERT_TRUE(midi);
  const std::int64_t bar = 4LL * midi->division;
  std::vector<std::pair<double, std::string>> lyrics;
  std::vector<std::string> texts;  // text, copyright, names, instrument, marker, cue
  for (const auto& track : midi->tracks)
    for (const auto& e : track)
      if (e.isMeta(0x05)) {
        lyrics.emplace_back(midi->millisecondsAt(e.tick), e.metaText());
      } else {
        for (std::uint8_t type : {0x01, 0x02, 0x03, 0x04, 0x06, 0x07})
          if (e.isMeta(type)) texts.push_back(e.metaText());
      }
  EXPECT_EQ(texts, std::vector<std::string>{std::string(kSongTitle)});
  const int lineOfStep[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 11};
  ASSERT_EQ(lyrics.size(), std::size(lineOfStep));
  for (std::size_t step = 1; step <= lyrics.size(); ++step) {
    EXPECT_NEAR(lyrics[step - 1].first, 5050.0 * static_cast<double>(step), 0.5) << step;
    EXPECT_EQ(lyrics[step - 1].second, kLyricLines[lineOfStep[step - 1] - 1]) << step;
  }
  EXPECT_NEAR(midi->millisecondsAt(28 * bar), 14 * 5050.0, 0.5);
  EXPECT_EQ(midi->endTick(), 28 * bar);
}

// Guards against a score whose notes slip off the beat (a mistyped length in one
// voice) or whose last chord is still sounding when the contest window closes.
TEST(SongFile, PlaysOnTheSixteenthGridAndFallsSilentBeforeTheEnd) {
  const auto midi = testing::readMidiFile(std::string(POPURAN_PROGRAM_DIR) + "/yume.Mid");
  ASSERT_TRUE(midi);
  const std::int64_t sixteenth = midi->division / 4;
  const std::int64_t lead = 1;  // abc2midi starts every note one tick late
  std::int64_t lastOn = 0, lastOff = 0;
  int notes = 0;
  for (const auto& track : midi->tracks)
    for (const auto& e : track) {
      if (e.bytes.size() != 3 || (e.bytes[0] & 0xE0) != 0x80) continue;  // note on and off only
      if (e.isNoteOn()) {
        ++notes;
        lastOn = std::max(lastOn, e.tick);
        EXPECT_EQ(e.tick % sixteenth, lead) << "a note starts off the grid at tick " << e.tick;
      } else {
        lastOff = std::max(lastOff, e.tick);
      }
    }
  EXPECT_GT(notes, 500);
  EXPECT_LE(lastOff, lastOn + 4 * midi->division) << "a note hangs on";
  // Half a second for the last notes' release before the window closes.
  EXPECT_LE(midi->millisecondsAt(lastOff), 14 * 5050.0 - 500);
}

}  // namespace
}  // namespace popuran
