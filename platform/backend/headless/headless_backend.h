// The headless back end: a virtual clock, a screen in memory, and records of what the device
// was asked to do (sounds, announcements, programs, title, icon, raises).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/internal/backend.h"
#include "platform/internal/surface.h"

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  uint64_t Now() override { return clock_; }
  void Poll() override {}
  void Wait(uint64_t deadline) override;
  void Wake() override { woken_.store(true); }
  void Present(const Surface& screen, const RECT& changed) override;
  // 60 refreshes a second of the virtual clock.
  int RefreshRate() override { return 60; }
  void Pause(uint64_t ms) override { clock_ += ms; }
  void SetTitle(const std::u16string& title) override { title_ = title; }
  void SetIcon(const Surface& icon) override;
  void Raise() override { ++raises_; }
  void PlaySound(const std::string&) override {}
  void Announce(const std::u16string& text, bool interrupt) override {
    announcements_.push_back(Announcement{text, interrupt});
  }
  SpawnResult Spawn(const std::vector<std::string>& argv) override;
  void TextEntry(bool focused, const RECT& where) override {
    textEntries_.push_back(TextEntryChange{focused, where});
  }
  void FailSpawns(int status) { spawnStatus_ = status; }

  void AdvanceClock(uint64_t ms) { clock_ += ms; }
  void RecordSound(const std::u16string& devicePath) { sounds_.push_back(devicePath); }
  void SetIdleHook(std::function<void()> hook) { hook_ = std::move(hook); }
  void SetPresentHook(std::function<void(const Surface&, const RECT&)> hook) {
    presentHook_ = std::move(hook);
  }
  // Hands every wait to `driver` (a replay script), with the wait's deadline, before the idle
  // hook or policy; once it returns false it is dropped and the program's own idle policy
  // takes over, afresh.
  void SetDriver(std::function<bool(uint64_t deadline)> driver) { driver_ = std::move(driver); }

  const std::vector<std::u16string>& Sounds() const { return sounds_; }
  const std::vector<Announcement>& Announcements() const { return announcements_; }
  const std::vector<TextEntryChange>& TextEntries() const { return textEntries_; }
  const std::vector<std::vector<std::string>>& Spawned() const { return spawned_; }
  const std::u16string& Title() const { return title_; }
  const Surface* Icon() const { return hasIcon_ ? &icon_ : nullptr; }
  int Raises() const { return raises_; }
  int Presents() const { return presents_; }

 private:
  // The program's own idle policy, when no test hook answers.
  void IdleWithoutHook(uint64_t deadline);

  uint64_t clock_ = 0;
  std::atomic<bool> woken_{false};
  std::function<void()> hook_;
  std::function<bool(uint64_t)> driver_;
  std::function<void(const Surface&, const RECT&)> presentHook_;
  std::vector<std::u16string> sounds_;
  std::vector<Announcement> announcements_;
  std::vector<TextEntryChange> textEntries_;
  std::vector<std::vector<std::string>> spawned_;
  int spawnStatus_ = 0;  // FailSpawns: the status every program started ends with at once
  std::u16string title_;
  Surface icon_;
  bool hasIcon_ = false;
  int raises_ = 0;
  int presents_ = 0;
  // Idle policy: virtual time spent on timers alone, and the close requests made.
  uint64_t timerOnlyTime_ = 0;
  uint64_t lastIdleActivity_ = UINT64_MAX;
  int closeRequests_ = 0;
};

// The headless back end behind `backend`, or nullptr when it is another one.
HeadlessBackend* AsHeadless(Backend* backend);

}  // namespace platform
