// The text of a single-line edit field and its caret: typing, deleting and moving, pair-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::ui::dialogs {

// The caret is an index into `text` that never falls between the halves of a surrogate pair.
struct EditText {
  std::u16string text;
  size_t caret = 0;
  char16_t pendingHigh = 0;  // the first half of a pair typed, waiting for its second half
};

// Replaces the text (any text, kept as given) and puts the caret at its end.
void SetEditText(EditText& edit, std::u16string text);
// Types one character: a UTF-16 unit (a pair arrives as two), or a code point above U+FFFF.
// Control characters and an unpaired half are not text and change nothing. True if changed.
bool TypeCharacter(EditText& edit, uint32_t character);
// Backspace: removes the character before the caret. True if the text changed.
bool DeleteBackward(EditText& edit);
// Delete: removes the character after the caret. True if the text changed.
bool DeleteForward(EditText& edit);
// Left, Right, Home, End. True if the caret moved.
bool MoveCaretLeft(EditText& edit);
bool MoveCaretRight(EditText& edit);
bool MoveCaretHome(EditText& edit);
bool MoveCaretEnd(EditText& edit);
// Puts the caret at `index` (clamped to the text, moved off the middle of a pair).
void PlaceCaret(EditText& edit, size_t index);
// The index of the character boundary before / after `index` (0 / size at the ends).
size_t PreviousBoundary(const std::u16string& text, size_t index);
size_t NextBoundary(const std::u16string& text, size_t index);

}  // namespace platform::ui::dialogs
