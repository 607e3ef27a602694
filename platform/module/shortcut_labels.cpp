// The menus' shortcut labels on the desktop and in the page, and the menus copied with them.
#include "platform/module/shortcut_labels.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// An ordinary browser window opens a new window on Ctrl+N before the page sees it (a page in
// full screen, or installed as an app, gets it and hands it to the game): the menu names New's
// other key, F2, which works everywhere. Ctrl+Q quits the browser, where Exit only closes the
// page's game: the browser keeps it and the menu names no key.
constexpr BrowserShortcut kBrowserShortcuts[] = {
    {'N', u"Ctrl+N", u"F2", true},
    {'Q', u"Ctrl+Q", u"", false},
};

std::atomic<ShortcutHost> currentHost{ShortcutHost::Desktop};

// A menu template with texts of its own, and the storage they live in.
struct HostMenu {
  std::vector<std::u16string> texts;
  std::vector<std::vector<MenuItemTemplate>> items;
  std::vector<MenuPopupTemplate> popups;
  MenuTemplate menu{};
};

std::unique_ptr<HostMenu> CopyForBrowser(const MenuTemplate& source) {
  auto copy = std::make_unique<HostMenu>();
  size_t itemCount = 0;
  for (size_t p = 0; p < source.popupCount && source.popups != nullptr; ++p) {
    itemCount += source.popups[p].items != nullptr ? source.popups[p].itemCount : 0;
  }
  // Every text is stored before any pointer into the vector is taken.
  copy->texts.reserve(itemCount);
  for (size_t p = 0; p < source.popupCount && source.popups != nullptr; ++p) {
    const MenuPopupTemplate& popup = source.popups[p];
    std::vector<MenuItemTemplate> items;
    for (size_t i = 0; i < popup.itemCount && popup.items != nullptr; ++i) {
      MenuItemTemplate item = popup.items[i];
      if (item.text != nullptr) {
        copy->texts.push_back(ItemTextForHost(item.text, ShortcutHost::Browser));
        item.text = copy->texts.back().c_str();
      }
      items.push_back(item);
    }
    copy->items.push_back(std::move(items));
  }
  for (size_t p = 0; p < copy->items.size(); ++p) {
    MenuPopupTemplate popup = source.popups[p];
    popup.items = copy->items[p].data();
    popup.itemCount = copy->items[p].size();
    copy->popups.push_back(popup);
  }
  copy->menu.popups = copy->popups.data();
  copy->menu.popupCount = copy->popups.size();
  return copy;
}

// Whether `label` names Ctrl with `letter` in any language: one word for Ctrl (Ctrl, Strg ...),
// '+', the letter. Alt and Shift are the same word in the menus of every language the game has.
bool NamesCtrlWith(std::u16string_view label, uint32_t letter) {
  const size_t plus = label.find(u'+');
  if (plus == std::u16string_view::npos || plus == 0 || plus + 2 != label.size()) return false;
  const std::u16string_view modifier = label.substr(0, plus);
  if (modifier == u"Alt" || modifier == u"Shift") return false;
  for (char16_t unit : modifier) {
    if (unit == u' ' || unit == u'\t' || unit == u'\a') return false;
  }
  return label[plus + 1] == letter;
}

}  // namespace

void SetShortcutHost(ShortcutHost host) { currentHost.store(host); }

ShortcutHost CurrentShortcutHost() { return currentHost.load(); }

std::span<const BrowserShortcut> BrowserShortcuts() { return kBrowserShortcuts; }

std::u16string ItemTextForHost(std::u16string_view text, ShortcutHost host) {
  const size_t tab = text.find(u'\t');
  if (host == ShortcutHost::Desktop || tab == std::u16string_view::npos) {
    return std::u16string(text);
  }
  const std::u16string_view label = text.substr(tab + 1);
  for (const BrowserShortcut& shortcut : kBrowserShortcuts) {
    if (!NamesCtrlWith(label, shortcut.letter)) continue;
    std::u16string shown(text.substr(0, shortcut.shown.empty() ? tab : tab + 1));
    shown += shortcut.shown;
    return shown;
  }
  return std::u16string(text);
}

const MenuTemplate* MenuForHost(const MenuTemplate* menu) {
  if (menu == nullptr || CurrentShortcutHost() == ShortcutHost::Desktop) return menu;
  static std::mutex mutex;
  static auto* copies = new std::map<const MenuTemplate*, std::unique_ptr<HostMenu>>;
  std::lock_guard lock(mutex);
  std::unique_ptr<HostMenu>& copy = (*copies)[menu];
  if (!copy) copy = CopyForBrowser(*menu);
  return &copy->menu;
}

}  // namespace platform
