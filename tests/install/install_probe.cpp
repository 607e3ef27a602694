// The game on a headless device, for the installed layout: "check" proves that a program
// placed in <prefix>/bin finds the game's sounds and help, "shot FILE.png" saves the screen.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/help_files.h"
#include "platform/headless.h"
#include "platform/internal/data_folder.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "shell/sound_effects.h"

namespace {

namespace fs = std::filesystem;

// The device time the screenshot waits for the opening pieces to grow in.
constexpr uint64_t kSettleMs = 3000;

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "install_probe: %s\n", what.c_str());
  ++failures;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Message boxes of the start-up are answered with their first button, as a player would.
int AnswerFirstButton(HWND, LPCWSTR, LPCWSTR, UINT type) {
  return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

// The game's start-up as WinMain runs it, short of its message loop; false when it fails.
bool StartGame() {
  platform::SetMessageBoxHandler(&AnswerFirstButton);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  LoadStringW(instance, IDS_TITLE, globals.szTitle, 80);
  static char16_t noCommandLine[1] = {0};
  if (InitApplication(instance) != 0 || InitInstance(instance, noCommandLine, SW_SHOW) != 0) {
    Fail("the game did not start");
    return false;
  }
  if (globals.gameState == nullptr) {
    Fail("the game started without a record");
    return false;
  }
  return true;
}

// Every sound the game plays resolves to a wave file in the data folder.
void CheckSounds(platform::HeadlessDevice& device) {
  globals.gameState->soundOn = 1;
  for (SoundEvent event : {SOUND_HIGHSCORE, SOUND_INVALIDMOVE, SOUND_BOMB, SOUND_ERASE}) {
    PlaySoundEffect(*globals.gameState, event);
  }
  const std::vector<std::u16string>& sounds = device.SoundsRequested();
  if (sounds.size() != 4) Fail("the game asked for " + std::to_string(sounds.size()) + " sounds, not 4");
  for (const std::u16string& sound : sounds) {
    std::string path = platform::HostPath(sound);
    if (path.empty()) {
      Fail("a sound's device path has no place in the data folder");
    } else if (ReadAll(path).compare(0, 4, "RIFF") != 0) {
      Fail("no wave file at " + path);
    }
  }
}

// The help command hands the desktop a page whose pictures are all beside it.
void CheckHelp(platform::HeadlessDevice& device) {
  SendMessageW(globals.hwndMain, WM_HELP, 0, 0);
  const auto& spawned = device.Spawned();
  if (spawned.size() != 1 || spawned[0].size() != 2 || spawned[0][0] != "xdg-open") {
    Fail("the help command did not open a page on the desktop");
    return;
  }
  const fs::path page = spawned[0][1];
  const std::string text = ReadAll(page);
  if (text.empty()) {
    Fail("the help page " + page.string() + " is missing or empty");
    return;
  }
  const std::vector<std::string> parts = platform::ReferencedNames(text);
  if (parts.empty()) Fail("the help page shows no pictures");
  for (const std::string& part : parts) {
    if (!fs::exists(page.parent_path() / part)) Fail("the help page's " + part + " is missing");
  }
}

int Check() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path expected = fs::weakly_canonical(self.parent_path() / ".." / "share" / "dravik", error);
  const std::string folder = platform::DataFolder();
  if (folder.empty() || fs::weakly_canonical(folder, error) != expected) {
    Fail("the data folder is '" + folder + "', not " + expected.string());
    return 1;
  }
  platform::HeadlessDevice device;
  if (StartGame()) {
    CheckSounds(device);
    CheckHelp(device);
  }
  SendMessageW(globals.hwndMain, WM_CLOSE, 0, 0);
  device.RunFor(100);
  return failures == 0 ? 0 : 1;
}

// The opening board of one fixed deal, so that the picture changes only when the game's look
// does.
int Shot(const std::string& path) {
  uint32_t next = 0;
  SetRandomSource([&next] { return next++ * 2654435761u; });
  platform::HeadlessDevice device;
  if (!StartGame()) return 1;
  device.RunFor(kSettleMs);
  if (!device.SavePng(path)) Fail("cannot write " + path);
  SendMessageW(globals.hwndMain, WM_CLOSE, 0, 0);
  device.RunFor(100);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "check") == 0) return Check();
  if (argc == 3 && std::strcmp(argv[1], "shot") == 0) return Shot(argv[2]);
  std::fprintf(stderr, "usage: install_probe check | install_probe shot FILE.png\n");
  return 2;
}
