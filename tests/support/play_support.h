// Helpers of the whole-game tests: crafted boards, scripted spawns, repaint areas, dialog answers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "platform/random.h"
#include "platform/window.h"
#include "shell/app_globals.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

namespace play_test {

using dravik_test::Cell;
using dravik_test::DrawOf;

// A board full of colours with no two equal neighbours in any of the four directions, so that
// no line can be made by accident: colour ((column + 2 * row) mod 7) + 1.
inline int32_t FillerColour(int32_t column, int32_t row) { return (column + 2 * row) % 7 + 1; }

// A record whose board is given as nine rows of nine signs (row 0 first, column 0 leftmost):
// a digit is that colour, W a wild ball, B a bomb, '.' empty and '*' the filler colour.
inline GameState Board(const std::vector<std::string>& rows) {
  GameState state = game_test::EmptyBoardRecord();
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    const std::string& signs = rows.at(static_cast<size_t>(row));
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      const char sign = signs.at(static_cast<size_t>(column));
      CellAt(state, column, row).piece =
          sign == '*' ? FillerColour(column, row) : dravik_test::PieceOf(sign);
    }
  }
  return state;
}

// One piece of a scripted spawn: its kind and the cell it lands on.
struct SpawnedPiece {
  int32_t piece;
  int32_t column;
  int32_t row;
};

// The random values that make SpawnPieces on `board` (the board as the spawn finds it) put
// `pieces` where they are listed, in order.
inline std::vector<uint32_t> SpawnDraws(const GameState& board,
                                        const std::vector<SpawnedPiece>& pieces) {
  std::vector<Cell> empty;
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      if (CellAt(board, column, row).piece == PIECE_EMPTY) empty.push_back({column, row});
    }
  }
  std::vector<uint32_t> draws;
  for (const SpawnedPiece& p : pieces) {
    const int32_t colour = p.piece >= 1 && p.piece <= 7 ? p.piece : 1;
    draws.push_back(DrawOf(colour));
    draws.push_back(DrawOf(p.piece == PIECE_WILD ? 1 : 50));  // below 15: a wild ball
    draws.push_back(DrawOf(p.piece == PIECE_BOMB ? 1 : 50));  // below 5: a bomb
    const auto at = std::find(empty.begin(), empty.end(), Cell{p.column, p.row});
    EXPECT_NE(at, empty.end()) << "a scripted spawn onto a cell that is not empty";
    draws.push_back(DrawOf(static_cast<int32_t>(at - empty.begin())));
  }
  return draws;
}

// The board after moving the piece of `from` to `to`, as the spawn that follows finds it.
inline GameState AfterMove(GameState board, Cell from, Cell to) {
  CellAt(board, to.column, to.row).piece = CellAt(board, from.column, from.row).piece;
  CellAt(board, from.column, from.row).piece = PIECE_EMPTY;
  return board;
}

// The whole and the inner rectangle of a cell of the live record.
inline RECT WholeCell(int32_t column, int32_t row) {
  const CellRect& r = CellAt(*globals.gameState, column, row).rect;
  return RECT{r.left, r.top, r.right, r.bottom};
}
inline RECT InnerCell(int32_t column, int32_t row) {
  const RECT r = WholeCell(column, row);
  return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

// The centre of a cell in client pixels, packed as WM_LBUTTONDOWN carries it.
inline LPARAM ClientPoint(int32_t x, int32_t y) {
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}
inline LPARAM CellPoint(int32_t column, int32_t row) {
  const RECT r = WholeCell(column, row);
  return ClientPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A point of the client area that lies in no cell (below the board, or in its far corner).
inline LPARAM OffBoardPoint(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const RECT last = WholeCell(BOARD_SIZE - 1, BOARD_SIZE - 1);
  if (client.bottom - 1 > last.bottom) return ClientPoint(last.left, client.bottom - 1);
  return ClientPoint(client.right - 1, client.bottom - 1);
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Describe(const RECT& r) {
  std::string text = "(";
  text.append(std::to_string(r.left)).append(", ").append(std::to_string(r.top)).append(", ");
  text.append(std::to_string(r.right)).append(", ").append(std::to_string(r.bottom)).append(")");
  return text;
}

// Whether the window's pending repaint asks for its background to be erased: the device is
// asked to erase it now, through a procedure put in front of the window's that counts the
// WM_ERASEBKGND it gets.
inline int erasesSeen = 0;
inline WNDPROC windowProcedure = nullptr;
inline LRESULT CountErases(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) ++erasesSeen;
  return CallWindowProcW(windowProcedure, hwnd, message, wParam, lParam);
}
inline bool ErasePending(HWND hwnd) {
  windowProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountErases)));
  erasesSeen = 0;
  RECT box{};
  GetUpdateRect(hwnd, &box, TRUE);
  SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(windowProcedure));
  return erasesSeen > 0;
}

// Checks the main window's pending repaint against the union of `expected` (nothing pending when
// it is empty), and that none of it erases the background. The device keeps one bounding
// rectangle per window, so this compares bounding boxes: an inner rectangle and a whole cell
// differ by a pixel on every side. Leaves the window valid.
inline void ExpectRepaintOf(HWND hwnd, const std::vector<RECT>& expected) {
  RECT box{};
  const BOOL any = GetUpdateRect(hwnd, &box, FALSE);
  EXPECT_FALSE(ErasePending(hwnd)) << "a repaint with the background erase on";
  if (expected.empty()) {
    EXPECT_FALSE(any) << "unexpected repaint of " << Describe(box);
  } else {
    RECT want = expected.front();
    for (const RECT& r : expected) {
      want.left = std::min(want.left, r.left);
      want.top = std::min(want.top, r.top);
      want.right = std::max(want.right, r.right);
      want.bottom = std::max(want.bottom, r.bottom);
    }
    EXPECT_TRUE(any);
    EXPECT_TRUE(SameRect(box, want))
        << "repaint box " << Describe(box) << ", wanted " << Describe(want);
  }
  ValidateRect(hwnd, nullptr);
}

// The whole client area of the main window.
inline RECT ClientArea(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return client;
}

// The dialog answerer of the whole-game tests (game_fixture.h).
using game_test::DialogAnswerer;

// A game on a fresh headless device started from a crafted record, with the handlers reached
// through the main window's procedure (SendMessageW) so that a test sees the repaint that each
// one asks for before anything paints.
class PlayTest : public ::testing::Test {
 protected:
  void Start(const GameState& record) {
    game_test::GameOptions options;
    options.savedRecord = record;
    session = std::make_unique<game_test::GameSession>(options);
    ASSERT_NE(globals.gameState, nullptr);
    hwnd = session->Window();
    session->Pump();
    ValidateRect(hwnd, nullptr);
  }

  GameState& Record() { return *globals.gameState; }
  platform::HeadlessDevice& Device() { return session->Device(); }

  // Makes the next spawn put `pieces` where listed; `board` is the board the spawn finds.
  void ScriptSpawn(const GameState& board, const std::vector<SpawnedPiece>& pieces) {
    SetRandomSource(game_test::ReplayedRandom(SpawnDraws(board, pieces)));
  }

  LRESULT Tap(LPARAM point) { return SendMessageW(hwnd, WM_LBUTTONDOWN, 0, point); }
  LRESULT TapCell(int32_t column, int32_t row) { return Tap(CellPoint(column, row)); }
  LRESULT Tick(UINT_PTR id) { return SendMessageW(hwnd, WM_TIMER, id, 0); }

  int32_t PieceAt(int32_t column, int32_t row) { return CellAt(Record(), column, row).piece; }

  // The board as nine rows of signs, in the notation of Board (filler colours shown as digits).
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      std::string signs;
      for (int32_t column = 0; column < BOARD_SIZE; ++column) {
        const int32_t piece = PieceAt(column, row);
        signs += piece == PIECE_EMPTY  ? '.'
                 : piece == PIECE_WILD ? 'W'
                 : piece == PIECE_BOMB ? 'B'
                                       : static_cast<char>('0' + piece);
      }
      rows.push_back(signs);
    }
    return rows;
  }

  // The sounds asked for since the start, by file name.
  std::vector<std::u16string> Sounds() { return Device().SoundsRequested(); }

  std::unique_ptr<game_test::GameSession> session;
  HWND hwnd = nullptr;
};

// Expands the '*' filler signs of `rows` to their colours' digits, to compare with Rows().
inline std::vector<std::string> Expanded(const std::vector<std::string>& rows) {
  std::vector<std::string> out = rows;
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      char& sign = out[static_cast<size_t>(row)][static_cast<size_t>(column)];
      if (sign == '*') sign = static_cast<char>('0' + FillerColour(column, row));
    }
  }
  return out;
}

inline constexpr char16_t kInvalidMoveSound[] = u"\\Windows\\Dravik_invalidmove.wav";
inline constexpr char16_t kEraseSound[] = u"\\Windows\\Dravik_erase.wav";
inline constexpr char16_t kBombSound[] = u"\\Windows\\Dravik_bomb.wav";
inline constexpr char16_t kHighScoreSound[] = u"\\Windows\\Dravik_highscore.wav";

}  // namespace play_test
