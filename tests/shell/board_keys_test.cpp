// The board by keys: the cursor's moves and repaints, Space and Enter as taps, Escape, and the
// keys during a move and during the grow animation.
#include "shell/board_keys.h"

#include "tests/support/play_support.h"

namespace play_test {
namespace {

class KeyTest : public PlayTest {
 protected:
  LRESULT Key(UINT key) { return SendMessageW(hwnd, WM_KEYDOWN, key, 0); }
  // The cursor's cell, or (-1, -1) while it is hidden.
  Cell Cursor() {
    if (globals.cursorVisible == 0) return Cell{-1, -1};
    return Cell{globals.cursorColumn, globals.cursorRow};
  }
};

// A board with a few pieces: colour 1 at (0, 0) and (2, 3), a wall of colour 2 round (8, 8).
const std::vector<std::string> kKeyRows = {
    "1........", ".........", ".........", "..1......", ".........",
    ".........", ".........", ".......22", ".......2.",
};
GameState KeyBoard() { return Board(kKeyRows); }

TEST_F(KeyTest, TheFirstCursorKeyShowsTheCursorFromTheCentreAndMovesItThenEachKeyMovesIt) {
  const struct {
    UINT key;
    Cell from;  // (-1, -1): hidden
    Cell to;
  } cases[] = {
      {VK_RIGHT, {-1, -1}, {5, 4}}, {VK_LEFT, {-1, -1}, {3, 4}}, {VK_UP, {-1, -1}, {4, 3}},
      {VK_DOWN, {-1, -1}, {4, 5}},  {VK_HOME, {-1, -1}, {0, 4}}, {VK_END, {-1, -1}, {8, 4}},
      {VK_PRIOR, {-1, -1}, {4, 0}}, {VK_NEXT, {-1, -1}, {4, 8}}, {VK_RIGHT, {2, 6}, {3, 6}},
      {VK_LEFT, {2, 6}, {1, 6}},    {VK_UP, {2, 6}, {2, 5}},     {VK_DOWN, {2, 6}, {2, 7}},
      {VK_HOME, {2, 6}, {0, 6}},    {VK_END, {2, 6}, {8, 6}},    {VK_PRIOR, {2, 6}, {2, 0}},
      {VK_NEXT, {2, 6}, {2, 8}},
  };
  Start(KeyBoard());
  for (const auto& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " from " + std::to_string(c.from.column) + ", " +
                 std::to_string(c.from.row));
    globals.cursorVisible = c.from.column >= 0 ? 1 : 0;
    globals.cursorColumn = c.from.column;
    globals.cursorRow = c.from.row;
    EXPECT_EQ(Key(c.key), 0);
    EXPECT_EQ(Cursor(), c.to);
    // Only the cells it leaves and enters, whole (the frame lies on the cell's edge).
    std::vector<RECT> repaint{WholeCell(c.to.column, c.to.row)};
    if (c.from.column >= 0) repaint.push_back(WholeCell(c.from.column, c.from.row));
    ExpectRepaintOf(hwnd, repaint);
  }
  EXPECT_EQ(Rows(), Expanded(kKeyRows));  // keys that move the cursor change no piece
}

TEST_F(KeyTest, TheCursorStopsAtTheEdgesWithoutARepaint) {
  const struct {
    Cell at;
    UINT key;
  } cases[] = {
      {{0, 3}, VK_LEFT}, {{8, 3}, VK_RIGHT}, {{3, 0}, VK_UP},    {{3, 8}, VK_DOWN},
      {{0, 3}, VK_HOME}, {{8, 3}, VK_END},   {{3, 0}, VK_PRIOR}, {{3, 8}, VK_NEXT},
  };
  Start(KeyBoard());
  for (const auto& c : cases) {
    globals.cursorVisible = 1;
    globals.cursorColumn = c.at.column;
    globals.cursorRow = c.at.row;
    Key(c.key);
    EXPECT_EQ(Cursor(), c.at);
    ExpectRepaintOf(hwnd, {});
  }
}

TEST_F(KeyTest, TheCursorStartsOnTheSelectedPiece) {
  Start(KeyBoard());
  TapCell(2, 3);
  ValidateRect(hwnd, nullptr);
  Key(VK_DOWN);
  EXPECT_EQ(Cursor(), (Cell{2, 4}));
  ExpectRepaintOf(hwnd, {WholeCell(2, 4)});
}

TEST_F(KeyTest, SpaceAndEnterWithoutTheCursorAndOtherKeysChangeNothing) {
  Start(KeyBoard());
  for (UINT key : {VK_SPACE, VK_RETURN, static_cast<UINT>('A'), VK_TAB}) {
    Key(key);
    EXPECT_EQ(Cursor(), (Cell{-1, -1}));
    EXPECT_EQ(Record().selectionActive, 0);
    ExpectRepaintOf(hwnd, {});
  }
}

TEST_F(KeyTest, SpaceAndEnterDoWhatATapOnTheCursorsCellDoes) {
  for (UINT key : {VK_SPACE, VK_RETURN}) {
    SCOPED_TRACE(key);
    session.reset();  // one device at a time
    Start(KeyBoard());
    Key(VK_HOME);
    Key(VK_PRIOR);  // (0, 0)
    ValidateRect(hwnd, nullptr);
    Key(key);  // selects the piece there, repainting its inner rectangle as a tap does
    EXPECT_EQ(Record().selectionActive, 1);
    EXPECT_EQ(Record().selectedColumn, 0);
    EXPECT_EQ(Record().selectedRow, 0);
    ExpectRepaintOf(hwnd, {InnerCell(0, 0)});
    EXPECT_EQ(Cursor(), (Cell{0, 0}));
  }
}

TEST_F(KeyTest, EscapeDropsTheSelectionAndRepaintsItsCellAsATapWould) {
  Start(KeyBoard());
  TapCell(2, 3);
  ValidateRect(hwnd, nullptr);
  EXPECT_EQ(Key(VK_ESCAPE), 0);
  EXPECT_EQ(Record().selectionActive, 0);
  EXPECT_EQ(Record().selectedColumn, 2);
  EXPECT_EQ(Record().selectedRow, 3);
  ExpectRepaintOf(hwnd, {InnerCell(2, 3)});
  Key(VK_ESCAPE);  // nothing selected: nothing happens
  ExpectRepaintOf(hwnd, {});
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(KeyTest, WhileAPieceMovesTheBoardKeysAreIgnored) {
  GameState board = KeyBoard();
  board.animateMoves = 1;
  Start(board);
  TapCell(0, 0);
  TapCell(0, 4);
  ASSERT_EQ(globals.movePath.active, 1);
  ValidateRect(hwnd, nullptr);
  globals.cursorVisible = 1;
  globals.cursorColumn = 2;
  globals.cursorRow = 3;
  for (UINT key : {VK_RIGHT, VK_HOME, VK_NEXT, VK_SPACE, VK_RETURN, VK_ESCAPE}) {
    EXPECT_EQ(Key(key), 0);
    EXPECT_EQ(Cursor(), (Cell{2, 3}));
    ExpectRepaintOf(hwnd, {});
  }
  EXPECT_EQ(PieceAt(2, 3), 1);  // the Space on a ball selected nothing
  EXPECT_EQ(Record().selectionActive, 0);
}

TEST_F(KeyTest, ABoardKeyDuringTheGrowEndsItAsATapDoesAndThenActs) {
  // The move completes no line; the spawn then puts a fifth colour 3 in a row: the line
  // check at the end of the grow erases it.
  GameState board = Board({
      "1........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "3333.....",
  });
  board.animateMoves = 0;
  const UINT keys[] = {VK_LEFT, VK_ESCAPE, VK_SPACE};
  for (UINT key : keys) {
    SCOPED_TRACE(key);
    session.reset();
    Start(board);
    ScriptSpawn(AfterMove(board, {0, 0}, {1, 1}), {{3, 4, 8}, {5, 6, 6}, {5, 7, 6}});
    TapCell(0, 0);
    TapCell(1, 1);
    ASSERT_EQ(globals.growActive, 1);
    ASSERT_EQ(PieceAt(4, 8), 3);
    ValidateRect(hwnd, nullptr);
    globals.cursorVisible = 1;
    globals.cursorColumn = 1;
    globals.cursorRow = 1;
    Key(key);
    EXPECT_EQ(globals.growActive, 0);
    EXPECT_EQ(globals.lineCheckPending, 0);
    EXPECT_EQ(PieceAt(4, 8), PIECE_EMPTY);  // the line the spawn made is gone
    EXPECT_EQ(Record().score, 5);
    ExpectRepaintOf(hwnd, {ClientArea(hwnd)});
    if (key == VK_LEFT) {
      EXPECT_EQ(Cursor(), (Cell{0, 1}));
    }
    if (key == VK_SPACE) {  // then the tap on the ball under the cursor selects it
      EXPECT_EQ(Record().selectionActive, 1);
      EXPECT_EQ(Record().selectedColumn, 1);
      EXPECT_EQ(Record().selectedRow, 1);
    }
  }
}

TEST_F(KeyTest, ThePenHidesTheCursorAndRepaintsItsCell) {
  Start(KeyBoard());
  Key(VK_RIGHT);
  session->Pump();
  ValidateRect(hwnd, nullptr);
  // A press and a lift through the device, as the pen gives them.
  session->TapCell(2, 3);
  EXPECT_EQ(Cursor(), (Cell{-1, -1}));
  EXPECT_EQ(Record().selectionActive, 1);
  // A lift with the cursor hidden repaints nothing.
  SendMessageW(hwnd, WM_LBUTTONUP, 0, CellPoint(2, 3));
  ExpectRepaintOf(hwnd, {});
  // The next cursor key shows it again, from the selected piece.
  Key(VK_UP);
  EXPECT_EQ(Cursor(), (Cell{2, 2}));
}

TEST_F(KeyTest, TheLiftAloneRepaintsTheCursorsWholeCell) {
  Start(KeyBoard());
  Key(VK_END);  // (8, 4)
  ValidateRect(hwnd, nullptr);
  SendMessageW(hwnd, WM_LBUTTONUP, 0, OffBoardPoint(hwnd));
  EXPECT_EQ(Cursor(), (Cell{-1, -1}));
  ExpectRepaintOf(hwnd, {WholeCell(8, 4)});
}

}  // namespace
}  // namespace play_test
