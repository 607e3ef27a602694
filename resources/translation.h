// A language's translations of the game's English resources, by context, as the build makes
// them from po/<lang>.po.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/resources.h"

// One message: its context names the resource ("DIALOG 113 control 1087"), `text` its
// translation.
struct Translation {
  const char* context;
  LPCWSTR text;
};
struct LanguageTranslations {
  LANGID language;
  const Translation* rows;
  size_t count;
};

// Each translatable text of `table` (strings, menu titles and items, dialog captions and
// control texts) with its context, in the table's order; a text without a letter (a
// placeholder number) and an icon are left out.
struct SourceMessage {
  std::string context;
  LPCWSTR text;
};
std::vector<SourceMessage> TranslatableMessages(const ResourceTable& table);

// A copy of `english` in `language`: every message of TranslatableMessages replaced by its
// translation in `translations` (kept as English when it has none), each dialog made from the
// language's own template where it has one (OwnDialogsOf); pictures stay neutral.
// The copy lives for the rest of the run.
const ResourceTable* TranslatedTable(const ResourceTable& english,
                                     const LanguageTranslations& translations);

// The languages the build made from po/*.po (po_tables.py), and their number.
extern const LanguageTranslations kLanguageTranslations[];
extern const size_t kLanguageTranslationCount;
