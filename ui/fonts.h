// The game's Japanese Gothic faces, mapped onto the IPA fonts of the system.
#pragma once

class QWidget;

namespace popuran {

inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";  // proportional
inline constexpr const char* kGothic = "ＭＳ ゴシック";     // fixed pitch

// Maps the two faces onto IPAPGothic and IPAGothic. Call before any widget exists.
void mapGothicFaces();

// Forms carry whole point sizes; a widget whose exact size is fractional (14.25,
// 15.75) holds it in the dynamic property "pointSizeF". Applies those sizes to root
// and everything inside it.
void applyExactPointSizes(QWidget* root);

}  // namespace popuran
