// The device's hardware as the window manager sees it: a clock, input, a screen, a speaker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/spawn.h"
#include "platform/internal/surface.h"
#include "platform/types.h"

namespace platform {

// What the device was started with (the platform's own command-line options).
struct ScreenConfig {
  int32_t screenWidth = 640;
  int32_t screenHeight = 480;
  int32_t bitsPerPixel = 16;  // 1, 2, 4, 8, 16, 24 or 32
  int32_t zoom = 0;           // 0: the largest whole scale that fits the desktop
  bool integerScale = false;  // a larger window shows whole zooms only, never filtered ones
};

enum class InputKind : uint8_t {
  PenDown,  // x, y in device pixels
  PenMove,  // only while the pen is down
  PenUp,
  KeyDown,  // key: a virtual-key code (VK_*), modifiers: MOD_* bits
  KeyUp,
  Char,          // ch: one UTF-16 code unit of typed text
  CloseRequest,  // the desktop window was closed, or a terminating signal arrived
  RaiseRequest,  // another start of the game asked this one to come to the front
};

inline constexpr uint32_t MOD_SHIFT_KEY = 1;
inline constexpr uint32_t MOD_CONTROL_KEY = 2;
inline constexpr uint32_t MOD_ALT_KEY = 4;

struct InputEvent {
  InputKind kind = InputKind::PenDown;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t key = 0;
  uint32_t modifiers = 0;
  WCHAR ch = 0;
  // When it happened on the Now() clock, for a back end that knows (a slow handler must not
  // turn two taps far apart into a double click); without it the event is stamped on arrival.
  bool hasTime = false;
  uint64_t time = 0;
};

// Sentinel deadline: wait for input with no timer due.
inline constexpr uint64_t kNoDeadline = UINT64_MAX;

// A back end, one of three (platform/backend/): SDL2 in a desktop window (sdl/), the page's
// canvas in the browser (web/), or the headless device in memory for tests and replays
// (headless/). The window manager owns one and calls it only from the thread that runs the
// message loops, except Wake.
class Backend {
 public:
  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  virtual ~Backend() = default;

  // Milliseconds since the device started; never goes backwards.
  virtual uint64_t Now() = 0;
  // Hands every input event that has arrived to DeliverInput, without waiting.
  virtual void Poll() = 0;
  // Sleeps until input arrives (handed to DeliverInput), Wake is called, or Now() reaches
  // `deadline`; uses no processor time while it sleeps. Spurious returns are allowed.
  virtual void Wait(uint64_t deadline) = 0;
  // Thread-safe and async-signal-tolerant: makes a running or the next Wait return.
  virtual void Wake() = 0;
  // The screen changed; show it. Outside `changed` every pixel is as in the screen presented
  // before (all of it may have changed at the first); `changed` holds every pixel that
  // differs (its rows exactly, its columns to blocks of a few pixels), and is empty when none
  // does. `screen` is the same picture at every call and stays as presented until the next (a
  // back end may read it again meanwhile). A back end may hold it back to the next display
  // refresh, and then shows it at that refresh from whichever of its calls comes first (Now
  // included).
  virtual void Present(const Surface& screen, const RECT& changed) = 0;
  // Display refreshes a second; the window manager composes at most one frame in each.
  virtual int RefreshRate() = 0;
  // Blocks for `milliseconds` (the headless device moves its clock instead), showing a frame
  // held back for the refresh at its time meanwhile.
  virtual void Pause(uint64_t milliseconds) = 0;
  // The main window's title and icon, for the desktop window.
  virtual void SetTitle(const std::u16string& title) = 0;
  virtual void SetIcon(const Surface& icon) = 0;
  // Brings the desktop window to the front (another start of the game asked for it).
  virtual void Raise() = 0;
  // Plays a wave file without waiting; a new sound cuts off the one playing; a file that
  // cannot be played plays nothing.
  virtual void PlaySound(const std::string& path) = 0;
  // Speaks `text` for a screen reader's user without waiting; with `interrupt` it cuts off
  // what is still being spoken, else it follows it; a host without a voice says nothing.
  virtual void Announce(const std::u16string& text, bool interrupt) = 0;
  // Starts a desktop program with this argument vector (argv[0] is looked up on PATH), never
  // through a shell, waiting only a moment to see whether it fails at once (SpawnWatched).
  virtual SpawnResult Spawn(const std::vector<std::string>& argv) = 0;
  // GetMessageW is looking for the next message (true) or has returned one (false): in
  // between, the game's handlers are between two messages, where the game may be closed as at
  // any close.
  virtual void BetweenMessages(bool) {}
  // An edit control took the keyboard focus (`focused`, at `where` in screen pixels) or lost
  // it: a device whose keyboard is on its screen shows it while one has it.
  virtual void TextEntry(bool /*focused*/, const RECT& /*where*/) {}
};

// Implemented by the window manager: queues one input event for the message loop and wakes
// it. Safe to call from any thread (signal watcher, instance listener, audio). Returns false
// when the event was dropped: no device runs, or a close request came while an earlier one is
// still waiting, queued or being handled.
bool DeliverInput(const InputEvent& event);

}  // namespace platform
