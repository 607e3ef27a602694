// A replay script of device input (DRAVIK_SCRIPT): its commands and the parser that reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ScriptVerb : uint8_t { Tap, Down, Move, Up, Key, Type, Wait, Shot, Close };

// One command of a script, with the line it came from.
struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::Close;
  int line = 0;
  int32_t x = 0;  // Tap, Down, Move, Up: device pixels
  int32_t y = 0;
  uint32_t key = 0;        // Key: the virtual-key code
  uint32_t modifiers = 0;  // Key: MOD_* bits of the modifiers written before it
  std::u16string text;     // Type
  uint64_t ms = 0;         // Wait
  std::string path;        // Shot
};

// A whole script read, or the first line that is wrong.
struct Script {
  std::vector<ScriptCommand> commands;
  int errorLine = 0;  // 0 when every line is good
  std::string error;  // what is wrong with that line
};

// The largest script read: a replay of hours of play is a few hundred kilobytes.
inline constexpr size_t kLargestScript = size_t{4} << 20;

// The longest wait one command may ask for: an hour of device time.
inline constexpr uint64_t kLongestScriptWait = 3600000;

// Reads a script for a screen of `width` by `height` pixels: one command a line, blank lines
// and everything from a # (except in the text of "type") ignored. Pen positions must lie on
// the screen. Stops at the first bad line, naming it.
Script ParseScript(std::string_view text, int32_t width, int32_t height);

// Reads one line (without its line break) into `command`; false with `error` set when the line
// is wrong, true with `empty` set when it holds no command.
bool ParseScriptLine(std::string_view line, int32_t width, int32_t height, ScriptCommand& command,
                     bool& empty, std::string& error);

// The virtual-key code of a key name of the scripts ("a", "f10", "escape", "alt"...), in any
// case; 0 for a name that is not one.
uint32_t ScriptKeyByName(std::string_view name);

// The MOD_* bit of a modifier name ("shift", "ctrl" or "control", "alt"), in any case; 0 for
// another name.
uint32_t ScriptModifierByName(std::string_view name);

}  // namespace platform
