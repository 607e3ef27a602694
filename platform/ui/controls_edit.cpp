// The EDIT control: one line of any text with a border, a caret and automatic horizontal scrolling.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/device_control.h"
#include "platform/internal/backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/controls_edit_text.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/look.h"

namespace platform::ui::dialogs {
namespace {

constexpr int kPadding = 2;  // pixels between the border and the text

struct EditState {
  EditText edit;
  DWORD style = 0;
  HFONT font = nullptr;
  bool focused = false;
  int scroll = 0;  // pixels of text hidden left of the view
};

PerWindow<EditState>& Edits() {
  static PerWindow<EditState> table;
  return table;
}

// Tells the device that the field took the keyboard or lost it, with where it lies.
void TellTextEntry(HWND hwnd, bool focused) {
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return;
  RECT where{};
  GetWindowRect(hwnd, &where);
  backend->TextEntry(focused, where);
}

// Measures text in the field's font.
class Measure {
 public:
  explicit Measure(HFONT font) : hdc_(CreateCompatibleDC(nullptr)) {
    if (hdc_ != nullptr && font != nullptr) previous_ = SelectObject(hdc_, font);
  }
  ~Measure() {
    if (hdc_ == nullptr) return;
    if (previous_ != nullptr) SelectObject(hdc_, previous_);
    DeleteDC(hdc_);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  // The width of the first `count` units of `text`.
  int Width(const std::u16string& text, size_t count) const {
    if (hdc_ == nullptr || count == 0) return 0;
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc_, text.data(), static_cast<int>(count), &size);
    return size.cx;
  }

 private:
  HDC hdc_;
  HGDIOBJ previous_ = nullptr;
};

// The text's view inside the padding, in client pixels (the border, with WS_BORDER, lies
// outside the client area).
RECT ViewRect(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT view{client.left + kPadding, client.top, client.right - kPadding, client.bottom};
  if (view.right < view.left) view.right = view.left;
  if (view.bottom < view.top) view.bottom = view.top;
  return view;
}

// Scrolls so that the caret can be seen: a caret past the right edge is brought to it, one
// past the left edge to a quarter of the view, and no room is wasted after the text's end.
void KeepCaretVisible(HWND hwnd, EditState& state) {
  const RECT view = ViewRect(hwnd);
  const int width = std::max<int>(1, view.right - view.left);
  const Measure measure(state.font);
  const int caretX = measure.Width(state.edit.text, state.edit.caret);
  const int textWidth = measure.Width(state.edit.text, state.edit.text.size());
  if ((state.style & ES_AUTOHSCROLL) == 0) {
    state.scroll = 0;
    return;
  }
  if (caretX < state.scroll) state.scroll = std::max(0, caretX - width / 4);
  if (caretX > state.scroll + width - 1) state.scroll = caretX - width + 1;
  state.scroll = std::max(0, std::min(state.scroll, textWidth + 1 - width));
}

void Paint(HWND hwnd, const EditState& state) {
  PAINTSTRUCT paint{};
  HDC hdc = BeginPaint(hwnd, &paint);
  if (hdc == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  FillColour(hdc, client, kFaceLight);
  const RECT view = ViewRect(hwnd);
  const int width = view.right - view.left;
  const int height = view.bottom - view.top;
  // The text is drawn off screen into the view's own picture, so that what scrolls out of
  // the view is cut exactly at its edges.
  HDC memory = width > 0 && height > 0 ? CreateCompatibleDC(hdc) : nullptr;
  HBITMAP picture = memory != nullptr ? CreateCompatibleBitmap(hdc, width, height) : nullptr;
  if (picture != nullptr) {
    HGDIOBJ previousBitmap = SelectObject(memory, picture);
    const RECT all{0, 0, width, height};
    FillColour(memory, all, kFaceLight);
    const Measure measure(state.font);
    const int textWidth = measure.Width(state.edit.text, state.edit.text.size());
    const RECT line{-state.scroll, 0, -state.scroll + textWidth + 16, height};
    const COLORREF colour = IsWindowEnabled(hwnd) ? kText : kFaceShadow;
    DrawLabel(memory, state.font, state.edit.text.c_str(), line,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, colour);
    if (state.focused) {
      const int caretX = measure.Width(state.edit.text, state.edit.caret) - state.scroll;
      TEXTMETRICW metrics{};
      HGDIOBJ previousFont = state.font != nullptr ? SelectObject(memory, state.font) : nullptr;
      GetTextMetricsW(memory, &metrics);
      if (previousFont != nullptr) SelectObject(memory, previousFont);
      const int caretHeight = std::min<int>(height, std::max<LONG>(1, metrics.tmHeight));
      const int top = (height - caretHeight) / 2;
      FillColour(memory, RECT{caretX, top, caretX + 1, top + caretHeight}, kText);
    }
    BitBlt(hdc, view.left, view.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previousBitmap);
    DeleteObject(picture);
  }
  if (memory != nullptr) DeleteDC(memory);
  EndPaint(hwnd, &paint);
  PaintControlBorder(hwnd);
}

// After the text changed: the window manager's copy follows, the view follows the caret, the
// field is repainted and the parent hears of it (last: the parent may end the dialog).
void TextChanged(HWND hwnd, EditState& state) {
  DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.edit.text.c_str()));
  KeepCaretVisible(hwnd, state);
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, EN_CHANGE);
}

void CaretMoved(HWND hwnd, EditState& state) {
  KeepCaretVisible(hwnd, state);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The character boundary nearest to client x.
size_t IndexAt(HWND hwnd, const EditState& state, int x) {
  const RECT view = ViewRect(hwnd);
  const int target = x - view.left + state.scroll;
  const Measure measure(state.font);
  const std::u16string& text = state.edit.text;
  size_t best = 0;
  int bestDistance = std::abs(target);
  for (size_t i = NextBoundary(text, 0); i <= text.size() && i > 0;) {
    const int distance = std::abs(measure.Width(text, i) - target);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
    if (i == text.size()) break;
    i = NextBoundary(text, i);
  }
  return best;
}

LRESULT KeyDown(HWND hwnd, EditState& state, WPARAM key) {
  switch (key) {
    case VK_LEFT:
      if (MoveCaretLeft(state.edit)) CaretMoved(hwnd, state);
      return 0;
    case VK_RIGHT:
      if (MoveCaretRight(state.edit)) CaretMoved(hwnd, state);
      return 0;
    case VK_HOME:
      if (MoveCaretHome(state.edit)) CaretMoved(hwnd, state);
      return 0;
    case VK_END:
      if (MoveCaretEnd(state.edit)) CaretMoved(hwnd, state);
      return 0;
    case VK_BACK:  // only here, never as WM_CHAR 8, so one press removes one character
      if (DeleteBackward(state.edit)) TextChanged(hwnd, state);
      return 0;
    case VK_DELETE:
      if (DeleteForward(state.edit)) TextChanged(hwnd, state);
      return 0;
    default:
      return 0;
  }
}

LRESULT Handle(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_KEYDOWN:
      return KeyDown(hwnd, state, wParam);
    case WM_CHAR:
      if (TypeCharacter(state.edit, static_cast<uint32_t>(wParam))) TextChanged(hwnd, state);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      PlaceCaret(state.edit,
                 IndexAt(hwnd, state, static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam)))));
      CaretMoved(hwnd, state);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state.focused = message == WM_SETFOCUS;
      TellTextEntry(hwnd, state.focused);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      SetEditText(state.edit, text != nullptr ? text : u"");
      TextChanged(hwnd, state);
      return TRUE;
    }
    case EM_SETSEL: {
      // No selection here: the caret goes to the end of the range (-1: the end of the text).
      const auto end = static_cast<intptr_t>(lParam);
      PlaceCaret(state.edit, end < 0 ? state.edit.text.size() : static_cast<size_t>(end));
      CaretMoved(hwnd, state);
      return 0;
    }
    case EM_GETSEL: {
      const auto caret = static_cast<DWORD>(state.edit.caret);
      if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = caret;
      if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = caret;
      return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(caret), static_cast<WORD>(caret)));
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    LPCWSTR text = nullptr;
    EditState& state = CreateState(Edits(), hwnd, lParam, text);
    if (text != nullptr) SetEditText(state.edit, text);
    return 0;
  }
  EditState* state = Edits().Find(hwnd);
  if (state == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    if (state->focused) TellTextEntry(hwnd, false);
    Edits().Erase(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (message != WM_SETTEXT) {
    LRESULT result = 0;
    if (HandleTextMessage(hwnd, state->edit.text, message, wParam, lParam, result)) return result;
  }
  LRESULT result = 0;
  if (HandleFontMessage(hwnd, state->font, message, wParam, lParam, result)) {
    // Another font measures the text anew: keep the caret in view.
    if (message == WM_SETFONT) KeepCaretVisible(hwnd, *state);
    return result;
  }
  return Handle(hwnd, *state, message, wParam, lParam);
}

int EditCaretPixel(HWND hwnd) {
  EditState* state = Edits().Find(hwnd);
  if (state == nullptr) return -1;
  return Measure(state->font).Width(state->edit.text, state->edit.caret);
}

int EditScrollPixel(HWND hwnd) {
  EditState* state = Edits().Find(hwnd);
  return state == nullptr ? -1 : state->scroll;
}

int EditViewWidth(HWND hwnd) {
  EditState* state = Edits().Find(hwnd);
  if (state == nullptr) return -1;
  const RECT view = ViewRect(hwnd);
  return view.right - view.left;
}

}  // namespace platform::ui::dialogs
