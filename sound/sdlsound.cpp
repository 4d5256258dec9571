// SdlSound: clips on one mixer channel, the song through SDL_mixer's MIDI player,
// and a worker thread that loads songs and closes the idle device.
#include "sound/sdlsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sound/file_limits.h"

namespace popuran {

namespace {

constexpr int kVoice = 0;
// The MIDI player's gain is 1.2 at full volume; at 40 the song peaks near -2.6 dBFS.
constexpr int kSongVolume = 40;
// A clip that outlives its own length by this much is given up on.
constexpr std::chrono::milliseconds kWaitSlack{500};
constexpr std::chrono::milliseconds kPoll{2};

// SDL's audio on the given driver (nullptr: SDL's own choice).
bool initAudio(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

// Drivers that sleep while no device is open. Others (ALSA) poll for new devices
// several times a second for as long as SDL's audio is set up.
bool sleepsWhenClosed() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver) return false;
  for (const char* quiet : {"pipewire", "pulseaudio", "dummy", "disk"})
    if (std::strcmp(driver, quiet) == 0) return true;
  return false;
}

bool openMixer() { return Mix_OpenAudio(kMixFrequency, AUDIO_S16SYS, 2, kMixBufferFrames) == 0; }

}  // namespace

SdlSound::SdlSound(std::string folder, std::chrono::milliseconds idleClose, SoundClock& clock)
    : folder_(std::move(folder)), idleClose_(idleClose), clock_(clock) {}

SdlSound::~SdlSound() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  releaseSongLocked();
  if (open_) closeLocked();
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
  if (started_) Mix_Quit();
}

void SdlSound::start() {
  std::lock_guard lock(mutex_);
  // Opening the device once finds out whether there is one, so the first clip
  // does not pay for a failed attempt; it closes again at once.
  if (!open_ && openLocked() && !Mix_Playing(-1) && !song_ && loadFile_.empty() && !loading_) closeLocked();
}

void SdlSound::startLocked() {
  if (started_) return;
  started_ = true;
  // The name a desktop's volume mixer shows; and SDL leaves Ctrl+C to the program.
  SDL_SetHint(SDL_HINT_APP_NAME, "ポプラン！");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  worker_ = std::thread(&SdlSound::run, this);
}

bool SdlSound::initAudioLocked() {
  if (audioUp_) return true;
  if (silentOnly_) {
    audioUp_ = initAudio("dummy");
    return audioUp_;
  }
  // SDL picks its PulseAudio driver before its PipeWire one, even where a PipeWire
  // server answers; its own driver opens faster and wakes less there. A driver the
  // player names in SDL_AUDIODRIVER is SDL's own choice.
  const char* named = std::getenv("SDL_AUDIODRIVER");
  if (!named || !*named) {
    audioUp_ = initAudio("pipewire");
    // Some desktops run PipeWire for video only, beside a PulseAudio server.
    if (audioUp_ && SDL_GetNumAudioDevices(0) <= 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audioUp_ = false;
    }
  }
  if (!audioUp_) audioUp_ = initAudio(nullptr);
  return audioUp_;
}

bool SdlSound::openLocked() {
  if (open_) return true;
  if (muted_) return false;
  startLocked();
  // Before the device opens, or the MIDI player picks the system default font.
  Mix_SetSoundFonts((folder_ + kSongSoundFont).c_str());
  if (silentOnly_ || !initAudioLocked() || !openMixer()) {
    // No usable device: the silent driver keeps every clip and song length.
    if (audioUp_ && !silentOnly_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audioUp_ = false;
    }
    silentOnly_ = true;
    if (!initAudioLocked()) return false;
    if (!openMixer()) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audioUp_ = false;
      return false;
    }
  }
  Mix_AllocateChannels(1);
  Uint16 format = 0;
  Mix_QuerySpec(&spec_.frequency, &format, &spec_.channels);
  spec_.format = format;
  open_ = true;
  applyVolumesLocked();
  quietFrom_ = clock_.now();
  // A kept song was made for the device's format: on another it would play wrong.
  if (song_ && songSpec_ != spec_) releaseSongLocked();
  changed_.notify_all();
  return true;
}

void SdlSound::closeLocked() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (clip_) Mix_FreeChunk(clip_);
  clip_ = nullptr;
  // A prepared song outlives the device: SDL_mixer frees songs only when told.
  Mix_CloseAudio();
  open_ = false;
  closeSoon_ = false;
  if (!song_ && !sleepsWhenClosed()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioUp_ = false;
  }
}

void SdlSound::releaseSongLocked() {
  if (open_) Mix_HaltMusic();
  // The last copy takes its SoundFont with it.
  if (song_) Mix_FreeMusic(song_);
  if (spare_) Mix_FreeMusic(spare_);
  song_ = spare_ = nullptr;
  songFile_.clear();
  songStarted_ = false;
  if (!open_ && audioUp_ && !sleepsWhenClosed()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioUp_ = false;
  }
}

void SdlSound::applyVolumesLocked() {
  if (!open_) return;
  Mix_Volume(kVoice, voice_ * MIX_MAX_VOLUME / 100);
  Mix_VolumeMusic(kSongVolume * music_ / 100);
}

void SdlSound::setVolumes(int voice, int music, bool mute) {
  std::unique_lock lock(mutex_);
  voice_ = std::clamp(voice, 0, 100);
  music_ = std::clamp(music, 0, 100);
  muted_ = mute;
  if (!muted_) {
    applyVolumesLocked();
    return;
  }
  // Nothing of the sound server stays in use: no device, no connection.
  loadFile_.clear();
  awaitLoadLocked(lock);
  releaseSongLocked();
  if (open_) closeLocked();
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
  changed_.notify_all();
}

bool SdlSound::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

bool SdlSound::isPrepared() const {
  std::lock_guard lock(mutex_);
  return song_ && !songStarted_ && !loading_;
}

void SdlSound::run() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!loadFile_.empty()) {
      // The device stays open while loading_: the player needs its format.
      const std::string file = std::exchange(loadFile_, {});
      loading_ = true;
      lock.unlock();
      Mix_Music* music = Mix_LoadMUS((folder_ + file).c_str());
      lock.lock();
      loading_ = false;
      if (music && file == songFile_ && !song_) {
        song_ = music;
        songSpec_ = spec_;
      } else if (music && file == songFile_ && !spare_) {
        spare_ = music;
      } else if (music) {
        Mix_FreeMusic(music);  // midistop came first
      }
      changed_.notify_all();
      continue;
    }
    if (!open_ || (song_ && songStarted_)) {
      changed_.wait(lock);  // asleep until a sound opens the device or midistop
      continue;
    }
    // Idle, a clip, or a prepared song, which needs no open device: it closes as
    // soon as the clips are over, and so does the device after midistop.
    const SoundClock::Time closeAt = (song_ || closeSoon_) ? quietFrom_ : quietFrom_ + idleClose_;
    if (clock_.now() < closeAt) {
      clock_.waitUntil(changed_, lock, closeAt);
    } else if (Mix_Playing(-1)) {
      clock_.waitUntil(changed_, lock, clock_.now() + kPoll);  // the device runs behind the clock
    } else {
      closeLocked();
    }
  }
  // SDL keeps an error text for every thread that set one (Mix_LoadMUS does); this
  // thread is not one SDL started, so SDL would never free it.
  SDL_TLSCleanup();
}

int SdlSound::startClip(const std::string& file) {
  std::lock_guard lock(mutex_);
  const std::string path = folder_ + file;
  if (!isReadableFile(path.c_str(), kClipLimit)) return -1;
  if (!openLocked()) return -1;
  Mix_Chunk* next = Mix_LoadWAV(path.c_str());
  if (!next) return -1;  // the clip still sounding, if any, plays on
  // Taking the one channel cuts off the clip that held it.
  if (Mix_PlayChannel(kVoice, next, 0) < 0) {
    Mix_FreeChunk(next);
    return -1;
  }
  if (clip_) Mix_FreeChunk(clip_);
  clip_ = next;

  const long long frameBytes = static_cast<long long>(SDL_AUDIO_BITSIZE(spec_.format) / 8) * spec_.channels;
  int length = 0;
  if (spec_.frequency > 0 && frameBytes > 0) length = static_cast<int>(next->alen / frameBytes * 1000 / spec_.frequency);
  quietFrom_ = std::max(quietFrom_, clock_.now() + std::chrono::milliseconds(length));
  changed_.notify_all();
  return length;
}

void SdlSound::wavplay(const std::string& file) { startClip(file); }

void SdlSound::wavwait(const std::string& file) {
  const int length = startClip(file);
  if (length < 0) return;
  // Waits for the clip's own length too: the silent driver may mix a little
  // ahead of the clock. Bounded, so a stalled device cannot hold the game.
  const SoundClock::Time end = clock_.now() + std::chrono::milliseconds(length);
  const SoundClock::Time deadline = end + kWaitSlack;
  for (SoundClock::Time now = clock_.now(); now < deadline; now = clock_.now()) {
    if (now >= end) {
      std::lock_guard lock(mutex_);
      if (!open_ || !Mix_Playing(kVoice)) break;
    }
    clock_.sleepFor(kPoll);
  }
}

void SdlSound::awaitLoadLocked(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !loading_ && loadFile_.empty(); });
}

void SdlSound::loadInBackgroundLocked(const std::string& file) {
  Mix_Init(MIX_INIT_MID);
  loadFile_ = file;
  changed_.notify_all();
}

bool SdlSound::songPlayable(const std::string& file) const {
  return isReadableFile((folder_ + file).c_str(), kSongLimit) &&
         isReadableFile((folder_ + kSongSoundFont).c_str(), kSoundFontLimit);
}

void SdlSound::midiprepare(const std::string& file) {
  if (!songPlayable(file)) return;
  std::unique_lock lock(mutex_);
  awaitLoadLocked(lock);
  if (songFile_ == file && song_) return;
  releaseSongLocked();
  // Loading needs the device's format; the device closes again once it is done.
  if (!openLocked()) return;
  songFile_ = file;
  loadInBackgroundLocked(file);
}

void SdlSound::midiplay(const std::string& file) {
  if (!songPlayable(file)) return;
  std::unique_lock lock(mutex_);
  awaitLoadLocked(lock);
  // A prepared song reopens the device in a few ms: the server connection is kept.
  if (!openLocked()) return;
  if (songFile_ != file) {
    releaseSongLocked();
    songFile_ = file;
  }
  // A halted MIDI song resumes where it stopped, so a restart plays a fresh copy:
  // the prepared one, or the spare loaded while the last one played.
  Mix_Music* next = nullptr;
  if (song_ && !songStarted_) {
    next = song_;
  } else if (spare_) {
    next = std::exchange(spare_, nullptr);
  } else {
    Mix_Init(MIX_INIT_MID);
    next = Mix_LoadMUS((folder_ + file).c_str());
  }
  if (!next) {
    if (!song_) songFile_.clear();
    return;
  }
  Mix_HaltMusic();
  Mix_PlayMusic(next, 0);
  if (song_ && song_ != next) Mix_FreeMusic(song_);
  song_ = next;
  songSpec_ = spec_;
  songStarted_ = true;
  changed_.notify_all();
  loadInBackgroundLocked(file);  // the spare for a second Start
}

void SdlSound::midistop() {
  std::unique_lock lock(mutex_);
  loadFile_.clear();
  awaitLoadLocked(lock);
  if (!song_ && !spare_ && songFile_.empty()) return;
  releaseSongLocked();
  // Nothing is likely to follow at once: the device closes when the clips are over.
  closeSoon_ = open_;
  changed_.notify_all();
}

}  // namespace popuran
