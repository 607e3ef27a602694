// The headless device: the same screen in memory, a virtual clock and input from a test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/surface.h"
#include "platform/types.h"

namespace platform {

class HeadlessBackend;

// An edit control took the keyboard focus or lost it, as the device was told (TextEntry).
struct TextEntryChange {
  bool focused = false;
  RECT where{};  // the control on the screen
};

// One announcement the device was asked to speak, as NotifyAnnouncementW handed it on.
struct Announcement {
  std::u16string text;
  bool interrupt = true;  // it cut off the one before (ANNOUNCE_INTERRUPT)
};

// A headless back end for a whole program (DRAVIK_DEVICE=headless). With no test driving it,
// a loop that would wait moves the clock to the next due timer; with no timer left (or after a
// minute of virtual time with nothing but timers) it asks the game to close, and aborts with a
// message if the game then still waits with nothing to do.
std::unique_ptr<Backend> CreateHeadlessBackend();

// A running headless device for one test. Construct it fresh in each test: it starts the
// device (aborting with a message if one already runs) and its destructor destroys every
// window that is left and stops the device.
class HeadlessDevice {
 public:
  // Starts the device with `config` (640 by 480, 16 bits by default).
  explicit HeadlessDevice(const ScreenConfig& config = ScreenConfig{});
  ~HeadlessDevice();
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  // The virtual clock in milliseconds (GetTickCount); it starts at 0.
  uint64_t Now() const;
  // Moves the clock forward by `ms` at once; timers that fall due fire (one tick each, late)
  // when messages are next taken.
  void Advance(uint64_t ms);
  // Runs `ms` of device time: steps the clock to each timer deadline within it in turn and
  // pumps the messages at each step, so every tick fires on schedule.
  void RunFor(uint64_t ms);
  // Translates and dispatches every message available now, without waiting, then shows what
  // changed (unless a frame was shown in this refresh already). False once WM_QUIT has been
  // taken (see QuitReceived).
  bool PumpMessages();

  // Pen input in device (screen) pixels. Tap is a press and a lift at one point.
  void PenDown(int x, int y);
  void PenMove(int x, int y);
  void PenUp(int x, int y);
  void Tap(int x, int y);
  // Keys by virtual-key code, with MOD_* modifier bits; PressKey is a press and a release.
  void KeyDown(UINT virtualKey, uint32_t modifiers = 0);
  void KeyUp(UINT virtualKey, uint32_t modifiers = 0);
  void PressKey(UINT virtualKey, uint32_t modifiers = 0);
  // Typed text: one Char input per UTF-16 unit.
  void Type(const std::u16string& text);
  // What the desktop's close button or a terminating signal delivers.
  void CloseRequest();
  // What another start of the game delivers.
  void RaiseRequest();
  // While set, every SetTimer fails (returns 0, starts nothing), as a device out of timers does.
  void RefuseTimers(bool refuse);
  // From now on every desktop program the device starts is recorded (Spawned) and then ends
  // at once with exit status `status`, as a browser that refuses to run does; 0: they run.
  void FailSpawnsWith(int status);

  // Called whenever a message loop would wait. When the hook neither posts, gives input nor
  // moves the clock and no timer is due, the loop would wait forever: the device aborts with
  // a message instead. An empty function restores the program's own idle policy.
  void SetIdleHook(std::function<void()> hook);
  // Called with the screen and the part of it that may have changed at every frame presented,
  // as a real back end receives them (a benchmark hands them on as the SDL back end would); an
  // empty function stops the calls.
  void SetPresentHook(std::function<void(const Surface&, const RECT&)> hook);

  // The device paths handed to sndPlaySoundW, in order.
  const std::vector<std::u16string>& SoundsRequested() const;
  // The announcements handed to NotifyAnnouncementW while speech was on, in order.
  const std::vector<Announcement>& Announcements() const;
  // Every time an edit control told the device it took or lost the keyboard, in order.
  const std::vector<TextEntryChange>& TextEntries() const;
  // The argument vectors of the desktop programs started, in order.
  const std::vector<std::vector<std::string>>& Spawned() const;
  // The screen as the device shows it (composed now, reduced to the device's depth).
  const Surface& Screen();
  // Writes Screen() as an RGB PNG file; false when the file cannot be written.
  bool SavePng(const std::string& path);
  // The desktop window's title, the icon set with WM_SETICON (nullptr before), the number of
  // raises and of presented frames (at most one in each refresh: 60 a second of the clock).
  const std::u16string& Title() const;
  const Surface* Icon() const;
  int RaiseCount() const;
  int PresentCount() const;
  // Whether WM_QUIT has been taken by PumpMessages or RunFor, and its exit code.
  bool QuitReceived() const;
  int ExitCode() const;

 private:
  HeadlessBackend* backend_ = nullptr;  // owned by the running device
  bool quit_ = false;
  int exitCode_ = 0;
};

// Writes `surface` as an RGB PNG file at `path`; false when it cannot be written.
bool SaveSurfacePng(const Surface& surface, const std::string& path);

}  // namespace platform
