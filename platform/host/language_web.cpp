// The player's languages in the browser: navigator.languages, the most wanted first.
#include <cstdlib>

#include "platform/backend/web/web_calls.h"
#include "platform/host/language.h"

namespace platform {

std::vector<std::string> HostLanguages() {
  char* joined = dravik_web_languages();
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
