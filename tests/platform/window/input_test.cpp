// Pen and keys: coordinates, the double click, the pen's hold on its window, disabled windows,
// the focus and the keys' state.
#include "platform/internal/backend.h"
#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

short X(LPARAM l) { return static_cast<short>(LOWORD(static_cast<uintptr_t>(l))); }
short Y(LPARAM l) { return static_cast<short>(HIWORD(static_cast<uintptr_t>(l))); }

// A close request while the game starts (a Ctrl+C before its window is made) is kept for the
// main window, which gets it once, even through a failed first try at making it.
TEST_F(WindowTest, ACloseRequestBeforeTheMainWindowIsKeptForIt) {
  device.CloseRequest();
  device.CloseRequest();  // the same request, asked twice
  device.PumpMessages();
  handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_EQ(Top(0, 0, 100, 100), nullptr) << "no main window yet";
  int closes = 0;
  handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_CLOSE) return std::nullopt;
    ++closes;
    return 0;  // the game stays open
  };
  HWND main = Top(0, 0, 100, 100);
  ASSERT_EQ(platform::MainWindow(), main);
  Top(10, 10, 20, 20);  // not the main window: the request is not its
  device.PumpMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Of(WM_CLOSE).at(0).hwnd, main);
  device.CloseRequest();  // once handled, a new request is a new close
  device.PumpMessages();
  EXPECT_EQ(closes, 2);
}

TEST_F(WindowTest, PenMessagesCarryClientCoordinates) {
  HWND w = Top(100, 50, 200, 200, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  HWND child = Child(w, 20, 30, 50, 50, 1);
  device.PumpMessages();
  log.clear();
  device.PenDown(125, 105);  // in the child: client origin 100 + 1 + 20, 50 + 21 + 30
  device.PenMove(130, 110);
  device.PenUp(131, 112);
  device.PumpMessages();
  const std::vector<Recorded> down = Of(WM_LBUTTONDOWN);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].hwnd, child);
  EXPECT_EQ(X(down[0].lParam), 4);
  EXPECT_EQ(Y(down[0].lParam), 4);
  EXPECT_EQ(down[0].wParam, MK_LBUTTON);
  EXPECT_EQ(Of(WM_MOUSEMOVE).at(0).wParam, MK_LBUTTON);
  EXPECT_EQ(Of(WM_LBUTTONUP).at(0).wParam, 0u);
  EXPECT_EQ(X(Of(WM_LBUTTONUP).at(0).lParam), 10);
}

TEST_F(WindowTest, ThePenStaysWithTheWindowItWentDownIn) {
  HWND a = Top(50, 50, 100, 100);
  HWND b = Top(200, 50, 100, 100);
  device.PumpMessages();
  log.clear();
  device.PenDown(60, 60);
  EXPECT_EQ(GetCapture(), nullptr) << "not before the press is taken";
  device.PumpMessages();
  EXPECT_EQ(GetCapture(), a);
  device.PenMove(250, 60);  // over b
  device.PenMove(10, 60);   // left of a: negative client x
  device.PenUp(10, 60);
  device.PumpMessages();
  const std::vector<Recorded> moves = Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].hwnd, a);
  EXPECT_EQ(X(moves[0].lParam), 200);
  EXPECT_EQ(X(moves[1].lParam), -40);
  EXPECT_EQ(Of(WM_LBUTTONUP).at(0).hwnd, a);
  EXPECT_EQ(GetCapture(), nullptr);
  device.Tap(250, 60);
  device.PumpMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN).back().hwnd, b);
  EXPECT_TRUE(Of(WM_MOUSEMOVE, b).empty()) << "no moves while the pen is up";
}

TEST_F(WindowTest, SetCaptureTakesThePenUntilReleased) {
  HWND a = Top(0, 0, 100, 100);
  HWND b = Top(200, 0, 100, 100);
  device.PumpMessages();
  SetCapture(b);
  log.clear();
  device.Tap(10, 10);
  device.PumpMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN).at(0).hwnd, b);
  EXPECT_EQ(X(Of(WM_LBUTTONDOWN).at(0).lParam), -190);
  ReleaseCapture();
  EXPECT_EQ(Of(WM_CAPTURECHANGED, b).size(), 1u);
  device.Tap(10, 10);
  device.PumpMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN).back().hwnd, a);
}

TEST_F(WindowTest, ASecondPressNearbyAndSoonIsADoubleClickOnlyWithCsDblclks) {
  struct Case {
    const char* what;
    bool dblclks;
    uint64_t gap;
    int dx;
    std::vector<UINT> expected;  // of three presses
  };
  const Case cases[] = {
      {"double click, third plain",
       true,
       100,
       0,
       {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
      {"at the limit of time and place",
       true,
       500,
       4,
       {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
      {"too late", true, 501, 0, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"too far", true, 100, 5, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"class without CS_DBLCLKS", false, 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
  };
  for (const Case& c : cases) {
    HWND w = CreateWindowExW(
        0, Class(c.dblclks ? u"Double" : u"Single", c.dblclks ? CS_DBLCLKS : 0), u"",
        WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    device.PumpMessages();
    log.clear();
    for (int press = 0; press < 3; ++press) {
      device.Tap(50 + press * c.dx, 50);
      device.PumpMessages();
      device.Advance(c.gap);
    }
    EXPECT_EQ(Sequence({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, w), c.expected) << c.what;
    DestroyWindow(w);
  }
}

TEST_F(WindowTest, TwoPressesThatWaitedTogetherCountByWhenTheyHappened) {
  // Presses that a slow handler kept waiting arrive together; a back end that knows when they
  // happened decides the double click, not the moment the loop took them.
  HWND w = CreateWindowExW(0, Class(u"Double", CS_DBLCLKS), u"", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                           200, nullptr, nullptr, nullptr, nullptr);
  device.PumpMessages();
  device.Advance(2000);
  auto press = [](platform::InputKind kind, uint64_t time) {
    platform::InputEvent event{kind, 50, 50};
    event.hasTime = true;
    event.time = time;
    platform::DeliverInput(event);
  };
  for (uint64_t time : {1000u, 1700u}) {  // 700 ms apart
    press(platform::InputKind::PenDown, time);
    press(platform::InputKind::PenUp, time + 10);
  }
  for (uint64_t time : {1800u, 1900u}) {  // 100 ms apart
    press(platform::InputKind::PenDown, time);
    press(platform::InputKind::PenUp, time + 10);
  }
  log.clear();
  device.PumpMessages();
  EXPECT_EQ(Sequence({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, w),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(WindowTest, DisabledWindowsTakeNoInput) {
  HWND main = Top(0, 0, 300, 300);
  HWND child = Child(main, 10, 10, 50, 50, 1);
  HWND dialog = Top(100, 100, 100, 100, WS_POPUP | WS_VISIBLE, main);
  device.PumpMessages();
  // As a modal dialog runs: its owner is disabled.
  EXPECT_EQ(EnableWindow(main, FALSE), FALSE);
  EXPECT_FALSE(IsWindowEnabled(main));
  log.clear();
  device.Tap(20, 20);    // on the child of the disabled owner
  device.Tap(250, 250);  // on the owner
  device.Tap(150, 150);  // on the dialog
  SetFocus(main);
  device.PressKey('A');
  device.PumpMessages();
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, main).empty());
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, child).empty());
  EXPECT_EQ(Of(WM_LBUTTONDOWN, dialog).size(), 1u);
  EXPECT_TRUE(Of(WM_KEYDOWN, main).empty());
  EnableWindow(main, TRUE);
  device.Tap(20, 20);
  device.PumpMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN, child).size(), 1u);
}

TEST_F(WindowTest, KeysGoToTheFocusAndAltMakesSystemKeys) {
  HWND main = Top(0, 0, 300, 300);
  HWND field = Child(main, 10, 10, 50, 20, 1);
  EXPECT_EQ(GetFocus(), main) << "the activated window took the focus";
  log.clear();
  EXPECT_EQ(SetFocus(field), main);
  EXPECT_EQ(Sequence({WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_EQ(Of(WM_SETFOCUS).at(0).hwnd, field);
  short shiftSeen = 0;
  handler = [&](HWND, UINT m, WPARAM key, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_KEYDOWN && key == 'B') shiftSeen = GetKeyState(static_cast<int>(VK_SHIFT));
    return std::nullopt;
  };
  log.clear();
  device.PressKey('B', platform::MOD_SHIFT_KEY);
  device.PressKey('X', platform::MOD_ALT_KEY);
  device.Type(u"\u00e9");
  device.PressKey(VK_RETURN);
  device.PumpMessages();
  EXPECT_LT(shiftSeen, 0) << "Shift is down while its key is handled";
  EXPECT_EQ(GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000, 0);
  EXPECT_EQ(Sequence({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR}, field),
            (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR,
                               WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  const std::vector<Recorded> chars = Of(WM_CHAR, field);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wParam, 0xE9u);
  EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>(u'\r'))
      << "Enter types a character through TranslateMessage";
  EXPECT_EQ(Of(WM_KEYDOWN, field).at(0).wParam, static_cast<WPARAM>('B'));
}

// A key pressed again before it is let go is the keyboard's auto-repeat: the key message again
// with bit 30 of its lParam (the key was down before) set; the first press and the one after
// the key's release have it clear, the release has bits 30 and 31.
TEST_F(WindowTest, AKeyHeldDownRepeatsWithTheRepeatBit) {
  HWND main = Top(0, 0, 300, 300);
  log.clear();
  for (int press = 0; press < 3; ++press) device.KeyDown(VK_F1 + 1);
  device.KeyUp(VK_F1 + 1);
  device.KeyDown(VK_F1 + 1);
  device.PumpMessages();
  std::vector<uint32_t> flags;
  for (const Recorded& key : Of(WM_KEYDOWN, main)) {
    flags.push_back(static_cast<uint32_t>(static_cast<uintptr_t>(key.lParam) >> 30));
  }
  EXPECT_EQ(flags, (std::vector<uint32_t>{0, 1, 1, 0}));
  ASSERT_EQ(Of(WM_KEYUP, main).size(), 1u);
  EXPECT_EQ(static_cast<uintptr_t>(Of(WM_KEYUP, main).at(0).lParam) >> 30, 3u);
}

TEST_F(WindowTest, APressOnAnotherTopLevelWindowActivatesIt) {
  HWND a = Top(0, 0, 100, 100);
  HWND b = Top(200, 0, 100, 100);
  ASSERT_EQ(GetActiveWindow(), b);
  device.Tap(10, 10);
  device.PumpMessages();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), a);
}

}  // namespace
}  // namespace window_test
