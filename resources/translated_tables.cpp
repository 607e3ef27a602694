// The game's resources in another language: the English tables copied with each text replaced
// by its translation, found by the resource it belongs to.
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/language_dialogs.h"
#include "resources/translation.h"

namespace {

bool HasLetter(LPCWSTR text) {
  for (; *text != 0; ++text) {
    const char16_t c = *text;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F) return true;
  }
  return false;
}

// A control's context: by its id, or by its place among the dialog's controls when it has none.
std::string ControlContext(const std::string& dialogName, const DialogItemTemplate& item,
                           size_t place) {
  std::string context = dialogName;
  context.append(" control ");
  if (item.id < 0) context.push_back('#');
  context.append(std::to_string(item.id >= 0 ? static_cast<size_t>(item.id) : place));
  return context;
}

// The contexts, in the order of the tables; `visit` receives each translatable text's slot.
template <typename Visit>
void ForEachMessage(const ResourceTable& table, Visit&& visit) {
  for (size_t i = 0; i < table.stringCount; ++i) {
    visit("STRINGTABLE " + std::to_string(table.strings[i].id), table.strings[i].text);
  }
  for (size_t m = 0; m < table.menuCount; ++m) {
    const MenuTemplate& menu = *table.menus[m].menu;
    const std::string menuName = "MENU " + std::to_string(table.menus[m].id);
    for (size_t p = 0; p < menu.popupCount; ++p) {
      const MenuPopupTemplate& popup = menu.popups[p];
      visit(menuName + " popup " + std::to_string(p), popup.title);
      for (size_t k = 0; k < popup.itemCount; ++k) {
        if (popup.items[k].text == nullptr) continue;
        visit(menuName + " item " + std::to_string(popup.items[k].id), popup.items[k].text);
      }
    }
  }
  for (size_t d = 0; d < table.dialogCount; ++d) {
    const DialogTemplate& dialog = *table.dialogs[d].dialog;
    const std::string dialogName = "DIALOG " + std::to_string(table.dialogs[d].id);
    visit(dialogName + " caption", dialog.caption);
    for (size_t k = 0; k < dialog.itemCount; ++k) {
      const DialogItemTemplate& item = dialog.items[k];
      visit(ControlContext(dialogName, item, k), item.text);
    }
  }
}

bool Translatable(LPCWSTR text) {
  return text != nullptr && !IS_INTRESOURCE(text) && HasLetter(text);
}

}  // namespace

std::vector<SourceMessage> TranslatableMessages(const ResourceTable& table) {
  std::vector<SourceMessage> messages;
  ForEachMessage(table, [&](const std::string& context, LPCWSTR text) {
    if (Translatable(text)) messages.push_back({context, text});
  });
  return messages;
}

namespace {

// What one translated table owns.
struct Copy {
  ResourceTable table{};
  std::vector<StringResource> strings;
  std::deque<std::vector<MenuItemTemplate>> items;
  std::deque<std::vector<MenuPopupTemplate>> popups;
  std::deque<MenuTemplate> menus;
  std::vector<MenuResource> menuRows;
  std::deque<std::vector<DialogItemTemplate>> controls;
  std::deque<DialogTemplate> dialogs;
  std::vector<DialogResource> dialogRows;
};

// The language's own template of dialog `id` when it has one, else `english`.
const DialogTemplate& OwnOrEnglish(const LanguageDialogs* own, UINT id,
                                   const DialogTemplate& english) {
  for (size_t i = 0; own != nullptr && i < own->count; ++i) {
    if (own->dialogs[i].id == id) return *own->dialogs[i].dialog;
  }
  return english;
}

}  // namespace

const ResourceTable* TranslatedTable(const ResourceTable& english,
                                     const LanguageTranslations& translations) {
  std::map<std::string, LPCWSTR> byContext;
  for (size_t i = 0; i < translations.count; ++i) {
    byContext[translations.rows[i].context] = translations.rows[i].text;
  }
  auto translate = [&](const std::string& context, LPCWSTR text) {
    if (!Translatable(text)) return text;
    const auto it = byContext.find(context);
    return it != byContext.end() && it->second[0] != 0 ? it->second : text;
  };
  static std::deque<Copy> copies;
  Copy& copy = copies.emplace_back();
  for (size_t i = 0; i < english.stringCount; ++i) {
    const StringResource& row = english.strings[i];
    copy.strings.push_back({row.id, translate("STRINGTABLE " + std::to_string(row.id), row.text)});
  }
  for (size_t m = 0; m < english.menuCount; ++m) {
    const MenuTemplate& menu = *english.menus[m].menu;
    const std::string menuName = "MENU " + std::to_string(english.menus[m].id);
    std::vector<MenuPopupTemplate>& popups = copy.popups.emplace_back();
    for (size_t p = 0; p < menu.popupCount; ++p) {
      const MenuPopupTemplate& popup = menu.popups[p];
      std::vector<MenuItemTemplate>& items =
          copy.items.emplace_back(popup.items, popup.items + popup.itemCount);
      for (MenuItemTemplate& item : items) {
        if (item.text != nullptr) {
          item.text = translate(menuName + " item " + std::to_string(item.id), item.text);
        }
      }
      popups.push_back({translate(menuName + " popup " + std::to_string(p), popup.title),
                        items.data(), items.size()});
    }
    copy.menus.push_back({popups.data(), popups.size()});
    copy.menuRows.push_back({english.menus[m].id, &copy.menus.back()});
  }
  const LanguageDialogs* own = OwnDialogsOf(translations.language);
  for (size_t d = 0; d < english.dialogCount; ++d) {
    const UINT id = english.dialogs[d].id;
    const DialogTemplate& dialog = OwnOrEnglish(own, id, *english.dialogs[d].dialog);
    const std::string dialogName = "DIALOG " + std::to_string(id);
    std::vector<DialogItemTemplate>& controls =
        copy.controls.emplace_back(dialog.items, dialog.items + dialog.itemCount);
    for (size_t k = 0; k < controls.size(); ++k) {
      DialogItemTemplate& item = controls[k];
      item.text = translate(ControlContext(dialogName, item, k), item.text);
    }
    DialogTemplate& translated = copy.dialogs.emplace_back(dialog);
    translated.caption = translate(dialogName + " caption", dialog.caption);
    translated.items = controls.data();
    copy.dialogRows.push_back({id, &translated});
  }
  copy.table = {copy.strings.data(),
                copy.strings.size(),
                nullptr,
                0,
                nullptr,
                0,
                copy.menuRows.data(),
                copy.menuRows.size(),
                copy.dialogRows.data(),
                copy.dialogRows.size()};
  return &copy.table;
}
