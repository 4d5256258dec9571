// The ending's pages. The credits and the mail-in address are the game's own.
#include "core/ending_pages.h"

namespace popuran {

std::string endingPage(int page, const Module1& s) {
  const std::string& br = s.kaigyou;
  switch (page) {
    case 0:
      return s.nama + "「やりました！私・・トップアイドルですぅ。」" + br + "マネージャー「" + s.nama + "・・・・。」";
    case 1:
      return "おめでとうございます。ゲームクリアです。" + br +
             "クリア後にメールをくれた方全員に、アイドル役の声優さんが歌う「夢見る少女なの♪いつまでも」"
             "フルバージョンをサウンドファイルでプレゼント！"
             "あて先は popuran-present@example.com です。";
    case 2:
      return "キャスト" + br + br + "製作・著作　スタジオ・ポプラン" + br + br + "声の出演" + br + br +
             "アイドル・・・春日野まどか";
    default:
      return {};
  }
}

EndingStep EndingPages::next(const Module1& s) {
  if (kaisuu_ < 3) ++kaisuu_;  // the window is gone after the third press
  EndingStep step;
  switch (kaisuu_) {
    case 1:
      step.page = endingPage(1, s);
      step.playClip = true;
      break;
    case 2: step.page = endingPage(2, s); break;
    default: step.close = true; break;
  }
  return step;
}

}  // namespace popuran
