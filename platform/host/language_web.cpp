// The player's languages in the browser: navigator.languages, the most wanted first.
#include <emscripten.h>

#include <cstdlib>

#include "platform/host/language.h"

namespace {

// The browser's languages joined by commas, in memory the caller frees.
EM_JS(char*, dravik_browser_languages, (), {
  var list = (typeof navigator !== 'undefined' && navigator.languages) || [];
  if (list.length === 0 && typeof navigator !== 'undefined' && navigator.language) {
    list = [navigator.language];
  }
  return stringToNewUTF8(Array.prototype.join.call(list, ','));
});

}  // namespace

namespace platform {

std::vector<std::string> HostLanguages() {
  char* joined = dravik_browser_languages();
  std::vector<std::string> tags;
  if (joined == nullptr) return tags;
  std::string_view list = joined;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    if (comma != 0) tags.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  std::free(joined);
  return tags;
}

}  // namespace platform
