// The save layer's messages: each a whole sentence with every placeholder filled.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "core/language.h"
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

// In English every message is translated whole: no Japanese and no placeholder left,
// and the kept sentence set off by a blank.
TEST(MessageText, EnglishEveryMessage) {
  setLanguage("en");
  Fields fields;
  fields.file = slotName("/f/save.dat");
  fields.temporary = temporaryName("/f", "");
  fields.folder = "/f";
  fields.err = EACCES;
  fields.mode = S_IFDIR;
  for (int m = 0; m <= static_cast<int>(Message::StartCannotEnterFolder); ++m) {
    for (const bool kept : {false, true}) {
      const std::string text = messageText(static_cast<Message>(m), fields, kept);
      SCOPED_TRACE(text);
      EXPECT_EQ(text.find_first_of("{}"), std::string::npos);
      for (unsigned char c : text) EXPECT_NE(c, 0xE3) << "a kana or CJK punctuation byte";
      EXPECT_TRUE(text.ends_with(kept ? ". The save file is unchanged." : "."));
    }
  }
  EXPECT_EQ(messageText(Message::SaveCannotReplace, fields),
            "Could not save. Cannot replace the save file “/f/save.dat” with the temporary file in the folder "
            "“/f” (no permission to access the file).");
  setLanguage(kSourceLanguage);
}

}  // namespace
}  // namespace popuran::save
