// The catalogues' tables, generated from i18n/*.po by tools/po_catalogue.py.
#pragma once

#include <span>
#include <string_view>

namespace popuran {

struct Entry {
  std::string_view source;  // the Japanese text
  std::string_view text;    // its translation
};

// One language's entries, sorted by source.
struct Catalogue {
  std::string_view code;
  const Entry* begin;
  const Entry* end;
};

std::span<const Catalogue> catalogues();

}  // namespace popuran
