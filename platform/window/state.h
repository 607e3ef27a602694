// The window manager's state: classes, windows, the message queue, timers and input, held in
// one object per running device.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/surface.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform::wm {

struct WindowClass {
  ATOM atom = 0;
  std::u16string name;  // as registered
  std::u16string key;   // folded to lower case: class names compare without case
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HBRUSH background = nullptr;
  int windows = 0;  // windows alive of this class: it cannot be unregistered while > 0
};

struct Window {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;       // a child's parent
  HWND owner = nullptr;        // an owned top-level window's owner
  std::vector<HWND> children;  // z-order, the first on top (and first in tab order)
  RECT frame{0, 0, 0, 0};      // widths of the non-client frame on each side
  int32_t x = 0;               // in the parent's client area, or on the screen
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  LONG_PTR id = 0;  // a child's id (the hMenu of its creation)
  LONG_PTR userData = 0;
  std::map<int, LONG_PTR> words;  // extra window words, one pointer-sized slot per index
  int wordLimit = 0;              // valid indices are 0 to wordLimit - 1
  std::u16string text;
  HICON iconSmall = nullptr;
  HICON iconBig = nullptr;
  Surface surface;          // the whole window: frame, caption and client area
  RECT update{0, 0, 0, 0};  // the update area's bounding box, client coordinates
  bool erasePending = false;
  bool destroying = false;
  std::vector<HDC> dcs;  // DCs of GetDC and BeginPaint not yet released

  int32_t ClientWidth() const;
  int32_t ClientHeight() const;
  RECT ClientInSurface() const;  // the client area in surface pixels
};

struct QueuedMessage {
  MSG msg{};
  bool closeRequest = false;  // the WM_CLOSE that a close request posted
  bool stamped = true;        // false: posted from another thread, msg.time set when taken
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  uint64_t interval = 0;
  uint64_t due = 0;
  TIMERPROC procedure = nullptr;
  uint64_t order = 0;  // ties between timers due at one moment: the older first
};

struct StampedInput {
  InputEvent event;
  uint64_t time = 0;
  bool stamped = false;  // false: arrived from another thread, stamp when taken
};

// Waiting: a close request came before there was a main window; it is posted to the first.
enum class CloseState : uint8_t { Idle, Waiting, Posted, Taken, Handling };

// A row span of a window's picture on the screen: its pixels, where it starts, how many.
struct RowSpan {
  const uint32_t* pixels = nullptr;
  LONG x = 0;
  LONG y = 0;
  LONG count = 0;
};

struct WindowSystem {
  std::unique_ptr<Backend> backend;
  ScreenConfig config;
  std::thread::id loopThread;

  std::vector<std::unique_ptr<WindowClass>> classes;
  std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevels;  // z-order, the first on top
  HWND mainWindow = nullptr;
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;  // SetCapture's window

  std::deque<QueuedMessage> posted;  // guarded by InputMutex(): other threads post
  std::deque<MSG> inputMessages;     // input made into messages that a filter left queued
  bool quitPending = false;
  int quitCode = 0;
  CloseState closeState = CloseState::Idle;  // change through SetCloseState
  std::atomic<bool> closeBusy{false};        // a request is queued, or closeState != Idle

  std::vector<Timer> timers;
  uint64_t timerOrder = 0;
  UINT_PTR nextThreadTimerId = 0x7F00;
  bool refuseTimers = false;  // HeadlessDevice::RefuseTimers: every SetTimer fails

  std::deque<StampedInput> input;  // guarded by InputMutex()
  bool penDown = false;
  HWND penWindow = nullptr;        // the window the pen went down in: it has the pen
  HWND lastClickWindow = nullptr;  // the first press of a possible double click
  uint64_t lastClickTime = 0;
  POINT lastClickPoint{0, 0};
  POINT penPoint{0, 0};            // where the pen was last, on the screen
  uint8_t keys[256] = {};          // 0x80: down, 0x01: toggled
  bool dropKeyCharacters = false;  // a menu took the last key: its characters go nowhere

  Surface composed;                   // 32-bit screen (see composedStale)
  bool composedStale = false;         // composed lags presented: made when a screen DC asks
  Surface presented;                  // reduced to the device's depth
  Surface band;                       // a few rows of a frame, reduced before they are stored
  std::vector<RowSpan> bandSpans;     // the row spans of a few rows where windows overlap
  PixelVector desktopRow;             // a screen's width of the desktop, where no window is
  RECT dirty{0, 0, 0, 0};             // screen area to compose again
  bool framed = false;                // a frame has been presented
  uint64_t frameRefresh = 0;          // the display refresh the last frame was presented in
  Surface deadSurface;                // target of DCs whose window was destroyed
  std::vector<HDC> screenDCs;         // GetDC(NULL)
  std::vector<HDC> orphanDCs;         // DCs of destroyed windows, drawing into deadSurface
  std::atomic<uint64_t> activity{0};  // grows with every post, input, invalidation or timer

  HICON shownIcon = nullptr;
};

// Sets the close request's state (and the mirror other threads read).
inline void SetCloseState(WindowSystem& device, CloseState state) {
  device.closeState = state;
  device.closeBusy.store(state != CloseState::Idle);
}

// The running device, or nullptr.
WindowSystem* Device();
// Guards WindowSystem::input, WindowSystem::posted and the device pointer for other threads.
std::mutex& InputMutex();

// The window behind a handle of the running device, or nullptr (stale or foreign handles).
Window* Find(HWND hwnd);
HWND HandleFor(uintptr_t id);

// Milliseconds of the device's clock (0 when none runs).
uint64_t Now();

// Geometry and tree (tree.cpp, geometry.cpp).
inline void OffsetBy(RECT& r, LONG dx, LONG dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}
void Destroy(WindowSystem& device, HWND hwnd, bool notify);
POINT ClientOriginOnScreen(const Window& window);  // where client (0, 0) lies on the screen
RECT ScreenRectOf(const Window& window);           // the whole window on the screen
bool VisibleChain(const Window& window);
void MarkDirty(const RECT& screenRect);
void MarkWindowDirty(const Window& window);
void BringToTop(HWND hwnd);  // among its siblings; owned windows above
void Activate(HWND topLevel);
void RemoveFromZOrder(const Window& window);
void ActivateNextAfter(HWND leaving);
HWND WindowFromScreenPoint(POINT point);
void SetSize(Window& window, int32_t width, int32_t height);
void SetPosition(Window& window, int32_t x, int32_t y);  // clamped far off any screen
POINT MovedOrigin(const Window& window);  // the client's corner in the parent, for WM_MOVE

// Messages (messages.cpp, def_window_proc.cpp).
// The message record of `message` for `hwnd`, stamped with `time` (the device's clock) and the
// pen's point `pt` (nowhere in particular, (0, 0), for what is sent or posted).
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint64_t time,
                POINT pt = POINT{0, 0});
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool closeRequest = false);
void PostFront(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void NoteActivity();

// Input (input.cpp): turns the next input event into a message, or handles it (close and
// raise requests, input dropped for a window that takes none).
enum class InputResult : uint8_t { None, Message, Handled };
InputResult TakeInputMessage(WindowSystem& device, MSG* msg);
void ForgetWindowInput(WindowSystem& device, HWND hwnd);

// Painting (paint.cpp).
// The first WM_PAINT due among `within` and its descendants (every window for nullptr).
bool TakePaint(WindowSystem& device, MSG* msg, HWND within);
void InvalidateWhole(Window& window, bool erase);
void ReleaseWindowDCs(WindowSystem& device, Window& window);
void DestroyAllDCs(WindowSystem& device);

// Timers (timers.cpp).
// The first due WM_TIMER among `within` and its descendants (every timer for nullptr); when
// `remove` is false the tick stays due.
bool TakeTimer(WindowSystem& device, MSG* msg, HWND within, bool remove);
uint64_t NextTimerDue(const WindowSystem& device);
void KillWindowTimers(WindowSystem& device, HWND hwnd);
bool IsLiveTimerProcedure(const WindowSystem& device, HWND hwnd, UINT_PTR id, LPARAM procedure);

// Composition (compose.cpp): composes the dirty area and presents it when anything changed.
void ComposeAndPresent(WindowSystem& device);
// The same at most once a display refresh: a change within the refresh of the last frame is
// held until the next (see HeldFrameDue).
void ShowDrawing(WindowSystem& device);
// When the held change can be shown (the next refresh); kNoDeadline when none is held.
uint64_t HeldFrameDue(const WindowSystem& device);
// Blocks the loop's thread for `ms` (the headless clock moves instead), showing a held change
// at its refresh meanwhile.
void PauseShowingDrawing(WindowSystem& device, uint64_t ms);
// Makes `composed` the screen as presented again, when frames went past it (before a screen
// DC reads or draws it).
void UpdateComposedScreen(WindowSystem& device);

}  // namespace platform::wm
