// The game's translated resources: every language carries every text, keeps the English
// tables' shape, and its menus' mnemonics stay unique.
#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

#include "platform/resources.h"
#include "resources/language_dialogs.h"
#include "resources/resource_ids.h"
#include "resources/translation.h"

namespace {

// Checks the tables the game serves for each translated language against the English ones, from
// message counts and contexts down to single controls and menu letters. The tests reach a
// language's table through this lookup, where more than one table for the module means that the
// first belongs to the language; a lone table gives null, which the callers assert against. Two
// tests use EnglishDialog to compare templates by id, and one goes through the thread's language
// and FindResourceW instead. That test sets the language back to 0 at its end, as the setting
// outlives it.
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
    // Both lists are walked by one index below, so their lengths must agree first.
    ASSERT_EQ(translated.size(), english.size());
    // The translation's own count is checked as well, since the built table has an entry for each
    // message even where the wording is still English.
    EXPECT_EQ(kLanguageTranslations[i].count, english.size()) << "a message left in English";
    for (size_t k = 0; k < english.size(); ++k) {
      // The context tells which resource a message belongs to, so equal contexts at each index
      // show that the order was kept.
      EXPECT_EQ(translated[k].context, english[k].context);
    }
  }
}

TEST(Translations, GermanIsFoundThroughTheThreadsLanguage) {
  SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  HRSRC found = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  const auto* options =
      static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, found)));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(std::u16string(options->caption), u"Optionen");
  // The same lookup again on the same thread: only the language differs, so the caption must
  // change with it.
  SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  found = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), RT_DIALOG);
  options = static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, found)));
  EXPECT_EQ(std::u16string(options->caption), u"Options");
  SetThreadUILanguage(0);
}

// Searches the English table directly, so the result does not depend on the thread's language.
// Gives null for an id that is not there.
const DialogTemplate* EnglishDialog(UINT id) {
  for (size_t d = 0; d < ProgramResources.dialogCount; ++d) {
    if (ProgramResources.dialogs[d].id == id) return ProgramResources.dialogs[d].dialog;
  }
  return nullptr;
}

// A language's own templates change places and sizes only: every control of the English
// template, in its order, with its class, id and style; the same font and styles.
TEST(Translations, OwnDialogTemplatesKeepTheEnglishControls) {
  for (size_t i = 0; i < kLanguageDialogCount; ++i) {
    const LanguageDialogs& own = kLanguageDialogs[i];
    SCOPED_TRACE(own.language);
    const ResourceTable* table = TableIn(own.language);
    // Own templates matter only for a language that also has a translated table.
    ASSERT_NE(table, nullptr) << "own templates of a language the game does not carry";
    for (size_t k = 0; k < own.count; ++k) {
      SCOPED_TRACE(own.dialogs[k].id);
      const DialogTemplate* english = EnglishDialog(own.dialogs[k].id);
      ASSERT_NE(english, nullptr);
      const DialogTemplate& shape = *own.dialogs[k].dialog;
      EXPECT_EQ(shape.style, english->style);
      EXPECT_EQ(shape.exStyle, english->exStyle);
      // The own templates keep the English caption and texts. The translated wording appears in
      // the table that TableIn returns.
      EXPECT_EQ(std::u16string(shape.caption), std::u16string(english->caption));
      EXPECT_EQ(std::u16string(shape.fontFace), std::u16string(english->fontFace));
      EXPECT_EQ(shape.fontPoints, english->fontPoints);
      // Guards the loop, which indexes both item arrays with one counter.
      ASSERT_EQ(shape.itemCount, english->itemCount);
      for (size_t c = 0; c < shape.itemCount; ++c) {
        const DialogItemTemplate& a = shape.items[c];
        const DialogItemTemplate& b = english->items[c];
        EXPECT_EQ(std::u16string(a.windowClass), std::u16string(b.windowClass));
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(std::u16string(a.text), std::u16string(b.text)) << "control " << c;
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.exStyle, b.exStyle);
      }
    }
  }
}

TEST(Translations, GermanOptionsAreMadeFromGermansOwnTemplate) {
  // Asks with the neutral sublanguage, so German must be found by its primary language and not
  // only as SUBLANG_GERMAN.
  const ResourceTable* table = TableIn(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  ASSERT_NE(table, nullptr);
  for (size_t d = 0; d < table->dialogCount; ++d) {
    if (table->dialogs[d].id != IDD_OPTIONS) continue;
    const DialogTemplate& options = *table->dialogs[d].dialog;
    const DialogTemplate* english = EnglishDialog(IDD_OPTIONS);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(std::u16string(options.caption), u"Optionen");
    // The caption shows that the texts were translated; the greater width shows that German's own
    // layout was used and not the English one.
    EXPECT_GT(options.cx, english->cx);
    EXPECT_EQ(std::u16string(options.items[2].text), u"Formen auf Kugeln zeigen");
    // Leaves on the first match, so the failure below is reached only when the table has no
    // Options dialog.
    return;
  }
  ADD_FAILURE() << "no Options dialog in German";
}

// The letter after a single '&', folded to lower case; 0 when the text has none.
char16_t Mnemonic(LPCWSTR text) {
  for (; text != nullptr && *text != 0; ++text) {
    // A doubled '&' is a literal character, so both are skipped: "A && &B" gives 'b'. A single '&'
    // at the very end marks nothing and the result stays 0.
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
    // May add null for a language without a table; the loop below asserts on each entry before
    // using it.
    tables.push_back(TableIn(kLanguageTranslations[i].language));
  }
  for (const ResourceTable* table : tables) {
    ASSERT_NE(table, nullptr);
    for (size_t m = 0; m < table->menuCount; ++m) {
      const MenuTemplate& menu = *table->menus[m].menu;
      std::set<char16_t> bar;
      for (size_t p = 0; p < menu.popupCount; ++p) {
        const MenuPopupTemplate& popup = menu.popups[p];
        // insert reports false for a letter already in the set, so the second of two equal
        // mnemonics fails.
        EXPECT_TRUE(bar.insert(Mnemonic(popup.title)).second)
            << "menu bar: " << std::string(popup.title, popup.title + 1);
        // A new set for each popup: two popups may use the same letter, two items of one popup may
        // not.
        std::set<char16_t> letters;
        for (size_t k = 0; k < popup.itemCount; ++k) {
          // An item without text has no mnemonic to offer, and the check for a missing letter
          // would fail on it.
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
