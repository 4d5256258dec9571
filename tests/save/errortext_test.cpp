// The save layer's messages: each a whole sentence with every placeholder filled.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "save/errortext.h"

namespace popuran::save {
namespace {

// A misspelt placeholder would show the player "{fiel}" instead of the file.
TEST(MessageText, EveryMessageFillsItsPlaceholdersAndEndsASentence) {
  Fields fields;
  fields.file = slotName("/f/save.dat");
  fields.temporary = temporaryName("/f", "/f/save.dat.0123456789abcdef.tmp");
  fields.folder = "/f";
  fields.err = ENOSPC;
  fields.mode = S_IFIFO;
  for (int m = 0; m <= static_cast<int>(Message::StartCannotEnterFolder); ++m) {
    for (const bool kept : {false, true}) {
      const std::string text = messageText(static_cast<Message>(m), fields, kept);
      SCOPED_TRACE(text);
      EXPECT_EQ(text.find('{'), std::string::npos);
      EXPECT_EQ(text.find('}'), std::string::npos);
      EXPECT_TRUE(text.ends_with(kept ? "セーブファイルは元のままです。" : "。"));
    }
  }
  EXPECT_EQ(messageText(Message::SaveCannotReplace, fields, true),
            "保存できませんでした。一時ファイル「/f/save.dat.0123456789abcdef.tmp」をセーブファイル「/f/save.dat」に"
            "置き換えられません（ディスクの空き不足）。セーブファイルは元のままです。");
  EXPECT_EQ(messageText(Message::LoadNotRegular, fields),
            "読み込めませんでした。セーブファイル「/f/save.dat」は通常のファイルではありません（名前付きパイプである）。");
  EXPECT_EQ(temporaryName("/f", ""), "フォルダ「/f」の一時ファイル");
  EXPECT_EQ(linkTargetName("save.dat", "/a/{file}"), "セーブファイル「save.dat」のリンク先「/a/{file}」");
}

// A missing conversion table is the system's fault, and must be said so.
TEST(MessageText, ConversionReasons) {
  Fields fields;
  fields.err = EINVAL;
  EXPECT_EQ(messageText(Message::SaveNoConversion, fields),
            "保存できませんでした。名前をShift-JISに変換できません（システムにCP932の変換表がない）。");
  fields.err = EMFILE;
  EXPECT_EQ(messageText(Message::LoadNoConversion, fields),
            "読み込めませんでした。名前をShift-JISから変換できません（開いているファイルが多すぎる）。");
}

}  // namespace
}  // namespace popuran::save
