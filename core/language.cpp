// Language choice, the catalogue lookup and placeholders.
#include "core/language.h"

#include <algorithm>
#include <cstdlib>

#include "core/catalogues.h"

namespace popuran {

namespace {

// Starts as Japanese, is changed only by setLanguage, and is read by tx, sentences and
// helpFileName.
std::string_view current = kSourceLanguage;

// "en_GB.UTF-8@euro" -> "en"
std::string_view languagePart(std::string_view locale) {
  // Cuts at the first "_", "." or "@"; a locale with none of these comes back whole.
  const std::size_t end = locale.find_first_of("_.@");
  return locale.substr(0, end);
}

// Also counts "C." forms such as "C.UTF-8", and an unset locale.
bool speaksJapanese(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

// An unset variable reads as "", so the views built from it are never null.
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

// "ja" always comes first, followed by the catalogue codes in catalogue order.
std::vector<std::string_view> languages() {
  std::vector<std::string_view> codes{kSourceLanguage};
  for (const Catalogue& c : catalogues()) codes.push_back(c.code);
  return codes;
}

// Rebuilds the language list on every call.
bool knownLanguage(std::string_view code) {
  const auto all = languages();
  return std::find(all.begin(), all.end(), code) != all.end();
}

LocaleVariables localeVariables() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string_view languageOfLocale(const LocaleVariables& v) {
  std::string_view locale = v.lcAll;
  if (locale.empty()) locale = v.lcMessages;
  if (locale.empty()) locale = v.lang;
  if (speaksJapanese(locale)) return kSourceLanguage;
  std::string_view list = v.language;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    // The last entry leaves the list empty, which ends the loop. An empty entry, as in "a::b",
    // gives an empty code that matches no language.
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    const std::string_view code = languagePart(entry);
    for (std::string_view known : languages()) {
      if (code == known) return known;
    }
  }
  // When no LANGUAGE entry has a catalogue, the locale's own language part is tried; for example,
  // "de_DE.UTF-8" tries "de".
  const std::string_view code = languagePart(locale);
  for (std::string_view known : languages()) {
    if (code == known) return known;
  }
  return "en";
}

// A setting that is neither automatic nor a known code gives nullopt, leaving the caller to reject
// it.
std::optional<std::string_view> chosenLanguage(std::string_view setting, const LocaleVariables& v) {
  if (setting.empty() || setting == "auto") return languageOfLocale(v);
  for (std::string_view known : languages()) {
    if (setting == known) return known;
  }
  return std::nullopt;
}

void setLanguage(std::string_view code) {
  // Reset first so that an unknown code leaves Japanese in effect.
  current = kSourceLanguage;
  for (std::string_view known : languages()) {
    if (code == known) current = known;
  }
}

std::string_view currentLanguage() { return current; }

std::string sentences(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    // A blank goes only between two non-empty parts, and never when the current language is
    // Japanese.
    if (!out.empty() && current != kSourceLanguage) out += ' ';
    out += part;
  }
  return out;
}

// For example, "en" gives "hanabo.en.hlp".
std::string helpFileName() {
  return current == kSourceLanguage ? "hanabo.hlp" : "hanabo." + std::string(current) + ".hlp";
}

std::string fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  // Only a single digit 1..9 between braces is a placeholder. "{10}" and "{0}" stay literal, and
  // text put in from args is not scanned again.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out.append(*(args.begin() + n));
        i += 2;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}

// lower_bound needs each catalogue sorted by source text in byte order. Only an exact match
// replaces the Japanese text, and placeholders are filled in either case.
std::string tx(std::string_view japanese, std::initializer_list<std::string_view> args) {
  std::string_view text = japanese;
  for (const Catalogue& c : catalogues()) {
    if (c.code != current) continue;
    const auto found = std::lower_bound(c.begin, c.end, japanese,
                                        [](const Entry& e, std::string_view key) { return e.source < key; });
    if (found != c.end && found->source == japanese) text = found->text;
  }
  return fillPlaceholders(text, args);
}

}  // namespace popuran
