// Language tags read into language identifiers, gettext's order, and the start's choice.
#include "platform/host/language.h"

#include <cctype>
#include <string>

namespace platform {
namespace {

// Turns the player's wishes for a language into the one identifier the game starts with.
// StartUILanguage gathers the wanted tags, ChooseUILanguage has LanguageFromTag read them in order
// until one is usable, and the result becomes the user's default UI language. LanguageTag goes the
// other way through the same two constant tables, so a row added there changes both directions.
// GettextLanguages works only on the values handed to it and reads no environment itself.
struct KnownLanguage {
  const char* code;  // ISO 639-1
  WORD primary;
};
constexpr KnownLanguage kLanguages[] = {
    {"de", LANG_GERMAN}, {"en", LANG_ENGLISH},    {"es", LANG_SPANISH},
    {"fr", LANG_FRENCH}, {"it", LANG_ITALIAN},    {"nl", LANG_DUTCH},
    {"pl", LANG_POLISH}, {"pt", LANG_PORTUGUESE}, {"ru", LANG_RUSSIAN},
};

struct KnownCountry {
  WORD primary;
  const char* country;  // ISO 3166-1, upper case
  WORD sub;
};
// A pair of primary and sub language may stand here only once: LanguageTag appends the country of
// every matching row, so a second one would give "de-DE-DE".
constexpr KnownCountry kCountries[] = {
    {LANG_GERMAN, "DE", SUBLANG_GERMAN},
    {LANG_GERMAN, "AT", SUBLANG_GERMAN_AUSTRIAN},
    {LANG_ENGLISH, "US", SUBLANG_ENGLISH_US},
    {LANG_ENGLISH, "GB", SUBLANG_ENGLISH_UK},
    {LANG_SPANISH, "ES", SUBLANG_SPANISH_MODERN},
    {LANG_FRENCH, "FR", SUBLANG_FRENCH},
    {LANG_FRENCH, "CA", SUBLANG_FRENCH_CANADIAN},
    {LANG_ITALIAN, "IT", SUBLANG_ITALIAN},
    {LANG_DUTCH, "NL", SUBLANG_DUTCH},
    {LANG_POLISH, "PL", SUBLANG_POLISH_POLAND},
    {LANG_PORTUGUESE, "BR", SUBLANG_PORTUGUESE_BRAZILIAN},
    {LANG_PORTUGUESE, "PT", SUBLANG_PORTUGUESE},
    {LANG_RUSSIAN, "RU", SUBLANG_RUSSIAN_RUSSIA},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// False for empty text as well, so a caller that accepts an empty part has to test for that
// itself.
bool Letters(std::string_view text) {
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
  }
  return !text.empty();
}

}  // namespace

// Returns 0 for a tag it cannot place. "de_AT.UTF-8" is cut to "de_AT" and gives Austrian German.
LANGID LanguageFromTag(std::string_view tag) {
  // The encoding and the modifier say nothing of the language: de_DE.UTF-8@euro.
  tag = tag.substr(0, tag.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" lands here too.
  if (tag == "C" || tag == "POSIX") return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  const size_t separator = tag.find_first_of("_-");
  const std::string code = Lower(tag.substr(0, separator));
  std::string_view country;
  if (separator != std::string_view::npos) {
    country = tag.substr(separator + 1);
    // A script or variant after the country (zh-Hant-TW, sr-Latn): the country alone counts.
    if (country.size() > 2) country = country.substr(0, country.find_first_of("_-"));
    // "de_" passes with an empty country, while "es-419" is refused whole because of its digits.
    if (!Letters(country) && !country.empty()) return 0;
  }
  if (!Letters(code) || code.size() > 3) return 0;
  for (const KnownLanguage& language : kLanguages) {
    if (code != language.code) continue;
    for (const KnownCountry& known : kCountries) {
      if (known.primary == language.primary && Lower(country) == Lower(known.country)) {
        return MAKELANGID(known.primary, known.sub);
      }
    }
    // A known language with an unlisted country still counts: "fr_BE" becomes neutral French.
    return MAKELANGID(language.primary, SUBLANG_NEUTRAL);
  }
  return 0;
}

// A sub language without a row leaves the bare code, such as "de"; an unlisted primary language
// gives "".
std::string LanguageTag(LANGID language) {
  for (const KnownLanguage& known : kLanguages) {
    if (known.primary != PRIMARYLANGID(language)) continue;
    std::string tag = known.code;
    for (const KnownCountry& country : kCountries) {
      if (country.primary == known.primary && country.sub == SUBLANGID(language)) {
        tag += std::string("-") + country.country;
      }
    }
    return tag;
  }
  return {};
}

std::vector<std::string> GettextLanguages(const char* language, const char* lcAll,
                                          const char* lcMessages, const char* lang) {
  std::string locale;
  // An empty value counts as unset, so the next one decides.
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  std::vector<std::string> tags;
  // A plain locale switches the `language` list off: "de:fr" with "C" yields just "C", but with
  // "de_AT.UTF-8" yields "de", "fr", "de_AT.UTF-8".
  const bool plain =
      locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
  if (language != nullptr && !plain) {
    std::string_view list = language;
    while (!list.empty()) {
      const size_t colon = list.find(':');
      // Skips empty entries, as in "de::fr".
      if (colon != 0) tags.emplace_back(list.substr(0, colon));
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  if (!locale.empty()) tags.push_back(locale);
  return tags;
}

LANGID ChooseUILanguage(const std::vector<std::string>& wanted, HINSTANCE module,
                        std::string* notice) {
  const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  if (notice != nullptr) notice->clear();
  for (const std::string& tag : wanted) {
    const LANGID language = LanguageFromTag(tag);
    if (language == 0) continue;
    // English is taken without asking the module, and keeps its own sub language.
    if (PRIMARYLANGID(language) == LANG_ENGLISH) return language;
    if (ModuleLanguageFor(module, language) != 0) return language;
  }
  if (!wanted.empty() && notice != nullptr &&
      PRIMARYLANGID(LanguageFromTag(wanted.front())) != LANG_ENGLISH) {
    *notice = "the language '" + wanted.front() + "' is not available; the game is in English";
  }
  return english;
}

// A given option replaces the host's list entirely, so an unavailable one leads to English, not to
// the host's next choice.
std::string StartUILanguage(const std::string& option, const std::string& program) {
  const std::vector<std::string> wanted =
      option.empty() ? HostLanguages() : std::vector<std::string>{option};
  std::string notice;
  const LANGID language = ChooseUILanguage(wanted, GetModuleHandleW(nullptr), &notice);
  SetUserDefaultUILanguage(language);
  return notice.empty() ? std::string() : program + ": " + notice + "\n";
}

}  // namespace platform
