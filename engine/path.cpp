// Path finding: a flood of step distances over the marks, then the walk back to the moving piece.
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"

namespace {

inline constexpr int32_t DIRECTION_COUNT = 4;
// Distances reach at most 79 on a 9 by 9 board, so levels 0 to 79 are flooded.
inline constexpr int32_t FLOOD_LEVELS = 80;

// The walk back's guard: the box in the player's language, in English when the program has no
// string table (the rules on their own).
void ShowPathError() {
  WCHAR text[64];
  WCHAR caption[32];
  const HINSTANCE module = GetModuleHandleW(nullptr);
  if (LoadStringW(module, IDS_PATH_ERROR, text, 64) == 0) lstrcpyW(text, u"Error in computing path");
  if (LoadStringW(module, IDS_ERROR, caption, 32) == 0) lstrcpyW(caption, u"ERROR");
  MessageBoxW(nullptr, text, caption, MB_OK);
}

// The neighbour of (column, row) in direction 0 up, 1 down, 2 right, 3 left; false for another
// direction or for a neighbour beyond the range of a coordinate.
bool NeighbourOf(int32_t column, int32_t row, int32_t direction, int32_t& outColumn,
                 int32_t& outRow) {
  int64_t c = column;
  int64_t r = row;
  switch (direction) {
    case 0:
      --r;
      break;
    case 1:
      ++r;
      break;
    case 2:
      ++c;
      break;
    case 3:
      --c;
      break;
    default:
      return false;
  }
  constexpr int64_t low = std::numeric_limits<int32_t>::min();
  constexpr int64_t high = std::numeric_limits<int32_t>::max();
  if (c < low || c > high || r < low || r > high) {
    // Past the end of the coordinate's range is far off the board.
    outColumn = -1;
    outRow = -1;
    return true;
  }
  outColumn = static_cast<int32_t>(c);
  outRow = static_cast<int32_t>(r);
  return true;
}

}  // namespace

int32_t NeighbourMark(const GameState& state, int32_t column, int32_t row, int32_t direction) {
  int32_t c = 0;
  int32_t r = 0;
  if (!NeighbourOf(column, row, direction, c, r)) return 0;
  if (IsOnBoard(c, r) == 0) return MARK_OFF_BOARD;
  return CellAt(state, c, r).mark;
}

int32_t FindPath(GameState& state, MovePath& path, int32_t srcColumn, int32_t srcRow,
                 int32_t dstColumn, int32_t dstRow) {
  // The turn controller only asks for cells on the board; anything else has no route.
  if (IsOnBoard(srcColumn, srcRow) == 0 || IsOnBoard(dstColumn, dstRow) == 0) return 0;

  SetAllMarks(state, MARK_UNREACHED);
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      BoardCell& cell = CellAt(state, column, row);
      if (cell.piece != PIECE_EMPTY) cell.mark = MARK_OCCUPIED;
    }
  }
  CellAt(state, srcColumn, srcRow).mark = 0;

  // The flood keeps no queue: every level rescans the whole board, row by row, and gives each
  // neighbour still above the level the next distance. Only unreached cells (99) and cells
  // already at d + 1 are above d, so pieces (-1) and the edge (-2) are never overwritten.
  int32_t distance = -1;
  for (int32_t d = 0; d < FLOOD_LEVELS && distance < 0; ++d) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      for (int32_t column = 0; column < BOARD_SIZE; ++column) {
        if (CellAt(state, column, row).mark != d) continue;
        for (int32_t k = 0; k < DIRECTION_COUNT; ++k) {
          if (NeighbourMark(state, column, row, k) <= d) continue;
          int32_t c = 0;
          int32_t r = 0;
          NeighbourOf(column, row, k, c, r);
          CellAt(state, c, r).mark = d + 1;
        }
      }
    }
    // The target is recognised after its own level has been expanded; that adds marks only.
    if (CellAt(state, dstColumn, dstRow).mark == d) distance = d;
  }
  if (distance < 0) return 0;

  path.lastIndex = distance;
  path.points[distance] = MovePoint{dstColumn, dstRow};
  path.step = distance - 1;

  int32_t column = dstColumn;
  int32_t row = dstRow;
  int32_t wanted = distance - 1;
  int32_t k = 0;
  // A source equal to the target is found at distance 0 and has nothing to walk.
  while (wanted > -1) {
    if (NeighbourMark(state, column, row, k) == wanted) {
      NeighbourOf(column, row, k, column, row);
      --wanted;
      if (path.step >= 0 && path.step < MOVE_PATH_CAPACITY)
        path.points[path.step] = MovePoint{column, row};
      --path.step;
    }
    if (path.step < -1) ShowPathError();
    // The direction keeps rotating from one step to the next instead of starting again at 0:
    // this is the tie-break among the shortest routes, and it decides the cells a moving piece
    // passes through.
    k = (k + 1) % DIRECTION_COUNT;
  }
  path.step = 0;
  return 1;
}
