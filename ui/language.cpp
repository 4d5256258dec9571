// Catalogues and font faces per language.
#include "ui/language.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "core/language.h"
#include "ui/desktop.h"
#include "ui/fonts.h"

namespace popuran {

namespace {

std::unique_ptr<QTranslator>& windowsCatalogue() {
  static std::unique_ptr<QTranslator> t;
  return t;
}

std::unique_ptr<QTranslator>& qtCatalogue() {
  static std::unique_ptr<QTranslator> t;
  return t;
}

void mapFaces(bool japanese) {
  QFont::removeSubstitutions(kPGothic);
  QFont::removeSubstitutions(kGothic);
  if (japanese) {
    mapGothicFaces();
    return;
  }
  // Latin letters from a face drawn for them, kana and kanji (a Japanese name) from IPA.
  QFont::insertSubstitutions(kPGothic, {QStringLiteral("Liberation Sans"), QStringLiteral("IPAPGothic")});
  // The fixed-pitch face stays IPA Gothic: its Latin letters take one column and its
  // kanji two, the widths the ranking rows are padded by.
  QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
}

}  // namespace

void chooseLanguage(std::string_view code) {
  setLanguage(code);
  mapFaces(currentLanguage() == kSourceLanguage);
}

bool installCatalogues() {
  for (auto* slot : {&windowsCatalogue(), &qtCatalogue()}) {
    if (*slot) QCoreApplication::removeTranslator(slot->get());
    slot->reset();
  }
  const std::string_view code = currentLanguage();
  auto qt = std::make_unique<QTranslator>();
  // Qt's texts are English already; Japanese when its catalogue is installed.
  const bool qtLoaded =
      code == kSourceLanguage
          ? loadQtJapanese(*qt)
          : qt->load(QLocale(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))),
                     QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (qtLoaded) {
    QCoreApplication::installTranslator(qt.get());
    qtCatalogue() = std::move(qt);
  }
  if (code == kSourceLanguage) return true;  // the forms are written in Japanese
  auto windows = std::make_unique<QTranslator>();
  const QString name = QStringLiteral(":/i18n/popuran_") + QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
  if (!windows->load(name)) return false;
  QCoreApplication::installTranslator(windows.get());
  windowsCatalogue() = std::move(windows);
  return true;
}

}  // namespace popuran
