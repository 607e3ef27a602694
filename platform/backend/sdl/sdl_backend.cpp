// The SDL back end: its window and renderer, presenting at most once a display refresh (the
// screen filling the window, or at whole zooms only, centred on a dark border), and waiting
// for input without using the processor.
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_window_class.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/backend/sdl/frame_upload.h"
#include "platform/backend/sdl/sdl_scale.h"
#include "platform/backend/sdl/sdl_trace.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/core/utf.h"
#include "platform/host/spawn.h"
#include "platform/host/speech.h"
#include "platform/start/options.h"

namespace platform {
namespace {

constexpr int kAssumedRefreshRate = 60;
// The window's class (X11 WM_CLASS) and application id (Wayland): the desktop entry's
// StartupWMClass, so the desktop groups the window with its menu entry and icon.
constexpr const char* kApplicationId = "org.ostrel.Dravik";
// Around the screen when the window is larger than the screen's zoom: dark, like a bezel.
constexpr Uint8 kBorderGrey = 24;

// SDL settings that must be in place before its video starts.
void SetHints() {
  // The device's own signal watcher turns SIGINT and SIGTERM into the game's orderly close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A board game left alone must not keep the desktop's screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Screen pixels are scaled as blocks; only the last step of a fractional scale is smoothed,
  // which the scaling code asks of its own texture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Touch is read as touch (one finger is the pen); no second, mouse-made copy of it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // On Windows: aware of each monitor's own DPI, so the window is never blurred by the
  // system's scaling, with window sizes in scaled points and a drawable area in pixels, as
  // on other HiDPI desktops. Other desktops ignore both.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
  // On Windows: a later start's request brings the window above the others and into the
  // foreground, where the system's own rules would only flash its taskbar button.
  SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
}

// The desktop's usable area (without its panels) in window units; empty when it is unknown.
SDL_Rect UsableArea() {
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) area = SDL_Rect{};
  return area;
}

// The window's opening in the desktop's window units; on a HiDPI desktop its zoom counts those
// units (the drawable area has more pixels, and the screen is shown at the zoom that fills
// them). A --zoom too large for the usable area gives way to the largest that fits, and a
// screen larger than the area at zoom 1 opens shrunk to fit it, each saying so: a window
// larger than the desktop would put its top, and the command bar, out of reach.
WindowOpening ChooseOpening(const ScreenConfig& config, const SDL_Rect& area) {
  int scale = 1;
  if (config.zoom <= 0) {
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) dpi = 0;
    scale = DesktopScaleFactor(std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"), dpi);
  }
  const WindowOpening opening = OpenWindow(config.screenWidth, config.screenHeight, area.w, area.h,
                                           config.zoom, scale, kLargestZoom);
  if (opening.shrunk) {
    std::cerr << "dravik: --screen " << config.screenWidth << "x" << config.screenHeight
              << " does not fit the desktop's " << area.w << "x" << area.h
              << " usable area: the window opens at " << opening.width << "x" << opening.height
              << ", the screen shrunk to fit\n";
  } else if (config.zoom > 0 && opening.zoom != config.zoom) {
    std::cerr << "dravik: --zoom " << config.zoom << " does not fit the desktop's " << area.w << "x"
              << area.h << " usable area: the window opens at zoom " << opening.zoom << "\n";
  }
  return opening;
}

// Where a window `size` long opens along one axis: centred on the usable area when that is
// known, so its top is clear of a panel above it; else centred by the desktop.
int OpeningPosition(int areaStart, int areaSize, int size) {
  if (areaSize <= 0) return SDL_WINDOWPOS_CENTERED;
  return areaStart + std::max(areaSize - size, 0) / 2;
}

// Starts SDL's video on a display the player can see. SDL falls back to its window-less
// drivers when no display answers, where the game would run unseen: that counts as no display
// unless SDL_VIDEODRIVER asked for one. An X server that refuses a connection now and then (a
// busy one does) is asked again, twice.
bool StartVideo() {
  constexpr int kAttempts = 3;
  constexpr Uint32 kRetryDelayMs = 20;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) SDL_Delay(kRetryDelayMs);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      const char* driver = SDL_GetCurrentVideoDriver();
      const bool windowless = driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                              std::strcmp(driver, "dummy") == 0;
      if (!windowless || std::getenv("SDL_VIDEODRIVER") != nullptr) return true;
    }
    SDL_Quit();
  }
  return false;
}

// Why a window of width x height could not be made (`made` false) or drawn in, with SDL's own
// words: most often it is larger than the desktop allows (SDL takes no side over 16384 pixels,
// a desktop may take less).
std::string WindowProblem(const ScreenConfig& config, int width, int height, bool made) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string said = std::string(" (SDL: ") + SDL_GetError() + ")";
  if (made) return "cannot draw in a window of " + size + " pixels on the desktop" + said;
  SDL_Rect bounds{};
  const bool larger =
      SDL_GetDisplayBounds(0, &bounds) != 0 || width > bounds.w || height > bounds.h;
  if (!larger) return "cannot open a window of " + size + " pixels on the desktop" + said;
  return "cannot open a window of " + size + " pixels (--screen " +
         std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight) +
         " at --zoom " + std::to_string(width / std::max(config.screenWidth, 1)) +
         "): it is larger than the desktop allows" + said + "; ask for a smaller zoom or screen";
}

// The largest picture the renderer draws, in pixels: its largest texture, or SDL's largest
// window (16384 pixels a side) for a renderer without a limit of its own. The screen is held
// to it, and so is the window's drawable area.
SDL_Point LargestDrawn(SDL_Renderer* renderer) {
  constexpr int kLargestSide = 16384;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) info = SDL_RendererInfo{};
  return SDL_Point{info.max_texture_width > 0 ? info.max_texture_width : kLargestSide,
                   info.max_texture_height > 0 ? info.max_texture_height : kLargestSide};
}

// The screen's own texture, which the renderer draws the window from; nullptr, with `problem`
// naming the cause, when the screen is larger than the renderer takes (LargestDrawn).
SDL_Texture* CreateScreenTexture(SDL_Renderer* renderer, const ScreenConfig& config,
                                 std::string* problem) {
  const SDL_Point largest = LargestDrawn(renderer);
  const int largestWidth = largest.x;
  const int largestHeight = largest.y;
  if (config.screenWidth <= largestWidth && config.screenHeight <= largestHeight) {
    // Within the limits a failure is the window's, which the caller names.
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             config.screenWidth, config.screenHeight);
  }
  if (problem != nullptr) {
    const std::string size =
        std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight);
    *problem = "cannot draw a screen of " + size + " pixels (--screen " + size +
               "): it is larger than the desktop allows (its renderer draws at most " +
               std::to_string(largestWidth) + "x" + std::to_string(largestHeight) +
               "); ask for a smaller screen";
  }
  return nullptr;
}

// Tells the desktop the window's largest size: a drawable area of the renderer's largest
// picture, in the window's own units (a HiDPI desktop's drawable area has more pixels than its
// window has units). A larger one, which the desktop's resizing could ask for, would make the
// renderer fail inside its own libraries.
void LimitWindowSize(SDL_Window* window, SDL_Renderer* renderer) {
  const SDL_Point largest = LargestDrawn(renderer);
  int unitsWidth = 0;
  int unitsHeight = 0;
  SDL_GetWindowSize(window, &unitsWidth, &unitsHeight);
  int pixelsWidth = 0;
  int pixelsHeight = 0;
  if (SDL_GetRendererOutputSize(renderer, &pixelsWidth, &pixelsHeight) != 0 || pixelsWidth <= 0 ||
      pixelsHeight <= 0 || unitsWidth <= 0 || unitsHeight <= 0) {
    pixelsWidth = unitsWidth = 1;
    pixelsHeight = unitsHeight = 1;
  }
  const auto units = [](int pixels, int windowUnits, int drawablePixels) {
    const int64_t value = int64_t{pixels} * windowUnits / drawablePixels;
    return static_cast<int>(std::clamp<int64_t>(value, 1, pixels));
  };
  SDL_SetWindowMaximumSize(window, units(largest.x, unitsWidth, pixelsWidth),
                           units(largest.y, unitsHeight, pixelsHeight));
}

int RefreshRate() {
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return kAssumedRefreshRate;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const ScreenConfig& config, std::string* problem) {
  SetHints();
  const std::vector<const char*> classVariables = SetWindowClassVariables(kApplicationId);
  const bool started = StartVideo();
  ClearWindowClassVariables(classVariables);
  if (!started) return nullptr;
  const SDL_Rect area = UsableArea();
  const WindowOpening opening = ChooseOpening(config, area);
  const int width = opening.width;
  const int height = opening.height;
  // Hidden until the first frame is shown: a second start that only raises the running game
  // never flashes a window of its own.
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window =
      SDL_CreateWindow("", OpeningPosition(area.x, area.w, width),
                       OpeningPosition(area.y, area.h, height), width, height, flags);
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  if (window != nullptr) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Never smaller than the screen at zoom 1, or than the shrunk screen of a desktop too small
    // for that. Only now: an OpenGL renderer makes the X11 window anew, and the new one would
    // not tell the window manager.
    SDL_SetWindowMinimumSize(window, opening.minimumWidth, opening.minimumHeight);
    if (renderer != nullptr) LimitWindowSize(window, renderer);
  }
  std::string textureProblem;
  if (renderer != nullptr) texture = CreateScreenTexture(renderer, config, &textureProblem);
  if (texture == nullptr) {
    // A display answered: say what failed instead of asking after DISPLAY.
    if (problem != nullptr) {
      *problem = !textureProblem.empty() ? textureProblem
                                         : WindowProblem(config, width, height, window != nullptr);
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlBackend>(config, window, renderer, texture, RefreshRate());
}

SdlBackend::SdlBackend(const ScreenConfig& config, SDL_Window* window, SDL_Renderer* renderer,
                       SDL_Texture* texture, int refreshRate)
    : config_(config),
      window_(window),
      renderer_(renderer),
      texture_(texture),
      wakeEvent_(SDL_RegisterEvents(1)),
      start_(std::chrono::steady_clock::now()),
      refreshRate_(std::max(refreshRate, 1)),
      frameIntervalUs_(1000000u / static_cast<uint64_t>(refreshRate_)),
      largest_(LargestDrawn(renderer)) {
  // Without a registered event of its own, the first user event number serves as wake-up.
  if (wakeEvent_ == static_cast<uint32_t>(-1)) wakeEvent_ = SDL_USEREVENT;
  SDL_StartTextInput();
  speaker_ = std::make_unique<Speaker>();
  WatchDisplay(true);
}

SdlBackend::~SdlBackend() {
  speaker_.reset();
  speech::StopSpeaking();  // the voice's thread ends with the window
  WatchDisplay(false);
  // A display that is gone takes no more requests; the process ends right after.
  if (Lost()) return;
  ReleasePrescaled(prescaled_);
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

uint64_t SdlBackend::NowMicroseconds() const {
  auto elapsed = std::chrono::steady_clock::now() - start_;
  auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(elapsed);
  return static_cast<uint64_t>(microseconds.count());
}

uint64_t SdlBackend::Now() {
  // The game reads the clock all the time, also in a long handler that never returns to the
  // loop: a frame held back for the refresh is shown from here once its refresh has come.
  if (framePending_) PresentIfDue();
  return NowMicroseconds() / 1000;
}

void SdlBackend::Poll() {
  if (Lost()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
  PresentIfDue();
}

void SdlBackend::Wait(uint64_t deadline) {
  if (Lost()) return;
  for (;;) {
    PresentIfDue();
    uint64_t now = Now();
    if (now >= deadline) return;
    // A frame held back for the display refresh is shown on time even while the game sleeps.
    uint64_t until = framePending_ ? std::min(deadline, PresentDue()) : deadline;
    int timeout = -1;
    if (until != kNoDeadline) {
      uint64_t left = until > now ? until - now : 1;
      timeout = static_cast<int>(std::min<uint64_t>(left, INT_MAX));
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) == 0) continue;  // a deadline passed
    bool woken = Handle(event);
    while (SDL_PollEvent(&event) != 0) woken = Handle(event) || woken;
    if (woken) {
      PresentIfDue();
      return;
    }
  }
}

void SdlBackend::Pause(uint64_t milliseconds) {
  const uint64_t end = NowMicroseconds() / 1000 + milliseconds;
  for (;;) {
    PresentIfDue();
    const uint64_t now = NowMicroseconds() / 1000;
    if (now >= end) return;
    // A held frame is shown at its refresh, not after the whole pause.
    const uint64_t until = framePending_ ? std::min(end, std::max(PresentDue(), now + 1)) : end;
    SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(until - now, UINT32_MAX)));
  }
}

void SdlBackend::Wake() {
  // Nothing waits in SDL once the display is gone, and its wake-up would go to that display.
  if (Lost()) return;
  // One wake-up event in the queue is enough however often the game is woken.
  if (wakePending_.exchange(true)) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  if (SDL_PushEvent(&event) != 1) wakePending_.store(false);
}

void SdlBackend::Present(const Surface& screen, const RECT& changed) {
  if (Lost() || screen.width != config_.screenWidth || screen.height != config_.screenHeight) {
    return;
  }
  // The window manager presents after every paint; a paint that changed no pixel costs
  // nothing more here, and only the part that changed goes to the texture, straight from the
  // screen (which holds, outside it, what was uploaded before).
  const RECT area = UploadArea(screen, changed, !haveFrame_);
  shownScreen_ = &screen;
  if (IsRectEmptyish(area)) return;
  Trace("frame");
  haveFrame_ = true;
  const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
  SDL_UpdateTexture(texture_, &rect, screen.Row(area.top) + area.left, config_.screenWidth * 4);
  framePending_ = true;
  newFrame_ = true;
  PresentIfDue();
}

uint64_t SdlBackend::PresentDue() const {
  if (!presentedOnce_) return 0;
  return (lastPresentUs_ + frameIntervalUs_ + 999) / 1000;
}

void SdlBackend::PresentIfDue() {
  if (!framePending_ || Lost()) return;
  uint64_t now = NowMicroseconds();
  if (presentedOnce_ && now < lastPresentUs_ + frameIntervalUs_) return;
  Render();
  lastPresentUs_ = now;
  presentedOnce_ = true;
  framePending_ = false;
}

ScreenPlacement SdlBackend::Placement() const {
  if (Lost()) return shownPlacement_;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    SDL_GetWindowSize(window_, &width, &height);
  }
  return PlaceScreen(config_.screenWidth, config_.screenHeight, width, height, kLargestZoom,
                     config_.integerScale ? ScaleMode::Whole : ScaleMode::Smooth);
}

void SdlBackend::ToggleFullScreen() {
  if (Lost()) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (haveFrame_) framePending_ = true;
}

bool SdlBackend::Oversized() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    SDL_GetWindowSize(window_, &width, &height);
  }
  return width > largest_.x || height > largest_.y;
}

void SdlBackend::KeepWithinLargest() {
  if (Lost() || !Oversized()) return;
  int width = 0;
  int height = 0;
  int largestWidth = 0;
  int largestHeight = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowMaximumSize(window_, &largestWidth, &largestHeight);
  if (largestWidth <= 0 || largestHeight <= 0) return;
  SDL_SetWindowSize(window_, std::min(width, largestWidth), std::min(height, largestHeight));
}

void SdlBackend::Render() {
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  // A window made larger than the renderer draws, against its largest size, is not drawn in
  // until it is back within it (KeepWithinLargest asks for that); the next size change shows
  // the screen again.
  if (Oversized()) return;
  const ScreenPlacement placement = Placement();
  DrawScreen(renderer_, texture_, config_.screenWidth, config_.screenHeight, placement, kBorderGrey,
             prescaled_);
  const bool moved = !(placement == shownPlacement_) || resized_;
  if (capture_ != nullptr && (newFrame_ || moved) && placement.areaWidth > 0 &&
      placement.areaHeight > 0) {
    capture_->Resize(placement.areaWidth, placement.areaHeight);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels.data(),
                             placement.areaWidth * 4) == 0 &&
        captureCount_ != nullptr) {
      ++*captureCount_;
    }
  }
  SDL_RenderPresent(renderer_);
  Trace("present");
  shownPlacement_ = placement;
  newFrame_ = false;
  resized_ = false;
}

void SdlBackend::SetTitle(const std::u16string& title) {
  if (Lost()) return;
  SDL_SetWindowTitle(window_, Utf16ToUtf8Lossy(title).c_str());
}

void SdlBackend::Raise() {
  if (Lost()) return;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

void SdlBackend::PlaySound(const std::string& path) {
  if (speaker_) speaker_->Play(path);
}

// Long enough for xdg-open to find that the browser refuses to run (a quarter of a second
// here), short enough that the window is not held up long by a browser that stays in front.
constexpr int kSpawnMoment = 1500;

SpawnResult SdlBackend::Spawn(const std::vector<std::string>& argv) {
  return SpawnWatched(argv, kSpawnMoment);
}

}  // namespace platform
