// The file layer: what reaches the disk, what survives a failed or killed save.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "save/errortext.h"
#include "save/filesystem.h"
#include "save/records.h"
#include "save/saveerror.h"
#include "save/savefile.h"
#include "save/slotfile.h"
#include "tests/save/fixtures.h"

namespace popuran::save {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SlotFile : public TempFolderTest {
 protected:
  Bytes contents() const {
    std::ifstream in(file_, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void put(const Bytes& b) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // Everything in the folder but save.dat, sorted: a leftover temporary shows up here.
  std::vector<std::string> strays() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().filename() != "save.dat") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether the folder's file system gives unnamed files (O_TMPFILE).
  bool unnamedFilesWork() const {
    const int fd = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }
};

// Sets p's modification time (a link's own, not its target's) two minutes back.
void ageTwoMinutes(const fs::path& p) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 120;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// Whether an open creates a temporary: a named one, or an unnamed one in a folder.
bool opensTemporary(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

Module1 game(Number syuu) {
  Module1 s;
  s.nama = "ドル子";
  s.myouji = "愛野";
  s.namae = "愛野  ドル子";
  s.sikin = 500;
  s.hirou = -1;
  s.syuu = syuu;
  return s;
}

// A save must write exactly the ten records, and a load must bring back the same game.
TEST_F(SlotFile, SaveThenLoad) {
  hozon(game(10), file_);
  EXPECT_EQ(contents(), encode(game(10)));
  Module1 got;
  readRecords(got, file_);
  EXPECT_EQ(got.syuu, 10);
  EXPECT_EQ(got.namae, "愛野  ドル子");
  EXPECT_TRUE(strays().empty());
}

// Bytes after the tenth record belong to someone else and must survive a save; a short file grows to 1280.
TEST_F(SlotFile, SaveKeepsWhatFollowsTheRecords) {
  struct Case {
    std::size_t oldSize;
    std::size_t newSize;
  };
  const std::size_t large = 1280 + 5 * 1024 * 1024 + 17;  // many chunks, the last one short
  for (const Case c : {Case{0, 1280}, Case{500, 1280}, Case{1280, 1280}, Case{1281, 1281}, Case{9000, 9000},
                       Case{large, large}}) {
    Bytes old(c.oldSize);
    // No short period, so a chunk copied to the wrong place shows.
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>((i * 7 + 1) ^ (i >> 10) ^ (i >> 18));
    put(old);
    hozon(game(3), file_);
    const Bytes now = contents();
    ASSERT_EQ(now.size(), c.newSize) << c.oldSize;
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + 1280, encode(game(3)).begin())) << c.oldSize;
    EXPECT_TRUE(std::equal(now.begin() + 1280, now.end(), old.begin() + 1280)) << c.oldSize;
  }
}

// A sparse tail must come back byte for byte with its holes still holes, or a save would
// fill the disk with zeros; where the file system cannot find holes, all is copied.
TEST_F(SlotFile, SaveKeepsTheHolesOfASparseTail) {
  class NoSeekData : public PosixFileSystem {
   public:
    off_t lseek(int fd, off_t offset, int whence) override {
      if (whence == SEEK_DATA || whence == SEEK_HOLE) {
        errno = EINVAL;
        return -1;
      }
      return PosixFileSystem::lseek(fd, offset, whence);
    }
  };
  const off_t mib = 1 << 20;
  // Records, a hole, a few bytes, a hole to the end; or a hole right after the records.
  for (const bool dataAfterRecords : {true, false}) {
    for (const bool seekData : {true, false}) {
      SCOPED_TRACE(std::string(dataAfterRecords ? "data" : "a hole") + " after the records, " +
                   (seekData ? "holes found" : "no SEEK_DATA"));
      put(Bytes(dataAfterRecords ? 1290 : 1280, 7));
      fs::resize_file(file_, 4 * mib);
      {
        std::fstream out(file_, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(2 * mib);
        out << "middle";
      }
      Bytes want = contents();
      struct stat before {};
      ASSERT_EQ(::stat(file_.c_str(), &before), 0);
      PosixFileSystem posix;
      NoSeekData noSeekData;
      writeSlot(file_, encode(game(5)), seekData ? static_cast<FileSystem&>(posix) : noSeekData);
      std::copy_n(encode(game(5)).begin(), 1280, want.begin());
      EXPECT_EQ(contents(), want);
      struct stat after {};
      ASSERT_EQ(::stat(file_.c_str(), &after), 0);
      // Only where the folder's file system has holes at all.
      if (seekData && before.st_blocks * 512 < mib) {
        EXPECT_LT(after.st_blocks * 512, mib);
      }
    }
  }
}

// The replacement must not widen or narrow who may read the player's save.
TEST_F(SlotFile, SaveKeepsPermissions) {
  put(Bytes(1280));
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  hozon(game(1), file_);
  EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A save.dat the player made read-only must stay as it is, for root too: the owner's
// write bit decides, not what the process may do.
TEST_F(SlotFile, ReadOnlySaveIsRefused) {
  const Bytes old = encode(game(7));
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                               fs::perms::owner_read,
                               fs::perms::owner_read | fs::perms::group_write | fs::perms::others_write}) {
    SCOPED_TRACE(static_cast<int>(mode));
    put(old);
    fs::permissions(file_, mode);
    try {
      hozon(game(30), file_);
      ADD_FAILURE() << "no error";
    } catch (const SaveError& e) {
      EXPECT_EQ(std::string(e.what()), "保存できませんでした。セーブファイル「" + file_.string() +
                                           "」に書き込めません（読み取り専用に設定されている）。セーブファイルは元のままです。");
    }
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(fs::status(file_).permissions(), mode);
    EXPECT_TRUE(strays().empty());
    fs::remove(file_);
  }
}

// A link named save.dat keeps the save elsewhere: the file it leads to must be replaced
// in its own folder, and the link must stay a link that still loads.
TEST_F(SlotFile, SaveThroughALinkReplacesWhatItLeadsTo) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(elsewhere);
  const fs::path real = elsewhere / "game.sav";
  struct Case {
    const char* why;
    std::function<void()> link;
  };
  const Case cases[] = {
      {"absolute link", [&] { fs::create_symlink(real, file_); }},
      {"relative link", [&] { fs::create_symlink("elsewhere/game.sav", file_); }},
      {"link to a link", [&] {
         fs::create_symlink(real, dir_ / "hop");
         fs::create_symlink("hop", file_);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Bytes old = encode(game(7));
    old.insert(old.end(), {1, 2, 3});
    {
      std::ofstream out(real, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    }
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    c.link();
    const fs::path linkText = fs::read_symlink(file_);

    hozon(game(12), file_);
    ASSERT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(file_), linkText);
    Bytes want = encode(game(12));
    want.insert(want.end(), {1, 2, 3});
    EXPECT_EQ(contents(), want);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1) << "a temporary was left";
    Module1 got;
    readRecords(got, file_);
    EXPECT_EQ(got.syuu, 12);
    fs::remove(file_);
    fs::remove(dir_ / "hop");
  }
}

// Another user's file reads as theirs in fstat, whoever runs the tests.
class ForeignFileSystem : public PosixFileSystem {
 public:
  int fstat(int fd, struct stat* st) override {
    const int r = PosixFileSystem::fstat(fd, st);
    st->st_uid = ::geteuid() + 1;
    return r;
  }
};

// A link that leads to no regular file of the player's must neither be swapped for a
// plain file nor write through to a device, a folder or someone else's file.
TEST_F(SlotFile, SaveThroughALinkToSomethingElseIsRefused) {
  const fs::path others = dir_ / "others.sav";
  struct Case {
    const char* why;
    fs::path to;
    bool foreign;
    std::string says;
  };
  const Case cases[] = {
      {"dangling link", dir_ / "gone" / "save.dat", false, "のリンク先をたどれません（ファイルまたはフォルダがない）"},
      {"link to itself", "save.dat", false, "のリンク先をたどれません（シンボリックリンクが循環している）"},
      {"link to /dev/null", "/dev/null", false, "のリンク先「/dev/null」は通常のファイルではありません（デバイスである）"},
      {"link to /dev/zero", "/dev/zero", false, "のリンク先「/dev/zero」は通常のファイルではありません（デバイスである）"},
      {"link to a folder", dir_, false, "は通常のファイルではありません（フォルダである）"},
      {"link to another user's file", others, true,
       "のリンク先「" + others.string() + "」を置き換えられません（ほかのユーザーのファイルである）。セーブファイルは元のままです。"},
  };
  const Bytes theirs = encode(game(40));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    {
      std::ofstream out(others, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(theirs.data()), static_cast<std::streamsize>(theirs.size()));
    }
    fs::create_symlink(c.to, file_);
    PosixFileSystem posix;
    ForeignFileSystem foreign;
    try {
      writeSlot(file_, encode(game(12)), c.foreign ? static_cast<FileSystem&>(foreign) : posix);
      ADD_FAILURE() << "no error";
    } catch (const SaveError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.find("保存できませんでした。セーブファイル「" + file_.string() + "」"), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
    ASSERT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(file_), c.to);
    EXPECT_EQ(strays(), std::vector<std::string>{"others.sav"});
    std::ifstream in(others, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), theirs);
    fs::remove(file_);
  }
}

// In a folder others may write, another user can plant save.dat as a link to a file of
// the player's: a save must follow only links of the player's own or of root, whatever
// they lead to, and never write through the rest.
TEST_F(SlotFile, ALinkOfAnotherUserIsNotFollowed) {
  // The link called theirs belongs to another user, the one called root to root.
  class LinkOwners : public PosixFileSystem {
   public:
    std::string theirs, root;
    int lstat(const char* path, struct stat* st) override {
      const int r = PosixFileSystem::lstat(path, st);
      const std::string name = fs::path(path).filename().string();
      if (r == 0 && S_ISLNK(st->st_mode)) {
        if (name == theirs) st->st_uid = ::geteuid() + 1;
        if (name == root) st->st_uid = 0;
      }
      return r;
    }
  };
  const fs::path notes = dir_ / "notes.txt";
  const fs::path hop = dir_ / "hop";
  const std::string refused = "を置き換えられません（ほかのユーザーのファイルである）。セーブファイルは元のままです。";
  const std::string saveDat = "保存できませんでした。セーブファイル「" + file_.string() + "」";
  struct Case {
    const char* why;
    fs::path saveDatTo, hopTo;  // hopTo empty: no hop
    std::string theirs, root;
    std::string says;  // empty: saved through the links
  };
  const Case cases[] = {
      {"another user's save.dat", notes, "", "save.dat", "", saveDat + refused},
      {"a hop of another user's", "hop", notes, "hop", "", saveDat + "のリンク先「" + hop.string() + "」" + refused},
      {"another user's link to a folder on the way", "hop/notes.txt", ".", "hop", "",
       saveDat + "のリンク先「" + hop.string() + "」" + refused},
      {"root's save.dat", notes, "", "", "save.dat", ""},
      {"a hop of root's", "hop", notes, "", "hop", ""},
  };
  const Bytes mine = {'n', 'o', 't', 'e', 's'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    {
      std::ofstream out(notes, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(mine.data()), static_cast<std::streamsize>(mine.size()));
    }
    fs::create_symlink(c.saveDatTo, file_);
    if (!c.hopTo.empty()) fs::create_symlink(c.hopTo, hop);
    LinkOwners owners;
    owners.theirs = c.theirs;
    owners.root = c.root;
    try {
      writeSlot(file_, encode(game(12)), owners);
      EXPECT_TRUE(c.says.empty()) << "no error";
    } catch (const SaveError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
    ASSERT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(file_), c.saveDatTo);
    std::ifstream in(notes, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), c.says.empty() ? encode(game(12)) : mine);
    fs::remove(file_);
    fs::remove(hop);
  }
}

// Another user's save.dat in a folder the player may write is theirs: a save must not
// swap it for a file of the player's, though a load may read it.
TEST_F(SlotFile, AnotherUsersSaveIsReadButNotReplaced) {
  const Bytes theirs = encode(game(40));
  put(theirs);
  ForeignFileSystem foreign;
  try {
    writeSlot(file_, encode(game(12)), foreign);
    ADD_FAILURE() << "no error";
  } catch (const SaveError& e) {
    EXPECT_EQ(std::string(e.what()), "保存できませんでした。セーブファイル「" + file_.string() +
                                         "」を置き換えられません（ほかのユーザーのファイルである）。セーブファイルは元のままです。");
  }
  EXPECT_EQ(contents(), theirs);
  EXPECT_TRUE(strays().empty());
  EXPECT_EQ(readSlot(file_, foreign), theirs);
}

// A first load must leave an empty save.dat and a zeroed game, not an error or the old values.
TEST_F(SlotFile, LoadWithoutFileCreatesAnEmptyOne) {
  Module1 s = game(20);
  s.tokuten = 77;
  readRecords(s, file_);
  ASSERT_TRUE(fs::exists(file_));
  EXPECT_EQ(fs::file_size(file_), 0u);
  EXPECT_EQ(s.syuu, 0);
  EXPECT_EQ(s.sikin, 0);
  EXPECT_EQ(s.hirou, 0);
  EXPECT_EQ(s.namae, "");
  EXPECT_EQ(s.tokuten, 77);
}

// A load that fails must leave the running game as it was and say why, in Japanese.
TEST_F(SlotFile, FailedLoadKeepsTheGame) {
  struct Case {
    const char* why;
    std::function<fs::path(const fs::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"folder missing", [](const fs::path& d) { return d / "gone" / "save.dat"; }, "フォルダがない"},
      {"save.dat is a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "save.dat");
         return d / "save.dat";
       },
       "フォルダである"},
  };
  for (const Case& c : cases) {
    const fs::path p = c.make(dir_);
    Module1 s = game(20);
    try {
      readRecords(s, p);
      ADD_FAILURE() << c.why << ": no error";
    } catch (const SaveError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.reason), std::string::npos) << c.why << ": " << what;
      EXPECT_NE(what.find(p.string()), std::string::npos) << c.why << ": " << what;
    }
    EXPECT_EQ(s.syuu, 20) << c.why;
    EXPECT_EQ(s.namae, "愛野  ドル子") << c.why;
  }
}

// Runs step in a child process with a deadline, so a call that blocks fails the test
// instead of hanging it. Returns the SaveError's text, "returned" when step returned,
// or how the child ended.
std::string outcomeOf(const std::function<void()>& step) {
  int p[2];
  if (pipe(p) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(p[0]);
    alarm(5);
    std::string out = "returned";
    try {
      step();
    } catch (const SaveError& e) {
      out = e.what();
    } catch (...) {
      out = "another exception";
    }
    const bool sent = write(p[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    _exit(sent ? 0 : 1);
  }
  close(p[1]);
  std::string out;
  char buf[512];
  for (ssize_t r; (r = read(p[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(r));
  close(p[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "stopped by signal " + std::to_string(WTERMSIG(status)) + " (blocked?)";
  return out;
}

// Only a regular file may be read or replaced: a FIFO would hold the game in open(),
// a device would never end a read, and neither is a save.
TEST_F(SlotFile, NotARegularFileIsRefused) {
  struct Case {
    const char* why;
    std::function<void(const fs::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "名前付きパイプである"},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "デバイスである"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダである"},
  };
  for (const Case& c : cases) {
    for (const bool saving : {false, true}) {
      SCOPED_TRACE(std::string(c.why) + (saving ? ", save" : ", load"));
      fs::remove_all(file_);
      c.make(file_);
      const fs::file_type type = fs::symlink_status(file_).type();
      const std::string what = outcomeOf([&] {
        Module1 s;
        if (saving) {
          hozon(game(3), file_);
        } else {
          readRecords(s, file_);
        }
      });
      EXPECT_NE(what.find("は通常のファイルではありません（" + c.reason + "）。"), std::string::npos) << what;
      EXPECT_EQ(what.find(saving ? "保存できませんでした。" : "読み込めませんでした。"), 0u) << what;
      EXPECT_EQ(fs::symlink_status(file_).type(), type);
      EXPECT_TRUE(strays().empty());
    }
  }
}

// A game whose folder was deleted under it must say that the folder is gone, whether
// the file system gives unnamed temporaries or not.
TEST_F(SlotFile, SaveInADeletedFolderSaysItIsGone) {
  class NoUnnamedFiles : public PosixFileSystem {
   public:
    int open(const char* path, int flags, mode_t mode) override {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return PosixFileSystem::open(path, flags, mode);
    }
  };
  const fs::path gone = dir_ / "gone";
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    fs::create_directory(gone);
    const std::string what = outcomeOf([&] {
      if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) throw std::runtime_error("no deleted folder");
      PosixFileSystem posix;
      NoUnnamedFiles named;
      writeSlot("save.dat", encode(game(3)), unnamed ? static_cast<FileSystem&>(posix) : named);
    });
    EXPECT_EQ(what, "保存できませんでした。フォルダ「.」がありません（削除されたか、移動された）。");
  }
}

// Real calls, except that the chosen call fails with the chosen errno, or writes dribble out.
class FaultyFileSystem : public PosixFileSystem {
 public:
  enum class Op { None, OpenTemp, ReadOld, Write, Fsync, Link, Close, Rename };
  Op failing = Op::None;
  int err = 0;
  std::size_t maxWrite = 0;  // 0: whole writes
  bool interruptOnce = false;
  int unnamedErr = 0;  // not 0: every O_TMPFILE open fails with it
  int linkErr = 0;     // not 0: every linkat fails with it

  int open(const char* path, int flags, mode_t mode) override {
    if (unnamedErr != 0 && (flags & O_TMPFILE) == O_TMPFILE) {
      errno = unnamedErr;
      return -1;
    }
    if (failing == Op::OpenTemp && opensTemporary(flags)) return fault();
    const int fd = PosixFileSystem::open(path, flags, mode);
    if (opensTemporary(flags)) tempFd_ = fd;
    return fd;
  }
  int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) override {
    if (linkErr != 0) {
      errno = linkErr;
      return -1;
    }
    return failing == Op::Link ? fault() : PosixFileSystem::linkat(fromDir, from, toDir, to, flags);
  }
  ssize_t pread(int fd, void* buf, std::size_t n, off_t offset) override {
    return failing == Op::ReadOld ? fault() : PosixFileSystem::pread(fd, buf, n, offset);
  }
  ssize_t write(int fd, const void* buf, std::size_t n) override {
    if (failing == Op::Write) {
      // Half goes out first, as a full disk does, so a torn temporary is left to clean up.
      PosixFileSystem::write(fd, buf, n / 2);
      return fault();
    }
    if (interruptOnce) {
      interruptOnce = false;
      errno = EINTR;
      return -1;
    }
    return PosixFileSystem::write(fd, buf, maxWrite ? std::min(n, maxWrite) : n);
  }
  int fsync(int fd) override { return failing == Op::Fsync ? fault() : PosixFileSystem::fsync(fd); }
  int close(int fd) override {
    const int r = PosixFileSystem::close(fd);
    return failing == Op::Close && fd == tempFd_ ? fault() : r;
  }
  int rename(const char* from, const char* to) override {
    return failing == Op::Rename ? fault() : PosixFileSystem::rename(from, to);
  }

 private:
  int tempFd_ = -1;
  int fault() {
    failing = Op::None;  // once
    errno = err;
    return -1;
  }
};

// A save that fails at any step must leave the old file byte for byte, no temporary, and a reason.
TEST_F(SlotFile, FailedSaveKeepsTheOldFile) {
  using Op = FaultyFileSystem::Op;
  struct Case {
    Op op;
    int err;
    std::string reason;
  };
  const Case cases[] = {
      {Op::OpenTemp, EACCES, "フォルダに書き込み権限がない"},
      {Op::OpenTemp, EROFS, "読み取り専用のディスク"},
      {Op::ReadOld, EIO, "を読み取れません（ディスクの読み書きでエラーが起きた）"},
      {Op::Write, ENOSPC, "ディスクの空き不足"},
      {Op::Write, EDQUOT, "使用量が上限"},
      {Op::Fsync, EIO, "ディスクの読み書きでエラー"},
      {Op::Link, ENOSPC, "に名前を付けられません（ディスクの空き不足）"},
      {Op::Close, EIO, "ディスクの読み書きでエラー"},
      {Op::Rename, EBUSY, "使用中"},
      {Op::Rename, 4242, "4242"},
  };
  Bytes old = encode(game(7));
  old.insert(old.end(), {1, 2, 3});
  for (const bool named : {false, true}) {
    for (const Case& c : cases) {
      if (named && c.op == Op::Link) continue;  // a named temporary is never linked
      SCOPED_TRACE(std::string(named ? "named: " : "unnamed: ") + c.reason);
      put(old);
      FaultyFileSystem ffs;
      ffs.failing = c.op;
      ffs.err = c.err;
      ffs.unnamedErr = named ? EOPNOTSUPP : 0;
      try {
        writeSlot(file_, encode(game(30)), ffs);
        ADD_FAILURE() << "no error";
      } catch (const SaveError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        EXPECT_NE(what.find("元のまま"), std::string::npos) << what;
      }
      EXPECT_EQ(contents(), old);
      EXPECT_TRUE(strays().empty());
    }
  }
}

// Where the file system has no unnamed files, or they cannot be linked into the folder,
// the save must still be whole, with the player's permissions and no temporary left.
TEST_F(SlotFile, SaveWithoutUnnamedTemporaries) {
  struct Case {
    const char* why;
    int unnamedErr;
    int linkErr;
  };
  const Case cases[] = {
      {"unnamed temporary", 0, 0},
      {"file system without O_TMPFILE", EOPNOTSUPP, 0},
      {"kernel without O_TMPFILE", EISDIR, 0},
      {"no /proc and no linking by descriptor", 0, ENOENT},
      {"file system without hard links", 0, EPERM},
  };
  Bytes old = encode(game(7));
  old.insert(old.end(), 3000, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    put(old);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FaultyFileSystem ffs;
    ffs.unnamedErr = c.unnamedErr;
    ffs.linkErr = c.linkErr;
    writeSlot(file_, encode(game(8)), ffs);
    Bytes want = encode(game(8));
    want.insert(want.end(), 3000, 5);
    EXPECT_EQ(contents(), want);
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(strays().empty());
  }
}

// A link planted where the save puts its temporary, at the old pid name or at the very
// name the save draws, must neither be written through nor removed.
TEST_F(SlotFile, TemporaryNeverFollowsALink) {
  // Plants a link to victim at the first temporary name the save uses, just before it does.
  class PlantingFileSystem : public FaultyFileSystem {
   public:
    explicit PlantingFileSystem(fs::path victim) : victim_(std::move(victim)) {}
    fs::path planted;
    int open(const char* path, int flags, mode_t mode) override {
      if ((flags & O_CREAT) != 0) plant(path);
      return FaultyFileSystem::open(path, flags, mode);
    }
    int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) override {
      plant(to);
      return FaultyFileSystem::linkat(fromDir, from, toDir, to, flags);
    }

   private:
    void plant(const fs::path& at) {
      if (!planted.empty()) return;
      fs::create_symlink(victim_, at);
      planted = at;
    }
    fs::path victim_;
  };

  const fs::path victim = dir_ / "victim";
  const fs::path pidName = dir_ / ("save.dat." + std::to_string(getpid()) + ".tmp");
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    std::ofstream(victim) << "victim";
    fs::create_symlink(victim, pidName);
    put(encode(game(7)));
    PlantingFileSystem pfs(victim);
    pfs.unnamedErr = named ? EOPNOTSUPP : 0;
    writeSlot(file_, encode(game(9)), pfs);
    EXPECT_EQ(contents(), encode(game(9)));
    ASSERT_FALSE(pfs.planted.empty());
    for (const fs::path& link : {pidName, pfs.planted}) {
      EXPECT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link), victim) << link;
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");
    EXPECT_EQ(strays().size(), 3u);
    for (const auto& name : strays()) fs::remove(dir_ / name);
  }
}

// Only our own temporaries that a dead save left behind may go: not another game's save
// under way, not a link, a folder or another user's file, not a name merely alike.
TEST_F(SlotFile, StaleTemporariesAreRemoved) {
  // The files whose names hold "cc" belong to someone else.
  class ForeignNames : public PosixFileSystem {
   public:
    int lstat(const char* path, struct stat* st) override {
      const int r = PosixFileSystem::lstat(path, st);
      if (fs::path(path).filename().string().find("cc") != std::string::npos) st->st_uid = ::geteuid() + 1;
      return r;
    }
  };
  enum class Kind { File, Link, Folder };
  struct Case {
    std::string name;
    Kind kind;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"save.dat.0123456789abcdef.tmp", Kind::File, true, true},
      {"save.dat.fedcba9876543210.tmp", Kind::File, false, false},  // a save under way
      {"save.dat.00000000000000aa.tmp", Kind::Link, true, false},
      {"save.dat.00000000000000bb.tmp", Kind::Folder, true, false},
      {"save.dat.00000000000000cc.tmp", Kind::File, true, false},
      {"save.dat.1234.tmp", Kind::File, true, true},    // an earlier release's, named by pid
      {"save.dat.5678.tmp", Kind::File, false, false},
      {"save.dat.12a4.tmp", Kind::File, true, false},
      {"save.dat..tmp", Kind::File, true, false},
      {"save.dat.0123456789abcdef.tmp.bak", Kind::File, true, false},
      {"save.dat.0123456789abcdeg.tmp", Kind::File, true, false},
      {"other.dat.0123456789abcdef.tmp", Kind::File, true, false},
  };
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "victim";
  std::vector<std::string> left = {"victim"};
  for (const Case& c : cases) {
    const fs::path p = dir_ / c.name;
    switch (c.kind) {
      case Kind::File: std::ofstream(p) << "stale"; break;
      case Kind::Link: fs::create_symlink(victim, p); break;
      case Kind::Folder: fs::create_directory(p); break;
    }
    if (c.old) ageTwoMinutes(p);
    if (!c.removed) left.push_back(c.name);
  }
  std::sort(left.begin(), left.end());
  put(encode(game(7)));
  ForeignNames foreign;
  writeSlot(file_, encode(game(9)), foreign);
  EXPECT_EQ(contents(), encode(game(9)));
  EXPECT_EQ(strays(), left);
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");
}

// Partial and interrupted writes are normal on POSIX and must not truncate the save.
TEST_F(SlotFile, ShortAndInterruptedWritesStillWriteEverything) {
  put(Bytes(1300, 9));
  FaultyFileSystem ffs;
  ffs.maxWrite = 7;
  ffs.interruptOnce = true;
  writeSlot(file_, encode(game(12)), ffs);
  Bytes want = encode(game(12));
  want.insert(want.end(), 20, 9);
  EXPECT_EQ(contents(), want);
}

// A kill at any moment of a save must leave the old file whole, never a mix of old and new;
// an unnamed temporary leaves nothing until it is named, and what a kill leaves is gone
// at the first save after it has gone stale.
TEST_F(SlotFile, KilledSaveLeavesTheOldFile) {
  // The child stops at the chosen call, tells the parent, and waits to be killed.
  class StallingFileSystem : public PosixFileSystem {
   public:
    StallingFileSystem(int stallAt, int pipeFd, bool named) : stallAt_(stallAt), pipe_(pipeFd), named_(named) {}
    int open(const char* path, int flags, mode_t mode) override {
      if (named_ && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return PosixFileSystem::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* buf, std::size_t n) override {
      if (stallAt_ == 0) stall(PosixFileSystem::write(fd, buf, n / 2));
      return PosixFileSystem::write(fd, buf, n);
    }
    int fsync(int fd) override {
      const int r = PosixFileSystem::fsync(fd);
      if (stallAt_ == 1) stall(r);
      return r;
    }
    int rename(const char* from, const char* to) override {
      if (stallAt_ == 2) stall(0);
      return PosixFileSystem::rename(from, to);
    }

   private:
    void stall(long) {
      const char c = 'x';
      if (::write(pipe_, &c, 1) != 1) _exit(3);
      for (;;) pause();
    }
    int stallAt_;
    int pipe_;
    bool named_;
  };

  const Bytes old = encode(game(7));
  const bool unnamedWorks = unnamedFilesWork();
  for (const bool named : {false, true}) {
    for (int stallAt : {0, 1, 2}) {
      SCOPED_TRACE(std::string(named ? "named, " : "unnamed, ") + "stall point " + std::to_string(stallAt));
      put(old);
      int p[2];
      ASSERT_EQ(pipe(p), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(p[0]);
        StallingFileSystem sfs(stallAt, p[1], named);
        try {
          writeSlot(file_, encode(game(30)), sfs);
        } catch (...) {
        }
        _exit(2);  // not reached: the save stalls
      }
      close(p[1]);
      char c = 0;
      ASSERT_EQ(read(p[0], &c, 1), 1) << "the child never reached stall point " << stallAt;
      close(p[0]);
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(contents(), old);
      const std::vector<std::string> left = strays();
      if (!named && unnamedWorks && stallAt < 2) {
        EXPECT_TRUE(left.empty());
      } else {
        ASSERT_EQ(left.size(), 1u);
        ageTwoMinutes(dir_ / left[0]);
      }
      // The next save goes through regardless of the dead save's temporary, and clears it.
      hozon(game(31), file_);
      EXPECT_EQ(contents(), encode(game(31)));
      EXPECT_TRUE(strays().empty());
    }
  }
}

// An English or missing reason would leave the player unable to act on the message.
TEST(ErrnoText, CommonReasonsAreJapaneseAndTheRestKeepTheNumber) {
  EXPECT_EQ(errnoText(ENOSPC), "ディスクの空き不足");
  EXPECT_EQ(errnoText(ENOENT, true), "フォルダがない");
  EXPECT_EQ(errnoText(EACCES, true), "フォルダに書き込み権限がない");
  EXPECT_NE(errnoText(12345).find("12345"), std::string::npos);
}

}  // namespace
}  // namespace popuran::save
