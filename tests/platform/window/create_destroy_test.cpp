// Classes, creation and destruction, the tree of windows, per-window words and text.
#include <climits>

#include "platform/gdi.h"
#include "platform/internal/window_frame.h"
#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

// Exercises the platform layer's window calls from registering a class to destroying a tree of
// windows, and checks both what the calls return and which messages the windows get. Most tests
// make windows with Top and Child, put a lambda in handler to look around while a message is being
// handled, and then read the recorded messages through Of. An empty optional from the lambda
// leaves the message to its usual handling; a value is the answer. Painting and timers need the
// device to be pumped or run, so those checks come after such a call.
LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

TEST_F(WindowTest, RegisterClassRefusesWhatItCannotRegister) {
  // The two module handles are plain numbers that need only differ, so that one class name can be
  // registered under each.
  const auto instance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
  const auto other = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x500000));
  WNDCLASSW good{};
  good.lpfnWndProc = &Plain;
  good.hInstance = instance;
  good.lpszClassName = u"Board";
  // The refusals below for the duplicate and for the other case need this class in place, so the
  // test stops here if it cannot be registered.
  ASSERT_NE(RegisterClassW(&good), 0);

  struct Case {
    const char* what;
    WNDCLASSW wc;
  };
  // Each refused class is a copy of the good one with one thing spoiled, so the refusal can come
  // from nothing else. The duplicate changes nothing at all.
  WNDCLASSW noName = good;
  noName.lpszClassName = nullptr;
  WNDCLASSW emptyName = good;
  emptyName.lpszClassName = u"";
  WNDCLASSW noProcedure = good;
  // A name not yet taken: as "Board" the class would be refused for its name, and the missing
  // procedure would go untested.
  noProcedure.lpszClassName = u"Other";
  noProcedure.lpfnWndProc = nullptr;
  WNDCLASSW duplicate = good;
  WNDCLASSW otherCase = good;
  otherCase.lpszClassName = u"BOARD";
  for (const Case& c :
       {Case{"no name", noName}, Case{"empty name", emptyName}, Case{"no procedure", noProcedure},
        Case{"duplicate", duplicate}, Case{"same name in other case", otherCase}}) {
    EXPECT_EQ(RegisterClassW(&c.wc), 0) << c.what;
  }
  EXPECT_EQ(RegisterClassW(nullptr), 0);
  WNDCLASSW otherModule = good;
  otherModule.hInstance = other;
  EXPECT_NE(RegisterClassW(&otherModule), 0) << "one name may serve two modules";
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);
}

TEST_F(WindowTest, CreateRunsWmCreateInsideTheCallWithItsParameters) {
  int param = 5;
  CREATESTRUCTW seen{};
  handler = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    // Copies the struct during the message, because the checks run after the creation has
    // returned.
    if (m == WM_CREATE) seen = *reinterpret_cast<const CREATESTRUCTW*>(l);
    return std::nullopt;
  };
  HWND w = CreateWindowExW(0, Class(u"Recorder"), u"Dravik", WS_POPUP | WS_VISIBLE, 3, 4, 30, 40,
                           nullptr, nullptr, nullptr, &param);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.x, 3);
  EXPECT_EQ(seen.y, 4);
  EXPECT_EQ(seen.cx, 30);
  EXPECT_EQ(seen.cy, 40);
  EXPECT_EQ(std::u16string(seen.lpszName), u"Dravik");
  EXPECT_EQ(Sequence({WM_CREATE, WM_SIZE}).front(), WM_CREATE);
  EXPECT_EQ(device.Title(), u"Dravik") << "the main window's title is the desktop window's";
}

TEST_F(WindowTest, WmCreateReturningMinusOneFailsTheCreation) {
  HWND inside = nullptr;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Child() below sends a WM_CREATE of its own through this same handler. Since inside is set
    // before that call, the child is let through; without the test on inside it would fail too,
    // after making children without end.
    if (m != WM_CREATE || inside != nullptr) return std::nullopt;
    inside = h;
    Child(h, 0, 0, 10, 10, 1);  // made during WM_CREATE: goes with it
    return -1;
  };
  EXPECT_EQ(Top(0, 0, 50, 50), nullptr);
  ASSERT_NE(inside, nullptr);
  EXPECT_FALSE(IsWindow(inside));
  EXPECT_TRUE(Of(WM_DESTROY, inside).empty()) << "its procedure never saw a finished window";
  // One WM_DESTROY in all and none for the failed window, so the one recorded must be the child's.
  EXPECT_EQ(Of(WM_DESTROY).size(), 1u) << "the child it made is destroyed as usual";
  EXPECT_EQ(platform::MainWindow(), nullptr);
  handler = nullptr;
  HWND next = Top(0, 0, 50, 50);
  EXPECT_EQ(platform::MainWindow(), next) << "the first window that exists is the main one";
}

// A message box shown from WM_CREATE runs a loop of its own: the window being made is not
// visible yet, so it gets no WM_PAINT before its creation is done.
TEST_F(WindowTest, WsVisibleTakesEffectOnceWmCreateHasRun) {
  // Starts as true so that the test also fails if WM_CREATE never arrives.
  bool visibleInside = true;
  bool paintedInside = false;
  bool inside = false;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The flag inside is true only while WM_CREATE runs, so the WM_PAINT expected later, after the
    // creation, does not count here.
    if (m == WM_PAINT && inside) paintedInside = true;
    if (m == WM_CREATE) {
      inside = true;
      // Asks twice, since the call and the style word could disagree: WS_VISIBLE must be missing
      // from the style as well.
      visibleInside = IsWindowVisible(h) != FALSE ||
                      (static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & WS_VISIBLE) != 0;
      device.PumpMessages();  // the box's own loop
      inside = false;
    }
    return std::nullopt;
  };
  HWND w = Top(0, 0, 100, 100);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(visibleInside);
  EXPECT_FALSE(paintedInside);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetActiveWindow(), w);
  device.PumpMessages();
  // The first paint was held back, not lost: exactly one comes once the finished window is pumped.
  EXPECT_EQ(Of(WM_PAINT, w).size(), 1u);
}

// Builds a parent with two children, a grandchild under the first and an owned pop-up, so that
// every kind of tie has its place in the order checked.
TEST_F(WindowTest, DestroyTakesOwnedWindowsFirstThenTheWindowBeforeItsChildren) {
  HWND parent = Top(0, 0, 200, 200);
  HWND first = Child(parent, 0, 0, 50, 50, 1);
  HWND grandchild = Child(first, 0, 0, 10, 10, 3);
  HWND second = Child(parent, 60, 0, 50, 50, 2);
  HWND owned = Top(20, 20, 50, 50, WS_POPUP | WS_VISIBLE, parent);
  // Gives the silent run at the end something to catch: 200 is four times this interval, so a
  // timer that outlived its window would show in the log.
  SetTimer(parent, 1, 50, nullptr);
  bool childrenThereAtDestroy = false;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY && h == parent)
      childrenThereAtDestroy = IsWindow(first) && IsWindow(grandchild) && GetDlgItem(parent, 2);
    return std::nullopt;
  };
  log.clear();
  EXPECT_EQ(DestroyWindow(parent), TRUE);
  std::vector<HWND> order;
  for (const Recorded& r : Of(WM_DESTROY)) order.push_back(r.hwnd);
  // The walk goes down before it goes sideways: the grandchild follows its own parent, first, and
  // comes before second.
  EXPECT_EQ(order, (std::vector<HWND>{owned, parent, first, grandchild, second}));
  EXPECT_TRUE(childrenThereAtDestroy) << "the window's WM_DESTROY can still reach its children";
  for (HWND h : {parent, first, grandchild, second, owned}) EXPECT_FALSE(IsWindow(h));

  // A stale handle finds nothing and breaks nothing.
  RECT r;
  EXPECT_EQ(DestroyWindow(parent), FALSE);
  EXPECT_EQ(GetClientRect(parent, &r), FALSE);
  EXPECT_EQ(InvalidateRect(parent, nullptr, FALSE), FALSE);
  EXPECT_EQ(SendMessageW(parent, WM_USER, 0, 0), 0);
  EXPECT_EQ(SetTimer(parent, 2, 10, nullptr), 0u);
  EXPECT_EQ(GetDC(parent), nullptr);
  log.clear();
  device.RunFor(200);
  EXPECT_TRUE(log.empty()) << "its timer died with it";
}

// A DC kept past its window's destruction draws into an empty picture: every drawing call
// reaches nothing (no freed pixels, nothing on the screen), reads give CLR_INVALID, and the DC
// can still be released. A window made afterwards in the same place keeps its own pixels.
TEST_F(WindowTest, ADcKeptPastItsWindowsEndDrawsIntoNothing) {
  // Two windows of the same size in the same place: once the upper one is gone, the lower one
  // shows at the pixel that is read.
  HWND below = Top(0, 0, 60, 40);
  HWND gone = Top(0, 0, 60, 40);
  HWND later = nullptr;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    // The variable later is still null while Top is making that window, so its green depends on
    // the paint coming in the pump after Top has returned. A paint during the creation would be
    // yellow.
    PaintWith(h, h == below ? RGB(0, 0, 255) : h == later ? RGB(0, 255, 0) : RGB(255, 255, 0));
    return 0;
  };
  InvalidateRect(below, nullptr, FALSE);
  InvalidateRect(gone, nullptr, FALSE);
  device.PumpMessages();
  // Taken while the window is alive and deliberately not released before the window is destroyed.
  HDC kept = GetDC(gone);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(DestroyWindow(gone), TRUE);
  device.PumpMessages();
  // Read after the lower window shows again, and used only to compare the screen with itself, so
  // the test does not depend on how the screen stores a colour.
  const uint32_t blue = ScreenPixel(device, 10, 10);

  EXPECT_EQ(SetPixel(kept, 10, 10, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(kept, 10, 10), CLR_INVALID);
  EXPECT_EQ(GetPixel(kept, 0, 0), CLR_INVALID);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, 60, 40};
  FillRect(kept, &all, red);
  DeleteObject(red);
  PatBlt(kept, 0, 0, 60, 40, BLACKNESS);
  // The dead DC is source and target at once, so reading from it is tried as well as drawing.
  BitBlt(kept, 0, 0, 60, 40, kept, 5, 5, SRCCOPY);
  device.PumpMessages();
  EXPECT_EQ(ScreenPixel(device, 10, 10), blue) << "nothing reached the screen";
  // The window's handle is stale by now, yet the release must still report success.
  EXPECT_EQ(ReleaseDC(gone, kept), 1);

  later = Top(0, 0, 60, 40);
  device.PumpMessages();
  EXPECT_NE(ScreenPixel(device, 10, 10), blue);
  HDC dc = GetDC(later);
  // Reads the window's own picture through its DC, where the check before it read the composed
  // screen.
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 255, 0)) << "the new window's own pixels";
  ReleaseDC(later, dc);
}

TEST_F(WindowTest, DestroyingTheParentFromAChildsDestroyIsHarmless) {
  HWND parent = Top(0, 0, 100, 100);
  HWND child = Child(parent, 0, 0, 10, 10, 1);
  // The child hears WM_DESTROY while DestroyWindow(parent) is still running. The nested call must
  // answer FALSE and not start a second walk; the outer one then finishes and returns TRUE.
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY && h == child) {
      EXPECT_EQ(DestroyWindow(parent), FALSE) << "already on its way";
    }
    return std::nullopt;
  };
  EXPECT_EQ(DestroyWindow(parent), TRUE);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, ChildrenLieInTheParentsClientArea) {
  HWND parent = Top(100, 50, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  const RECT frame = platform::ClientOffsetFor(WS_CAPTION, 0);
  EXPECT_EQ(frame.top, 21);
  EXPECT_EQ(frame.left, 1);
  RECT client;
  GetClientRect(parent, &client);
  // The frame takes 1 pixel at the left, right and bottom and 21 at the top: 200 - 1 - 1 = 198
  // wide, 150 - 21 - 1 = 128 high.
  EXPECT_EQ(client.right, 198);
  EXPECT_EQ(client.bottom, 128);
  HWND child = Child(parent, 10, 20, 30, 40, 7);
  RECT r;
  GetWindowRect(child, &r);
  // Parent's corner, plus frame, plus the child's own place: 100 + 1 + 10 = 111 across and 50 + 21
  // + 20 = 91 down. The right edge is 111 + 30 = 141.
  EXPECT_EQ(r.left, 111);
  EXPECT_EQ(r.top, 91);
  EXPECT_EQ(r.right, 141);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 111);
  // The point is now the child's corner on the screen, so turning it into the parent's client
  // coordinates must give back the place the child was made at.
  ScreenToClient(parent, &p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetDlgItem(parent, 7), child);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
  EXPECT_EQ(CreateWindowExW(0, Class(u"Recorder"), u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr)
      << "a child needs a parent";
}

TEST_F(WindowTest, FarOffPositionsNeverOverflowTheGeometry) {
  struct Case {
    const char* what;
    int x, y;
  };
  // Positions so near the ends of int that plain sums leave its range: INT_MAX - 10 plus a width
  // of 100 would be 90 too large.
  const Case cases[] = {{"right edge", INT_MAX - 10, 0},
                        {"bottom edge", 0, INT_MAX - 10},
                        {"left edge", INT_MIN + 10, 0},
                        {"top edge", 0, INT_MIN + 1},
                        {"both corners", INT_MAX, INT_MIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = Top(0, 0, 50, 50, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND child = Child(w, 10, 10, 20, 20, 1);
    // Sits at the extreme place inside a child that is then moved there too, so offsets add up
    // over several levels.
    HWND grandchild = Child(child, c.x, c.y, 5, 5, 2);
    ASSERT_EQ(MoveWindow(w, c.x, c.y, 100, 100, TRUE), TRUE);
    ASSERT_EQ(SetWindowPos(child, nullptr, c.x, c.y, 30, 30, SWP_NOZORDER), TRUE);
    for (HWND h : {w, child, grandchild}) {
      RECT r;
      ASSERT_EQ(GetWindowRect(h, &r), TRUE);
      // An edge that wrapped around would land on the far side of the other one and turn the
      // rectangle inside out.
      EXPECT_GT(r.right, r.left) << "a window keeps its width";
      EXPECT_GT(r.bottom, r.top) << "and its height";
      // Converts the extreme points in both orders. The results are not compared, since they need
      // not round-trip; the sums only have to stay within int, as signed overflow is undefined in
      // C++.
      POINT p{INT_MAX, INT_MIN};
      ClientToScreen(h, &p);
      ScreenToClient(h, &p);
      POINT q{INT_MIN, INT_MAX};
      ScreenToClient(h, &q);
      ClientToScreen(h, &q);
    }
    RECT r;
    GetWindowRect(w, &r);
    // The size holds even where the position cannot: a left edge of INT_MAX - 10 leaves no room
    // for a right edge 100 further on.
    EXPECT_EQ(r.right - r.left, 100);
    HWND created = CreateWindowExW(0, Class(u"Recorder"), u"", WS_POPUP, c.x, c.y, CW_USEDEFAULT,
                                   CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(created, nullptr);
    GetWindowRect(created, &r);
    // Allows an empty window, unlike the checks above, because the default size asked for here may
    // come out as nothing.
    EXPECT_GE(r.right, r.left);
    device.PumpMessages();  // the screen is composed with the far-off windows
    DestroyWindow(created);
    // Takes the child and grandchild along, so the next case starts afresh.
    DestroyWindow(w);
  }
}

// A window's picture is at most 4096 pixels a side, however it is asked for: a larger size is
// cut down to that (so one wrong size cannot take the device's memory), and its DC reaches
// just that far.
TEST_F(WindowTest, WindowPicturesAreCutTo4096PixelsASide) {
  auto sizeOf = [](HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  HWND w = Top(0, 0, 10000, 5000);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(sizeOf(w).cx, 4096);
  EXPECT_EQ(sizeOf(w).cy, 4096);
  HDC hdc = GetDC(w);
  // Pixels count from 0, so 4095 is the last of 4096 and 4096 is already outside.
  EXPECT_NE(SetPixel(hdc, 4095, 4095, RGB(255, 0, 0)), CLR_INVALID) << "the last pixel is there";
  EXPECT_EQ(GetPixel(hdc, 4095, 4095), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 4096, 0), CLR_INVALID) << "and nothing beyond it";
  EXPECT_EQ(GetPixel(hdc, 0, 4096), CLR_INVALID);
  ReleaseDC(w, hdc);
  const struct {
    const char* what;
    // Each side is cut by itself: 5000 by 100 becomes 4096 by 100. The heights 4096 and 4097 stand
    // on either side of the limit.
    int width, height, wantWidth, wantHeight;
  } cases[] = {{"the width alone too large", 5000, 100, 4096, 100},
               {"the height alone too large", 100, 4097, 100, 4096},
               {"the largest", 4096, 4096, 4096, 4096},
               {"far too large", INT_MAX, INT_MAX, 4096, 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(MoveWindow(w, 0, 0, c.width, c.height, TRUE), TRUE);
    EXPECT_EQ(sizeOf(w).cx, c.wantWidth);
    EXPECT_EQ(sizeOf(w).cy, c.wantHeight);
    // Shrinks the window first. It already has the wanted size from MoveWindow, so without this
    // step the checks below would pass even if SetWindowPos did nothing.
    ASSERT_EQ(SetWindowPos(w, nullptr, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOMOVE), TRUE);
    ASSERT_EQ(SetWindowPos(w, nullptr, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOMOVE), TRUE);
    EXPECT_EQ(sizeOf(w).cx, c.wantWidth);
    EXPECT_EQ(sizeOf(w).cy, c.wantHeight);
    // Creation is a third way to ask for a size, here for a child.
    HWND child = Child(w, 0, 0, c.width, c.height);
    EXPECT_EQ(sizeOf(child).cx, c.wantWidth);
    EXPECT_EQ(sizeOf(child).cy, c.wantHeight);
    DestroyWindow(child);
  }
  device.PumpMessages();
}

TEST_F(WindowTest, AnOwnedPopUpStaysAboveItsOwner) {
  HWND owner = Top(0, 0, 200, 200);
  HWND popup = Top(50, 50, 50, 50, WS_POPUP | WS_VISIBLE, owner);
  // Made last, so it starts in front of the other two; raising the owner has to change the order.
  HWND other = Top(300, 0, 50, 50);
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  SetForegroundWindow(owner);
  EXPECT_EQ(GetWindow(owner, GW_HWNDFIRST), popup);
  EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), owner);
  EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
  log.clear();
  // The point lies in both windows, as the pop-up covers 50 to 100 and the owner 0 to 200 each
  // way, so the click shows which one is on top.
  device.Tap(60, 60);
  device.PumpMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN).at(0).hwnd, popup);
}

TEST_F(WindowTest, TheStartUpIdiomWithTheLowBitRaisesTheWindowAndItsPopUps) {
  HWND owner = Top(0, 0, 200, 200);
  HWND popup = Top(50, 50, 50, 50, WS_POPUP | WS_VISIBLE, owner);
  HWND other = Top(300, 0, 50, 50);
  // Makes sure that the call below has something to change.
  ASSERT_EQ(GetForegroundWindow(), other);
  // With its low bit set the handle is no longer the owner's exact value, but the call must still
  // find the owner and bring its pop-up along.
  EXPECT_EQ(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(owner) | 0x01)),
            TRUE);
  EXPECT_EQ(GetForegroundWindow(), owner);
  EXPECT_EQ(GetWindow(owner, GW_HWNDFIRST), popup);
  EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
}

TEST_F(WindowTest, WindowWordsAreSlotsOfTheirOwn) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Plain;
  wc.cbWndExtra = 8;
  wc.lpszClassName = u"Words";
  RegisterClassW(&wc);
  HWND w =
      CreateWindowExW(0, u"Words", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  int a = 0, b = 0;
  // All three words are written before any is read, so slots that overlapped would spoil each
  // other and show it.
  SetWindowLongPtrW(w, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(&a));
  SetWindowLongPtrW(w, DWL_USER, reinterpret_cast<LONG_PTR>(&b));
  SetWindowLongPtrW(w, DWL_MSGRESULT, -1);
  EXPECT_EQ(GetWindowLongPtrW(w, DWL_DLGPROC), reinterpret_cast<LONG_PTR>(&a));
  EXPECT_EQ(GetWindowLongPtrW(w, DWL_USER), reinterpret_cast<LONG_PTR>(&b));
  EXPECT_EQ(GetWindowLongW(w, DWL_MSGRESULT), -1);
  EXPECT_EQ(SetWindowLongW(w, 4096, 1), 0) << "beyond the window's words";
  // The result is the previous value, 0 for a word not yet set, which looks just like the failure
  // above; the read that follows proves the write.
  EXPECT_EQ(SetWindowLongPtrW(w, GWL_USERDATA, 77), 0);
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_USERDATA), 77);
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Plain));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)), WS_POPUP);
  SetWindowLongW(w, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_BORDER));
  RECT client;
  GetClientRect(w, &client);
  // A border of 1 pixel on each side leaves 8 of the 10, without the window having been moved or
  // sized after the style was set.
  EXPECT_EQ(client.right, 8) << "the frame follows the style";
}

TEST_F(WindowTest, TextIsCutToTheBufferAndTheMainWindowsIsTheTitle) {
  HWND w = Top(0, 0, 10, 10);
  EXPECT_EQ(SetWindowTextW(w, u"Dravik game"), TRUE);
  EXPECT_EQ(GetWindowTextLengthW(w), 11);
  WCHAR buffer[7];
  // A buffer of 7 holds 6 characters and the closing zero, and the result does not count the zero.
  EXPECT_EQ(GetWindowTextW(w, buffer, 7), 6);
  EXPECT_EQ(std::u16string(buffer), u"Dravik");
  EXPECT_EQ(device.Title(), u"Dravik game");
  EXPECT_EQ(FindWindowW(u"recorder", nullptr), w) << "class names do not depend on case";
  EXPECT_EQ(FindWindowW(nullptr, u"Dravik game"), w);
}

TEST_F(WindowTest, MetricsAreTheDevicesScreen) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

// Uses TEST and not the fixture, because the fixture brings a device of its own and a second one
// cannot start beside it.
TEST(WindowDevice, MetricsFollowTheConfiguration) {
  platform::ScreenConfig config;
  config.screenWidth = 240;
  config.screenHeight = 320;
  platform::HeadlessDevice device(config);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
  EXPECT_FALSE(platform::StartDevice(platform::CreateHeadlessBackend(), config))
      << "one device at a time";
}

TEST_F(WindowTest, HidingTheActiveWindowActivatesTheNext) {
  HWND a = Top(0, 0, 50, 50);
  HWND b = Top(10, 10, 50, 50);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  // TRUE here tells that the window was visible before, not that the hiding worked; the next line
  // checks that.
  EXPECT_EQ(ShowWindow(b, SW_HIDE), TRUE);
  EXPECT_FALSE(IsWindowVisible(b));
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  DestroyWindow(a);
  // Window b still exists but is hidden, so it does not become active in place of a.
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

}  // namespace
}  // namespace window_test
