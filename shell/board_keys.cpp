// The board by keys: the cursor keys, Space and Enter as a tap on the cursor's cell, Escape.
#include "shell/board_keys.h"

#include <initializer_list>

#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "shell/app_globals.h"
#include "shell/narration.h"

namespace {

constexpr int32_t kKeep = -1;  // the coordinate stays as it is
constexpr int32_t kLast = BOARD_SIZE - 1;
constexpr int32_t kCentre = BOARD_SIZE / 2;

// A cursor key: a step, or a column or row to jump to.
struct CursorKey {
  UINT key;
  int32_t columnStep;
  int32_t rowStep;
  int32_t column;  // kKeep, or the column to go to
  int32_t row;     // kKeep, or the row to go to
};
constexpr CursorKey kCursorKeys[] = {
    {VK_LEFT, -1, 0, kKeep, kKeep}, {VK_RIGHT, 1, 0, kKeep, kKeep}, {VK_UP, 0, -1, kKeep, kKeep},
    {VK_DOWN, 0, 1, kKeep, kKeep},  {VK_HOME, 0, 0, 0, kKeep},      {VK_END, 0, 0, kLast, kKeep},
    {VK_PRIOR, 0, 0, kKeep, 0},     {VK_NEXT, 0, 0, kKeep, kLast},
};

const CursorKey* CursorKeyOf(WPARAM key) {
  for (const CursorKey& row : kCursorKeys) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

int32_t Clamped(int32_t value) { return value < 0 ? 0 : (value > kLast ? kLast : value); }

// The cursor is drawn on the cell's edge, outside its inner rectangle: the whole cell repaints.
void RepaintCursorCell(HWND hwnd) {
  const CellRect& r = CellAt(*globals.gameState, globals.cursorColumn, globals.cursorRow).rect;
  const RECT rect{r.left, r.top, r.right, r.bottom};
  InvalidateRect(hwnd, &rect, FALSE);
}

// A board key during the grow animation ends it first, exactly as a tap does.
void EndGrowAsATapDoes(HWND hwnd) {
  if (globals.growActive == 0) return;
  InvalidateRect(hwnd, nullptr, FALSE);
  EndGrowAnimation(hwnd);
}

void MoveCursor(HWND hwnd, const CursorKey& move) {
  const GameState& state = *globals.gameState;
  int32_t column = globals.cursorColumn;
  int32_t row = globals.cursorRow;
  if (globals.cursorVisible == 0) {
    // It appears on the selected piece, or else in the board's centre, and the key moves it.
    const bool selected =
        state.selectionActive != 0 && IsOnBoard(state.selectedColumn, state.selectedRow) != 0;
    column = selected ? state.selectedColumn : kCentre;
    row = selected ? state.selectedRow : kCentre;
  }
  column = move.column != kKeep ? move.column : Clamped(column + move.columnStep);
  row = move.row != kKeep ? move.row : Clamped(row + move.rowStep);
  if (globals.cursorVisible != 0) {
    if (column == globals.cursorColumn && row == globals.cursorRow) {
      TellCursorCell(hwnd);  // at the edge: the cell is told again, so the player knows
      return;
    }
    RepaintCursorCell(hwnd);
  }
  globals.cursorVisible = 1;
  globals.cursorColumn = column;
  globals.cursorRow = row;
  RepaintCursorCell(hwnd);
  TellCursorCell(hwnd);
}

// Space and Enter: whatever a tap on the centre of the cursor's cell does, by the turn
// controller's own handler.
void TapCursorCell(HWND hwnd) {
  const CellRect& r = CellAt(*globals.gameState, globals.cursorColumn, globals.cursorRow).rect;
  const int32_t x = r.left + (r.right - r.left) / 2;
  const int32_t y = r.top + (r.bottom - r.top) / 2;
  OnLButtonDown(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Escape: the selection is dropped and its cell repainted, as a refused move leaves it.
void DropSelection(HWND hwnd) {
  GameState& state = *globals.gameState;
  if (state.selectionActive == 0) return;
  state.selectionActive = 0;
  const CellRect& r = CellAt(state, state.selectedColumn, state.selectedRow).rect;
  const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  InvalidateRect(hwnd, &inner, FALSE);
  TellSelectionDropped(hwnd);
}

bool NoModifierHeld() {
  for (UINT key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
    if ((GetKeyState(static_cast<int>(key)) & 0x8000) != 0) return false;
  }
  return true;
}

bool CursorShowsOnBoard() {
  return globals.cursorVisible != 0 && IsOnBoard(globals.cursorColumn, globals.cursorRow) != 0;
}

}  // namespace

LRESULT OnKeyDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (RunShortcut(hwnd, wParam, lParam)) return 0;
  // The reading keys (an addition) are letters without a modifier, which nothing else takes.
  if (globals.gameState != nullptr && NoModifierHeld() &&
      TellReading(hwnd, static_cast<UINT>(wParam))) {
    return 0;
  }
  const CursorKey* move = CursorKeyOf(wParam);
  const bool tap = (wParam == VK_SPACE || wParam == VK_RETURN) && CursorShowsOnBoard();
  const bool escape = wParam == VK_ESCAPE;
  if (globals.gameState == nullptr || (move == nullptr && !tap && !escape)) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (tap) {
    // The tap handler itself ignores a moving piece and ends a grow animation.
    TapCursorCell(hwnd);
    return 0;
  }
  if (globals.movePath.active != 0) return 0;  // ignored while a piece moves, as a tap is
  EndGrowAsATapDoes(hwnd);
  if (move != nullptr) {
    MoveCursor(hwnd, *move);
  } else {
    DropSelection(hwnd);
  }
  return 0;
}

LRESULT OnLButtonUp(HWND hwnd, UINT, WPARAM, LPARAM) {
  if (globals.cursorVisible == 0) return 0;
  globals.cursorVisible = 0;
  if (globals.gameState != nullptr && IsOnBoard(globals.cursorColumn, globals.cursorRow) != 0) {
    RepaintCursorCell(hwnd);
  }
  return 0;
}
