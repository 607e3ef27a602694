// The turn controller: taps, the move and grow animations, and the resolution of each move.
#include "engine/turn_controller.h"

#include "engine/engine.h"
#include "shell/app_globals.h"
#include "shell/narration.h"
#include "shell/sound_effects.h"

namespace {

// The whole rectangle of a cell, as the device's RECT.
RECT WholeRect(const BoardCell& cell) {
  return RECT{cell.rect.left, cell.rect.top, cell.rect.right, cell.rect.bottom};
}

// The cell's rectangle shrunk by one pixel on every side: what a selection or a step repaints.
RECT InnerRect(const BoardCell& cell) {
  return RECT{cell.rect.left + 1, cell.rect.top + 1, cell.rect.right - 1, cell.rect.bottom - 1};
}

void RepaintInner(HWND hwnd, const GameState& state, int32_t column, int32_t row) {
  const RECT rect = InnerRect(CellAt(state, column, row));
  InvalidateRect(hwnd, &rect, FALSE);
}

void RepaintWhole(HWND hwnd, const GameState& state, int32_t column, int32_t row) {
  const RECT rect = WholeRect(CellAt(state, column, row));
  InvalidateRect(hwnd, &rect, FALSE);
}

// Puts the selected piece on (column, row) at once and resolves the move there.
void MoveInstantly(HWND hwnd, GameState& state, int32_t column, int32_t row) {
  BoardCell& from = CellAt(state, state.selectedColumn, state.selectedRow);
  CellAt(state, column, row).piece = from.piece;
  from.piece = PIECE_EMPTY;
  RepaintInner(hwnd, state, column, row);
  RepaintInner(hwnd, state, state.selectedColumn, state.selectedRow);
  FinishMove(hwnd, column, row);
  state.selectionActive = 0;
}

// A tap on the empty cell (column, row) while a piece is selected: move it there or refuse.
void TapEmptyCell(HWND hwnd, GameState& state, int32_t column, int32_t row) {
  MovePath& path = globals.movePath;
  if (FindPath(state, path, state.selectedColumn, state.selectedRow, column, row) != 0) {
    TellMove(hwnd, CellAt(state, state.selectedColumn, state.selectedRow).piece, column, row);
    if (state.animateMoves != 0 && SetTimer(hwnd, TIMER_MOVE, TIMER_MOVE_INTERVAL, nullptr) != 0) {
      path.active = 1;
      state.selectionActive = 0;
    } else {
      // With no timer to walk the piece it moves at once, as an instant move does, rather than
      // leave a move running that no tick would ever end.
      MoveInstantly(hwnd, state, column, row);
    }
  } else {
    PlaySoundEffect(state, SOUND_INVALIDMOVE);
    state.selectionActive = 0;
    TellRefusedMove(hwnd, column, row);
  }
  RepaintInner(hwnd, state, state.selectedColumn, state.selectedRow);
}

// One tick of TIMER_MOVE: the moving piece one cell further, or the move resolved.
void MoveTick(HWND hwnd, GameState& state) {
  MovePath& path = globals.movePath;
  if (path.active == 0) {
    KillTimer(hwnd, TIMER_MOVE);
    return;
  }
  if (path.step == path.lastIndex) {
    path.active = 0;
    KillTimer(hwnd, TIMER_MOVE);
    const MovePoint target = path.points[path.lastIndex];
    FinishMove(hwnd, target.column, target.row);
    return;
  }
  const MovePoint a = path.points[path.step];
  const MovePoint b = path.points[path.step + 1];
  path.step += 1;
  BoardCell& from = CellAt(state, a.column, a.row);
  CellAt(state, b.column, b.row).piece = from.piece;
  from.piece = PIECE_EMPTY;
  RepaintInner(hwnd, state, a.column, a.row);
  RepaintInner(hwnd, state, b.column, b.row);
}

// One tick of TIMER_GROW: the next phase of the new pieces, or the end of the animation.
void GrowTick(HWND hwnd, const GameState& state) {
  SpawnList& spawns = globals.spawnList;
  if (globals.growActive == 0) {
    KillTimer(hwnd, TIMER_GROW);
    return;
  }
  if (spawns.phase == 0 || spawns.phase == 1) {
    spawns.phase += 1;
    for (int32_t i = 0; i < spawns.count; ++i) {
      RepaintWhole(hwnd, state, spawns.cells[i].column, spawns.cells[i].row);
    }
    return;
  }
  KillTimer(hwnd, TIMER_GROW);
  EndGrowAnimation(hwnd);
}

}  // namespace

int32_t HitTestCell(const GameState& state, int32_t x, int32_t y, int32_t& column, int32_t& row) {
  column = -1;
  row = -1;
  for (int32_t r = 0; r < BOARD_SIZE; ++r) {
    for (int32_t c = 0; c < BOARD_SIZE; ++c) {
      const CellRect& rect = CellAt(state, c, r).rect;
      if (rect.left <= x && x <= rect.right && rect.top <= y && y <= rect.bottom) {
        column = c;
        row = r;
        return 1;
      }
    }
  }
  return 0;
}

LRESULT OnLButtonDown(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
  GameState* state = globals.gameState;
  if (state == nullptr) return 0;
  if (globals.movePath.active != 0) return 0;
  if (globals.growActive != 0) {
    InvalidateRect(hwnd, nullptr, FALSE);
    EndGrowAnimation(hwnd);
  }
  const int32_t x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
  const int32_t y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
  int32_t column = -1;
  int32_t row = -1;
  if (HitTestCell(*state, x, y, column, row) == 0) return 0;
  const bool holdsPiece = CellAt(*state, column, row).piece != PIECE_EMPTY;
  if (state->selectionActive != 0) {
    if (holdsPiece) {
      RepaintInner(hwnd, *state, state->selectedColumn, state->selectedRow);
      state->selectedColumn = column;
      state->selectedRow = row;
      RepaintInner(hwnd, *state, column, row);
      TellSelection(hwnd, column, row);
    } else {
      TapEmptyCell(hwnd, *state, column, row);
    }
  } else if (holdsPiece) {
    state->selectedColumn = column;
    state->selectedRow = row;
    state->selectionActive = 1;
    RepaintInner(hwnd, *state, column, row);
    TellSelection(hwnd, column, row);
  }
  return 0;
}

LRESULT OnTimer(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  const UINT_PTR id = static_cast<UINT_PTR>(wParam);
  if (id != TIMER_MOVE && id != TIMER_GROW) return 0;
  GameState* state = globals.gameState;
  if (state == nullptr) {
    // No record, so nothing to animate: the timer has no business running.
    KillTimer(hwnd, id);
    return 0;
  }
  if (id == TIMER_MOVE) {
    MoveTick(hwnd, *state);
  } else {
    GrowTick(hwnd, *state);
  }
  return 0;
}

void FinishMove(HWND hwnd, int32_t column, int32_t row) {
  GameState* state = globals.gameState;
  if (state == nullptr) return;
  const int32_t scoreBefore = state->score;
  if (CheckLines(*state, column, row) >= 5) {
    RepaintMarkedCells(hwnd);
    TellLines(hwnd, *state, scoreBefore);
    EraseMarkedCells(*state);
    InvalidateRect(hwnd, &globals.rcScoreInvalidate, FALSE);
    return;
  }
  SpawnPieces(*state);
  RepaintMarkedCells(hwnd);
  SpawnList& spawns = globals.spawnList;
  spawns.count = 0;
  for (int32_t r = 0; r < BOARD_SIZE; ++r) {
    for (int32_t c = 0; c < BOARD_SIZE; ++c) {
      if (CellAt(*state, c, r).mark != 0) spawns.cells[spawns.count++] = SpawnCell{c, r};
    }
  }
  TellSpawn(hwnd, *state, spawns);
  globals.lineCheckPending = 1;
  spawns.phase = 0;
  globals.growActive = 1;
  const bool ticking = SetTimer(hwnd, TIMER_GROW, TIMER_GROW_INTERVAL, nullptr) != 0;
  SetAllMarks(*state, 0);
  // With no timer the new pieces show whole at once and get their line check now, instead of
  // leaving a grow animation that no tick would ever end.
  if (!ticking) EndGrowAnimation(hwnd);
}

void RepaintMarkedCells(HWND hwnd) {
  const GameState* state = globals.gameState;
  if (state == nullptr) return;
  bool colourCleared = false;
  for (int32_t c = 0; c < BOARD_SIZE; ++c) {
    for (int32_t r = 0; r < BOARD_SIZE; ++r) {
      const BoardCell& cell = CellAt(*state, c, r);
      const bool flagged =
          cell.piece >= 1 && cell.piece <= 8 && state->colourClearFlags[cell.piece] != 0;
      if (cell.mark != 0 || flagged) RepaintWhole(hwnd, *state, c, r);
      if (flagged) colourCleared = true;
    }
  }
  if (colourCleared) PlaySoundEffect(*state, SOUND_BOMB);
}

void RunPendingLineCheck(HWND hwnd) {
  GameState* state = globals.gameState;
  globals.growActive = 0;
  if (state == nullptr || globals.lineCheckPending == 0) {
    globals.lineCheckPending = 0;
    return;
  }
  globals.lineCheckPending = 0;
  const SpawnList& spawns = globals.spawnList;
  for (int32_t i = 0; i < spawns.count; ++i) {
    const int32_t scoreBefore = state->score;
    if (CheckLines(*state, spawns.cells[i].column, spawns.cells[i].row) >= 5) {
      InvalidateRect(hwnd, &globals.rcScoreInvalidate, FALSE);
      RepaintMarkedCells(hwnd);
      TellLines(hwnd, *state, scoreBefore);
      EraseMarkedCells(*state);
    }
  }
}

void FinishMoveAtOnce(HWND hwnd) {
  GameState* state = globals.gameState;
  if (state == nullptr) return;
  // The last tick clears the flag; a path holds at most 81 points, so at most 81 ticks.
  for (int32_t tick = 0; tick <= MOVE_PATH_CAPACITY && globals.movePath.active != 0; ++tick) {
    MoveTick(hwnd, *state);
  }
}

void EndGrowAnimation(HWND hwnd) {
  RunPendingLineCheck(hwnd);
  if (globals.gameState != nullptr && IsBoardFull(*globals.gameState) != 0) {
    TellBoardFull(hwnd);
    PostMessageW(hwnd, WM_GAMEOVER, 0, 0);
  }
}
