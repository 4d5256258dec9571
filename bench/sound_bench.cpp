// Measures clip latency (wavplay call to the first audible mixed sample) with the
// device open and closed, Start to the song's first note, and the song's bar grid.
// On a sound server started by tests/stack/pulse-session or pipewire-session, also
// when each is heard at the null sink's monitor.
// usage: sound_bench [PROGRAM_DIR]   (defaults to the build folder)
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "bench/monitor_recorder.h"
#include "tests/fakes/midi_file.h"
#include "sound/sdlsound.h"

namespace {

constexpr int kSilence = 64;
constexpr int kTrials = 60;

std::atomic<Uint64> g_callCounter{0};   // set before wavplay
std::atomic<double> g_latencyMs{-1.0};  // set by the mixer thread
std::unique_ptr<popuran::bench::MonitorRecorder> g_monitor;  // on a sound server
constexpr int kHeard = 300;  // a sample the monitor counts as sound

double sinceMs(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void printSpread(const char* what, std::vector<double> v, int trials, const char* limit) {
  std::sort(v.begin(), v.end());
  if (v.empty()) {
    std::printf("%s: never heard in %d trials\n", what, trials);
    return;
  }
  std::printf("%s, %zu of %d trials: min %.1f ms, median %.1f ms, max %.1f ms (limit %s)\n", what, v.size(), trials,
              v.front(), v[v.size() / 2], v.back(), limit);
}

Uint64 counterAt(int ms) { return SDL_GetPerformanceFrequency() * static_cast<Uint64>(ms) / 1000; }

// Runs on the mixer thread after each buffer is mixed.
void onMixed(void*, Uint8* stream, int bytes) {
  if (g_latencyMs.load() >= 0 || g_callCounter.load() == 0) return;
  const Uint64 now = SDL_GetPerformanceCounter();
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < bytes / 2; ++i) {
    if (std::abs(samples[i]) > kSilence) {
      const double frameMs = 1000.0 * (i / 2) / popuran::kMixFrequency;
      g_latencyMs = 1000.0 * static_cast<double>(now - g_callCounter.load()) /
                        static_cast<double>(SDL_GetPerformanceFrequency()) + frameMs;
      return;
    }
  }
}

// Where a clip's own first sample louder than `threshold` lies in its file, in ms: a
// clip that starts with silence is heard that much later, whatever the sound layer does.
double onsetMs(const std::string& path, int threshold) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) return 0;
  double onset = 0;
  if (spec.format == AUDIO_S16LSB && spec.freq > 0) {
    const auto* samples = reinterpret_cast<const Sint16*>(buffer);
    for (Uint32 i = 0; i < bytes / 2; ++i) {
      if (std::abs(static_cast<int>(samples[i])) > threshold) {
        onset = 1000.0 * (i / spec.channels) / spec.freq;
        break;
      }
    }
  }
  SDL_FreeWAV(buffer);
  return onset;
}

// Plays each clip in turn and times each from the wavplay call to its first
// audible sample, less the silence the clip itself starts with. `settleMs` apart: with a short idle close, every clip finds
// the device closed and opens it itself.
std::vector<double> clipLatencies(const std::string& dir, popuran::SdlSound& sound, Uint32 settleMs,
                                  std::vector<double>& calls, std::vector<double>& heard) {
  const char* clips[] = {"namae.wav", "yorosiku.wav", "ohayou.wav", "tukaretawa.wav",
                         "mouyametai.wav", "asondene.wav", "omedetou.wav"};
  double mixedOnset[7], heardOnset[7];
  for (int c = 0; c < 7; ++c) {
    mixedOnset[c] = onsetMs(dir + "/" + clips[c], kSilence);
    heardOnset[c] = onsetMs(dir + "/" + clips[c], kHeard);
    if (settleMs == 30 && mixedOnset[c] > 1)
      std::printf("note: %s starts with %.1f ms of silence, heard that much later\n", clips[c], mixedOnset[c]);
  }
  std::vector<double> latencies;
  for (int t = 0; t < kTrials; ++t) {
    SDL_Delay(settleMs + static_cast<Uint32>(t * 7 % 17));  // spread the calls over the buffer period
    g_latencyMs = -1.0;
    const long long frame = g_monitor ? g_monitor->frameNow() : 0;
    const auto called = std::chrono::steady_clock::now();
    g_callCounter = SDL_GetPerformanceCounter();
    sound.wavplay(clips[t % 7]);
    calls.push_back(1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - g_callCounter.load()) /
                    static_cast<double>(SDL_GetPerformanceFrequency()));
    const Uint64 give_up = SDL_GetPerformanceCounter() + counterAt(500);
    while (g_latencyMs.load() < 0 && SDL_GetPerformanceCounter() < give_up) SDL_Delay(1);
    if (g_latencyMs.load() >= 0) latencies.push_back(g_latencyMs.load() - mixedOnset[t % 7]);
    if (g_monitor) {
      const double at = g_monitor->heardAfter(frame, called, kHeard, 1000);
      if (at != popuran::bench::MonitorRecorder::kNever) heard.push_back(at - heardOnset[t % 7]);
    }
    g_callCounter = 0;
    Mix_HaltChannel(-1);
  }
  std::sort(latencies.begin(), latencies.end());
  std::sort(calls.begin(), calls.end());
  return latencies;
}

void report(const char* what, const std::vector<double>& latencies, const std::vector<double>& calls) {
  std::printf("%s: wavplay call itself median %.1f ms, max %.1f ms\n", what, calls[calls.size() / 2], calls.back());
  if (latencies.empty()) {
    std::printf("%s: no clip was heard\n", what);
    return;
  }
  std::printf("%s: wavplay to first audible sample, %zu of %d trials: min %.1f ms, median %.1f ms, max %.1f ms (limit 25)\n",
              what, latencies.size(), kTrials, latencies.front(), latencies[latencies.size() / 2], latencies.back());
}

void benchLatency(const std::string& dir) {
  {
    // The device open, as while clips follow each other.
    popuran::SdlSound sound(dir + "/");
    sound.start();
    Mix_SetPostMix(onMixed, nullptr);
    sound.wavplay("namae.wav");  // opens the device
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::printf("audio driver %s, %d Hz, buffer %d frames\n", SDL_GetCurrentAudioDriver(), frequency,
                popuran::kMixBufferFrames);
    std::vector<double> calls, heard;
    const auto latencies = clipLatencies(dir, sound, 30, calls, heard);
    report("device open", latencies, calls);
    if (g_monitor) printSpread("device open: wavplay to heard at the monitor", heard, kTrials, "25");
    Mix_SetPostMix(nullptr, nullptr);
  }
  {
    // The device closed: each clip opens it, as the first clip after a quiet spell.
    popuran::SdlSound sound(dir + "/", std::chrono::milliseconds(20));
    sound.start();
    Mix_SetPostMix(onMixed, nullptr);
    std::vector<double> calls, heard;
    const auto latencies = clipLatencies(dir, sound, 120, calls, heard);
    report("device closed", latencies, calls);
    if (g_monitor) printSpread("device closed: wavplay to heard at the monitor", heard, kTrials, "25");
    Mix_SetPostMix(nullptr, nullptr);
  }
}

// Start to the song's first audible sample: prepared as the contest window does
// it, then a second Start, which plays the spare copy.
void benchSongStart(const std::string& dir) {
  std::vector<double> mixed, heard, calls;
  constexpr int kStarts = 10;
  for (int t = 0; t < kStarts; ++t) {
    popuran::SdlSound sound(dir + "/");
    sound.start();
    sound.midiprepare("yume.Mid");
    // The briefing: the song loads meanwhile, and the device closes.
    const auto briefing = std::chrono::steady_clock::now();
    while ((!sound.isPrepared() || sound.isOpen()) && sinceMs(briefing) < 5000) SDL_Delay(5);
    SDL_Delay(300 + static_cast<Uint32>(t * 7 % 17));
    Mix_SetPostMix(onMixed, nullptr);
    g_latencyMs = -1.0;
    const long long frame = g_monitor ? g_monitor->frameNow() : 0;
    const auto called = std::chrono::steady_clock::now();
    g_callCounter = SDL_GetPerformanceCounter();
    sound.midiplay("yume.Mid");
    calls.push_back(sinceMs(called));
    const Uint64 give_up = SDL_GetPerformanceCounter() + counterAt(1000);
    while (g_latencyMs.load() < 0 && SDL_GetPerformanceCounter() < give_up) SDL_Delay(1);
    if (g_latencyMs.load() >= 0) mixed.push_back(g_latencyMs.load());
    if (g_monitor) {
      const double at = g_monitor->heardAfter(frame, called, kHeard, 1000);
      if (at != popuran::bench::MonitorRecorder::kNever) heard.push_back(at);
    }
    g_callCounter = 0;
    Mix_SetPostMix(nullptr, nullptr);
    sound.midistop();
    SDL_Delay(200);
  }
  printSpread("Start (prepared song, device closed): midiplay call itself", calls, kStarts, "-");
  printSpread("Start to the song's first mixed sample", mixed, kStarts, "30");
  if (g_monitor) printSpread("Start to the song heard at the monitor", heard, kStarts, "30");
}

void benchGrid(const std::string& dir) {
  const auto midi = popuran::testing::readMidiFile(dir + "/yume.Mid");
  if (!midi) {
    std::printf("bar grid: yume.Mid unreadable\n");
    return;
  }
  const std::int64_t bar = 4LL * midi->division;
  // Every two-bar step of the tempo map against 5050 ms x k.
  double worstStep = 0;
  for (int k = 0; k <= 14; ++k)
    worstStep = std::max(worstStep, std::abs(midi->millisecondsAt(2 * k * bar) - 5050.0 * k));
  // Every note that starts on a bar line (to the nearest 16th), against the ideal bar grid.
  double worstNote = 0;
  int onBar = 0, notes = 0;
  for (const auto& track : midi->tracks)
    for (const auto& e : track) {
      if (!e.isNoteOn()) continue;
      ++notes;
      const std::int64_t barIndex = (e.tick + bar / 32) / bar;
      if (std::abs(e.tick - barIndex * bar) > bar / 32) continue;
      ++onBar;
      worstNote = std::max(worstNote, std::abs(midi->millisecondsAt(e.tick) - 2525.0 * static_cast<double>(barIndex)));
    }
  std::printf("bar grid: worst two-bar step %.3f ms, worst of %d bar-line notes (of %d) %.3f ms (limit 20)\n",
              worstStep, onBar, notes, worstNote);
  std::printf("song length %.1f ms (14 x 5050 = 70700)\n", midi->millisecondsAt(midi->endTick()));
}

}  // namespace

// Renders the whole song through the disk driver as fast as it can go.
void benchSongLevel(const std::string& dir) {
  const std::string raw = "/tmp/popuran-bench-song.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  {
    popuran::SdlSound sound(dir + "/");
    sound.midiplay("yume.Mid");
    while (Mix_PlayingMusic()) SDL_Delay(10);
    sound.midistop();
  }
  std::FILE* f = std::fopen(raw.c_str(), "rb");
  if (!f) return;
  std::vector<Sint16> samples;
  Sint16 buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, sizeof buffer[0], 4096, f)) > 0;) samples.insert(samples.end(), buffer, buffer + n);
  std::fclose(f);
  std::remove(raw.c_str());
  long first = -1, last = -1, clipped = 0;
  int peak = 0;
  double energy = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int a = std::abs(static_cast<int>(samples[i]));
    if (a > kSilence) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
    if (a >= 32767) ++clipped;
    peak = std::max(peak, a);
  }
  for (long i = std::max(first, 0L); i <= last; ++i) energy += static_cast<double>(samples[i]) * samples[i];
  const double frameMs = 1000.0 / popuran::kMixFrequency;
  std::printf("song render: sound %.0f..%.0f ms, peak %d (%.1f dBFS), rms %.1f dBFS, %ld clipped samples\n",
              first / 2 * frameMs, last / 2 * frameMs, peak, 20 * std::log10(peak / 32768.0),
              10 * std::log10(energy / static_cast<double>(last - first + 1) / (32768.0 * 32768.0)), clipped);
}

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : POPURAN_PROGRAM_DIR;
  benchGrid(dir);
  if (popuran::bench::MonitorRecorder::available()) {
    g_monitor = std::make_unique<popuran::bench::MonitorRecorder>();
    g_monitor->attach(3.0);  // seconds before the first event
  }
  benchLatency(dir);
  benchSongStart(dir);
  g_monitor.reset();
  benchSongLevel(dir);
  return 0;
}
