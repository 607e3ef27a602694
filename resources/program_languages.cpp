// The game's resources in each translated language, made known to the device as it starts.
#include <vector>

#include "platform/resources.h"
#include "resources/translation.h"

namespace {

const std::vector<LanguageResources>& Languages() {
  static const std::vector<LanguageResources> languages = [] {
    std::vector<LanguageResources> rows;
    for (size_t i = 0; i < kLanguageTranslationCount; ++i) {
      rows.push_back({kLanguageTranslations[i].language,
                      TranslatedTable(ProgramResources, kLanguageTranslations[i])});
    }
    return rows;
  }();
  return languages;
}

}  // namespace

const platform::ProgramLanguagesEntry kProgramLanguagesEntry(Languages().data(),
                                                             Languages().size());
