// The windows in the player's language: the catalogue of the forms and window code,
// Qt's own texts (message boxes' buttons) and the faces behind the forms' fonts.
#pragma once

#include <string_view>

namespace popuran {

// Sets the rules' language and maps the forms' font faces; before QApplication, as
// the faces must be mapped before the first widget asks for a font.
void chooseLanguage(std::string_view code);

// Installs the windows' catalogue and Qt's own texts for the current language (after
// QApplication). Windows made afterwards speak it; false when a catalogue is missing.
bool installCatalogues();

}  // namespace popuran
