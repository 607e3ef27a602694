// The real program on a virtual X display: its board on screen, a window manager's close
// request, the record saved in the registry file, and the same board at the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "storage/saved_state.h"
#include "tests/e2e/x11_support.h"
#include "tests/support/temp_data_home.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

// The screenshot shows `state`'s board: empty cells show the tile's grey, and two cells show
// the same colour exactly when they hold the same piece.
void ExpectBoardShown(const Shot& shot, const GameState& state) {
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      int32_t piece = CellAt(state, column, row).piece;
      Rgb colour = CellColour(shot, column, row);
      EXPECT_EQ(piece == PIECE_EMPTY, Near(colour, kEmptyTile))
          << "cell " << column << ", " << row << " holds " << piece;
      for (int other = 0; other < 81; ++other) {
        int c2 = other / 9, r2 = other % 9;
        bool samePiece = CellAt(state, c2, r2).piece == piece;
        EXPECT_EQ(samePiece, CellColour(shot, c2, r2) == colour)
            << column << ", " << row << " against " << c2 << ", " << r2;
      }
    }
  }
}

// A board with every piece and some empty cells, as a game in progress stores it.
GameState CraftedGame() {
  GameState state{};
  ResetGameState(state);
  const int32_t codes[] = {1, 2, 3, 4, 5, 6, 7, PIECE_WILD, PIECE_BOMB, 0, 0};
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      CellAt(state, column, row).piece = codes[(column * 4 + row * 7) % 11];
    }
  }
  state.selectionActive = 0;
  state.score = 2024;
  for (BoardCell& cell : state.cells) cell.rect = CellRect{0, 0, 0, 0};
  return state;
}

TEST(GameWindow, ShowsTheBoardSavesItAtTheCloseRequestAndShowsItAgain) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  dravik_test::TempDataHome home;
  test_support::TempFolder runtime("dravik-run");
  test_support::ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.String().c_str());
  const GameState crafted = CraftedGame();
  SaveGameState(crafted);

  XSession session;
  ASSERT_TRUE(session.IsOpen());

  Shot first;
  {
    RunningGame game;
    auto shown = session.AwaitBoard();
    ASSERT_TRUE(shown.has_value()) << "no board in a window named Dravik";
    first = shown->second;
    ExpectBoardShown(first, crafted);
    session.SendCloseRequest(shown->first);
    EXPECT_EQ(game.Wait(20s), std::optional<int>(0));
  }

  // The registry file holds the board that was shown.
  EXPECT_NE(home.ReadHive().find("\"State\"=hex:"), std::string::npos);
  std::optional<GameState> stored = StoredRecord();
  ASSERT_TRUE(stored.has_value());
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      EXPECT_EQ(CellAt(*stored, column, row).piece, CellAt(crafted, column, row).piece);
    }
  }
  EXPECT_EQ(stored->score, crafted.score);
  // Written by the game at its close: the cell rectangles of the screen it ran on.
  const CellRect& last = CellAt(*stored, 8, 8).rect;
  EXPECT_EQ(last.left, kOriginX + 8 * kCell);
  EXPECT_EQ(last.top, kOriginY + 8 * kCell);
  EXPECT_EQ(last.right, kOriginX + 9 * kCell);
  EXPECT_EQ(last.bottom, kOriginY + 9 * kCell);
  ExpectBoardShown(first, *stored);

  {
    RunningGame game;
    auto shown = session.AwaitBoard();
    ASSERT_TRUE(shown.has_value());
    // The same board, pixel for pixel, below the command bar.
    for (int y = kOriginY; y < kOriginY + 9 * kCell; ++y) {
      for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(shown->second.At(x, y), first.At(x, y)) << "at " << x << ", " << y;
      }
    }
    session.SendCloseRequest(shown->first);
    EXPECT_EQ(game.Wait(20s), std::optional<int>(0));
  }
}

}  // namespace
