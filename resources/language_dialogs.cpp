// Which languages have dialog templates of their own.
#include "resources/language_dialogs.h"

#include <iterator>

extern const LanguageDialogs kLanguageDialogs[] = {
    {MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), kGermanDialogs, kGermanDialogCount},
};
extern const size_t kLanguageDialogCount = std::size(kLanguageDialogs);

const LanguageDialogs* OwnDialogsOf(LANGID language) {
  for (size_t i = 0; i < kLanguageDialogCount; ++i) {
    if (kLanguageDialogs[i].language == language) return &kLanguageDialogs[i];
  }
  return nullptr;
}
