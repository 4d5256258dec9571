// The program folder's own files (clips, song, SoundFont, help) are read whole. One of
// them replaced by a pipe, a device or something huge must not stall the game, so each
// is checked first: a regular file, links followed, of a size far above our own.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace popuran {

inline constexpr std::int64_t kClipLimit = 16 << 20;       // ours are about 200 KiB
inline constexpr std::int64_t kSongLimit = 1 << 20;        // ours is about 10 KiB
inline constexpr std::int64_t kSoundFontLimit = 256 << 20;  // ours is about 6 MiB
inline constexpr std::int64_t kHelpLimit = 256 << 10;      // ours is about 5 KiB; text layout is slow

// stat() opens nothing, so a FIFO cannot block it.
inline bool isReadableFile(const char* path, std::int64_t limit) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= limit;
}

}  // namespace popuran
