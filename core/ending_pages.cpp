// The ending's pages. The credits and the mail-in address are the game's own.
#include "core/ending_pages.h"

#include "core/language.h"

namespace popuran {

std::string endingPage(int page, const Module1& s) {
  const std::string& br = s.kaigyou;
  switch (page) {
    case 0:
      // TRANSLATORS: {1} is the idol's given name, {2} a line break.
      return tx("{1}「やりました！私・・トップアイドルですぅ。」{2}マネージャー「{1}・・・・。」", {s.nama, br});
    case 1:
      // TRANSLATORS: {1} is a line break.
      return tx("おめでとうございます。ゲームクリアです。{1}"
                "クリア後にメールをくれた方全員に、アイドル役の声優さんが歌う「夢見る少女なの♪いつまでも」"
                "フルバージョンをサウンドファイルでプレゼント！"
                "あて先は popuran-present@example.com です。",
                {br});
    case 2:
      // TRANSLATORS: {1} is a line break.
      return tx("キャスト{1}{1}製作・著作　スタジオ・ポプラン{1}{1}声の出演{1}{1}アイドル・・・春日野まどか", {br});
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
