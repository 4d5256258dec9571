// Game text (UTF-8, CR LF breaks) as shown in a Qt text box or label.
#pragma once

#include <QString>
#include <string_view>

namespace popuran {

inline QString shownText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace popuran
