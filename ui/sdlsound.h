// The four sound routines on SDL2_mixer: one voice channel for clips, one song.
#pragma once

#include <string>

#include "core/sound.h"

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;

namespace popuran {

// The General MIDI SoundFont the song is rendered with.
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// 512 frames at 48 kHz: a clip reaches the output within about 11 ms.
inline constexpr int kMixFrequency = 48000;
inline constexpr int kMixBufferFrames = 512;

// Opens the default audio device, or SDL's silent driver when none opens.
// The SoundFont is loaded in the background at construction and kept, so a
// song starts within tens of milliseconds instead of a large part of a second.
class SdlSound : public Sound {
 public:
  // Files are taken from folder, the program folder ending in '/'.
  explicit SdlSound(std::string folder);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void wavplay(const std::string& file) override;
  void wavwait(const std::string& file) override;
  void midiplay(const std::string& file) override;
  void midistop() override;

  // Whether an audio device (real or the silent stand-in) is open.
  bool isOpen() const { return open_; }

 private:
  bool openAudio();
  void startWarming();
  void finishWarming();
  // Starts the clip on the voice channel; returns its length in ms, or -1.
  int startClip(const std::string& file);

  const std::string folder_;
  bool open_ = false;
  Mix_Chunk* clip_ = nullptr;
  Mix_Music* song_ = nullptr;
  // Holds the SoundFont in memory so each song load takes milliseconds, not a second.
  Mix_Music* warm_ = nullptr;
  SDL_Thread* warming_ = nullptr;
};

}  // namespace popuran
