// The platform's main() in the browser: the device's options (the page passes its address's
// ?seed=N and the like as arguments), the web back end, then the game's WinMain.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/utf.h"
#include "platform/device/options.h"
#include "platform/device_control.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_calls.h"
#include "platform/window.h"
#include "platform/winmain.h"

namespace {

// What is left for the game, as one line; an argument holding a space is quoted.
std::u16string GameCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(' ');
    const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
    if (quote) line.push_back('"');
    line += argument;
    if (quote) line.push_back('"');
  }
  return platform::Utf8ToUtf16(line).value_or(std::u16string());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::DeviceOptions options = platform::ParseDeviceOptions(arguments);
  int answered = platform::AnswerDeviceOptions(options, "dravik", std::cout, std::cerr);
  if (answered >= 0) {
    dravik_web_ended();
    return answered;
  }
  if (options.seeded) platform::SeedRandom(options.seed);

  if (!platform::StartDevice(platform::CreateWebBackend(options.config), options.config)) {
    std::cerr << "dravik: the device could not be started\n";
    dravik_web_ended();
    return 1;
  }
  std::u16string commandLine = GameCommandLine(options.gameArguments);
  int result = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);
  platform::StopDevice();
  dravik_web_ended();
  return result;
}
