// Ending pages: three pages, one clip, closing on the third Next.
#include <gtest/gtest.h>

#include "core/ending_pages.h"

namespace popuran {
namespace {

// Pages out of order, the clip played more than once, or a fourth page.
TEST(EndingPages, ThreeNextPresses) {
  Module1 s;
  s.nama = "ドル子";
  s.kaigyou = kCrLf;
  EXPECT_EQ(endingPage(0, s), "ドル子「やりました！私・・トップアイドルですぅ。」\r\nマネージャー「ドル子・・・・。」");

  EndingPages pages;
  const EndingStep first = pages.next(s);
  ASSERT_TRUE(first.page);
  EXPECT_EQ(first.page->rfind("おめでとうございます。ゲームクリアです。\r\n", 0), 0u);
  EXPECT_NE(first.page->find("@example.com"), std::string::npos);
  EXPECT_TRUE(first.playClip);
  EXPECT_FALSE(first.close);

  const EndingStep second = pages.next(s);
  ASSERT_TRUE(second.page);
  EXPECT_EQ(second.page->rfind("キャスト\r\n\r\n", 0), 0u);
  EXPECT_NE(second.page->find("\r\n\r\n声の出演\r\n\r\nアイドル・・・"), std::string::npos);
  EXPECT_FALSE(second.playClip);
  EXPECT_FALSE(second.close);

  const EndingStep third = pages.next(s);
  EXPECT_FALSE(third.page);
  EXPECT_FALSE(third.playClip);
  EXPECT_TRUE(third.close);
  EXPECT_EQ(pages.kaisuu(), 3);
}

}  // namespace
}  // namespace popuran
