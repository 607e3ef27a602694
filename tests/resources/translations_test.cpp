// The game's translated resources: every language carries every text, keeps the English
// tables' shape, and its menus' mnemonics stay unique.
#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "resources/translation.h"

namespace {

const ResourceTable* TableIn(LANGID language) {
  const ResourceTable* tables[3];
  const size_t count = platform::ModuleTablesFor(GetModuleHandleW(nullptr), language, tables);
  return count > 1 ? tables[0] : nullptr;
}

TEST(Translations, EveryLanguageTranslatesEveryTextOfTheEnglishResources) {
  ASSERT_GT(kLanguageTranslationCount, 0u);
  const std::vector<SourceMessage> english = TranslatableMessages(ProgramResources);
  for (size_t i = 0; i < kLanguageTranslationCount; ++i) {
    const LANGID language = kLanguageTranslations[i].language;
    SCOPED_TRACE(language);
    const ResourceTable* table = TableIn(language);
    ASSERT_NE(table, nullptr);
    const std::vector<SourceMessage> translated = TranslatableMessages(*table);
    ASSERT_EQ(translated.size(), english.size());
    EXPECT_EQ(kLanguageTranslations[i].count, english.size()) << "a message left in English";
    for (size_t k = 0; k < english.size(); ++k) {
      EXPECT_EQ(translated[k].context, english[k].context);
    }
  }
}

TEST(Translations, GermanIsFoundThroughTheThreadsLanguage) {
  SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  HRSRC found = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS),
                              RT_DIALOG);
  ASSERT_NE(found, nullptr);
  const auto* options =
      static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, found)));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(std::u16string(options->caption), u"Optionen");
  SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  found = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), RT_DIALOG);
  options = static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, found)));
  EXPECT_EQ(std::u16string(options->caption), u"Options");
  SetThreadUILanguage(0);
}

// The letter after a single '&', folded to lower case; 0 when the text has none.
char16_t Mnemonic(LPCWSTR text) {
  for (; text != nullptr && *text != 0; ++text) {
    if (text[0] == u'&' && text[1] == u'&') {
      ++text;
    } else if (text[0] == u'&' && text[1] != 0) {
      return static_cast<char16_t>(std::towlower(static_cast<wint_t>(text[1])));
    }
  }
  return 0;
}

TEST(Translations, MnemonicsAreUniqueWithinEachMenuInEveryLanguage) {
  std::vector<const ResourceTable*> tables = {&ProgramResources};
  for (size_t i = 0; i < kLanguageTranslationCount; ++i) {
    tables.push_back(TableIn(kLanguageTranslations[i].language));
  }
  for (const ResourceTable* table : tables) {
    ASSERT_NE(table, nullptr);
    for (size_t m = 0; m < table->menuCount; ++m) {
      const MenuTemplate& menu = *table->menus[m].menu;
      std::set<char16_t> bar;
      for (size_t p = 0; p < menu.popupCount; ++p) {
        const MenuPopupTemplate& popup = menu.popups[p];
        EXPECT_TRUE(bar.insert(Mnemonic(popup.title)).second)
            << "menu bar: " << std::string(popup.title, popup.title + 1);
        std::set<char16_t> letters;
        for (size_t k = 0; k < popup.itemCount; ++k) {
          if (popup.items[k].text == nullptr) continue;
          const char16_t letter = Mnemonic(popup.items[k].text);
          EXPECT_NE(letter, 0) << "item " << popup.items[k].id << " has no mnemonic";
          EXPECT_TRUE(letters.insert(letter).second) << "item " << popup.items[k].id;
        }
      }
    }
  }
}

}  // namespace
