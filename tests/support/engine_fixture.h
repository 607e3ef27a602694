// Shared fixture of the rule tests: a fresh record, a replayed random source, board builders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace dravik_test {

// The source value that makes RandomInRange produce v (for -99 <= v <= 100).
constexpr uint32_t DrawOf(int32_t v) { return static_cast<uint32_t>(100 - v); }

struct Placed {
  int32_t column;
  int32_t row;
  int32_t piece;
};

struct Cell {
  int32_t column;
  int32_t row;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "(" << cell.column << ", " << cell.row << ")";
}

// The piece of one sign: a digit is that colour, W a wild ball, B a bomb, anything else empty.
inline int32_t PieceOf(char sign) {
  if (sign >= '1' && sign <= '7') return sign - '0';
  if (sign == 'W') return PIECE_WILD;
  if (sign == 'B') return PIECE_BOMB;
  return PIECE_EMPTY;
}

// Puts the nine signs of `signs` into `row`, column 0 first.
inline void PlaceRow(GameState& state, int32_t row, const std::string& signs) {
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    CellAt(state, column, row).piece = PieceOf(signs.at(static_cast<size_t>(column)));
  }
}

// Every used cell whose mark is `mark`, column by column.
inline std::vector<Cell> CellsMarked(const GameState& state, int32_t mark) {
  std::vector<Cell> cells;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(state, column, row).mark == mark) cells.push_back({column, row});
    }
  }
  return cells;
}

// Every used cell that holds a piece, column by column.
inline std::vector<Cell> OccupiedCells(const GameState& state) {
  std::vector<Cell> cells;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(state, column, row).piece != PIECE_EMPTY) cells.push_back({column, row});
    }
  }
  return cells;
}

class EngineTest : public ::testing::Test {
 protected:
  // The record lives on the heap so that the address sanitizer sees a read past its end.
  void SetUp() override { state = std::make_unique<GameState>(); }

  void TearDown() override {
    SetRandomSource({});
    platform::SetSoundSink({});
    platform::SetMessageBoxHandler(nullptr);
  }

  // Makes Random return `values` in order. Past their end the test fails and the source cycles
  // through 0 to 199, which every range accepts sooner or later, so nothing hangs.
  void Replay(std::vector<uint32_t> values) {
    replayed = std::move(values);
    randomCalls = 0;
    SetRandomSource([this]() -> uint32_t {
      const size_t index = static_cast<size_t>(randomCalls++);
      if (index < replayed.size()) return replayed[index];
      ADD_FAILURE() << "random source read past its " << replayed.size() << " replayed values";
      return static_cast<uint32_t>(index % 200);
    });
  }

  // Makes Random a fixed xorshift sequence from `seed`, counting the calls.
  void Seeded(uint32_t seed) {
    generator = seed == 0 ? 1u : seed;
    randomCalls = 0;
    SetRandomSource([this]() -> uint32_t {
      ++randomCalls;
      generator ^= generator << 13;
      generator ^= generator >> 17;
      generator ^= generator << 5;
      return generator;
    });
  }

  // Records every sound request.
  void ListenToSounds() {
    platform::SetSoundSink([this](const std::u16string& path, UINT) { sounds.push_back(path); });
  }

  std::unique_ptr<GameState> state;
  std::vector<uint32_t> replayed;
  int32_t randomCalls = 0;
  uint32_t generator = 1;
  std::vector<std::u16string> sounds;
};

}  // namespace dravik_test
