// The settings file: written and read back, and every kind of bad file a player's
// folder can hold, each giving the defaults for what cannot be read, at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/settings_store.h"

namespace popuran {
namespace {

// Every field here differs from what badFiles expects as the defaults (voice 100, music 100, zoom
// Auto, the default keys), and the keys include a double quote, a comma and a semicolon, so a
// round trip also exercises the file's quoting.
Settings changedSettings() {
  Settings s;
  s.zoom = Zoom::Percent150;
  s.voice = 40;
  s.music = 0;
  s.mute = true;
  s.keys = {"Keypad+8", ",", "\"", "Left", ";"};
  return s;
}

// QVERIFY here returns only from this helper, so the caller goes on after a failed open; the file
// is closed and flushed when f goes out of scope, before the caller reads it.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // This runs before every test function and every data row; emplace destroys the previous
  // QTemporaryDir, which removes its files, so links and FIFOs from one row never reach the next.
  void init() {
    dir_.emplace();
    path_ = dir_->path() + QStringLiteral("/popuran/popuran.conf");
    QDir().mkpath(dir_->path() + QStringLiteral("/popuran"));
  }

  // The path from the environment: XDG_CONFIG_HOME when absolute, else ~/.config.
  void pathFollowsTheEnvironment() {
    // The old value is saved here and put back at the end so that later tests see the original
    // environment.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/x/conf");
    QCOMPARE(settingsFilePath(), QStringLiteral("/x/conf/popuran/popuran.conf"));
    // Both an empty value and a relative one are unusable and must fall back to the home folder.
    for (const char* unusable : {"", "relative/conf"}) {
      qputenv("XDG_CONFIG_HOME", unusable);
      QCOMPARE(settingsFilePath(), QDir::homePath() + QStringLiteral("/.config/popuran/popuran.conf"));
    }
    qputenv("XDG_CONFIG_HOME", old);
  }

  // What is saved comes back, by hand-editable names, with the file's other entries
  // kept and nothing else left in the folder; the folder is made when missing.
  void roundTrip() {
    // The folder is removed first so that saveSettings has to create it.
    QDir(dir_->path() + QStringLiteral("/popuran")).removeRecursively();
    const Settings s = changedSettings();
    QCOMPARE(saveSettings(path_, s), QString());
    LoadedSettings back = loadSettings(path_);
    QCOMPARE(back.report, QString());
    QVERIFY(back.settings == s);

    QFile file(path_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    for (const char* line : {"[display]", "zoom=150", "[sound]", "voice=40", "music=0", "mute=true", "[keys]",
                             "action1=Keypad+8", "action4=Left"}) {
      QVERIFY2(written.contains(line), line);
    }
    file.close();

    // A section the game does not own is appended; saving the defaults over the file must keep it.
    writeFile(path_, written + "\n[later]\nthing=kept\n");
    QCOMPARE(saveSettings(path_, Settings{}), QString());
    back = loadSettings(path_);
    QVERIFY(back.settings == Settings{});
    QSettings ini(path_, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("later/thing")).toString(), QStringLiteral("kept"));
    // Only the conf file may remain, so a save that leaves a temporary or backup file beside it
    // fails here.
    QCOMPARE(QDir(dir_->path() + QStringLiteral("/popuran")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("popuran.conf")});
  }

  // Every key a player may choose survives the file's quoting.
  void everyKeyNameRoundTrips() {
    // Each printable ASCII punctuation character is saved as action1 alone and then read back;
    // iterating the std::string stops before its terminating NUL.
    const std::string punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    for (char c : punctuation) {
      Settings s;
      s.keys[0] = std::string(1, c);
      QCOMPARE(saveSettings(path_, s), QString());
      const LoadedSettings back = loadSettings(path_);
      QVERIFY2(back.settings == s && back.report.isEmpty(), std::string(1, c).c_str());
    }
  }

  void badFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("voice");  // what the file gives the voice; 100 is the default
    // A missing, empty or dangling file is not reported and gives the defaults.
    QTest::newRow("missing") << "missing" << false << 100;
    QTest::newRow("empty") << "empty" << false << 100;
    QTest::newRow("link to nothing") << "dangling" << false << 100;
    QTest::newRow("binary") << "binary" << true << 100;
    QTest::newRow("not UTF-8") << "latin1" << true << 100;
    QTest::newRow("huge") << "huge" << true << 100;
    QTest::newRow("FIFO") << "fifo" << true << 100;
    QTest::newRow("folder") << "folder" << true << 100;
    QTest::newRow("link to a device") << "device" << true << 100;
    QTest::newRow("link to a FIFO") << "linkfifo" << true << 100;
    // A link to an ordinary file elsewhere is followed and read without a report, so voice is 30.
    QTest::newRow("link to a file elsewhere") << "linkfile" << false << 30;
    // The good voice=30 is kept while music=250 and zoom=-3 fall back to their defaults and are
    // reported.
    QTest::newRow("out of range beside a good value") << "range" << true << 30;
    QTest::newRow("list where a value is") << "list" << true << 100;
    // W is already the default key of another button, so the keys fall back to the defaults, voice
    // keeps 30, and the file is reported.
    QTest::newRow("clashing keys") << "clash" << true << 30;
    // The unclosed "[sound" header is reported, and the later well-formed [sound] still gives
    // voice 30.
    QTest::newRow("broken section") << "section" << true << 30;
    // Spaces around "=", trailing "; " comments, a CRLF line end and zoom=auto must all be
    // accepted without a report.
    QTest::newRow("written by hand, with comments") << "byhand" << false << 30;
  }

  // A bad file gives the defaults for what cannot be read, at once, said once; a
  // readable neighbour is still taken.
  void badFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, reported);
    QFETCH(int, voice);
    const QByteArray native = QFile::encodeName(path_);
    const QString elsewhere = dir_->path() + QStringLiteral("/elsewhere");
    if (kind == "empty") writeFile(path_, {});
    if (kind == "dangling") QVERIFY(QFile::link(dir_->path() + QStringLiteral("/nothing"), path_));
    // The explicit length of 20 (17 readable bytes plus NUL, 0x01 and 0xff) keeps the bytes after
    // the embedded NUL, which construction from a bare char* would cut off.
    if (kind == "binary") writeFile(path_, QByteArray("[sound]\nvoice=30\n\0\x01\xff", 20));
    if (kind == "latin1") writeFile(path_, "[sound]\nvoice=30\nname=\xe9t\xe9\n");
    // One MiB of '#' follows a valid voice=30, yet the expected voice is 100, so the whole file is
    // refused rather than only its tail.
    if (kind == "huge") writeFile(path_, "[sound]\nvoice=30\n" + QByteArray(1 << 20, '#'));
    if (kind == "fifo") QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    if (kind == "folder") QVERIFY(QDir().mkpath(path_));
    // /dev/zero never ends, so a reader that followed this link would keep reading.
    if (kind == "device") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path_));
    if (kind == "linkfifo") {
      QCOMPARE(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
      QVERIFY(QFile::link(elsewhere, path_));
    }
    if (kind == "linkfile") {
      writeFile(elsewhere, "[sound]\nvoice=30\n");
      QVERIFY(QFile::link(elsewhere, path_));
    }
    if (kind == "range") writeFile(path_, "[sound]\nvoice=30\nmusic=250\n[display]\nzoom=-3\n");
    if (kind == "list") writeFile(path_, "[sound]\nvoice=30,40\n");
    if (kind == "clash") writeFile(path_, "[sound]\nvoice=30\n[keys]\naction1=W\n");
    if (kind == "byhand") {
      writeFile(path_, "; my settings\n[sound]\nvoice = 30   ; quieter\r\nmute=false\n[display]\nzoom=auto ; as the desktop\n");
    }
    if (kind == "section") writeFile(path_, "[sound\nvoice=10\n[sound]\nvoice=30\n");

    // A load that returns but takes 5 s or more still fails the test.
    QElapsedTimer clock;
    clock.start();
    const LoadedSettings loaded = loadSettings(path_);
    QVERIFY2(clock.elapsed() < 5000, "reading the settings held the game");
    QCOMPARE(!loaded.report.isEmpty(), reported);
    if (reported) QVERIFY2(loaded.report.contains(path_), qPrintable(loaded.report));
    QCOMPARE(loaded.settings.voice, voice);
    // No row gives a readable music, zoom or key value, so every row expects their defaults.
    QCOMPARE(loaded.settings.music, 100);
    QVERIFY(loaded.settings.zoom == Zoom::Auto);
    QVERIFY(loaded.settings.keys == defaultContestKeys());
  }

  // Saving never writes into a folder, a pipe, or through a link to a file that is
  // not the player's; a link to the player's own file is written through.
  void savingRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saved");
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a device") << "device" << false;
    QTest::newRow("link to someone else's file") << "foreign" << false;
    QTest::newRow("link to the player's own file") << "own" << true;
  }

  void savingRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(bool, saved);
    const QByteArray native = QFile::encodeName(path_);
    const QString elsewhere = dir_->path() + QStringLiteral("/elsewhere.conf");
    if (kind == "folder") QVERIFY(QDir().mkpath(path_));
    if (kind == "fifo") QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    // Writes to /dev/null succeed while storing nothing, so a save through this link must still be
    // refused.
    if (kind == "device") QVERIFY(QFile::link(QStringLiteral("/dev/null"), path_));
    if (kind == "foreign" || kind == "own") {
      writeFile(elsewhere, "[sound]\nvoice=30\n");
      // Making the target belong to another user id needs privilege, so without it this row is
      // skipped.
      if (kind == "foreign" && ::chown(QFile::encodeName(elsewhere).constData(), ::geteuid() + 1, -1) != 0) {
        QSKIP("giving a file away takes root");
      }
      QVERIFY(QFile::link(elsewhere, path_));
    }
    // An empty returned string means the save succeeded.
    QCOMPARE(saveSettings(path_, changedSettings()).isEmpty(), saved);
    // The file belonging to someone else must be unchanged, byte for byte.
    if (kind == "foreign") {
      QFile f(elsewhere);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), QByteArray("[sound]\nvoice=30\n"));
    }
    if (kind == "own") {
      // The link must still be a link after the save, with the new settings written through it to
      // the target.
      QVERIFY(QFileInfo(path_).isSymLink());
      QVERIFY(loadSettings(elsewhere).settings == changedSettings());
    }
  }

 private:
  // Kept in an optional so that init can replace it with a fresh directory before each test.
  std::optional<QTemporaryDir> dir_;
  QString path_;
};

}  // namespace popuran

QTEST_GUILESS_MAIN(popuran::SettingsStoreTest)
#include "settings_store_test.moc"
