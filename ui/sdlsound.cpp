// SdlSound: clips on one mixer channel, the song through SDL_mixer's MIDI player.
#include "ui/sdlsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

namespace popuran {

namespace {

constexpr int kVoice = 0;
// The MIDI player's gain is 1.2 at full volume; at 40 the song peaks near -4.5 dBFS.
constexpr int kSongVolume = 40;
// A clip that outlives its own length by this much is given up on.
constexpr Uint64 kWaitSlackMs = 500;
constexpr Uint32 kPollMs = 2;

// An empty MIDI song: loading it loads the SoundFont, which the player then
// shares with every later song for as long as this one is kept.
constexpr unsigned char kEmptySong[] = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};

}  // namespace

SdlSound::SdlSound(std::string folder) : folder_(std::move(folder)) {
  if (!openAudio()) {
    // No usable device: the silent driver keeps every clip and song length.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    openAudio();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (open_) startWarming();
}

bool SdlSound::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Before the device opens, or the MIDI player picks the system default font.
  Mix_SetSoundFonts(kSoundFont);
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(kMixFrequency, AUDIO_S16SYS, 2, kMixBufferFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  Mix_VolumeMusic(kSongVolume);
  open_ = true;
  return true;
}

void SdlSound::startWarming() {
  // Loading the SoundFont takes a good part of a second: do it off the UI thread.
  warming_ = SDL_CreateThread(
      [](void* self) {
        auto* sound = static_cast<SdlSound*>(self);
        sound->warm_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(kEmptySong, sizeof kEmptySong), 1);
        return 0;
      },
      "popuran-soundfont", this);
}

void SdlSound::finishWarming() {
  if (!warming_) return;
  SDL_WaitThread(warming_, nullptr);
  warming_ = nullptr;
}

SdlSound::~SdlSound() {
  if (!open_) return;
  finishWarming();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (clip_) Mix_FreeChunk(clip_);
  if (song_) Mix_FreeMusic(song_);
  if (warm_) Mix_FreeMusic(warm_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlSound::startClip(const std::string& file) {
  if (!open_) return -1;
  Mix_Chunk* next = Mix_LoadWAV((folder_ + file).c_str());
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
  if (frequency <= 0 || frameBytes <= 0) return 0;
  return static_cast<int>(next->alen / frameBytes * 1000 / frequency);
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
    if (now >= end && !Mix_Playing(kVoice)) break;
    SDL_Delay(kPollMs);
  }
}

void SdlSound::midiplay(const std::string& file) {
  if (!open_) return;
  finishWarming();
  Mix_Music* next = Mix_LoadMUS((folder_ + file).c_str());
  if (!next) return;
  // A halted MIDI song resumes where it stopped, so a restart needs a fresh load.
  // The old song is freed only after the new one starts: freeing takes a while.
  Mix_HaltMusic();
  Mix_PlayMusic(next, 0);
  if (song_) Mix_FreeMusic(song_);
  song_ = next;
}

void SdlSound::midistop() {
  if (!song_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(song_);
  song_ = nullptr;
}

}  // namespace popuran
