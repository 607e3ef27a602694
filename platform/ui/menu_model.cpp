// The menu as the command bar keeps it: texts with their mnemonics, and finding items.
#include "platform/ui/menu.h"

namespace platform::ui {

char16_t MnemonicKey(char16_t ch) {
  if (ch >= u'a' && ch <= u'z') return static_cast<char16_t>(ch - u'a' + u'A');
  // Latin-1 small letters (except the division sign and y with diaeresis) sit 0x20 above
  // their capitals.
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return static_cast<char16_t>(ch - 0x20);
  return ch;
}

MnemonicText ParseMnemonic(const char16_t* text) {
  MnemonicText result;
  if (text == nullptr) return result;
  for (const char16_t* p = text; *p != 0; ++p) {
    if (*p == u'&') {
      if (p[1] == u'&') {
        result.shown.push_back(u'&');
        ++p;
        continue;
      }
      if (p[1] == 0) break;  // a lone '&' at the end marks nothing
      if (result.mnemonic < 0) {
        result.mnemonic = static_cast<int>(result.shown.size());
        result.key = MnemonicKey(p[1]);
      }
      continue;
    }
    result.shown.push_back(*p);
  }
  return result;
}

void ParseItemText(const char16_t* text, MenuItem& item) {
  item.text = MnemonicText{};
  item.shortcut.clear();
  item.shortcutFlushRight = false;
  if (text == nullptr) return;
  std::u16string label;
  const char16_t* p = text;
  for (; *p != 0 && *p != u'\t' && *p != u'\a'; ++p) label.push_back(*p);
  item.text = ParseMnemonic(label.c_str());
  if (*p == 0) return;
  item.shortcutFlushRight = *p == u'\a';
  item.shortcut = ParseMnemonic(p + 1).shown;
}

int NextChoosable(const MenuPopup& popup, int start, int step) {
  const int count = static_cast<int>(popup.items.size());
  if (count == 0) return -1;
  int index = ((start % count) + count) % count;
  for (int tried = 0; tried < count; ++tried) {
    if (IsChoosable(popup.items[static_cast<size_t>(index)])) return index;
    index = ((index + step) % count + count) % count;
  }
  return -1;
}

int ItemByMnemonic(const MenuPopup& popup, char16_t key) {
  if (key == 0) return -1;
  for (size_t i = 0; i < popup.items.size(); ++i) {
    const MenuItem& item = popup.items[i];
    if (IsChoosable(item) && item.text.key == key) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform::ui
