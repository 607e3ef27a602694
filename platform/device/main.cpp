// The platform's main(): the device's options, its back end and signals, then the game's WinMain.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/utf.h"
#include "platform/device/options.h"
#include "platform/device/sdl_backend.h"
#include "platform/device/signal_watcher.h"
#include "platform/device_control.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "platform/winmain.h"

namespace {

std::string ProgramName(const char* path) {
  std::string_view name = path != nullptr ? path : "dravik";
  size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name.empty() ? std::string("dravik") : std::string(name);
}

// What is left for the game, as one line; an argument holding a space is quoted.
std::u16string GameCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(' ');
    bool quote = argument.empty() || argument.find(' ') != std::string::npos;
    if (quote) line.push_back('"');
    line += argument;
    if (quote) line.push_back('"');
  }
  std::optional<std::u16string> text = platform::Utf8ToUtf16(line);
  return text.value_or(std::u16string());
}

bool HeadlessRequested() {
  const char* device = std::getenv("DRAVIK_DEVICE");
  return device != nullptr && std::string_view(device) == "headless";
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::DeviceOptions options = platform::ParseDeviceOptions(arguments);
  int answered = platform::AnswerDeviceOptions(options, program, std::cout, std::cerr);
  if (answered >= 0) return answered;

  // Before any thread starts (SDL's own included), so that none of them takes these signals
  // from the watcher.
  platform::BlockTerminationSignals();

  std::unique_ptr<platform::Backend> backend = HeadlessRequested()
                                                   ? platform::CreateHeadlessBackend()
                                                   : platform::CreateSdlBackend(options.config);
  if (!backend) {
    std::cerr << program << ": cannot open a window on the desktop (is DISPLAY set?)\n";
    return 1;
  }
  if (!platform::StartDevice(std::move(backend), options.config)) {
    std::cerr << program << ": the device could not be started\n";
    return 1;
  }
  platform::InstallSignalWatcher();

  std::u16string commandLine = GameCommandLine(options.gameArguments);
  int result = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);

  platform::RemoveSignalWatcher();
  platform::StopDevice();
  return result;
}
