// The game's command line, the same on every host.
#include "platform/start/command_line.h"

#include <optional>

#include "platform/core/utf.h"

namespace platform {

std::u16string GameCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(' ');
    const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
    if (quote) line.push_back('"');
    line += argument;
    if (quote) line.push_back('"');
  }
  std::optional<std::u16string> text = Utf8ToUtf16(line);
  return text.value_or(std::u16string());
}

}  // namespace platform
