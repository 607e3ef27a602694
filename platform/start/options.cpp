// Parsing of the device's own options and the answers to --help, --version and mistakes.
#include "platform/start/options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/start/decimal.h"

#ifndef DRAVIK_VERSION
#define DRAVIK_VERSION "unknown"
#endif

namespace platform {
namespace {

// A whole number of at most five digits, without sign or spaces; -1 when it is not one.
int ParseCount(std::string_view text) {
  if (text.size() > 5) return -1;
  const std::optional<uint64_t> value = ParseDecimal(text);
  return value ? static_cast<int>(*value) : -1;
}

bool ParseScreen(std::string_view text, ScreenConfig& config) {
  size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  int width = ParseCount(text.substr(0, cross));
  int height = ParseCount(text.substr(cross + 1));
  if (width < kSmallestScreen || width > kLargestScreen) return false;
  if (height < kSmallestScreen || height > kLargestScreen) return false;
  config.screenWidth = width;
  config.screenHeight = height;
  return true;
}

bool ParseDepth(std::string_view text, ScreenConfig& config) {
  int bits = ParseCount(text);
  for (int allowed : {1, 2, 4, 8, 16, 24, 32}) {
    if (bits == allowed) {
      config.bitsPerPixel = bits;
      return true;
    }
  }
  return false;
}

// A whole number from 0 to 2^64 - 1 in decimal digits, without sign or spaces.
bool ParseSeed(std::string_view text, DeviceOptions& options) {
  const std::optional<uint64_t> value = ParseDecimal(text);
  if (!value) return false;
  options.seeded = true;
  options.seed = *value;
  return true;
}

bool ParseZoom(std::string_view text, ScreenConfig& config) {
  int zoom = ParseCount(text);
  if (zoom < 1 || zoom > kLargestZoom) return false;
  config.zoom = zoom;
  return true;
}

// A language tag: letters, digits and the separators of "pt-BR" or "de_DE.UTF-8@euro".
bool ParseLanguage(std::string_view text, DeviceOptions& options) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '-' && c != '_' && c != '.' && c != '@') return false;
  }
  options.language = std::string(text);
  return true;
}

DeviceOptions Failure(std::string message) {
  DeviceOptions options;
  options.action = StartAction::Fail;
  options.error = std::move(message);
  return options;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('\'');
  quoted.append(text);
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

DeviceOptions ParseDeviceOptions(const std::vector<std::string>& arguments) {
  DeviceOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--") {
      auto rest = arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1;
      options.gameArguments.insert(options.gameArguments.end(), rest, arguments.end());
      break;
    }
    if (argument == "--help" || argument == "-h") {
      options.action = StartAction::Help;
      return options;
    }
    if (argument == "--version") {
      options.action = StartAction::Version;
      return options;
    }
    if (argument.substr(0, 2) != "--") {
      options.gameArguments.emplace_back(argument);
      continue;
    }
    std::string_view name = argument;
    std::string_view value;
    bool hasValue = false;
    if (size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--integer-scale") {
      if (hasValue) return Failure("option '--integer-scale' takes no value");
      options.config.integerScale = true;
      continue;
    }
    if (name == "--speak" || name == "--no-speak") {
      if (hasValue) return Failure("option " + Quoted(name) + " takes no value");
      options.speech = name == "--speak" ? SpeechChoice::On : SpeechChoice::Off;
      continue;
    }
    if (name != "--screen" && name != "--depth" && name != "--zoom" && name != "--seed" &&
        name != "--language") {
      return Failure("unknown option " + Quoted(name));
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) return Failure("option " + Quoted(name) + " needs a value");
      value = arguments[++i];
    }
    if (name == "--screen" && !ParseScreen(value, options.config)) {
      return Failure("--screen takes WIDTHxHEIGHT, each from " + std::to_string(kSmallestScreen) +
                     " to " + std::to_string(kLargestScreen) + " pixels, not " + Quoted(value));
    }
    if (name == "--depth" && !ParseDepth(value, options.config)) {
      return Failure("--depth takes 1, 2, 4, 8, 16, 24 or 32 bits per pixel, not " + Quoted(value));
    }
    if (name == "--zoom" && !ParseZoom(value, options.config)) {
      return Failure("--zoom takes a whole number from 1 to " + std::to_string(kLargestZoom) +
                     ", not " + Quoted(value));
    }
    if (name == "--seed" && !ParseSeed(value, options)) {
      return Failure("--seed takes a whole number from 0 to 18446744073709551615, not " +
                     Quoted(value));
    }
    if (name == "--language" && !ParseLanguage(value, options)) {
      return Failure("--language takes a language tag such as de or pt-BR, not " + Quoted(value));
    }
  }
  return options;
}

namespace {

// Text appended piece by piece, as a stream would write it (the browser's program carries no
// streams).
struct Text {
  std::string& text;
};
Text& operator<<(Text& out, std::string_view piece) {
  out.text += piece;
  return out;
}
Text& operator<<(Text& out, int number) {
  out.text += std::to_string(number);
  return out;
}

}  // namespace

int AnswerDeviceOptions(const DeviceOptions& options, const std::string& program,
                        std::string& outText, std::string& errText) {
  Text out{outText};
  Text err{errText};
  switch (options.action) {
    case StartAction::Run:
      return -1;
    case StartAction::Version:
      out << "Dravik " DRAVIK_VERSION "\n";
      return 0;
    case StartAction::Help:
      out << "Usage: " << program << " [OPTION]...\n"
          << "Plays Dravik in a desktop window that stands for the handheld's screen.\n\n"
          << "  --screen WIDTHxHEIGHT  the screen in pixels, " << kSmallestScreen << " to "
          << kLargestScreen << " each (default 640x480)\n"
          << "  --depth BITS           colour depth: 1, 2, 4, 8, 16, 24 or 32 (default 16)\n"
          << "  --zoom N               desktop pixels per screen pixel when the window opens,\n"
          << "                         1 to " << kLargestZoom
          << " (default and at most: the largest that fits)\n"
          << "  --integer-scale        show whole zooms only (exact pixels, a wider border);\n"
          << "                         default: a larger, maximised or full-screen window is\n"
          << "                         filled, its last fraction of a zoom smoothed\n"
          << "  --seed N               deal the same games every time: N from 0 to\n"
          << "                         18446744073709551615 (default: a new seed each run)\n"
          << "  --language TAG         the game's language: de, en, es, fr, it, nl, pl, pt-BR\n"
          << "                         or ru (default: the desktop's; another is English)\n"
          << "  --speak, --no-speak    read the board, the dialogs and every turn aloud to a\n"
          << "                         screen reader's voice, or not (default: when the\n"
          << "                         desktop says a screen reader runs; in Options too)\n"
          << "  -h, --help             show this help and exit\n"
          << "      --version          show the version and exit\n\n"
          << "Environment: DRAVIK_DATA_DIR names the game's data folder;\n"
          << "DRAVIK_DEVICE=headless runs without a window; with it, DRAVIK_SCRIPT=FILE plays\n"
          << "the device input in FILE, one command a line (# starts a comment):\n"
          << "  tap X Y, down X Y, move X Y, up X Y   the pen, in screen pixels\n"
          << "  key NAME      press and release a key: a to z, 0 to 9, f1 to f12, escape (esc),\n"
          << "                enter (return), space, tab, backspace, delete, home, end, pageup,\n"
          << "                pagedown, up, down, left, right, shift, ctrl, alt; modifiers go\n"
          << "                before it with + (alt+g, shift+tab, ctrl+shift+n), any case\n"
          << "  type TEXT     the rest of the line as typed text (no comment after it)\n"
          << "  wait MS       let MS milliseconds of device time pass, timers firing on time\n"
          << "  shot FILE.png save the screen as a picture\n"
          << "  close         what the window's close button does\n"
          << "Each command is played once the program has handled what the one before caused.\n"
          << "After the last command the device runs the game's timers until none is left (a\n"
          << "minute of device time at most), then closes the game as the close button does.\n";
      return 0;
    case StartAction::Fail:
      err << program << ": " << options.error << "\n"
          << "Try '" << program << " --help' for the options.\n";
      return 2;
  }
  return 2;
}

}  // namespace platform
