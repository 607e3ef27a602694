// A whole game on a fresh headless device for one test: start-up, input, screen and shut-down.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/record.h"
#include "platform/backend/headless/headless.h"
#include "platform/types.h"
#include "tests/support/scratch.h"
#include "tests/support/temp_data_home.h"

namespace game_test {

// How the game is started.
struct GameOptions {
  platform::ScreenConfig config{};       // screen size and depth (640 by 480, 16 bits)
  std::vector<uint32_t> randomValues;    // replayed in turn by Random(), from the first
                                         // again after the last; empty: the device's own
  std::optional<GameState> savedRecord;  // saved with SaveGameState before start-up
  bool savedByOlderGame = false;         // true: saved as an older game saved it, with
                                         // "Version" and "State" only
  bool cardLibraryPresent = true;        // false: LoadLibraryW finds no card library
  bool realMessageBoxes = false;         // true: the device's own modal boxes; those
                                         // of the start-up are answered with Return
  std::function<void(platform::HeadlessDevice&)> startUpWait;  // with real boxes: runs
                                                               // before each such Return
};

// One message box the game asked for (recorded unless realMessageBoxes is set).
struct MessageBoxSeen {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
};

// The game started as WinMain starts it (string 200, InitApplication, InitInstance) but
// without its message loop, which the test drives through the device. At the end, unless
// the test closed it, the game is closed as the platform closes it (WM_CLOSE), so that
// OnDestroy saves and releases; then the device stops and every global is reset.
class GameSession {
 public:
  explicit GameSession(const GameOptions& options = GameOptions{});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // What InitApplication returned (0 or 1), and InitInstance (0, 16, ...; -1 when not run).
  int ApplicationResult() const { return applicationResult_; }
  int InstanceResult() const { return instanceResult_; }

  platform::HeadlessDevice& Device() { return *device_; }
  dravik_test::TempDataHome& DataHome() { return dataHome_; }
  // The main window (globals.hwndMain), and the record (fails the test when there is none).
  HWND Window() const;
  GameState& Record();

  // The centre of cell (column, row) in device pixels, from the record's cell rectangles.
  POINT CellCentre(int column, int row);
  // A pen tap on the centre of cell (column, row).
  void TapCell(int column, int row);
  // Runs `ms` of device time with every timer on schedule.
  void RunFor(uint64_t ms);
  // Dispatches what is queued and composes the screen; false once WM_QUIT was taken.
  bool Pump();
  // The screen's colour (0x00BBGGRR) at a point of the main window's client area.
  COLORREF ScreenPixel(int x, int y);
  // Saves the screen as <test binary folder>/<name>.png; false when it cannot be written.
  bool SaveScreen(const std::string& name);

  // The message boxes asked for so far, in order; the next answers to give (each box takes
  // the first queued answer, or its first button when none is queued).
  const std::vector<MessageBoxSeen>& MessageBoxes() const { return boxes_; }
  // With real boxes: how many times the start-up waited and was answered with Return.
  int StartUpReturns() const { return startUpReturns_; }
  void QueueMessageBoxAnswer(int answer) { answers_.push_back(answer); }

  // Closes the game as the platform does (WM_CLOSE to the main window, then the queue is
  // pumped until WM_QUIT); does nothing when the window is already gone.
  void Close();
  // Whether WM_QUIT has been taken, and its exit code.
  bool Quit() const;
  int ExitCode() const;

  // The record stored in the registry now ("Version" 6 and "State"), or none.
  static std::optional<GameState> StoredRecord();

 private:
  static int RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

  test_support::TempFolder runtime_{"dravik-run"};
  test_support::ScopedVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.String().c_str()};
  dravik_test::TempDataHome dataHome_;
  std::unique_ptr<platform::HeadlessDevice> device_;
  int applicationResult_ = -1;
  int instanceResult_ = -1;
  std::vector<MessageBoxSeen> boxes_;
  std::vector<int> answers_;
  int startUpReturns_ = 0;
};

// A replayed random source that returns `values` in turn, cycling.
std::function<uint32_t()> ReplayedRandom(std::vector<uint32_t> values);

// A xorshift random source from `seed` (0 taken as 1); its copies share one sequence, so a
// seed replays exactly however often the device copies the source.
std::function<uint32_t()> XorshiftRandom(uint32_t seed);

// How many cells of the board hold a piece.
int32_t CountPieces(const GameState& state);

// Whether a neighbour of (column, row), diagonals included, holds `colour`: a player's hint
// for a move that may make a line.
bool TouchesColour(const GameState& state, int32_t column, int32_t row, int32_t colour);

// Answers the game's modal windows from the device's idle hook: `name` and Enter in the name
// entry, Enter in any other dialog or box; keeps the titles seen in order. A window that a
// whole virtual minute of waiting has not closed fails the running test, is noted in `stuck`
// and is sent Escape.
struct DialogAnswerer {
  std::u16string name = u"Pen";
  std::vector<std::u16string> titles;
  std::string stuck;

  // Makes Answer the device's idle hook; the answerer must outlive the hook.
  void Install(platform::HeadlessDevice& device);
  // Answers the active window once, or lets 10 ms of device time pass.
  void Answer(platform::HeadlessDevice& device);

  HWND lastAnswered = nullptr;
  int idleRounds = 0;
};

// A record with the defaults and then an empty board; a convenient start for crafted boards.
GameState EmptyBoardRecord();

}  // namespace game_test
