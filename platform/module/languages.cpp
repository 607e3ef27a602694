// The languages of a module's resources, the users' and threads' UI languages, and the order in
// which a look-up searches the tables.
#include <map>
#include <mutex>
#include <vector>

#include "platform/module/resource_lookup.h"
#include "platform/resources.h"

namespace platform {
namespace {

struct Languages {
  std::mutex mutex;
  std::map<HINSTANCE, std::vector<LanguageResources>> modules;
  ProgramLanguagesEntry::Rows programRows = nullptr;  // the program's entry, not yet asked
  std::vector<LanguageResources> program;  // the program's own, once its entry was asked
  LANGID user = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
};

Languages& State() {
  static Languages* languages = new Languages;
  return *languages;
}

// 0 while the thread follows the user's UI language.
thread_local LANGID threadLanguage = 0;

const ResourceTable* TableOf(const std::vector<LanguageResources>& rows, LANGID language) {
  for (const LanguageResources& row : rows) {
    if (row.language == language && row.table != nullptr) return row.table;
  }
  return nullptr;
}

// The two language tables of `instance` for `language`: the exact one, then the one without a
// country (either may be null).
void LanguageTables(HINSTANCE instance, LANGID language, const ResourceTable* found[2]) {
  found[0] = found[1] = nullptr;
  Languages& state = State();
  std::lock_guard lock(state.mutex);
  const auto it = state.modules.find(instance);
  const std::vector<LanguageResources>* rows = nullptr;
  if (it != state.modules.end()) {
    rows = &it->second;
  } else if (instance == GetModuleHandleW(nullptr)) {
    if (state.programRows != nullptr) {
      size_t count = 0;
      const LanguageResources* made = state.programRows(&count);
      state.programRows = nullptr;
      if (made != nullptr) state.program.assign(made, made + count);
    }
    rows = &state.program;
  }
  if (rows == nullptr || PRIMARYLANGID(language) == LANG_NEUTRAL) return;
  found[0] = TableOf(*rows, language);
  const LANGID withoutCountry = MAKELANGID(PRIMARYLANGID(language), SUBLANG_NEUTRAL);
  if (withoutCountry != language) found[1] = TableOf(*rows, withoutCountry);
}

}  // namespace

ProgramLanguagesEntry::ProgramLanguagesEntry(Rows rows) {
  Languages& state = State();
  std::lock_guard lock(state.mutex);
  state.programRows = rows;
  state.program.clear();
}

void RegisterModuleLanguages(HINSTANCE instance, const LanguageResources* languages, size_t count) {
  {
    Languages& state = State();
    std::lock_guard lock(state.mutex);
    if (count == 0 || languages == nullptr) {
      state.modules.erase(instance);
    } else {
      state.modules[instance].assign(languages, languages + count);
    }
  }
  gdi::ForgetDecodedPictures();
}

size_t ModuleTablesFor(HINSTANCE instance, LANGID language, const ResourceTable* tables[3]) {
  if (PRIMARYLANGID(language) == LANG_NEUTRAL) language = GetThreadUILanguage();
  const ResourceTable* found[2];
  LanguageTables(instance, language, found);
  size_t count = 0;
  for (const ResourceTable* table : found) {
    if (table != nullptr) tables[count++] = table;
  }
  const ResourceTable* neutral = ModuleResources(instance);
  if (neutral != nullptr) tables[count++] = neutral;
  return count;
}

LANGID ModuleLanguageFor(HINSTANCE instance, LANGID language) {
  const ResourceTable* found[2];
  LanguageTables(instance, language, found);
  if (found[0] != nullptr) return language;
  if (found[1] != nullptr) return MAKELANGID(PRIMARYLANGID(language), SUBLANG_NEUTRAL);
  return MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
}

void SetUserDefaultUILanguage(LANGID language) {
  Languages& state = State();
  std::lock_guard lock(state.mutex);
  state.user = language;
}

}  // namespace platform

LANGID GetUserDefaultUILanguage() {
  platform::Languages& state = platform::State();
  std::lock_guard lock(state.mutex);
  return state.user;
}

LANGID GetThreadUILanguage() {
  return platform::threadLanguage != 0 ? platform::threadLanguage : GetUserDefaultUILanguage();
}

LANGID SetThreadUILanguage(LANGID language) {
  platform::threadLanguage = language;
  return GetThreadUILanguage();
}
