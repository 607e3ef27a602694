// Inside the standard controls: their classes, the per-window table and what tests may ask.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/dialogs.h"
#include "platform/types.h"

namespace platform::ui::dialogs {

inline constexpr char16_t kStaticClass[] = u"STATIC";
inline constexpr char16_t kButtonClass[] = u"BUTTON";
inline constexpr char16_t kEditClass[] = u"EDIT";

// Static messages for the icon of an SS_ICON control (which then takes the icon's size).
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;

// Registers STATIC, BUTTON and EDIT (a class that exists already is left as it is).
void RegisterControlClasses();
// The canonical class name for a template's class (u"static", atom 0x82, ...), or the name
// (or atom) itself when it is none of the three; NULL for NULL.
LPCWSTR StandardClassName(LPCWSTR className);

// The window procedures.
LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Whether `hwnd` is a push button (Enter then presses it rather than the default button).
bool IsPushButton(HWND hwnd);

// For tests: where the edit field's caret and its view lie, in pixels from the start of the
// text (-1 when `hwnd` is no edit field).
int EditCaretPixel(HWND hwnd);
int EditScrollPixel(HWND hwnd);
// The width of the edit field's text area in pixels (-1 when `hwnd` is no edit field).
int EditViewWidth(HWND hwnd);

// The state each control keeps, found by its window; made at WM_CREATE, gone at WM_DESTROY.
template <typename State>
class PerWindow {
 public:
  State* Find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  State& Make(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return *slot;
  }
  void Erase(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// At WM_CREATE (`lParam` its CREATESTRUCTW): the control's state made afresh in `table` with
// the window's style; `text` is set to the window text it was created with, nullptr when none
// (or a resource id in its place).
template <typename State>
State& CreateState(PerWindow<State>& table, HWND hwnd, LPARAM lParam, LPCWSTR& text) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  State& state = table.Make(hwnd);
  state.style = static_cast<DWORD>(create->style);
  text =
      create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName) ? create->lpszName : nullptr;
  return state;
}

// The text messages every control answers from its own copy of the text (kept in step with
// the window manager's): WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH. True when `message` was one
// of them; the answer is in `result`.
bool HandleTextMessage(HWND hwnd, std::u16string& text, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT& result);
// The font and enable messages every control answers the same way: WM_SETFONT (stored in
// `font`, repainted when asked), WM_GETFONT, WM_ENABLE (repainted). True when `message` was
// one of them; the answer is in `result`.
bool HandleFontMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT& result);
// Copies at most count - 1 units of `text` and a null to `buffer`, never half of a surrogate
// pair; returns the units copied.
int CopyTextOut(const std::u16string& text, LPWSTR buffer, int count);
// Sends WM_COMMAND with the control's id and `code` to its parent.
void NotifyParent(HWND control, WORD code);

}  // namespace platform::ui::dialogs
