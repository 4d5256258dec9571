// strerror speaks English here, and a player reads these in a message box.
#include "save/errortext.h"

#include <sys/stat.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace popuran::save {

// creating changes only the EACCES/EPERM and ENOENT wording, pointing at the folder. Any unlisted
// value falls to the default text carrying its number, e.g. 123 gives "システムエラー（エラー番号 123）". An err
// of 0 takes the same path.
std::string errnoText(int err, bool creating) {
  switch (err) {
    case ENOSPC: return "ディスクの空き不足";
    case EDQUOT: return "ディスクの使用量が上限に達している";
    case EACCES:
    case EPERM: return creating ? "フォルダに書き込み権限がない" : "ファイルへのアクセス権限がない";
    case EROFS: return "読み取り専用のディスクである";
    case ENOENT: return creating ? "フォルダがない" : "ファイルまたはフォルダがない";
    case ENOTDIR: return "パスの途中にフォルダでないものがある";
    case EISDIR: return "同じ名前のフォルダがある";
    case EEXIST: return "同じ名前のファイルがすでにある";
    case EIO: return "ディスクの読み書きでエラーが起きた";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎる";
    case ENAMETOOLONG: return "ファイル名が長すぎる";
    case ELOOP: return "シンボリックリンクが循環している";
    case EBUSY:
    case ETXTBSY: return "ファイルが使用中である";
    case EFBIG: return "ファイルが大きすぎる";
    case ENOMEM: return "メモリ不足";
    case EXDEV: return "一時ファイルと別のディスクにある";
    case EINTR: return "操作が中断された";
    default: return "システムエラー（エラー番号 " + std::to_string(err) + "）";
  }
}

// The tests run in this order. A mode matching none of them, including a regular file's or 0, gets
// the generic wording.
std::string fileKindText(mode_t mode) {
  if (S_ISDIR(mode)) return "フォルダである";
  if (S_ISFIFO(mode)) return "名前付きパイプである";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイスである";
  if (S_ISSOCK(mode)) return "ソケットである";
  if (S_ISLNK(mode)) return "シンボリックリンクである";
  return "特殊なファイルである";
}

namespace {

// Each placeholder replaced by its value; placeholders are not looked for in values.
std::string filled(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string out;
  // Walks the pattern one character at a time and copies it out. A '{' whose name is not in
  // values, or a lone '{', is copied literally.
  for (std::size_t at = 0; at < pattern.size();) {
    bool replaced = false;
    if (pattern[at] == '{') {
      for (const auto& [name, value] : values) {
        // The first test already puts at + 1 + name.size() within the pattern, so the second
        // substr cannot go past its end. Names are tried in list order.
        if (pattern.substr(at + 1).starts_with(name) && pattern.substr(at + 1 + name.size()).starts_with("}")) {
          // The value is appended and never rescanned, so a file name containing "{reason}" stays
          // as it is.
          out += value;
          // Skips '{', the name and '}'. For "a{path}b" with path "x": at 1 becomes 7, the 'b',
          // and the result is "axb".
          at += name.size() + 2;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += pattern[at++];
  }
  return out;
}

// How {reason} is worded: for a file used, for one being created (a missing path is a
// missing folder), or for the Shift-JIS conversion.
enum class Reason { Using, Creating, Converting };

// reason defaults to Using, so most cases below give only the text.
struct Pattern {
  std::string_view text;
  Reason reason = Reason::Using;
};

// Gives each message its sentence and which errnoText wording fills {reason}. Placeholders a
// sentence lacks are still filled in messageText, but they do not appear.
Pattern pattern(Message message) {
  switch (message) {
    case Message::LoadCannotCreate:
      return {"読み込めませんでした。{file}がなく、作成もできません（{reason}）。", Reason::Creating};
    case Message::LoadCannotOpen: return {"読み込めませんでした。{file}を開けません（{reason}）。"};
    case Message::LoadCannotRead: return {"読み込めませんでした。{file}を読み取れません（{reason}）。"};
    case Message::LoadNotRegular: return {"読み込めませんでした。{file}は通常のファイルではありません（{kind}）。"};
    case Message::LoadNoConversion:
      return {"読み込めませんでした。名前をShift-JISから変換できません（{reason}）。", Reason::Converting};
    case Message::SaveCannotOpen: return {"保存できませんでした。{file}を開けません（{reason}）。"};
    case Message::SaveCannotRead: return {"保存できませんでした。{file}を読み取れません（{reason}）。"};
    case Message::SaveCannotFollowLink: return {"保存できませんでした。{file}のリンク先をたどれません（{reason}）。"};
    case Message::SaveNotRegular: return {"保存できませんでした。{file}は通常のファイルではありません（{kind}）。"};
    case Message::SaveOthersFile:
      return {"保存できませんでした。{file}を置き換えられません（ほかのユーザーのファイルである）。"};
    case Message::SaveReadOnly: return {"保存できませんでした。{file}に書き込めません（読み取り専用に設定されている）。"};
    case Message::SaveFolderGone:
      return {"保存できませんでした。フォルダ「{folder}」がありません（削除されたか、移動された）。"};
    case Message::SaveCannotCreateTemporary:
      return {"保存できませんでした。フォルダ「{folder}」に一時ファイルを作成できません（{reason}）。", Reason::Creating};
    case Message::SaveCannotWriteTemporary: return {"保存できませんでした。{temporary}に書き込めません（{reason}）。"};
    case Message::SaveCannotFlushTemporary:
      return {"保存できませんでした。{temporary}をディスクに書き出せません（{reason}）。"};
    case Message::SaveCannotNameTemporary: return {"保存できませんでした。{temporary}に名前を付けられません（{reason}）。"};
    case Message::SaveCannotReplace: return {"保存できませんでした。{temporary}を{file}に置き換えられません（{reason}）。"};
    case Message::SaveNoConversion:
      return {"保存できませんでした。名前をShift-JISに変換できません（{reason}）。", Reason::Converting};
    case Message::SavedFolderNotOpened:
      return {"保存しましたが、フォルダ「{folder}」を開けず、ディスクへの書き出しを確かめられません（{reason}）。"};
    case Message::SavedFolderNotFlushed:
      return {"保存しましたが、フォルダ「{folder}」の変更をディスクに書き出せません（{reason}）。"};
    case Message::StartNoHome:
      return {"ゲームを始められません。ホームフォルダが分からず、セーブファイルを置くフォルダを決められません。"};
    case Message::StartCannotMakeFolder:
      return {"ゲームを始められません。セーブファイルを置くフォルダ「{folder}」を作成できません（{reason}）。",
              Reason::Creating};
    case Message::StartCannotEnterFolder:
      return {"ゲームを始められません。セーブファイルを置くフォルダ「{folder}」に移れません（{reason}）。",
              Reason::Creating};
  }
  // Reached only for a value outside the enum.
  return {"システムエラー"};
}

}  // namespace

std::string slotName(const std::string& path) { return filled("セーブファイル「{path}」", {{"path", path}}); }

std::string linkTargetName(const std::string& path, const std::string& target) {
  return filled("セーブファイル「{path}」のリンク先「{target}」", {{"path", path}, {"target", target}});
}

// An empty path means the temporary has no name yet, so it is named by its folder instead.
std::string temporaryName(const std::string& folder, const std::string& path) {
  if (path.empty()) return filled("フォルダ「{folder}」の一時ファイル", {{"folder", folder}});
  return filled("一時ファイル「{path}」", {{"path", path}});
}

// Works out {reason} from the pattern's Reason before filling. Every field is offered to every
// pattern, and the sentence decides which appear. StartNoHome has no placeholders, so the default
// Fields give its plain sentence.
std::string messageText(Message message, const Fields& fields, bool kept) {
  const Pattern p = pattern(message);
  std::string reason;
  switch (p.reason) {
    case Reason::Using: reason = errnoText(fields.err); break;
    case Reason::Creating: reason = errnoText(fields.err, true); break;
    case Reason::Converting:
      // EINVAL: this system's iconv lacks the conversion (its gconv modules are missing).
      reason = fields.err == EINVAL ? "システムにCP932の変換表がない" : errnoText(fields.err);
      break;
  }
  std::string text = filled(p.text, {{"file", fields.file},
                                     {"temporary", fields.temporary},
                                     {"folder", fields.folder},
                                     {"reason", reason},
                                     {"kind", fileKindText(fields.mode)}});
  // Appended straight after the sentence's closing "。", with no separator.
  if (kept) text += "セーブファイルは元のままです。";
  return text;
}

}  // namespace popuran::save
