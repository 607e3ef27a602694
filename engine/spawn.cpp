// New pieces: the game's random draw in a range and the spawn onto empty cells.
#include <cassert>

#include "engine/engine.h"
#include "platform/random.h"

int32_t RandomInRange(int32_t lo, int32_t hi) {
  // Outside this range a draw could be rejected for ever.
  assert(-99 <= lo && lo <= hi && hi <= 100);
  for (;;) {
    // The device's value read as a signed word (a modular conversion), then a truncating
    // remainder with the sign of R: negative values give the candidates 100 to 299, of which
    // only 100 can pass.
    const int32_t r = static_cast<int32_t>(Random());
    const int32_t candidate = 100 - r % 200;
    if (lo <= candidate && candidate <= hi) return candidate;
  }
}

namespace {

inline constexpr int32_t CELL_COUNT = BOARD_SIZE * BOARD_SIZE;

// The cells that were empty when the spawn began, each with whether it has had a piece yet.
struct EmptyCells {
  int32_t column[CELL_COUNT];
  int32_t row[CELL_COUNT];
  bool used[CELL_COUNT];
  int32_t count;
};

// One new piece: colour, then the wild-ball and bomb draws; all three are always drawn.
int32_t DrawPieceKind() {
  int32_t kind = RandomInRange(1, 7);
  const int32_t a = RandomInRange(1, 100);
  if (a < 15) kind = PIECE_WILD;
  const int32_t b = RandomInRange(1, 100);
  if (b < 5) kind = PIECE_BOMB;
  return kind;
}

}  // namespace

void SpawnPieces(GameState& state) {
  SetAllMarks(state, MARK_NONE);

  EmptyCells empty;
  empty.count = 0;
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      if (CellAt(state, column, row).piece != PIECE_EMPTY) continue;
      empty.column[empty.count] = column;
      empty.row[empty.count] = row;
      empty.used[empty.count] = false;
      ++empty.count;
    }
  }

  // level + 2 pieces, 81 from level 79 on; worked out without adding to a loaded level that
  // may hold any value.
  int32_t n = state.level >= CELL_COUNT - 2 ? CELL_COUNT : state.level + 2;
  if (n > empty.count) n = empty.count;
  if (n <= 0) return;

  for (int32_t placed = 0; placed < n; ++placed) {
    const int32_t kind = DrawPieceKind();
    int32_t i = RandomInRange(0, empty.count - 1);
    while (empty.used[i]) i = RandomInRange(0, empty.count - 1);
    BoardCell& cell = CellAt(state, empty.column[i], empty.row[i]);
    cell.piece = kind;
    cell.mark = MARK_SET;
    empty.used[i] = true;
  }
}
