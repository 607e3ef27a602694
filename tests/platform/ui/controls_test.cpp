// The standard controls by pen and keyboard: check boxes, statics, and the edit field.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/dialog_fixture.h"

namespace dialog_test {
namespace {

using platform::ui::dialogs::EditCaretPixel;
using platform::ui::dialogs::EditScrollPixel;
using platform::ui::dialogs::EditViewWidth;

class Controls : public DialogTest {
 protected:
  // The caret's index in the name field.
  DWORD Caret() {
    DWORD caret = 0;
    SendMessageW(Control(IDC_NAME), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    return caret;
  }
  void ExpectCaretVisible(const char* when) {
    HWND edit = Control(IDC_NAME);
    const int x = EditCaretPixel(edit) - EditScrollPixel(edit);
    EXPECT_GE(x, 0) << when;
    EXPECT_LT(x, EditViewWidth(edit)) << when;
  }
};

// The device hears when the name field takes the keyboard and where it lies (a phone's page
// opens its keyboard over it), and when the field loses it, by a tap elsewhere or as the box
// goes: never left believing a field that has gone still has it.
TEST_F(Controls, TheDeviceIsToldWhenTheFieldTakesAndLosesTheKeyboard) {
  RECT field{};
  std::vector<platform::TextEntryChange> onTheField;
  std::vector<platform::TextEntryChange> offTheField;
  Script({
      [&] {
        GetWindowRect(Control(IDC_NAME), &field);
        TapControl(IDC_SOUND);
      },
      [&] { TapControl(IDC_NAME); },
      [&] {
        onTheField = device.TextEntries();
        TapControl(IDC_SOUND);
      },
      [&] {
        offTheField = device.TextEntries();
        TapControl(IDC_NAME);
      },
      [&] { device.PressKey(VK_ESCAPE); },
  });
  EXPECT_EQ(Run(ShowcaseTemplate()), IDCANCEL);
  ASSERT_FALSE(onTheField.empty());
  EXPECT_TRUE(onTheField.back().focused);
  EXPECT_EQ(onTheField.back().where.left, field.left);
  EXPECT_EQ(onTheField.back().where.top, field.top);
  EXPECT_EQ(onTheField.back().where.right, field.right);
  EXPECT_EQ(onTheField.back().where.bottom, field.bottom);
  ASSERT_EQ(offTheField.size(), onTheField.size() + 1);
  EXPECT_FALSE(offTheField.back().focused);
  // Every change told, taken and lost in turn, ending lost with the box gone.
  const std::vector<platform::TextEntryChange>& all = device.TextEntries();
  ASSERT_FALSE(all.empty());
  for (size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i].focused, all[i - 1].focused) << i;
  EXPECT_FALSE(all.back().focused);
}

TEST_F(Controls, ATapTogglesACheckBoxAndNothingElseAnswersOneOnAStatic) {
  std::vector<int> sound;
  HWND focusAfterStatic = nullptr;
  HWND soundBox = nullptr;
  Script({
      [&] {
        EXPECT_EQ(SendMessageW(Control(IDC_SOUND), BM_GETCHECK, 0, 0), LRESULT{BST_UNCHECKED});
        TapControl(IDC_SOUND);
      },
      [&] {
        sound.push_back(static_cast<int>(SendMessageW(Control(IDC_SOUND), BM_GETCHECK, 0, 0)));
        TapControl(IDC_SOUND);
      },
      [&] {
        sound.push_back(static_cast<int>(SendMessageW(Control(IDC_SOUND), BM_GETCHECK, 0, 0)));
        commands.clear();
        TapControl(IDC_LEVEL);  // a static: no command, no focus, no change
      },
      [&] {
        focusAfterStatic = GetFocus();
        soundBox = Control(IDC_SOUND);
        device.PressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDCANCEL);
  EXPECT_EQ(sound, (std::vector<int>{BST_CHECKED, BST_UNCHECKED}));
  EXPECT_EQ(focusAfterStatic, soundBox);  // still where the tap on the box put it
  EXPECT_EQ(commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(Controls, ACheckBoxActsOnlyWhenThePenIsLiftedOnIt) {
  LRESULT stateWhileDown = 0;
  LRESULT checkAfterSlideOff = -1;
  Script({
      [&] {
        const POINT p = Centre(Control(IDC_ANIMATE));
        device.PenDown(p.x, p.y);
      },
      [&] {
        stateWhileDown = SendMessageW(Control(IDC_ANIMATE), BM_GETSTATE, 0, 0);
        const RECT r = ScreenRect(Dialog());
        device.PenMove(r.left + 3, r.bottom - 3);
        device.PenUp(r.left + 3, r.bottom - 3);
      },
      [&] {
        checkAfterSlideOff = SendMessageW(Control(IDC_ANIMATE), BM_GETCHECK, 0, 0);
        device.PressKey(VK_SPACE);  // the focus went to the box with the pen
      },
      [&] {
        EXPECT_EQ(SendMessageW(Control(IDC_ANIMATE), BM_GETCHECK, 0, 0), LRESULT{BST_CHECKED});
        device.PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDOK);
  EXPECT_NE(stateWhileDown & BST_PUSHED, 0);
  EXPECT_EQ(checkAfterSlideOff, LRESULT{BST_UNCHECKED});
}

// A held space bar sends its key again and again (each repeat with bit 30 set): the box
// toggles at the first press alone, and again at the next press after the key came up.
TEST_F(Controls, AHeldSpaceBarTogglesACheckBoxOnce) {
  std::vector<LRESULT> checks;
  auto check = [&] { checks.push_back(SendMessageW(Control(IDC_SOUND), BM_GETCHECK, 0, 0)); };
  Script({
      [&] {
        SetFocus(Control(IDC_SOUND));
        device.KeyDown(VK_SPACE);
      },
      [&] {
        check();
        for (int repeat = 0; repeat < 5; ++repeat) device.KeyDown(VK_SPACE);
      },
      [&] {
        check();
        device.KeyUp(VK_SPACE);
      },
      [&] {
        check();
        device.KeyDown(VK_SPACE);
        device.KeyDown(VK_SPACE);
        device.KeyUp(VK_SPACE);
      },
      [&] {
        check();
        device.PressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDCANCEL);
  EXPECT_EQ(checks, (std::vector<LRESULT>{BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_UNCHECKED}));
}

TEST_F(Controls, SetCheckKnowsTickedAndClearOnly) {
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    SendDlgItemMessageW(hwnd, IDC_SOUND, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageW(hwnd, IDC_ANIMATE, BM_SETCHECK, 5, 0);
    EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_SOUND), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_ANIMATE), BST_CHECKED);
    CheckDlgButton(hwnd, IDC_SOUND, BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_SOUND), BST_UNCHECKED);
    EndDialog(hwnd, 7);
    return TRUE;
  };
  EXPECT_EQ(Run(OptionsTemplate()), 7);
}

TEST_F(Controls, ATapPlacesTheEditCaret) {
  DWORD atStart = 99;
  DWORD atEnd = 99;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message == WM_INITDIALOG) SetDlgItemTextW(hwnd, IDC_NAME, u"Anna");
    return std::nullopt;
  };
  Script({
      [&] {
        EXPECT_EQ(GetFocus(), Control(IDC_NAME));  // the first tab stop
        const RECT r = ScreenRect(Control(IDC_NAME));
        device.Tap(r.left + 2, (r.top + r.bottom) / 2);
      },
      [&] {
        atStart = Caret();
        const RECT r = ScreenRect(Control(IDC_NAME));
        device.Tap(r.right - 3, (r.top + r.bottom) / 2);  // past the text's end
      },
      [&] {
        atEnd = Caret();
        device.PressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(NameEntryTemplate()), IDCANCEL);
  EXPECT_EQ(atStart, 0u);
  EXPECT_EQ(atEnd, 4u);
}

TEST_F(Controls, TheEditTakesAnyTextAndEveryEditingKey) {
  const std::u16string greeting =
      u"\u03A9\u03BC\u03AD\u03B3\u03B1 \u041F\u0440\u0438\u0432\u0435\u0442";
  const std::u16string pair = u"\U0001F600";
  std::u16string typed, afterKeys;
  Script({
      [&] { device.Type(greeting + pair); },
      [&] {
        typed = TextOf(IDC_NAME);
        // Left over the pair, Backspace the 'т', Home, Delete the 'Ω', End, Backspace the pair.
        device.PressKey(VK_LEFT);
        device.PressKey(VK_BACK);
        device.PressKey(VK_HOME);
        device.PressKey(VK_DELETE);
        device.PressKey(VK_END);
        device.PressKey(VK_BACK);
        device.PressKey(VK_RIGHT);  // at the end already
        device.Type(u"!");
      },
      [&] {
        afterKeys = TextOf(IDC_NAME);
        device.PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(Run(NameEntryTemplate()), IDOK);
  EXPECT_EQ(typed, greeting + pair);
  EXPECT_EQ(afterKeys, u"\u03BC\u03AD\u03B3\u03B1 \u041F\u0440\u0438\u0432\u0435!");
}

TEST_F(Controls, TextLongerThanTheFieldScrollsToKeepTheCaretInView) {
  const std::u16string longName(80, u'W');
  int scrolledAtEnd = -1;
  Script({
      [&] { device.Type(longName); },
      [&] {
        scrolledAtEnd = EditScrollPixel(Control(IDC_NAME));
        ExpectCaretVisible("after typing");
        device.PressKey(VK_HOME);
      },
      [&] {
        EXPECT_EQ(EditScrollPixel(Control(IDC_NAME)), 0);
        ExpectCaretVisible("at home");
        for (int i = 0; i < 40; ++i) device.PressKey(VK_RIGHT);
      },
      [&] {
        ExpectCaretVisible("forty to the right");
        device.PressKey(VK_END);
        for (int i = 0; i < 70; ++i) device.PressKey(VK_BACK);
      },
      [&] {
        // Ten letters fit: the view comes back to the start, nothing wasted after the end.
        EXPECT_EQ(EditScrollPixel(Control(IDC_NAME)), 0);
        ExpectCaretVisible("after deleting");
        device.PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(Run(NameEntryTemplate()), IDOK);
  EXPECT_GT(scrolledAtEnd, 0);
}

TEST_F(Controls, SettingAStaticsTextRepaintsIt) {
  uint32_t before = 0, after = 0;
  auto inkIn = [&](HWND control) {
    const RECT r = ScreenRect(control);
    uint32_t dark = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) dark += Pixel(x, y) != 0xC0C0C0u ? 1 : 0;
    }
    return dark;
  };
  Script({
      [&] {
        before = inkIn(Control(IDC_LEVEL));
        SetWindowTextW(Control(IDC_LEVEL), u"888888");
        PostMessageW(Dialog(), WM_NULL, 0, 0);
      },
      [&] {
        after = inkIn(Control(IDC_LEVEL));
        device.PressKey(VK_ESCAPE);
      },
  });
  Run(OptionsTemplate());
  EXPECT_GT(before, 0u);
  EXPECT_GT(after, before * 3);
}

}  // namespace
}  // namespace dialog_test
