// Times a save (fsync included) and a load of the slot, in a scratch folder.
// Usage: save_bench [folder] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "save/filesystem.h"
#include "save/records.h"
#include "save/saveerror.h"
#include "save/savefile.h"
#include "save/slotfile.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double median = 0, p99 = 0, max = 0;
};

// Sorting a copy gives the median at size/2 and the 99th percentile at size*99/100: with 200
// rounds that is index 100 and index 198, the second largest; with a single round all three
// figures are the same value.
Figures summarise(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], us[us.size() * 99 / 100], us.back()};
}

// Runs f the given number of times and times each call separately on the steady clock, in
// microseconds.
template <class F>
Figures time(int rounds, F&& f) {
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(rounds));
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = Clock::now();
    f();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  return summarise(std::move(us));
}

// The real calls, with the time spent in fsync added up.
class TimedFileSystem : public popuran::save::PosixFileSystem {
 public:
  // This adds up across every fsync call, so a caller that wants one save's share must zero it
  // before that save.
  double fsyncUs = 0;
  int fsync(int fd) override {
    const auto t0 = Clock::now();
    const int r = PosixFileSystem::fsync(fd);
    fsyncUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    return r;
  }
};

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "popuran_bench";
  // A count that is missing defaults to 200; zero, a negative number or a non-number (atoi gives
  // 0) becomes 1, so the figures always have at least one sample.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  fs::create_directories(folder);
  const fs::path file = folder / popuran::save::kFileName;

  popuran::Module1 s;
  s.nama = "ドル子";
  s.myouji = "愛野";
  s.namae = "愛野  ドル子";
  s.sikin = 500;
  s.kakusi = 100;
  s.hirou = -1;
  s.syuu = 17;

  try {
    TimedFileSystem tfs;
    std::vector<double> fsyncs;
    const Figures save = time(rounds, [&] {
      // This is zeroed per round, so each fsyncs entry is the total fsync time of one writeSlot,
      // however many fsyncs it made.
      tfs.fsyncUs = 0;
      popuran::save::writeSlot(file, popuran::save::encode(s), tfs);
      fsyncs.push_back(tfs.fsyncUs);
    });
    const Figures inFsync = summarise(fsyncs);
    popuran::Module1 loaded;
    const Figures load = time(rounds, [&] { popuran::save::readRecords(loaded, file); });
    // Only the full name and syuu are compared, as a sign that the read found the written slot.
    if (loaded.namae != s.namae || loaded.syuu != s.syuu) {
      std::fprintf(stderr, "the load did not bring back the saved game\n");
      return 1;
    }
    std::printf("%s, %d rounds, microseconds\n", file.c_str(), rounds);
    std::printf("save, fsync included: median %9.1f  p99 %9.1f  max %9.1f\n", save.median, save.p99, save.max);
    std::printf("  of which fsync:     median %9.1f  p99 %9.1f  max %9.1f\n", inFsync.median, inFsync.p99,
                inFsync.max);
    std::printf("load:                 median %9.1f  p99 %9.1f  max %9.1f\n", load.median, load.p99, load.max);
  } catch (const popuran::save::SaveError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  fs::remove(file);
  return 0;
}
