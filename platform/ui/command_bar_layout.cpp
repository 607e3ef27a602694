// Where the command bar puts its titles, buttons, separators and adornments, and what a point hits.
#include "platform/ui/command_bar.h"
#include "platform/ui/look.h"

namespace platform::ui {
namespace {

constexpr int kItemTop = 2;  // buttons and titles: 22 pixels from y 2
constexpr int kItemBottom = kCommandBarHeight - 2;

// The gaps and widths of the bar's entries.
struct BarSpacing {
  int margin;        // before the first entry and after the last adornment
  int separator;     // a separator of no width of its own
  int button;        // a 16-pixel picture with its pressed edge around it
  int titlePadding;  // on each side of a pop-up title
  int adornmentGap;
  int okExtra;  // the OK button is this much wider than the other adornments
};

// The bar's own spacing, and the closer one of a screen too narrow for it (a phone held
// upright), where every entry still shows whole beside the adornments.
constexpr BarSpacing kSpacing{
    .margin = 2, .separator = 6, .button = 23, .titlePadding = 6, .adornmentGap = 1, .okExtra = 4};
constexpr BarSpacing kPackedSpacing{
    .margin = 1, .separator = 2, .button = 20, .titlePadding = 3, .adornmentGap = 0, .okExtra = 0};

int AdornmentWidth(Adornment adornment, const BarSpacing& spacing) {
  return adornment == Adornment::Ok ? kCaptionButtonWidth + spacing.okExtra : kCaptionButtonWidth;
}

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

BarLayout LayOut(const CommandBarState& state, const BarSpacing& spacing, int clientRight) {
  BarLayout layout;
  layout.margin = spacing.margin;
  int x = spacing.margin;
  for (const BarItem& item : state.items) {
    const int start = x;
    switch (item.kind) {
      case BarItemKind::MenuBar:
        for (const MenuPopup& popup : state.menu) {
          const int width = popup.titleWidth + 2 * spacing.titlePadding;
          layout.titles.push_back({x, kItemTop, x + width, kItemBottom});
          x += width;
        }
        break;
      case BarItemKind::Separator:
        x += item.button.iBitmap > 0 ? item.button.iBitmap : spacing.separator;
        break;
      case BarItemKind::Button:
        x += spacing.button;
        break;
    }
    layout.items.push_back({start, kItemTop, x, kItemBottom});
  }
  layout.entriesRight = x;
  // The adornments stand at the right edge, the close button outermost.
  int right = clientRight - spacing.margin;
  layout.adornments.resize(state.adornments.size());
  for (size_t i = state.adornments.size(); i-- > 0;) {
    const int width = AdornmentWidth(state.adornments[i], spacing);
    layout.adornments[i] = {right - width, kItemTop, right, kItemBottom};
    right -= width + spacing.adornmentGap;
  }
  return layout;
}

// Every entry lies whole left of the adornments, clear of the strip where taps go to none.
bool EntriesClearOfAdornments(const BarLayout& layout) {
  return layout.adornments.empty() ||
         layout.entriesRight <= layout.adornments.front().left - layout.margin;
}

}  // namespace

BarLayout ComputeLayout(const CommandBarState& state) {
  RECT client{0, 0, 0, 0};
  GetClientRect(state.window, &client);
  BarLayout layout = LayOut(state, kSpacing, client.right);
  if (!EntriesClearOfAdornments(layout)) layout = LayOut(state, kPackedSpacing, client.right);
  return layout;
}

BarHit HitTest(const CommandBarState& state, const BarLayout& layout, POINT point) {
  BarHit hit;
  for (size_t i = 0; i < layout.adornments.size(); ++i) {
    if (Contains(layout.adornments[i], point)) return {BarHit::Adornment, static_cast<int>(i)};
  }
  // Entries hidden under the adornments take no taps.
  if (!layout.adornments.empty() && point.x >= layout.adornments.front().left - layout.margin) {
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
