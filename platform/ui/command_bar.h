// The command bar's own state and layout, shared by its painter, its menu and its tests.
#pragma once

#include <vector>

#include "platform/commctrl.h"
#include "platform/ui/command_bar_keys.h"
#include "platform/ui/menu.h"

namespace platform::ui {

// One picture of the bar: a rectangle of a bitmap the bar owns.
struct BarImage {
  HBITMAP bitmap = nullptr;
  int x = 0;
  int width = 16;
  int height = 16;
};

enum class BarItemKind { MenuBar, Button, Separator };

struct BarItem {
  BarItemKind kind = BarItemKind::Button;
  TBBUTTON button{};
};

enum class Adornment { Help, Ok, Close };

// What the pen is on.
struct BarHit {
  enum Kind { None, Title, Button, Adornment } kind = None;
  int index = -1;  // pop-up, item (of `items`) or adornment (of `adornments`)
};

// Where everything is, in the bar's client pixels.
struct BarLayout {
  std::vector<RECT> items;       // one per entry of `items` (the menu bar's spans its titles)
  std::vector<RECT> titles;      // one per pop-up of the menu
  std::vector<RECT> adornments;  // one per entry of `adornments`
  int margin = 2;                // before the first entry and after the last adornment
  int entriesRight = 0;          // the right edge of the last entry
};

struct CommandBarState {
  HWND window = nullptr;
  HWND parent = nullptr;
  HFONT font = nullptr;      // titles and menu items
  HFONT boldFont = nullptr;  // the adornments' "?" and "OK"
  std::vector<HBITMAP> ownedBitmaps;
  std::vector<BarImage> images;
  std::vector<BarItem> items;  // buttons and separators, and at most one menu bar
  std::vector<MenuPopup> menu;
  std::vector<Adornment> adornments;  // left to right; the close button last
  // The pen on a button or adornment: shown pressed while the pen is inside it.
  BarHit pressed;
  bool pressedInside = false;
  // The title drawn highlighted (a pop-up open, or the keyboard on the bar); -1 for none.
  int hotTitle = -1;
  bool altAlone = false;          // Alt went down and nothing else since
  bool* menuLoopEnded = nullptr;  // set while a menu loop runs: the bar's end is told there
  HWND popupWindow = nullptr;     // the open pop-up, destroyed with the bar
};

// The state of a command bar, or nullptr when `bar` is not one.
CommandBarState* BarState(HWND bar);
// The command bar among the children of `window`, or NULL.
HWND FindCommandBar(HWND window);

// Where everything is: at the bar's own spacing, or closer on a bar too narrow for it.
BarLayout ComputeLayout(const CommandBarState& state);
BarHit HitTest(const CommandBarState& state, const BarLayout& layout, POINT point);
void PaintBar(HWND bar, CommandBarState& state);
// Draws picture `index` with its top left corner at (x, y); nothing for an unknown index.
void DrawBarImage(HDC hdc, const CommandBarState& state, int index, int x, int y);

// The standard pictures as one bitmap of 15 pictures of 16 by 16 side by side; magenta
// (kImageKey) is transparent.
HBITMAP CreateStandardImages();
inline constexpr int kStandardImageCount = 15;
inline constexpr COLORREF kImageKey = RGB(255, 0, 255);

// For tests: where things are. Bar rectangles are in the bar's client pixels; a button is
// counted among the TB_ADDBUTTONS entries; `which` is CMDBAR_HELP, CMDBAR_OK or 0 (close).
bool CommandBarButtonRect(HWND bar, int buttonIndex, RECT* rect);
bool CommandBarTitleRect(HWND bar, int popup, RECT* rect);
bool CommandBarAdornmentRect(HWND bar, DWORD which, RECT* rect);
// The open pop-up of `bar`, or NULL; and the screen rectangle of its item `item`.
HWND CommandBarOpenPopup(HWND bar);
bool CommandBarPopupItemRect(HWND bar, int item, RECT* screenRect);

}  // namespace platform::ui
