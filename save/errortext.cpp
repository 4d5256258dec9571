// strerror speaks English here, and a player reads these in a message box.
#include "save/errortext.h"

#include <sys/stat.h>

#include <cerrno>

namespace popuran::save {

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

std::string fileKindText(mode_t mode) {
  if (S_ISDIR(mode)) return "フォルダである";
  if (S_ISFIFO(mode)) return "名前付きパイプである";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイスである";
  if (S_ISSOCK(mode)) return "ソケットである";
  if (S_ISLNK(mode)) return "シンボリックリンクである";
  return "特殊なファイルである";
}

}  // namespace popuran::save
