// The platform's main(): the device's options, its back end and signals, a replay script and
// seed, then the game's WinMain.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/utf.h"
#include "platform/device_control.h"
#include "platform/host/language.h"
#include "platform/host/signal_watcher.h"
#include "platform/host/speech.h"
#include "platform/host/terminal.h"
#include "platform/module/shortcut_labels.h"
#include "platform/random.h"
#include "platform/replay/script.h"
#include "platform/replay/script_player.h"
#include "platform/resources.h"
#include "platform/start/command_line.h"
#include "platform/start/options.h"
#include "platform/window.h"
#include "platform/winmain.h"

namespace {

std::string ProgramName(const char* path) {
  std::string_view name = path != nullptr ? path : "dravik";
  size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name.empty() ? std::string("dravik") : std::string(name);
}

// DRAVIK_SHORTCUTS=browser: the menus name the page's keys, so that the screens of a replay can
// be held against the page's.
bool BrowserShortcutsRequested() {
  const char* shortcuts = std::getenv("DRAVIK_SHORTCUTS");
  return shortcuts != nullptr && std::string_view(shortcuts) == "browser";
}

bool HeadlessRequested() {
  const char* device = std::getenv("DRAVIK_DEVICE");
  return device != nullptr && std::string_view(device) == "headless";
}

// The replay script DRAVIK_SCRIPT names (unset or empty: none), read before anything starts.
// Nothing when there is none; exits with 2 after saying why when it cannot be played.
std::optional<platform::Script> ReadScript(const std::string& program,
                                           const platform::ScreenConfig& config, int& exitCode) {
  exitCode = -1;
  const char* path = std::getenv("DRAVIK_SCRIPT");
  if (path == nullptr || *path == '\0') return std::nullopt;
  if (!HeadlessRequested()) {
    std::cerr << program << ": DRAVIK_SCRIPT plays only on the headless device: set "
              << "DRAVIK_DEVICE=headless too\n";
    exitCode = 2;
    return std::nullopt;
  }
  // Only a regular file is read (a FIFO would hang the start until someone writes to it, and
  // a device such as /dev/zero never ends), and no more of it than a script may hold.
  std::error_code ignored;
  const bool regular = std::filesystem::is_regular_file(path, ignored);
  std::ifstream file;
  if (regular) file.open(path, std::ios::binary);
  std::string text(platform::kLargestScript + 1, '\0');
  if (file) file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!regular || !file.is_open() || file.bad()) {
    std::cerr << program << ": cannot read the script \"" << path << "\"\n";
    exitCode = 2;
    return std::nullopt;
  }
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > platform::kLargestScript) {
    std::cerr << program << ": the script \"" << path << "\" is larger than "
              << platform::kLargestScript / (1024 * 1024) << " MiB\n";
    exitCode = 2;
    return std::nullopt;
  }
  platform::Script script = platform::ParseScript(text, config.screenWidth, config.screenHeight);
  if (script.errorLine != 0) {
    std::cerr << program << ": script line " << script.errorLine << ": " << script.error << "\n";
    exitCode = 2;
    return std::nullopt;
  }
  return script;
}

// The display went away while the game waited for input: the close a window manager asks
// for, taken and handled at once as the message loop would (nothing more can come from the
// desktop, so nothing is waited for), then the device stops as at the end of main.
void CloseForLostDisplay() {
  platform::DeliverInput(platform::InputEvent{platform::InputKind::CloseRequest});
  // More than a close ever takes; a game that keeps posting cannot hold the end.
  constexpr int kMostMessages = 10000;
  MSG msg{};
  for (int taken = 0; taken < kMostMessages && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) &&
                      msg.message != WM_QUIT;
       ++taken) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  platform::RemoveSignalWatcher();
  platform::StopDevice();
}

}  // namespace

int main(int argc, char** argv) {
  platform::JoinStartingTerminal();
  std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::DeviceOptions options = platform::ParseDeviceOptions(arguments);
  std::string out;
  std::string err;
  int answered = platform::AnswerDeviceOptions(options, program, out, err);
  std::cout << out;
  std::cerr << err;
  if (answered >= 0) return answered;
  int scriptExit = -1;
  std::optional<platform::Script> script = ReadScript(program, options.config, scriptExit);
  if (scriptExit >= 0) return scriptExit;
  if (options.seeded) platform::SeedRandom(options.seed);
  if (BrowserShortcutsRequested()) platform::SetShortcutHost(platform::ShortcutHost::Browser);
  std::cerr << platform::StartUILanguage(options.language, program);

  // Before any thread starts (SDL's own included), so that none of them takes these signals
  // from the watcher.
  platform::BlockTerminationSignals();

  std::string windowProblem;
  std::unique_ptr<platform::Backend> backend =
      HeadlessRequested() ? platform::CreateHeadlessBackend()
                          : platform::CreateSdlBackend(options.config, &windowProblem);
  if (!backend) {
    // With a display that answered, the window itself is what failed (too large, say).
    std::cerr << program << ": "
              << (windowProblem.empty() ? "cannot open a window on the desktop (is DISPLAY set?)"
                                        : windowProblem)
              << "\n";
    return 1;
  }
  // Outlives the device, which calls it from the message loops' waits until StopDevice.
  std::optional<platform::ScriptPlayer> player;
  platform::OnSdlDisplayLost(*backend, &CloseForLostDisplay);
  if (script) {
    player.emplace(std::move(script->commands), program, std::cerr);
    platform::HeadlessBackend* headless = platform::AsHeadless(backend.get());
    headless->SetDriver(
        [&player, headless](uint64_t deadline) { return player->Step(*headless, deadline); });
  }
  if (!platform::StartDevice(std::move(backend), options.config)) {
    std::cerr << program << ": the device could not be started\n";
    return 1;
  }
  platform::InstallSignalWatcher();
  // Speech as the command line says; else as the desktop says (never on the headless device,
  // whose tests and replays turn it on themselves).
  platform::ChooseSpeech(options.speech, !HeadlessRequested() &&
                                             options.speech == platform::SpeechChoice::Host &&
                                             platform::speech::ScreenReaderRunning());

  std::u16string commandLine = platform::GameCommandLine(options.gameArguments);
  int result = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);

  platform::RemoveSignalWatcher();
  platform::StopDevice();
  return result;
}
