// The window closed while a piece moves or the pieces after it grow: the record saved is the
// one the same game saves once it has played on to the end of the turn, whatever the moment and
// whichever way the window closes, and the close makes no sound.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/internal/backend.h"
#include "tests/support/play_support.h"

namespace play_test {
namespace {

// A turn of the tests: the board, the move of its (0, 0) piece and the spawn after it.
struct Turn {
  const char* name;
  std::vector<std::string> board;
  Cell target;
  std::vector<SpawnedPiece> spawn;  // none: the move makes a line and nothing spawns
};

const Turn kTurns[] = {
    // Twelve steps, down and along the bottom row; no line, three new pieces.
    {"a move that makes no line",
     {"1........", ".........", ".........", ".........", ".........", ".........", ".........",
      ".........", "........."},
     {4, 8},
     {{2, 8, 0}, {3, 8, 1}, {4, 8, 2}}},
    // The target completes the bottom row's 2s: erased and scored, nothing spawns.
    {"a move whose target completes a line",
     {"2........", ".........", ".........", ".........", ".........", ".........", ".........",
      ".........", ".2222...."},
     {0, 8},
     {}},
    // No line for the move, but a new piece completes the right column's 3s.
    {"a move whose new piece completes a line",
     {"1.......3", "........3", "........3", "........3", ".........", ".........", ".........",
      ".........", "........."},
     {0, 6},
     {{3, 8, 4}, {5, 4, 0}, {6, 4, 8}}},
};

// A moment of the turn, counted in the move's ticks of 50 ms from the tap; `grow` adds grow
// ticks of 75 ms after the move's resolution.
struct Moment {
  const char* name;
  std::function<int32_t(int32_t lastIndex)> moveTicks;
  int32_t growTicks;
};

const Moment kMoments[] = {
    {"at the tap, before the first step", [](int32_t) { return 0; }, 0},
    {"after the first step", [](int32_t) { return 1; }, 0},
    {"in the middle of the path", [](int32_t last) { return last / 2; }, 0},
    {"on the target, not yet resolved", [](int32_t last) { return last; }, 0},
    {"in the grow after the move", [](int32_t last) { return last + 1; }, 1},
};

// The ways a window closes: WM_CLOSE (the command bar's close button, Game > Exit), the
// desktop's close button or a terminating signal, and the Ctrl+Q shortcut.
struct Way {
  const char* name;
  std::function<void(game_test::GameSession&)> close;
};

void PumpToTheEnd(game_test::GameSession& session) {
  for (int round = 0; round < 100 && session.Pump(); ++round) {
  }
}

const Way kWays[] = {
    {"WM_CLOSE", [](game_test::GameSession& session) { session.Close(); }},
    {"the desktop's close request",
     [](game_test::GameSession& session) {
       session.Device().CloseRequest();
       PumpToTheEnd(session);
     }},
    {"Ctrl+Q",
     [](game_test::GameSession& session) {
       session.Device().PressKey('Q', platform::MOD_CONTROL_KEY);
       PumpToTheEnd(session);
     }},
};

class CloseDuringMoveTest : public PlayTest {
 protected:
  // Starts the turn's board with its spawn scripted and taps the move; gives its lastIndex.
  int32_t StartTurn(const Turn& turn) {
    GameState record = Board(turn.board);
    record.animateMoves = 1;
    record.soundOn = 1;
    session.reset();  // one device at a time
    Start(record);
    if (!turn.spawn.empty()) {
      ScriptSpawn(AfterMove(Board(turn.board), {0, 0}, turn.target), turn.spawn);
    }
    session->TapCell(0, 0);
    session->TapCell(turn.target.column, turn.target.row);
    EXPECT_EQ(globals.movePath.active, 1) << "the move did not begin";
    return globals.movePath.lastIndex;
  }

  // The record saved by the game closed after it played the turn to its end.
  GameState Finished(const Turn& turn) {
    StartTurn(turn);
    session->RunFor(10000);
    EXPECT_EQ(globals.movePath.active, 0);
    EXPECT_EQ(globals.growActive, 0);
    session->Close();
    return game_test::GameSession::StoredRecord().value_or(GameState{});
  }
};

std::vector<std::string> RowsOf(const GameState& state) {
  std::vector<std::string> rows;
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    std::string signs;
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      const int32_t piece = CellAt(state, column, row).piece;
      signs += piece == PIECE_EMPTY ? '.' : static_cast<char>('0' + piece % 10);
    }
    rows.push_back(signs);
  }
  return rows;
}

TEST_F(CloseDuringMoveTest, TheRecordSavedIsTheOneOfTheTurnPlayedToItsEnd) {
  for (const Turn& turn : kTurns) {
    SCOPED_TRACE(turn.name);
    const GameState finished = Finished(turn);
    for (const Moment& moment : kMoments) {
      if (moment.growTicks > 0 && turn.spawn.empty()) continue;  // a line: no grow follows
      for (const Way& way : kWays) {
        SCOPED_TRACE(std::string(moment.name) + ", closed by " + way.name);
        const int32_t lastIndex = StartTurn(turn);
        session->RunFor(static_cast<uint64_t>(moment.moveTicks(lastIndex)) * TIMER_MOVE_INTERVAL +
                        static_cast<uint64_t>(moment.growTicks) * TIMER_GROW_INTERVAL);
        const bool growing = globals.growActive != 0;
        EXPECT_EQ(globals.movePath.active != 0 || growing, true) << "the turn was over already";
        EXPECT_EQ(growing, moment.growTicks > 0);
        const size_t sounds = Sounds().size();
        way.close(*session);
        ASSERT_TRUE(session->Quit());
        EXPECT_EQ(session->ExitCode(), 0);
        EXPECT_EQ(Sounds().size(), sounds) << "the close made a sound";
        const std::optional<GameState> saved = game_test::GameSession::StoredRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(RowsOf(*saved), RowsOf(finished));
        EXPECT_EQ(saved->score, finished.score);
        EXPECT_EQ(std::memcmp(&*saved, &finished, sizeof finished), 0) << "byte for byte";
      }
    }
  }
}

}  // namespace
}  // namespace play_test
