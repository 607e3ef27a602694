// The announcements of the board and of every turn, as the headless device records them: a
// table of events played by pen and keys on crafted boards, in each of the five display modes.
#include "shell/narration.h"

#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/core/utf.h"
#include "tests/support/play_support.h"

namespace play_test {
namespace {

// A display mode: the screen that chooses it, and what its pieces and line colours are called.
struct Display {
  const char* name;
  platform::ScreenConfig config;
  std::map<char, std::string> pieces;   // '1' to '7', 'W', 'B'
  std::map<char, std::string> colours;  // '1' to '7'
};

// A failed case names its display, not its bytes.
void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }

const std::vector<Display>& Displays() {
  static const std::vector<Display> displays = {
      {"LargeColour",
       {640, 480, 16},
       {{'1', "red ball"},
        {'2', "blue ball"},
        {'3', "green ball"},
        {'4', "yellow ball"},
        {'5', "cyan ball"},
        {'6', "magenta ball"},
        {'7', "black ball"},
        {'W', "wild ball"},
        {'B', "bomb"}},
       {{'1', "red"},
        {'2', "blue"},
        {'3', "green"},
        {'4', "yellow"},
        {'5', "cyan"},
        {'6', "magenta"},
        {'7', "black"}}},
      {"SmallColour",
       {640, 240, 16},
       {{'1', "red ball"},
        {'2', "blue ball"},
        {'3', "green ball"},
        {'4', "magenta ball"},
        {'5', "yellow ball"},
        {'6', "cyan ball"},
        {'7', "black ball"},
        {'W', "wild ball"},
        {'B', "bomb"}},
       {{'1', "red"},
        {'2', "blue"},
        {'3', "green"},
        {'4', "magenta"},
        {'5', "yellow"},
        {'6', "cyan"},
        {'7', "black"}}},
      {"SmallGrey",
       {640, 240, 4},
       {{'1', "star"},
        {'2', "black ball"},
        {'3', "heart"},
        {'4', "cross"},
        {'5', "diamond"},
        {'6', "crescent"},
        {'7', "cone"},
        {'W', "smiling face"},
        {'B', "bomb"}},
       {{'1', "star"},
        {'2', "black ball"},
        {'3', "heart"},
        {'4', "cross"},
        {'5', "diamond"},
        {'6', "crescent"},
        {'7', "cone"}}},
  };
  // The portrait screen's modes take the pictures of the small screens, and so their names.
  static const std::vector<Display> withPortrait = [] {
    std::vector<Display> all = displays;
    Display colour = displays[1];
    colour.name = "PortraitColour";
    colour.config = {240, 320, 16};
    Display grey = displays[2];
    grey.name = "PortraitGrey";
    grey.config = {240, 320, 4};
    all.push_back(colour);
    all.push_back(grey);
    return all;
  }();
  return withPortrait;
}

// One step of a case: a tap on a cell, a key, or device time passing.
struct Step {
  enum Kind { TapAt, Key, Wait } kind;
  Cell cell{};
  UINT key = 0;
  uint64_t ms = 0;
};
Step TapOn(int32_t column, int32_t row) { return {Step::TapAt, {column, row}}; }
Step Press(UINT key) { return {Step::Key, {}, key}; }
Step Pass(uint64_t ms) { return {Step::Wait, {}, 0, ms}; }

// An event: the board and the spawn it starts from, what the player does, and what is told.
// In the expected texts "$1" stands for the display's name of piece 1 ("$W", "$B" for the wild
// ball and the bomb) and "%1" for colour 1's; a text starting with '+' follows the one before
// (ANNOUNCE_QUEUE), any other cuts it off.
struct Case {
  const char* name;
  std::vector<std::string> rows;
  std::vector<SpawnedPiece> spawn;  // the next spawn, on the board after `spawnMove`
  Cell spawnFrom{-1, -1};
  Cell spawnTo{-1, -1};
  std::vector<Step> steps;
  std::vector<std::string> told;
};

const std::string kEmpty = ".........";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"TheCursorTellsEachCellItReachesAndTheEdgeAgain",
       {kEmpty, kEmpty, kEmpty, kEmpty, "....W1...", kEmpty, kEmpty, kEmpty, kEmpty},
       {},
       {},
       {},
       {Press(VK_RIGHT), Press(VK_LEFT), Press(VK_UP), Press(VK_HOME), Press(VK_HOME),
        Press(VK_NEXT)},
       {"F5, $1", "E5, $W", "E4, empty", "A4, empty", "A4, empty", "A9, empty"}},
      {"ASelectionIsTakenMovedAndDropped",
       {kEmpty, kEmpty, kEmpty, kEmpty, "....W1...", kEmpty, kEmpty, kEmpty, kEmpty},
       {},
       {},
       {},
       {Press(VK_LEFT), Press(VK_RIGHT), Press(VK_SPACE), Press(VK_RIGHT), Press(VK_RETURN),
        Press(VK_LEFT), Press(VK_ESCAPE), Press(VK_ESCAPE), TapOn(4, 4)},
       {"D5, empty", "E5, $W", "E5, $W, selected", "F5, $1", "F5, $1, selected", "E5, $W",
        "Selection dropped", "E5, $W, selected"}},
      {"ARefusedMoveDropsTheSelection",
       {"1W.......", "W........", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
       {},
       {},
       {},
       {TapOn(0, 0), TapOn(8, 8)},
       {"A1, $1, selected", "No way to I9, selection dropped"}},
      {"AMoveThatMakesNoLineBringsNewPiecesWithTheirCells",
       {"1........", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
       {{2, 1, 1}, {PIECE_WILD, 2, 2}, {PIECE_BOMB, 3, 3}},
       {0, 0},
       {8, 8},
       {TapOn(0, 0), TapOn(8, 8)},
       {"A1, $1, selected", "$1 to I9", "+New pieces: $2 at B2, $W at C3, $B at D4"}},
      {"ALineErasedTellsItsColourLengthPointsAndScore",
       {"1111.....", kEmpty, "1........", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
       {},
       {},
       {},
       {TapOn(0, 2), TapOn(4, 0)},
       {"A3, $1, selected", "$1 to E1", "+%1 line of 5 erased, 5 points, score 5"}},
      {"AWildBallCompletingTwoLinesIsToldByTheFirstColourWithBothLinesTotal",
       {"....2....", "....2....", "....2....", "....2....", "1111.....", kEmpty, kEmpty, kEmpty,
        "........W"},
       {},
       {},
       {},
       {TapOn(8, 8), TapOn(4, 4)},
       {"I9, $W, selected", "$W to E5", "+%2 line of 9 erased, 20 points, score 20"}},
      {"ALongerLineScoresMore",
       {"11111.3..", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "1........"},
       {},
       {},
       {},
       {TapOn(0, 8), TapOn(5, 0)},
       {"A9, $1, selected", "$1 to F1", "+%1 line of 6 erased, 7 points, score 7"}},
      {"ABombClearsItsColour",
       {"111B.....", kEmpty, "1.......1", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "2.......1"},
       {},
       {},
       {},
       {TapOn(0, 2), TapOn(4, 0)},
       {"A3, $1, selected", "$1 to E1",
        "+%1 line of 5 erased, 5 points, score 5, Bomb clears every $1"}},
      {"APieceThatGrowsIntoALineIsErasedWhenTheGrowingEnds",
       {"1........", kEmpty, kEmpty, kEmpty, "2222.....", kEmpty, kEmpty, kEmpty, kEmpty},
       {{2, 4, 4}, {3, 7, 7}, {3, 7, 6}},
       {0, 0},
       {8, 8},
       {TapOn(0, 0), TapOn(8, 8), Pass(500)},
       {"A1, $1, selected", "$1 to I9", "+New pieces: $2 at E5, $3 at H7, $3 at H8",
        "+%2 line of 5 erased, 5 points, score 5"}},
      {"TheReadingKeysTellTheScoreTheRowTheColumnAndTheBoard",
       {"B........", kEmpty, kEmpty, kEmpty, "....W1...", kEmpty, kEmpty, "....2....", kEmpty},
       {},
       {},
       {},
       {Press('S'), Press('R'), Press('C'), Press('B'), Press(VK_RIGHT), Press('C'),
        Press(VK_PRIOR), Press('R')},
       {"Score 0, level 1", "Row 5: E $W, F $1, 7 empty", "Column E: 5 $W, 8 $2, 7 empty",
        "Board: $1 1, $2 1, $W 1, $B 1, empty cells 77", "F5, $1", "Column F: 5 $1, 8 empty",
        "F1, empty", "Row 1: A $B, 8 empty"}},
  };
  return cases;
}

std::string Expand(const std::string& text, const Display& display) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((text[i] == '$' || text[i] == '%') && i + 1 < text.size()) {
      const auto& names = text[i] == '$' ? display.pieces : display.colours;
      const auto found = names.find(text[i + 1]);
      if (found != names.end()) {
        out += found->second;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// What the device recorded, each text with '+' before it when it followed the one before.
std::vector<std::string> Told(platform::HeadlessDevice& device) {
  std::vector<std::string> told;
  for (const platform::Announcement& a : device.Announcements()) {
    std::string text = a.interrupt ? "" : "+";
    text.append(platform::Utf16ToUtf8Lossy(a.text));
    told.push_back(text);
  }
  return told;
}

// The game with speech on (as --speak turns it on), put back afterwards.
class NarrationTest : public ::testing::TestWithParam<Display> {
 protected:
  NarrationTest() { platform::ChooseSpeech(platform::SpeechChoice::On, false); }
  ~NarrationTest() override { platform::ChooseSpeech(platform::SpeechChoice::Host, false); }

  void Start(GameState record, bool realMessageBoxes = false) {
    record.animateMoves = 0;
    game_test::GameOptions options;
    options.realMessageBoxes = realMessageBoxes;
    options.config = GetParam().config;
    options.savedRecord = record;
    session = std::make_unique<game_test::GameSession>(options);
    ASSERT_NE(globals.gameState, nullptr);
    session->Pump();
  }

  void Play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (step.kind == Step::TapAt) session->TapCell(step.cell.column, step.cell.row);
      if (step.kind == Step::Key) session->Device().PressKey(step.key);
      if (step.kind == Step::Wait) session->RunFor(step.ms);
      session->Pump();
    }
  }

  std::unique_ptr<game_test::GameSession> session;
};

TEST_P(NarrationTest, EveryEventIsToldInTheWordsOfTheDisplay) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const GameState board = Board(c.rows);
    Start(board);
    if (!c.spawn.empty()) {
      SetRandomSource(
          game_test::ReplayedRandom(SpawnDraws(AfterMove(board, c.spawnFrom, c.spawnTo), c.spawn)));
    }
    Play(c.steps);
    std::vector<std::string> want;
    for (const std::string& text : c.told) want.push_back(Expand(text, GetParam()));
    EXPECT_EQ(Told(session->Device()), want);
    session.reset();
  }
}

TEST_P(NarrationTest, TheFullBoardTheFinalScoreAndTheNewGameAreTold) {
  // Two empty cells: the move fills one and leaves one, and the spawn fills both.
  std::vector<std::string> rows(9, "*********");
  rows[8] = "*******..";
  GameState board = Board(rows);
  board.score = 0;
  Start(board);
  const GameState moved = AfterMove(board, {6, 8}, {7, 8});
  SetRandomSource(game_test::ReplayedRandom(
      SpawnDraws(moved, {{CellAt(board, 6, 7).piece == 1 ? 2 : 1, 6, 8}, {4, 8, 8}})));
  session->TapCell(6, 8);
  session->TapCell(7, 8);
  session->RunFor(1000);
  const std::vector<std::string> told = Told(session->Device());
  ASSERT_GE(told.size(), 6u);
  std::string mover = "$";
  mover.push_back(static_cast<char>('0' + CellAt(board, 6, 8).piece));
  EXPECT_EQ(told[0], Expand("G9, " + mover + ", selected", GetParam()));
  EXPECT_EQ(told[1], Expand(mover + " to H9", GetParam()));
  EXPECT_EQ(told[2].rfind("+New pieces: ", 0), 0u) << told[2];
  EXPECT_EQ(told[3], "+Board full");
  EXPECT_EQ(told[4], "+Game over, final score 0");
  // The game's "Game Over" box came between; then the next game, its pieces told by cell.
  ASSERT_FALSE(session->MessageBoxes().empty());
  std::string dealt;
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      const int32_t piece = CellAt(session->Record(), column, row).piece;
      if (piece == PIECE_EMPTY) continue;
      const char sign = piece == PIECE_WILD   ? 'W'
                        : piece == PIECE_BOMB ? 'B'
                                              : static_cast<char>('0' + piece);
      if (!dealt.empty()) dealt.append(", ");
      dealt.push_back('$');
      dealt.push_back(sign);
      dealt.append(" at ");
      dealt.push_back(static_cast<char>('A' + column));
      dealt.push_back(static_cast<char>('1' + row));
    }
  }
  ASSERT_FALSE(dealt.empty());
  EXPECT_EQ(told.back(), Expand("New game. New pieces: " + dealt, GetParam()));
}

TEST_P(NarrationTest, NothingIsToldWithSpeechOffAndTheGamePlaysTheSame) {
  platform::ChooseSpeech(platform::SpeechChoice::Off, false);
  const Case& line = Cases()[4];
  Start(Board(line.rows));
  Play(line.steps);
  Play({Press(VK_RIGHT), Press('S'), Press('B')});
  EXPECT_TRUE(session->Device().Announcements().empty());
  EXPECT_EQ(session->Record().score, 5);
  EXPECT_EQ(globals.cursorColumn, 5);  // the letters moved nothing
}

TEST_P(NarrationTest, TheDevicesMenusDialogsAndBoxesAreToldAsAScreenReaderTellsThem) {
  Start(Board({kEmpty, kEmpty, kEmpty, kEmpty, "....1....", kEmpty, kEmpty, kEmpty, kEmpty}), true);
  platform::HeadlessDevice& device = session->Device();
  // Each key is given when a loop waits for input, the menu's and the dialogs' included.
  struct Key {
    UINT key;
    uint32_t modifiers;
  };
  std::deque<Key> keys = {
      // The menu bar by keys: a title, the items as they are highlighted, the next title.
      {VK_F1 + 9, 0},
      {VK_DOWN, 0},
      {VK_DOWN, 0},
      {VK_RIGHT, 0},
      {VK_ESCAPE, 0},
      {VK_ESCAPE, 0},
      // Options from the menu, its boxes by Tab and Space, then closed.
      {'G', platform::MOD_ALT_KEY},
      {'O', 0},
      {VK_TAB, 0},
      {VK_SPACE, 0},
      {VK_ESCAPE, 0},
      // A question box, answered No.
      {'G', platform::MOD_ALT_KEY},
      {'R', 0},
      {VK_ESCAPE, 0}};
  device.SetIdleHook([&device, &keys] {
    if (keys.empty()) {
      device.Advance(10);
      return;
    }
    device.PressKey(keys.front().key, keys.front().modifiers);
    keys.pop_front();
  });
  // The first key starts it; from there each loop that waits asks for the next.
  device.PressKey(keys.front().key, keys.front().modifiers);
  keys.pop_front();
  for (int round = 0; round < 100 && !keys.empty(); ++round) {
    session->Pump();
    if (!keys.empty() && GetActiveWindow() == session->Window()) {
      device.PressKey(keys.front().key, keys.front().modifiers);
      keys.pop_front();
    }
  }
  session->Pump();
  device.SetIdleHook({});
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Told(device), (std::vector<std::string>{
                              "Game, opens a menu",
                              "+New, Ctrl+N",
                              "High Scores...",
                              "Help, opens a menu",
                              "+How to Play, F1",
                              "Game, opens a menu",
                              "+New, Ctrl+N",
                              "Options, dialog",
                              "+Sound effects, check box, checked",
                              "Animate piece movement, check box, not checked",
                              "Animate piece movement, check box, checked",
                              "Game, opens a menu",
                              "+New, Ctrl+N",
                              "Dravik, dialog: Are you sure you want to reset the high scores? "
                              "Buttons: Yes, No",
                              "+Yes, button",
                          }));
}

INSTANTIATE_TEST_SUITE_P(Modes, NarrationTest, ::testing::ValuesIn(Displays()),
                         [](const ::testing::TestParamInfo<Display>& mode) {
                           return std::string(mode.param.name);
                         });

}  // namespace
}  // namespace play_test
