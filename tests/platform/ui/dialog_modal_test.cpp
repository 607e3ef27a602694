// Modal dialogs: the owner held off, nesting, timers and paints going on, the keyboard, the
// caption's buttons, and the ways a dialog ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/message_box.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/dialog_fixture.h"

namespace dialog_test {
namespace {

using Modal = DialogTest;

// What SendMessageW to a dialog returns: for a message its procedure handled, the
// DWL_MSGRESULT word it set; for the colour messages and WM_INITDIALOG, the procedure's own
// value; for one it left alone, the default handling's.
TEST_F(Modal, ADialogsResultIsItsMsgResultWordWhereThePlatformSaysSo) {
  // One row is one message sent to the dialog. The procedure stores `msgResult` in every row,
  // including rows that expect it to be ignored, so the value that comes back shows which source
  // was used. The static colours row stores 1234 and returns 0x5678, and 0x5678 must come back.
  // The WM_USER + 9 row stores 99 and returns FALSE, and the default handling's 0 must come back.
  struct Case {
    const char* what;
    UINT message;
    INT_PTR procedureReturns;
    LONG_PTR msgResult;
    LRESULT expected;
  };
  const Case cases[] = {
      {"a message of the game's own", WM_USER + 7, TRUE, 1234, 1234},
      {"handled with the word left at 0", WM_USER + 8, TRUE, 0, 0},
      {"the default id, answered by the procedure", DM_GETDEFID, TRUE,
       MAKELPARAM(IDC_SOUND, DC_HASDEFID), MAKELPARAM(IDC_SOUND, DC_HASDEFID)},
      {"left alone: the default handling's", WM_USER + 9, FALSE, 99, 0},
      {"a static's colours: the brush itself", WM_CTLCOLORSTATIC, 0x5678, 1234, 0x5678},
      {"the dialog's own colours", 0x0136 /* WM_CTLCOLORDLG */, 0x4321, 1234, 0x4321},
      {"an edit field's colours", 0x0133 /* WM_CTLCOLOREDIT */, 0x2468, 1234, 0x2468},
  };
  // Null outside the loop below, so the messages of creating and closing the dialog pass through
  // the handler untouched.
  const Case* current = nullptr;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (current == nullptr || message != current->message) return std::nullopt;
    SetWindowLongPtrW(hwnd, DWL_MSGRESULT, current->msgResult);
    return current->procedureReturns;
  };
  // The steps run while Run is blocked in the dialog's own loop, so they have to be set before it,
  // and the last one must end the dialog or Run would not return.
  Script({
      [&] {
        for (const Case& c : cases) {
          current = &c;
          EXPECT_EQ(SendMessageW(Dialog(), c.message, 0, 0), c.expected) << c.what;
        }
        current = nullptr;
        device.PressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDCANCEL);
}

TEST_F(Modal, TheOwnerTakesNoInputWhileTheDialogRunsAndIsRestoredAfter) {
  BOOL ownerEnabled = TRUE;
  Script({
      [&] {
        // Read while the dialog is up, because by the time Run returns the owner has been enabled
        // again.
        ownerEnabled = IsWindowEnabled(main);
        device.Tap(5, 5);  // on the main window, outside the dialog
      },
      [&] { device.PressKey(VK_ESCAPE); },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDCANCEL);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(mainTaps, 0);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(IsWindow(dialogs.back()));

  // An owner that was disabled before stays so.
  EnableWindow(main, FALSE);
  Script({[&] { device.PressKey(VK_ESCAPE); }});
  Run(OptionsTemplate());
  // The dialog puts back the state it found and doesn't simply enable the owner.
  EXPECT_FALSE(IsWindowEnabled(main));
}

TEST_F(Modal, ADialogOpensAMessageBoxFromItsProcedure) {
  struct Seen {
    BOOL main, dialog;
  };
  // One entry with the box open, then one after it has closed. The expected pairs (main, dialog)
  // are (disabled, disabled) and (disabled, enabled): closing the box frees only its own owner,
  // the dialog, while the main window waits for the dialog itself to end.
  std::vector<Seen> seen;
  int answer = 0;
  handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_SOUND) {
      // This call runs a second loop inside the dialog's procedure. The second step therefore runs
      // before it returns, and the third after `answer` has been set.
      answer = MessageBoxW(hwnd, u"Play sounds?", u"Dravik", MB_YESNO);
      return TRUE;
    }
    return std::nullopt;
  };
  Script({
      [&] { TapControl(IDC_SOUND); },
      [&] {
        seen.push_back({IsWindowEnabled(main), IsWindowEnabled(Dialog())});
        EXPECT_NE(GetForegroundWindow(), Dialog());  // the box is in front
        device.PressKey(VK_RETURN);                  // Yes, the first button
      },
      [&] {
        seen.push_back({IsWindowEnabled(main), IsWindowEnabled(Dialog())});
        device.PressKey(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(OptionsTemplate()), IDCANCEL);
  EXPECT_EQ(answer, IDYES);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].main);
  EXPECT_FALSE(seen[0].dialog);
  EXPECT_FALSE(seen[1].main);
  EXPECT_TRUE(seen[1].dialog);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Modal, TheMainWindowsTimerAndPaintsGoOnUnderADialogAndAMessageBox) {
  SetTimer(main, 1, 50, nullptr);
  std::vector<std::function<void()>> steps;
  // Each step moves the clock by exactly one timer period, so ten steps give ten ticks. Paints are
  // checked only as a minimum, since other causes may add some.
  for (int i = 0; i < 10; ++i) steps.push_back([&] { device.Advance(50); });
  steps.push_back([&] { device.PressKey(VK_ESCAPE); });
  Script(steps);
  const int paintsBefore = mainPaints;
  Run(NameEntryTemplate());
  EXPECT_EQ(mainTicks, 10);
  EXPECT_GE(mainPaints - paintsBefore, 10);

  // The ten clock steps are used again and only the closing key changes. The timer is still set,
  // so ten more ticks under the message box bring the count from 10 to 20.
  steps.back() = [&] { device.PressKey(VK_RETURN); };
  Script(steps);
  EXPECT_EQ(MessageBoxW(main, u"Game Over", u"Dravik", 0), IDOK);
  EXPECT_EQ(mainTicks, 20);
  KillTimer(main, 1);
}

TEST_F(Modal, EnterIsOkAndEscapeIsCancelWhereverTheFocusIs) {
  const struct {
    UINT key;
    int focusId;  // 0: the first tab stop
    INT_PTR want;
  } cases[] = {
      {VK_RETURN, 0, IDOK},
      {VK_ESCAPE, 0, IDCANCEL},
      {VK_RETURN, IDC_ANIMATE, IDOK},
      {VK_ESCAPE, IDC_ANIMATE, IDCANCEL},
  };
  for (const auto& c : cases) {
    Script({[&] {
      if (c.focusId != 0) SetFocus(Control(c.focusId));
      device.PressKey(c.key);
    }});
    EXPECT_EQ(Run(OptionsTemplate()), c.want) << "key " << c.key << " focus " << c.focusId;
  }
}

TEST_F(Modal, TabAndShiftTabMoveBetweenTabStopsAndWrap) {
  std::vector<HWND> focus;
  HWND sound = nullptr, animate = nullptr;
  // The control handles are looked up while the dialog exists. After Run its windows are gone, and
  // the checks only compare the saved values.
  auto note = [&] {
    focus.push_back(GetFocus());
    sound = Control(IDC_SOUND);
    animate = Control(IDC_ANIMATE);
  };
  Script({
      [&] {
        note();
        device.PressKey(VK_TAB);
      },
      [&] {
        note();
        device.PressKey(VK_TAB);
      },
      [&] {
        note();
        // From the first tab stop, going backwards wraps to the last one, so the order seen is
        // sound, animate, sound, animate.
        device.PressKey(VK_TAB, platform::MOD_SHIFT_KEY);
      },
      [&] {
        note();
        device.PressKey(VK_ESCAPE);
      },
  });
  Run(OptionsTemplate());
  ASSERT_EQ(focus.size(), 4u);
  EXPECT_EQ(focus[0], sound);
  EXPECT_EQ(focus[1], animate);
  EXPECT_EQ(focus[2], focus[0]);  // wrapped round past the last tab stop
  EXPECT_EQ(focus[3], animate);
}

TEST_F(Modal, InitDialogNamesTheFirstTabStopAndTrueGivesItTheFocus) {
  for (const bool giveFocus : {true, false}) {
    WPARAM named = 0;
    HWND focused = nullptr, first = nullptr;
    handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
      if (message != WM_INITDIALOG) return std::nullopt;
      // WM_INITDIALOG carries in wParam the control that is to get the focus if the procedure
      // returns TRUE.
      named = wParam;
      first = GetDlgItem(hwnd, IDC_SOUND);
      if (giveFocus) return TRUE;
      SetFocus(GetDlgItem(hwnd, IDC_ANIMATE));  // FALSE: the procedure chose for itself
      return FALSE;
    };
    Script({[&] {
      focused = GetFocus();
      device.PressKey(VK_ESCAPE);
    }});
    Run(OptionsTemplate());
    EXPECT_EQ(named, reinterpret_cast<WPARAM>(first));
    // In the FALSE round the focus is on IDC_ANIMATE, so the comparison is false and matches
    // `giveFocus`.
    EXPECT_EQ(focused == first, giveFocus);
  }
}

TEST_F(Modal, TheCaptionsButtonsWorkByPenOnRelease) {
  using platform::ui::dialogs::CaptionButton;
  // A caption button's rectangle on the screen.
  auto button = [&](CaptionButton which) {
    // The rectangle is relative to the dialog window's top left corner, so the window's screen
    // position is added. With the window at x 30, a button starting at 80 starts at 110 on the
    // screen.
    const RECT r = platform::ui::dialogs::CaptionButtonRect(
        *platform::ui::dialogs::DialogFor(Dialog()), which);
    const RECT w = ScreenRect(Dialog());
    return RECT{w.left + r.left, w.top + r.top, w.left + r.right, w.top + r.bottom};
  };
  auto centre = [](RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  uint32_t edgeReleased = 0, edgePressed = 0;
  Script({
      [&] {
        const RECT ok = button(CaptionButton::Ok);
        ASSERT_GT(ok.right - ok.left, 0);
        EXPECT_LE(ok.right, button(CaptionButton::Close).left);  // left of the close button
        // One pixel in from the left side falls on the button's edge, whose colour tells raised
        // from sunk. The same point is read again in the next step, with the pen still down.
        edgeReleased = Pixel(ok.left + 1, ok.top + 4);
        device.PenDown(centre(ok).x, centre(ok).y);
      },
      [&] {
        const RECT ok = button(CaptionButton::Ok);
        edgePressed = Pixel(ok.left + 1, ok.top + 4);
        device.PenMove(centre(ok).x,
                       centre(ok).y + 40);  // off the button: lifting there does nothing
        device.PenUp(centre(ok).x, centre(ok).y + 40);
      },
      [&] {
        const POINT p = centre(button(CaptionButton::Ok));
        device.Tap(p.x, p.y);
      },
  });
  commands.clear();
  EXPECT_EQ(Run(NameEntryTemplate()), IDOK);
  // A single IDOK shows that the release off the button sent no command, and that the later tap
  // sent just one.
  EXPECT_EQ(commands, (std::vector<int>{IDOK}));
  EXPECT_EQ(edgeReleased, 0xFFFFFFu);  // a raised button's light edge
  EXPECT_EQ(edgePressed, 0x808080u);   // sunk while the pen is on it

  Script({[&] {
    const POINT p = centre(button(CaptionButton::Close));
    device.Tap(p.x, p.y);
  }});
  EXPECT_EQ(Run(NameEntryTemplate()), IDCANCEL);
}

TEST_F(Modal, CloseRequestsBecomeCancel) {
  // A posted WM_CLOSE gives the same result as Escape, with no key or button involved.
  Script({[&] { PostMessageW(Dialog(), WM_CLOSE, 0, 0); }});
  EXPECT_EQ(Run(NameEntryTemplate()), IDCANCEL);
}

TEST_F(Modal, QuitInsideTheDialogEndsItAndReachesTheOuterLoop) {
  // The dialog's loop meets the quit message first. It has to end with 0 and leave the quit, with
  // its code 3, for the outer loop to find.
  Script({[&] { PostQuitMessage(3); }});
  EXPECT_EQ(Run(NameEntryTemplate()), 0);
  EXPECT_FALSE(IsWindow(dialogs.back()));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(device.PumpMessages());
  EXPECT_TRUE(device.QuitReceived());
  EXPECT_EQ(device.ExitCode(), 3);
}

TEST_F(Modal, TheDialogEndsWhenItsOwnerIsDestroyed) {
  // Being disabled holds off only input, so the owner still gets this posted message. Its
  // destruction takes the dialog with it, and as no EndDialog gave a result, Run returns 0.
  Script({[&] { PostMessageW(main, WM_CLOSE, 0, 0); }});
  EXPECT_EQ(Run(NameEntryTemplate()), 0);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(dialogs.back()));
}

TEST_F(Modal, EndDialogFromOutsideAMessageWakesTheLoop) {
  // Called from a script step and not from the dialog's procedure, so no message to the dialog is
  // being handled when the result is set, and the loop must still notice it.
  Script({[&] { EndDialog(Dialog(), 17); }});
  EXPECT_EQ(Run(NameEntryTemplate()), 17);
  EXPECT_FALSE(IsWindow(dialogs.back()));
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Modal, EndDialogInsideInitDialogNeverShowsIt) {
  // Starts as TRUE so that the check below fails if the handler never runs.
  BOOL shown = TRUE;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message == WM_INITDIALOG) {
      // EndDialog only marks the dialog as finished. The window lasts until the procedure returns,
      // so the handle can still be asked whether it is visible.
      EndDialog(hwnd, 42);
      shown = IsWindowVisible(hwnd);
      return TRUE;
    }
    return std::nullopt;
  };
  // No script is needed, as the dialog has ended before it would wait for input.
  EXPECT_EQ(Run(NameEntryTemplate()), 42);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(EndDialog(dialogs.back(), 1));  // no longer a dialog
}

}  // namespace
}  // namespace dialog_test
