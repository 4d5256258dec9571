// Reading and writing the settings file.
#include "ui/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <cerrno>

#include "save/errortext.h"

namespace popuran {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string pathText(const QString& path) { return path.toStdString(); }

// The file's bytes, or why they cannot be had; a missing file is no file at all.
struct FileBytes {
  bool exists = false;
  QByteArray bytes;
  std::string failure;  // empty when the bytes were read
};

FileBytes readChecked(const QString& path) {
  FileBytes result;
  // O_NONBLOCK: a FIFO opens at once and is refused below instead of waiting for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return result;  // missing, or a link to nothing
    result.exists = true;
    result.failure = save::errnoText(errno);
    return result;
  }
  result.exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.failure = save::errnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result.failure = kSettingsNotAFile;
  } else if (st.st_size > kSettingsLimit) {
    result.failure = kSettingsTooLarge;
  } else {
    // The file may grow while it is read: never more than the limit.
    char buffer[4096];
    while (result.failure.empty()) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result.failure = save::errnoText(errno);
      if (n <= 0) break;
      result.bytes.append(buffer, n);
      if (result.bytes.size() > kSettingsLimit) result.failure = kSettingsTooLarge;
    }
  }
  ::close(fd);
  if (result.failure.empty()) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(result.bytes);
    if (result.bytes.contains('\0') || utf8.hasError()) result.failure = kSettingsDamaged;
  }
  if (!result.failure.empty()) result.bytes.clear();
  return result;
}

// QSettings reads and writes a private copy, never the player's file itself: the
// checked bytes are all it sees.
class Copy {
 public:
  explicit Copy(const QByteArray& bytes) {
    file_.setFileTemplate(QDir::tempPath() + QStringLiteral("/popuran-settings-XXXXXX.conf"));
    ok_ = file_.open() && file_.write(bytes) == bytes.size() && file_.flush();
    file_.close();
  }
  bool ok() const { return ok_; }
  QString path() const { return file_.fileName(); }

 private:
  QTemporaryFile file_;
  bool ok_ = false;
};

QString key(const SettingEntry& entry) { return text(entry.group) + QLatin1Char('/') + text(entry.key); }

}  // namespace

QString settingsFilePath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // The base directory specification ignores a relative path.
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/popuran/popuran.conf");
}

LoadedSettings loadSettings(const QString& path) {
  LoadedSettings loaded;
  const FileBytes file = readChecked(path);
  if (!file.failure.empty()) {
    loaded.report = text(settingsUnreadReport(pathText(path), file.failure));
    return loaded;
  }
  if (!file.exists || file.bytes.isEmpty()) return loaded;

  Copy copy(file.bytes);
  if (!copy.ok()) return loaded;  // no room for the copy: the defaults, and nothing to blame the file for
  QSettings ini(copy.path(), QSettings::IniFormat);
  const bool damaged = ini.status() != QSettings::NoError;
  ReadSettings read = readSettings([&ini](std::string_view group, std::string_view name) -> std::optional<std::string> {
    const QVariant value = ini.value(text(group) + QLatin1Char('/') + text(name));
    if (!value.isValid()) return std::nullopt;
    // A value with an unquoted comma comes back as a list: no setting of ours is one.
    if (value.typeId() != QMetaType::QString) return std::string();
    return value.toString().trimmed().toStdString();
  });
  loaded.settings = read.settings;
  if (damaged) {
    loaded.report = text(settingsUnreadReport(pathText(path), kSettingsDamaged));
  } else if (!read.invalid.empty()) {
    loaded.report = text(settingsInvalidReport(pathText(path), read.invalid));
  }
  return loaded;
}

QString saveSettings(const QString& path, const Settings& settings) {
  const auto failed = [&path](std::string_view reason) { return text(settingsUnsavedReport(pathText(path), reason)); };
  const QByteArray native = QFile::encodeName(path);
  struct stat link {};
  if (::lstat(native.constData(), &link) == 0) {
    struct stat target {};
    // Through a link only to the player's own regular file; never over a folder or a pipe.
    if (S_ISLNK(link.st_mode) &&
        (::stat(native.constData(), &target) != 0 || !S_ISREG(target.st_mode) || target.st_uid != ::geteuid())) {
      return failed(kSettingsNotAFile);
    }
    if (!S_ISLNK(link.st_mode) && !S_ISREG(link.st_mode)) return failed(kSettingsNotAFile);
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return failed(save::errnoText(errno));

  // Entries that are not ours (a later version's, the player's notes) are kept.
  const FileBytes old = readChecked(path);
  Copy copy(old.bytes);
  if (!copy.ok()) return failed(save::errnoText(errno));
  QByteArray bytes;
  {
    QSettings ini(copy.path(), QSettings::IniFormat);
    for (const SettingEntry& entry : settingEntries()) ini.setValue(key(entry), text(entry.write(settings)));
    ini.sync();
    if (ini.status() != QSettings::NoError) return failed(kSettingsDamaged);
    QFile written(copy.path());
    if (!written.open(QIODevice::ReadOnly)) return failed(written.errorString().toStdString());
    bytes = written.readAll();
  }

  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    return failed(out.errorString().toStdString());
  }
  return {};
}

}  // namespace popuran
