// The four sound routines on SDL2_mixer: one voice channel for clips, one song.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "core/sound.h"
#include "sound/sound_clock.h"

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

// The device is open only while something sounds or is about to: SDL mixes (and the
// sound server plays) silence for as long as it is open. States:
//
//   closed    no device. SDL's audio stays set up (its server connection makes the
//             next open take a few ms) where its driver sleeps while no device is
//             open (PipeWire, PulseAudio, the silent driver); with others (ALSA
//             polls for new devices) it is shut, unless a song is kept.
//   idle      device open, nothing sounding; closes after idleClose of quiet.
//   clip      a clip on the voice channel; a new clip cuts it off. Idle when it ends.
//   loading   the worker loads the song; the device stays open, as the MIDI player
//             needs its format.
//   prepared  the song loaded, not started; the device closes as soon as no clip
//             sounds, the song is kept, and midiplay reopens the device and starts it.
//   playing   the song started; the device stays open until midistop. A spare copy
//             loads meanwhile, for a restart.
//
//   closed/idle/clip --wavplay--> clip          closed/idle/clip --midiprepare--> loading
//   loading --loaded--> prepared --quiet--> prepared (closed)
//   any --midiplay--> playing (loading first, in the caller, if nothing was prepared)
//   prepared/playing --midistop--> idle, closing at once unless a clip sounds
//
// The device is the default one (SDL's PipeWire driver first where a PipeWire server
// answers with an output, unless SDL_AUDIODRIVER names a driver), or SDL's silent
// driver when none opens, so clips and songs keep their lengths without sound.
class SdlSound : public Sound {
 public:
  // Files are taken from folder, the program folder ending in '/'. Nothing of SDL is
  // touched until start() or the first sound. clock: the steady clock unless given.
  explicit SdlSound(std::string folder, std::chrono::milliseconds idleClose = kIdleClose,
                    SoundClock& clock = steadySoundClock());
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Sets sound up and tries the device once, closing it again: call once the first
  // window is on screen, so the first clip starts at once.
  void start();

  void wavplay(const std::string& file) override;
  void wavwait(const std::string& file) override;
  void midiplay(const std::string& file) override;
  void midistop() override;
  // Loads the SoundFont and the song in the background for the next midiplay.
  void midiprepare(const std::string& file) override;
  // Muting stops what sounds and lets the device and SDL's audio go.
  void setVolumes(int voice, int music, bool mute) override;

  // Whether the audio device (real or the silent stand-in) is open now.
  bool isOpen() const;
  // Whether a song is loaded and not yet started (prepared, device open or closed).
  bool isPrepared() const;

 private:
  void startLocked();
  bool initAudioLocked();
  bool openLocked();
  // Closes the device; a prepared song is kept.
  void closeLocked();
  // Stops the song and frees every copy of it (and with the last, its SoundFont).
  void releaseSongLocked();
  void applyVolumesLocked();
  // Starts the clip on the voice channel; returns its length in ms, or -1.
  int startClip(const std::string& file);
  // The song and the SoundFont are files the player can read whole.
  bool songPlayable(const std::string& file) const;
  // Waits until no song is loading; returns with the lock held.
  void awaitLoadLocked(std::unique_lock<std::mutex>& lock);
  void loadInBackgroundLocked(const std::string& file);
  void run();

  struct Spec {
    int frequency = 0;
    int channels = 0;
    unsigned format = 0;
    bool operator==(const Spec&) const = default;
  };

  const std::string folder_;
  const std::chrono::milliseconds idleClose_;
  SoundClock& clock_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool audioUp_ = false;     // SDL's audio subsystem is set up
  bool silentOnly_ = false;  // the real device failed: the silent driver from now on
  bool open_ = false;
  bool quit_ = false;
  bool closeSoon_ = false;        // midistop: close once the clips are over
  Spec spec_;                     // the open device's format
  Spec songSpec_;                 // the format song_ was loaded for
  SoundClock::Time quietFrom_{};  // when the last sound ends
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
