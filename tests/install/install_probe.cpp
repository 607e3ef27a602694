// The game on a headless device, for the installed layout: "check" proves that a program
// placed in <prefix>/bin finds the game's data folder and every sound the game plays in it,
// "shot FILE.png" saves the screen of a game in progress.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/backend/headless/headless.h"
#include "platform/host/data_folder.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "shell/sound_effects.h"
#include "storage/saved_state.h"

namespace {

namespace fs = std::filesystem;

// The device time the screenshot waits for the board to settle.
constexpr uint64_t kSettleMs = 3000;

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "install_probe: %s\n", what.c_str());
  ++failures;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
  if (sounds.size() != 4) {
    Fail("the game asked for " + std::to_string(sounds.size()) + " sounds, not 4");
  }
  for (const std::u16string& sound : sounds) {
    std::string path = platform::HostPath(sound);
    if (path.empty()) {
      Fail("a sound's device path has no place in the data folder");
    } else if (ReadAll(path).compare(0, 4, "RIFF") != 0) {
      Fail("no wave file at " + path);
    }
  }
}

int Check() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path expected =
      fs::weakly_canonical(self.parent_path() / ".." / "share" / "dravik", error);
  const std::string folder = platform::DataFolder();
  if (folder.empty() || fs::weakly_canonical(folder, error) != expected) {
    Fail("the data folder is '" + folder + "', not " + expected.string());
    return 1;
  }
  platform::HeadlessDevice device;
  if (StartGame()) {
    CheckSounds(device);
  }
  SendMessageW(globals.hwndMain, WM_CLOSE, 0, 0);
  device.RunFor(100);
  return failures == 0 ? 0 : 1;
}

// A game well under way, row by row from the top: '.' an empty cell, 1 to 7 a colour, W a
// wild ball, B a bomb.
constexpr const char* kShowcaseRows[BOARD_SIZE] = {
    "..3....5.", ".1..6....", "..2W.4..7", "....4..1.", "2..4..6..",
    ".5B...3..", "1...7..2.", "..6..1..3", ".4...2.5.",
};
constexpr int32_t kShowcaseScore = 146;

// The game in progress above, restored from the saved state, so that the picture changes only
// when the game's look does.
int Shot(const std::string& path) {
  GameState state{};
  ResetGameState(state);
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      char mark = kShowcaseRows[row][column];
      int32_t piece = mark == 'W'                    ? PIECE_WILD
                      : mark == 'B'                  ? PIECE_BOMB
                      : (mark >= '1' && mark <= '7') ? mark - '0'
                                                     : PIECE_EMPTY;
      CellAt(state, column, row).piece = piece;
    }
  }
  state.score = kShowcaseScore;
  state.selectionActive = 0;
  SaveGameState(state);
  SetRandomSource([] { return 0u; });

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
