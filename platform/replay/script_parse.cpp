// Reading a replay script: its lines into commands, or the first bad line and what is wrong.
#include <optional>

#include "platform/core/utf.h"
#include "platform/replay/script.h"
#include "platform/start/decimal.h"

namespace platform {
namespace {

struct Verb {
  std::string_view name;
  ScriptVerb verb;
  std::string_view arguments;  // what it takes, for the messages
};

constexpr Verb kVerbs[] = {
    {"tap", ScriptVerb::Tap, "X Y"},   {"down", ScriptVerb::Down, "X Y"},
    {"move", ScriptVerb::Move, "X Y"}, {"up", ScriptVerb::Up, "X Y"},
    {"key", ScriptVerb::Key, "NAME"},  {"type", ScriptVerb::Type, "TEXT"},
    {"wait", ScriptVerb::Wait, "MS"},  {"shot", ScriptVerb::Shot, "FILE.png"},
    {"close", ScriptVerb::Close, ""},
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string Quoted(std::string_view text) {
  // Appended piece by piece: GCC 12 warns of an overlap (-Wrestrict) in "\"" + a temporary.
  std::string quoted = "\"";
  quoted.append(text).append("\"");
  return quoted;
}

// The words of `text`, split at spaces and tabs.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool EndsWithPng(std::string_view path) {
  if (path.size() <= 4) return false;
  std::string end(path.substr(path.size() - 4));
  for (char& c : end) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return end == ".png";
}

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// "shift+alt+g": the modifiers and the key; false with the error for a name that is not one.
bool ParseKey(std::string_view text, ScriptCommand& command, std::string& error) {
  uint32_t modifiers = 0;
  size_t plus;
  while ((plus = text.find('+')) != std::string_view::npos && plus + 1 < text.size()) {
    const std::string_view name = text.substr(0, plus);
    const uint32_t modifier = ScriptModifierByName(name);
    if (modifier == 0)
      return Fail(error, "\"key\": unknown modifier " + Quoted(name) + " (shift, ctrl or alt)");
    modifiers |= modifier;
    text.remove_prefix(plus + 1);
  }
  const uint32_t key = ScriptKeyByName(text);
  if (key == 0) return Fail(error, "\"key\": unknown key name " + Quoted(text));
  command.key = key;
  command.modifiers = modifiers;
  return true;
}

}  // namespace

bool ParseScriptLine(std::string_view line, int32_t width, int32_t height, ScriptCommand& command,
                     bool& empty, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  empty = false;
  size_t start = 0;
  while (start < line.size() && IsSpace(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsSpace(line[end]) && line[end] != '#') ++end;
  const std::string_view name = line.substr(start, end - start);
  if (name.empty()) {
    empty = true;
    return true;
  }
  const Verb* verb = nullptr;
  for (const Verb& known : kVerbs) {
    if (known.name == name) verb = &known;
  }
  if (verb == nullptr) return Fail(error, "unknown command " + Quoted(name));
  command = ScriptCommand{};
  command.verb = verb->verb;
  const std::string usage = Quoted(std::string(verb->name) + (verb->arguments.empty() ? "" : " ") +
                                   std::string(verb->arguments));

  if (verb->verb == ScriptVerb::Type) {
    // The rest of the line after one space, as it is: a # there is typed too.
    if (end + 1 >= line.size() || !IsSpace(line[end])) return Fail(error, usage + " needs TEXT");
    std::optional<std::u16string> text = Utf8ToUtf16(line.substr(end + 1));
    if (!text) return Fail(error, "\"type\": the text is not UTF-8");
    command.text = std::move(*text);
    return true;
  }

  std::string_view rest = line.substr(end);
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const std::vector<std::string_view> words = Words(rest);
  const size_t wanted = Words(verb->arguments).size();
  if (words.size() < wanted) {
    return Fail(error, usage + " needs " + std::string(Words(verb->arguments)[words.size()]));
  }
  if (words.size() > wanted) {
    return Fail(error, usage + " takes no more, not " + Quoted(words[wanted]));
  }

  switch (verb->verb) {
    case ScriptVerb::Tap:
    case ScriptVerb::Down:
    case ScriptVerb::Move:
    case ScriptVerb::Up: {
      const std::optional<uint64_t> x = ParseDecimal(words[0], static_cast<uint64_t>(width - 1));
      if (!x) {
        return Fail(error, Quoted(verb->name) + ": X must be from 0 to " +
                               std::to_string(width - 1) + ", not " + Quoted(words[0]));
      }
      const std::optional<uint64_t> y = ParseDecimal(words[1], static_cast<uint64_t>(height - 1));
      if (!y) {
        return Fail(error, Quoted(verb->name) + ": Y must be from 0 to " +
                               std::to_string(height - 1) + ", not " + Quoted(words[1]));
      }
      command.x = static_cast<int32_t>(*x);
      command.y = static_cast<int32_t>(*y);
      return true;
    }
    case ScriptVerb::Key:
      return ParseKey(words[0], command, error);
    case ScriptVerb::Wait: {
      const std::optional<uint64_t> ms = ParseDecimal(words[0], kLongestScriptWait);
      if (!ms) {
        return Fail(error, "\"wait\": MS must be from 0 to " + std::to_string(kLongestScriptWait) +
                               ", not " + Quoted(words[0]));
      }
      command.ms = *ms;
      return true;
    }
    case ScriptVerb::Shot:
      if (!EndsWithPng(words[0])) {
        return Fail(error, "\"shot\": " + Quoted(words[0]) + " does not end in .png");
      }
      command.path = std::string(words[0]);
      return true;
    case ScriptVerb::Close:
    case ScriptVerb::Type:
      return true;
  }
  return true;
}

Script ParseScript(std::string_view text, int32_t width, int32_t height) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ScriptCommand command;
    bool empty = false;
    if (!ParseScriptLine(line, width, height, command, empty, script.error)) {
      script.errorLine = number;
      script.commands.clear();
      return script;
    }
    if (empty) continue;
    command.line = number;
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace platform
