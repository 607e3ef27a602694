// The text of a single-line edit field and its caret: typing, deleting and moving, pair-safe.
#include "platform/ui/controls_edit_text.h"

#include <algorithm>
#include <utility>

namespace platform::ui::dialogs {
namespace {

bool IsHigh(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether `index` lies between the two halves of a pair.
bool InsidePair(const std::u16string& text, size_t index) {
  return index > 0 && index < text.size() && IsHigh(text[index - 1]) && IsLow(text[index]);
}

void Insert(EditText& edit, const char16_t* units, size_t count) {
  edit.text.insert(edit.text.begin() + static_cast<std::ptrdiff_t>(edit.caret), units,
                   units + count);
  edit.caret += count;
}

}  // namespace

size_t PreviousBoundary(const std::u16string& text, size_t index) {
  index = std::min(index, text.size());
  if (index == 0) return 0;
  --index;
  if (InsidePair(text, index)) --index;
  return index;
}

size_t NextBoundary(const std::u16string& text, size_t index) {
  if (index >= text.size()) return text.size();
  ++index;
  if (InsidePair(text, index)) ++index;
  return index;
}

void SetEditText(EditText& edit, std::u16string text) {
  edit.text = std::move(text);
  edit.caret = edit.text.size();
  edit.pendingHigh = 0;
}

void PlaceCaret(EditText& edit, size_t index) {
  index = std::min(index, edit.text.size());
  if (InsidePair(edit.text, index)) --index;
  edit.caret = index;
  edit.pendingHigh = 0;
}

bool TypeCharacter(EditText& edit, uint32_t character) {
  if (IsHigh(character)) {
    edit.pendingHigh = static_cast<char16_t>(character);  // an earlier lone half is dropped
    return false;
  }
  const char16_t high = edit.pendingHigh;
  edit.pendingHigh = 0;
  if (IsLow(character)) {
    if (high == 0) return false;
    const char16_t pair[2] = {high, static_cast<char16_t>(character)};
    Insert(edit, pair, 2);
    return true;
  }
  if (character < 0x20 || character == 0x7F || character > 0x10FFFF) return false;
  if (character > 0xFFFF) {
    const uint32_t v = character - 0x10000;
    const char16_t pair[2] = {static_cast<char16_t>(0xD800 + (v >> 10)),
                              static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    Insert(edit, pair, 2);
    return true;
  }
  const char16_t unit = static_cast<char16_t>(character);
  Insert(edit, &unit, 1);
  return true;
}

bool DeleteBackward(EditText& edit) {
  edit.pendingHigh = 0;
  if (edit.caret == 0) return false;
  const size_t start = PreviousBoundary(edit.text, edit.caret);
  edit.text.erase(start, edit.caret - start);
  edit.caret = start;
  return true;
}

bool DeleteForward(EditText& edit) {
  edit.pendingHigh = 0;
  if (edit.caret >= edit.text.size()) return false;
  const size_t end = NextBoundary(edit.text, edit.caret);
  edit.text.erase(edit.caret, end - edit.caret);
  return true;
}

bool MoveCaretLeft(EditText& edit) {
  const size_t before = edit.caret;
  PlaceCaret(edit, PreviousBoundary(edit.text, edit.caret));
  return edit.caret != before;
}

bool MoveCaretRight(EditText& edit) {
  const size_t before = edit.caret;
  PlaceCaret(edit, NextBoundary(edit.text, edit.caret));
  return edit.caret != before;
}

bool MoveCaretHome(EditText& edit) {
  const size_t before = edit.caret;
  PlaceCaret(edit, 0);
  return edit.caret != before;
}

bool MoveCaretEnd(EditText& edit) {
  const size_t before = edit.caret;
  PlaceCaret(edit, edit.text.size());
  return edit.caret != before;
}

}  // namespace platform::ui::dialogs
