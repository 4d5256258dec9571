// The language the game speaks: Japanese, the language it was made in, or one of the
// catalogues' languages. Texts are looked up in the current language's catalogue.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace popuran {

// Language codes: "ja" and one per catalogue ("en").
inline constexpr std::string_view kSourceLanguage = "ja";
std::vector<std::string_view> languages();
bool knownLanguage(std::string_view code);

// The desktop's locale variables, as the environment has them (empty when unset).
struct LocaleVariables {
  std::string_view language;    // LANGUAGE, a colon-separated list of preferences
  std::string_view lcAll;       // LC_ALL
  std::string_view lcMessages;  // LC_MESSAGES
  std::string_view lang;        // LANG
};
LocaleVariables localeVariables();

// The language of a locale, decided from the variables alone (the locale need not be
// installed). The messages locale is the first set of LC_ALL, LC_MESSAGES and LANG:
// C, POSIX or none speaks Japanese, the game as made, and then LANGUAGE is ignored,
// as gettext does. Otherwise the first entry of LANGUAGE, then the locale, whose
// language has a catalogue decides; any other language gets English.
std::string_view languageOfLocale(const LocaleVariables& v);

// "auto" (or empty): the locale's language; a known code: itself; anything else: none.
std::optional<std::string_view> chosenLanguage(std::string_view setting, const LocaleVariables& v);

// The language texts are given in from now on; an unknown code speaks Japanese.
void setLanguage(std::string_view code);
std::string_view currentLanguage();

// The help file in the program folder: hanabo.hlp in Japanese, else hanabo.<code>.hlp.
std::string helpFileName();

// Marks a text for the catalogues without translating it (tables of texts).
constexpr std::string_view N_(std::string_view text) { return text; }

// The text in the current language, its {1}..{9} replaced by args. The Japanese text
// is the key; a text the catalogue lacks is given as it is.
std::string tx(std::string_view japanese, std::initializer_list<std::string_view> args = {});

// Whole sentences one after another, the empty ones left out: Japanese runs them
// together, other languages put a blank between them.
std::string sentences(std::initializer_list<std::string_view> parts);

// Replaces {1}..{9} in pattern by args (a number past the arguments stays as it is).
std::string fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace popuran
