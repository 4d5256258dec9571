// The loads that refresh the main window: YOMIKOMI, and 読込's second refresh after it.
#include "core/rules.h"
#include "save/loads.h"

namespace popuran::save {

bool YOMIKOMI(Module1& s, Screen& screen, const std::filesystem::path& file) {
  readRecords(s, file);
  screen.showName(s.namae);
  kazuhyouji(s, screen);
  return jikanhyouji(s, screen);
}

bool loadInGame(Module1& s, Screen& screen, const std::filesystem::path& file) {
  if (YOMIKOMI(s, screen, file)) return true;
  kazuhyouji(s, screen);
  return jikanhyouji(s, screen);
}

}  // namespace popuran::save
