// The dialog tests' device, main window, templates, test module and idle-hook script.
#include "tests/platform/ui/dialog_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/ui/message_box.h"
#include "tests/support/test_resources.h"

namespace dialog_test {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The last four numbers of an item are x, y, width and height in dialog units, which scale with
// the dialog's font. The edit field is the one tab stop here, so it has the focus when the dialog
// opens.
const DialogItemTemplate kNameEntryItems[] = {
    {u"EDIT", IDC_NAME, u"", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 33, 111, 13},
    {u"STATIC", IDC_PROMPT, u"You have a high score. Please enter your name.", kChild | SS_LEFT, 0,
     17, 7, 99, 22},
};
const DialogTemplate kNameEntry = {kDialogStyle,
                                   WS_EX_CAPTIONOKBTN,
                                   0,
                                   0,
                                   125,
                                   53,
                                   u"Congratulations",
                                   u"MS Sans Serif",
                                   8,
                                   kNameEntryItems,
                                   sizeof kNameEntryItems / sizeof kNameEntryItems[0]};

const DialogItemTemplate kOptionsItems[] = {
    {u"BUTTON", IDC_SOUND, u"Sound effects", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 30, 7, 74,
     16},
    {u"BUTTON", IDC_ANIMATE, u"Animate piece movement", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
     30, 20, 102, 16},
    {u"STATIC", IDC_PROMPT, u"Level :", kChild | SS_RIGHT, 0, 8, 40, 60, 8},
    {u"STATIC", IDC_LEVEL, u"3", kChild | SS_LEFT, 0, 72, 40, 40, 8},
};
const DialogTemplate kOptions = {kDialogStyle,
                                 WS_EX_CAPTIONOKBTN,
                                 0,
                                 0,
                                 144,
                                 60,
                                 u"Options",
                                 u"MS Sans Serif",
                                 8,
                                 kOptionsItems,
                                 sizeof kOptionsItems / sizeof kOptionsItems[0]};

// Items with id -1 are fixed labels that no test looks up by id. The edit field's text mixes
// Greek, Cyrillic and a surrogate pair.
const DialogItemTemplate kShowcaseItems[] = {
    {u"STATIC", IDC_ICON, MAKEINTRESOURCEW(test_resources::IDI_ICON32), kChild | SS_ICON, 0, 8, 8,
     20, 20},
    {u"STATIC", -1, u"Dravik for Windows CE", kChild | SS_LEFT, 0, 34, 8, 120, 8},
    {u"STATIC", -1, u"Version 1.00", kChild | SS_LEFT, 0, 34, 18, 120, 8},
    {u"STATIC", -1, u"Games played :", kChild | SS_RIGHT, 0, 8, 34, 80, 8},
    {u"STATIC", IDC_LEVEL, u"12", kChild | SS_LEFT, 0, 92, 34, 30, 8},
    {u"BUTTON", IDC_SOUND, u"Sound effects", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 46, 100,
     14},
    {u"BUTTON", IDC_ANIMATE, u"Animate piece movement", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8,
     60, 120, 14},
    {u"EDIT", IDC_NAME,
     u"\u03A9\u03BC\u03AD\u03B3\u03B1 \u041F\u0440\u0438\u0432\u0435\u0442 \U0001F600",
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 8, 78, 150, 13},
};
const DialogTemplate kShowcase = {kDialogStyle,
                                  WS_EX_CAPTIONOKBTN,
                                  0,
                                  0,
                                  170,
                                  100,
                                  u"Player",
                                  u"MS Sans Serif",
                                  8,
                                  kShowcaseItems,
                                  sizeof kShowcaseItems / sizeof kShowcaseItems[0]};

const StringResource kStrings[] = {
    {IDS_GREETING, u"\u03A9\u03BC\u03AD\u03B3\u03B1 \u041F\u0440\u0438\u0432\u0435\u0442"},
};
// Just the name entry can be found by resource id. The other two templates reach Run through their
// accessor functions.
const DialogResource kDialogs[] = {{IDD_NAME_ENTRY, &kNameEntry}};

// A made-up number cast to a handle, used as the key under which the table is registered. It has
// to differ from the handle of any other module that a test registers.
const HINSTANCE kTestInstance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x510000));

platform::ScreenConfig DialogScreen() {
  platform::ScreenConfig config;
  config.bitsPerPixel = 32;  // pixels are compared as drawn
  return config;
}

}  // namespace

const DialogTemplate& NameEntryTemplate() { return kNameEntry; }
const DialogTemplate& OptionsTemplate() { return kOptions; }
const DialogTemplate& ShowcaseTemplate() { return kShowcase; }

HINSTANCE TestInstance() {
  // The table is static because its address is handed to the registration and must outlive this
  // call. The lambda fills it once, while the registration below is repeated on each call with the
  // same handle and table.
  static const ResourceTable table = [] {
    ResourceTable t{};
    t.strings = kStrings;
    t.stringCount = sizeof kStrings / sizeof kStrings[0];
    t.icons = test_resources::Table().icons;
    t.iconCount = test_resources::Table().iconCount;
    t.dialogs = kDialogs;
    t.dialogCount = sizeof kDialogs / sizeof kDialogs[0];
    return t;
  }();
  platform::RegisterModuleResources(kTestInstance, &table);
  return kTestInstance;
}

// Window and dialog procedures are plain functions without a `this`, so they find the running test
// here. That allows one live fixture at a time.
DialogTest* DialogTest::current_ = nullptr;

// The device is built in the initializer list, before any window call of the body. current_ is set
// ahead of CreateWindowExW so that messages sent during creation already find the test.
DialogTest::DialogTest() : device(DialogScreen()) {
  current_ = this;
  platform::SetMessageBoxHandler(&platform::ui::ShowMessageBox);
  TestInstance();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &DialogTest::MainProc;
  windowClass.lpszClassName = u"DialogTestMain";
  RegisterClassW(&windowClass);
  main = CreateWindowExW(0, u"DialogTestMain", u"Dravik", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                         nullptr, nullptr, nullptr);
  // Paints the main window now if it needs it, so mainPaints may be above zero before the test
  // body starts.
  UpdateWindow(main);
  device.SetIdleHook([this] { RunStep(); });
}

DialogTest::~DialogTest() {
  // The hook captures `this`, so it goes first, before anything it uses is torn down.
  device.SetIdleHook({});
  platform::SetMessageBoxHandler(nullptr);
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps of the script were never run";
  // The device is the first data member and so the last to be destroyed. With current_ null, a
  // message arriving that late does not touch members that are already gone.
  current_ = nullptr;
}

void DialogTest::Script(std::vector<std::function<void()>> steps) {
  // Replaces whatever is queued, so a test can call Script again for each case of a loop.
  steps_.assign(steps.begin(), steps.end());
}

void DialogTest::RunStep() {
  if (!steps_.empty()) {
    // The step leaves the queue before it runs. If it starts a message loop of its own, that
    // loop's idle hook enters here again and must get the following step, not the same one.
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return;
  }
  // The script is over yet a loop still waits: end what is open so that the test can fail.
  ADD_FAILURE() << "a message loop waits with no step of the script left";
  // The count lasts for the whole test. The first 50 overruns try to close something, and the 51st
  // aborts the process, as a hung loop would otherwise block the test run.
  if (++overruns_ > 50) {
    std::fputs("dialog test: the loops never end\n", stderr);
    std::abort();
  }
  HWND front = GetForegroundWindow();
  if (front != nullptr && front != main) {
    // Cancels one window per call, so nested dialogs end from the front one inwards, each when its
    // loop next waits.
    PostMessageW(front, WM_COMMAND, IDCANCEL, 0);
  } else {
    PostQuitMessage(0);
  }
}

INT_PTR DialogTest::Run(const DialogTemplate& dialogTemplate, HWND owner) {
  // The template is passed by address and the call returns when the dialog has ended, so a
  // caller's local template lives long enough.
  return DialogBoxIndirectParamW(TestInstance(), &dialogTemplate, owner, &DialogTest::TestProc, 0);
}

INT_PTR DialogTest::TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogTest* test = current_;
  if (test == nullptr) return FALSE;
  // Recorded before the handler is asked, so Dialog() and Control() already work inside a handler
  // for WM_INITDIALOG.
  if (message == WM_INITDIALOG) test->dialogs.push_back(hwnd);
  if (message == WM_COMMAND) test->commands.push_back(LOWORD(wParam));
  if (test->handler) {
    // Any value ends the handling here, FALSE included. A handler returns nullopt to let the
    // defaults below go on.
    if (std::optional<INT_PTR> answer = test->handler(hwnd, message, wParam, lParam))
      return *answer;
  }
  // TRUE leaves it to the dialog code to set the first focus.
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(hwnd, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

LRESULT DialogTest::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogTest* test = current_;
  switch (message) {
    case WM_TIMER:
      if (test != nullptr) ++test->mainTicks;
      InvalidateRect(hwnd, nullptr, FALSE);  // the board animates under the dialog
      return 0;
    case WM_LBUTTONDOWN:
      if (test != nullptr) ++test->mainTaps;
      return 0;
    case WM_PAINT: {
      if (test != nullptr) ++test->mainPaints;
      PAINTSTRUCT paint{};
      // BeginPaint and EndPaint mark the area as painted. Without the pair WM_PAINT would stay
      // due, and the loop would not come to the wait at which steps run.
      HDC hdc = BeginPaint(hwnd, &paint);
      HBRUSH brush = CreateSolidBrush(RGB(0, 96, 96));
      FillRect(hdc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

RECT DialogTest::ScreenRect(HWND hwnd) {
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  return r;
}

POINT DialogTest::Centre(HWND hwnd) {
  const RECT r = ScreenRect(hwnd);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DialogTest::TapControl(int id) {
  HWND control = Control(id);
  // The assertion leaves this helper alone; the step that called it carries on after the failure.
  ASSERT_NE(control, nullptr) << "no control " << id;
  const POINT p = Centre(control);
  device.Tap(p.x, p.y);
}

std::u16string DialogTest::TextOf(int id) const {
  // Room for 255 units and the terminator; longer text comes back cut. The zero fill yields an
  // empty string if nothing is written.
  WCHAR buffer[256] = {};
  GetDlgItemTextW(Dialog(), id, buffer, 256);
  return buffer;
}

uint32_t DialogTest::Pixel(int x, int y) {
  const platform::Surface& screen = device.Screen();
  // The mask drops the top byte, so that comparisons see the colour alone. The coordinates are not
  // checked and must lie on the screen.
  return screen.Row(y)[x] & 0x00FFFFFFu;
}

}  // namespace dialog_test
