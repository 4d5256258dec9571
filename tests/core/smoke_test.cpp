#include <gtest/gtest.h>

#include "core/lyrics.h"

// The refrain is the song title drawn out.
TEST(Lyrics, RefrainIsTheTitleDrawnOut) {
  EXPECT_EQ(std::string(popuran::kLyricLines[8]), std::string(popuran::kSongTitle) + "～");
}
