// Playing a replay script on the headless device: one step each time a message loop waits.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/replay/script.h"

namespace platform {

class HeadlessBackend;

class ScriptPlayer {
 public:
  // Plays `commands`; a screenshot that cannot be written is reported on `err` as
  // "PROGRAM: script line N: ...".
  ScriptPlayer(std::vector<ScriptCommand> commands, std::string program, std::ostream& err);

  // Called when a message loop would wait until `deadline`: gives the next input event, or
  // moves the clock of a "wait" to the deadline or the wait's end, saving any screenshots on
  // the way. Each call gives at most one event, so the loop handles what one causes before the
  // next comes. False once the script has nothing left.
  bool Step(HeadlessBackend& backend, uint64_t deadline);

 private:
  // Turns the next command into its events (a tap is a press and a lift, a key presses its
  // modifiers first and lets them go last) or into a wait.
  void Begin(const ScriptCommand& command, HeadlessBackend& backend);
  void Shoot(const ScriptCommand& command);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::deque<InputEvent> events_;
  std::optional<uint64_t> waitEnd_;
  std::string program_;
  std::ostream& err_;
};

}  // namespace platform
