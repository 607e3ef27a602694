// Line detection through one cell: following runs, measuring and marking lines on each axis.
#include <cassert>

#include "engine/engine.h"

namespace {

// A step along an axis is -1, 0 or +1 on each coordinate and never stands still.
[[maybe_unused]] bool IsAxisStep(int32_t dc, int32_t dr) {
  return dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1 && (dc != 0 || dr != 0);
}

// The two halves of each axis, first half first: horizontal, vertical, rising diagonal,
// falling diagonal.
struct Half {
  int32_t dc;
  int32_t dr;
};
inline constexpr Half AXES[4][2] = {
    {{-1, 0}, {+1, 0}},
    {{0, +1}, {0, -1}},
    {{-1, +1}, {+1, -1}},
    {{-1, -1}, {+1, +1}},
};

}  // namespace

int32_t ContinuesRun(const GameState& state, int32_t column, int32_t row, int32_t& runColour) {
  if (IsOnBoard(column, row) == 0) return 0;
  const int32_t piece = CellAt(state, column, row).piece;
  if (piece == PIECE_EMPTY) return 0;
  if (runColour == PIECE_EMPTY || runColour == PIECE_WILD) {
    runColour = piece;
    return 1;
  }
  if (runColour == PIECE_BOMB) {
    // A bomb takes the colour of the first coloured ball after it; wild balls and bombs
    // leave the run a bomb run.
    if (piece < PIECE_WILD) runColour = piece;
    return 1;
  }
  return (piece == PIECE_WILD || piece == PIECE_BOMB || piece == runColour) ? 1 : 0;
}

int32_t FindRunEnd(const GameState& state, int32_t column, int32_t row, int32_t dc, int32_t dr,
                   int32_t& endColumn, int32_t& endRow, int32_t& runColour, int32_t& count) {
  assert(IsAxisStep(dc, dr));
  runColour = PIECE_EMPTY;
  count = 0;
  int32_t c = column;
  int32_t r = row;
  // No line of the board holds more than nine cells; the bound only matters for a step that
  // stands still.
  while (count < BOARD_SIZE && ContinuesRun(state, c, r, runColour) != 0) {
    ++count;
    c += dc;
    r += dr;
  }
  if (runColour == PIECE_EMPTY) {
    endColumn = column;
    endRow = row;
    return 0;
  }
  endColumn = c - dc;
  endRow = r - dr;
  return 1;
}

int32_t ScanRun(GameState& state, int32_t column, int32_t row, int32_t dc, int32_t dr,
                int32_t markFlag, int32_t colour) {
  assert(IsAxisStep(dc, dr));
  if (IsOnBoard(column, row) == 0) return 0;
  BoardCell& start = CellAt(state, column, row);
  const int32_t lineColour = colour != 0 ? colour : start.piece;
  bool bombSeen = start.piece == PIECE_BOMB;
  if (markFlag != 0) start.mark = MARK_SET;

  int32_t count = 0;
  int32_t c = column + dc;
  int32_t r = row + dr;
  while (count < BOARD_SIZE && IsOnBoard(c, r) != 0) {
    BoardCell& cell = CellAt(state, c, r);
    if (cell.piece != lineColour && cell.piece != PIECE_WILD && cell.piece != PIECE_BOMB) break;
    ++count;
    if (markFlag != 0) cell.mark = MARK_SET;
    if (cell.piece == PIECE_BOMB) bombSeen = true;
    c += dc;
    r += dr;
  }
  // The colour may be anything a loaded record holds; whoever uses it as a flag index checks it.
  if (bombSeen) state.bombColour = lineColour;
  return count;
}

int32_t CheckDirection(GameState& state, int32_t column, int32_t row, int32_t dc, int32_t dr,
                       int32_t& examineSecondHalf) {
  examineSecondHalf = 0;
  int32_t endColumn = 0;
  int32_t endRow = 0;
  int32_t runColour = 0;
  int32_t count = 0;
  if (FindRunEnd(state, column, row, dc, dr, endColumn, endRow, runColour, count) == 0) return 0;

  state.bombColour = 0;
  // Counting back from the far end crosses the examined cell and goes on past it while the
  // pieces match, so this is the whole line on the axis that holds the far end.
  const int32_t length = ScanRun(state, endColumn, endRow, -dc, -dr, 0, runColour) + 1;
  if (length < 5) return 0;
  ScanRun(state, endColumn, endRow, -dc, -dr, 1, runColour);
  if (state.bombColour >= PIECE_COLOUR_FIRST && state.bombColour <= PIECE_COLOUR_LAST) {
    state.colourClearFlags[state.bombColour] = 1;
  }

  // The other half of the axis is worth a second look only for a wild ball or a bomb: a
  // coloured ball's line has just been measured whole, but a wild ball or bomb can join two
  // lines of different colours, one on each side, and the run above took the colour of only
  // one of them. The game looks only when the line found ends at the piece itself and its run
  // holds at most five cells; a longer run ending there keeps the other side unexamined.
  const int32_t piece = CellAt(state, column, row).piece;
  if (piece != PIECE_WILD && piece != PIECE_BOMB) return length;
  if (count > 5) return length;
  if (count != length) return length;
  examineSecondHalf = 1;
  return length;
}

int32_t CheckLines(GameState& state, int32_t column, int32_t row) {
  SetAllMarks(state, MARK_NONE);
  ClearColourFlags(state);

  int32_t total = 0;
  for (const auto& axis : AXES) {
    int32_t examineSecondHalf = 0;
    const int32_t n = CheckDirection(state, column, row, axis[0].dc, axis[0].dr, examineSecondHalf);
    total += n;
    // With nothing found on the first half the second is tried as well; for a coloured ball it
    // measures the same run again and finds nothing either.
    if (n == 0 || examineSecondHalf == 1) {
      int32_t unused = 0;
      total += CheckDirection(state, column, row, axis[1].dc, axis[1].dr, unused);
    }
  }
  AddLineScore(state, total);
  return total;
}
