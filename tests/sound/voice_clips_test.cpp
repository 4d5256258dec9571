// The built voice clips, measured: a failed synthesis, a clip left untrimmed or
// clipped, or one much louder than the others would pass every other test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/sounds.h"

namespace popuran {
namespace {

struct Wave {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int> samples;
};

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes; i-- > 0;) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

Wave readWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
  Wave w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const std::size_t size = le(b, at + 4, 4);
    if (id == "fmt ") {
      w.channels = static_cast<int>(le(b, at + 10, 2));
      w.rate = static_cast<int>(le(b, at + 12, 4));
      w.bits = static_cast<int>(le(b, at + 22, 2));
    } else if (id == "data" && w.bits == 16) {
      for (std::size_t i = at + 8; i + 1 < std::min(b.size(), at + 8 + size); i += 2)
        w.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

double dB(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9) / 32768.0); }

// RMS over the 20 ms windows that hold speech (within 30 dB of the loudest):
// the level a listener hears, pauses left out.
double speechLevel(const std::vector<int>& s, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate) / 50;
  std::vector<double> energies;
  for (std::size_t at = 0; at + window <= s.size(); at += window) {
    double e = 0;
    for (std::size_t i = at; i < at + window; ++i) e += static_cast<double>(s[i]) * s[i];
    energies.push_back(e / static_cast<double>(window));
  }
  const double loudest = *std::max_element(energies.begin(), energies.end());
  double sum = 0;
  int n = 0;
  for (double e : energies)
    if (e > loudest / 1000) sum += e, ++n;
  return dB(std::sqrt(sum / n));
}

// The clip's pauses: runs of 10 ms windows quieter than -40 dBFS that last 0.15 s or
// more, inside the clip; in seconds.
std::vector<double> pausesOf(const std::vector<int>& s, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate) / 100;
  std::vector<bool> quiet;
  for (std::size_t at = 0; at + window <= s.size(); at += window) {
    double e = 0;
    for (std::size_t i = at; i < at + window; ++i) e += static_cast<double>(s[i]) * s[i];
    quiet.push_back(std::sqrt(e / static_cast<double>(window)) < 328);
  }
  std::vector<double> pauses;
  for (std::size_t i = 0; i < quiet.size();) {
    std::size_t j = i;
    while (j < quiet.size() && quiet[j]) ++j;
    if (j - i >= 15 && i > 0 && j < quiet.size()) pauses.push_back(static_cast<double>(j - i) / 100);
    i = std::max(j, i + 1);
  }
  return pauses;
}

// Guards against a build that drops the pause between two phrases, so that they run
// together, or leaves it long.
TEST(VoiceClips, KeepShortPausesBetweenPhrases) {
  const struct {
    std::string_view file;
    std::size_t pauses;
  } cases[] = {
      {"namae.wav", 1},      {"yorosiku.wav", 0}, {"ohayou.wav", 1},   {"tukaretawa.wav", 0},
      {"mouyametai.wav", 1}, {"asondene.wav", 1}, {"omedetou.wav", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file));
    const Wave w = readWave(std::string(POPURAN_PROGRAM_DIR) + "/" + std::string(c.file));
    ASSERT_GT(w.rate, 0);
    const std::vector<double> pauses = pausesOf(w.samples, w.rate);
    EXPECT_EQ(pauses.size(), c.pauses);
    for (double p : pauses) EXPECT_LE(p, 0.35);
  }
}

TEST(VoiceClips, AreTrimmedEvenAndUnclipped) {
  std::vector<double> levels;
  for (std::string_view file : kClipFiles) {
    SCOPED_TRACE(std::string(file));
    const Wave w = readWave(std::string(POPURAN_PROGRAM_DIR) + "/" + std::string(file));
    ASSERT_EQ(w.bits, 16);
    ASSERT_EQ(w.channels, 1);
    ASSERT_GE(w.rate, 44100);
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.6);
    EXPECT_LE(seconds, 3.5) << "a clip the player waits through";
    int peak = 0;
    for (int v : w.samples) peak = std::max(peak, std::abs(v));
    EXPECT_LE(dB(peak), -0.9) << "clipped";
    EXPECT_GE(dB(peak), -8.0) << "too quiet";
    // The voice starts at once (a clip has 25 ms to be heard, the device's share
    // included) and ends within 50 ms of the end: the silence is trimmed.
    const auto audible = [](int v) { return std::abs(v) > 328; };  // -40 dBFS
    const auto first = std::find_if(w.samples.begin(), w.samples.end(), audible) - w.samples.begin();
    const auto last = std::find_if(w.samples.rbegin(), w.samples.rend(), audible) - w.samples.rbegin();
    EXPECT_LE(static_cast<double>(first) / w.rate, 0.01) << "silence before the voice";
    EXPECT_LE(static_cast<double>(last) / w.rate, 0.05) << "silence after the voice";
    levels.push_back(speechLevel(w.samples, w.rate));
  }
  ASSERT_EQ(levels.size(), kClipFiles.size());
  const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LE(*loudest - *quietest, 2.0) << "uneven loudness across the clips";
}

}  // namespace
}  // namespace popuran
