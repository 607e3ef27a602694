// The soak's player and the bookkeeping it checks: statistics and high scores at each end of a
// game, the saved record read back mid-game, the record stored at exit.
#include "tests/soak/soak_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/record.h"
#include "engine/turn_controller.h"
#include "platform/random.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "storage/saved_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

namespace soak {
namespace {

constexpr int64_t kGamesPerSession = 25;  // then the game exits and starts afresh
constexpr int64_t kTapsPerGame = 4000;    // a game that has not ended by then is stuck
constexpr int kSavePercent = 3;           // of the taps, followed by a save and a load
constexpr char16_t kPlayerName[] = u"Soak";

// The watch kept over the main window's messages, and the first broken rule it saw.
struct Watch {
  SoakFigures* figures = nullptr;
  std::string broken;
  int64_t gamesEnded = 0;
};
Watch* watch = nullptr;
WNDPROC gameProcedure = nullptr;

// The end of a game: counted once, its score added to the total, the table still best first
// and holding the score when it beat the tenth row.
std::string CheckGameOver(const GameState& before, const GameState& after) {
  if (after.gamesPlayed != AddWithWrap(before.gamesPlayed, 1))
    return "the game is not counted once";
  if (after.totalScore != AddWithWrap(before.totalScore, before.score))
    return "the total score misses the final score";
  for (int32_t row = 1; row < HIGH_SCORE_ROWS; ++row) {
    if (after.highScores[row].score > after.highScores[row - 1].score)
      return "the high-score table is out of order at row " + std::to_string(row + 1);
  }
  const bool qualified = before.score > before.highScores[HIGH_SCORE_ROWS - 1].score;
  if (qualified) {
    const auto* end = after.highScores + HIGH_SCORE_ROWS;
    const auto* entry = std::find_if(after.highScores, end, [&](const HighScoreEntry& e) {
      return e.score == before.score && std::u16string(e.name) == kPlayerName;
    });
    if (entry == end)
      return "the qualifying score " + std::to_string(before.score) + " is not in the table";
  } else if (std::memcmp(after.highScores, before.highScores, sizeof before.highScores) != 0) {
    return "the table changed for a score that did not qualify";
  }
  return "";
}

LRESULT WatchingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Watch* running = watch;
  if (running == nullptr || globals.gameState == nullptr || message == WM_DESTROY)
    return CallWindowProcW(gameProcedure, hwnd, message, wParam, lParam);
  const GameState before = *globals.gameState;
  const int32_t piecesBefore = game_test::CountPieces(before);
  const bool growBefore = globals.growActive != 0;
  const LRESULT result = CallWindowProcW(gameProcedure, hwnd, message, wParam, lParam);
  if (globals.gameState == nullptr || !running->broken.empty()) return result;
  const GameState& after = *globals.gameState;
  SoakFigures& figures = *running->figures;

  if (message == WM_TIMER) ++figures.ticks;
  const bool spawned = !growBefore && globals.growActive != 0;
  const bool scored = after.score > before.score;
  if (spawned) ++figures.spawns;
  // A tap with a piece selected moved it when it set off, or at once scored or spawned.
  if (message == WM_LBUTTONDOWN && before.selectionActive != 0 &&
      (globals.movePath.active != 0 || spawned || scored)) {
    ++figures.moves;
  }
  const bool newGame = message == WM_COMMAND && LOWORD(wParam) == IDM_NEW;
  if (!newGame && scored) ++figures.lines;

  std::string broken;
  if (!newGame && scored && game_test::CountPieces(after) >= piecesBefore) {
    broken = "points scored without an erase";
  } else if (message == WM_GAMEOVER) {
    broken = CheckGameOver(before, after);
    ++running->gamesEnded;
  } else if (after.gamesPlayed != before.gamesPlayed || after.totalScore != before.totalScore) {
    broken = "the statistics changed outside the end of a game (message " +
             std::to_string(message) + ")";
  } else if (std::memcmp(after.highScores, before.highScores, sizeof before.highScores) != 0) {
    broken = "the high scores changed outside the end of a game";
  }
  if (!broken.empty()) running->broken = broken;
  return result;
}

using dravik_test::Cell;

// The player's next cell: with a piece selected, most often an empty cell, preferably next to
// its colour; otherwise a piece.
std::optional<Cell> ChooseCell(const GameState& record, std::mt19937& pick) {
  std::vector<Cell> pieces;
  std::vector<Cell> empty;
  std::vector<Cell> promising;
  const int32_t colour = record.selectionActive != 0
                             ? CellAt(record, record.selectedColumn, record.selectedRow).piece
                             : PIECE_EMPTY;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(record, column, row).piece != PIECE_EMPTY) {
        pieces.push_back({column, row});
      } else {
        empty.push_back({column, row});
        if (colour != PIECE_EMPTY && game_test::TouchesColour(record, column, row, colour))
          promising.push_back({column, row});
      }
    }
  }
  auto percent = [&pick] { return std::uniform_int_distribution<int>(0, 99)(pick); };
  const std::vector<Cell>* from = &pieces;
  if (record.selectionActive != 0 && percent() < 85 && !empty.empty())
    from = !promising.empty() && percent() < 75 ? &promising : &empty;
  if (from->empty()) return std::nullopt;
  return (*from)[std::uniform_int_distribution<size_t>(0, from->size() - 1)(pick)];
}

// Saves the live record and loads it into a second one, which must match it byte for byte.
std::string SaveAndLoad() {
  const GameState& live = *globals.gameState;
  SaveGameState(live);
  auto loaded = std::make_unique<GameState>();
  std::memset(loaded.get(), 0xA5, sizeof(GameState));
  LoadGameState(*loaded);
  if (std::memcmp(loaded.get(), &live, sizeof(GameState)) != 0) {
    const auto* a = reinterpret_cast<const unsigned char*>(&live);
    const auto* b = reinterpret_cast<const unsigned char*>(loaded.get());
    size_t at = 0;
    while (at < sizeof(GameState) && a[at] == b[at]) ++at;
    return "the record loaded back differs from the one saved, first at byte " + std::to_string(at);
  }
  return "";
}

bool TestFailed() { return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed(); }

}  // namespace

bool PlaySoak(int64_t games, uint32_t seed, SoakFigures& figures, SoakFailure& failure,
              const std::function<void(const SoakFigures&)>& progress) {
  // One sequence for the whole soak, set again at each start (a session's end clears it).
  const std::function<uint32_t()> random = game_test::XorshiftRandom(seed);
  std::mt19937 pick(seed);
  auto percent = [&pick] { return std::uniform_int_distribution<int>(0, 99)(pick); };
  auto fail = [&](const std::string& what) {
    failure.game = figures.games + 1;
    failure.what = what;
    return false;
  };

  while (figures.games < games) {
    // Every other start on the small screen, whose 20-pixel cells are the other display mode.
    game_test::GameOptions options;
    options.realMessageBoxes = true;
    if (figures.sessions % 2 == 1) {
      options.config.screenWidth = 320;
      options.config.screenHeight = 240;
    }
    ++figures.sessions;
    SetRandomSource(random);
    game_test::GameSession session(options);
    if (globals.gameState == nullptr || TestFailed()) return fail("the game did not start");
    game_test::DialogAnswerer answerer;
    answerer.name = kPlayerName;
    answerer.Install(session.Device());
    Watch running;
    running.figures = &figures;
    watch = &running;
    gameProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        session.Window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProcedure)));
    struct Unwatch {
      ~Unwatch() { watch = nullptr; }
    } unwatch;

    const int64_t last = std::min(games, figures.games + kGamesPerSession);
    while (figures.games < last) {
      const bool animated = (figures.games + 1) % 2 == 1;
      globals.gameState->animateMoves = animated ? 1 : 0;
      int64_t taps = 0;
      while (running.gamesEnded == 0) {
        if (++taps > kTapsPerGame)
          return fail("the game did not end in " + std::to_string(kTapsPerGame) + " taps");
        const std::optional<Cell> cell = ChooseCell(*globals.gameState, pick);
        if (!cell) return fail("an empty board with the game still running");
        session.TapCell(cell->column, cell->row);
        if (animated) {
          // Small steps through the animations, sometimes tapping again in the middle of one.
          for (int step = 0;
               step < 200 && (globals.movePath.active != 0 || globals.growActive != 0); ++step) {
            session.RunFor(static_cast<uint64_t>(5 + percent() / 4));
            if (percent() < 2) break;
          }
        } else {
          session.RunFor(300);
        }
        if (!running.broken.empty()) return fail(running.broken);
        if (!answerer.stuck.empty()) return fail(answerer.stuck);
        if (TestFailed()) return fail("the device or the session reported a fault");
        if (running.gamesEnded == 0 && percent() < kSavePercent) {
          ++figures.saves;
          const std::string broken = SaveAndLoad();
          if (!broken.empty()) return fail(broken);
        }
      }
      // The end of the game posted the next one's New command: let it run.
      session.RunFor(300);
      if (!running.broken.empty()) return fail(running.broken);
      if (globals.gameState->score != 0 ||
          game_test::CountPieces(*globals.gameState) == BOARD_SIZE * BOARD_SIZE)
        return fail("no new game after the end of a game");
      running.gamesEnded = 0;
      ++figures.games;
      if (animated) ++figures.animatedGames;
    }
    figures.highScores +=
        std::count(answerer.titles.begin(), answerer.titles.end(), u"Congratulations");

    // The exit stores the record as it stands.
    const GameState atExit = *globals.gameState;
    watch = nullptr;
    session.Close();
    if (!session.Quit()) return fail("the game did not quit when closed");
    const std::optional<GameState> stored = game_test::GameSession::StoredRecord();
    if (!stored || std::memcmp(&*stored, &atExit, sizeof atExit) != 0)
      return fail("the record stored at exit is not the record the game held");
    if (progress) progress(figures);
  }
  SetRandomSource({});
  return true;
}

}  // namespace soak
