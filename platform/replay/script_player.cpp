// Playing a replay script: its commands as input events, waits on the virtual clock, shots.
#include "platform/replay/script_player.h"

#include <iterator>
#include <utility>

#include "platform/backend/headless/headless.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/window.h"
#include "platform/window/state.h"

namespace platform {
namespace {

InputEvent Pen(InputKind kind, const ScriptCommand& command) {
  return InputEvent{kind, command.x, command.y};
}

InputEvent Key(InputKind kind, uint32_t key, uint32_t modifiers) {
  return InputEvent{kind, 0, 0, key, modifiers};
}

// The modifiers in the order they are pressed.
constexpr struct {
  uint32_t bit;
  uint32_t key;
} kModifierKeys[] = {
    {MOD_SHIFT_KEY, VK_SHIFT}, {MOD_CONTROL_KEY, VK_CONTROL}, {MOD_ALT_KEY, VK_MENU}};

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string program,
                           std::ostream& err)
    : commands_(std::move(commands)), program_(std::move(program)), err_(err) {}

bool ScriptPlayer::Step(HeadlessBackend& backend, uint64_t deadline) {
  for (;;) {
    if (waitEnd_) {
      const uint64_t now = backend.Now();
      // To the next timer or refresh within the wait, so that each fires on time.
      if (deadline != kNoDeadline && deadline < *waitEnd_) {
        if (deadline > now) backend.AdvanceClock(deadline - now);
        return true;
      }
      if (*waitEnd_ > now) backend.AdvanceClock(*waitEnd_ - now);
      waitEnd_.reset();
      return true;
    }
    if (!events_.empty()) {
      const InputEvent event = events_.front();
      events_.pop_front();
      DeliverInput(event);
      return true;
    }
    if (next_ >= commands_.size()) return false;
    Begin(commands_[next_++], backend);
  }
}

void ScriptPlayer::Begin(const ScriptCommand& command, HeadlessBackend& backend) {
  switch (command.verb) {
    case ScriptVerb::Tap:
      events_.push_back(Pen(InputKind::PenDown, command));
      events_.push_back(Pen(InputKind::PenUp, command));
      return;
    case ScriptVerb::Down:
      events_.push_back(Pen(InputKind::PenDown, command));
      return;
    case ScriptVerb::Move:
      events_.push_back(Pen(InputKind::PenMove, command));
      return;
    case ScriptVerb::Up:
      events_.push_back(Pen(InputKind::PenUp, command));
      return;
    case ScriptVerb::Key: {
      uint32_t held = 0;
      for (const auto& modifier : kModifierKeys) {
        if ((command.modifiers & modifier.bit) == 0) continue;
        held |= modifier.bit;
        events_.push_back(Key(InputKind::KeyDown, modifier.key, held));
      }
      events_.push_back(Key(InputKind::KeyDown, command.key, held));
      events_.push_back(Key(InputKind::KeyUp, command.key, held));
      for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if ((held & it->bit) == 0) continue;
        held &= ~it->bit;
        events_.push_back(Key(InputKind::KeyUp, it->key, held));
      }
      return;
    }
    case ScriptVerb::Type:
      for (char16_t unit : command.text) {
        InputEvent event{InputKind::Char};
        event.ch = unit;
        events_.push_back(event);
      }
      return;
    case ScriptVerb::Wait:
      waitEnd_ = backend.Now() + command.ms;
      return;
    case ScriptVerb::Shot:
      Shoot(command);
      return;
    case ScriptVerb::Close:
      events_.push_back(InputEvent{InputKind::CloseRequest});
      return;
  }
}

void ScriptPlayer::Shoot(const ScriptCommand& command) {
  wm::WindowSystem* device = wm::Device();
  if (device == nullptr) return;
  // The screen as the device shows it now, as HeadlessDevice::Screen composes it.
  wm::ComposeAndPresent(*device);
  if (!SaveSurfacePng(device->presented, command.path)) {
    err_ << program_ << ": script line " << command.line << ": cannot write the screen to \""
         << command.path << "\"\n";
    err_.flush();
  }
}

}  // namespace platform
