// The message queue: sending, posting, and taking messages in the device's order (posted,
// quit, input, paint, timer), sleeping in the back end while there is none.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/internal/window_tree.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

// A runaway poster fills memory no further than this, as the device's queue is bounded.
constexpr size_t kMaxPosted = 10000;

// What a GetMessageW or PeekMessageW call takes: messages of one window and its descendants
// (any window and none for nullptr), within first to last (both 0: every message).
struct Filter {
  HWND window = nullptr;
  UINT first = 0;
  UINT last = 0;

  bool TakesMessage(UINT message) const {
    return (first == 0 && last == 0) || (message >= first && message <= last);
  }
  bool TakesWindow(HWND hwnd) const { return window == nullptr || IsWithin(window, hwnd); }
  bool Takes(const MSG& msg) const { return TakesMessage(msg.message) && TakesWindow(msg.hwnd); }
};

bool Enqueue(WindowSystem& device, const QueuedMessage& queued, bool front, size_t limit) {
  {
    std::lock_guard<std::mutex> guard(InputMutex());
    if (device.posted.size() >= limit) return false;
    if (front) {
      device.posted.push_front(queued);
    } else {
      device.posted.push_back(queued);
    }
  }
  NoteActivity();
  return true;
}

// The first posted message the filter takes, removed when `remove`; the rest keep their order.
// Messages for windows that are gone are dropped on the way.
bool TakePosted(WindowSystem& device, const Filter& filter, bool remove, MSG* msg) {
  const uint64_t now = Now();
  std::lock_guard<std::mutex> guard(InputMutex());
  for (auto it = device.posted.begin(); it != device.posted.end();) {
    if (it->msg.hwnd != nullptr && Find(it->msg.hwnd) == nullptr) {
      // A lost close request can be made again.
      if (it->closeRequest) SetCloseState(device, CloseState::Idle);
      it = device.posted.erase(it);
      continue;
    }
    if (!filter.Takes(it->msg)) {
      ++it;
      continue;
    }
    if (!it->stamped) {
      it->msg.time = static_cast<DWORD>(now);
      it->stamped = true;
    }
    *msg = it->msg;
    if (remove) {
      if (it->closeRequest) SetCloseState(device, CloseState::Taken);
      device.posted.erase(it);
    }
    return true;
  }
  return false;
}

// WM_QUIT comes once every posted message has been taken, whatever the range, to a call that
// takes messages of no window (it belongs to none).
bool TakeQuit(WindowSystem& device, const Filter& filter, bool remove, MSG* msg) {
  if (!device.quitPending || filter.window != nullptr) return false;
  {
    std::lock_guard<std::mutex> guard(InputMutex());
    if (!device.posted.empty()) return false;
  }
  *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(device.quitCode), 0, Now());
  if (remove) device.quitPending = false;
  return true;
}

// The first input message the filter takes. Input a filter passed over was made into its
// message then (what it becomes depends on the pen, focus and capture of that moment) and
// keeps its place before newer input.
InputResult TakeInput(WindowSystem& device, const Filter& filter, bool remove, MSG* msg) {
  auto& made = device.inputMessages;
  for (auto it = made.begin(); it != made.end();) {
    if (Find(it->hwnd) == nullptr) {
      it = made.erase(it);
      continue;
    }
    if (filter.Takes(*it)) {
      *msg = *it;
      if (remove) made.erase(it);
      return InputResult::Message;
    }
    ++it;
  }
  for (;;) {
    MSG next;
    const InputResult result = TakeInputMessage(device, &next);
    if (result != InputResult::Message) return result;
    if (filter.Takes(next)) {
      *msg = next;
      if (!remove) made.push_back(next);
      return InputResult::Message;
    }
    made.push_back(next);
  }
}

bool TakesTimerOf(const Filter& filter, const Timer& timer) {
  return filter.window == nullptr || IsWithin(filter.window, timer.hwnd);
}

// When the next tick the filter takes falls due.
uint64_t NextDueFor(const WindowSystem& device, const Filter& filter) {
  if (!filter.TakesMessage(WM_TIMER)) return kNoDeadline;
  uint64_t due = kNoDeadline;
  for (const Timer& t : device.timers) {
    if (TakesTimerOf(filter, t)) due = std::min(due, t.due);
  }
  return due;
}

// Takes the next message the filter takes, without waiting; false when there is none.
bool TakeMessage(WindowSystem& device, const Filter& filter, bool remove, MSG* msg) {
  device.backend->Poll();
  for (;;) {
    if (TakePosted(device, filter, remove, msg)) return true;
    if (TakeQuit(device, filter, remove, msg)) return true;
    const InputResult input = TakeInput(device, filter, remove, msg);
    if (input == InputResult::Message) return true;
    if (input == InputResult::None) break;
    // Handled: a close request may have posted WM_CLOSE, and posted messages come first.
  }
  // WM_PAINT stays until the window is validated, whatever `remove` says.
  if (filter.TakesMessage(WM_PAINT) && TakePaint(device, msg, filter.window)) return true;
  return filter.TakesMessage(WM_TIMER) && TakeTimer(device, msg, filter.window, remove);
}

// Whether a window still waits for its WM_PAINT.
bool PaintPending(WindowSystem& device) {
  MSG paint;
  return TakePaint(device, &paint, nullptr);
}

// What was drawn since the last frame is shown (at most once a refresh), except while a
// window still waits for its paint: a half-painted screen is not shown.
void ShowWhenPainted(WindowSystem& device) {
  if (!PaintPending(device)) ShowDrawing(device);
}

void IdleWait(WindowSystem& device, const Filter& filter) {
  // Until a tick the filter takes, or the next refresh for a change that waits to be shown.
  const uint64_t deadline = std::min(NextDueFor(device, filter), HeldFrameDue(device));
  {
    std::lock_guard<std::mutex> guard(InputMutex());
    if (!device.input.empty()) return;
  }
  device.backend->Wait(deadline);
}

// A close request's WM_CLOSE that was taken but never dispatched no longer blocks the next.
void ForgetUndispatchedClose(WindowSystem& device) {
  if (device.closeState == CloseState::Taken) platform::wm::SetCloseState(device, CloseState::Idle);
}

}  // namespace

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint64_t time, POINT pt) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<DWORD>(time);
  msg.pt = pt;
  return msg;
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(hwnd);
  if (w == nullptr || w->procedure == nullptr) return 0;
  const WNDPROC procedure = w->procedure;
  return procedure(hwnd, message, wParam, lParam);
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool closeRequest) {
  WindowSystem* device = Device();
  if (device == nullptr) return;
  const QueuedMessage queued{MakeMessage(hwnd, message, wParam, lParam, Now()), closeRequest, true};
  Enqueue(*device, queued, false, SIZE_MAX);
}

void PostFront(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem* device = Device();
  if (device == nullptr) return;
  const QueuedMessage queued{MakeMessage(hwnd, message, wParam, lParam, Now()), false, true};
  Enqueue(*device, queued, true, SIZE_MAX);
}

}  // namespace platform::wm

using platform::wm::CloseState;
using platform::wm::WindowSystem;

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::wm::Send(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure != nullptr ? procedure(hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  using platform::wm::QueuedMessage;
  {
    std::lock_guard<std::mutex> guard(platform::wm::InputMutex());
    WindowSystem* device = platform::wm::Device();
    if (device == nullptr) return FALSE;
    if (std::this_thread::get_id() != device->loopThread) {
      // Another thread sees neither the windows nor the clock: a message for a window that is
      // gone is dropped when taken, and it is stamped with the time then.
      if (device->posted.size() >= platform::wm::kMaxPosted) return FALSE;
      device->posted.push_back(
          QueuedMessage{platform::wm::MakeMessage(hwnd, message, wParam, lParam, 0), false, false});
      device->activity.fetch_add(1);
      device->backend->Wake();
      return TRUE;
    }
  }
  if (hwnd != nullptr && platform::wm::Find(hwnd) == nullptr) return FALSE;
  const QueuedMessage queued{
      platform::wm::MakeMessage(hwnd, message, wParam, lParam, platform::wm::Now()), false, true};
  return platform::wm::Enqueue(*platform::wm::Device(), queued, false, platform::wm::kMaxPosted)
             ? TRUE
             : FALSE;
}

void PostQuitMessage(int exitCode) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return;
  device->quitPending = true;
  device->quitCode = exitCode;
  platform::wm::NoteActivity();
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (msg == nullptr) return FALSE;
  const platform::wm::Filter filter{hwnd, first, last};
  bool entered = false;
  for (;;) {
    WindowSystem* device = platform::wm::Device();
    if (device == nullptr) {
      // No device: nothing will ever come; the loop ends as if asked to quit.
      *msg = platform::wm::MakeMessage(nullptr, WM_QUIT, 0, 0, 0);
      return FALSE;
    }
    // A window that is gone has no messages to wait for: an error, as on the device.
    if (hwnd != nullptr && platform::wm::Find(hwnd) == nullptr) {
      device->backend->BetweenMessages(false);
      return -1;
    }
    device->backend->BetweenMessages(true);
    platform::wm::ForgetUndispatchedClose(*device);
    if (!entered) platform::wm::ShowWhenPainted(*device);
    entered = true;
    if (platform::wm::TakeMessage(*device, filter, true, msg)) {
      device->backend->BetweenMessages(false);
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    platform::wm::ShowDrawing(*device);
    platform::wm::IdleWait(*device, filter);
  }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || msg == nullptr) return FALSE;
  if (hwnd != nullptr && platform::wm::Find(hwnd) == nullptr) return FALSE;
  platform::wm::ForgetUndispatchedClose(*device);
  // A loop that only peeks shows what it draws too.
  platform::wm::ShowWhenPainted(*device);
  const platform::wm::Filter filter{hwnd, first, last};
  return platform::wm::TakeMessage(*device, filter, (remove & PM_REMOVE) != 0, msg) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  // Text input brings typed characters; these keys type characters that it does not bring.
  WCHAR ch = 0;
  switch (msg->wParam) {
    case VK_RETURN:
      ch = u'\r';
      break;
    case VK_ESCAPE:
      ch = 0x1B;
      break;
    case VK_BACK:
      ch = 0x08;
      break;
    case VK_TAB:
      ch = u'\t';
      break;
    default:
      return FALSE;
  }
  if ((GetKeyState(static_cast<int>(VK_CONTROL)) & 0x8000) != 0) return FALSE;
  platform::wm::PostFront(msg->hwnd, WM_CHAR, ch, msg->lParam);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // A timer with its own procedure: called only while that timer still runs with it.
    if (platform::wm::IsLiveTimerProcedure(*device, msg->hwnd, msg->wParam, msg->lParam)) {
      const auto procedure = reinterpret_cast<TIMERPROC>(msg->lParam);
      procedure(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    }
    return 0;
  }
  if (msg->hwnd == nullptr || platform::wm::Find(msg->hwnd) == nullptr) return 0;
  const bool closing = msg->message == WM_CLOSE && device->closeState == CloseState::Taken &&
                       msg->hwnd == device->mainWindow;
  if (closing) platform::wm::SetCloseState(*device, CloseState::Handling);
  const LRESULT result = platform::wm::Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (closing && platform::wm::Device() == device)
    platform::wm::SetCloseState(*device, CloseState::Idle);
  return result;
}
