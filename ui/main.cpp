// ポプラン！: the program's start. One session for the run, the title window first.
#include <QApplication>

#include "ui/apppath.h"
#include "core/clock_random.h"
#include "ui/fonts.h"
#include "ui/midasi.h"
#include "ui/sdlsound.h"
#include "core/session.h"
#include "contest/uta.h"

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

  popuran::midasi title(session, [&session] { (new popuran::uta(session))->show(); });
  title.show();
  return app.exec();
}
