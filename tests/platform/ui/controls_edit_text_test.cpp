// The edit field's text and caret: typing, deleting and moving over any text, pairs kept whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls_edit_text.h"

namespace {

using platform::ui::dialogs::EditText;

enum class Act { Left, Right, Home, End, Back, Delete };

// One row of the table: the start state, the keys pressed in order, and the state they must leave.
// Both carets count UTF-16 units, not characters, so the end of u"a" + kPair + u"b" is 4, not 3.
struct Case {
  const char* name;
  std::u16string text;
  size_t caret;
  std::vector<Act> acts;
  std::u16string wantText;
  size_t wantCaret;
};

// There is no default branch, so a compiler that checks switches over enums can point out an Act
// added without its call here.
void Apply(EditText& edit, Act act) {
  using namespace platform::ui::dialogs;
  switch (act) {
    case Act::Left:
      MoveCaretLeft(edit);
      break;
    case Act::Right:
      MoveCaretRight(edit);
      break;
    case Act::Home:
      MoveCaretHome(edit);
      break;
    case Act::End:
      MoveCaretEnd(edit);
      break;
    case Act::Back:
      DeleteBackward(edit);
      break;
    case Act::Delete:
      DeleteForward(edit);
      break;
  }
}

// U+1F600 is the pair D83D DE00: two units, one character.
const std::u16string kPair = u"\U0001F600";

// The last row chains two keys: from caret 3, Left goes to 2, then Back removes the unit before
// it, leaving two letters and the caret at 1.
TEST(EditText, EveryEditingKey) {
  const Case cases[] = {
      {"left twice", u"abcdef", 6, {Act::Left, Act::Left}, u"abcdef", 4},
      {"left stops at the start", u"ab", 0, {Act::Left}, u"ab", 0},
      {"right stops at the end", u"ab", 2, {Act::Right}, u"ab", 2},
      {"home then right", u"abc", 3, {Act::Home, Act::Right}, u"abc", 1},
      {"end", u"abc", 0, {Act::End}, u"abc", 3},
      {"backspace mid-text", u"abcdef", 4, {Act::Back}, u"abcef", 3},
      {"backspace at the start", u"abc", 0, {Act::Back}, u"abc", 0},
      {"delete mid-text", u"abcdef", 2, {Act::Delete}, u"abdef", 2},
      {"delete at the end", u"abc", 3, {Act::Delete}, u"abc", 3},
      {"left over a pair", u"a" + kPair + u"b", 3, {Act::Left}, u"a" + kPair + u"b", 1},
      {"right over a pair", u"a" + kPair + u"b", 1, {Act::Right}, u"a" + kPair + u"b", 3},
      {"backspace removes a whole pair", u"a" + kPair + u"b", 3, {Act::Back}, u"ab", 1},
      {"delete removes a whole pair", u"a" + kPair + u"b", 1, {Act::Delete}, u"ab", 1},
      {"cyrillic", u"\u041F\u0440\u0438", 3, {Act::Left, Act::Back}, u"\u041F\u0438", 1},
  };
  for (const Case& c : cases) {
    EditText edit;
    // The fields are set directly because SetEditText leaves the caret at the end, and the rows
    // must start anywhere. A row's start caret should therefore not lie inside a pair.
    edit.text = c.text;
    edit.caret = c.caret;
    for (Act act : c.acts) Apply(edit, act);
    EXPECT_EQ(edit.text, c.wantText) << c.name;
    EXPECT_EQ(edit.caret, c.wantCaret) << c.name;
  }
}

TEST(EditText, TypingKeepsPairsWholeAndIgnoresWhatIsNoText) {
  using namespace platform::ui::dialogs;
  EditText edit;
  // The loop hands over the pair as two separate calls, D83D then DE00. Four units go in, hence
  // the caret at 4.
  for (char16_t unit : std::u16string(u"\u03A9 ") + kPair) TypeCharacter(edit, unit);
  EXPECT_EQ(edit.text, u"\u03A9 " + kPair);
  EXPECT_EQ(edit.caret, 4u);

  // A second half without a first, a first half followed by no second, control characters.
  EXPECT_FALSE(TypeCharacter(edit, 0xDE00));
  // This first half stays pending, so the next call decides its fate.
  EXPECT_FALSE(TypeCharacter(edit, 0xD83D));
  EXPECT_TRUE(TypeCharacter(edit, u'x'));  // the lone first half is dropped
  // Backspace, tab, return, escape and delete as characters, then the first number past the
  // Unicode range, which ends at 10FFFF.
  for (uint32_t c : {0x08u, 0x09u, 0x0Du, 0x1Bu, 0x7Fu, 0x110000u})
    EXPECT_FALSE(TypeCharacter(edit, c));
  EXPECT_EQ(edit.text, u"\u03A9 " + kPair + u"x");

  // A code point above U+FFFF given whole becomes its pair.
  PlaceCaret(edit, 0);
  EXPECT_TRUE(TypeCharacter(edit, 0x1F600));
  EXPECT_EQ(edit.text.substr(0, 2), kPair);
  EXPECT_EQ(edit.caret, 2u);
}

TEST(EditText, TheCaretNeverSplitsAPair) {
  using namespace platform::ui::dialogs;
  EditText edit;
  SetEditText(edit, u"a" + kPair);
  EXPECT_EQ(edit.caret, 3u);
  // An index inside a pair moves down to the pair's start, here from 2 to 1, and one past the end
  // is cut to the length, here from 99 to 3.
  PlaceCaret(edit, 2);  // between the halves
  EXPECT_EQ(edit.caret, 1u);
  PlaceCaret(edit, 99);
  EXPECT_EQ(edit.caret, 3u);
}

}  // namespace
