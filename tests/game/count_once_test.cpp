// A finished game is counted once whatever moment the window closes: within the last grow,
// under the end of the game's dialogs or box, with New pressed during the last grow, and a
// full board found at the next start; the record is compared after each run.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "resources/resource_ids.h"
#include "storage/saved_state.h"
#include "tests/support/play_support.h"

namespace play_test {
namespace {

// Before the last move: a full board but for (1, 0), (7, 8) and (8, 8). The move of (0, 0) to
// (1, 0) makes no line and the three pieces it brings fill the board.
const std::vector<std::string> kLastMove = {"*.*******", "*********", "*********",
                                            "*********", "*********", "*********",
                                            "*********", "*********", "*******.."};
const std::vector<SpawnedPiece> kFillingSpawn = {{1, 0, 0}, {3, 7, 8}, {4, 8, 8}};
// The same with a row of 2s at the bottom that the spawn's (4, 8) completes: the line check
// erases it (5 points) and the board is not full after all.
const std::vector<std::string> kLastMoveWithALine = {"*.*******", "*********", "*********",
                                                     "*********", "*********", "*********",
                                                     "*********", "*********", "2222.***."};
const std::vector<SpawnedPiece> kCompletingSpawn = {{1, 0, 0}, {2, 4, 8}, {4, 8, 8}};

// What the record says of the games counted.
struct Counted {
  int32_t gamesPlayed;
  int32_t totalScore;
  std::u16string topName;  // the best row of the table
  int32_t topScore;
  int32_t score;  // of the game on the board
  bool full;      // the board
};

void ExpectCounted(const GameState& state, const Counted& want) {
  EXPECT_EQ(state.gamesPlayed, want.gamesPlayed);
  EXPECT_EQ(state.totalScore, want.totalScore);
  EXPECT_EQ(std::u16string(state.highScores[0].name), want.topName);
  EXPECT_EQ(state.highScores[0].score, want.topScore);
  EXPECT_EQ(state.highScores[1].score, state.highScores[HIGH_SCORE_ROWS - 1].score)
      << "one row for one game";
  EXPECT_EQ(state.score, want.score);
  EXPECT_EQ(IsBoardFull(state), want.full ? 1 : 0);
}

class CountOnceTest : public PlayTest {
 public:
  // What a moment does after the last move: time passing, the New command.
  void Run(uint64_t ms) { session->RunFor(ms); }
  // One grow tick: the last grow is still under way.
  void IntoTheGrow() {
    Run(TIMER_GROW_INTERVAL);
    EXPECT_EQ(globals.growActive, 1);
    EXPECT_EQ(globals.lineCheckPending, 1);
  }
  void New() { SendMessageW(hwnd, WM_COMMAND, IDM_NEW, 0); }

 protected:
  // Starts on `record` with the answers below in the device's idle hook.
  void StartOn(const GameState& record, bool olderGame = false) {
    game_test::GameOptions options;
    options.savedRecord = record;
    options.savedByOlderGame = olderGame;
    options.realMessageBoxes = true;  // "Game Over" is a modal box that can be closed under
    session.reset();                  // its data folder goes before the next one is made
    session = std::make_unique<game_test::GameSession>(options);
    ASSERT_NE(globals.gameState, nullptr);
    hwnd = session->Window();
    Device().SetIdleHook([this] { Answer(); });
    session->Pump();
  }

  // Makes the last move of `rows` with its scripted spawn: the last grow begins.
  void LastMove(const std::vector<std::string>& rows, const std::vector<SpawnedPiece>& spawn) {
    ScriptSpawn(AfterMove(Board(rows), {0, 0}, {1, 0}), spawn);
    TapCell(0, 0);
    TapCell(1, 0);
    ASSERT_EQ(globals.growActive, 1);
  }

  // Closes the game as the desktop does and gives the record it saved.
  GameState CloseAndLoad() {
    session->Close();
    EXPECT_TRUE(session->Quit());
    EXPECT_EQ(session->ExitCode(), 0);
    EXPECT_EQ(LoadFullBoardCounted(), 0) << "a full board this game saves is still to count";
    std::optional<GameState> stored = game_test::GameSession::StoredRecord();
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(GameState{});
  }

  // The idle hook: the name entry gets "Pen" and Return, any other dialog or box Return; the
  // one captioned `closeAt` gets `typed` and then the window's close request.
  void Answer() {
    HWND active = GetActiveWindow();
    if (!closeAt.empty() && active != nullptr && active != globals.hwndMain) {
      WCHAR caption[80] = {};
      GetWindowTextW(active, caption, 80);
      if (caption == closeAt) {
        if (!typed.empty()) {
          Device().Type(typed);
          typed.clear();
        } else {
          Device().CloseRequest();
          closeAt.clear();
        }
        return;
      }
    }
    answerer.Answer(Device());
  }

  std::u16string closeAt;
  std::u16string typed;
  DialogAnswerer answerer;
};

struct Moment {
  const char* name;
  std::vector<std::string> board;           // the board saved before the run
  std::vector<SpawnedPiece> spawn;          // the last move's spawn; none: no move is made
  int32_t tenthRow;                         // the score of every row of the table
  bool olderGame;                           // saved by an older game, "Version" and "State" only
  std::u16string closeAt;                   // the dialog or box that the window closes under
  std::u16string typed;                     // typed there first
  std::function<void(CountOnceTest&)> act;  // after the last move, before the close
  Counted saved;                            // the record the run saves
  Counted next;                             // the record the next start and close save
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

// The game before: 3 games worth 1000 points, a score of 50 on the board.
GameState Before(const Moment& m) {
  GameState record = Board(m.board);
  record.animateMoves = 0;
  record.gamesPlayed = 3;
  record.totalScore = 1000;
  record.score = 50;
  for (HighScoreEntry& row : record.highScores) row.score = m.tenthRow;
  return record;
}

const std::vector<std::string> kFull = {"*********", "*********", "*********",
                                        "*********", "*********", "*********",
                                        "*********", "*********", "*********"};

const Moment kMoments[] = {
    {"ClosedWithinTheLastGrow",
     kLastMove,
     kFillingSpawn,
     0,
     false,
     u"",
     u"",
     [](CountOnceTest& t) { t.IntoTheGrow(); },
     {3, 1000, u"---", 0, 50, true},
     {4, 1050, u"Pen", 50, 0, false}},
    {"ClosedWithinTheLastGrowWhosePieceMakesALine",
     kLastMoveWithALine,
     kCompletingSpawn,
     0,
     false,
     u"",
     u"",
     [](CountOnceTest& t) { t.IntoTheGrow(); },
     {3, 1000, u"---", 0, 55, false},
     {3, 1000, u"---", 0, 55, false}},
    {"NewPressedDuringTheLastGrow",
     kLastMove,
     kFillingSpawn,
     0,
     false,
     u"",
     u"",
     [](CountOnceTest& t) {
       t.IntoTheGrow();
       t.New();
       t.Run(1000);  // the grow timer's next tick finds the grow stopped
     },
     {4, 1050, u"Pen", 50, 0, false},
     {4, 1050, u"Pen", 50, 0, false}},
    {"ClosedAtTheNameEntry",
     kLastMove,
     kFillingSpawn,
     0,
     false,
     u"Congratulations",
     u"Ana",
     [](CountOnceTest& t) { t.Run(1000); },
     {4, 1050, u"Ana", 50, 0, false},
     {4, 1050, u"Ana", 50, 0, false}},
    {"ClosedUnderHighScores",
     kLastMove,
     kFillingSpawn,
     0,
     false,
     u"High Scores",
     u"",
     [](CountOnceTest& t) { t.Run(1000); },
     {4, 1050, u"Pen", 50, 0, false},
     {4, 1050, u"Pen", 50, 0, false}},
    {"ClosedAtGameOver",
     kLastMove,
     kFillingSpawn,
     500,
     false,
     u"Dravik",
     u"",
     [](CountOnceTest& t) { t.Run(1000); },
     {4, 1050, u"---", 500, 0, false},
     {4, 1050, u"---", 500, 0, false}},
    {"AFullBoardThisGameSavedEndsAtTheStart",
     kFull,
     {},
     0,
     false,
     u"",
     u"",
     [](CountOnceTest&) {},
     {4, 1050, u"Pen", 50, 0, false},
     {4, 1050, u"Pen", 50, 0, false}},
    {"AFullBoardAnOlderGameSavedWasCountedByIt",
     kFull,
     {},
     0,
     true,
     u"",
     u"",
     [](CountOnceTest&) {},
     {3, 1000, u"---", 0, 0, false},
     {3, 1000, u"---", 0, 0, false}},
};

class MomentTest : public CountOnceTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(MomentTest, CountsTheGameOnce) {
  const Moment& m = GetParam();
  StartOn(Before(m), m.olderGame);
  closeAt = m.closeAt;
  typed = m.typed;
  if (!m.spawn.empty()) LastMove(m.board, m.spawn);
  m.act(*this);
  if (!m.closeAt.empty()) {
    EXPECT_TRUE(closeAt.empty()) << "the window was to close under that dialog or box";
    EXPECT_TRUE(session->Quit()) << "closed there, it has ended";
  }
  const GameState saved = CloseAndLoad();
  {
    SCOPED_TRACE("the record this run saved");
    ExpectCounted(saved, m.saved);
  }

  // The next start: a full board it finds is a game that ends now (name entry "Pen").
  closeAt.clear();
  StartOn(saved);
  const GameState next = CloseAndLoad();
  SCOPED_TRACE("the record the next start saved");
  ExpectCounted(next, m.next);
}

INSTANTIATE_TEST_SUITE_P(Moments, MomentTest, ::testing::ValuesIn(kMoments),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace play_test
