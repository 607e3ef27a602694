// Where the command bar puts its titles, buttons, separators and adornments, and what a point hits.
#include "platform/ui/command_bar.h"
#include "platform/ui/look.h"

namespace platform::ui {
namespace {

constexpr int kMargin = 2;            // before the first entry and after the last adornment
constexpr int kItemTop = 2;           // buttons and titles: 22 pixels from y 2
constexpr int kItemBottom = kCommandBarHeight - 2;
constexpr int kButtonWidth = 23;      // a 16-pixel picture with its pressed edge around it
constexpr int kSeparatorWidth = 6;
constexpr int kTitlePadding = 6;      // on each side of a pop-up title
constexpr int kAdornmentGap = 1;

int AdornmentWidth(Adornment adornment) {
  return adornment == Adornment::Ok ? kCaptionButtonWidth + 4 : kCaptionButtonWidth;
}

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

}  // namespace

BarLayout ComputeLayout(const CommandBarState& state) {
  BarLayout layout;
  RECT client{0, 0, 0, 0};
  GetClientRect(state.window, &client);
  int x = kMargin;
  for (const BarItem& item : state.items) {
    const int start = x;
    switch (item.kind) {
      case BarItemKind::MenuBar:
        for (const MenuPopup& popup : state.menu) {
          const int width = popup.titleWidth + 2 * kTitlePadding;
          layout.titles.push_back({x, kItemTop, x + width, kItemBottom});
          x += width;
        }
        break;
      case BarItemKind::Separator:
        x += item.button.iBitmap > 0 ? item.button.iBitmap : kSeparatorWidth;
        break;
      case BarItemKind::Button:
        x += kButtonWidth;
        break;
    }
    layout.items.push_back({start, kItemTop, x, kItemBottom});
  }
  // The adornments stand at the right edge, the close button outermost.
  int right = client.right - kMargin;
  layout.adornments.resize(state.adornments.size());
  for (size_t i = state.adornments.size(); i-- > 0;) {
    const int width = AdornmentWidth(state.adornments[i]);
    layout.adornments[i] = {right - width, kItemTop, right, kItemBottom};
    right -= width + kAdornmentGap;
  }
  return layout;
}

BarHit HitTest(const CommandBarState& state, const BarLayout& layout, POINT point) {
  BarHit hit;
  for (size_t i = 0; i < layout.adornments.size(); ++i) {
    if (Contains(layout.adornments[i], point)) return {BarHit::Adornment, static_cast<int>(i)};
  }
  // Entries hidden under the adornments take no taps.
  if (!layout.adornments.empty() && point.x >= layout.adornments.front().left - kMargin) {
    return hit;
  }
  for (size_t i = 0; i < layout.titles.size(); ++i) {
    if (Contains(layout.titles[i], point)) return {BarHit::Title, static_cast<int>(i)};
  }
  for (size_t i = 0; i < layout.items.size(); ++i) {
    if (state.items[i].kind == BarItemKind::Button && Contains(layout.items[i], point)) {
      return {BarHit::Button, static_cast<int>(i)};
    }
  }
  return hit;
}

// Test helpers: the same rectangles, looked up by what a test knows.

bool CommandBarButtonRect(HWND bar, int buttonIndex, RECT* rect) {
  const CommandBarState* state = BarState(bar);
  if (state == nullptr || rect == nullptr) return false;
  const BarLayout layout = ComputeLayout(*state);
  int seen = 0;
  for (size_t i = 0; i < state->items.size(); ++i) {
    if (state->items[i].kind == BarItemKind::MenuBar) continue;
    if (seen++ == buttonIndex) {
      *rect = layout.items[i];
      return true;
    }
  }
  return false;
}

bool CommandBarTitleRect(HWND bar, int popup, RECT* rect) {
  const CommandBarState* state = BarState(bar);
  if (state == nullptr || rect == nullptr) return false;
  const BarLayout layout = ComputeLayout(*state);
  if (popup < 0 || popup >= static_cast<int>(layout.titles.size())) return false;
  *rect = layout.titles[static_cast<size_t>(popup)];
  return true;
}

bool CommandBarAdornmentRect(HWND bar, DWORD which, RECT* rect) {
  const CommandBarState* state = BarState(bar);
  if (state == nullptr || rect == nullptr) return false;
  const Adornment wanted = which == CMDBAR_HELP ? Adornment::Help
                           : which == CMDBAR_OK ? Adornment::Ok
                                                : Adornment::Close;
  const BarLayout layout = ComputeLayout(*state);
  for (size_t i = 0; i < state->adornments.size(); ++i) {
    if (state->adornments[i] == wanted) {
      *rect = layout.adornments[i];
      return true;
    }
  }
  return false;
}

}  // namespace platform::ui
