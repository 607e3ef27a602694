// Fuzz target: the whole game started from a saved record of arbitrary bytes, painted, then driven
// by the taps, clock advances, keys, typed text and menu commands the rest of the input chooses.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/record.h"
#include "platform/backend/headless/headless.h"
#include "platform/device_control.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "storage/saved_state.h"
#include "tests/fuzz/fuzz_reader.h"

namespace {

using fuzz::Reader;

constexpr int kScreenSides[][2] = {{640, 480}, {320, 240}, {240, 320}, {480, 640}, {800, 600}};
constexpr unsigned kCommands[] = {IDM_NEW,
                                  IDM_ABOUT,
                                  IDM_OPTIONS,
                                  IDM_EXIT,
                                  IDM_STATISTICS,
                                  IDM_HOW_TO_PLAY,
                                  IDM_HIGH_SCORES,
                                  IDM_RESET_HIGH_SCORES,
                                  IDM_RESET_STATISTICS};
constexpr UINT kKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP,
                          VK_DOWN, VK_BACK,   VK_DELETE, VK_MENU,  VK_F1,   VK_HOME,  VK_END};
// The menu's access letters and a few that are not.
constexpr UINT kAltLetters[] = {'G', 'O', 'H', 'N', 'A', 'S', 'E', 'X', 'R', 'Z'};
constexpr char16_t kOddUnits[] = {0xD800, 0xDC00, 0xFFFF, 0x0301, 0x4E2D, u'&', 0x0009, 0x0000};

constexpr int kMaxActions = 400;   // main-loop actions and modal-loop actions each
constexpr int kMaxOverruns = 400;  // answers a modal window may take before the run aborts
constexpr auto kWallBudget = std::chrono::seconds(8);

// A text of up to 40 units: ASCII, awkward units, or any unit at all.
std::u16string Text(Reader& in) {
  std::u16string text;
  const size_t length = in.Byte() % 41;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t kind = in.Byte();
    if (kind < 0xA0) {
      text.push_back(static_cast<char16_t>(0x20 + kind % 0x5F));
    } else if (kind < 0xE0) {
      text.push_back(in.Pick(kOddUnits));
    } else {
      text.push_back(static_cast<char16_t>(in.Word()));
    }
  }
  return text;
}

// The state of one run, for the idle hook of the modal loops.
struct Run {
  Reader* in = nullptr;
  platform::HeadlessDevice* device = nullptr;
  int width = 0;
  int height = 0;
  int actions = 0;
  int modalActions = 0;
  int overruns = 0;
  std::chrono::steady_clock::time_point deadline;
};
Run* current = nullptr;

bool OutOfBudget(const Run& run) {
  return run.in->Empty() || std::chrono::steady_clock::now() > run.deadline;
}

POINT AnywhereOnScreen(Reader& in, const Run& run) {
  return POINT{in.Word() % (run.width + 4) - 2, in.Word() % (run.height + 4) - 2};
}

POINT InWindow(Reader& in, HWND hwnd, const Run& run) {
  RECT r{};
  if (hwnd == nullptr || !IsWindow(hwnd) || !GetWindowRect(hwnd, &r))
    return AnywhereOnScreen(in, run);
  const int width = std::max<int>(1, r.right - r.left);
  const int height = std::max<int>(1, r.bottom - r.top);
  return POINT{r.left + in.Word() % width, r.top + in.Word() % height};
}

// The centre of a board cell, from the record's own cell rectangles.
POINT CellCentre(Reader& in, const Run& run) {
  if (globals.gameState == nullptr || globals.hwndMain == nullptr) return AnywhereOnScreen(in, run);
  const int32_t column = in.Byte() % BOARD_SIZE;
  const int32_t row = in.Byte() % BOARD_SIZE;
  const CellRect& r = CellAt(*globals.gameState, column, row).rect;
  POINT point{r.left / 2 + r.right / 2, r.top / 2 + r.bottom / 2};
  ClientToScreen(globals.hwndMain, &point);
  return point;
}

void Command(Reader& in) {
  if (globals.hwndMain == nullptr || !IsWindow(globals.hwndMain)) return;
  const uint8_t how = in.Byte();
  const unsigned id = (how & 0x40) != 0 ? in.Word() : in.Pick(kCommands);
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(id), (how & 0x20) != 0 ? 1 : 0);
  if ((how & 1) != 0) {
    PostMessageW(globals.hwndMain, WM_COMMAND, wParam, 0);
  } else {
    SendMessageW(globals.hwndMain, WM_COMMAND, wParam, 0);
  }
}

// One input of the device chosen by the input: what a player can do anywhere.
void Input(Reader& in, Run& run, uint8_t kind) {
  platform::HeadlessDevice& device = *run.device;
  switch (kind % 8) {
    case 0:
    case 1: {
      const POINT p = CellCentre(in, run);
      device.Tap(p.x, p.y);
      break;
    }
    case 2: {
      const POINT p = AnywhereOnScreen(in, run);
      device.Tap(p.x, p.y);
      break;
    }
    case 3: {
      // The command bar: its menus and picture buttons, or the active pop-up.
      const HWND target = (in.Byte() & 1) != 0 ? globals.hwndCommandBar : GetActiveWindow();
      const POINT p = InWindow(in, target, run);
      device.Tap(p.x, p.y);
      break;
    }
    case 4: {
      const POINT from = AnywhereOnScreen(in, run);
      const POINT to = AnywhereOnScreen(in, run);
      device.PenDown(from.x, from.y);
      device.PenMove(to.x, to.y);
      device.PenUp(to.x, to.y);
      break;
    }
    case 5:
      device.PressKey(in.Pick(kKeys), in.Byte() % 8);
      break;
    case 6:
      device.PressKey(in.Pick(kAltLetters), platform::MOD_ALT_KEY);
      break;
    default:
      device.Type(Text(in));
      break;
  }
}

// A visible top-level window other than the game's own: a dialog or a box that waits.
HWND WaitingPopup() {
  HWND window = GetWindow(globals.hwndMain, GW_HWNDFIRST);
  for (int i = 0; i < 64 && window != nullptr; ++i, window = GetWindow(window, GW_HWNDNEXT)) {
    if (window != globals.hwndMain && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Whenever a modal loop (a dialog, a message box, a menu) would wait: an input chosen by the
// input, or once input or budget is spent, an answer that closes the window: Return (which
// confirms the name entry and closes the boxes), then Escape, then an order to end.
void Step() {
  Run& run = *current;
  Reader& in = *run.in;
  platform::HeadlessDevice& device = *run.device;
  if (!OutOfBudget(run) && run.modalActions < kMaxActions) {
    ++run.modalActions;
    const uint8_t kind = in.Byte();
    if (kind % 10 == 9) {
      device.Advance(in.Byte() * 4u + 1u);
    } else {
      Input(in, run, kind);
    }
  } else {
    ++run.overruns;
    if (run.overruns > kMaxOverruns) {
      std::fputs("game fuzz: a modal loop never ends\n", stderr);
      std::abort();
    }
    const HWND active = GetActiveWindow();
    const HWND waiting = WaitingPopup();
    if ((active == nullptr || active == globals.hwndMain) && waiting != nullptr) {
      // A box without an owner holds off nothing: the player may have gone back to the game
      // meanwhile. Bring the box forward to answer it.
      SetForegroundWindow(waiting);
    } else if (run.overruns % 3 == 0) {
      device.PressKey(VK_ESCAPE);
    } else if (run.overruns > kMaxOverruns / 2 && active != nullptr && active != globals.hwndMain) {
      EndDialog(active, IDCANCEL);
      PostMessageW(active, WM_NULL, 0, 0);
    } else {
      device.PressKey(VK_RETURN);
    }
  }
  device.Advance(1);  // the clock always moves, so a loop that waits has something new
}

// A paint of the whole screen: the main window invalidated and painted, the screen composed.
void PaintAll(platform::HeadlessDevice& device) {
  if (globals.hwndMain != nullptr && IsWindow(globals.hwndMain)) {
    InvalidateRect(globals.hwndMain, nullptr, TRUE);
    UpdateWindow(globals.hwndMain);
  }
  device.Screen();
}

// One action of the main loop.
void Act(Reader& in, Run& run) {
  platform::HeadlessDevice& device = *run.device;
  const uint8_t kind = in.Byte();
  switch (kind % 16) {
    case 8:
    case 9:
      device.RunFor(in.Byte() * 2u);  // every tick on schedule
      break;
    case 10:
      device.Advance(in.Byte() * 16u);  // late: one tick of each timer
      break;
    case 11:
    case 12:
      Command(in);
      break;
    case 13:
      PaintAll(device);
      break;
    default:
      Input(in, run, in.Byte());
      break;
  }
  device.PumpMessages();
}

// A scratch data folder and runtime folder for the whole fuzzing process, removed at its end.
std::string scratchRoot;

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchRoot, ignored);
}

void MakeScratch() {
  if (!scratchRoot.empty()) return;
  std::string pattern =
      (std::filesystem::temp_directory_path() / "dravik-game-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fputs("game fuzz: no scratch folder\n", stderr);
    std::abort();
  }
  scratchRoot = pattern;
  std::filesystem::create_directories(scratchRoot + "/data");
  std::filesystem::create_directories(scratchRoot + "/home");
  std::filesystem::create_directories(scratchRoot + "/run");
  // The game takes a runtime folder only when it is the user's alone.
  std::filesystem::permissions(scratchRoot + "/run", std::filesystem::perms::owner_all);
  setenv("XDG_DATA_HOME", (scratchRoot + "/data").c_str(), 1);
  setenv("HOME", (scratchRoot + "/home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratchRoot + "/run").c_str(), 1);
  std::atexit(&RemoveScratch);
}

}  // namespace

// fontconfig loses a few bytes of its own while it reads its configuration; the leak checker
// is told to let them pass (clang's sanitizer builds do not get the device's own list).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakeScratch();
  // The saved record: the first 3,164 bytes (zeros past the end of a short input).
  GameState record{};
  std::memcpy(&record, data, std::min(size, sizeof record));
  Reader in{data, size, sizeof record};
  SaveGameState(record);

  const uint8_t screen = in.Byte();
  platform::ScreenConfig config;
  config.screenWidth = kScreenSides[screen % std::size(kScreenSides)][0];
  config.screenHeight = kScreenSides[screen % std::size(kScreenSides)][1];
  auto seed = std::make_shared<uint32_t>(in.Dword() | 1u);
  SetRandomSource([seed]() {
    *seed ^= *seed << 13;
    *seed ^= *seed >> 17;
    *seed ^= *seed << 5;
    return *seed;
  });
  platform::SetCardLibraryPresent(true);
  ResetAppGlobals();
  {
    platform::HeadlessDevice device(config);
    Run run;
    run.in = &in;
    run.device = &device;
    run.width = config.screenWidth;
    run.height = config.screenHeight;
    run.deadline = std::chrono::steady_clock::now() + kWallBudget;
    current = &run;
    device.SetIdleHook(&Step);

    // As WinMain starts the game, with the loop below in place of its message loop.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    LoadStringW(instance, IDS_TITLE, globals.szTitle, 80);
    if (InitApplication(instance) == 0) {
      static char16_t noCommandLine[1] = {0};
      if (InitInstance(instance, noCommandLine, SW_SHOW) == 0) {
        PaintAll(device);
        while (!OutOfBudget(run) && run.actions < kMaxActions && !device.QuitReceived() &&
               globals.hwndMain != nullptr && IsWindow(globals.hwndMain)) {
          ++run.actions;
          Act(in, run);
        }
      }
    }
    // The end: closed as the platform closes it, so that OnDestroy saves and releases.
    run.deadline = std::chrono::steady_clock::now();
    if (!device.QuitReceived() && globals.hwndMain != nullptr && IsWindow(globals.hwndMain)) {
      device.CloseRequest();
      for (int round = 0; round < 100 && device.PumpMessages(); ++round) {
      }
    }
    device.SetIdleHook({});
    current = nullptr;
  }
  ResetAppGlobals();
  SetRandomSource({});
  return 0;
}
