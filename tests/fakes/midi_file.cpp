// Standard MIDI File reader: header, tracks, delta times, running status, tempo map.
#include "tests/fakes/midi_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace popuran::testing {

namespace {

// Bounded cursor over data from pos up to end; reading past end sets pos to end + 1 and returns 0,
// and later reads keep it there, so one ok() check after several reads catches any overrun.
struct Reader {
  const std::vector<std::uint8_t>& data;
  std::size_t pos;
  std::size_t end;
  bool ok() const { return pos <= end; }
  std::uint8_t byte() { return pos < end ? data[pos++] : (pos = end + 1, 0); }
  // Big-endian: bytes 0x00 0x06 give 6.
  std::uint32_t big(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | byte();
    return value;
  }
  // Variable-length quantity of up to four bytes, seven bits each, with the high bit meaning more
  // follow: 0x81 0x00 gives 128.
  std::uint32_t varlen() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) break;
    }
    return value;
  }
};

// Takes the reader by value, so it sees only its track's bytes and the caller's position does not
// move.
std::vector<MidiEvent> readTrack(Reader in) {
  std::vector<MidiEvent> events;
  std::int64_t tick = 0;
  std::uint8_t status = 0;
  while (in.pos < in.end) {
    tick += in.varlen();
    MidiEvent event{tick, {}};
    std::uint8_t first = in.byte();
    if (first == 0xFF || first == 0xF0 || first == 0xF7) {
      event.bytes.push_back(first);
      if (first == 0xFF) event.bytes.push_back(in.byte());
      const std::uint32_t length = in.varlen();
      for (std::uint32_t i = 0; i < length && in.ok(); ++i) event.bytes.push_back(in.byte());
    } else {
      // A data byte where a status is due reuses the previous status (running status).
      if (first & 0x80) {
        status = first;
        first = in.byte();
      }
      event.bytes = {status, first};
      const int kind = status & 0xF0;
      // Program change and channel pressure carry one data byte; the other channel messages carry
      // two.
      if (kind != 0xC0 && kind != 0xD0) event.bytes.push_back(in.byte());
    }
    // An event cut short by the track's end is dropped.
    if (!in.ok()) break;
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace

// Skips the 0xFF and the meta type; the length is not stored.
std::string MidiEvent::metaText() const {
  return bytes.size() > 2 ? std::string(bytes.begin() + 2, bytes.end()) : std::string();
}

// Tempo starts at 500000 microseconds per quarter; at division 480, 960 ticks give 960 × 500000 /
// 480 / 1000 = 1000 ms. A later track's tempo at the same tick replaces an earlier one.
double MidiFile::millisecondsAt(std::int64_t tick) const {
  std::map<std::int64_t, std::uint32_t> tempos{{0, 500000}};
  for (const auto& track : tracks)
    for (const auto& e : track)
      if (e.isMeta(0x51) && e.bytes.size() == 5)
        tempos[e.tick] = static_cast<std::uint32_t>(e.bytes[2] << 16 | e.bytes[3] << 8 | e.bytes[4]);
  double ms = 0;
  for (auto it = tempos.begin(); it != tempos.end() && it->first < tick; ++it) {
    const auto next = std::next(it);
    const std::int64_t until = next == tempos.end() ? tick : std::min(tick, next->first);
    ms += static_cast<double>(until - it->first) * it->second / division / 1000.0;
  }
  return ms;
}

// Ticks only grow within a track, so each track's last event is its latest.
std::int64_t MidiFile::endTick() const {
  std::int64_t end = 0;
  for (const auto& track : tracks)
    if (!track.empty()) end = std::max(end, track.back().tick);
  return end;
}

std::optional<MidiFile> readMidiFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file), {}};
  Reader in{data, 0, data.size()};
  if (in.big(4) != 0x4D546864 || in.big(4) != 6) return std::nullopt;  // "MThd"
  in.big(2);
  const int count = static_cast<int>(in.big(2));
  MidiFile midi;
  midi.division = static_cast<int>(in.big(2));
  // A set high bit means SMPTE timing, which is refused.
  if (!in.ok() || midi.division <= 0 || midi.division & 0x8000) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t kind = in.big(4);
    const std::uint32_t length = in.big(4);
    if (!in.ok() || in.pos + length > data.size()) return std::nullopt;
    // Chunks of other kinds are skipped by their length.
    if (kind == 0x4D54726B) midi.tracks.push_back(readTrack({data, in.pos, in.pos + length}));  // "MTrk"
    in.pos += length;
  }
  return midi;
}

}  // namespace popuran::testing
