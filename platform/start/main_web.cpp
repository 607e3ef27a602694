// The platform's main() in the browser: the device's options (the page passes its address's
// ?seed=N and the like as arguments), the web back end, then the game's WinMain.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/backend/web/web_backend.h"
#include "platform/backend/web/web_calls.h"
#include "platform/device_control.h"
#include "platform/host/language.h"
#include "platform/module/shortcut_labels.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/start/command_line.h"
#include "platform/start/options.h"
#include "platform/window.h"
#include "platform/winmain.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::DeviceOptions options = platform::ParseDeviceOptions(arguments);
  std::string out;
  std::string err;
  int answered = platform::AnswerDeviceOptions(options, "dravik", out, err);
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  if (answered >= 0) {
    dravik_web_ended();
    return answered;
  }
  if (options.seeded) platform::SeedRandom(options.seed);
  // The menus name the keys a page gets.
  platform::SetShortcutHost(platform::ShortcutHost::Browser);
  std::fputs(platform::StartUILanguage(options.language, "dravik").c_str(), stderr);

  std::u16string commandLine = platform::GameCommandLine(options.gameArguments);
  int result = 0;
  do {
    if (!platform::StartDevice(platform::CreateWebBackend(options.config), options.config)) {
      std::fputs("dravik: the device could not be started\n", stderr);
      dravik_web_ended();
      return 1;
    }
    // The page's live region speaks only to a screen reader: on unless --no-speak says not.
    platform::ChooseSpeech(options.speech, true);
    result = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);
    platform::StopDevice();
    // Closed by the page as it was hidden, to save, and the save was refused: the game goes
    // on at once from what it could not save (the registry keeps it), and the next hide saves
    // again.
  } while (dravik_web_keep_running() != 0);
  dravik_web_ended();
  return result;
}
