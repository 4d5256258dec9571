// The game's QApplication, with the last resort for failures: an exception that escapes
// an event handler (any kind; the rules' own failures are reported where they happen)
// comes back here instead of ending the game through std::terminate.
#pragma once

#include <QApplication>
#include <functional>

namespace popuran {

class GameApplication : public QApplication {
 public:
  GameApplication(int& argc, char** argv);

  // What to do with an escaped exception, called from inside the catch (so
  // std::current_exception() is the one that escaped) for the first one only: the
  // run is ending by then, and later ones are only printed. Without it, exceptions
  // pass through as in a plain QApplication.
  void setLastResort(std::function<void()> lastResort) {
    lastResort_ = std::move(lastResort);
    caught_ = false;
  }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void()> lastResort_;
  bool caught_ = false;
};

// The escaped exception's kind and text, for the terminal: "std::bad_alloc: ...".
std::string describeCurrentException();

}  // namespace popuran
