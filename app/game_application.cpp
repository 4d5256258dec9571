// GameApplication: every event goes through notify(), so its catch sees what escapes.
#include "app/game_application.h"

#include <cxxabi.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace popuran {

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GameApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (!lastResort_) throw;
    // For the bug report; the player is told through the reporter.
    std::fprintf(stderr, "popuran: unexpected exception: %s\n", describeCurrentException().c_str());
    if (!std::exchange(caught_, true)) lastResort_();
    return false;
  }
}

std::string describeCurrentException() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  std::string kind = "unknown";
  if (type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    kind = status == 0 && readable ? readable.get() : type->name();
  }
  try {
    throw;
  } catch (const std::exception& e) {
    return kind + ": " + e.what();
  } catch (...) {
    return kind;
  }
}

}  // namespace popuran
