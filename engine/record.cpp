// The record's housekeeping: defaults, new game, statistics, the board tests and the scratch words.
#include "engine/engine.h"

void ResetGameState(GameState& state) {
  // A new record starts from zeros: the reserved words, the slots outside the board, the cell
  // rectangles, the selected cell and bombColour are never written by the rules before use,
  // and zeros keep the saved image free of leftovers.
  state = GameState{};
  state.gamesPlayed = 0;
  state.totalScore = 0;
  state.animateMoves = 1;
  state.soundOn = 1;
  state.level = 1;
  ResetHighScores(state);
  NewGame(state);
}

void NewGame(GameState& state) {
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      BoardCell& cell = CellAt(state, column, row);
      cell.piece = PIECE_EMPTY;
      cell.mark = MARK_NONE;
    }
  }
  state.selectionActive = 0;
  state.reserved1 = 0;
  state.score = 0;
  state.level = 1;
  SpawnPieces(state);
}

void ResetStatistics(GameState& state) {
  state.gamesPlayed = 0;
  state.totalScore = 0;
}

int32_t IsBoardFull(const GameState& state) {
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(state, column, row).piece == PIECE_EMPTY) return 0;
    }
  }
  return 1;
}

int32_t IsOnBoard(int32_t column, int32_t row) {
  return (column >= 0 && column < BOARD_SIZE && row >= 0 && row < BOARD_SIZE) ? 1 : 0;
}

void SetAllMarks(GameState& state, int32_t value) {
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) CellAt(state, column, row).mark = value;
  }
  for (int32_t& flag : state.colourClearFlags) flag = 0;
}

void ClearColourFlags(GameState& state) {
  for (int32_t& flag : state.colourClearFlags) flag = 0;
  state.bombColour = 0;
}
