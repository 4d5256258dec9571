// Reads a Standard MIDI File far enough to time its notes and meta events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace popuran::testing {

struct MidiEvent {
  std::int64_t tick = 0;
  // Status first, running status expanded; meta events as FF, type, payload.
  std::vector<std::uint8_t> bytes;
  bool isNoteOn() const { return bytes.size() == 3 && (bytes[0] & 0xF0) == 0x90 && bytes[2] > 0; }
  bool isMeta(std::uint8_t type) const { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == type; }
  std::string metaText() const;  // the payload of a meta event
};

struct MidiFile {
  int division = 0;  // ticks per quarter note
  std::vector<std::vector<MidiEvent>> tracks;

  // Milliseconds from the start to `tick`, through every tempo change.
  double millisecondsAt(std::int64_t tick) const;
  // The last tick of any track.
  std::int64_t endTick() const;
};

std::optional<MidiFile> readMidiFile(const std::string& path);

}  // namespace popuran::testing
