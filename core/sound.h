// The four sound routines. The SDL implementation lives in ui/; tests use fakes.
// File names are bare ("yume.Mid"); the implementation takes them from the program folder.
// No routine ever reports a failure.
#pragma once

#include <string>

namespace popuran {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts a wave clip and returns at once; a clip still sounding is cut off.
  virtual void wavplay(const std::string& file) = 0;
  // Plays a wave clip to its end before returning.
  virtual void wavwait(const std::string& file) = 0;
  // Starts the MIDI song from its beginning; a song already open restarts.
  virtual void midiplay(const std::string& file) = 0;
  // Stops and closes the song; harmless with no song open.
  virtual void midistop() = 0;
  // Gets the song ready in the background so a later midiplay starts it at
  // once; midistop lets it go again. Optional: midiplay works without it.
  virtual void midiprepare(const std::string& /*file*/) {}
  // The clips' and the song's loudness, percent of their own (0 to 100). Muted, no
  // sound is made and no audio device is opened; a muted wavwait returns at once.
  // Takes effect at once, on what is sounding too.
  virtual void setVolumes(int /*voice*/, int /*music*/, bool /*mute*/) {}
};

}  // namespace popuran
