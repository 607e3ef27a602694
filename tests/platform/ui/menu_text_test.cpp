// A pop-up menu's item texts as the menu resources have them: what follows a tab stands in a
// column of its own, what follows \a ends at the pop-up's right margin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/gdi.h"
#include "platform/module/shortcut_labels.h"
#include "platform/resources.h"
#include "platform/ui/command_bar_draw.h"
#include "platform/ui/look.h"
#include "platform/ui/menu.h"
#include "platform/window.h"

namespace {

using platform::ui::MenuItem;
using platform::ui::MenuPopup;
using platform::ui::PopupView;

MenuItem Item(UINT id, const char16_t* text) {
  MenuItem item;
  item.id = id;
  platform::ui::ParseItemText(text, item);
  return item;
}

// The first and last column of `rect` holding text ink, from `from` on; -1 if none.
struct Ink {
  int first = -1;
  int last = -1;
};
Ink InkOf(const platform::Surface& screen, const RECT& rect, int from) {
  Ink ink;
  for (int x = from; x < rect.right; ++x) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      // Black text, smoothed at its edges, on the light grey face.
      const COLORREF c = platform::ColourFromPixel(screen.Row(y)[x]);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) > 3 * 96) continue;
      if (ink.first < 0) ink.first = x;
      ink.last = x;
    }
  }
  return ink;
}

TEST(MenuText, ATabsTextStandsInAColumnAndABellsEndsAtTheRightMargin) {
  platform::HeadlessDevice device;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = u"MenuTextOwner";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND owner = CreateWindowExW(0, u"MenuTextOwner", u"", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                               nullptr, nullptr, nullptr);
  MenuPopup popup;
  popup.items = {Item(1, u"&Alpha\tCtrl+A"), Item(2, u"A much longer item\tF5"),
                 Item(3, u"&Right\aX"), Item(4, u"Plain")};
  PopupView view;
  view.popup = &popup;
  view.font = platform::ui::CreateUiFont(false);
  HWND window = platform::ui::CreatePopupWindow(owner, &view, POINT{10, 10});
  ASSERT_NE(window, nullptr);
  device.PumpMessages();
  const platform::Surface& screen = device.Screen();
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::vector<RECT> rows;
  for (const RECT& r : view.itemRects) {
    rows.push_back({r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y});
  }
  ASSERT_EQ(rows.size(), 4u);
  const int column = view.shortcutColumn + origin.x;

  // The texts before the tabs end before the column; the shortcuts start in it, together.
  const Ink longLabel =
      InkOf(screen, RECT{rows[1].left, rows[1].top, column, rows[1].bottom}, rows[1].left);
  ASSERT_GE(longLabel.last, 0);
  EXPECT_LT(longLabel.last, column);
  const Ink first = InkOf(screen, rows[0], column);
  const Ink second = InkOf(screen, rows[1], column);
  ASSERT_GE(first.first, 0);
  ASSERT_GE(second.first, 0);
  EXPECT_LE(first.first - column, 2);
  EXPECT_LE(second.first - column, 2);
  // Nothing of "Alpha" reaches the column: the gap between is empty.
  EXPECT_EQ(InkOf(screen, RECT{rows[0].left, rows[0].top, column, rows[0].bottom},
                  InkOf(screen, rows[0], rows[0].left).first + 40)
                .first,
            -1);
  // The \a text ends at the right margin (where the widest tab text, "Ctrl+A", ends too),
  // not in the column.
  const Ink right = InkOf(screen, rows[2], column);
  ASSERT_GE(right.last, 0);
  EXPECT_GT(right.first, column + 10);
  EXPECT_GT(right.last, second.last);
  EXPECT_LE(std::abs(right.last - first.last), 1);
  EXPECT_GE(right.last, rows[2].right - 16 - 3);
  EXPECT_LT(right.last, rows[2].right - 16 + 1);
  // An item without either has nothing in the column.
  EXPECT_EQ(InkOf(screen, rows[3], column).first, -1);

  DestroyWindow(window);
  DestroyWindow(owner);
  DeleteObject(view.font);
}

}  // namespace

namespace {

TEST(MenuText, ThePageNamesItsOwnKeysForTheShortcutsTheBrowserTakes) {
  using platform::ShortcutHost;
  const struct {
    const char16_t* text;
    std::u16string desktop, browser;
  } cases[] = {
      {u"&New\tCtrl+N", u"&New\tCtrl+N", u"&New\tF2"},
      {u"&Exit\tCtrl+Q", u"&Exit\tCtrl+Q", u"&Exit"},  // the browser keeps it: no key shown
      {u"&How to Play\tF1", u"&How to Play\tF1", u"&How to Play\tF1"},
      {u"&Options...", u"&Options...", u"&Options..."},
      {u"Ctrl+N", u"Ctrl+N", u"Ctrl+N"},                          // no tab: no shortcut
      {u"&Open\tCtrl+N2", u"&Open\tCtrl+N2", u"&Open\tCtrl+N2"},  // the whole label only
      {u"E&xit\aCtrl+Q", u"E&xit\aCtrl+Q", u"E&xit\aCtrl+Q"},
      // The keys by their letter, whatever the language calls Ctrl.
      {u"&Neues Spiel\tStrg+N", u"&Neues Spiel\tStrg+N", u"&Neues Spiel\tF2"},
      {u"B&eenden\tStrg+Q", u"B&eenden\tStrg+Q", u"B&eenden"},
      {u"&Nouvelle partie\tCtrl+N", u"&Nouvelle partie\tCtrl+N", u"&Nouvelle partie\tF2"},
      {u"&Neu\tAlt+N", u"&Neu\tAlt+N", u"&Neu\tAlt+N"},     // Alt is not Ctrl
      {u"&Neu\tStrg+M", u"&Neu\tStrg+M", u"&Neu\tStrg+M"},  // another letter
      {u"&Neu\tStrg+Umschalt+N", u"&Neu\tStrg+Umschalt+N", u"&Neu\tStrg+Umschalt+N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ItemTextForHost(c.text, ShortcutHost::Desktop), c.desktop);
    EXPECT_EQ(platform::ItemTextForHost(c.text, ShortcutHost::Browser), c.browser);
  }
}

TEST(MenuText, AMenuLoadedInThePageNamesThePagesKeys) {
  const MenuItemTemplate game[] = {
      {1, u"&New\tCtrl+N", MF_STRING},
      {0, nullptr, MF_SEPARATOR},
      {2, u"&Exit\tCtrl+Q", MF_STRING | MF_GRAYED},
  };
  const MenuItemTemplate help[] = {{3, u"&How to Play\tF1", MF_STRING}};
  const MenuPopupTemplate popups[] = {{u"&Game", game, 3}, {u"&Help", help, 1}};
  const MenuTemplate bar = {popups, 2};
  const MenuResource menus[] = {{101, &bar}};
  const ResourceTable table = {nullptr, 0, nullptr, 0, nullptr, 0, menus, 1, nullptr, 0};
  const auto instance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7A0000));
  platform::RegisterModuleResources(instance, &table);
  auto load = [instance] {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(101), RT_MENU);
    return static_cast<const MenuTemplate*>(LockResource(LoadResource(instance, found)));
  };
  EXPECT_EQ(load(), &bar);  // on the desktop, the program's own
  platform::SetShortcutHost(platform::ShortcutHost::Browser);
  const MenuTemplate* shown = load();
  platform::SetShortcutHost(platform::ShortcutHost::Desktop);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown, &bar);
  ASSERT_EQ(shown->popupCount, 2u);
  EXPECT_EQ(std::u16string(shown->popups[0].title), u"&Game");
  ASSERT_EQ(shown->popups[0].itemCount, 3u);
  EXPECT_EQ(std::u16string(shown->popups[0].items[0].text), u"&New\tF2");
  EXPECT_EQ(shown->popups[0].items[1].text, nullptr);
  EXPECT_EQ(shown->popups[0].items[1].flags, MF_SEPARATOR);
  EXPECT_EQ(std::u16string(shown->popups[0].items[2].text), u"&Exit");
  EXPECT_EQ(shown->popups[0].items[2].flags, MF_STRING | MF_GRAYED);
  EXPECT_EQ(shown->popups[0].items[2].id, 2u);
  EXPECT_EQ(std::u16string(shown->popups[1].items[0].text), u"&How to Play\tF1");
  // The program's own menu is left as it is.
  EXPECT_EQ(std::u16string(game[0].text), u"&New\tCtrl+N");
  platform::RegisterModuleResources(instance, nullptr);
}

}  // namespace
