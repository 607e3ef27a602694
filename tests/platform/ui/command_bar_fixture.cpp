// The command bar tests' device, main window, test module (menu 101, bitmap 121) and script runner.
#include "tests/platform/ui/command_bar_fixture.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/ui/look.h"

namespace command_bar_test {
namespace {

// Four pictures like the game's: a grid with a star burst, the numbers 2 4 6, TOP 10, a form.
constexpr const char* kArt[4 * 16] = {
    // picture 0
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kwwkwwkwwkwwwk.",
    ".kwwkwyywwkwwwk.",
    ".kkkkyrrykkkkkk.",
    ".kwwyrrrrywkwwk.",
    ".kwyrrwwrrykwwk.",
    ".kkkyrrrrykkkkk.",
    ".kwwkyrrywwkwwk.",
    ".kwwkwyywwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwkwwkwwkwwwk.",
    ".kwwkwwkwwkwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
    // picture 1
    "................",
    "................",
    ".bbb...rrr......",
    "....b..r.r......",
    "...b...rrrr.....",
    "..b......r......",
    ".bbbb....r......",
    "................",
    ".......nnnn.....",
    ".......n........",
    ".......nnnn.....",
    ".......n..n.....",
    ".......nnnn.....",
    "................",
    "................",
    "................",
    // picture 2
    "................",
    "................",
    "rrr.rrr.rrr.....",
    ".r..r.r.r.r.....",
    ".r..r.r.rrr.....",
    ".r..r.r.r.......",
    ".r..rrr.r.......",
    "................",
    ".....BB..BBBB...",
    "......B..B..B...",
    "......B..B..B...",
    "......B..B..B...",
    ".....BBB.BBBB...",
    "................",
    "................",
    "................",
    // picture 3
    "................",
    ".kkkkkkkkkkkkk..",
    ".kBBBBBBBBBBBk..",
    ".kkkkkkkkkkkkk..",
    ".kgggggggggggk..",
    ".kgkkkgwwwwwgk..",
    ".kgggggggggggk..",
    ".kgkkkgwwwwwgk..",
    ".kgggggggggggk..",
    ".kgkkgwwkgwwgk..",
    ".kggggwkkgwwgk..",
    ".kgggggggggggk..",
    ".kkkkkkkkkkkkk..",
    "................",
    "................",
    "................",
};

// The two separators are written in different forms, one all zero and one with MF_SEPARATOR, so
// both are exercised. The letters after & are all different within this menu, so a letter picks
// one item.
constexpr MenuItemTemplate kGameItems[] = {
    {IDM_NEW, u"&New", 0},
    {IDM_HIGH_SCORES, u"&High Scores...", 0},
    {IDM_STATISTICS, u"&Statistics...", 0},
    {IDM_OPTIONS, u"&Options...", 0},
    {0, nullptr, 0},  // a separator: id 0 and no text
    {IDM_RESET_HIGH_SCORES, u"&Reset High Scores", 0},
    {IDM_RESET_STATISTICS, u"Reset S&tatistics", 0},
    {0, nullptr, MF_SEPARATOR},
    {IDM_EXIT, u"&Exit", 0},
};
constexpr MenuItemTemplate kHelpItems[] = {
    {IDM_HOW_TO_PLAY, u"&How to Play", 0},
    {IDM_ABOUT, u"&About...", 0},
};
// The order here gives the index that Title() takes: 0 is the Game menu and 1 is Help.
constexpr MenuPopupTemplate kPopups[] = {
    {u"&Game", kGameItems, std::size(kGameItems)},
    {u"&Help", kHelpItems, std::size(kHelpItems)},
};
constexpr MenuTemplate kMenu = {kPopups, std::size(kPopups)};
constexpr MenuResource kMenus[] = {{kMenuId, &kMenu}};

// Writes the low byte first, as BMP files need, whatever the byte order of the machine.
void Put16(std::basic_string<BYTE>& out, uint32_t value) {
  out.push_back(static_cast<BYTE>(value & 0xFF));
  out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}
// Low half first, so 3126, which is 0x0C36, becomes the bytes 36 0C 00 00.
void Put32(std::basic_string<BYTE>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Bitmap 121 as a 24-bit BMP file, 64 by 16, rows stored bottom-up.
const std::basic_string<BYTE>& ButtonsBitmapFile() {
  // Built once and kept for the whole run, because the resource table in Module() holds a pointer
  // into these bytes.
  static const std::basic_string<BYTE> file = [] {
    constexpr uint32_t kWidth = 64;
    constexpr uint32_t kHeight = 16;
    // BMP rows must fill a multiple of 4 bytes. 64 * 3 = 192 already does, so no padding is
    // written; another width might need it.
    constexpr uint32_t kStride = kWidth * 3;
    std::basic_string<BYTE> out;
    out.push_back('B');
    out.push_back('M');
    // The file size: 14 bytes of file header, 40 of info header and 192 * 16 = 3072 of pixels,
    // 3126 in all.
    Put32(out, 54 + kStride * kHeight);
    Put32(out, 0);
    // The pixels start right after the two headers.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, kWidth);
    // A positive height means the bottom row comes first, which the loop below must match.
    Put32(out, kHeight);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, kStride * kHeight);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = static_cast<int>(kHeight) - 1; y >= 0; --y) {
      for (int x = 0; x < static_cast<int>(kWidth); ++x) {
        // Column 37, for example, is column 5 of picture 2.
        const COLORREF colour = ButtonPicturePixel(x / 16, x % 16, y);
        // BMP pixels are stored blue, green, red.
        out.push_back(GetBValue(colour));
        out.push_back(GetGValue(colour));
        out.push_back(GetRValue(colour));
      }
    }
    return out;
  }();
  return file;
}

// The test now running. MainProc is static and gets no test pointer, so it finds its test here;
// SetUp sets it before the window exists.
CommandBarTest* current = nullptr;

}  // namespace

// Picture 2, row 3 is kArt[35]. Nothing is range checked: picture must be 0 to 3, x and y 0 to 15.
// The dot, like any letter without a case, gives the magenta key.
COLORREF ButtonPicturePixel(int picture, int x, int y) {
  switch (kArt[picture * 16 + y][x]) {
    case 'k':
      return RGB(0, 0, 0);
    case 'w':
      return RGB(255, 255, 255);
    case 'g':
      return RGB(192, 192, 192);
    case 'y':
      return RGB(255, 255, 0);
    case 'r':
      return RGB(255, 0, 0);
    case 'b':
      return RGB(0, 0, 255);
    case 'B':
      return RGB(0, 0, 128);
    case 'n':
      return RGB(0, 128, 0);
    default:
      return RGB(255, 0, 255);
  }
}

// The handle is just a number that names the module and is not dereferenced here. The tables are
// static because their addresses are handed over at registration, which is repeated with the same
// table on each call.
HINSTANCE Module() {
  static const ResourceBlob bitmaps[] = {
      {kButtonsBitmap, ButtonsBitmapFile().data(), ButtonsBitmapFile().size()}};
  static const ResourceTable table = {nullptr, 0, bitmaps, 1, nullptr, 0, kMenus, 1, nullptr, 0};
  HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t{0x5EB0});
  platform::RegisterModuleResources(module, &table);
  return module;
}

// Runs inside CreateWindowExW, before SetUp has main_, so it works with hwnd. Images go in before
// the buttons that refer to them by index.
void CommandBarTest::OnCreate(HWND hwnd) {
  // As the game's window does in its WM_CREATE.
  bar_ = CommandBar_Create(Module(), hwnd, 1);
  EXPECT_TRUE(CommandBar_InsertMenubar(bar_, Module(), kMenuId, 0));
  // Asks for 16 images, but the standard set holds 15. The program's own pictures therefore start
  // at 15, and the buttons below use 15 to 18 for pictures 0 to 3.
  firstStandardImage_ = CommandBar_AddBitmap(bar_, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 16, 0, 0);
  firstButtonImage_ = CommandBar_AddBitmap(bar_, Module(), kButtonsBitmap, 4, 0, 0);
  static constexpr TBBUTTON kToolButtons[] = {
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0},
      {15, static_cast<int>(IDM_NEW), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0},
      {16, static_cast<int>(IDM_STATISTICS), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0},
      {17, static_cast<int>(IDM_HIGH_SCORES), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0},
      {18, static_cast<int>(IDM_OPTIONS), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
  };
  EXPECT_TRUE(SendMessageW(bar_, TB_ADDBUTTONS, std::size(kToolButtons),
                           reinterpret_cast<LPARAM>(kToolButtons)));
  EXPECT_TRUE(CommandBar_AddAdornments(bar_, 11, 0));
}

// Records the messages the tests look at, then gives keys to the bar before the default handling,
// so a key can be both recorded and used by the bar.
LRESULT CommandBarTest::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CommandBarTest* test = current;
  switch (message) {
    case WM_CREATE:
      test->OnCreate(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint marks the area as painted; without it WM_PAINT would keep coming and the
      // message loop would not run dry.
      HDC dc = BeginPaint(hwnd, &paint);
      HBRUSH green = CreateSolidBrush(RGB(0, 127, 0));
      FillRect(dc, &paint.rcPaint, green);
      DeleteObject(green);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_COMMAND:
    case WM_HELP:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_CHAR:
      test->received_.push_back({message, wParam, lParam});
      break;
    // Does not go on to DefWindowProcW, which would destroy the window. It stays alive after a tap
    // on the close adornment unless the test sets destroyOnClose_.
    case WM_CLOSE:
      test->received_.push_back({message, wParam, lParam});
      if (test->destroyOnClose_) DestroyWindow(hwnd);
      return 0;
    default:
      break;
  }
  // The range takes in the WM_SYS key messages as well, which is how keys arrive while Alt is
  // held.
  if (message >= WM_KEYDOWN && message <= WM_SYSCHAR) {
    // What DefWindowProcW does first for a window with a command bar.
    bool handled = false;
    const LRESULT result =
        platform::ui::CommandBarDefaultKey(hwnd, message, wParam, lParam, &handled);
    if (handled) return result;
  }
  // The recorded messages end here, except WM_KEYDOWN and WM_CHAR, which still get the default
  // handling if the bar did not take them.
  if (message == WM_COMMAND || message == WM_HELP || message == WM_TIMER ||
      message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CommandBarTest::SetUp() {
  current = this;
  platform::ScreenConfig config;
  config.bitsPerPixel = 32;  // the screen as drawn, for exact pixel comparisons
  // Called after the default depth is set and before the device is made, so a derived fixture can
  // override any setting.
  Configure(config);
  device_ = std::make_unique<platform::HeadlessDevice>(config);
  WNDCLASSW windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = Module();
  windowClass.lpszClassName = u"CommandBarTestMain";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  // WM_CREATE is sent during this call, so OnCreate has already filled bar_ when it returns. The
  // size comes from the metrics and so follows the configured screen.
  main_ = CreateWindowExW(0, u"CommandBarTestMain", u"Dravik", WS_VISIBLE | WS_SYSMENU, 0, 0,
                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                          nullptr, Module(), nullptr);
  ASSERT_NE(main_, nullptr);
  ASSERT_NE(bar_, nullptr);
  int strays = 0;
  // Called when a message loop has nothing to do. The lambda is mutable so that its own copy of
  // strays keeps counting from call to call.
  device_->SetIdleHook([this, strays]() mutable {
    if (nextStep_ < steps_.size()) {
      // The index moves on before the step runs, so if the step itself waits in a loop, the next
      // step follows and not the same one again.
      steps_[nextStep_++]();
      return;
    }
    ADD_FAILURE() << "a message loop waits with nothing left to do";
    // End whatever waits: Escape closes a menu, a quit ends any loop.
    if (++strays == 1) {
      device_->PressKey(VK_ESCAPE);
    } else {
      PostQuitMessage(99);
    }
  });
  // Paints the window and drains the messages of its creation, then empties the record, so a test
  // sees only what it caused.
  UpdateWindow(main_);
  device_->PumpMessages();
  received_.clear();
}

// The hook goes first because it holds a pointer to this test. current is cleared last, since
// MainProc would still need it for a message sent while the device is torn down.
void CommandBarTest::TearDown() {
  if (device_ != nullptr) device_->SetIdleHook({});
  device_.reset();
  current = nullptr;
}

// When there is no such title this records a failure and returns an empty rectangle. Tests that
// expect a title to be missing ask CommandBarTitleRect directly.
RECT CommandBarTest::Title(int popup) const {
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarTitleRect(bar_, popup, &rect));
  return rect;
}

RECT CommandBarTest::Button(int index) const {
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarButtonRect(bar_, index, &rect));
  return rect;
}

RECT CommandBarTest::AdornmentRect(DWORD which) const {
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarAdornmentRect(bar_, which, &rect));
  return rect;
}

RECT CommandBarTest::PopupItem(int item) const {
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarPopupItemRect(bar_, item, &rect));
  return rect;
}

POINT CommandBarTest::Centre(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void CommandBarTest::TapAt(const RECT& rect) {
  const POINT point = Centre(rect);
  device_->Tap(point.x, point.y);
}

// Alt's release passes 0 because by then no modifier is held any more.
void CommandBarTest::AltPlus(UINT key) {
  device_->KeyDown(VK_MENU, platform::MOD_ALT_KEY);
  device_->KeyDown(key, platform::MOD_ALT_KEY);
  device_->KeyUp(key, platform::MOD_ALT_KEY);
  device_->KeyUp(VK_MENU, 0);
}

void CommandBarTest::AltAlone() {
  device_->KeyDown(VK_MENU, platform::MOD_ALT_KEY);
  device_->KeyUp(VK_MENU, 0);
}

// Replaces any earlier script and starts from its first step. Set it before the Pump() in which
// the menu opens.
void CommandBarTest::Script(std::vector<std::function<void()>> steps) {
  steps_ = std::move(steps);
  nextStep_ = 0;
}

// Without a script both numbers are 0 and the check passes. With three steps and a menu that
// closes after two, 2 is not 3 and the test fails.
void CommandBarTest::Pump() {
  device_->PumpMessages();
  EXPECT_EQ(nextStep_, steps_.size()) << "the menu closed before its script was done";
}

std::vector<UINT> CommandBarTest::Commands() const {
  std::vector<UINT> ids;
  for (const Received& r : received_) {
    // The low word is the command id; the ids come out in the order the commands arrived.
    if (r.message == WM_COMMAND) ids.push_back(LOWORD(r.wParam));
  }
  return ids;
}

int CommandBarTest::Count(UINT message) const {
  int count = 0;
  for (const Received& r : received_) count += r.message == message ? 1 : 0;
  return count;
}

}  // namespace command_bar_test
