// The dialog templates a language has of its own, where its texts need other sizes than the
// English ones: the same controls in the same order, placed and sized for that language.
#pragma once

#include <cstddef>

#include "platform/resources.h"

struct LanguageDialogs {
  LANGID language;  // as the language's translations are marked (kLanguageTranslations)
  const DialogResource* dialogs;
  size_t count;
};

// Every language's own templates, and their number.
extern const LanguageDialogs kLanguageDialogs[];
extern const size_t kLanguageDialogCount;

// The own templates of `language`, or nullptr when it takes the English ones throughout.
const LanguageDialogs* OwnDialogsOf(LANGID language);

// Each language's own templates (resources/dialog_templates_<lang>.cpp), with their number.
extern const DialogResource kGermanDialogs[];
extern const size_t kGermanDialogCount;
