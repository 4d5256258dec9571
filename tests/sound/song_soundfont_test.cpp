// The built song against its own SoundFont: every note it plays must sound as
// through the General MIDI SoundFont it was cut from.
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "tests/fakes/midi_file.h"

namespace popuran {
namespace {

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// bank, program, note, velocity
using Strike = std::tuple<int, int, int, int>;

std::set<Strike> strikesOf(const testing::MidiFile& midi) {
  // Program changes come first in each channel's track; no bank selects.
  std::array<int, 16> program{};
  std::set<Strike> strikes;
  for (const auto& track : midi.tracks)
    for (const auto& e : track) {
      const int kind = e.bytes[0] & 0xF0, channel = e.bytes[0] & 0x0F;
      if (kind == 0xC0) program[channel] = e.bytes[1];
      if (e.isNoteOn())
        strikes.emplace(channel == kDrumChannel ? kDrumBank : 0, program[channel], e.bytes[1], e.bytes[2]);
    }
  return strikes;
}

// A silent synthesizer with one SoundFont, counting the voices a note starts.
class Synth {
 public:
  explicit Synth(const std::string& soundfont)
      : settings_(new_fluid_settings(), delete_fluid_settings),
        synth_(nullptr, delete_fluid_synth) {
    fluid_settings_setint(settings_.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings_.get(), "synth.polyphony", 1024);
    synth_.reset(new_fluid_synth(settings_.get()));
    font_ = fluid_synth_sfload(synth_.get(), soundfont.c_str(), 0);
  }
  bool loaded() const { return font_ != FLUID_FAILED; }
  bool hasPreset(int bank, int program) const {
    return fluid_sfont_get_preset(fluid_synth_get_sfont_by_id(synth_.get(), font_), bank, program) != nullptr;
  }
  int voices(const Strike& s) {
    const auto [bank, program, note, velocity] = s;
    fluid_synth_program_select(synth_.get(), 0, font_, bank, program);
    fluid_synth_noteon(synth_.get(), 0, note, velocity);
    render();  // the voice count follows the rendering
    const int count = fluid_synth_get_active_voice_count(synth_.get());
    fluid_synth_system_reset(synth_.get());
    render();
    return count;
  }

 private:
  void render() {
    std::array<float, 2 * 64> block{};
    fluid_synth_write_float(synth_.get(), 64, block.data(), 0, 2, block.data(), 1, 2);
  }

  std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_;
  std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_;
  int font_ = FLUID_FAILED;
};

// Guards against a cut that drops a preset, a drum, a key range or a velocity
// layer the song needs, or keeps a stereo half without its partner.
TEST(SongSoundFont, SoundsEveryNoteOfTheSongAsTheFullSoundFontDoes) {
  const auto midi = testing::readMidiFile(std::string(POPURAN_PROGRAM_DIR) + "/yume.Mid");
  ASSERT_TRUE(midi);
  Synth own(std::string(POPURAN_PROGRAM_DIR) + "/yume.sf2");
  Synth full(POPURAN_GM_SOUNDFONT);
  ASSERT_TRUE(own.loaded());
  ASSERT_TRUE(full.loaded());

  const std::set<Strike> strikes = strikesOf(*midi);
  std::set<std::pair<int, int>> presets;
  for (const auto& [bank, program, note, velocity] : strikes) presets.emplace(bank, program);
  EXPECT_TRUE(presets.count({kDrumBank, 0})) << "the song has no drums";
  EXPECT_GE(presets.size(), 4u);
  for (const auto& [bank, program] : presets)
    EXPECT_TRUE(own.hasPreset(bank, program)) << "no preset " << bank << ":" << program;

  for (const Strike& s : strikes) {
    const auto [bank, program, note, velocity] = s;
    const int voices = own.voices(s);
    EXPECT_GT(voices, 0) << bank << ":" << program << " note " << note << " is silent";
    EXPECT_EQ(voices, full.voices(s)) << bank << ":" << program << " note " << note << " velocity " << velocity;
  }
}

}  // namespace
}  // namespace popuran
