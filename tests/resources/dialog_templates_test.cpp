// The game's five dialog templates as the module holds them: every control with its id, text,
// style and place, and each dialog's caption, size and font.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/resources.h"
#include "resources/resource_ids.h"

// The game's resource script (the device finds the program's resources by this name).
extern const ResourceTable ProgramResources;

namespace commands_test {
namespace {

// Every expected control carries both bits. The test compares whole style words, so they have to
// be part of each expected value.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// One control as the template should hold it. The id -1 is shared by several controls, two of them
// in the About dialog alone, so controls are matched by position in the list and not by id.
struct Control {
  std::u16string windowClass;
  int id;
  std::u16string text;  // for the icon: empty, with iconId set
  DWORD style;
  short x, y, cx, cy;
  // Non-zero makes the test compare the item's text pointer as a number. Such an item holds an
  // integer id where others point to characters; building a string from it would read memory at
  // address 105.
  uintptr_t iconId = 0;
};
struct Dialog {
  UINT id;
  std::u16string caption;
  short cx, cy;
  WORD points;
  std::vector<Control> controls;
};

// Ten rows of a name and a score, 8 units apart, names on even ids and scores on odd ones. Row 0
// has ids 1166 and 1167 at y 13; row 9 has 1184 and 1185 at y 85.
std::vector<Control> HighScoreControls() {
  std::vector<Control> controls;
  for (int k = 0; k < 10; ++k) {
    // Cast here because an int in the braces below would be a narrowing conversion to short, which
    // does not compile.
    const short y = static_cast<short>(13 + 8 * k);
    controls.push_back(
        {u"STATIC", 1166 + 2 * k, u"1234567890123456789012345678", kChild | SS_LEFT, 7, y, 78, 8});
    controls.push_back({u"STATIC", 1167 + 2 * k, u"999", kChild | SS_RIGHT, 90, y, 23, 8});
  }
  return controls;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Dialog>& Expected() {
  static const std::vector<Dialog> dialogs = {
      {105,
       u"About",
       152,
       117,
       8,
       {{u"STATIC", -1, u"Dravik for Windows CE", kChild | SS_LEFT, 45, 10, 100, 8},
        {u"STATIC", -1, u"", kChild | SS_ICON, 10, 10, 20, 20, 105},
        {u"STATIC", 1011, u"Version 0.1", kChild | SS_LEFT, 45, 20, 75, 8}}},
      {113,
       u"Options",
       144,
       60,  // the handheld's 47, grown for the added third box
       8,
       {{u"BUTTON", 1087, u"Sound effects", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 30, 7, 74, 16},
        {u"BUTTON", 1088, u"Animate piece movement", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 30, 20,
         102, 16},
        // An addition: the shapes on the balls.
        {u"BUTTON", 1089, u"Show shapes on the balls", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 30,
         33, 108, 16},
        // An addition in the room below the third: reading the board aloud.
        {u"BUTTON", 1090, u"Read the board aloud", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 30, 47,
         108, 13}}},
      {114,
       u"Statistics",
       114,
       38,
       10,
       {{u"STATIC", -1, u"Total games played :", kChild | SS_RIGHT, 8, 7, 74, 8},
        {u"STATIC", 1021, u"0", kChild | SS_LEFT, 86, 7, 21, 10},
        {u"STATIC", 1022, u"0", kChild | SS_LEFT, 86, 19, 21, 10},
        {u"STATIC", -1, u"Average score :", kChild | SS_RIGHT, 7, 19, 74, 8}}},
      {125, u"High Scores", 122, 111, 8, HighScoreControls()},
      {126,
       u"Congratulations",
       125,
       53,
       8,
       {{u"EDIT", 1086, u"", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 33, 111, 13},
        {u"STATIC", -1, u"You have a high score. Please enter your name.", kChild | SS_LEFT, 17, 7,
         99, 22}}},
  };
  return dialogs;
}

TEST(GameTemplates, EveryDialogHasTheControlsCaptionSizeAndFontItIsDrawnFrom) {
  // Only a key: the lookups below must use the same handle the table is registered under.
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x6D0000));
  platform::RegisterModuleResources(module, &ProgramResources);
  for (const Dialog& want : Expected()) {
    SCOPED_TRACE(want.id);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(want.id), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* got = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, found)));
    ASSERT_NE(got, nullptr);
    // Equality on the whole word, so an extra bit fails as well as a missing one.
    EXPECT_EQ(got->style,
              WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT);
    EXPECT_EQ(got->exStyle, WS_EX_CAPTIONOKBTN);
    EXPECT_EQ(std::u16string(got->caption), want.caption);
    EXPECT_EQ(got->cx, want.cx);
    EXPECT_EQ(got->cy, want.cy);
    EXPECT_EQ(std::u16string(got->fontFace), u"MS Sans Serif");
    EXPECT_EQ(got->fontPoints, want.points);
    // Ends the test on a different count, because the loop below takes its limit from the expected
    // list and indexes the template's items with it.
    ASSERT_EQ(got->itemCount, want.controls.size());
    for (size_t i = 0; i < want.controls.size(); ++i) {
      SCOPED_TRACE(i);
      const DialogItemTemplate& item = got->items[i];
      const Control& c = want.controls[i];
      EXPECT_EQ(std::u16string(item.windowClass), c.windowClass);
      EXPECT_EQ(item.id, c.id);
      if (c.iconId != 0) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(item.text), c.iconId);
      } else {
        EXPECT_EQ(std::u16string(item.text), c.text);
      }
      EXPECT_EQ(item.style, c.style);
      EXPECT_EQ(item.exStyle, 0u);
      EXPECT_EQ(item.x, c.x);
      EXPECT_EQ(item.y, c.y);
      EXPECT_EQ(item.cx, c.cx);
      EXPECT_EQ(item.cy, c.cy);
    }
  }
  // An id that has no dialog must give null.
  EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(106), RT_DIALOG), nullptr);
  platform::RegisterModuleResources(module, nullptr);
}

}  // namespace
}  // namespace commands_test
