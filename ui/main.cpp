// ポプラン！: the program's start. One session for the run, the title window first.
#include <QApplication>

#include "apppath.h"
#include "clock_random.h"
#include "first_paint.h"
#include "fonts.h"
#include "midasi.h"
#include "sdlsound.h"
#include "session.h"
#include "uta.h"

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
  // Sound is set up once the title is on screen, so it never delays the title.
  popuran::afterFirstPaint(title, [&sound] { sound.start(); });
  title.show();
  return app.exec();
}
