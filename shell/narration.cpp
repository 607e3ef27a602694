// The announcements of the board and of every turn, composed from the string table.
#include "shell/narration.h"

#include <string>

#include "engine/engine.h"
#include "platform/accessibility.h"
#include "platform/resources.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/layout.h"

namespace {

constexpr int kTextUnits = 1024;  // wsprintfW's whole output, with its null

bool Speaking() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) != 0 && on != FALSE;
}

std::u16string Text(unsigned id) {
  WCHAR text[kTextUnits] = {};
  LoadStringW(globals.hInstance, id, text, kTextUnits);
  return text;
}

// The string `id` with its %s and %d filled in from `args`.
template <typename... Args>
std::u16string Format(unsigned id, Args... args) {
  const std::u16string format = Text(id);
  WCHAR text[kTextUnits] = {};
  wsprintfW(text, format.c_str(), args...);
  return text;
}

// The names' table of this display: the portrait screen's modes show the small screens'
// pictures, so their pieces are called as those are.
int32_t Mode() {
  switch (globals.displayMode) {
    case DISPLAY_MODE_SMALL:
    case DISPLAY_MODE_PORTRAIT:
      return 1;
    case DISPLAY_MODE_GREY:
    case DISPLAY_MODE_PORTRAIT_GREY:
      return 2;
    default:
      return 0;
  }
}

// What a piece code is called on this display ("red ball", "star", "empty").
std::u16string PieceName(int32_t piece) {
  int32_t index = 0;
  if (piece >= PIECE_COLOUR_FIRST && piece <= PIECE_COLOUR_LAST) index = piece;
  if (piece == PIECE_WILD) index = 8;
  if (piece == PIECE_BOMB) index = 9;
  return Text(IDS_PIECE_FIRST + (index == 0 ? 0 : static_cast<unsigned>(10 * Mode() + index)));
}

// A line's colour on this display; any code but 1 to 7 is a line of wild balls and bombs.
std::u16string ColourName(int32_t piece) {
  const int32_t index = piece >= PIECE_COLOUR_FIRST && piece <= PIECE_COLOUR_LAST ? piece : 8;
  return Text(IDS_COLOUR_FIRST + static_cast<unsigned>(10 * Mode() + index));
}

std::u16string ColumnName(int32_t column) {
  return std::u16string(1, static_cast<char16_t>(u'A' + column));
}
std::u16string RowName(int32_t row) { return std::u16string(1, static_cast<char16_t>(u'1' + row)); }
std::u16string CellName(int32_t column, int32_t row) { return ColumnName(column) + RowName(row); }

std::u16string CellText(int32_t column, int32_t row) {
  const GameState& state = *globals.gameState;
  const int32_t piece = CellAt(state, column, row).piece;
  const bool selected = state.selectionActive != 0 && state.selectedColumn == column &&
                        state.selectedRow == row && piece != PIECE_EMPTY;
  return Format(selected ? IDS_CELL_SELECTED : IDS_CELL, CellName(column, row).c_str(),
                PieceName(piece).c_str());
}

void Join(std::u16string& list, const std::u16string& item) {
  if (!list.empty()) list += Text(IDS_LIST_SEPARATOR);
  list += item;
}

void Say(HWND hwnd, const std::u16string& text, UINT flags) {
  NotifyAnnouncementW(hwnd, text.c_str(), flags);
}

// The pieces that the marks show, with their cells, row by row.
std::u16string PiecesAt(const GameState& state, const SpawnList& spawns) {
  std::u16string list;
  for (int32_t i = 0; i < spawns.count; ++i) {
    const SpawnCell cell = spawns.cells[i];
    Join(list, Format(IDS_PIECE_AT, PieceName(CellAt(state, cell.column, cell.row).piece).c_str(),
                      CellName(cell.column, cell.row).c_str()));
  }
  return list;
}

// One row or column: the pieces on it by their letter or number, then the empty cells' count.
std::u16string LineText(bool row, int32_t index) {
  const GameState& state = *globals.gameState;
  std::u16string list;
  int32_t empty = 0;
  for (int32_t i = 0; i < BOARD_SIZE; ++i) {
    const int32_t column = row ? i : index;
    const int32_t line = row ? index : i;
    const int32_t piece = CellAt(state, column, line).piece;
    if (piece == PIECE_EMPTY) {
      ++empty;
      continue;
    }
    Join(list, Format(IDS_LINE_ITEM, (row ? ColumnName(i) : RowName(i)).c_str(),
                      PieceName(piece).c_str()));
  }
  if (empty > 0) Join(list, Format(IDS_EMPTY_COUNT, empty));
  return Format(row ? IDS_ROW : IDS_COLUMN, (row ? RowName(index) : ColumnName(index)).c_str(),
                list.c_str());
}

std::u16string BoardText() {
  const GameState& state = *globals.gameState;
  constexpr int32_t kKinds[] = {1, 2, 3, 4, 5, 6, 7, PIECE_WILD, PIECE_BOMB};
  std::u16string list;
  for (int32_t kind : kKinds) {
    int32_t count = 0;
    for (int32_t c = 0; c < BOARD_SIZE; ++c) {
      for (int32_t r = 0; r < BOARD_SIZE; ++r) count += CellAt(state, c, r).piece == kind ? 1 : 0;
    }
    if (count > 0) Join(list, Format(IDS_KIND_COUNT, PieceName(kind).c_str(), count));
  }
  int32_t empty = 0;
  for (int32_t c = 0; c < BOARD_SIZE; ++c) {
    for (int32_t r = 0; r < BOARD_SIZE; ++r) empty += CellAt(state, c, r).piece == 0 ? 1 : 0;
  }
  Join(list, Format(IDS_EMPTY_CELLS, empty));
  return Format(IDS_BOARD, list.c_str());
}

bool CursorOnBoard() {
  return globals.gameState != nullptr && IsOnBoard(globals.cursorColumn, globals.cursorRow) != 0;
}

}  // namespace

void TellCursorCell(HWND hwnd) {
  if (!Speaking() || !CursorOnBoard()) return;
  Say(hwnd, CellText(globals.cursorColumn, globals.cursorRow), ANNOUNCE_INTERRUPT);
}

void TellSelection(HWND hwnd, int32_t column, int32_t row) {
  if (!Speaking() || globals.gameState == nullptr) return;
  Say(hwnd, CellText(column, row), ANNOUNCE_INTERRUPT);
}

void TellSelectionDropped(HWND hwnd) {
  if (!Speaking()) return;
  Say(hwnd, Text(IDS_SELECTION_DROPPED), ANNOUNCE_INTERRUPT);
}

void TellRefusedMove(HWND hwnd, int32_t column, int32_t row) {
  if (!Speaking()) return;
  Say(hwnd, Format(IDS_MOVE_REFUSED, CellName(column, row).c_str()), ANNOUNCE_INTERRUPT);
}

void TellMove(HWND hwnd, int32_t piece, int32_t column, int32_t row) {
  if (!Speaking()) return;
  Say(hwnd, Format(IDS_MOVED, PieceName(piece).c_str(), CellName(column, row).c_str()),
      ANNOUNCE_INTERRUPT);
}

void TellLines(HWND hwnd, const GameState& state, int32_t scoreBefore) {
  if (!Speaking()) return;
  int32_t length = 0;
  int32_t colour = 0;
  for (int32_t r = 0; r < BOARD_SIZE; ++r) {
    for (int32_t c = 0; c < BOARD_SIZE; ++c) {
      const BoardCell& cell = CellAt(state, c, r);
      if (cell.mark == 0) continue;
      ++length;
      if (colour == 0 && cell.piece >= PIECE_COLOUR_FIRST && cell.piece <= PIECE_COLOUR_LAST) {
        colour = cell.piece;
      }
    }
  }
  const int32_t points =
      static_cast<int32_t>(static_cast<uint32_t>(state.score) - static_cast<uint32_t>(scoreBefore));
  std::u16string text =
      Format(IDS_LINE_ERASED, ColourName(colour).c_str(), length, points, state.score);
  for (int32_t code = PIECE_COLOUR_FIRST; code <= PIECE_COLOUR_LAST; ++code) {
    if (state.colourClearFlags[code] != 0) {
      Join(text, Format(IDS_BOMB_CLEARS, PieceName(code).c_str()));
    }
  }
  Say(hwnd, text, ANNOUNCE_QUEUE);
}

void TellSpawn(HWND hwnd, const GameState& state, const SpawnList& spawns) {
  if (!Speaking() || spawns.count == 0) return;
  Say(hwnd, Format(IDS_GREW, PiecesAt(state, spawns).c_str()), ANNOUNCE_QUEUE);
}

void TellBoardFull(HWND hwnd) {
  if (!Speaking()) return;
  Say(hwnd, Text(IDS_BOARD_FULL), ANNOUNCE_QUEUE);
}

void TellGameOver(HWND hwnd, int32_t score) {
  if (!Speaking()) return;
  Say(hwnd, Format(IDS_GAME_OVER, score), ANNOUNCE_QUEUE);
}

void TellNewGame(HWND hwnd, const GameState& state) {
  if (!Speaking()) return;
  SpawnList dealt{};
  for (int32_t r = 0; r < BOARD_SIZE; ++r) {
    for (int32_t c = 0; c < BOARD_SIZE; ++c) {
      if (CellAt(state, c, r).piece != PIECE_EMPTY) dealt.cells[dealt.count++] = SpawnCell{c, r};
    }
  }
  Say(hwnd, Format(IDS_NEW_GAME, PiecesAt(state, dealt).c_str()), ANNOUNCE_INTERRUPT);
}

bool TellReading(HWND hwnd, UINT key) {
  if (key != 'S' && key != 'R' && key != 'C' && key != 'B') return false;
  if (!Speaking() || globals.gameState == nullptr) return true;
  const GameState& state = *globals.gameState;
  // The cursor's row and column are those of its cell, or of the centre before it shows.
  const bool shown = globals.cursorVisible != 0 && CursorOnBoard();
  const int32_t column = shown ? globals.cursorColumn : BOARD_SIZE / 2;
  const int32_t row = shown ? globals.cursorRow : BOARD_SIZE / 2;
  std::u16string text;
  if (key == 'S') text = Format(IDS_SCORE, state.score, state.level);
  if (key == 'R') text = LineText(true, row);
  if (key == 'C') text = LineText(false, column);
  if (key == 'B') text = BoardText();
  Say(hwnd, text, ANNOUNCE_INTERRUPT);
  return true;
}
