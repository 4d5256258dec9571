// SdlSound: clips on one mixer channel, the song through SDL_mixer's MIDI player.
#include "sdlsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace popuran {

namespace {

constexpr int kVoice = 0;
// FluidSynth at full volume clips on loud chords; this leaves headroom.
constexpr int kSongVolume = MIX_MAX_VOLUME * 3 / 4;
// A clip that outlives its own length by this much is given up on.
constexpr Uint32 kWaitSlackMs = 500;
constexpr Uint32 kPollMs = 2;

}  // namespace

SdlSound::SdlSound(const Module1& state) : state_(state) {
  if (openAudio()) return;
  // No usable device: the silent driver keeps every clip and song length.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  openAudio();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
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

SdlSound::~SdlSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (clip_) Mix_FreeChunk(clip_);
  if (song_) Mix_FreeMusic(song_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlSound::startClip(const std::string& file) {
  if (!open_) return -1;
  Mix_Chunk* next = Mix_LoadWAV((state_.apppath + file).c_str());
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
  // Bounded, so a stalled device cannot hold the game forever.
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(length) + kWaitSlackMs;
  while (Mix_Playing(kVoice) && SDL_GetTicks64() < deadline) SDL_Delay(kPollMs);
}

void SdlSound::midiplay(const std::string& file) {
  if (!open_) return;
  Mix_Music* next = Mix_LoadMUS((state_.apppath + file).c_str());
  if (!next) return;
  // A halted MIDI song resumes where it stopped, so a restart needs a fresh load.
  Mix_HaltMusic();
  if (song_) Mix_FreeMusic(song_);
  song_ = next;
  Mix_PlayMusic(song_, 0);
}

void SdlSound::midistop() {
  if (!song_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(song_);
  song_ = nullptr;
}

}  // namespace popuran
