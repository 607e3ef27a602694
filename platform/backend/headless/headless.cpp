// The headless device: its back end (virtual clock, script driver, idle hook or idle policy,
// records) and the test's handle on it.
#include "platform/backend/headless/headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/headless/headless_backend.h"
#include "platform/device_control.h"
#include "platform/window/state.h"

namespace platform {
namespace {

// Virtual time the idle policy lets timers run alone before it asks the game to close.
constexpr uint64_t kTimersAloneLimit = 60000;
// With four requests made, the next idle round that would ask again aborts instead.
constexpr int kMaxCloseRequests = 4;
// Messages one pump may dispatch before the test is told that they never stop coming.
constexpr int kMaxPumpedMessages = 1000000;

// Callers only compare two readings for equality: a changed value means that something happened in
// between. With no device running it reads 0.
uint64_t Activity() {
  wm::WindowSystem* device = wm::Device();
  return device ? device->activity.load() : 0;
}

// Aborts instead of returning an error, since a test stuck in a wait has no caller that could act
// on one.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "headless device: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

HeadlessBackend* AsHeadless(Backend* backend) { return dynamic_cast<HeadlessBackend*>(backend); }

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

void HeadlessBackend::Wait(uint64_t deadline) {
  // Taking the flag clears it, so one wake ends one wait, and several wakes before a wait count as
  // one.
  if (woken_.exchange(false)) return;
  if (deadline != kNoDeadline && clock_ >= deadline) return;
  // A driver that gives up is dropped within the same wait, which then falls through to the hook
  // or the idle policy. Resetting the timer time gives that policy its full minute.
  if (driver_) {
    if (driver_(deadline)) return;
    driver_ = nullptr;
    timerOnlyTime_ = 0;
  }
  if (!hook_) {
    IdleWithoutHook(deadline);
    return;
  }
  const uint64_t stamp = Activity();
  const uint64_t clock = clock_;
  hook_();
  // Taken into a variable before the test, so the flag is cleared whichever sign of progress ends
  // the wait. Left set, it would make the next wait return at once.
  const bool woken = woken_.exchange(false);
  if (woken || Activity() != stamp || clock_ != clock ||
      (deadline != kNoDeadline && clock_ >= deadline))
    return;
  Fail(
      "a message loop waits, and its idle hook gave no input, posted nothing and did not move the "
      "clock, with no timer due: it would wait for ever");
}

void HeadlessBackend::IdleWithoutHook(uint64_t deadline) {
  // The limit is tested before the step is added, so one step may overshoot it: at 59000 a timer
  // 5000 ahead still runs, giving 64000, and the next wait asks for a close.
  if (deadline != kNoDeadline && timerOnlyTime_ < kTimersAloneLimit) {
    timerOnlyTime_ += deadline - clock_;
    clock_ = deadline;
    return;
  }
  // Nothing left to happen: the desktop closes the game, which ends in its orderly way.
  const uint64_t stamp = Activity();
  // The first request has no earlier one to be compared with. After that, an unchanged activity
  // count means the program did nothing since the last request, so asking again would be
  // pointless.
  if (closeRequests_ >= kMaxCloseRequests || (closeRequests_ > 0 && stamp == lastIdleActivity_)) {
    Fail("the program still waits after being asked to close, with nothing left to happen");
  }
  ++closeRequests_;
  timerOnlyTime_ = 0;
  DeliverInput(InputEvent{InputKind::CloseRequest});
  woken_.store(false);
  // Read after the delivery, so that activity caused by delivering the request is not mistaken for
  // the program's answer to it.
  lastIdleActivity_ = Activity();
}

void HeadlessBackend::Present(const Surface& screen, const RECT& changed) {
  ++presents_;
  if (presentHook_) presentHook_(screen, changed);
}

void HeadlessBackend::SetIcon(const Surface& icon) {
  icon_ = icon;
  hasIcon_ = true;
}

SpawnResult HeadlessBackend::Spawn(const std::vector<std::string>& argv) {
  // Recorded before the status is looked at, so starts that are made to fail are listed too. No
  // real program is run in either case.
  spawned_.push_back(argv);
  if (spawnStatus_ != 0) return {SpawnOutcome::FailedAtOnce, spawnStatus_};
  return {SpawnOutcome::Started, 0};
}

HeadlessDevice::HeadlessDevice(const ScreenConfig& config) {
  auto backend = std::make_unique<HeadlessBackend>();
  // The plain pointer is taken before the move empties `backend`; the device owns the object from
  // then on.
  backend_ = backend.get();
  if (!StartDevice(std::move(backend), config)) {
    Fail(
        "cannot start: another device is running, or the configuration is not one a device can "
        "have");
  }
}

HeadlessDevice::~HeadlessDevice() {
  // Every window still there is destroyed as the program would, its procedures told.
  while (wm::WindowSystem* device = wm::Device()) {
    if (device->topLevels.empty()) break;
    // The device and its list are read afresh each round, because window procedures run during the
    // destruction and may change them. A refused destruction ends the loop, which would otherwise
    // retry the same window for ever.
    if (DestroyWindow(device->topLevels.back()) == FALSE) break;
  }
  StopDevice();
}

uint64_t HeadlessDevice::Now() const { return backend_->Now(); }

void HeadlessDevice::Advance(uint64_t ms) { backend_->AdvanceClock(ms); }

void HeadlessDevice::RunFor(uint64_t ms) {
  // The end is fixed at the start, so time that handlers add to the clock counts towards `ms`.
  // With timers due at 50, 100 and 150, a run of 120 from 0 stops at 50 and 100, then covers the
  // last 20.
  const uint64_t end = backend_->Now() + ms;
  for (;;) {
    if (!PumpMessages()) return;
    wm::WindowSystem* device = wm::Device();
    const uint64_t next = device ? wm::NextTimerDue(*device) : kNoDeadline;
    if (next == kNoDeadline || next > end) break;
    // An overdue timer leaves the clock alone: the unsigned difference would wrap round to a huge
    // step. The next round's pump takes its message.
    if (next > backend_->Now()) backend_->AdvanceClock(next - backend_->Now());
  }
  if (end > backend_->Now()) backend_->AdvanceClock(end - backend_->Now());
  PumpMessages();
}

bool HeadlessDevice::PumpMessages() {
  // Quitting is final: later calls take no messages, and RunFor returns without moving the clock.
  if (quit_) return false;
  MSG msg;
  int count = 0;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit_ = true;
      exitCode_ = static_cast<int>(msg.wParam);
      break;
    }
    // The count starts afresh in each pump, so it limits one burst of messages and not the length
    // of a test.
    if (++count > kMaxPumpedMessages)
      Fail("messages never stop coming (a WM_PAINT that never validates?)");
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (wm::WindowSystem* device = wm::Device()) wm::ShowDrawing(*device);
  return !quit_;
}

void HeadlessDevice::PenDown(int x, int y) { DeliverInput(InputEvent{InputKind::PenDown, x, y}); }
void HeadlessDevice::PenMove(int x, int y) { DeliverInput(InputEvent{InputKind::PenMove, x, y}); }
void HeadlessDevice::PenUp(int x, int y) { DeliverInput(InputEvent{InputKind::PenUp, x, y}); }
void HeadlessDevice::Tap(int x, int y) {
  PenDown(x, y);
  PenUp(x, y);
}

void HeadlessDevice::KeyDown(UINT virtualKey, uint32_t modifiers) {
  // The two zeros fill the pen position, which a key event does not use.
  DeliverInput(InputEvent{InputKind::KeyDown, 0, 0, virtualKey, modifiers});
}
void HeadlessDevice::KeyUp(UINT virtualKey, uint32_t modifiers) {
  DeliverInput(InputEvent{InputKind::KeyUp, 0, 0, virtualKey, modifiers});
}
void HeadlessDevice::PressKey(UINT virtualKey, uint32_t modifiers) {
  KeyDown(virtualKey, modifiers);
  KeyUp(virtualKey, modifiers);
}

void HeadlessDevice::Type(const std::u16string& text) {
  for (char16_t ch : text) DeliverInput(InputEvent{InputKind::Char, 0, 0, 0, 0, ch});
}

void HeadlessDevice::CloseRequest() { DeliverInput(InputEvent{InputKind::CloseRequest}); }
void HeadlessDevice::RaiseRequest() { DeliverInput(InputEvent{InputKind::RaiseRequest}); }

void HeadlessDevice::SetIdleHook(std::function<void()> hook) {
  backend_->SetIdleHook(std::move(hook));
}

void HeadlessDevice::SetPresentHook(std::function<void(const Surface&, const RECT&)> hook) {
  backend_->SetPresentHook(std::move(hook));
}

// Like the other record getters, this returns the back end's own list, which grows as the test
// goes on and ends with the device. Copy it to keep a snapshot.
const std::vector<TextEntryChange>& HeadlessDevice::TextEntries() const {
  return backend_->TextEntries();
}

const std::vector<Announcement>& HeadlessDevice::Announcements() const {
  return backend_->Announcements();
}

const std::vector<std::u16string>& HeadlessDevice::SoundsRequested() const {
  return backend_->Sounds();
}
const std::vector<std::vector<std::string>>& HeadlessDevice::Spawned() const {
  return backend_->Spawned();
}

void HeadlessDevice::FailSpawnsWith(int status) { backend_->FailSpawns(status); }

const Surface& HeadlessDevice::Screen() {
  wm::WindowSystem* device = wm::Device();
  wm::ComposeAndPresent(*device);
  return device->presented;
}

bool HeadlessDevice::SavePng(const std::string& path) { return SaveSurfacePng(Screen(), path); }

const std::u16string& HeadlessDevice::Title() const { return backend_->Title(); }
const Surface* HeadlessDevice::Icon() const { return backend_->Icon(); }
int HeadlessDevice::RaiseCount() const { return backend_->Raises(); }
int HeadlessDevice::PresentCount() const { return backend_->Presents(); }
bool HeadlessDevice::QuitReceived() const { return quit_; }
// Stays 0 until WM_QUIT is taken, so only QuitReceived tells a clean exit code of 0 from no exit
// at all.
int HeadlessDevice::ExitCode() const { return exitCode_; }

}  // namespace platform
