// What the player is told when something fails. The windows show these through one
// reporter (ui/report.h), in one kind of box with one caption.
#pragma once

#include <string_view>

namespace popuran {

inline constexpr std::string_view kReportCaption = "ポプラン！";

// A number left the 16-bit range (a damaged save can do it): the run ends and the
// save file is left as it was.
inline constexpr std::string_view kOverflowReport =
    "数値が扱える範囲を超えたため、ゲームを終了します。\nセーブファイルは変更していません。";

// Anything else that went wrong (a fault of ours): the run ends, the save file as it was.
inline constexpr std::string_view kUnexpectedReport =
    "予期しないエラーが起きたため、ゲームを終了します。\nセーブファイルは変更していません。";

}  // namespace popuran
