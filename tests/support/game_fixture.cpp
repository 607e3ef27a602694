// The game session of the whole game's tests: the game's own start-up on a fresh headless device.
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/engine.h"
#include "platform/device_control.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "storage/saved_state.h"

namespace game_test {
namespace {

GameSession* currentSession = nullptr;

// The folder of the running test program, where screenshots go.
std::string ProgramFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

// Stores `state` as a game older than this one did: "Version" 6 and "State", nothing else.
void SaveAsOlderGame(const GameState& state) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Dravik", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD version = 6;
  EXPECT_EQ(RegSetValueExW(key, u"Version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&version),
                           sizeof version),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, u"State", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&state),
                           sizeof state),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

std::function<uint32_t()> ReplayedRandom(std::vector<uint32_t> values) {
  auto next = std::make_shared<size_t>(0);
  return [values = std::move(values), next]() -> uint32_t {
    if (values.empty()) return 0;
    uint32_t value = values[*next % values.size()];
    ++*next;
    return value;
  };
}

std::function<uint32_t()> XorshiftRandom(uint32_t seed) {
  auto state = std::make_shared<uint32_t>(seed == 0 ? 1u : seed);
  return [state]() {
    *state ^= *state << 13;
    *state ^= *state >> 17;
    *state ^= *state << 5;
    return *state;
  };
}

int32_t CountPieces(const GameState& state) {
  int32_t count = 0;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(state, column, row).piece != PIECE_EMPTY) ++count;
    }
  }
  return count;
}

bool TouchesColour(const GameState& state, int32_t column, int32_t row, int32_t colour) {
  for (int32_t dc = -1; dc <= 1; ++dc) {
    for (int32_t dr = -1; dr <= 1; ++dr) {
      if ((dc != 0 || dr != 0) && IsOnBoard(column + dc, row + dr) != 0 &&
          CellAt(state, column + dc, row + dr).piece == colour)
        return true;
    }
  }
  return false;
}

void DialogAnswerer::Install(platform::HeadlessDevice& device) {
  device.SetIdleHook([this, &device]() { Answer(device); });
}

void DialogAnswerer::Answer(platform::HeadlessDevice& device) {
  HWND active = GetActiveWindow();
  if (active == nullptr || active == globals.hwndMain || active == lastAnswered) {
    // Nothing of ours to answer (or the answer is still on its way): let time pass.
    idleRounds = active == lastAnswered ? idleRounds + 1 : 0;
    if (idleRounds == 6000) {
      stuck = "a modal window took no answer";
      ADD_FAILURE() << stuck;
      device.PressKey(VK_ESCAPE);
    }
    device.Advance(10);
    return;
  }
  idleRounds = 0;
  WCHAR title[80] = {};
  GetWindowTextW(active, title, 80);
  titles.emplace_back(title);
  lastAnswered = active;
  if (titles.back() == u"Congratulations") device.Type(name);
  device.PressKey(VK_RETURN);
}

GameState EmptyBoardRecord() {
  GameState state{};
  ResetGameState(state);
  for (BoardCell& cell : state.cells) cell.piece = PIECE_EMPTY;
  state.selectionActive = 0;
  return state;
}

GameSession::GameSession(const GameOptions& options) {
  if (options.savedRecord && options.savedByOlderGame) {
    SaveAsOlderGame(*options.savedRecord);
  } else if (options.savedRecord) {
    SaveGameState(*options.savedRecord);
  }
  if (!options.randomValues.empty()) SetRandomSource(ReplayedRandom(options.randomValues));
  platform::SetCardLibraryPresent(options.cardLibraryPresent);
  ResetAppGlobals();
  device_ = std::make_unique<platform::HeadlessDevice>(options.config);
  currentSession = this;
  if (!options.realMessageBoxes) {
    platform::SetMessageBoxHandler(&GameSession::RecordBox);
  } else {
    device_->SetIdleHook([this, wait = options.startUpWait] {
      if (wait) wait(*device_);
      ++startUpReturns_;
      device_->PressKey(VK_RETURN);
    });
  }

  // As WinMain starts the game, short of its message loop.
  HINSTANCE instance = GetModuleHandleW(nullptr);
  LoadStringW(instance, IDS_TITLE, globals.szTitle, 80);
  applicationResult_ = InitApplication(instance);
  if (applicationResult_ == 0) {
    static char16_t noCommandLine[1] = {0};
    instanceResult_ = InitInstance(instance, noCommandLine, SW_SHOW);
  }
  if (options.realMessageBoxes) device_->SetIdleHook({});
}

GameSession::~GameSession() {
  Close();
  device_.reset();
  currentSession = nullptr;
  ResetAppGlobals();
  SetRandomSource({});
  platform::SetCardLibraryPresent(true);
}

int GameSession::RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  GameSession* session = currentSession;
  if (session == nullptr) return IDOK;
  session->boxes_.push_back(MessageBoxSeen{owner, text != nullptr ? text : u"",
                                           caption != nullptr ? caption : u"", type});
  if (!session->answers_.empty()) {
    int answer = session->answers_.front();
    session->answers_.erase(session->answers_.begin());
    return answer;
  }
  return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

HWND GameSession::Window() const { return globals.hwndMain; }

GameState& GameSession::Record() {
  if (globals.gameState == nullptr) {
    ADD_FAILURE() << "the game has no record";
    static GameState none{};
    return none;
  }
  return *globals.gameState;
}

POINT GameSession::CellCentre(int column, int row) {
  const CellRect& rect = CellAt(Record(), column, row).rect;
  POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(globals.hwndMain, &point);
  return point;
}

void GameSession::TapCell(int column, int row) {
  POINT point = CellCentre(column, row);
  device_->Tap(point.x, point.y);
  Pump();
}

void GameSession::RunFor(uint64_t ms) { device_->RunFor(ms); }

bool GameSession::Pump() { return device_->PumpMessages(); }

COLORREF GameSession::ScreenPixel(int x, int y) {
  POINT point{x, y};
  if (globals.hwndMain != nullptr) ClientToScreen(globals.hwndMain, &point);
  const platform::Surface& screen = device_->Screen();
  if (point.x < 0 || point.y < 0 || point.x >= screen.width || point.y >= screen.height) {
    ADD_FAILURE() << "point " << x << ", " << y << " is off the screen";
    return 0xFFFFFFFFu;
  }
  return platform::ColourFromPixel(screen.Row(point.y)[point.x]);
}

bool GameSession::SaveScreen(const std::string& name) {
  return device_->SavePng(ProgramFolder() + "/" + name + ".png");
}

void GameSession::Close() {
  if (device_ == nullptr || device_->QuitReceived()) return;
  if (globals.hwndMain == nullptr || !IsWindow(globals.hwndMain)) return;
  device_->CloseRequest();
  for (int round = 0; round < 100 && Pump(); ++round) {
  }
}

bool GameSession::Quit() const { return device_->QuitReceived(); }
int GameSession::ExitCode() const { return device_->ExitCode(); }

std::optional<GameState> GameSession::StoredRecord() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Dravik", 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD version = 0;
  DWORD size = sizeof version;
  LONG versionRead = RegQueryValueExW(key, u"Version", nullptr, nullptr,
                                      reinterpret_cast<LPBYTE>(&version), &size);
  GameState state{};
  size = sizeof state;
  LONG stateRead =
      RegQueryValueExW(key, u"State", nullptr, nullptr, reinterpret_cast<LPBYTE>(&state), &size);
  RegCloseKey(key);
  if (versionRead != ERROR_SUCCESS || version != 6 || stateRead != ERROR_SUCCESS ||
      size != sizeof state) {
    return std::nullopt;
  }
  return state;
}

}  // namespace game_test
