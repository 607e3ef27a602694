// The game record: board, high scores, statistics, options, current game and scratch words.
#pragma once

#include <cstddef>
#include <cstdint>

// Piece codes stored in BoardCell::piece.
inline constexpr int32_t PIECE_EMPTY = 0;
inline constexpr int32_t PIECE_COLOUR_FIRST = 1;
inline constexpr int32_t PIECE_COLOUR_LAST = 7;
inline constexpr int32_t PIECE_WILD = 1000;
inline constexpr int32_t PIECE_BOMB = 1001;

// Values of BoardCell::mark.
inline constexpr int32_t MARK_NONE = 0;
inline constexpr int32_t MARK_SET = 1;
inline constexpr int32_t MARK_UNREACHED = 99;
inline constexpr int32_t MARK_OCCUPIED = -1;
// What NeighbourMark reports for a neighbour beyond the edge of the board.
inline constexpr int32_t MARK_OFF_BOARD = -2;

inline constexpr int32_t BOARD_SIZE = 9;     // columns and rows in play
inline constexpr int32_t BOARD_STRIDE = 10;  // slots per column in the cells array
inline constexpr int32_t HIGH_SCORE_ROWS = 10;
inline constexpr int32_t HIGH_SCORE_NAME_LENGTH = 32;  // code units, terminating null included
inline constexpr int32_t COLOUR_FLAG_COUNT = 9;

// A cell's rectangle in client pixels; the same four words as the device's RECT.
struct CellRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct BoardCell {
  int32_t piece;  // PIECE_EMPTY, a colour 1 to 7, PIECE_WILD or PIECE_BOMB
  CellRect rect;  // written by the layout at every start
  int32_t mark;   // scratch of spawning, line detection and path finding
};

struct HighScoreEntry {
  int32_t score;
  char16_t name[HIGH_SCORE_NAME_LENGTH];  // null-terminated, at most 31 characters
};

// The one record of the game. Its memory image is the saved format, byte for byte.
struct GameState {
  int32_t reserved0;
  BoardCell cells[BOARD_STRIDE * BOARD_STRIDE];  // slot (column, row) at column * 10 + row
  HighScoreEntry highScores[HIGH_SCORE_ROWS];    // best first
  int32_t gamesPlayed;
  int32_t totalScore;
  int32_t soundOn;
  int32_t animateMoves;
  int32_t level;
  int32_t selectionActive;
  int32_t selectedColumn;
  int32_t selectedRow;
  int32_t reserved1;
  int32_t score;
  int32_t colourClearFlags[COLOUR_FLAG_COUNT];
  int32_t bombColour;
};

// The route of a moving piece; lives beside the record, never saved.
struct MovePoint {
  int32_t column;
  int32_t row;
};

inline constexpr int32_t MOVE_PATH_CAPACITY = 81;

struct MovePath {
  int32_t active;
  int32_t step;
  MovePoint points[MOVE_PATH_CAPACITY];
  int32_t lastIndex;
};

// The saved format is little-endian with no padding; pin every offset.
static_assert(sizeof(BoardCell) == 24);
static_assert(offsetof(BoardCell, piece) == 0);
static_assert(offsetof(BoardCell, rect) == 4);
static_assert(offsetof(BoardCell, mark) == 20);
static_assert(sizeof(HighScoreEntry) == 68);
static_assert(offsetof(HighScoreEntry, score) == 0);
static_assert(offsetof(HighScoreEntry, name) == 4);
static_assert(sizeof(char16_t) == 2);
static_assert(offsetof(GameState, reserved0) == 0);
static_assert(offsetof(GameState, cells) == 4);
static_assert(offsetof(GameState, highScores) == 2404);
static_assert(offsetof(GameState, gamesPlayed) == 3084);
static_assert(offsetof(GameState, totalScore) == 3088);
static_assert(offsetof(GameState, soundOn) == 3092);
static_assert(offsetof(GameState, animateMoves) == 3096);
static_assert(offsetof(GameState, level) == 3100);
static_assert(offsetof(GameState, selectionActive) == 3104);
static_assert(offsetof(GameState, selectedColumn) == 3108);
static_assert(offsetof(GameState, selectedRow) == 3112);
static_assert(offsetof(GameState, reserved1) == 3116);
static_assert(offsetof(GameState, score) == 3120);
static_assert(offsetof(GameState, colourClearFlags) == 3124);
static_assert(offsetof(GameState, bombColour) == 3160);
static_assert(sizeof(GameState) == 3164);
static_assert(sizeof(MovePath) == 660);
static_assert(offsetof(MovePath, points) == 8);
static_assert(offsetof(MovePath, lastIndex) == 656);

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "The saved record is the memory image of GameState and needs a little-endian machine"
#endif

// The cell of (column, row); the caller has checked both lie on the board.
inline BoardCell& CellAt(GameState& state, int32_t column, int32_t row) {
  return state.cells[column * BOARD_STRIDE + row];
}
inline const BoardCell& CellAt(const GameState& state, int32_t column, int32_t row) {
  return state.cells[column * BOARD_STRIDE + row];
}
