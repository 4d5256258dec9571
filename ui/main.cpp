// ポプラン！: the program's start. One session and one navigator for the run.
#include <QApplication>

#include "core/clock_random.h"
#include "core/session.h"
#include "ui/apppath.h"
#include "ui/fonts.h"
#include "ui/navigator.h"
#include "ui/sdlsound.h"

int main(int argc, char* argv[]) {
  // The faces must be mapped before the first widget asks for a font.
  popuran::mapGothicFaces();
  QApplication app(argc, argv);
  // Lets Wayland shells match the window to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(POPURAN_APP_ID));

  const std::string folder = popuran::programFolder();
  popuran::ClockRandom random;
  popuran::SdlSound sound(folder);
  popuran::Session session{{}, random, sound};
  session.state.apppath = folder;

  popuran::Navigator navigator(session);
  navigator.start();
  return app.exec();
}
