// Replay scripts: good lines of every command, bad lines and the line numbers they are named by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/replay/script.h"
#include "platform/window.h"

namespace platform {
namespace {

// Feeds single lines and whole texts to the replay script parser and compares the outcome with
// commands built by hand or with pieces of the error text. The small builder functions fill in the
// fields their verb uses and leave the rest at the defaults of ScriptCommand, so comparing all the
// fields also catches a value stored in the wrong place. ParseScriptLine takes one line and the
// screen size and answers through command, empty and error. ParseScript takes a whole text and
// gives either its commands with their line numbers or the first error with its line.
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

struct GoodLine {
  std::string line;
  ScriptCommand expected;  // line number not compared
};

// Serves tap, down, move and up, which differ in the verb alone.
ScriptCommand Pen(ScriptVerb verb, int32_t x, int32_t y) {
  ScriptCommand command;
  command.verb = verb;
  command.x = x;
  command.y = y;
  return command;
}

// The key is a virtual-key code, which for letters is the capital: "key a" and "key Z" expect 'A'
// and 'Z', with no shift added for either.
ScriptCommand Key(uint32_t key, uint32_t modifiers = 0) {
  ScriptCommand command;
  command.verb = ScriptVerb::Key;
  command.key = key;
  command.modifiers = modifiers;
  return command;
}

// The text is expected in UTF-16, while the script line holds UTF-8, so the rows for "type" check
// the conversion too.
ScriptCommand Typed(std::u16string text) {
  ScriptCommand command;
  command.verb = ScriptVerb::Type;
  command.text = std::move(text);
  return command;
}

ScriptCommand Waited(uint64_t ms) {
  ScriptCommand command;
  command.verb = ScriptVerb::Wait;
  command.ms = ms;
  return command;
}

ScriptCommand Shot(std::string path) {
  ScriptCommand command;
  command.verb = ScriptVerb::Shot;
  command.path = std::move(path);
  return command;
}

TEST(DeviceScript, GoodLinesBecomeTheirCommands) {
  const uint32_t shift = MOD_SHIFT_KEY, ctrl = MOD_CONTROL_KEY, alt = MOD_ALT_KEY;
  // Numbers are decimal even with leading zeros: "007 08" gives 7 and 8, where octal reading would
  // stop at the 8. In a key chain the last name is the key and those before it are modifiers, so
  // "shift+alt" is VK_MENU with shift. A # starts a comment except after "type", whose text runs
  // to the end of the line. The two "close" rows expect a default ScriptCommand, whose verb is
  // Close.
  const GoodLine lines[] = {
      {"tap 10 20", Pen(ScriptVerb::Tap, 10, 20)},
      {"down 0 0", Pen(ScriptVerb::Down, 0, 0)},
      {"move 639 479", Pen(ScriptVerb::Move, 639, 479)},  // the far corner of the screen
      {"up 007 08", Pen(ScriptVerb::Up, 7, 8)},
      {"  tap\t1   2  ", Pen(ScriptVerb::Tap, 1, 2)},
      {"tap 1 2 # the top left", Pen(ScriptVerb::Tap, 1, 2)},
      {"tap 1 2#no space needed", Pen(ScriptVerb::Tap, 1, 2)},
      {"tap 1 2\r", Pen(ScriptVerb::Tap, 1, 2)},  // a line written on another desktop
      {"key a", Key('A')},
      {"key Z", Key('Z')},
      {"key 0", Key('0')},
      {"key 9", Key('9')},
      {"key alt+g", Key('G', alt)},
      {"key ALT+G", Key('G', alt)},
      {"key shift+tab", Key(VK_TAB, shift)},
      {"key ctrl+shift+n", Key('N', ctrl | shift)},
      {"key control+alt+delete", Key(VK_DELETE, ctrl | alt)},
      {"key escape", Key(VK_ESCAPE)},
      {"key esc", Key(VK_ESCAPE)},
      {"key enter", Key(VK_RETURN)},
      {"key return", Key(VK_RETURN)},
      {"key space", Key(VK_SPACE)},
      {"key backspace", Key(VK_BACK)},
      {"key f1", Key(VK_F1)},
      {"key f10", Key(VK_F1 + 9)},
      {"key F12", Key(VK_F1 + 11)},
      {"key pageup", Key(VK_PRIOR)},
      {"key pagedown", Key(VK_NEXT)},
      {"key home", Key(VK_HOME)},
      {"key end", Key(VK_END)},
      {"key up", Key(VK_UP)},
      {"key down", Key(VK_DOWN)},
      {"key left", Key(VK_LEFT)},
      {"key right", Key(VK_RIGHT)},
      {"key alt", Key(VK_MENU)},  // alone: the keyboard goes to the menu bar
      {"key shift+alt", Key(VK_MENU, shift)},
      {"type Ann Lee", Typed(u"Ann Lee")},
      {"type  two spaces ", Typed(u" two spaces ")},  // after the first space, as it is
      {"type #1 # not a comment", Typed(u"#1 # not a comment")},
      {"type \xc3\x89lise \xe2\x82\xac", Typed(u"\u00c9lise \u20ac")},
      {"type \xf0\x9f\x8e\xb1", Typed(u"\U0001F3B1")},  // one character, two units
      {"wait 0", Waited(0)},
      {"wait 3600000", Waited(3600000)},
      {"shot board.png", Shot("board.png")},
      {"shot shots/Board.PNG # kept", Shot("shots/Board.PNG")},
      {"close", ScriptCommand{}},
      {"close # the window's button", ScriptCommand{}},
  };
  for (const GoodLine& good : lines) {
    SCOPED_TRACE(good.line);
    ScriptCommand command;
    // Starts at the opposite of the expected value, so the check below proves that the parser set
    // it.
    bool empty = true;
    std::string error;
    // Stops the test here on failure, because the fields compared below mean nothing when the line
    // was refused.
    ASSERT_TRUE(ParseScriptLine(good.line, kWidth, kHeight, command, empty, error)) << error;
    EXPECT_FALSE(empty);
    const ScriptCommand& want = good.expected;
    EXPECT_EQ(command.verb, want.verb);
    EXPECT_EQ(command.x, want.x);
    EXPECT_EQ(command.y, want.y);
    EXPECT_EQ(command.key, want.key);
    EXPECT_EQ(command.modifiers, want.modifiers);
    EXPECT_EQ(command.text, want.text);
    EXPECT_EQ(command.ms, want.ms);
    EXPECT_EQ(command.path, want.path);
  }
}

// A line without a command still parses successfully; empty is what tells the caller to skip it.
// The "\r" row is a blank line from a text with CRLF line ends.
TEST(DeviceScript, BlankLinesAndCommentsHoldNoCommand) {
  for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   # indented", "#tap 1 2"}) {
    SCOPED_TRACE(line);
    ScriptCommand command;
    bool empty = false;
    std::string error;
    EXPECT_TRUE(ParseScriptLine(line, kWidth, kHeight, command, empty, error)) << error;
    EXPECT_TRUE(empty);
  }
}

// The message may be just a part of the error, so rows that vary one value can give only the end
// that quotes it.
struct BadLine {
  std::string line;
  std::string message;
};

TEST(DeviceScript, BadLinesSayWhatIsWrong) {
  // Comments are cut before the arguments are counted, so "tap 3 # 4" lacks its Y and "type#
  // hello" has no text. Limits are tested one step outside: 640 and 480 on a 640x480 screen, and
  // 3600001 ms. Signs are refused even when the value would fit, as in "+1". In "alt++" the first
  // plus ends the modifier and the second becomes the key name. The bytes "\xc3(" are not UTF-8,
  // because 0xC3 needs a continuation byte and '(' is 0x28.
  const BadLine lines[] = {
      {"tapp 3 4", "unknown command \"tapp\""},
      {"Tap 3 4", "unknown command \"Tap\""},  // commands are lower case
      {"click", "unknown command \"click\""},
      {"tap", "\"tap X Y\" needs X"},
      {"tap 3", "\"tap X Y\" needs Y"},
      {"tap 3 # 4", "\"tap X Y\" needs Y"},
      {"down 3 4 5", "\"down X Y\" takes no more, not \"5\""},
      {"move", "\"move X Y\" needs X"},
      {"up 1", "\"up X Y\" needs Y"},
      {"tap -1 4", "\"tap\": X must be from 0 to 639, not \"-1\""},
      {"tap +1 4", "\"tap\": X must be from 0 to 639, not \"+1\""},
      {"tap 640 4", "\"tap\": X must be from 0 to 639, not \"640\""},
      {"tap 3 480", "\"tap\": Y must be from 0 to 479, not \"480\""},
      {"tap 3.5 4", "not \"3.5\""},
      {"tap 3x 4", "not \"3x\""},
      {"tap 99999999999999999999999 4", "not \"99999999999999999999999\""},
      {"key", "\"key NAME\" needs NAME"},
      {"key a b", "\"key NAME\" takes no more, not \"b\""},
      {"key foo", "\"key\": unknown key name \"foo\""},
      {"key f0", "unknown key name \"f0\""},
      {"key f13", "unknown key name \"f13\""},
      {"key f01", "unknown key name \"f01\""},
      {"key ab", "unknown key name \"ab\""},
      {"key !", "unknown key name \"!\""},
      {"key alt+", "unknown key name \"alt+\""},
      {"key meta+g", "\"key\": unknown modifier \"meta\" (shift, ctrl or alt)"},
      {"key g+alt", "unknown modifier \"g\""},
      {"key alt++", "unknown key name \"+\""},
      {"type", "\"type TEXT\" needs TEXT"},
      {"type ", "\"type TEXT\" needs TEXT"},
      {"type# hello", "\"type TEXT\" needs TEXT"},
      {"type \xc3(", "\"type\": the text is not UTF-8"},
      {"wait", "\"wait MS\" needs MS"},
      {"wait -5", "\"wait\": MS must be from 0 to 3600000, not \"-5\""},
      {"wait 3600001", "not \"3600001\""},
      {"wait 1s", "not \"1s\""},
      {"wait 10 20", "\"wait MS\" takes no more, not \"20\""},
      {"shot", "\"shot FILE.png\" needs FILE.png"},
      {"shot board.jpg", "\"shot\": \"board.jpg\" does not end in .png"},
      {"shot .png", "\"shot\": \".png\" does not end in .png"},
      {"shot a b.png", "\"shot FILE.png\" takes no more, not \"b.png\""},
      {"close now", "\"close\" takes no more, not \"now\""},
  };
  for (const BadLine& bad : lines) {
    SCOPED_TRACE(bad.line);
    ScriptCommand command;
    bool empty = false;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(bad.line, kWidth, kHeight, command, empty, error));
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
  }
}

// The limits come from the size passed in: at 240x320 the corner 239,319 is accepted and X 240 is
// refused, though it would fit the 640 used in the other tests.
TEST(DeviceScript, PenPositionsAreCheckedAgainstTheScreen) {
  ScriptCommand command;
  bool empty = false;
  std::string error;
  EXPECT_TRUE(ParseScriptLine("tap 239 319", 240, 320, command, empty, error)) << error;
  EXPECT_FALSE(ParseScriptLine("tap 240 10", 240, 320, command, empty, error));
  EXPECT_EQ(error, "\"tap\": X must be from 0 to 239, not \"240\"");
}

TEST(DeviceScript, AWholeScriptKeepsItsLineNumbers) {
  const Script script = ParseScript(
      "# a replay\n\ntap 1 2\r\n  # next: the menu\nkey alt+g\nwait 500\nclose", kWidth, kHeight);
  // 0 can mean "no error" because no line has that number.
  ASSERT_EQ(script.errorLine, 0) << script.error;
  ASSERT_EQ(script.commands.size(), 4u);
  const int lines[] = {3, 5, 6, 7};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(script.commands[i].line, lines[i]);
  EXPECT_EQ(script.commands[3].verb, ScriptVerb::Close);
  EXPECT_EQ(ParseScript("", kWidth, kHeight).commands.size(), 0u);
}

TEST(DeviceScript, TheFirstBadLineRefusesTheWholeScript) {
  const Script script = ParseScript("tap 1 2\n\ntapp 3 4\nwait x\n", kWidth, kHeight);
  EXPECT_EQ(script.errorLine, 3);
  EXPECT_EQ(script.error, "unknown command \"tapp\"");
  EXPECT_TRUE(script.commands.empty());
}

}  // namespace
}  // namespace platform
