// ポプラン！: the program's start. One session and one navigator for the run.
#include <QTranslator>
#include <systemd/sd-daemon.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "core/clock_random.h"
#include "core/command_line.h"
#include "core/session.h"
#include "save/datafolder.h"
#include "save/saveerror.h"
#include "ui/apppath.h"
#include "ui/desktop.h"
#include "ui/fonts.h"
#include "ui/report.h"
#include "app/first_paint.h"
#include "app/game_application.h"
#include "app/navigator.h"
#include "app/quit_signals.h"
#include "app/lazy_sound.h"
#include "ui/settings_host.h"
#include "ui/settings_store.h"

int main(int argc, char* argv[]) {
  // --help and --version answer before Qt looks for a display.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const auto answer = popuran::commandLineAnswer(args, POPURAN_VERSION)) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }
  // Before Qt, SDL or fluidsynth start a thread: they all inherit the blocked signals.
  popuran::QuitSignals::block();
  // The menu launcher's folder is entered before anything reads a file; why it cannot
  // be is shown once Qt can show it.
  std::optional<popuran::save::SaveError> noFolder;
  if (const auto folder = popuran::dataFolderArgument(args)) {
    try {
      popuran::save::enterDataFolder(*folder);
    } catch (const popuran::save::SaveError& error) {
      noFolder = error;
    }
  }

  // The faces must be mapped before the first widget asks for a font.
  popuran::mapGothicFaces();
  popuran::GameApplication app(argc, argv);
  // The window class (WM_CLASS popuran), which the menu entry's StartupWMClass names;
  // on Wayland the desktop file name matches the window to its entry.
  QCoreApplication::setApplicationName(QStringLiteral("popuran"));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(POPURAN_APP_ID));
  // Qt's own buttons (message boxes' はい and いいえ) in Japanese, when installed.
  QTranslator qtJapanese;
  if (popuran::loadQtJapanese(qtJapanese)) QCoreApplication::installTranslator(&qtJapanese);
  if (noFolder) {
    QApplication::setWindowIcon(popuran::gameIcon());
    popuran::reportSaveError(nullptr, *noFolder);
    return EXIT_FAILURE;
  }

  const std::string folder = popuran::programFolder();
  popuran::ClockRandom random;
  popuran::LazySound sound(folder);
  popuran::Session session{{}, random, sound};
  session.state.apppath = folder;

  // The player's settings, in force before the first window.
  const QString settingsPath = popuran::settingsFilePath();
  popuran::LoadedSettings loaded = popuran::loadSettings(settingsPath);
  session.settings = loaded.settings;
  popuran::SettingsHost settings(session, settingsPath, loaded.report, [&sound](const popuran::Settings& s) {
    sound.setVolumes(s.voice, s.music, s.mute);
  });

  popuran::Navigator navigator(session);
  // The last resort: an exception that no step reported ends the run with a failure,
  // told through the one reporter; nothing is saved on the way out.
  app.setLastResort([&navigator] { popuran::reportUnexpected(navigator.current(), navigator); });
  // A quit signal ends the run quietly: no goodbye, the save untouched.
  popuran::QuitSignals quit([&navigator] { navigator.endRun(EXIT_SUCCESS); });
  try {
    navigator.start();
  } catch (...) {
    std::fprintf(stderr, "popuran: unexpected exception: %s\n", popuran::describeCurrentException().c_str());
    popuran::reportUnexpected(nullptr, navigator);
    return EXIT_FAILURE;
  }
  // The icon (six sizes to decode) and sound (the module and SDL's libraries to load)
  // are set up once the title is on screen, so they never delay it. Then the game says
  // it is up to whoever started it and asked (NOTIFY_SOCKET: a service manager, or a
  // test waiting to send a quit signal).
  if (QWidget* title = navigator.current()) {
    popuran::afterFirstPaint(*title, [&sound] {
      // launch_bench times the launch to here.
      if (const char* fd = std::getenv("POPURAN_FIRST_PAINT_FD")) {
        if (std::FILE* out = fdopen(std::atoi(fd), "w")) {
          std::fputs("painted\n", out);
          std::fclose(out);
        }
      }
      QApplication::setWindowIcon(popuran::gameIcon());
      sound.start();
      sd_notify(0, "READY=1");
    });
  } else {
    QApplication::setWindowIcon(popuran::gameIcon());
  }
  return app.exec();
}
