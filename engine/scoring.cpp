// Scoring a finished line check and clearing the marked cells and the colours bombs have flagged.
#include "engine/engine.h"
#include "shell/sound_effects.h"

namespace {

// The points for lines of `total` cells together (total is 5 or more).
int32_t LinePoints(int32_t total) {
  switch (total) {
    case 5:
      return 5;
    case 6:
      return 7;
    case 7:
      return 10;
    default:
      break;
  }
  const uint32_t factor = total <= 10 ? 2u : (total <= 15 ? 3u : 4u);
  // Any total a caller passes multiplies without overflow.
  return static_cast<int32_t>(factor * static_cast<uint32_t>(total));
}

}  // namespace

void AddLineScore(GameState& state, int32_t total) {
  if (total < 5) return;
  state.score = AddWithWrap(state.score, LinePoints(total));
  state.level = state.score / 500 + 1;
}

void EraseMarkedCells(GameState& state) {
  bool clearedByColour = false;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      BoardCell& cell = CellAt(state, column, row);
      // The line members go first, so only pieces of a flagged colour outside the lines count
      // as cleared by colour.
      if (cell.mark == MARK_SET) cell.piece = PIECE_EMPTY;
      if (cell.piece >= 1 && cell.piece < COLOUR_FLAG_COUNT &&
          state.colourClearFlags[cell.piece] != 0) {
        cell.piece = PIECE_EMPTY;
        clearedByColour = true;
      }
      cell.mark = MARK_NONE;
    }
  }
  // A bomb that cleared pieces has had its own sound already, with the repaint before this.
  if (!clearedByColour) PlaySoundEffect(state, SOUND_ERASE);
}
