// Screenshots of a dialog and of a message box, saved in the build folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/message_box.h"
#include "tests/platform/ui/dialog_fixture.h"

namespace dialog_test {
namespace {

// The constructor runs before each test's body, so the folder is there when SavePng writes to its
// relative path. create_directories accepts a folder that already exists, so the tests can run in
// any order.
class Screenshots : public DialogTest {
 protected:
  Screenshots() { std::filesystem::create_directories("screenshots"); }
};

TEST_F(Screenshots, ADialogWithEveryKindOfControl) {
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    // The check mark is set before the dialog is first shown, so the picture has a checked box.
    // The handler still returns nullopt for this message, giving no answer of its own.
    if (message == WM_INITDIALOG) CheckDlgButton(hwnd, IDC_SOUND, BST_CHECKED);
    return std::nullopt;
  };
  Script({
      [&] { TapControl(IDC_NAME); },  // the caret into the name field
      [&] {
        EXPECT_TRUE(device.SavePng("screenshots/dialog.png"));
        device.PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(Run(ShowcaseTemplate()), IDOK);
}

TEST_F(Screenshots, OptionsWithTheFocusOnACheckBox) {
  Script({
      [&] { device.PressKey(VK_TAB); },  // to "Animate piece movement"
      [&] {
        EXPECT_TRUE(device.SavePng("screenshots/options.png"));
        device.PressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDCANCEL);
}

TEST_F(Screenshots, TheNameEntryWithTextLongerThanItsField) {
  // Typing and saving are separate steps, which lets the field scroll and repaint before the
  // picture is taken. The last character lies outside the 16-bit range and arrives as a surrogate
  // pair.
  Script({
      [&] { device.Type(u"Wolfgang Amadeus Mozart of Salzburg \U0001F600"); },
      [&] {
        EXPECT_TRUE(device.SavePng("screenshots/name_entry.png"));
        device.PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(Run(NameEntryTemplate()), IDOK);
}

TEST_F(Screenshots, AYesNoMessageBox) {
  Script({
      [&] {
        const RECT no = ScreenRect(GetDlgItem(GetForegroundWindow(), IDNO));
        // The pen stays down across the end of this step, so the next step saves the button in its
        // pressed look. Lifting at the same point then completes the press and gives IDNO.
        device.PenDown((no.left + no.right) / 2, (no.top + no.bottom) / 2);  // No drawn pressed
      },
      [&] {
        EXPECT_TRUE(device.SavePng("screenshots/message_box.png"));
        const RECT no = ScreenRect(GetDlgItem(GetForegroundWindow(), IDNO));
        device.PenUp((no.left + no.right) / 2, (no.top + no.bottom) / 2);
      },
  });
  EXPECT_EQ(
      MessageBoxW(nullptr, u"Are you sure you want to reset the high scores?", u"Dravik", MB_YESNO),
      IDNO);
}

}  // namespace
}  // namespace dialog_test
