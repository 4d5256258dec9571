// Game text (UTF-8, CR LF breaks) as shown in a Qt text box.
#pragma once

#include <QString>
#include <string>

namespace popuran {

inline QString shownText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace popuran
