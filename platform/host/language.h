// The player's language as the host names it, and the UI language the device starts in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace platform {

// The language a tag names ("de", "de_DE.UTF-8", "pt-BR", "sr@latin"), as MAKELANGID of the
// languages the device knows: a country it has no sublanguage for gives the language alone
// (SUBLANG_NEUTRAL). "C" and "POSIX" are English; 0 for an unknown or malformed tag.
LANGID LanguageFromTag(std::string_view tag);

// The tag of `language`, as LanguageFromTag reads it back: "pt-BR" for a language and a country
// the device knows, "pt" for the language alone (or with a country it has no tag for); "" for
// a neutral or unknown language.
std::string LanguageTag(LANGID language);

// The languages gettext would try, in order, from the values of LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG (null when unset): the locale is the first non-empty of the last three; LANGUAGE's
// colon-separated list comes first unless the locale is "C" or "POSIX" (gettext then ignores
// it).
std::vector<std::string> GettextLanguages(const char* language, const char* lcAll,
                                          const char* lcMessages, const char* lang);

// Each host has its own: the player's preferred UI languages, the first most wanted (Linux:
// GettextLanguages of the environment; Windows: the user's preferred UI languages; the browser:
// navigator.languages).
std::vector<std::string> HostLanguages();

// The UI language for `wanted` (tags, the first most wanted): the first that is English or that
// `module` carries resources for. English when none is; then, when the first tag was not
// English, `notice` receives one line saying so (else it is left empty).
LANGID ChooseUILanguage(const std::vector<std::string>& wanted, HINSTANCE module,
                        std::string* notice);

// The language the device starts in: `option` (the --language tag) when given, else the host's;
// made the user's UI language. Returns the line to print on standard error, "<program>:
// <notice>\n", or "" when there is nothing to say.
std::string StartUILanguage(const std::string& option, const std::string& program);

}  // namespace platform
