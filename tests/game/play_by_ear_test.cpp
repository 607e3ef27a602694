// A whole game played by ear: a player that hears only the announcements (never the screen or
// the record) reads the board row by row, chooses each move from what it was told, and makes
// it by keys; the same moves made by taps end in the same record.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/core/utf.h"
#include "platform/random.h"
#include "tests/support/game_fixture.h"
#include "tests/support/play_support.h"

namespace play_test {
namespace {

// What the listener knows of a cell: a piece name as it was told, or "" for an empty cell.
using HeardBoard = std::vector<std::vector<std::string>>;  // [row][column]

struct Move {
  Cell from;
  Cell to;
};

// The player: it keys the device and listens to what the device was asked to say.
class Listener {
 public:
  explicit Listener(game_test::GameSession& session) : session_(session) {}

  // Presses `key` and returns what was told because of it (after the game has run `ms`).
  std::vector<std::string> Press(UINT key, uint64_t ms = 0) {
    session_.Device().PressKey(key);
    session_.Pump();
    if (ms > 0) session_.RunFor(ms);
    return Heard();
  }

  // Every announcement not yet heard.
  std::vector<std::string> Heard() {
    std::vector<std::string> texts;
    const auto& all = session_.Device().Announcements();
    for (; heard_ < all.size(); ++heard_) {
      texts.push_back(platform::Utf16ToUtf8Lossy(all[heard_].text));
    }
    return texts;
  }

  // Moves the cursor to (column, row) by keys: Page Up and Home, then the arrows.
  void CursorTo(Cell cell) {
    Press(VK_PRIOR);
    Press(VK_HOME);
    for (int32_t i = 0; i < cell.column; ++i) Press(VK_RIGHT);
    for (int32_t i = 0; i < cell.row; ++i) Press(VK_DOWN);
  }

  // Reads the board with R on each row: "Row 5: B red ball, E wild ball, 7 empty".
  HeardBoard ReadBoard() {
    HeardBoard board(BOARD_SIZE, std::vector<std::string>(BOARD_SIZE));
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      CursorTo({0, row});
      const std::vector<std::string> told = Press('R');
      EXPECT_EQ(told.size(), 1u);
      if (told.size() != 1) continue;
      const std::string prefix = "Row " + std::to_string(row + 1) + ": ";
      EXPECT_EQ(told[0].rfind(prefix, 0), 0u) << told[0];
      std::string rest = told[0].substr(prefix.size());
      // Items are "<letter> <piece name>" or "<n> empty", separated by ", ".
      size_t start = 0;
      while (start < rest.size()) {
        size_t end = rest.find(", ", start);
        if (end == std::string::npos) end = rest.size();
        const std::string item = rest.substr(start, end - start);
        if (item.size() > 2 && item[0] >= 'A' && item[0] <= 'I' && item[1] == ' ') {
          board[static_cast<size_t>(row)][static_cast<size_t>(item[0] - 'A')] = item.substr(2);
        }
        start = end + 2;
      }
    }
    return board;
  }

 private:
  game_test::GameSession& session_;
  size_t heard_ = 0;
};

bool Reachable(const HeardBoard& board, Cell from, Cell to) {
  std::vector<std::vector<bool>> seen(BOARD_SIZE, std::vector<bool>(BOARD_SIZE, false));
  std::deque<Cell> queue{from};
  seen[static_cast<size_t>(from.row)][static_cast<size_t>(from.column)] = true;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!queue.empty()) {
    const Cell at = queue.front();
    queue.pop_front();
    if (at == to) return true;
    for (const auto& step : steps) {
      const Cell next{at.column + step[0], at.row + step[1]};
      if (next.column < 0 || next.row < 0 || next.column >= BOARD_SIZE || next.row >= BOARD_SIZE)
        continue;
      const size_t r = static_cast<size_t>(next.row);
      const size_t c = static_cast<size_t>(next.column);
      if (seen[r][c] || !board[r][c].empty()) continue;
      seen[r][c] = true;
      queue.push_back(next);
    }
  }
  return false;
}

// How many neighbours of `to` (diagonals included, `from` aside) hold the same kind of piece.
int Neighbours(const HeardBoard& board, Cell from, Cell to, const std::string& kind) {
  int count = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const Cell n{to.column + dc, to.row + dr};
      if ((dr == 0 && dc == 0) || n == from) continue;
      if (n.column < 0 || n.row < 0 || n.column >= BOARD_SIZE || n.row >= BOARD_SIZE) continue;
      if (board[static_cast<size_t>(n.row)][static_cast<size_t>(n.column)] == kind) ++count;
    }
  }
  return count;
}

// The player's choice: the reachable move that puts a piece beside most of its own kind.
bool ChooseMove(const HeardBoard& board, Move& chosen) {
  int best = -1;
  for (int32_t fr = 0; fr < BOARD_SIZE; ++fr) {
    for (int32_t fc = 0; fc < BOARD_SIZE; ++fc) {
      const std::string& kind = board[static_cast<size_t>(fr)][static_cast<size_t>(fc)];
      if (kind.empty()) continue;
      for (int32_t tr = 0; tr < BOARD_SIZE; ++tr) {
        for (int32_t tc = 0; tc < BOARD_SIZE; ++tc) {
          if (!board[static_cast<size_t>(tr)][static_cast<size_t>(tc)].empty()) continue;
          const int score = Neighbours(board, {fc, fr}, {tc, tr}, kind);
          if (score <= best || !Reachable(board, {fc, fr}, {tc, tr})) continue;
          best = score;
          chosen = {{fc, fr}, {tc, tr}};
        }
      }
    }
  }
  return best >= 0;
}

std::string CellName(Cell cell) {
  std::string name(1, static_cast<char>('A' + cell.column));
  name.push_back(static_cast<char>('1' + cell.row));
  return name;
}

game_test::GameOptions Seeded() {
  game_test::GameOptions options;
  options.savedRecord = game_test::EmptyBoardRecord();
  options.savedRecord->animateMoves = 1;
  return options;
}

class PlayByEar : public ::testing::Test {
 protected:
  PlayByEar() { platform::ChooseSpeech(platform::SpeechChoice::On, false); }
  ~PlayByEar() override { platform::ChooseSpeech(platform::SpeechChoice::Host, false); }
};

TEST_F(PlayByEar, AGameChosenFromWhatWasToldEndsInTheRecordOfTheSameMovesByTaps) {
  constexpr uint32_t kSeed = 20240611;
  constexpr int kMostMoves = 400;
  std::vector<Move> moves;
  GameState heardEnd{};
  int32_t toldScore = -1;
  {
    SetRandomSource(game_test::XorshiftRandom(kSeed));
    game_test::GameSession session(Seeded());
    game_test::DialogAnswerer answerer;
    answerer.Install(session.Device());
    session.Pump();
    // New deals the first board and tells it; from here on only announcements are used.
    Listener ear(session);
    session.Device().PressKey('N', platform::MOD_CONTROL_KEY);
    session.Pump();
    const std::vector<std::string> dealt = ear.Heard();
    ASSERT_EQ(dealt.size(), 1u);
    ASSERT_EQ(dealt[0].rfind("New game. New pieces: ", 0), 0u) << dealt[0];
    bool over = false;
    while (!over && static_cast<int>(moves.size()) < kMostMoves) {
      Move move{};
      ASSERT_TRUE(ChooseMove(ear.ReadBoard(), move)) << "no move heard on a board not full";
      ear.CursorTo(move.from);
      const std::vector<std::string> selected = ear.Press(VK_SPACE);
      ASSERT_FALSE(selected.empty());
      EXPECT_NE(selected.back().find(", selected"), std::string::npos) << selected.back();
      ear.CursorTo(move.to);
      const std::vector<std::string> told = ear.Press(VK_SPACE, 3000);
      ASSERT_FALSE(told.empty());
      EXPECT_NE(told.front().find(" to " + CellName(move.to)), std::string::npos) << told.front();
      moves.push_back(move);
      for (const std::string& text : told) {
        const std::string end = "Game over, final score ";
        if (text.rfind(end, 0) == 0) {
          over = true;
          toldScore = std::stoi(text.substr(end.size()));
        }
      }
    }
    ASSERT_TRUE(over) << "no end of the game heard in " << moves.size() << " moves";
    EXPECT_TRUE(answerer.stuck.empty()) << answerer.stuck;
    heardEnd = session.Record();
  }
  EXPECT_GT(moves.size(), 10u);
  // The empty board New gave up counts as a game of 0; the game heard to its end is the other.
  EXPECT_EQ(heardEnd.gamesPlayed, 2);
  EXPECT_GT(toldScore, 0);
  EXPECT_EQ(heardEnd.totalScore, toldScore);  // the score told is the one counted

  // The same moves by pen, with speech off, from the same seed.
  platform::ChooseSpeech(platform::SpeechChoice::Off, false);
  SetRandomSource(game_test::XorshiftRandom(kSeed));
  game_test::GameSession session(Seeded());
  game_test::DialogAnswerer answerer;
  answerer.Install(session.Device());
  session.Pump();
  session.Device().PressKey('N', platform::MOD_CONTROL_KEY);
  session.Pump();
  for (const Move& move : moves) {
    session.TapCell(move.from.column, move.from.row);
    session.Pump();
    session.TapCell(move.to.column, move.to.row);
    session.Pump();
    session.RunFor(3000);
  }
  EXPECT_TRUE(session.Device().Announcements().empty());
  const GameState& tapped = session.Record();
  EXPECT_EQ(std::memcmp(&tapped, &heardEnd, sizeof(GameState)), 0)
      << "scores " << tapped.totalScore << " and " << heardEnd.totalScore;
}

}  // namespace
}  // namespace play_test
