// The New command: the game it abandons or closes, the animations it stops, the board it deals.
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/record.h"
#include "engine/turn_controller.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "tests/shell/command_fixture.h"
#include "tests/support/play_support.h"

namespace commands_test {
namespace {

// The pieces of the 81 cells, column by column.
std::array<int32_t, 81> Pieces(const GameState& state) {
  std::array<int32_t, 81> pieces{};
  for (int c = 0; c < BOARD_SIZE; ++c) {
    for (int r = 0; r < BOARD_SIZE; ++r)
      pieces[static_cast<size_t>(c * 9 + r)] = CellAt(state, c, r).piece;
  }
  return pieces;
}

using game_test::CountPieces;

// A board with every cell taken and no line of five anywhere.
void FillBoard(GameState& state) {
  for (int c = 0; c < BOARD_SIZE; ++c) {
    for (int r = 0; r < BOARD_SIZE; ++r) CellAt(state, c, r).piece = play_test::FillerColour(c, r);
  }
}

TEST_F(CommandTest, NewCountsAnAbandonedGameOnceAndAFinishedOneNotAgain) {
  const struct {
    const char* name;
    bool fullBoard;
    int32_t score, tenthScore;
    int32_t gamesAdded, pointsAdded;
    std::vector<std::u16string> dialogs;
  } cases[] = {
      {"a fresh board, nothing scored", false, 0, 0, 1, 0, {}},
      {"a score equal to the tenth row", false, 40, 40, 1, 40, {}},
      {"one point more", false, 41, 40, 1, 41, {u"Congratulations", u"High Scores"}},
      {"a full board an older game counted when it ended", true, 41, 40, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState saved = game_test::EmptyBoardRecord();
    CellAt(saved, 4, 4).piece = 3;
    if (c.fullBoard) FillBoard(saved);
    saved.score = c.score;
    saved.highScores[HIGH_SCORE_ROWS - 1].score = c.tenthScore;
    saved.gamesPlayed = 5;
    saved.totalScore = 100;
    saved.selectionActive = 1;
    saved.selectedColumn = 4;
    saved.selectedRow = 4;
    game_test::GameOptions options;
    options.savedRecord = saved;
    options.savedByOlderGame = c.fullBoard;  // this game never saves a counted board
    Start(options);
    captions.clear();
    if (!c.dialogs.empty()) Script({NoteAndEscape(), NoteAndEscape()});

    Command(CommandWord(IDM_NEW));
    EXPECT_EQ(captions, c.dialogs);
    EXPECT_TRUE(Game().MessageBoxes().empty()) << "no \"Game Over\" box for the New command";
    EXPECT_EQ(Record().gamesPlayed, 5 + c.gamesAdded);
    EXPECT_EQ(Record().totalScore, 100 + c.pointsAdded);
    // The new game: an empty board with its first three pieces, no score, no selection.
    EXPECT_EQ(Record().score, 0);
    EXPECT_EQ(Record().level, 1);
    EXPECT_EQ(Record().selectionActive, 0);
    EXPECT_EQ(CountPieces(Record()), 3);
  }
}

TEST_F(CommandTest, AGameThatEndsIsCountedOnceThroughTheNewCommandItPosts) {
  const struct {
    const char* name;
    int32_t score;
    std::vector<std::u16string> dialogs;
    size_t gameOverBoxes;
  } cases[] = {
      {"no high score", 0, {}, 1},
      {"a high score", 12, {u"Congratulations", u"High Scores"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState saved = game_test::EmptyBoardRecord();
    FillBoard(saved);
    CellAt(saved, 8, 8).piece = PIECE_EMPTY;  // filled once started, as the last grow fills it
    saved.score = c.score;
    game_test::GameOptions options;
    options.savedRecord = saved;
    Start(options);
    CellAt(Record(), 8, 8).piece = play_test::FillerColour(8, 8);
    captions.clear();
    if (!c.dialogs.empty()) Script({NoteAndEscape(), NoteAndEscape()});

    PostMessageW(Game().Window(), WM_GAMEOVER, 0, 0);
    Game().Pump();  // the end of the game, then the New command it posts
    EXPECT_EQ(captions, c.dialogs);
    EXPECT_EQ(Game().MessageBoxes().size(), c.gameOverBoxes);
    EXPECT_EQ(Record().gamesPlayed, 1);
    EXPECT_EQ(Record().totalScore, c.score);
    EXPECT_EQ(CountPieces(Record()), 3);
  }
}

// The new board is drawn afresh: the whole client area repaints with its background erased.
TEST_F(CommandTest, NewRepaintsTheWholeClientAreaWithItsBackground) {
  Start();
  HWND hwnd = Game().Window();
  Game().Pump();
  ValidateRect(hwnd, nullptr);
  EXPECT_EQ(SendMessageW(hwnd, WM_COMMAND, IDM_NEW, 0), 0);
  RECT box{};
  ASSERT_TRUE(GetUpdateRect(hwnd, &box, FALSE));
  EXPECT_TRUE(play_test::SameRect(box, play_test::ClientArea(hwnd)));
  EXPECT_TRUE(play_test::ErasePending(hwnd));
}

// The start of each animation the New command can cut short.
struct Animation {
  const char* name;
  int32_t animateMoves;
  uint64_t runBefore;  // ms of device time between the tap on the target and the command
};

TEST_F(CommandTest, NewStopsTheRunningAnimationForGood) {
  const Animation animations[] = {
      {"a move, one step made", 1, TIMER_MOVE_INTERVAL},
      {"a move, not started", 1, 0},
      {"a grow, one phase shown", 0, TIMER_GROW_INTERVAL},
      {"a grow, just begun", 0, 0},
  };
  for (const Animation& a : animations) {
    SCOPED_TRACE(a.name);
    GameState saved = game_test::EmptyBoardRecord();
    CellAt(saved, 0, 0).piece = 2;
    saved.animateMoves = a.animateMoves;
    game_test::GameOptions options;
    options.savedRecord = saved;
    Start(options);
    Game().TapCell(0, 0);
    Game().TapCell(8, 8);  // far away: a long move; without animation, a spawn and its grow
    Game().Pump();
    ASSERT_TRUE(a.animateMoves ? globals.movePath.active != 0 : globals.growActive != 0);
    if (a.runBefore > 0) Game().RunFor(a.runBefore);
    const SpawnList spawned = globals.spawnList;

    Command(IDM_NEW);
    EXPECT_EQ(globals.movePath.active, 0);
    EXPECT_EQ(globals.growActive, 0);
    EXPECT_EQ(globals.lineCheckPending, 0);
    EXPECT_EQ(Record().gamesPlayed, 1);
    EXPECT_EQ(CountPieces(Record()), 3);

    // Five of a colour through a cell of the cut grow (or anywhere, for a move): a line check
    // still owed to those cells would erase and score them.
    const SpawnCell through = spawned.count > 0 ? spawned.cells[0] : SpawnCell{4, 4};
    const int32_t first = through.column < 2 ? 0 : (through.column > 6 ? 4 : through.column - 2);
    for (int32_t column = first; column < first + 5; ++column) {
      CellAt(Record(), column, through.row).piece = 5;
    }
    const std::array<int32_t, 81> before = Pieces(Record());
    Game().RunFor(1000);  // every timer's next ticks
    EXPECT_EQ(Pieces(Record()), before) << "a step or a line check after the New command";
    EXPECT_EQ(Record().score, 0);
    EXPECT_EQ(Record().gamesPlayed, 1);
    EXPECT_TRUE(Game().MessageBoxes().empty());
  }
}

}  // namespace
}  // namespace commands_test
