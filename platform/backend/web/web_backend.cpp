// The web back end: the page's clock, its queued pen and key input, waits that give the
// browser back its event loop (no processor time while the game idles), and the canvas.
#include "platform/backend/web/web_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/backend/web/web_calls.h"
#include "platform/core/utf.h"
#include "platform/host/speech.h"
#include "platform/internal/device_keys.h"
#include "platform/module/shortcut_labels.h"

namespace platform {
namespace {

static_assert(static_cast<int>(InputKind::PenDown) == 0 &&
                  static_cast<int>(InputKind::PenMove) == 1 &&
                  static_cast<int>(InputKind::PenUp) == 2 &&
                  static_cast<int>(InputKind::KeyDown) == 3 &&
                  static_cast<int>(InputKind::KeyUp) == 4 &&
                  static_cast<int>(InputKind::Char) == 5 &&
                  static_cast<int>(InputKind::CloseRequest) == 6,
              "device_library.js numbers the input kinds this way");
static_assert(static_cast<int>(KeyKind::Plain) == 0 && static_cast<int>(KeyKind::Alias) == 1 &&
                  static_cast<int>(KeyKind::Second) == 2 &&
                  static_cast<int>(KeyKind::Keypad) == 3 && static_cast<int>(KeyKind::HostOwn) == 4,
              "device_library.js numbers the kinds of keys this way");

// The page learns the device's keys from the one table, and which keys with Ctrl the game gets;
// once, however often the device starts.
void TellThePageTheKeys() {
  static bool told = false;
  if (told) return;
  told = true;
  for (const DeviceKey& key : DeviceKeys()) {
    dravik_web_key(std::string(key.name).c_str(), std::string(key.code).c_str(),
                   static_cast<int32_t>(key.vk), static_cast<int32_t>(key.kind));
  }
  for (const BrowserShortcut& shortcut : BrowserShortcuts()) {
    if (!shortcut.toGame) continue;
    for (const DeviceKey& key : DeviceKeys()) {
      if (key.vk == shortcut.letter && key.kind == KeyKind::Plain) {
        dravik_web_control_key(std::string(key.code).c_str());
      }
    }
  }
}

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const ScreenConfig& config) : config_(config) {
    TellThePageTheKeys();
    dravik_web_start(config.screenWidth, config.screenHeight);
  }

  uint64_t Now() override {
    const double now = dravik_web_now();
    const uint64_t milliseconds = now > 0 ? static_cast<uint64_t>(std::floor(now)) : 0;
    lastNow_ = std::max(lastNow_, milliseconds);
    return lastNow_;
  }

  void Poll() override { DeliverQueued(); }

  void Wait(uint64_t deadline) override {
    for (;;) {
      if (woken_.exchange(false)) return;
      if (DeliverQueued()) return;
      const uint64_t now = Now();
      if (deadline != kNoDeadline && now >= deadline) return;
      // Until input comes or the deadline: the browser's own event loop runs meanwhile.
      dravik_web_sleep(deadline == kNoDeadline ? -1.0 : static_cast<double>(deadline - now), 1);
    }
  }

  void Wake() override { woken_.store(true); }

  // The page draws the whole screen into its canvas: the changed rectangle saves nothing there.
  void Present(const Surface& screen, const RECT& /*changed*/) override {
    if (screen.width != config_.screenWidth || screen.height != config_.screenHeight) return;
    dravik_web_present(screen.pixels.data(), screen.width, screen.height);
  }

  // The browser composes the page at the display's rate; 60 is what nearly every display has.
  int RefreshRate() override { return 60; }

  void Pause(uint64_t milliseconds) override {
    const uint64_t end = Now() + milliseconds;
    for (uint64_t now = Now(); now < end; now = Now()) {
      dravik_web_sleep(static_cast<double>(end - now), 0);
    }
  }

  void SetTitle(const std::u16string& title) override {
    dravik_web_set_title(Utf16ToUtf8Lossy(title).c_str());
  }

  void SetIcon(const Surface& icon) override {
    if (icon.width <= 0 || icon.height <= 0) return;
    dravik_web_set_icon(icon.pixels.data(), icon.width, icon.height);
  }

  // A page cannot bring its own tab to the front, and a second game never starts beside this
  // one (the page refuses it before it starts), so nobody asks.
  void Raise() override {}

  void PlaySound(const std::string& path) override { dravik_web_play_sound(path.c_str()); }

  // Into the page's live region, which a screen reader reads.
  void Announce(const std::u16string& text, bool interrupt) override {
    speech::Speak(text, interrupt);
  }

  // The page's own text input over the field, so that a phone opens its keyboard.
  void TextEntry(bool focused, const RECT& where) override {
    dravik_web_text_entry(focused ? 1 : 0, where.left, where.top, where.right - where.left,
                          where.bottom - where.top);
  }

  // The one program a page can start: {"open", page} shows a page of the site in a new tab.
  SpawnResult Spawn(const std::vector<std::string>& argv) override {
    if (argv.size() != 2 || argv[0] != "open" || argv[1].empty()) return {};
    if (dravik_web_open_page(argv[1].c_str()) == 0) return {};
    return {SpawnOutcome::Started, 0};
  }

 private:
  // Hands every queued input to the window manager; true when there was any.
  bool DeliverQueued() {
    bool any = false;
    WebInput input{};
    while (dravik_web_next_input(&input) != 0) {
      any = true;
      InputEvent event{static_cast<InputKind>(input.kind), input.x, input.y};
      event.key = static_cast<uint32_t>(input.key);
      event.modifiers = static_cast<uint32_t>(input.modifiers);
      event.ch = static_cast<WCHAR>(input.ch);
      if (input.kind <= static_cast<int32_t>(InputKind::PenUp)) {
        // Stamped when the browser saw it: two taps far apart that waited together behind a
        // slow handler are no double click.
        event.hasTime = true;
        event.time = std::min(Now(), input.time > 0 ? static_cast<uint64_t>(input.time) : 0);
      }
      DeliverInput(event);
    }
    return any;
  }

  ScreenConfig config_;
  uint64_t lastNow_ = 0;
  std::atomic<bool> woken_{false};
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(const ScreenConfig& config) {
  return std::make_unique<WebBackend>(config);
}

}  // namespace platform
