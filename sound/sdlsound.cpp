// SdlSound: clips on one mixer channel, the song through SDL_mixer's MIDI player,
// and a worker thread that loads songs and closes the idle device.
#include "sound/sdlsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "sound/file_limits.h"

namespace popuran {

namespace {

constexpr int kVoice = 0;
// The MIDI player's gain is 1.2 at full volume; at 40 the song peaks near -2.6 dBFS.
constexpr int kSongVolume = 40;
// A clip that outlives its own length by this much is given up on.
constexpr Uint64 kWaitSlackMs = 500;
constexpr Uint32 kPollMs = 2;

// SDL's audio on the given driver (nullptr: SDL's own choice).
bool initAudio(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

bool openMixer() { return Mix_OpenAudio(kMixFrequency, AUDIO_S16SYS, 2, kMixBufferFrames) == 0; }

}  // namespace

SdlSound::SdlSound(std::string folder, std::chrono::milliseconds idleClose)
    : folder_(std::move(folder)), idleClose_(idleClose) {}

SdlSound::~SdlSound() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  if (open_) {
    Mix_HaltMusic();
    if (song_) Mix_FreeMusic(song_);
    if (spare_) Mix_FreeMusic(spare_);
    closeLocked();
  }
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

// SDL's audio runs only while the device is open: even without a device, some
// of its drivers poll for new devices several times a second.
bool SdlSound::openLocked() {
  if (open_) return true;
  if (muted_) return false;
  startLocked();
  // Before the device opens, or the MIDI player picks the system default font.
  Mix_SetSoundFonts((folder_ + kSongSoundFont).c_str());
  bool ok = !silentOnly_ && initAudio(nullptr);
  if (ok && !openMixer()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  if (!ok) {
    // No usable device: the silent driver keeps every clip and song length.
    silentOnly_ = true;
    if (!initAudio("dummy")) return false;
    if (!openMixer()) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  Mix_AllocateChannels(1);
  open_ = true;
  applyVolumesLocked();
  quietFrom_ = Clock::now();
  changed_.notify_all();
  return true;
}

void SdlSound::closeLocked() {
  Mix_HaltChannel(-1);
  if (clip_) Mix_FreeChunk(clip_);
  clip_ = nullptr;
  song_ = spare_ = nullptr;
  songFile_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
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
  loadFile_.clear();
  awaitLoadLocked(lock);
  if (!open_) return;
  Mix_HaltMusic();
  if (song_) Mix_FreeMusic(song_);
  if (spare_) Mix_FreeMusic(spare_);
  songStarted_ = false;
  closeLocked();
  changed_.notify_all();
}

bool SdlSound::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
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
      } else if (music && file == songFile_ && !spare_) {
        spare_ = music;
      } else if (music) {
        Mix_FreeMusic(music);  // midistop came first
      }
      changed_.notify_all();
      continue;
    }
    if (!open_ || song_ || spare_) {
      changed_.wait(lock);  // asleep until a sound opens the device or midistop
      continue;
    }
    const Clock::time_point closeAt = quietFrom_ + idleClose_;
    if (Clock::now() < closeAt) {
      changed_.wait_until(lock, closeAt);
    } else if (Mix_Playing(-1)) {
      quietFrom_ = Clock::now();  // the device ran behind the clock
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

  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const long long frameBytes = static_cast<long long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  int length = 0;
  if (frequency > 0 && frameBytes > 0) length = static_cast<int>(next->alen / frameBytes * 1000 / frequency);
  quietFrom_ = std::max(quietFrom_, Clock::now() + std::chrono::milliseconds(length));
  changed_.notify_all();
  return length;
}

void SdlSound::wavplay(const std::string& file) { startClip(file); }

void SdlSound::wavwait(const std::string& file) {
  const int length = startClip(file);
  if (length < 0) return;
  // Waits for the clip's own length too: the silent driver may mix a little
  // ahead of the clock. Bounded, so a stalled device cannot hold the game.
  const Uint64 start = SDL_GetTicks64();
  const Uint64 end = start + static_cast<Uint64>(length);
  const Uint64 deadline = end + kWaitSlackMs;
  for (Uint64 now = start; now < deadline; now = SDL_GetTicks64()) {
    if (now >= end) {
      std::lock_guard lock(mutex_);
      if (!open_ || !Mix_Playing(kVoice)) break;
    }
    SDL_Delay(kPollMs);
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
  if (!openLocked()) return;
  awaitLoadLocked(lock);
  if (songFile_ == file && song_) return;
  if (songFile_ != file) {
    Mix_HaltMusic();
    if (song_) Mix_FreeMusic(song_);
    if (spare_) Mix_FreeMusic(spare_);
    song_ = spare_ = nullptr;
    songFile_ = file;
  }
  songStarted_ = false;
  loadInBackgroundLocked(file);
}

void SdlSound::midiplay(const std::string& file) {
  if (!songPlayable(file)) return;
  std::unique_lock lock(mutex_);
  if (!openLocked()) return;
  awaitLoadLocked(lock);
  if (songFile_ != file) {
    Mix_HaltMusic();
    if (song_) Mix_FreeMusic(song_);
    if (spare_) Mix_FreeMusic(spare_);
    song_ = spare_ = nullptr;
    songFile_ = file;
    songStarted_ = false;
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
  songStarted_ = true;
  loadInBackgroundLocked(file);  // the spare for a second Start
}

void SdlSound::midistop() {
  std::unique_lock lock(mutex_);
  loadFile_.clear();
  awaitLoadLocked(lock);
  if (!song_ && !spare_ && songFile_.empty()) return;
  Mix_HaltMusic();
  // Frees the song and, with its last copy, the SoundFont.
  if (song_) Mix_FreeMusic(song_);
  if (spare_) Mix_FreeMusic(spare_);
  song_ = spare_ = nullptr;
  songFile_.clear();
  songStarted_ = false;
  quietFrom_ = Clock::now();
  changed_.notify_all();
}

}  // namespace popuran
