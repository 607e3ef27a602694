// The SDL back end's own class, shared by its window, present and event files.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/backend/sdl/sdl_scale.h"
#include "platform/backend/sdl/speaker.h"
#include "platform/internal/backend.h"

namespace platform {

class SdlBackend final : public Backend {
 public:
  // Call only after SDL's video has started; takes over its window, renderer and texture.
  SdlBackend(const ScreenConfig& config, SDL_Window* window, SDL_Renderer* renderer,
             SDL_Texture* texture, int refreshRate);
  ~SdlBackend() override;

  uint64_t Now() override;
  void Poll() override;
  void Wait(uint64_t deadline) override;
  void Wake() override;
  void Present(const Surface& screen, const RECT& changed) override;
  int RefreshRate() override { return refreshRate_; }
  void Pause(uint64_t milliseconds) override;
  void SetTitle(const std::u16string& title) override;
  void SetIcon(const Surface& icon) override;
  void Raise() override;
  void PlaySound(const std::string& path) override;
  // Hands the text to the host's voice (platform/host/speech.h).
  void Announce(const std::u16string& text, bool interrupt) override;
  SpawnResult Spawn(const std::vector<std::string>& argv) override;
  void BetweenMessages(bool between) override { betweenMessages_ = between; }

  // Where the screen goes in the window's drawable area as it is now.
  ScreenPlacement Placement() const;
  // Full screen on the window's display, or back to the window it was.
  void ToggleFullScreen();
  SDL_Window* window() const { return window_; }
  // The largest picture the renderer draws, in pixels: the window's drawable area is held to it.
  SDL_Point Largest() const { return largest_; }
  void Capture(Surface* frame, int* count) {
    capture_ = frame;
    captureCount_ = count;
  }
  // Xlib's report that the connection to the display `name` is gone: from now on nothing is
  // asked of SDL's video. Between two messages on the game's thread, `close` (see
  // SetDisplayLostClose) closes the game and the program exits with 1; anywhere else it
  // ends at once with 1, as does a second report. Says which on standard error; never
  // returns.
  [[noreturn]] void LoseDisplay(const std::string& name);
  // What closes the game once the display is gone (it may end the process itself).
  void SetDisplayLostClose(void (*close)()) { onDisplayLost_ = close; }

 private:
  uint64_t NowMicroseconds() const;
  // Hands Xlib's loss of the connection to this back end and its protocol errors to a
  // handler that says them and goes on (on), or both back to what handled them before (off).
  void WatchDisplay(bool on);
  bool Lost() const { return displayLost_.load(); }
  // Shows the uploaded frame if one waits and a display refresh has passed since the last.
  void PresentIfDue();
  void Render();
  // Whether the drawable area is larger than the renderer draws (largest_): a window the
  // desktop resized past its largest size (an X client, or a window manager, ignoring it).
  bool Oversized() const;
  // Asks for the window's largest size back when it is oversized.
  void KeepWithinLargest();
  // The millisecond (on Now's clock) at which a waiting frame may be shown.
  uint64_t PresentDue() const;
  // Translates one SDL event; true when it handed input on or was a wake-up.
  bool Handle(const SDL_Event& event);
  bool HandleWindowEvent(const SDL_WindowEvent& event);
  void Deliver(const InputEvent& event);
  // The pen at desktop pixel (x, y) of the drawable area, the screen placed there as
  // `placement`; a press on the border is dropped (false), later moves and the lifting are
  // held on the screen.
  bool DeliverPen(InputKind kind, int32_t x, int32_t y, const ScreenPlacement& placement,
                  uint32_t timestamp);
  // The mouse at (x, y) in window units.
  bool DeliverMouse(InputKind kind, int32_t x, int32_t y, uint32_t timestamp);
  // A finger at (x, y) in fractions of the window.
  bool DeliverTouch(InputKind kind, float x, float y, uint32_t timestamp);
  // An SDL event's time stamp (milliseconds since SDL started) on the Now() clock.
  uint64_t EventTime(uint32_t timestamp);

  ScreenConfig config_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  PrescaledScreen prescaled_;  // the screen as blocks, for a scale between whole zooms
  uint32_t wakeEvent_;
  std::atomic<bool> wakePending_{false};
  std::chrono::steady_clock::time_point start_;

  bool haveFrame_ = false;  // the texture holds a frame (uploaded whole at the first)
  // The screen last presented, which stays as it was until the next frame: uploaded from,
  // and uploaded whole again when the renderer loses its textures.
  const Surface* shownScreen_ = nullptr;
  bool framePending_ = false;         // uploaded (or exposed) but not yet presented
  bool newFrame_ = false;             // the pending frame is a new screen, not a re-show
  ScreenPlacement shownPlacement_{};  // where the last present put the screen
  bool resized_ = false;              // the desktop resized the window since that present
  bool shown_ = false;
  bool presentedOnce_ = false;
  uint64_t lastPresentUs_ = 0;
  int refreshRate_;
  uint64_t frameIntervalUs_;
  SDL_Point largest_;  // the largest picture the renderer draws, in pixels

  bool penDown_ = false;
  bool penByFinger_ = false;
  SDL_FingerID penFinger_ = 0;
  InputEvent lastPen_{};
  uint64_t lastEventTime_ = 0;  // event times never go backwards

  Surface* capture_ = nullptr;
  int* captureCount_ = nullptr;
  std::unique_ptr<Speaker> speaker_;

  std::atomic<bool> displayLost_{false};
  std::thread::id loopThread_ = std::this_thread::get_id();  // the thread that made the back end
  bool betweenMessages_ = false;  // GetMessageW is looking for the next message
  void (*onDisplayLost_)() = nullptr;
};

}  // namespace platform
