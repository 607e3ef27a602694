// The message box: its buttons by key and pen, its owner, its layout and its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/strings.h"
#include "tests/platform/ui/dialog_fixture.h"

namespace dialog_test {
namespace {

// Message boxes are answered from within here: a test gives Script its steps before opening the
// box, because MessageBoxW returns only once the box has closed. The steps run while that call
// waits, act through the device's keys and pen, and store what they see in locals captured by
// reference, which the expectations after the call read. A step that uses box or Button() needs
// Note() to have run for the box now open, as the handle of an earlier box stays in the field
// after that box is gone.
class MessageBoxes : public DialogTest {
 protected:
  // Whatever is in front counts as the box unless it is main, so null means that main, or no
  // window, is in front.
  HWND Box() const { return GetForegroundWindow() != main ? GetForegroundWindow() : nullptr; }
  HWND Button(int id) const { return GetDlgItem(box, id); }
  void Note() { box = Box(); }
  HWND box = nullptr;
};

TEST_F(MessageBoxes, EnterChoosesTheFocusedButtonFirstTheFirstAndEscapeTheSafeOne) {
  const struct {
    const char* name;
    UINT type;
    // Pressed in order within one step, so an earlier key must leave the box open: Tab moves from
    // Yes to No, and Enter then gives IDNO.
    std::vector<UINT> keys;
    int want;
  } cases[] = {
      {"OK, Enter", MB_OK, {VK_RETURN}, IDOK},
      {"OK, Escape", MB_OK, {VK_ESCAPE}, IDOK},
      {"Yes/No, Enter", MB_YESNO, {VK_RETURN}, IDYES},
      {"Yes/No, Escape", MB_YESNO, {VK_ESCAPE}, IDNO},
      {"Yes/No, Tab then Enter", MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
      {"Yes/No, space on the focused Yes", MB_YESNO, {VK_SPACE}, IDYES},
      {"OK/Cancel, Escape", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
  };
  for (const auto& c : cases) {
    Script({[&] {
      for (UINT key : c.keys) device.PressKey(key);
    }});
    EXPECT_EQ(MessageBoxW(main, u"Are you sure?", u"Dravik", c.type), c.want) << c.name;
  }
}

TEST_F(MessageBoxes, ButtonsAreDrawnPressedWhileThePenIsOnThemAndActWhenLifted) {
  LRESULT whileDown = 0;
  Script({
      [&] {
        Note();
        const POINT p = Centre(Button(IDNO));
        device.PenDown(p.x, p.y);
      },
      [&] {
        // BM_GETSTATE has to be asked before the pen moves on, since the pressed look lasts only
        // while the pen is on the button.
        whileDown = SendMessageW(Button(IDNO), BM_GETSTATE, 0, 0);
        const POINT p = Centre(Button(IDYES));
        device.PenMove(p.x, p.y);  // slid onto Yes: lifting there chooses nothing
        device.PenUp(p.x, p.y);
      },
      [&] {
        // This tap finds a button only if the box outlived the slide; had lifting over Yes
        // counted, the answer would already be IDYES.
        const POINT p = Centre(Button(IDNO));
        device.Tap(p.x, p.y);
      },
  });
  EXPECT_EQ(
      MessageBoxW(main, u"Are you sure you want to reset the high scores?", u"Dravik", MB_YESNO),
      IDNO);
  // The state also carries other bits, such as focus, so the pushed bit is masked out: 0x000C &
  // 0x0004 is non-zero.
  EXPECT_NE(whileDown & BST_PUSHED, 0);
}

TEST_F(MessageBoxes, WithAnOwnerTheOwnerWaitsWithoutOneNothingIsDisabled) {
  // Starts as TRUE so that the EXPECT_FALSE below fails if the step never runs.
  BOOL ownerEnabled = TRUE;
  Script({[&] {
    ownerEnabled = IsWindowEnabled(main);
    // The point lies on main, away from the centred box, so a tap that got past the disabled owner
    // would show in mainTaps.
    device.Tap(3, 3);
    device.PressKey(VK_RETURN);
  }});
  EXPECT_EQ(MessageBoxW(main, u"Game Over", u"Dravik", MB_OK), IDOK);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(mainTaps, 0);
  EXPECT_TRUE(IsWindowEnabled(main));

  // No owner: the main window still takes taps, and the box stays in front of it.
  Script({
      [&] {
        Note();
        // The first box left this FALSE, so the later EXPECT_TRUE holds only if this step has
        // written it.
        ownerEnabled = IsWindowEnabled(main);
        device.Tap(3, 3);
      },
      [&] {
        EXPECT_TRUE(IsWindowVisible(box));
        const POINT p = Centre(Button(IDYES));
        device.Tap(p.x, p.y);
      },
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"Are you sure you want to reset the game statistics?", u"Dravik",
                        MB_YESNO),
            IDYES);
  EXPECT_TRUE(ownerEnabled);
  // The count runs over both boxes: 0 from the tap while main was disabled, then 1 from the tap
  // while it was not.
  EXPECT_EQ(mainTaps, 1);
}

TEST_F(MessageBoxes, TheBoxIsCentredAndItsTextWrapped) {
  const std::u16string longText =
      u"The quick brown fox jumps over the lazy dog, and then it jumps over the lazy dog again, "
      u"because one jump was never going to be enough for a fox of its ambition.";
  RECT frame{}, text{};
  std::u16string caption(64, u'\0');
  Script({[&] {
    Note();
    frame = ScreenRect(box);
    // Takes the first child to be the text, so the box must create or order its label ahead of its
    // buttons.
    HWND label = GetWindow(box, GW_CHILD);
    text = ScreenRect(label);
    // GetWindowTextW returns the length without the terminator, so the 64 units shrink to 5 for
    // "Error" and the comparison sees no trailing nulls.
    caption.resize(static_cast<size_t>(GetWindowTextW(box, caption.data(), 64)));
    device.PressKey(VK_RETURN);
  }});
  MessageBoxW(main, longText.c_str(), nullptr, MB_OK);
  EXPECT_EQ(caption, u"Error");  // the device's caption when none is given
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Halves are rounded down as the division does: a box 301 wide would start at (640 - 301) / 2 =
  // 169.
  EXPECT_EQ(frame.left, (640 - width) / 2);
  EXPECT_EQ(frame.top, (480 - height) / 2);
  // The limit is two thirds of the screen's width in whole pixels, 1280 / 3 = 426.
  EXPECT_LE(text.right - text.left, 640 * 2 / 3);
  EXPECT_GT(text.bottom - text.top, 30);  // several lines
}

TEST_F(MessageBoxes, ABoxThatGoesAwayUnansweredAnswersAsEscapeWould) {
  // Posted, not sent, so that main handles it from the box's own loop. Being disabled keeps input
  // from main but not posted messages, and the box goes when its owner is destroyed.
  Script({[&] { PostMessageW(main, WM_CLOSE, 0, 0); }});
  EXPECT_EQ(MessageBoxW(main, u"Are you sure?", u"Dravik", MB_YESNO), IDNO);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(MessageBoxes, AnOwnerThatIsNoWindowStillShowsTheBox) {
  Script({[&] {
    Note();
    EXPECT_NE(box, nullptr);
    device.PressKey(VK_RETURN);
  }});
  EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242)),
                        u"Unable to create menu bar", u"ERROR", MB_OK),
            IDOK);
}

TEST_F(MessageBoxes, EveryBoxTheGameShowsHasItsCaptionButtonsAndOwner) {
  const struct {
    bool owned;
    const char16_t* text;
    const char16_t* caption;
    UINT type;
    std::vector<std::u16string> labels;  // of IDOK, or of IDYES and IDNO
    int answer;                          // to Enter
  } cases[] = {
      {false, u"Error in computing path", u"ERROR", MB_OK, {u"OK"}, IDOK},
      {true, u"Game Over", u"Dravik", 0, {u"OK"}, IDOK},
      {true, u"Unable to load pegcards.dll", u"Dravik", MB_OK, {u"OK"}, IDOK},
      {true, u"Unable to create menu bar", u"ERROR", MB_OK, {u"OK"}, IDOK},
      {false,
       u"Are you sure you want to reset the high scores?",
       u"Dravik",
       MB_YESNO,
       {u"Yes", u"No"},
       IDYES},
      {false,
       u"Are you sure you want to reset the game statistics?",
       u"Dravik",
       MB_YESNO,
       {u"Yes", u"No"},
       IDYES},
      {true, u"Unable to create About Box", u"ERROR", MB_OK, {u"OK"}, IDOK},
  };
  for (const auto& c : cases) {
    // Narrows unit by unit, which loses nothing because the texts in the table are plain ASCII.
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).c_str());
    std::u16string caption, text;
    std::vector<std::u16string> labels;
    BOOL mainEnabled = FALSE;
    Script({[&] {
      Note();
      // Room for 79 units and the terminator; the longest text here has 51. A longer one would be
      // cut and fail the comparison.
      WCHAR buffer[80] = {};
      GetWindowTextW(box, buffer, 80);
      caption = buffer;
      GetWindowTextW(GetWindow(box, GW_CHILD), buffer, 80);
      text = buffer;
      // A plain comparison is enough as no case adds icon or default-button flags; type 0 equals
      // MB_OK and takes the IDOK branch.
      for (int id : c.type == MB_YESNO ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK}) {
        GetDlgItemTextW(box, id, buffer, 80);
        labels.push_back(buffer);
      }
      mainEnabled = IsWindowEnabled(main);
      device.PressKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBoxW(c.owned ? main : nullptr, c.text, c.caption, c.type), c.answer);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(labels, c.labels);
    // Main is disabled exactly when it owns the box. The BOOL is compared with FALSE first, since
    // any non-zero value means true.
    EXPECT_EQ(mainEnabled != FALSE, !c.owned);
    EXPECT_TRUE(IsWindowEnabled(main));
  }
}

// The device writes its buttons in the thread's UI language, by the language alone, and in
// English for a language it does not carry; the box grows to hold longer words.
TEST_F(MessageBoxes, TheButtonsAreWrittenInThePlayersLanguage) {
  const struct {
    const char* name;
    LANGID language;
    UINT type;
    std::vector<int> ids;
    std::vector<std::u16string> labels;
  } cases[] = {
      {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MB_YESNO, {IDYES, IDNO},
       {u"Yes", u"No"}},
      {"German", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), MB_YESNO, {IDYES, IDNO},
       {u"Ja", u"Nein"}},
      {"Brazilian Portuguese", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN),
       MB_YESNO, {IDYES, IDNO}, {u"Sim", u"N\u00E3o"}},
      {"Russian", MAKELANGID(LANG_RUSSIAN, SUBLANG_NEUTRAL), MB_YESNO, {IDYES, IDNO},
       {u"\u0414\u0430", u"\u041D\u0435\u0442"}},
      {"Dutch, OK and Cancel", MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH), MB_OKCANCEL,
       {IDOK, IDCANCEL}, {u"OK", u"Annuleren"}},
      {"Japanese, which the device lacks", MAKELANGID(0x11, 0x01), MB_YESNO, {IDYES, IDNO},
       {u"Yes", u"No"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the box opens, as the buttons get their words when it is made.
    SetThreadUILanguage(c.language);
    std::vector<std::u16string> labels;
    std::vector<bool> whole;
    Script({[&] {
      Note();
      for (int id : c.ids) {
        WCHAR buffer[40] = {};
        GetDlgItemTextW(box, id, buffer, 40);
        labels.push_back(buffer);
        HWND button = GetDlgItem(box, id);
        RECT client{};
        GetClientRect(button, &client);
        HDC hdc = GetDC(button);
        // A fresh DC holds the default font, so without the button's own font the width measured
        // would not be that of the label drawn.
        SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(hdc, buffer, lstrlenW(buffer), &size);
        ReleaseDC(button, hdc);
        whole.push_back(size.cx <= client.right);
      }
      // Escape closes both kinds of box in the table, with IDNO or IDCANCEL; the answer itself is
      // not checked here.
      device.PressKey(VK_ESCAPE);
    }});
    MessageBoxW(main, u"Sure?", u"Dravik", c.type);
    // Drops the case's language before anything else in this thread opens a box.
    SetThreadUILanguage(0);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(whole, std::vector<bool>(c.ids.size(), true));
  }
}

// A window that reports a failure while it is being created, owning the box, as the game's
// main window does when its menu bar cannot be made.
LRESULT ReportingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    MessageBoxW(hwnd, u"Unable to create menu bar", u"ERROR", MB_OK);
    // Zero lets the creation continue; -1 would destroy the window and make CreateWindowExW return
    // null.
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(MessageBoxes, ABoxOwnedByAWindowBeingCreatedLetsTheCreationGoOn) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &ReportingProc;
  windowClass.lpszClassName = u"ReportingWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  std::u16string caption(16, u'\0');
  BOOL ownerEnabled = TRUE;
  Script({[&] {
    Note();
    caption.resize(static_cast<size_t>(GetWindowTextW(box, caption.data(), 16)));
    // The owner is asked of the box because window below has no value yet: this step runs before
    // CreateWindowExW returns.
    HWND owner = GetWindow(box, GW_OWNER);
    // A box without an owner counts as enabled, so it fails the EXPECT_FALSE below instead of
    // passing unnoticed.
    ownerEnabled = owner != nullptr ? IsWindowEnabled(owner) : TRUE;
    device.PressKey(VK_RETURN);
  }});
  // WM_CREATE is sent during this call, so the box opens, runs the script and closes before the
  // handle comes back.
  HWND window = CreateWindowExW(0, u"ReportingWindow", u"Dravik", WS_VISIBLE, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(caption, u"ERROR");
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_TRUE(IsWindowVisible(window));
  DestroyWindow(window);
}

}  // namespace
}  // namespace dialog_test
