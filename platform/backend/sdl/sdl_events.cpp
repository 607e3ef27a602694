// The SDL back end's input: the left mouse button and one finger as the pen, keys, typed
// text, the window's close button, and the window's own size, exposure and full-screen key.
#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/sdl/sdl_trace.h"
#include "platform/backend/sdl/sdl_window.h"

namespace platform {

void SdlBackend::Deliver(const InputEvent& event) {
  if (event.kind == InputKind::PenDown) Trace("pen-down");
  DeliverInput(event);
}

uint64_t SdlBackend::EventTime(uint32_t timestamp) {
  // SDL stamps events with the low 32 bits of its own millisecond clock; count back from now
  // so a wrap of those bits does not matter, and never report a time still to come.
  const uint64_t sdlNow = SDL_GetTicks64();
  const uint64_t age = static_cast<uint32_t>(static_cast<uint32_t>(sdlNow) - timestamp);
  const uint64_t now = Now();
  // SDL's clock and ours tick apart by up to a millisecond; keep the times in order.
  const uint64_t time = age >= now ? 0 : now - age;
  if (time > lastEventTime_) lastEventTime_ = time;
  return lastEventTime_;
}

bool SdlBackend::DeliverPen(InputKind kind, int32_t x, int32_t y, const ScreenPlacement& placement,
                            uint32_t timestamp) {
  // A press on the border around the screen is beside the device, not on it.
  if (kind == InputKind::PenDown &&
      !IsOnScreen(x, y, placement, config_.screenWidth, config_.screenHeight)) {
    return false;
  }
  DevicePoint point = PenFromDesktop(x, y, placement, config_.screenWidth, config_.screenHeight);
  InputEvent event{kind, point.x, point.y};
  event.hasTime = true;
  event.time = EventTime(timestamp);
  lastPen_ = event;
  Deliver(event);
  return true;
}

bool SdlBackend::DeliverMouse(InputKind kind, int32_t x, int32_t y, uint32_t timestamp) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const ScreenPlacement placement = Placement();
  return DeliverPen(kind, DesktopFromWindow(x, width, placement.areaWidth),
                    DesktopFromWindow(y, height, placement.areaHeight), placement, timestamp);
}

bool SdlBackend::DeliverTouch(InputKind kind, float x, float y, uint32_t timestamp) {
  const ScreenPlacement placement = Placement();
  return DeliverPen(kind, DesktopFromFraction(x, placement.areaWidth),
                    DesktopFromFraction(y, placement.areaHeight), placement, timestamp);
}

bool SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Deliver(InputEvent{InputKind::CloseRequest});
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The desktop lost what the window showed, or the window was resized, maximised or made
      // full screen (by F11 or by the desktop): show the last frame again, placed anew. The
      // game's own screen keeps its size.
      if (haveFrame_) framePending_ = true;
      if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resized_ = true;
        KeepWithinLargest();
      }
      return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A pen still down when the window loses the desktop's attention would never be lifted.
      if (penDown_ && !penByFinger_) {
        penDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        Deliver(InputEvent{InputKind::PenUp, lastPen_.x, lastPen_.y});
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool SdlBackend::Handle(const SDL_Event& event) {
  if (event.type == wakeEvent_) {
    wakePending_.store(false);
    return true;
  }
  switch (event.type) {
    case SDL_QUIT:
      Deliver(InputEvent{InputKind::CloseRequest});
      return true;
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(event.window);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // A lost device took the textures with it: the prescaled one is made anew when needed.
      if (event.type == SDL_RENDER_DEVICE_RESET) ReleasePrescaled(prescaled_);
      if (haveFrame_ && shownScreen_ != nullptr) {
        // The screen is as it was presented last: it goes up whole again.
        SDL_UpdateTexture(texture_, nullptr, shownScreen_->Row(0), config_.screenWidth * 4);
        framePending_ = true;
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID ||
          penDown_) {
        return false;
      }
      if (!DeliverMouse(InputKind::PenDown, event.button.x, event.button.y,
                        event.button.timestamp)) {
        return false;
      }
      penDown_ = true;
      penByFinger_ = false;
      // Keep the pen's moves and its lifting even when it leaves the window.
      SDL_CaptureMouse(SDL_TRUE);
      return true;
    case SDL_MOUSEMOTION:
      if (!penDown_ || penByFinger_ || event.motion.which == SDL_TOUCH_MOUSEID) return false;
      return DeliverMouse(InputKind::PenMove, event.motion.x, event.motion.y,
                          event.motion.timestamp);
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !penDown_ || penByFinger_) return false;
      penDown_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      return DeliverMouse(InputKind::PenUp, event.button.x, event.button.y, event.button.timestamp);
    case SDL_FINGERDOWN:
      if (penDown_) return false;  // only the first finger is the pen
      if (!DeliverTouch(InputKind::PenDown, event.tfinger.x, event.tfinger.y,
                        event.tfinger.timestamp)) {
        return false;
      }
      penDown_ = true;
      penByFinger_ = true;
      penFinger_ = event.tfinger.fingerId;
      return true;
    case SDL_FINGERMOTION:
      if (!penDown_ || !penByFinger_ || event.tfinger.fingerId != penFinger_) return false;
      return DeliverTouch(InputKind::PenMove, event.tfinger.x, event.tfinger.y,
                          event.tfinger.timestamp);
    case SDL_FINGERUP:
      if (!penDown_ || !penByFinger_ || event.tfinger.fingerId != penFinger_) return false;
      penDown_ = false;
      return DeliverTouch(InputKind::PenUp, event.tfinger.x, event.tfinger.y,
                          event.tfinger.timestamp);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // F11 belongs to the desktop window: full screen on and off. The game never sees it.
      if (IsFullScreenKey(event.key.keysym.sym)) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) ToggleFullScreen();
        return false;
      }
      uint32_t key = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.mod);
      if (key == 0) return false;
      InputEvent input{event.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp};
      input.key = key;
      input.modifiers = ModifiersFromSdl(event.key.keysym.mod);
      Deliver(input);
      return true;
    }
    case SDL_TEXTINPUT: {
      std::u16string units = CharsFromTypedText(event.text.text);
      for (char16_t unit : units) {
        InputEvent input{InputKind::Char};
        input.ch = unit;
        Deliver(input);
      }
      return !units.empty();
    }
    default:
      return false;
  }
}

}  // namespace platform
