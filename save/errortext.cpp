// strerror speaks English here, and a player reads these in a message box.
#include "save/errortext.h"

#include "core/language.h"

#include <sys/stat.h>

#include <cerrno>

namespace popuran::save {

std::string errnoText(int err, bool creating) {
  switch (err) {
    case ENOSPC: return tx("ディスクの空き不足");
    case EDQUOT: return tx("ディスクの使用量が上限に達している");
    case EACCES:
    case EPERM: return creating ? tx("フォルダに書き込み権限がない") : tx("ファイルへのアクセス権限がない");
    case EROFS: return tx("読み取り専用のディスクである");
    case ENOENT: return creating ? tx("フォルダがない") : tx("ファイルまたはフォルダがない");
    case ENOTDIR: return tx("パスの途中にフォルダでないものがある");
    case EISDIR: return tx("同じ名前のフォルダがある");
    case EEXIST: return tx("同じ名前のファイルがすでにある");
    case EIO: return tx("ディスクの読み書きでエラーが起きた");
    case EMFILE:
    case ENFILE: return tx("開いているファイルが多すぎる");
    case ENAMETOOLONG: return tx("ファイル名が長すぎる");
    case ELOOP: return tx("シンボリックリンクが循環している");
    case EBUSY:
    case ETXTBSY: return tx("ファイルが使用中である");
    case EFBIG: return tx("ファイルが大きすぎる");
    case ENOMEM: return tx("メモリ不足");
    case EXDEV: return tx("一時ファイルと別のディスクにある");
    case EINTR: return tx("操作が中断された");
    default: return tx("システムエラー（エラー番号 {1}）", {std::to_string(err)});
  }
}

std::string fileKindText(mode_t mode) {
  if (S_ISDIR(mode)) return tx("フォルダである");
  if (S_ISFIFO(mode)) return tx("名前付きパイプである");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return tx("デバイスである");
  if (S_ISSOCK(mode)) return tx("ソケットである");
  if (S_ISLNK(mode)) return tx("シンボリックリンクである");
  return tx("特殊なファイルである");
}

}  // namespace popuran::save
