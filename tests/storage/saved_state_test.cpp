// Loading and saving the record: first run, stored values that are not a valid record, damaged
// and interrupted files, a game in progress carried over, and selections that cannot be used.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "storage/saved_state.h"
#include "tests/support/registry_helpers.h"
#include "tests/support/temp_data_home.h"

using namespace dravik_test;

namespace {

constexpr LPCWSTR kGameKey = u"Software\\Ostrel\\Dravik";

std::vector<BYTE> BytesOf(const GameState& state) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&state);
  return std::vector<BYTE>(bytes, bytes + sizeof state);
}

// A record as it arrives from the allocator: anything at all.
GameState Garbage() {
  GameState state;
  std::memset(&state, 0xA5, sizeof state);
  return state;
}

// A game in progress with everything the player owns set away from the defaults.
GameState GameInProgress() {
  GameState state{};
  ResetGameState(state);
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      CellAt(state, column, row).piece =
          (column * 3 + row) % 11 == 0 ? PIECE_EMPTY : 1 + (column + row) % 7;
    }
  }
  CellAt(state, 2, 5).piece = PIECE_WILD;
  CellAt(state, 8, 8).piece = PIECE_BOMB;
  state.score = 1234;
  state.level = 3;
  state.selectionActive = 1;
  state.selectedColumn = 2;
  state.selectedRow = 5;
  state.soundOn = 0;
  state.animateMoves = 0;
  state.gamesPlayed = 17;
  state.totalScore = 9876;
  state.score = 1234;
  const char16_t* names[] = {u"Mira", u"Zo\u00eb", u"Ostrel \U0001F3B2"};
  for (int32_t i = 0; i < 3; ++i) {
    state.highScores[i].score = 3000 - 1000 * i;
    std::memset(state.highScores[i].name, 0, sizeof state.highScores[i].name);
    std::u16string_view name(names[i]);
    std::copy(name.begin(), name.end(), state.highScores[i].name);
  }
  state.reserved0 = 0x11223344;
  state.cells[95].piece = 77;  // a slot off the board is kept as it is
  return state;
}

// What ResetGameState leaves, checked field by field (its pieces are random).
void ExpectDefaults(const GameState& state) {
  EXPECT_EQ(state.gamesPlayed, 0);
  EXPECT_EQ(state.totalScore, 0);
  EXPECT_EQ(state.soundOn, 1);
  EXPECT_EQ(state.animateMoves, 1);
  EXPECT_EQ(state.level, 1);
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.selectionActive, 0);
  EXPECT_EQ(state.reserved0, 0);
  for (const HighScoreEntry& row : state.highScores) {
    EXPECT_EQ(row.score, 0);
    EXPECT_EQ(std::u16string(row.name), u"---");
  }
  int pieces = 0;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row)
      pieces += CellAt(state, column, row).piece != PIECE_EMPTY;
  }
  EXPECT_EQ(pieces, 3);
}

class SavedStateTest : public ::testing::Test {
 protected:
  // Writes the values straight into the registry, as an earlier run would have left them.
  void Store(std::optional<StoredValue> version, std::optional<StoredValue> state) {
    HKEY key = OpenUserKey(kGameKey);
    if (version) {
      EXPECT_EQ(SetBytes(key, u"Version", version->type, version->data), ERROR_SUCCESS);
    }
    if (state) {
      EXPECT_EQ(SetBytes(key, u"State", state->type, state->data), ERROR_SUCCESS);
    }
    RegCloseKey(key);
  }

  std::optional<StoredValue> Stored(LPCWSTR name) {
    HKEY key = OpenUserKey(kGameKey);
    std::optional<StoredValue> value = ReadValue(key, name);
    RegCloseKey(key);
    return value;
  }

  // Saving `state` leaves Version 6 and exactly its bytes.
  void ExpectSaved(const GameState& state) {
    EXPECT_EQ(Stored(u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
    EXPECT_EQ(Stored(u"State"), (StoredValue{REG_BINARY, BytesOf(state)}));
  }

  TempDataHome home;
};

TEST_F(SavedStateTest, FirstRunCreatesTheKeyAndTakesTheDefaults) {
  GameState state = Garbage();
  LoadGameState(state);
  ExpectDefaults(state);
  EXPECT_NE(home.ReadHive().find("[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]"),
            std::string::npos);
  EXPECT_EQ(Stored(u"Version"), std::nullopt);

  SaveGameState(state);
  ExpectSaved(state);
}

TEST_F(SavedStateTest, GameInProgressContinuesAtTheNextStart) {
  const GameState saved = GameInProgress();
  SaveGameState(saved);
  ExpectSaved(saved);

  GameState loaded = Garbage();
  LoadGameState(loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
}

// A save the registry refuses is said on standard error, with what was lost and why, and
// the last saved record stays.
TEST_F(SavedStateTest, ASaveThatFailsSaysWhatWasNotSavedAndWhy) {
  const GameState earlier = GameInProgress();
  GameState later = earlier;
  later.score += 5;
  struct Case {
    const char* what;
    std::function<void()> breakIt;  // makes the next save fail
    std::function<void()> mendIt;   // undoes breakIt
    const char* step;               // what the message says failed
  };
  struct rlimit limits {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
  const Case cases[] = {
      {"the data folder's place is taken by a file",
       [&] {
         std::filesystem::rename(home.Folder(), home.Root() / "moved");
         TempDataHome::WriteFile(home.Folder(), "not a folder");
       },
       [&] {
         std::filesystem::remove(home.Folder());
         std::filesystem::rename(home.Root() / "moved", home.Folder());
       },
       "registry key cannot be opened"},
      {"files may not grow as large as the record (as on a full disk)",
       [&] {
         // No room for a hive holding the record; the signal such a write raises is
         // ignored, so the write fails with an error as on a full disk.
         std::signal(SIGXFSZ, SIG_IGN);
         struct rlimit small = limits;
         small.rlim_cur = 4096;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &limits);
         std::signal(SIGXFSZ, SIG_DFL);
       },
       "cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveGameState(earlier);
    c.breakIt();
    testing::internal::CaptureStderr();
    SaveGameState(later);
    const std::string said = testing::internal::GetCapturedStderr();
    c.mendIt();
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_NE(said.find(c.step), std::string::npos) << said;
    EXPECT_NE(said.find("high scores"), std::string::npos) << said;
    ExpectSaved(earlier);
  }
  testing::internal::CaptureStderr();
  SaveGameState(later);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a save that works says nothing";
  ExpectSaved(later);
}

// The two values are written in turn whatever the first write gave: here "Version" is refused
// (the file, still holding a far larger "State" of an earlier game, may not grow as large as
// it already is, as on a full disk) and "State" then goes in, shrinking the file. One message
// names the first step that failed.
TEST_F(SavedStateTest, AStateIsStillWrittenWhenItsVersionWasRefused) {
  const GameState later = GameInProgress();
  Store(StoredValue{REG_DWORD, DwordBytes(6)},
        StoredValue{REG_BINARY, std::vector<BYTE>(60000, 7)});
  struct rlimit limits {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = limits;
  small.rlim_cur = 60000;  // the file as it is does not fit, one holding the record does
  setrlimit(RLIMIT_FSIZE, &small);
  testing::internal::CaptureStderr();
  SaveGameState(later);
  const std::string said = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &limits);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_NE(said.find("\"Version\" cannot be written"), std::string::npos) << said;
  EXPECT_EQ(said.find("not saved"), said.rfind("not saved")) << "one message: " << said;
  EXPECT_EQ(Stored(u"State"), (StoredValue{REG_BINARY, BytesOf(later)})) << "written in turn";
  EXPECT_EQ(Stored(u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
}

// A hive filled to its size limit (here by another key) cannot take the record's "Version"
// beside what it holds. Refusing would lose every save from then on: the file is kept aside
// byte for byte, as a damaged one is, and the save writes a fresh hive with both values.
TEST_F(SavedStateTest, AHiveTooFullToTakeTheRecordIsKeptAsideAndAFreshOneSaved) {
  const GameState earlier = GameInProgress();
  GameState later = earlier;
  later.score += 5;
  Store(std::nullopt, StoredValue{REG_BINARY, BytesOf(earlier)});
  HKEY filler = OpenUserKey(u"Software\\Ostrel\\Filler");
  // The largest filler the hive takes: the last accepted write is the one that stays.
  size_t taken = 0, refused = size_t{1} << 20;
  while (refused - taken > 1) {
    const size_t size = (taken + refused) / 2;
    if (SetBytes(filler, u"Filler", REG_BINARY, std::vector<BYTE>(size, 0x5A)) == ERROR_SUCCESS) {
      taken = size;
    } else {
      refused = size;
    }
  }
  RegCloseKey(filler);
  ASSERT_GT(taken, 0u);
  std::filesystem::remove(home.Hive().string() + ".bad");
  const std::string full = home.ReadHive();

  testing::internal::CaptureStderr();
  SaveGameState(later);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("not saved"), std::string::npos) << said;
  EXPECT_NE(said.find("too large"), std::string::npos) << said;
  ExpectSaved(later);
  EXPECT_TRUE(TempDataHome::ReadFile(home.Hive().string() + ".bad") == full)
      << "kept byte for byte";
  GameState loaded = Garbage();
  LoadGameState(loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(later));
}

// A hive just under the size limit made of many tiny keys loads (reading it is linear in its
// size), and the save that follows succeeds although the hive written back would pass the
// limit: the file is kept aside and a fresh one holds the record.
TEST_F(SavedStateTest, AHiveOfManyTinyKeysLoadsAndTheNextSaveSucceeds) {
  const GameState saved = GameInProgress();
  SaveGameState(saved);
  std::string text = home.ReadHive();
  for (size_t key = 0; text.size() < (size_t{1} << 20) - 16; ++key) {
    char line[32];
    std::snprintf(line, sizeof line, "[k%zx]\n", key);
    text += line;
  }
  home.WriteHive(text);

  GameState loaded = Garbage();
  LoadGameState(loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
  GameState later = loaded;
  later.score += 5;
  testing::internal::CaptureStderr();
  SaveGameState(later);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("not saved"), std::string::npos) << said;
  ExpectSaved(later);
  EXPECT_TRUE(TempDataHome::ReadFile(home.Hive().string() + ".bad") == text)
      << "kept byte for byte";
}

TEST_F(SavedStateTest, StoredValuesThatAreNoValidRecordGiveTheDefaults) {
  const std::vector<BYTE> record = BytesOf(GameInProgress());
  std::vector<BYTE> shorter(record.begin(), record.end() - 1);
  std::vector<BYTE> longer = record;
  longer.push_back(0);
  struct Case {
    const char* what;
    std::optional<StoredValue> version;
    std::optional<StoredValue> state;
  };
  const std::vector<Case> cases = {
      {"version 5", StoredValue{REG_DWORD, DwordBytes(5)}, StoredValue{REG_BINARY, record}},
      {"version 6 without State", StoredValue{REG_DWORD, DwordBytes(6)}, std::nullopt},
      {"State without Version", std::nullopt, StoredValue{REG_BINARY, record}},
      {"a State one byte short", StoredValue{REG_DWORD, DwordBytes(6)},
       StoredValue{REG_BINARY, shorter}},
      {"an empty State", StoredValue{REG_DWORD, DwordBytes(6)}, StoredValue{REG_BINARY, {}}},
      {"a State one byte long", StoredValue{REG_DWORD, DwordBytes(6)},
       StoredValue{REG_BINARY, longer}},
      {"a Version too long to read", StoredValue{REG_DWORD, {6, 0, 0, 0, 0}},
       StoredValue{REG_BINARY, record}},
      {"a Version of 6 in its low word only", StoredValue{REG_DWORD, {6, 0, 1, 0}},
       StoredValue{REG_BINARY, record}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::filesystem::remove(home.Hive());
    Store(test.version, test.state);
    GameState state = Garbage();
    LoadGameState(state);
    ExpectDefaults(state);
    SaveGameState(state);
    ExpectSaved(state);
  }
}

// Leaves `pattern` in the stack that the next calls use, as earlier calls leave their values.
[[gnu::noinline]] void LeaveOnTheStack(uint32_t pattern) {
  volatile uint32_t words[16384];
  for (volatile uint32_t& word : words) word = pattern;
}

// A "Version" shorter than its 4 bytes is read over a word cleared first: it reads as its own
// bytes, the missing high ones 0, whatever the stack held. No bytes at all is no 6, even over
// a stack of 6s; a 6 of one to three bytes is a 6, even over a stack of other bytes.
TEST_F(SavedStateTest, AShortVersionReadsAsItsOwnBytesWhateverTheStackHeld) {
  const GameState saved = GameInProgress();
  const struct {
    const char* what;
    std::vector<BYTE> version;
    bool loads;
  } cases[] = {
      {"no bytes", {}, false},
      {"one byte of 6", {6}, true},
      {"two bytes of 6", {6, 0}, true},
      {"three bytes of 6", {6, 0, 0}, true},
      {"one byte of 0", {0}, false},
      {"three bytes of 0", {0, 0, 0}, false},
      {"6 in the second byte", {0, 6}, false},
  };
  for (const auto& c : cases) {
    for (const uint32_t stray : {6u, 0xFFFFFFFFu, 0x06060606u}) {
      SCOPED_TRACE(testing::Message() << c.what << " over a stack of " << std::hex << stray);
      std::filesystem::remove(home.Hive());
      Store(StoredValue{REG_DWORD, c.version}, StoredValue{REG_BINARY, BytesOf(saved)});
      GameState loaded = Garbage();
      testing::internal::CaptureStderr();  // the warning of a file kept aside
      LeaveOnTheStack(stray);
      LoadGameState(loaded);
      testing::internal::GetCapturedStderr();
      if (c.loads) {
        EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
      } else {
        ExpectDefaults(loaded);
      }
    }
  }
}

// A file that reads well but holds no record the game can load (a copy cut short, a line lost
// or doubled, an older or newer game's file) still holds the player's names and scores: it is
// kept aside byte for byte, as a damaged file is, before the save replaces it, and a later one
// never replaces the first one kept.
TEST_F(SavedStateTest, AFileWithAnUnusableRecordIsKeptAsideBeforeTheSaveReplacesIt) {
  SaveGameState(GameInProgress());
  const std::string whole = home.ReadHive();
  const size_t lastContinued = whole.rfind("\\\n");
  const size_t middleLine = whole.find("\\\n", whole.find("\"State\"") + 1500) + 2;
  const size_t middleLineEnd = whole.find('\n', middleLine) + 1;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"State cut in the middle of its last line", whole.substr(0, lastContinued + 12),
       "bytes, not 3164"},
      {"a line of State doubled",
       whole.substr(0, middleLineEnd) + whole.substr(middleLine, middleLineEnd - middleLine) +
           whole.substr(middleLineEnd),
       "3189 bytes, not 3164"},
      {"State removed by a later line", whole + "\"State\"=-\n", "has no \"State\""},
      {"an older game's file", replaced("dword:00000006", "dword:00000005"), "is 5, not 6"},
      {"a newer game's file", replaced("dword:00000006", "dword:00000007"), "is 7, not 6"},
  };
  for (size_t start = 0; start < cases.size(); ++start) {
    const Case& test = cases[start];
    SCOPED_TRACE(test.what);
    home.WriteHive(test.text);
    GameState state = Garbage();
    testing::internal::CaptureStderr();
    LoadGameState(state);
    const std::string warning = testing::internal::GetCapturedStderr();
    ExpectDefaults(state);
    const std::string aside =
        home.Hive().string() + ".bad" + (start == 0 ? "" : "." + std::to_string(start));
    EXPECT_NE(warning.find("moved to " + aside + ","), std::string::npos) << warning;
    EXPECT_NE(warning.find(test.reason), std::string::npos) << warning;
    SaveGameState(state);
    ExpectSaved(state);
    EXPECT_EQ(TempDataHome::ReadFile(aside), test.text) << "kept byte for byte";
  }
  EXPECT_EQ(TempDataHome::ReadFile(home.Hive().string() + ".bad"), cases[0].text);

  // A key with neither value (a run that ended before its first save) holds nothing to keep.
  home.WriteHive("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\n");
  std::filesystem::remove(home.Hive().string() + ".bad");
  GameState state = Garbage();
  LoadGameState(state);
  ExpectDefaults(state);
  EXPECT_FALSE(std::filesystem::exists(home.Hive().string() + ".bad"));
}

// When no place is free to keep such a file, the save at the end does not replace it either.
TEST_F(SavedStateTest, AFileWithAnUnusableRecordThatCannotBeKeptAsideIsNeverReplaced) {
  SaveGameState(GameInProgress());
  std::string older = home.ReadHive();
  older.replace(older.find("dword:00000006"), 14, "dword:00000005");
  home.WriteHive(older);
  TempDataHome::WriteFile(home.Folder() / "registry.reg.bad" / "inside", "x");
  for (int kept = 1; kept < 10; ++kept) {
    TempDataHome::WriteFile(home.Folder() / ("registry.reg.bad." + std::to_string(kept)) / "inside",
                            "x");
  }
  GameState state = Garbage();
  testing::internal::CaptureStderr();
  LoadGameState(state);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("left untouched"), std::string::npos);
  ExpectDefaults(state);
  testing::internal::CaptureStderr();
  SaveGameState(state);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
  EXPECT_EQ(home.ReadHive(), older);
}

TEST_F(SavedStateTest, DamagedHiveGivesTheDefaultsAndIsKeptAside) {
  const std::string damaged =
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:zz\n";
  home.WriteHive(damaged);
  GameState state = Garbage();
  testing::internal::CaptureStderr();
  LoadGameState(state);
  testing::internal::GetCapturedStderr();
  ExpectDefaults(state);
  EXPECT_EQ(TempDataHome::ReadFile(home.Hive().string() + ".bad"), damaged);
  SaveGameState(state);
  ExpectSaved(state);
}

TEST_F(SavedStateTest, FileCutOffMidWriteGivesTheDefaults) {
  SaveGameState(GameInProgress());
  const std::string whole = home.ReadHive();
  // Cut in the middle of a line, at the end of a line, and right after a continuation mark.
  const size_t middle = whole.find("\"State\"") + 1500;
  const size_t lineEnd = whole.find('\n', middle);
  const std::vector<size_t> cuts = {middle, lineEnd, lineEnd + 1, whole.rfind("\\\n") + 1};
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    home.WriteHive(whole.substr(0, cut));
    std::filesystem::remove(home.Hive().string() + ".bad");
    GameState state = Garbage();
    testing::internal::CaptureStderr();
    LoadGameState(state);
    testing::internal::GetCapturedStderr();
    ExpectDefaults(state);
  }
}

TEST_F(SavedStateTest, LeftoverOfAnInterruptedSaveDoesNotHideTheLastGoodOne) {
  const GameState saved = GameInProgress();
  SaveGameState(saved);
  const std::string whole = home.ReadHive();
  TempDataHome::WriteFile(home.Folder() / "registry.reg.tmp-q1w2e3",
                          whole.substr(0, whole.size() / 3));
  GameState loaded = Garbage();
  LoadGameState(loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
}

TEST_F(SavedStateTest, SelectionThatNamesNoPieceOnTheBoardIsDropped) {
  struct Case {
    int32_t column;
    int32_t row;
    bool kept;
  };
  GameState base = GameInProgress();
  CellAt(base, 4, 4).piece = PIECE_EMPTY;
  CellAt(base, 0, 0).piece = 3;
  CellAt(base, 8, 8).piece = PIECE_BOMB;
  const std::vector<Case> cases = {
      {0, 0, true},   {8, 8, true},        {4, 4, false},
      {9, 0, false},  {0, 9, false},       {-1, 3, false},
      {3, -1, false}, {1000000, 2, false}, {INT32_MIN, INT32_MIN, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.column << ", " << test.row);
    GameState saved = base;
    saved.selectionActive = 1;
    saved.selectedColumn = test.column;
    saved.selectedRow = test.row;
    SaveGameState(saved);
    GameState loaded = Garbage();
    LoadGameState(loaded);
    EXPECT_EQ(loaded.selectionActive, test.kept ? 1 : 0);
    // Only the flag changes; everything else is taken as stored.
    loaded.selectionActive = saved.selectionActive;
    EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
  }

  // Without a selection the stored cell is not looked at.
  GameState saved = base;
  saved.selectionActive = 0;
  saved.selectedColumn = -7;
  saved.selectedRow = 99;
  SaveGameState(saved);
  GameState loaded = Garbage();
  LoadGameState(loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
}

TEST_F(SavedStateTest, ValuesTheGameNeverStoresAreKeptAsStored) {
  GameState saved = GameInProgress();
  CellAt(saved, 1, 1).piece = 55;
  saved.level = -3;
  saved.selectionActive = 7;
  saved.selectedColumn = 1;
  saved.selectedRow = 1;
  for (char16_t& unit : saved.highScores[9].name) unit = u'x';
  SaveGameState(saved);
  GameState loaded = Garbage();
  LoadGameState(loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(saved));
}

TEST_F(SavedStateTest, WithoutAReachableKeyLoadTakesTheDefaultsAndSaveWritesNothing) {
  TempDataHome::WriteFile(home.Folder(), "not a folder");
  GameState state = Garbage();
  LoadGameState(state);
  ExpectDefaults(state);
  SaveGameState(state);
  EXPECT_EQ(TempDataHome::ReadFile(home.Folder()), "not a folder");
}

}  // namespace
