// Fuzz target: a dialog template built from the input, run modally on a fresh headless device
// and driven by the pen taps, keys, texts and repaints the rest of the input chooses.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "tests/fuzz/fuzz_reader.h"

namespace {

using fuzz::Reader;

constexpr short kCoordinates[] = {0, 1, 3, 7, 8, 20, 40, 60, 100, 150, 400, 32767, -1, -8, -32768};
constexpr WORD kPoints[] = {0, 1, 6, 8, 9, 12, 24, 72, 200, 400, 65535};
constexpr int kIds[] = {-1, 0, IDOK, IDCANCEL, 100, 101, 102, 1086, 0xFFFF, INT_MAX, INT_MIN};
constexpr UINT kKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_RIGHT,
                          VK_UP,   VK_DOWN,   VK_HOME,   VK_END,   VK_BACK, VK_DELETE,
                          VK_MENU, VK_F1,     VK_PRIOR,  'A',      'S',     '1'};
constexpr char16_t kOddUnits[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFD, 0xFFFF,
                                  0xFEFF, 0x00A0, 0x0301, 0x200B, 0x4E2D, 0x03A9,
                                  u'&',   0x0627, 0x0009, 0x000D, 0x000A, 0x0000};
constexpr const char16_t* kFaces[] = {u"MS Sans Serif", u"Tahoma",       u"",
                                      nullptr,          u"DejaVu Serif", u"No Such Face"};
constexpr int kScreenSides[][2] = {{240, 320}, {640, 480}, {64, 64}, {320, 240}, {800, 600}};
constexpr int32_t kDepths[] = {1, 2, 4, 8, 16, 24, 32};

// A text of up to 40 units: ASCII (a null ends it early), awkward units, surrogate pairs and
// lone halves, or any unit at all.
std::u16string Text(Reader& in) {
  std::u16string text;
  const size_t length = in.Byte() % 41;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t kind = in.Byte();
    if (kind < 0x80) {
      text.push_back(static_cast<char16_t>(kind));
    } else if (kind < 0xC0) {
      text.push_back(in.Pick(kOddUnits));
    } else if (kind < 0xE0) {
      text.append(u"\U0001F600");
    } else {
      text.push_back(static_cast<char16_t>(in.Word()));
    }
  }
  return text;
}

short Coordinate(Reader& in) {
  const uint8_t choice = in.Byte();
  return choice < 0xF0 ? kCoordinates[choice % std::size(kCoordinates)]
                       : static_cast<short>(in.Word());
}

DWORD ItemStyle(Reader& in) {
  const uint8_t flags = in.Byte();
  if (flags == 0xFF) return in.Dword();
  DWORD style = WS_CHILD | (in.Byte() & SS_TYPEMASK);
  if ((flags & 1) == 0) style |= WS_VISIBLE;
  if ((flags & 2) != 0) style |= WS_TABSTOP;
  if ((flags & 4) != 0) style |= WS_BORDER;
  if ((flags & 8) != 0) style |= WS_DISABLED;
  if ((flags & 16) != 0) style |= WS_GROUP;
  if ((flags & 32) != 0) style |= ES_AUTOHSCROLL;
  if ((flags & 64) != 0) style |= SS_NOPREFIX;
  return style;
}

DWORD DialogStyle(Reader& in) {
  const uint8_t flags = in.Byte();
  if (flags == 0xFF) return in.Dword();
  DWORD style = WS_POPUP | ((flags & 1) != 0 ? 0 : DS_SETFONT);
  if ((flags & 2) != 0) style |= WS_CAPTION;
  if ((flags & 4) != 0) style |= WS_SYSMENU;
  if ((flags & 8) != 0) style |= DS_MODALFRAME;
  if ((flags & 16) != 0) style |= DS_CENTER;
  if ((flags & 32) != 0) style |= WS_VISIBLE;
  if ((flags & 64) != 0) style |= WS_BORDER;
  return style;
}

// Everything the template points into, kept alive while the dialog runs.
struct Built {
  std::deque<std::u16string> texts;
  std::vector<DialogItemTemplate> items;
  DialogTemplate dialog{};
};

LPCWSTR Keep(Built& built, std::u16string text) {
  built.texts.push_back(std::move(text));
  return built.texts.back().c_str();
}

void BuildTemplate(Reader& in, Built& built) {
  DialogTemplate& t = built.dialog;
  t.style = DialogStyle(in);
  const uint8_t ex = in.Byte();
  t.exStyle = ((ex & 1) != 0 ? WS_EX_CAPTIONOKBTN : 0) | ((ex & 2) != 0 ? WS_EX_TOPMOST : 0) |
              ((ex & 4) != 0 ? WS_EX_DLGMODALFRAME : 0);
  t.x = Coordinate(in);
  t.y = Coordinate(in);
  t.cx = Coordinate(in);
  t.cy = Coordinate(in);
  t.caption = (ex & 8) != 0 ? nullptr : Keep(built, Text(in));
  const uint8_t face = in.Byte();
  t.fontFace = face < 0xF0 ? kFaces[face % std::size(kFaces)] : Keep(built, Text(in));
  const uint8_t points = in.Byte();
  t.fontPoints = points < 0xF0 ? kPoints[points % std::size(kPoints)] : in.Word();
  const size_t count = in.Byte() % 33;
  for (size_t i = 0; i < count && !in.Empty(); ++i) {
    DialogItemTemplate item{};
    const uint8_t kind = in.Byte();
    switch (kind % 8) {
      case 0:
      case 1:
        item.windowClass = u"STATIC";
        break;
      case 2:
      case 3:
        item.windowClass = u"BUTTON";
        break;
      case 4:
        item.windowClass = u"EDIT";
        break;
      case 5:
        item.windowClass = u"edit";
        break;
      case 6:
        item.windowClass = kind < 0x80 ? u"Unknown" : nullptr;
        break;
      default:
        item.windowClass = Keep(built, Text(in));
        break;
    }
    const uint8_t id = in.Byte();
    item.id = id < 0xF0 ? kIds[id % std::size(kIds)] : static_cast<int>(in.Dword());
    const uint8_t textKind = in.Byte();
    if (textKind < 0xE0) {
      item.text = Keep(built, Text(in));
    } else if (textKind < 0xF0) {
      item.text = MAKEINTRESOURCEW(in.Word());
    } else {
      item.text = nullptr;
    }
    item.style = ItemStyle(in);
    item.exStyle = in.Byte() < 0xF0 ? 0 : in.Dword();
    item.x = Coordinate(in);
    item.y = Coordinate(in);
    item.cx = Coordinate(in);
    item.cy = Coordinate(in);
    built.items.push_back(item);
  }
  t.items = built.items.empty() ? nullptr : built.items.data();
  t.itemCount = built.items.size();
}

// The state of one run, for the dialog procedure and the idle hook.
struct Run {
  Reader* in = nullptr;
  platform::HeadlessDevice* device = nullptr;
  const Built* built = nullptr;
  HWND dialog = nullptr;
  int actions = 0;
  int overruns = 0;
};
Run* current = nullptr;

POINT PointIn(Reader& in, HWND hwnd) {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (hwnd != nullptr && IsWindow(hwnd)) GetWindowRect(hwnd, &r);
  const int width = std::max<int>(1, r.right - r.left + 8);
  const int height = std::max<int>(1, r.bottom - r.top + 8);
  return POINT{r.left - 4 + in.Word() % width, r.top - 4 + in.Word() % height};
}

HWND SomeControl(Reader& in, const Run& run) {
  if (run.built->items.empty()) return run.dialog;
  const DialogItemTemplate& item = run.built->items[in.Byte() % run.built->items.size()];
  HWND control = GetDlgItem(run.dialog, item.id);
  return control != nullptr ? control : run.dialog;
}

// Calls the dialog helpers on one of the controls, as a dialog procedure would.
void CallHelper(Reader& in, Run& run) {
  const int id =
      run.built->items.empty() ? 0 : run.built->items[in.Byte() % run.built->items.size()].id;
  switch (in.Byte() % 8) {
    case 0:
      SetDlgItemTextW(run.dialog, id, Text(in).c_str());
      break;
    case 1: {
      WCHAR buffer[40] = {};
      GetDlgItemTextW(run.dialog, id, buffer, in.Byte() % 41);
      break;
    }
    case 2:
      CheckDlgButton(run.dialog, id, in.Byte() & 1);
      IsDlgButtonChecked(run.dialog, id);
      break;
    case 3:
      SendDlgItemMessageW(run.dialog, id, BM_CLICK, 0, 0);
      break;
    case 4:
      SendDlgItemMessageW(run.dialog, id, EM_SETSEL, static_cast<WPARAM>(in.Byte()) - 8,
                          static_cast<LPARAM>(in.Byte()) - 8);
      break;
    case 5:
      GetNextDlgTabItem(run.dialog, GetDlgItem(run.dialog, id), in.Byte() & 1);
      break;
    case 6:
      SendMessageW(run.dialog, DM_SETDEFID, static_cast<WPARAM>(id), 0);
      break;
    default:
      EnableWindow(GetDlgItem(run.dialog, id), in.Byte() & 1);
      break;
  }
}

// Draws a text of the input over the dialog with its own font, then lets the dialog repaint.
void Paint(Reader& in, Run& run) {
  const UINT formats[] = {DT_LEFT,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                          DT_WORDBREAK,
                          DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX,
                          DT_CALCRECT | DT_WORDBREAK,
                          DT_EXPANDTABS | DT_NOCLIP};
  if (HDC hdc = GetDC(run.dialog)) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(run.dialog, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(hdc, font) : nullptr;
    const std::u16string text = Text(in);
    RECT box{Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
    DrawTextW(hdc, text.c_str(), in.Byte() < 0x80 ? -1 : static_cast<int>(text.size()), &box,
              in.Pick(formats));
    if (previous != nullptr) SelectObject(hdc, previous);
    ReleaseDC(run.dialog, hdc);
  }
  InvalidateRect(run.dialog, nullptr, in.Byte() & 1);
  UpdateWindow(run.dialog);
  run.device->Screen();
}

// One step whenever the dialog's loop would wait: an action chosen by the input, or, once the
// input or the budget of actions is spent, the end of the dialog.
void Step() {
  Run& run = *current;
  Reader& in = *run.in;
  if (run.dialog == nullptr || !IsWindow(run.dialog) || in.Empty() || run.actions >= 40) {
    if (++run.overruns > 100) {
      std::fputs("dialog fuzz: the dialog's loop never ends\n", stderr);
      std::abort();
    }
    if (run.overruns > 50 || run.dialog == nullptr || !IsWindow(run.dialog)) {
      PostQuitMessage(0);
    } else {
      EndDialog(run.dialog, 7);
      PostMessageW(run.dialog, WM_NULL, 0, 0);
    }
    return;
  }
  ++run.actions;
  platform::HeadlessDevice& device = *run.device;
  switch (in.Byte() % 10) {
    case 0:
    case 1: {
      const POINT p = PointIn(in, run.dialog);
      device.Tap(p.x, p.y);
      break;
    }
    case 2: {
      const POINT from = PointIn(in, run.dialog);
      const POINT to = PointIn(in, run.dialog);
      device.PenDown(from.x, from.y);
      device.PenMove((from.x + to.x) / 2, (from.y + to.y) / 2);
      device.PenMove(to.x, to.y);
      device.PenUp(to.x, to.y);
      break;
    }
    case 3:
    case 4:
      device.PressKey(in.Pick(kKeys), in.Byte() % 8);
      break;
    case 5:
      device.Type(Text(in));
      break;
    case 6:
      device.Advance(in.Byte() * 8u + 1u);
      break;
    case 7: {
      const POINT p = PointIn(in, SomeControl(in, run));
      device.Tap(p.x, p.y);
      break;
    }
    case 8:
      CallHelper(in, run);
      break;
    default:
      Paint(in, run);
      break;
  }
  device.Advance(1);  // input off the screen is dropped: the clock always moves
}

INT_PTR FuzzDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      if (current != nullptr) current->dialog = hwnd;
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// fontconfig loses a few bytes of its own while it reads its configuration; the leak checker
// is told to let them pass (clang's sanitizer builds do not get the device's own list).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const uint8_t screen = in.Byte();
  platform::ScreenConfig config;
  config.screenWidth = kScreenSides[screen % std::size(kScreenSides)][0];
  config.screenHeight = kScreenSides[screen % std::size(kScreenSides)][1];
  config.bitsPerPixel = kDepths[(screen >> 4) % std::size(kDepths)];
  const bool owned = (screen & 0x80) == 0;
  Built built;
  BuildTemplate(in, built);

  platform::HeadlessDevice device(config);
  Run run;
  run.in = &in;
  run.device = &device;
  run.built = &built;
  current = &run;
  HWND owner = nullptr;
  if (owned) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &OwnerProc;
    windowClass.lpszClassName = u"DialogFuzzOwner";
    RegisterClassW(&windowClass);
    owner = CreateWindowExW(0, u"DialogFuzzOwner", u"Dravik", WS_VISIBLE, 0, 0, config.screenWidth,
                            config.screenHeight, nullptr, nullptr, nullptr, nullptr);
  }
  device.SetIdleHook(&Step);
  DialogBoxIndirectParamW(nullptr, &built.dialog, owner, &FuzzDlgProc, 0);
  device.SetIdleHook({});
  current = nullptr;
  return 0;
}
