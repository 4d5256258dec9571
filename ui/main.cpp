// ポプラン！: the program's start. One session for the run, the title window first.
#include <QApplication>
#include <QLabel>
#include <memory>

#include "apppath.h"
#include "clock_random.h"
#include "fonts.h"
#include "midasi.h"
#include "session.h"
#ifdef POPURAN_HAS_CONTEST
#include "uta.h"
#endif
#ifdef POPURAN_HAS_SOUND
#include "sdlsound.h"
#endif

namespace {

// The sound layer reads the program folder from the state, and the session holds
// both: the session gets this forwarder, which is pointed at the layer once the
// state exists.
class SoundOfTheRun : public popuran::Sound {
 public:
  std::unique_ptr<popuran::Sound> layer;
  void wavplay(const std::string& f) override { if (layer) layer->wavplay(f); }
  void wavwait(const std::string& f) override { if (layer) layer->wavwait(f); }
  void midiplay(const std::string& f) override { if (layer) layer->midiplay(f); }
  void midistop() override { if (layer) layer->midistop(); }
};

std::function<void()> contestOpener(popuran::Session& session) {
#ifdef POPURAN_HAS_CONTEST
  return [&session] { (new popuran::uta(session))->show(); };
#else
  // Until the contest window exists the hand-off lands here.
  return [&session] {
    auto* window = new QLabel(QStringLiteral("年末歌謡祭\n%1 さんの出番です。")
                                  .arg(QString::fromStdString(session.state.nama)));
    window->setObjectName(QStringLiteral("uta"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAlignment(Qt::AlignCenter);
    window->resize(480, 360);
    window->show();
  };
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  // The faces must be mapped before the first widget asks for a font.
  popuran::mapGothicFaces();
  QApplication app(argc, argv);

  popuran::ClockRandom random;
  SoundOfTheRun sound;
  popuran::Session session{{}, random, sound};
  session.state.apppath = popuran::programFolder();
#ifdef POPURAN_HAS_SOUND
  sound.layer = std::make_unique<popuran::SdlSound>(session.state);
#endif

  popuran::midasi title(session, contestOpener(session));
  title.show();
  return app.exec();
}
