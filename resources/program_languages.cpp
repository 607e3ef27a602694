// The game's resources in each translated language, made known to the device as it starts.
#include <vector>

#include "platform/resources.h"
#include "resources/translation.h"

namespace {

// Each language's tables, copies of the English ones with the texts translated. Made when the
// device first asks, not as the program starts: the English table is only complete once every
// file's tables have been initialised, which may come after this file's.
const LanguageResources* Languages(size_t* count) {
  static const std::vector<LanguageResources> languages = [] {
    std::vector<LanguageResources> rows;
    for (size_t i = 0; i < kLanguageTranslationCount; ++i) {
      rows.push_back({kLanguageTranslations[i].language,
                      TranslatedTable(ProgramResources, kLanguageTranslations[i])});
    }
    return rows;
  }();
  *count = languages.size();
  return languages.data();
}

}  // namespace

const platform::ProgramLanguagesEntry kProgramLanguagesEntry(&Languages);
