// The "FullBoardCounted" value beside "State": what it says of a full board, written by this
// game and missing from an older game's registry.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "storage/saved_state.h"
#include "tests/support/registry_helpers.h"
#include "tests/support/temp_data_home.h"

using namespace dravik_test;

namespace {

constexpr LPCWSTR kGameKey = u"Software\\Ostrel\\Dravik";

GameState FullBoard() {
  GameState state{};
  ResetGameState(state);
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      CellAt(state, column, row).piece = 1 + (column + 2 * row) % 7;
    }
  }
  state.score = 77;
  return state;
}

// This game writes 0 with every "State" (it never saves a game it has counted); anything
// else, a missing value first of all, is read as an older game's record, counted as it took it.
TEST(FullBoardCountedTest, SaysWhetherAFullBoardWasCountedAlready) {
  const struct {
    const char* what;
    std::function<void(HKEY key, const GameState& state)> store;
    int32_t counted;
    bool recordStored;
  } cases[] = {
      {"nothing stored", [](HKEY, const GameState&) {}, 1, false},
      {"saved by this game", [](HKEY, const GameState& state) { SaveGameState(state); }, 0, true},
      {"an older game's \"Version\" and \"State\" only",
       [](HKEY key, const GameState& state) {
         SetDword(key, u"Version", 6);
         const auto* bytes = reinterpret_cast<const BYTE*>(&state);
         SetBytes(key, u"State", REG_BINARY, std::vector<BYTE>(bytes, bytes + sizeof state));
       },
       1, true},
      {"a value of 1",
       [](HKEY key, const GameState& state) {
         SaveGameState(state);
         SetDword(key, u"FullBoardCounted", 1);
       },
       1, true},
      {"a value of 2 bytes",
       [](HKEY key, const GameState& state) {
         SaveGameState(state);
         SetBytes(key, u"FullBoardCounted", REG_DWORD, {0, 0});
       },
       1, true},
      // Only a REG_DWORD is read, as for "Shapes": four zero bytes of any other type are not
      // this game's 0.
      {"four zero bytes as binary",
       [](HKEY key, const GameState& state) {
         SaveGameState(state);
         SetBytes(key, u"FullBoardCounted", REG_BINARY, DwordBytes(0));
       },
       1, true},
      {"four zero bytes as a string",
       [](HKEY key, const GameState& state) {
         SaveGameState(state);
         SetBytes(key, u"FullBoardCounted", REG_SZ, DwordBytes(0));
       },
       1, true},
      {"four zero bytes of no type",
       [](HKEY key, const GameState& state) {
         SaveGameState(state);
         SetBytes(key, u"FullBoardCounted", REG_NONE, DwordBytes(0));
       },
       1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataHome home;
    HKEY key = OpenUserKey(kGameKey);
    const GameState full = FullBoard();
    c.store(key, full);
    RegCloseKey(key);
    EXPECT_EQ(LoadFullBoardCounted(), c.counted);
    // The record itself loads alike, with the value or without it.
    GameState loaded{};
    LoadGameState(loaded);
    EXPECT_EQ(IsBoardFull(loaded), c.recordStored ? 1 : 0);
    EXPECT_EQ(loaded.score, c.recordStored ? 77 : 0);
  }
}

// The value stands beside "Version" and "State"; the record is the same 3,164 bytes.
TEST(FullBoardCountedTest, IsAValueOfItsOwnBesideTheRecord) {
  TempDataHome home;
  SaveGameState(FullBoard());
  HKEY key = OpenUserKey(kGameKey);
  EXPECT_EQ(ReadValue(key, u"FullBoardCounted"), (StoredValue{REG_DWORD, DwordBytes(0)}));
  EXPECT_EQ(ReadValue(key, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
  const std::optional<StoredValue> state = ReadValue(key, u"State");
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(state->data.size(), 3164u);
  RegCloseKey(key);
}

}  // namespace
