// The real game replayed from scripts and seeds: each player has a fresh data folder and
// runtime folder, the script "replay.txt" and the screenshots in its own folder, where the
// game runs; the same seed and script give the same record and screens, by taps or by keys.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/record.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch.h"

namespace {

using test_support::Outcome;
using test_support::Run;

class Player {
 public:
  Player() {
    std::filesystem::create_directory(Data());
    std::filesystem::create_directory(Runtime());
    std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all);
  }

  Outcome Play(const std::string& script, uint64_t seed,
               const std::vector<std::string>& options = {}) {
    test_support::WriteFile(Folder() / "replay.txt", script);
    std::vector<std::string> arguments{"--seed", std::to_string(seed)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(DRAVIK_PROGRAM, arguments,
               {{"XDG_DATA_HOME", Data().string()},
                {"XDG_RUNTIME_DIR", Runtime().string()},
                {"XDG_CACHE_HOME", (Folder() / "cache").string()},
                {"HOME", Folder().string()},
                {"DRAVIK_SCRIPT", "replay.txt"}},
               Folder());
  }

  std::filesystem::path Folder() const { return root_.Path(); }
  std::filesystem::path Data() const { return Folder() / "data"; }
  std::filesystem::path Runtime() const { return Folder() / "run"; }
  std::filesystem::path Hive() const { return Data() / "dravik" / "registry.reg"; }
  std::string HiveText() const { return test_support::ReadFile(Hive()); }
  std::string File(const std::string& name) const {
    return test_support::ReadFile(Folder() / name);
  }

  // The record saved in the registry's "State" value; false when there is none.
  bool Record(GameState& state) const {
    const std::string hive = HiveText();
    const std::string marker = "\"State\"=hex:";
    size_t at = hive.find(marker);
    if (at == std::string::npos) return false;
    std::vector<uint8_t> bytes;
    std::string pair;
    bool continued = false;  // a line that ends in a backslash goes on on the next
    for (at += marker.size(); at < hive.size(); ++at) {
      const char c = hive[at];
      if (c == '\\') {
        continued = true;
      } else if (c == '\n') {
        if (!continued) break;
        continued = false;
      } else if (std::isxdigit(static_cast<unsigned char>(c)) != 0) {
        pair.push_back(c);
        if (pair.size() == 2) {
          bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
          pair.clear();
        }
      }
    }
    if (bytes.size() != sizeof state) return false;
    std::memcpy(&state, bytes.data(), sizeof state);
    return true;
  }

 private:
  test_support::TempFolder root_{"dravik-replay"};
};

constexpr uint64_t kSeed = 20261222;

struct Cell {
  int column = -1;
  int row = -1;
};

bool SameBoard(const GameState& a, const GameState& b) {
  for (int column = 0; column < BOARD_SIZE; ++column) {
    for (int row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(a, column, row).piece != CellAt(b, column, row).piece) return false;
    }
  }
  return true;
}

// The first cell (by columns) that holds a ball, or is empty.
Cell FirstCell(const GameState& state, bool ball) {
  for (int column = 0; column < BOARD_SIZE; ++column) {
    for (int row = 0; row < BOARD_SIZE; ++row) {
      if ((CellAt(state, column, row).piece != PIECE_EMPTY) == ball) return Cell{column, row};
    }
  }
  return Cell{};
}

// "tap X Y" at the middle of a cell. The main window covers the screen from its top left
// corner, so the record's client pixels are screen pixels.
std::string TapLine(const GameState& state, Cell cell) {
  const CellRect& rect = CellAt(state, cell.column, cell.row).rect;
  return "tap " + std::to_string((rect.left + rect.right) / 2) + " " +
         std::to_string((rect.top + rect.bottom) / 2) + "\n";
}

// The board the seed deals, as saved by a game closed at once.
GameState DealtBoard(uint64_t seed) {
  Player player;
  GameState state{};
  Outcome outcome = player.Play("close\n", seed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_TRUE(player.Record(state)) << player.HiveText();
  return state;
}

TEST(Replay, TheSameSeedAndScriptGiveTheSameRecordAndScreen) {
  const std::string script = "wait 500\nshot board.png\nclose\n";
  Player first, second, other;
  for (Player* player : {&first, &second}) {
    Outcome outcome = player->Play(script, kSeed);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
  }
  EXPECT_NE(first.HiveText().find("\"State\"=hex:"), std::string::npos) << first.HiveText();
  EXPECT_EQ(first.HiveText(), second.HiveText());
  EXPECT_EQ(first.File("board.png").rfind("\x89PNG", 0), 0u);
  EXPECT_TRUE(first.File("board.png") == second.File("board.png"));

  ASSERT_EQ(other.Play(script, kSeed + 1).exitCode, 0);
  GameState dealt{}, otherDealt{};
  ASSERT_TRUE(first.Record(dealt));
  ASSERT_TRUE(other.Record(otherDealt));
  EXPECT_FALSE(SameBoard(dealt, otherDealt)) << "another seed deals another board";
}

TEST(Replay, TappingABallAndAnEmptyCellMovesTheBallTheSameWayEachTime) {
  const GameState dealt = DealtBoard(kSeed);
  const Cell ball = FirstCell(dealt, true);
  const Cell empty = FirstCell(dealt, false);
  ASSERT_GE(ball.column, 0);
  ASSERT_GE(empty.column, 0);
  const std::string script = TapLine(dealt, ball) + "wait 100\n" + TapLine(dealt, empty) +
                             "wait 5000  # the ball travels, new balls grow\nshot moved.png\n";
  Player first, second;
  for (Player* player : {&first, &second}) {
    Outcome outcome = player->Play(script, kSeed);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;  // closed by the device once idle
  }
  GameState moved{};
  ASSERT_TRUE(first.Record(moved)) << first.HiveText();
  EXPECT_FALSE(SameBoard(dealt, moved));
  EXPECT_EQ(CellAt(moved, empty.column, empty.row).piece,
            CellAt(dealt, ball.column, ball.row).piece);
  EXPECT_EQ(first.HiveText(), second.HiveText());
  EXPECT_FALSE(first.File("moved.png").empty());
  EXPECT_TRUE(first.File("moved.png") == second.File("moved.png"));
}

TEST(Replay, CloseEndsTheGameWithItsRecordSavedAndNothingAfterItPlays) {
  const GameState dealt = DealtBoard(kSeed);
  const std::string script = "shot missing/board.png\nclose\n" +
                             TapLine(dealt, FirstCell(dealt, true)) +
                             TapLine(dealt, FirstCell(dealt, false)) + "wait 5000\n";
  Player player;
  Outcome outcome = player.Play(script, kSeed);
  EXPECT_EQ(outcome.exitCode, 0);
  // The shot that cannot be written is told, and the game goes on to the close.
  EXPECT_EQ(outcome.err,
            "dravik: script line 1: cannot write the screen to \"missing/board.png\"\n");
  GameState saved{};
  ASSERT_TRUE(player.Record(saved)) << player.HiveText();
  EXPECT_TRUE(SameBoard(dealt, saved));
}

// Seed 42 deals a black ball at (5, 2); the tap on (0, 0) sends it seven cells. Closed 120 ms
// on, by the desktop's close request or by Ctrl+Q, the game saves the move as it ends when
// left to play on: the ball on (0, 0) and the three new pieces grown, byte for byte.
TEST(Replay, AMoveUnderWayAtTheCloseIsSavedAsItEnds) {
  const std::string move = "tap 236 148\ntap 36 68\n";
  Player finished;
  ASSERT_EQ(finished.Play(move + "wait 3000\nclose\n", 42).exitCode, 0);
  GameState played{};
  ASSERT_TRUE(finished.Record(played)) << finished.HiveText();
  EXPECT_EQ(CellAt(played, 0, 0).piece, 7);
  EXPECT_EQ(CellAt(played, 5, 2).piece, PIECE_EMPTY);
  for (const char* close : {"close", "key ctrl+q"}) {
    SCOPED_TRACE(close);
    Player player;
    Outcome outcome = player.Play(move + "wait 120\n" + close + "\n", 42);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(player.HiveText(), finished.HiveText());
  }
}

TEST(Replay, KeysReachTheMenuAndTheDialogItOpens) {
  // Game, Options (the fourth item), then the first box, "Sound effects", turned off.
  Player player;
  Outcome outcome = player.Play(
      "key alt+g\nkey down\nkey down\nkey down\nkey enter\nkey space\nkey enter\nclose\n", kSeed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  GameState saved{};
  ASSERT_TRUE(player.Record(saved)) << player.HiveText();
  EXPECT_EQ(saved.soundOn, 0);
  EXPECT_EQ(saved.animateMoves, 1);
}

TEST(Replay, ABadScriptExitsWithTwoAndWritesNoRegistry) {
  Player player;
  Outcome outcome = player.Play("wait 100\ntap 10 10\nshot board.jpg\nclose\n", kSeed);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.err, "dravik: script line 3: \"shot\": \"board.jpg\" does not end in .png\n");
  EXPECT_FALSE(std::filesystem::exists(player.Hive()));
  EXPECT_TRUE(std::filesystem::is_empty(player.Runtime()));  // not even the game's lock
}

// Puts `state` in the player's registry as a saved game ("Version" 6 and "State"), as the
// game writes it, before the player's first start.
void SaveForPlayer(const Player& player, const GameState& state) {
  std::string text =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:00000006\n"
      "\"State\"=hex:";
  const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < sizeof state; ++i) {
    if (i > 0) text += (i % 25 == 0) ? ",\\\n  " : ",";
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  text += "\n";
  std::filesystem::create_directories(player.Data() / "dravik");
  test_support::WriteFile(player.Hive(), text);
}

// A player at the keys: the lines that walk the board cursor to a cell. The first cursor key
// shows the cursor (on the selected piece or the centre) and moves it; Home and Page Up then
// put it at (0, 0) whatever that start was.
class KeyPlayer {
 public:
  std::string To(Cell cell) {
    std::string lines;
    if (!shown_) {
      lines = "key home\nkey pageup\n";
      shown_ = true;
      at_ = Cell{0, 0};
    }
    for (; at_.column < cell.column; ++at_.column) lines += "key right\n";
    for (; at_.column > cell.column; --at_.column) lines += "key left\n";
    for (; at_.row < cell.row; ++at_.row) lines += "key down\n";
    for (; at_.row > cell.row; --at_.row) lines += "key up\n";
    return lines;
  }
  // Space (or Enter) on the cell: what a tap there does.
  std::string Tap(Cell cell, bool enter = false) {
    return To(cell) + (enter ? "key enter\n" : "key space\n");
  }

 private:
  bool shown_ = false;
  Cell at_;
};

// A small board to play on: the ball at (0, 0) is shut in by its neighbours, so a move from
// it is refused; the 5 at (6, 2) completes a line of five in row 8 at (6, 8).
GameState KeyGameStart() {
  GameState state = DealtBoard(kSeed);
  for (int column = 0; column < BOARD_SIZE; ++column) {
    for (int row = 0; row < BOARD_SIZE; ++row) CellAt(state, column, row).piece = PIECE_EMPTY;
  }
  CellAt(state, 0, 0).piece = 1;
  CellAt(state, 1, 0).piece = 2;
  CellAt(state, 0, 1).piece = 3;
  CellAt(state, 4, 4).piece = 4;
  CellAt(state, 6, 2).piece = 5;
  for (int column = 2; column <= 5; ++column) CellAt(state, column, 8).piece = 5;
  state.selectionActive = 0;
  state.score = 0;
  state.animateMoves = 1;
  return state;
}

// The same game played by taps and by keys from the same saved game and seed: both records.
struct TwoGames {
  GameState byTap{};
  GameState byKey{};
};
TwoGames PlayBoth(const GameState& start, const std::string& taps, const std::string& keys) {
  Player tapper, typist;
  SaveForPlayer(tapper, start);
  SaveForPlayer(typist, start);
  const Outcome tapped = tapper.Play(taps + "close\n", kSeed);
  const Outcome typed = typist.Play(keys + "close\n", kSeed);
  EXPECT_EQ(tapped.exitCode, 0) << tapped.err;
  EXPECT_EQ(typed.exitCode, 0) << typed.err;
  TwoGames games;
  EXPECT_TRUE(tapper.Record(games.byTap));
  EXPECT_TRUE(typist.Record(games.byKey));
  EXPECT_TRUE(tapper.HiveText() == typist.HiveText()) << "the same registry";
  return games;
}

TEST(Replay, AWholeGameByKeysEndsInTheSameRecordAsTheSameGameByTaps) {
  const GameState start = KeyGameStart();
  const Cell shutIn{0, 0}, corner{8, 8}, centre{4, 4}, neighbour{1, 0}, five{6, 2};
  const Cell firstTarget{4, 7}, lineEnd{6, 8};
  // The taps: a refused move, a selection taken over, a move (new pieces grow), a move that
  // makes a line.
  std::string taps = TapLine(start, shutIn) + TapLine(start, corner) + TapLine(start, centre) +
                     TapLine(start, neighbour) + TapLine(start, centre) +
                     TapLine(start, firstTarget) + "wait 2000\n" + TapLine(start, five) +
                     TapLine(start, lineEnd) + "wait 2000\n";
  // The same by keys, one statement a step: the cursor's walk depends on where the step
  // before left it. Enter and Space take turns.
  KeyPlayer keys;
  std::string byKeys = keys.Tap(shutIn);
  byKeys += keys.Tap(corner, true);
  byKeys += keys.Tap(centre);
  byKeys += keys.Tap(neighbour, true);
  // Escape drops the selection: the Space on an empty cell that follows moves nothing
  // (without it, the piece at (1, 0) would go there).
  byKeys += "key escape\n";
  byKeys += keys.Tap(firstTarget);
  byKeys += keys.Tap(centre);
  byKeys += keys.Tap(firstTarget);
  byKeys += "key space  # ignored while the ball moves, as a tap is\nwait 2000\n";
  byKeys += keys.Tap(five, true);
  byKeys += keys.Tap(lineEnd);
  byKeys += "wait 2000\n";

  const TwoGames first = PlayBoth(start, taps, byKeys);
  // The moves were made: the line of five in row 8 scored and is gone, the 4 is on its way.
  EXPECT_EQ(first.byTap.score, 5);
  EXPECT_EQ(CellAt(first.byTap, firstTarget.column, firstTarget.row).piece, 4);
  EXPECT_EQ(CellAt(first.byTap, centre.column, centre.row).piece, PIECE_EMPTY);
  EXPECT_EQ(CellAt(first.byTap, lineEnd.column, lineEnd.row).piece, PIECE_EMPTY);
  EXPECT_EQ(CellAt(first.byTap, neighbour.column, neighbour.row).piece, 2);
  EXPECT_EQ(std::memcmp(&first.byTap, &first.byKey, sizeof(GameState)), 0) << "the same record";

  // Then New (the menu's title and its first item; Ctrl+N): the 5 points abandoned are a
  // high score, so the name entry and then High Scores come up, answered alike. Then a move
  // on the new board.
  const std::string answers = "wait 100\ntype Ada\nkey enter\nwait 100\nkey enter\nwait 500\n";
  taps += "tap 24 12\nwait 100\ntap 40 37\n" + answers;
  byKeys += "key ctrl+n\n" + answers;
  const TwoGames renewed = PlayBoth(start, taps, byKeys);
  ASSERT_EQ(renewed.byTap.gamesPlayed, start.gamesPlayed + 1);
  ASSERT_EQ(renewed.byTap.totalScore, start.totalScore + 5);
  ASSERT_EQ(renewed.byTap.highScores[0].score, 5);
  ASSERT_EQ(renewed.byTap.highScores[0].name[0], u'A');
  const GameState& dealt = renewed.byTap;
  const Cell ball = FirstCell(dealt, true);
  Cell empty{8, 8};
  ASSERT_GE(ball.column, 0);
  ASSERT_EQ(CellAt(dealt, empty.column, empty.row).piece, PIECE_EMPTY) << "pick another cell";
  taps += TapLine(dealt, ball) + TapLine(dealt, empty) + "wait 2000\n";
  byKeys += keys.Tap(ball);
  byKeys += keys.Tap(empty, true);
  byKeys += "wait 2000\n";
  const TwoGames last = PlayBoth(start, taps, byKeys);
  EXPECT_EQ(CellAt(last.byTap, empty.column, empty.row).piece,
            CellAt(dealt, ball.column, ball.row).piece);
  EXPECT_EQ(std::memcmp(&last.byTap, &last.byKey, sizeof(GameState)), 0) << "the same record";
}

TEST(Replay, TheCursorShowsOnTheReplayedScreenInEveryMode) {
  const struct {
    const char* name;
    std::vector<std::string> options;
  } modes[] = {
      {"cursor-640x480", {}},
      {"cursor-640x240", {"--screen", "640x240"}},
      {"cursor-640x240-grey", {"--screen", "640x240", "--depth", "4"}},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.name);
    Player plain, keyed;
    for (Player* p : {&plain, &keyed}) SaveForPlayer(*p, KeyGameStart());
    const std::string shot = std::string(m.name) + ".png";
    ASSERT_EQ(plain.Play("shot " + shot + "\nclose\n", kSeed, m.options).exitCode, 0);
    ASSERT_EQ(
        keyed.Play("key up\nkey right\nshot " + shot + "\nclose\n", kSeed, m.options).exitCode, 0);
    EXPECT_FALSE(plain.File(shot) == keyed.File(shot)) << "the cursor shows";
    // Kept beside the test for a look.
    test_support::WriteFile(
        std::filesystem::path(DRAVIK_PROGRAM).parent_path() / ("replay-" + shot), keyed.File(shot));
    GameState a{}, b{};
    ASSERT_TRUE(plain.Record(a));
    ASSERT_TRUE(keyed.Record(b));
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "the cursor is not in the record";
  }
}

// The shots a script writes, in its order.
std::vector<std::string> ShotsOf(const std::string& script) {
  std::vector<std::string> shots;
  size_t at = 0;
  while ((at = script.find("\nshot ", at)) != std::string::npos) {
    at += 6;
    shots.push_back(script.substr(at, script.find_first_of(" \n", at) - at));
  }
  return shots;
}

// The upright phone's game, every command by taps, at each depth: the portrait board at 30, 40,
// each tap reaching what it aims at (the moves, the menus, the dialogs' caption OK, the Options
// check box), every screen the same at a second run; the shots kept beside the test.
TEST(Replay, APortraitGameByTapsPlaysTheSameAtEveryDepth) {
  const std::string script = test_support::ReadFile(DRAVIK_PORTRAIT_REPLAY);
  const std::vector<std::string> shots = ShotsOf("\n" + script);
  ASSERT_GE(shots.size(), 10u);
  for (const char* depth : {"16", "4", "8", "1"}) {
    SCOPED_TRACE(std::string("depth ") + depth);
    const std::vector<std::string> options{"--screen", "240x320", "--depth", depth};
    Player first, second;
    for (Player* player : {&first, &second}) {
      const Outcome outcome = player->Play(script, 42, options);
      ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    }
    std::string previous;
    for (const std::string& shot : shots) {
      SCOPED_TRACE(shot);
      const std::string picture = first.File(shot);
      ASSERT_FALSE(picture.empty());
      EXPECT_TRUE(picture == second.File(shot)) << "the second run showed another screen";
      EXPECT_FALSE(picture == previous) << "the tap before it changed nothing";
      previous = picture;
      test_support::WriteFile(std::filesystem::path(DRAVIK_PROGRAM).parent_path() /
                                  ("replay-portrait-" + std::string(depth) + "-" + shot),
                              picture);
    }
    GameState state{};
    ASSERT_TRUE(first.Record(state));
    const CellRect& corner = CellAt(state, 0, 0).rect;
    EXPECT_EQ(corner.left, 30);
    EXPECT_EQ(corner.top, 40);
    EXPECT_EQ(CellAt(state, 8, 8).rect.right, 210);
    EXPECT_EQ(CellAt(state, 8, 8).rect.bottom, 220);
    EXPECT_EQ(state.gamesPlayed, 1) << "the New button counted the game it ended";
    EXPECT_NE(first.HiveText().find("\"Shapes\"=dword:00000001"), std::string::npos)
        << "the Options dialog's third check box was ticked and OK tapped";
  }
}

}  // namespace
