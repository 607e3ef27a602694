// Dialogs from templates: what cannot be created, dialog units, placement, resources, item text.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "platform/ui/controls.h"
#include "tests/platform/ui/dialog_fixture.h"
#include "tests/support/test_resources.h"

namespace dialog_test {
namespace {

using Templates = DialogTest;

// The desktop's dialog base units of `face` at `points`, measured here the long way.
SIZE BaseUnitsOf(LPCWSTR face, int points) {
  LOGFONTW logFont{};
  // A negative height asks for the character height without internal leading. Points become pixels
  // at 96 per inch, rounded to nearest: 8 points give (768 + 36) / 72 = 11, so lfHeight is -11.
  logFont.lfHeight = -((points * 96 + 36) / 72);
  // The loop leaves out the terminator; the zeroed structure supplies it. Nothing checks the
  // length, so `face` must be shorter than lfFaceName.
  for (int i = 0; face[i] != 0; ++i) logFont.lfFaceName[i] = face[i];
  HFONT font = CreateFontIndirectW(&logFont);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(hdc, font);
  SIZE letters{};
  GetTextExtentPoint32W(hdc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  // The font has to leave the device context before it is deleted, so the previous object goes
  // back first.
  SelectObject(hdc, previous);
  DeleteDC(hdc);
  DeleteObject(font);
  // The average width of the 52 letters, rounded to nearest: a total of 338 gives 338 / 26 = 13,
  // then (13 + 1) / 2 = 7, where the exact average is 6.5.
  return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// Converts dialog units to pixels, rounding to nearest: 7 units at base 6 over 4 give (42 + 2) / 4
// = 11 for an exact 10.5. Adding half of `per` rounds correctly for values of zero or more, which
// is what the tests pass.
int Units(int du, int base, int per) { return (du * base + per / 2) / per; }

TEST_F(Templates, ABrokenTemplateCannotBeCreated) {
  // The sound item. It goes into the templates whose defect lies in the template itself, so a
  // refusal there cannot come from the control.
  const DialogItemTemplate fine = {u"STATIC", -1, u"x", WS_CHILD | WS_VISIBLE, 0, 1, 1, 20, 8};
  const DialogItemTemplate unknown = {u"LISTBOX", 5, u"", WS_CHILD | WS_VISIBLE, 0, 1, 1, 20, 8};
  const DialogItemTemplate noClass = {nullptr, 5, u"", WS_CHILD | WS_VISIBLE, 0, 1, 1, 20, 8};
  const DialogItemTemplate negative = {u"EDIT", 5, u"", WS_CHILD | WS_VISIBLE, 0, 1, 1, -20, 8};
  // The class field can carry a small integer in place of a string pointer. Such a value must be
  // recognised before anything reads it as text.
  const DialogItemTemplate atom = {
      MAKEINTRESOURCEW(0x85), 5, u"", WS_CHILD | WS_VISIBLE, 0, 1, 1, 20, 8};
  // The template refers to the items by pointer, so the item constants above have to outlive every
  // Run of the cases.
  auto make = [](short cx, short cy, const DialogItemTemplate* items, size_t count) {
    return DialogTemplate{kDialogStyle,     0, 0,     0,    cx, cy, u"Broken",
                          u"MS Sans Serif", 8, items, count};
  };
  DialogTemplate noFace = make(100, 50, &fine, 1);
  noFace.fontFace = nullptr;
  DialogTemplate noPoints = make(100, 50, &fine, 1);
  noPoints.fontPoints = 0;
  const struct {
    const char* name;
    DialogTemplate t;
  } cases[] = {
      {"zero width", make(0, 50, &fine, 1)},
      {"zero height", make(100, 0, &fine, 1)},
      {"no items but a count", make(100, 50, nullptr, 2)},
      {"an unknown control class", make(100, 50, &unknown, 1)},
      {"a control without a class", make(100, 50, &noClass, 1)},
      {"a control of negative size", make(100, 50, &negative, 1)},
      {"an unknown class atom", make(100, 50, &atom, 1)},
      {"DS_SETFONT without a face", noFace},
      {"DS_SETFONT without a size", noPoints},
  };
  // A modal dialog disables its owner while it is up. Each failure must therefore return -1, leave
  // `main` enabled and leave no window in front of it; otherwise the program could no longer be
  // used after a failed dialog.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.t), -1) << c.name;
    EXPECT_TRUE(IsWindowEnabled(main)) << c.name;
    EXPECT_EQ(GetForegroundWindow(), main) << c.name << ": a window was left behind";
  }
  // Checked once after the loop, so a dialog recorded in any of the nine cases shows up here.
  EXPECT_TRUE(dialogs.empty()) << "WM_INITDIALOG reached a dialog that could not be made";
  // A null template goes straight to the API and must give the same -1 as a broken one.
  EXPECT_EQ(DialogBoxIndirectParamW(TestInstance(), nullptr, main, &DialogTest::TestProc, 0), -1);
  // An owner that is no window.
  EXPECT_EQ(Run(OptionsTemplate(), reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7777))), -1);
}

TEST_F(Templates, DialogUnitsFollowTheFontAndDsCenterCentres) {
  RECT client{}, window{}, edit{};
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    HWND field = GetDlgItem(hwnd, IDC_NAME);
    GetWindowRect(field, &edit);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates, while a template places its controls from the
    // client area's corner. Subtracting the corner's screen position makes them comparable: a
    // field at 211 in a client area starting at 200 is at 11.
    ClientToScreen(hwnd, &origin);
    edit = RECT{edit.left - origin.x, edit.top - origin.y, edit.right - origin.x,
                edit.bottom - origin.y};
    // Ending the dialog while it is being initialised lets Run return without any input, so this
    // test needs no script.
    EndDialog(hwnd, 0);
    return TRUE;
  };
  Run(NameEntryTemplate());
  const SIZE base = BaseUnitsOf(u"MS Sans Serif", 8);
  // With a base of zero the expected sizes would all be zero too, and the comparisons below would
  // mean little.
  ASSERT_GT(base.cx, 0);
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height. With a base of 6 by 13, 125 by 53 units make 188 by 86 pixels. The template's size is
  // that of the client area, without frame and caption.
  EXPECT_EQ(client.right, Units(125, base.cx, 4));
  EXPECT_EQ(client.bottom, Units(53, base.cy, 8));
  EXPECT_EQ(edit.left, Units(7, base.cx, 4));
  EXPECT_EQ(edit.top, Units(33, base.cy, 8));
  EXPECT_EQ(edit.right - edit.left, Units(111, base.cx, 4));
  EXPECT_EQ(edit.bottom - edit.top, Units(13, base.cy, 8));
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  // Centring uses the whole window, frame included, on the 640 by 480 screen: a window 196 wide
  // starts at (640 - 196) / 2 = 222.
  EXPECT_EQ(window.left, (640 - width) / 2);
  EXPECT_EQ(window.top, (480 - height) / 2);
}

// A template larger than the screen on either side makes a dialog cut to the screen on that
// side, placed at its corner; the other side keeps its size.
TEST_F(Templates, ADialogNeverGrowsLargerThanTheScreen) {
  const DialogItemTemplate item = {u"STATIC", -1, u"x", WS_CHILD | WS_VISIBLE, 0, 1, 1, 20, 8};
  // Measured first to learn the pixel size of 144 by 60 units with its frame. The cases below
  // reuse one of these two numbers for the side that is not cut.
  const DialogTemplate fits{kDialogStyle, 0, 0, 0, 144, 60, u"Fits", u"MS Sans Serif", 8, &item, 1};
  RECT fitting{};
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    GetWindowRect(hwnd, &fitting);
    EndDialog(hwnd, 0);
    return TRUE;
  };
  Run(fits);
  const int width = fitting.right - fitting.left;
  const int height = fitting.bottom - fitting.top;
  // The reference dialog must itself fit on the screen, or its size would already be a cut one and
  // prove nothing about the side that stays.
  ASSERT_GT(width, 0);
  ASSERT_LT(width, 640);
  ASSERT_LT(height, 480);
  // The side that fits is still centred: with a height of 120, the too wide dialog runs from 180
  // to 300 and from 0 to 640. 32767 is the largest value a short holds, which also tries the unit
  // conversion at its limit.
  const struct {
    const char* what;
    short cx, cy;
    RECT expected;
  } cases[] = {
      {"too wide", 2000, 60, RECT{0, (480 - height) / 2, 640, (480 - height) / 2 + height}},
      {"too tall", 144, 2000, RECT{(640 - width) / 2, 0, (640 - width) / 2 + width, 480}},
      {"too large both ways", 32767, 32767, RECT{0, 0, 640, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DialogTemplate large{kDialogStyle,     0, 0,     0, c.cx, c.cy, u"Large",
                               u"MS Sans Serif", 8, &item, 1};
    RECT window{};
    RECT client{};
    // The handler is replaced in each pass because it captures this pass's `window` and `client`
    // by reference, and those end with the pass.
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
      if (message != WM_INITDIALOG) return std::nullopt;
      GetWindowRect(hwnd, &window);
      GetClientRect(hwnd, &client);
      EndDialog(hwnd, 0);
      return TRUE;
    };
    // The 0 comes from EndDialog. A dialog that could not be created would give -1, so this also
    // shows that an oversized template is cut and not refused.
    EXPECT_EQ(Run(large), 0);
    EXPECT_EQ(window.left, c.expected.left);
    EXPECT_EQ(window.top, c.expected.top);
    EXPECT_EQ(window.right, c.expected.right);
    EXPECT_EQ(window.bottom, c.expected.bottom);
    EXPECT_LE(client.right, 640);
    EXPECT_LE(client.bottom, 480);
  }
}

TEST_F(Templates, TemplatesAreFoundAmongTheModulesResources) {
  Script({[&] { device.PressKey(VK_RETURN); }});
  EXPECT_EQ(DialogBoxParamW(TestInstance(), MAKEINTRESOURCEW(IDD_NAME_ENTRY), main,
                            &DialogTest::TestProc, 0),
            IDOK);
  // An id without a template gives -1 at once. No dialog opens, so the one scripted Enter above is
  // enough for both calls.
  EXPECT_EQ(DialogBoxParamW(TestInstance(), MAKEINTRESOURCEW(999), main, &DialogTest::TestProc, 0),
            -1);
}

TEST_F(Templates, AnIconStaticShowsTheIconOfTheDialogsModule) {
  HICON shown = nullptr;
  RECT box{};
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    HWND icon = GetDlgItem(hwnd, IDC_ICON);
    shown = reinterpret_cast<HICON>(SendMessageW(icon, platform::ui::dialogs::STM_GETICON, 0, 0));
    GetClientRect(icon, &box);
    return TRUE;
  };
  uint32_t opaque = 0, clear = 0, behind = 0;
  // The pixels are read in a script step, not in the handler, because at WM_INITDIALOG the dialog
  // has not been painted yet.
  Script({[&] {
    const RECT r = ScreenRect(Control(IDC_ICON));
    opaque = Pixel(r.left + 2, r.top + 2);  // icon_32: opaque blue left of x = 8
    clear = Pixel(r.left + 14, r.top + 2);  // fully transparent: the dialog's face
    behind = Pixel(r.left + 9, r.top + 2);  // half transparent: blue over the face
    device.PressKey(VK_ESCAPE);
  }});
  Run(ShowcaseTemplate());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(box.right, 16);  // the control takes the icon's size
  EXPECT_EQ(box.bottom, 16);
  EXPECT_EQ(opaque, 0x0000FFu);
  EXPECT_EQ(clear, 0xC0C0C0u);
  // The blended pixel is only required to differ from both neighbours, which leaves the exact
  // rounding of the blend open.
  EXPECT_NE(behind, opaque);
  EXPECT_NE(behind, clear);
}

TEST_F(Templates, GetDlgItemTextCopiesAtMostCountMinusOneAndANull) {
  const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  // The pair takes units 30 and 31, so a copy limited to 31 units would keep its first half alone.
  const std::u16string pairAt30 = std::u16string(30, u'x') + u"\U0001F600" + u"yz";
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    WCHAR buffer[64];
    SetDlgItemTextW(hwnd, IDC_NAME, forty.c_str());
    // The count includes the terminator, while the result does not: room for 32 gives 31
    // characters and a null. With 64 all 40 fit.
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_NAME, buffer, 32), 31u);
    EXPECT_EQ(std::u16string(buffer), forty.substr(0, 31));
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_NAME, buffer, 64), 40u);
    EXPECT_EQ(std::u16string(buffer), forty);
    // The pair would be cut in half at 31: the copy stops before it.
    SetDlgItemTextW(hwnd, IDC_NAME, pairAt30.c_str());
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_NAME, buffer, 32), 30u);
    EXPECT_EQ(std::u16string(buffer), pairAt30.substr(0, 30));
    SetDlgItemTextW(hwnd, IDC_NAME, u"");
    // The marker shows whether the call wrote a terminator; a result of 0 alone would not tell. It
    // is set again before each of the next two calls.
    buffer[0] = u'?';
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_NAME, buffer, 32), 0u);
    EXPECT_EQ(buffer[0], 0);
    buffer[0] = u'?';
    // Room for one unit holds the terminator and no text. With a count of 0 below, nothing may be
    // written, so the marker stays.
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_NAME, buffer, 1), 0u);
    EXPECT_EQ(buffer[0], 0);
    buffer[0] = u'?';
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_NAME, buffer, 0), 0u);
    EXPECT_EQ(buffer[0], u'?');
    // The marker from the call before is still in the buffer, so the null found here was written
    // by this call: a missing control also leaves an empty string.
    EXPECT_EQ(GetDlgItemTextW(hwnd, 4242, buffer, 32), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_FALSE(SetDlgItemTextW(hwnd, 4242, u"x"));
    // LoadStringW into a buffer and on into a static.
    WCHAR greeting[60];
    EXPECT_GT(LoadStringW(TestInstance(), IDS_GREETING, greeting, 60), 0);
    SetDlgItemTextW(hwnd, IDC_PROMPT, greeting);
    EXPECT_EQ(GetDlgItemTextW(hwnd, IDC_PROMPT, buffer, 64), 12u);
    EXPECT_EQ(std::u16string(buffer), greeting);
    EndDialog(hwnd, 0);
    return TRUE;
  };
  Run(NameEntryTemplate());
}

}  // namespace
}  // namespace dialog_test
