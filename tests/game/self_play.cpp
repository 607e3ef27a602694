// The self-playing player and the invariants it checks after every message to the main window.
#include "tests/game/self_play.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/end_of_game.h"
#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "platform/random.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "tests/support/game_fixture.h"
#include "tests/support/play_support.h"

namespace play_test {
namespace {

// What one message may be compared against: the record and animation state before it.
struct Before {
  GameState record;
  int32_t pieces;
  bool growActive;
};

// The checker of the running play; the window procedure below reports to it.
struct Checker {
  SelfPlayReport* report = nullptr;
  std::string failure;  // the first broken invariant, with its message
};
Checker* checker = nullptr;

// The points of one line of `length` pieces, worked out by the rules' own scoring.
int32_t LinePoints(int32_t length) {
  GameState scratch{};
  AddLineScore(scratch, length);
  return scratch.score;
}

std::string Check(const Before& before, UINT message, WPARAM wParam) {
  const GameState* state = globals.gameState;
  if (state == nullptr) return "the record is gone";
  const GameState& after = *state;
  if (after.selectionActive != 0) {
    if (IsOnBoard(after.selectedColumn, after.selectedRow) == 0)
      return "the selection is off the board";
    if (CellAt(after, after.selectedColumn, after.selectedRow).piece == PIECE_EMPTY)
      return "the selection is on an empty cell";
    if (globals.movePath.active != 0) return "a selection while a piece moves";
  }
  if ((globals.growActive != 0) != (globals.lineCheckPending != 0))
    return "growActive and lineCheckPending differ";
  if (globals.growActive != 0 && globals.movePath.active != 0)
    return "the move and the grow animations run together";
  if (after.score >= 0 && after.level != after.score / 500 + 1) return "the level misses the score";

  const bool newGame = message == WM_COMMAND && LOWORD(wParam) == IDM_NEW;
  if (message == WM_GAMEOVER) {
    if (after.gamesPlayed != AddWithWrap(before.record.gamesPlayed, 1))
      return "the ended game is not counted once";
    if (after.totalScore != AddWithWrap(before.record.totalScore, before.record.score))
      return "the total score misses the final score";
  } else if (after.gamesPlayed != before.record.gamesPlayed ||
             after.totalScore != before.record.totalScore) {
    return "the statistics changed outside the end of a game";
  }
  if (newGame) {
    if (after.score != 0) return "a new game starts with points";
    return "";
  }

  // Pieces leave the board only by erased lines, and only a line scores.
  const int32_t spawned =
      !before.growActive && globals.growActive != 0 ? globals.spawnList.count : 0;
  const int32_t erased = before.pieces + spawned - game_test::CountPieces(after);
  const int32_t rise = after.score - before.record.score;
  if (erased < 0) return "pieces appeared without a spawn";
  if ((erased > 0) != (rise != 0)) return "the score changed without an erase, or the reverse";
  if (erased > 0 && rise < LinePoints(5)) return "an erase scored less than a line";
  if (erased > 0) {
    ++checker->report->erases;
    // A move's erase must be the rules' own: the line check at the target of the board as the
    // move left it, scored and erased once. (A grow's erase is left to the checks above.)
    const MovePath& path = globals.movePath;
    const bool moveTick = message == WM_TIMER && wParam == TIMER_MOVE;
    const bool instantMove = message == WM_LBUTTONDOWN && before.record.selectionActive != 0;
    if (spawned == 0 && !before.growActive && (moveTick || instantMove)) {
      GameState expected = before.record;
      expected.soundOn = 0;
      const MovePoint target = path.points[path.lastIndex];
      if (instantMove) {
        BoardCell& source = CellAt(expected, expected.selectedColumn, expected.selectedRow);
        CellAt(expected, target.column, target.row).piece = source.piece;
        source.piece = PIECE_EMPTY;
      }
      if (CheckLines(expected, target.column, target.row) < 5) return "an erase without a line";
      EraseMarkedCells(expected);
      if (after.score != expected.score) return "a move's line scored other than its points";
      for (int32_t column = 0; column < BOARD_SIZE; ++column) {
        for (int32_t row = 0; row < BOARD_SIZE; ++row) {
          if (CellAt(after, column, row).piece != CellAt(expected, column, row).piece)
            return "a move erased other cells than its lines";
        }
      }
      ++checker->report->linesScored;
    }
  }
  return "";
}

// The game's own window procedure, which the checking one wraps.
WNDPROC gameProcedure = nullptr;

LRESULT CheckingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Checker* running = checker;
  if (running == nullptr) return CallWindowProcW(gameProcedure, hwnd, message, wParam, lParam);
  Before before{};
  const bool checked = globals.gameState != nullptr && message != WM_DESTROY;
  if (checked) {
    before.record = *globals.gameState;
    before.pieces = game_test::CountPieces(before.record);
    before.growActive = globals.growActive != 0;
  }
  const LRESULT result = CallWindowProcW(gameProcedure, hwnd, message, wParam, lParam);
  if (checked && globals.gameState != nullptr && running->failure.empty()) {
    ++running->report->messages;
    const std::string broken = Check(before, message, wParam);
    if (!broken.empty()) running->failure = broken + " (message " + std::to_string(message) + ")";
    if (message == WM_GAMEOVER) ++running->report->gamesEnded;
  }
  return result;
}

}  // namespace

SelfPlayReport PlayGames(int32_t games, uint32_t seed) {
  SelfPlayReport report;
  SetRandomSource(game_test::XorshiftRandom(seed));
  game_test::GameOptions options;
  options.realMessageBoxes = true;
  // A small handheld screen (small cells): the same rules, less to compose at every step.
  options.config.screenWidth = 320;
  options.config.screenHeight = 240;
  game_test::GameSession session(options);
  if (globals.gameState == nullptr) {
    ADD_FAILURE() << "the game did not start";
    return report;
  }
  DialogAnswerer answerer;
  answerer.name = u"Self";
  answerer.Install(session.Device());

  Checker running;
  running.report = &report;
  checker = &running;
  gameProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      session.Window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CheckingProcedure)));

  std::mt19937 pick(seed);
  auto chance = [&pick](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(pick) < percent;
  };
  constexpr uint64_t kWaits[] = {0, 10, 40, 60, 120, 260, 400};
  const int64_t tapLimit = int64_t{games} * 3000;
  size_t titlesSeen = 0;
  int32_t gamesSeen = 0;
  while (report.gamesEnded < games && running.failure.empty() && report.taps < tapLimit) {
    const GameState& record = *globals.gameState;
    std::vector<dravik_test::Cell> pieces;
    std::vector<dravik_test::Cell> empty;
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      for (int32_t row = 0; row < BOARD_SIZE; ++row) {
        (CellAt(record, column, row).piece != PIECE_EMPTY ? pieces : empty)
            .push_back({column, row});
      }
    }
    std::vector<dravik_test::Cell> promising;
    if (record.selectionActive != 0) {
      const int32_t colour = CellAt(record, record.selectedColumn, record.selectedRow).piece;
      for (const dravik_test::Cell& cell : empty) {
        if (game_test::TouchesColour(record, cell.column, cell.row, colour))
          promising.push_back(cell);
      }
    }
    const bool wantEmpty = record.selectionActive != 0 ? chance(80) : chance(5);
    const std::vector<dravik_test::Cell>& from = !wantEmpty || empty.empty()        ? pieces
                                                 : !promising.empty() && chance(70) ? promising
                                                                                    : empty;
    if (chance(4) || from.empty()) {
      // Off the board: below the last row, or left of the board when nothing lies below it.
      const RECT last = WholeCell(BOARD_SIZE - 1, BOARD_SIZE - 1);
      RECT client{};
      GetClientRect(session.Window(), &client);
      POINT point{last.left, client.bottom - 1};
      if (point.y <= last.bottom) point = POINT{client.right - 1, client.bottom - 1};
      ClientToScreen(session.Window(), &point);
      session.Device().Tap(point.x, point.y);
      session.Pump();
    } else {
      const dravik_test::Cell cell =
          from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(pick)];
      session.TapCell(cell.column, cell.row);
    }
    ++report.taps;
    session.RunFor(kWaits[std::uniform_int_distribution<size_t>(0, std::size(kWaits) - 1)(pick)]);
    if (report.gamesEnded != gamesSeen) {
      // Every other game moves its pieces at once, so both kinds of move are played.
      gamesSeen = report.gamesEnded;
      globals.gameState->animateMoves = gamesSeen % 2 == 0 ? 1 : 0;
    }
    for (; titlesSeen < answerer.titles.size(); ++titlesSeen) {
      if (answerer.titles[titlesSeen] == u"Congratulations") ++report.highScoreGames;
    }
  }

  checker = nullptr;
  SetWindowLongPtrW(session.Window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gameProcedure));
  session.Device().SetIdleHook({});
  if (!running.failure.empty())
    ADD_FAILURE() << "after " << report.taps << " taps: " << running.failure;
  if (report.gamesEnded < games)
    ADD_FAILURE() << "only " << report.gamesEnded << " games ended in " << report.taps << " taps";
  return report;
}

}  // namespace play_test
