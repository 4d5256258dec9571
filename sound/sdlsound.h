// The four sound routines on SDL2_mixer: one voice channel for clips, one song.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "core/sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace popuran {

// The song's own SoundFont, beside it in the program folder.
inline constexpr const char* kSongSoundFont = "yume.sf2";
// 512 frames at 48 kHz: a clip reaches the output within about 11 ms.
inline constexpr int kMixFrequency = 48000;
inline constexpr int kMixBufferFrames = 512;
// The device closes after this long without a sound, so the idle game sleeps.
inline constexpr std::chrono::milliseconds kIdleClose{3000};

// The audio device is open only while something sounds or is about to: a clip
// opens it, a prepared song keeps it open until midistop, and a few silent
// seconds close it again (SDL mixes silence for as long as it is open).
// The device is the default one, or SDL's silent driver when none opens, so
// clips and songs keep their lengths without sound.
class SdlSound : public Sound {
 public:
  // Files are taken from folder, the program folder ending in '/'. Nothing of
  // SDL is touched until start() or the first sound; SDL's audio runs only
  // while the device is open.
  explicit SdlSound(std::string folder, std::chrono::milliseconds idleClose = kIdleClose);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Sets sound up and tries the device once, closing it again: call once the
  // first window is on screen, so the first clip starts at once.
  void start();

  void wavplay(const std::string& file) override;
  void wavwait(const std::string& file) override;
  void midiplay(const std::string& file) override;
  void midistop() override;
  // Loads the SoundFont and the song in the background for the next midiplay.
  void midiprepare(const std::string& file) override;
  // Muting stops what sounds and closes the device.
  void setVolumes(int voice, int music, bool mute) override;

  // Whether the audio device (real or the silent stand-in) is open now.
  bool isOpen() const;

 private:
  using Clock = std::chrono::steady_clock;

  void startLocked();
  bool openLocked();
  void closeLocked();
  void applyVolumesLocked();
  // Starts the clip on the voice channel; returns its length in ms, or -1.
  int startClip(const std::string& file);
  // The song and the SoundFont are files the player can read whole.
  bool songPlayable(const std::string& file) const;
  // Waits until no song is loading; returns with the lock held.
  void awaitLoadLocked(std::unique_lock<std::mutex>& lock);
  void loadInBackgroundLocked(const std::string& file);
  void run();

  const std::string folder_;
  const std::chrono::milliseconds idleClose_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool silentOnly_ = false;  // the real device failed: the silent driver from now on
  bool open_ = false;
  bool quit_ = false;
  Clock::time_point quietFrom_{};  // when the last sound ends
  Mix_Chunk* clip_ = nullptr;
  Mix_Music* song_ = nullptr;   // the song playing, or prepared to play
  Mix_Music* spare_ = nullptr;  // a second copy for a restart
  bool songStarted_ = false;    // song_ has been played
  std::string songFile_;        // the file song_ and spare_ are loaded from
  std::string loadFile_;        // a load asked of the worker
  bool loading_ = false;
  int voice_ = 100;  // percent
  int music_ = 100;
  bool muted_ = false;
  std::thread worker_;
};

}  // namespace popuran
