// The window icon and Qt's Japanese texts.
#include "ui/desktop.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace popuran {

QIcon gameIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1x%1/" POPURAN_APP_ID ".png").arg(size), QSize(size, size));
  }
  return icon;
}

bool loadQtJapanese(QTranslator& translator) {
  // The game is Japanese whatever the desktop's language.
  return translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace popuran
