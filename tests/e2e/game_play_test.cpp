// The real program on a virtual X display, played through the X server's pointer and keyboard:
// a ball moved by two clicks and the move found in the registry file after the close, and a
// dialog opened from the menu by keys and closed with Escape.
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

// The sanitizer build draws slowly: every wait polls against a patient limit.
constexpr auto kPatience = 20s;

struct Placed {
  int column, row;
  int32_t piece;
};

// A few balls on an otherwise empty board, no four of a colour in a line, animation on.
GameState FewBalls() {
  GameState state{};
  ResetGameState(state);
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) CellAt(state, column, row).piece = PIECE_EMPTY;
  }
  const Placed balls[] = {{1, 1, 3}, {4, 4, 1}, {6, 2, 2}, {2, 7, 5}, {8, 0, 4}, {0, 8, 3}};
  for (const Placed& ball : balls) CellAt(state, ball.column, ball.row).piece = ball.piece;
  state.selectionActive = 0;
  state.animateMoves = 1;
  state.level = 1;
  state.score = 0;
  return state;
}

int PieceCount(const GameState& state) {
  int count = 0;
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) count += CellAt(state, column, row).piece != PIECE_EMPTY;
  }
  return count;
}

// The cells the shot shows a piece on, fully grown or nearly.
int PiecesShown(const Shot& shot) {
  int count = 0;
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) count += !Near(CellColour(shot, column, row), kEmptyTile);
  }
  return count;
}

// Every pixel of the board the same in both shots.
bool SameBoard(const Shot& a, const Shot& b) {
  for (int y = kOriginY; y < kOriginY + 9 * kCell; ++y) {
    for (int x = kOriginX; x < kOriginX + 9 * kCell; ++x) {
      if (!(a.At(x, y) == b.At(x, y))) return false;
    }
  }
  return true;
}

// Rows over the board holding a run of 100 caption-bar pixels: a dialog's caption.
int CaptionRows(const Shot& shot) {
  int rows = 0;
  for (int y = kOriginY; y < kOriginY + 9 * kCell; ++y) {
    int run = 0, longest = 0;
    for (int x = kOriginX; x < kOriginX + 9 * kCell; ++x) {
      run = Near(shot.At(x, y), kCaptionBar) ? run + 1 : 0;
      if (run > longest) longest = run;
    }
    rows += longest >= 100;
  }
  return rows;
}

// Starts the game on a saved record in a fresh data folder.
class GamePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_TRUE(x_.IsOpen());
  }

  dravik_test::TempDataHome home_;
  test_support::TempFolder runtime_{"dravik-run"};
  test_support::ScopedVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.String().c_str()};
  XSession x_;
};

TEST_F(GamePlay, TwoClicksMoveABallThatTheRecordKeepsAfterTheClose) {
  const GameState crafted = FewBalls();
  SaveGameState(crafted);
  const int fromColumn = 1, fromRow = 1, toColumn = 7, toRow = 6;
  const int32_t ball = CellAt(crafted, fromColumn, fromRow).piece;

  // A fixed seed: the new pieces after the move fall on the same cells at every run, none of
  // them on the cell the ball left (should the spawning change and put one there, pick
  // another seed).
  RunningGame game({"--seed", "3"});
  auto shown = x_.AwaitBoard();
  ASSERT_TRUE(shown.has_value()) << "no board in a window named Dravik";
  const WindowId window = shown->first;
  const Rgb ballColour = CellColour(shown->second, fromColumn, fromRow);
  ASSERT_FALSE(Near(ballColour, kEmptyTile));
  ASSERT_TRUE(Near(CellColour(shown->second, toColumn, toRow), kEmptyTile));
  ASSERT_EQ(PiecesShown(shown->second), PieceCount(crafted));

  const std::string id = std::to_string(window);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, std::to_string(CellCentreX(fromColumn)),
                       std::to_string(CellCentreY(fromRow)), "click", "1"}));
  // The selection shows on the ball's cell before the second click.
  ASSERT_TRUE(x_.AwaitShot(
      window, [&](const Shot& s) { return !SameBoard(s, shown->second); }, kPatience))
      << "the first click selected nothing";
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, std::to_string(CellCentreX(toColumn)),
                       std::to_string(CellCentreY(toRow)), "click", "1"}));

  auto arrived = x_.AwaitShot(
      window,
      [&](const Shot& s) {
        return Near(CellColour(s, toColumn, toRow), ballColour) &&
               Near(CellColour(s, fromColumn, fromRow), kEmptyTile);
      },
      kPatience);
  ASSERT_TRUE(arrived.has_value()) << "the ball never showed on its target";
  // The turn ends with the new pieces grown on the board.
  const int spawned = crafted.level + 2;
  auto grown = x_.AwaitShot(
      window, [&](const Shot& s) { return PiecesShown(s) == PieceCount(crafted) + spawned; },
      kPatience);
  ASSERT_TRUE(grown.has_value()) << "no new pieces after the move";
  EXPECT_TRUE(Near(CellColour(*grown, toColumn, toRow), ballColour));
  EXPECT_TRUE(Near(CellColour(*grown, fromColumn, fromRow), kEmptyTile));

  x_.SendCloseRequest(window);
  EXPECT_EQ(game.Wait(kPatience), std::optional<int>(0));

  std::optional<GameState> stored = StoredRecord();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(CellAt(*stored, toColumn, toRow).piece, ball);
  EXPECT_EQ(CellAt(*stored, fromColumn, fromRow).piece, PIECE_EMPTY);
  // No line was made: the pieces grew by one turn's spawn, on cells that were empty.
  EXPECT_EQ(PieceCount(*stored), PieceCount(crafted) + spawned);
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      const bool moved =
          (column == fromColumn && row == fromRow) || (column == toColumn && row == toRow);
      const int32_t before = CellAt(crafted, column, row).piece;
      if (!moved && before != PIECE_EMPTY) {
        EXPECT_EQ(CellAt(*stored, column, row).piece, before) << column << ", " << row;
      }
    }
  }
  EXPECT_EQ(stored->score, crafted.score);
  EXPECT_EQ(stored->selectionActive, 0);
}

TEST_F(GamePlay, TheMenuKeysOpenTheStatisticsAndEscapeClosesThem) {
  SaveGameState(FewBalls());
  RunningGame game;
  auto shown = x_.AwaitBoard();
  ASSERT_TRUE(shown.has_value()) << "no board in a window named Dravik";
  const WindowId window = shown->first;
  ASSERT_EQ(CaptionRows(shown->second), 0);

  // Xvfb runs no window manager: the keyboard goes where the focus is set.
  const std::string id = std::to_string(window);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "4", "200"}));
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", id}));
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "alt+g", "s"}));
  auto dialog = x_.AwaitShot(
      window, [](const Shot& s) { return CaptionRows(s) >= 15; }, kPatience);
  ASSERT_TRUE(dialog.has_value()) << "no dialog's caption over the board";

  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  auto back = x_.AwaitShot(
      window, [&](const Shot& s) { return SameBoard(s, shown->second); }, kPatience);
  EXPECT_TRUE(back.has_value()) << "the dialog stayed over the board";

  x_.SendCloseRequest(window);
  EXPECT_EQ(game.Wait(kPatience), std::optional<int>(0));
}

}  // namespace
