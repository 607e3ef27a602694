// The message queue: sending, posting, and taking messages in the device's order (posted,
// quit, input, paint, timer), sleeping in the back end while there is none.
#include <mutex>

#include "platform/window/state.h"

namespace platform::wm {
namespace {

// A runaway poster fills memory no further than this, as the device's queue is bounded.
constexpr size_t kMaxPosted = 10000;

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<DWORD>(Now());
  return msg;
}

// Takes the next message without waiting; false when there is none.
bool TakeMessage(DeviceState& device, MSG* msg) {
  device.backend->Poll();
  for (;;) {
    while (!device.posted.empty()) {
      const QueuedMessage queued = device.posted.front();
      device.posted.pop_front();
      if (queued.msg.hwnd != nullptr && Find(queued.msg.hwnd) == nullptr) {
        // For a window that is gone: dropped (and a lost close request can be made again).
        if (queued.closeRequest) platform::wm::SetCloseState(device, CloseState::Idle);
        continue;
      }
      if (queued.closeRequest) platform::wm::SetCloseState(device, CloseState::Taken);
      *msg = queued.msg;
      return true;
    }
    if (device.quitPending) {
      device.quitPending = false;
      *msg = Make(nullptr, WM_QUIT, static_cast<WPARAM>(device.quitCode), 0);
      return true;
    }
    switch (TakeInputMessage(device, msg)) {
      case InputResult::Message:
        return true;
      case InputResult::Handled:
        continue;  // a close request may have posted WM_CLOSE: posted messages come first
      case InputResult::None:
        break;
    }
    break;
  }
  if (TakePaint(device, msg)) return true;
  // Only ticks are left: what was painted is shown before the next one, also when the ticks
  // come so fast (or their handlers are so slow) that the loop never gets to sleep.
  if (NextTimerDue(device) <= Now()) ComposeAndPresent(device);
  return TakeTimer(device, msg);
}

void IdleWait(DeviceState& device) {
  const uint64_t deadline = NextTimerDue(device);
  {
    std::lock_guard<std::mutex> guard(InputMutex());
    if (!device.input.empty()) return;
  }
  device.backend->Wait(deadline);
}

// A close request's WM_CLOSE that was taken but never dispatched no longer blocks the next.
void ForgetUndispatchedClose(DeviceState& device) {
  if (device.closeState == CloseState::Taken) platform::wm::SetCloseState(device, CloseState::Idle);
}

}  // namespace

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(hwnd);
  if (w == nullptr || w->procedure == nullptr) return 0;
  const WNDPROC procedure = w->procedure;
  return procedure(hwnd, message, wParam, lParam);
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool closeRequest) {
  DeviceState* device = Device();
  if (device == nullptr) return;
  device->posted.push_back(QueuedMessage{Make(hwnd, message, wParam, lParam), closeRequest});
  NoteActivity();
}

void PostFront(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DeviceState* device = Device();
  if (device == nullptr) return;
  device->posted.push_front(QueuedMessage{Make(hwnd, message, wParam, lParam), false});
  NoteActivity();
}

}  // namespace platform::wm

using platform::wm::CloseState;
using platform::wm::DeviceState;

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::wm::Send(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure != nullptr ? procedure(hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DeviceState* device = platform::wm::Device();
  if (device == nullptr) return FALSE;
  if (hwnd != nullptr && platform::wm::Find(hwnd) == nullptr) return FALSE;
  if (device->posted.size() >= platform::wm::kMaxPosted) return FALSE;
  platform::wm::Post(hwnd, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  DeviceState* device = platform::wm::Device();
  if (device == nullptr) return;
  device->quitPending = true;
  device->quitCode = exitCode;
  platform::wm::NoteActivity();
}

BOOL GetMessageW(MSG* msg, HWND, UINT, UINT) {
  if (msg == nullptr) return FALSE;
  for (;;) {
    DeviceState* device = platform::wm::Device();
    if (device == nullptr) {
      // No device: nothing will ever come; the loop ends as if asked to quit.
      *msg = MSG{};
      msg->message = WM_QUIT;
      return FALSE;
    }
    platform::wm::ForgetUndispatchedClose(*device);
    if (platform::wm::TakeMessage(*device, msg)) return msg->message == WM_QUIT ? FALSE : TRUE;
    platform::wm::ComposeAndPresent(*device);
    platform::wm::IdleWait(*device);
  }
}

BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT remove) {
  DeviceState* device = platform::wm::Device();
  if (device == nullptr || msg == nullptr) return FALSE;
  platform::wm::ForgetUndispatchedClose(*device);
  if (!platform::wm::TakeMessage(*device, msg)) return FALSE;
  if ((remove & PM_REMOVE) == 0) {
    // Left in place: it is the next message taken.
    if (msg->message == WM_QUIT) {
      device->quitPending = true;
      device->quitCode = static_cast<int>(msg->wParam);
    } else {
      const bool closeRequest = device->closeState == CloseState::Taken;
      if (closeRequest) platform::wm::SetCloseState(*device, CloseState::Posted);
      device->posted.push_front(platform::wm::QueuedMessage{*msg, closeRequest});
    }
  }
  return TRUE;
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
  DeviceState* device = platform::wm::Device();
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
