// What the board looks like on screen in each mode: tiles, pieces, selection, growth, score, logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/turn_controller.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/layout.h"
#include "shell/painting.h"
#include "tests/shell/painting_cases.h"
#include "tests/shell/shell_pixels.h"
#include "tests/support/game_fixture.h"

namespace game_test {
namespace {

// A board with one of every piece in row 4, an empty row 0, and a score.
GameState ShowcaseRecord() {
  GameState state = EveryPieceRecord();
  state.score = 1234;
  return state;
}

RECT CellRectOf(GameSession& game, int column, int row) {
  const CellRect& r = CellAt(game.Record(), column, row).rect;
  return RECT{r.left, r.top, r.right, r.bottom};
}

void Repaint(GameSession& game, const RECT* area) {
  InvalidateRect(game.Window(), area, FALSE);
  game.Pump();
}

// The mean colour of the middle third of a cell, where a ball shows its own colour.
COLORREF PieceColour(GameSession& game, int column, int row) {
  RECT r = CellRectOf(game, column, row);
  const int third = (r.right - r.left) / 3;
  int red = 0, green = 0, blue = 0, count = 0;
  for (int y = r.top + third; y < r.bottom - third; ++y) {
    for (int x = r.left + third; x < r.right - third; ++x) {
      COLORREF c = game.ScreenPixel(x, y);
      red += Red(c);
      green += Green(c);
      blue += Blue(c);
      ++count;
    }
  }
  return RGB(static_cast<BYTE>(red / count), static_cast<BYTE>(green / count),
             static_cast<BYTE>(blue / count));
}

TEST(Painting, TilesBackgroundAndSelectionInEveryMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, ShowcaseRecord()));
    ASSERT_EQ(game.InstanceResult(), 0);
    ASSERT_EQ(globals.displayMode, c.mode);
    EXPECT_TRUE(game.SaveScreen(std::string("shell_board_") + c.name));

    // An empty tile: its frame of dark grey or black, its inside light grey (mode 2: white).
    RECT tile = CellRectOf(game, 4, 0);
    int middleY = (tile.top + tile.bottom) / 2;
    int middleX = (tile.left + tile.right) / 2;
    COLORREF inside = IsGreyMode(c.mode) ? kWhite : kLightGrey;
    EXPECT_TRUE(Near(game.ScreenPixel(middleX, middleY), inside, 12));
    EXPECT_TRUE(Near(game.ScreenPixel(tile.left + 2, tile.top + 2), inside, 12));
    for (POINT edge : {POINT{tile.left, middleY}, POINT{tile.right - 1, middleY},
                       POINT{middleX, tile.top}, POINT{middleX, tile.bottom - 1}}) {
      COLORREF frame = game.ScreenPixel(edge.x, edge.y);
      EXPECT_TRUE(Near(frame, kDarkGrey, 12) || Near(frame, kBlack, 12))
          << std::hex << frame << " at " << std::dec << edge.x << ", " << edge.y;
    }

    // The background: the board's green, or the grey screen's system background.
    COLORREF background = game.ScreenPixel(4, tile.bottom + 2);
    if (IsGreyMode(c.mode)) {
      EXPECT_EQ(background, game.ScreenPixel(c.width - 1, c.height - 1));
      EXPECT_FALSE(Near(background, kWhite, 12));
    } else {
      EXPECT_TRUE(Near(background, kBoardGreen, 12));
    }

    // The selected blue ball (2, 7) stands on red (modes 0 and 1) or in a black frame (mode 2);
    // the same ball unselected in row 4 stands on the tile's grey.
    RECT selected = CellRectOf(game, 2, 7);
    RECT plain = CellRectOf(game, 1, 4);
    COLORREF selectedCorner = game.ScreenPixel(selected.left + 1, selected.top + 1);
    COLORREF plainCorner = game.ScreenPixel(plain.left + 1, plain.top + 1);
    if (IsGreyMode(c.mode)) {
      EXPECT_TRUE(Near(selectedCorner, kBlack, 12));
      EXPECT_TRUE(Near(plainCorner, kWhite, 12));
    } else {
      EXPECT_GT(Red(selectedCorner), 180);
      EXPECT_LT(Green(selectedCorner), 80);
      EXPECT_TRUE(Near(plainCorner, kLightGrey, 12));
    }
    // The ball itself shows through the overlay's white disc.
    EXPECT_EQ(PieceColour(game, 2, 7), PieceColour(game, 1, 4));
  }
}

TEST(Painting, EveryPieceCodeHasItsOwnPicture) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, ShowcaseRecord()));
    ASSERT_EQ(game.InstanceResult(), 0);
    // The nine pictures of row 4 differ pairwise somewhere inside the cell.
    for (int a = 0; a < 9; ++a) {
      RECT ra = CellRectOf(game, a, 4);
      for (int b = a + 1; b < 9; ++b) {
        RECT rb = CellRectOf(game, b, 4);
        bool differ = false;
        for (int y = 1; y < ra.bottom - ra.top - 1 && !differ; ++y) {
          for (int x = 1; x < ra.right - ra.left - 1 && !differ; ++x) {
            differ = game.ScreenPixel(ra.left + x, ra.top + y) !=
                     game.ScreenPixel(rb.left + x, rb.top + y);
          }
        }
        EXPECT_TRUE(differ) << "pieces in columns " << a << " and " << b << " look alike";
      }
    }
  }
}

// Piece 4 is yellow in mode 0 and magenta in mode 1; piece 1 is red in both.
TEST(Painting, TheSamePieceCodeIsYellowInModeZeroAndMagentaInModeOne) {
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(kModes[m].name);
    GameSession game(OptionsFor(kModes[m], ShowcaseRecord()));
    COLORREF four = PieceColour(game, 3, 4);
    COLORREF one = PieceColour(game, 0, 4);
    EXPECT_GT(Red(four), 120) << std::hex << four;
    if (m == 0) {
      EXPECT_GT(Green(four), Blue(four) + 80) << std::hex << four;
    } else {
      EXPECT_GT(Blue(four), Green(four) + 80) << std::hex << four;
    }
    EXPECT_GT(Red(one), Green(one) + 80);
    EXPECT_GT(Red(one), Blue(one) + 80);
  }
}

// A damaged record can hold any number in a cell: the cell shows its tile, and nothing else.
TEST(Painting, APieceCodeWithoutAPictureShowsItsTile) {
  GameState record = EmptyBoardRecord();
  const int32_t unknown[] = {8, -1, 999, 1002, INT_MIN, INT_MAX};
  for (int i = 0; i < 6; ++i) CellAt(record, i, 2).piece = unknown[i];
  GameSession game(OptionsFor(kModes[0], record));
  ASSERT_EQ(game.InstanceResult(), 0);
  RECT empty = CellRectOf(game, 0, 0);
  for (int i = 0; i < 6; ++i) {
    RECT cell = CellRectOf(game, i, 2);
    for (int y = 0; y < 40; y += 3) {
      for (int x = 0; x < 40; x += 3) {
        ASSERT_EQ(game.ScreenPixel(cell.left + x, cell.top + y),
                  game.ScreenPixel(empty.left + x, empty.top + y))
            << "piece code " << unknown[i] << " at " << x << ", " << y;
      }
    }
  }
}

// A bitmap of the set that failed to load is left out: the background shows in its place.
TEST(Painting, ANullBitmapIsSkipped) {
  GameState record = EmptyBoardRecord();
  CellAt(record, 3, 3).piece = 5;
  GameSession game(OptionsFor(kModes[0], record));
  ASSERT_EQ(game.InstanceResult(), 0);
  RECT cell = CellRectOf(game, 3, 3);
  DeleteObject(globals.hbmPiece[4]);
  globals.hbmPiece[4] = nullptr;
  Repaint(game, &cell);
  EXPECT_TRUE(Near(game.ScreenPixel(cell.left + 20, cell.top + 20), kLightGrey, 12));
  DeleteObject(globals.hbmTile);
  globals.hbmTile = nullptr;
  Repaint(game, &cell);
  EXPECT_TRUE(Near(game.ScreenPixel(cell.left + 20, cell.top + 20), kBoardGreen, 12));
}

// The grow mask of phase 0 hides the new piece but for a small disc; phase 2 shows it whole.
TEST(Painting, GrowMasksHideANewPieceUntilTheLastPhase) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    GameState record = EmptyBoardRecord();
    CellAt(record, 5, 5).piece = 3;
    GameSession game(OptionsFor(c, record));
    ASSERT_EQ(game.InstanceResult(), 0);
    RECT cell = CellRectOf(game, 5, 5);
    const int size = cell.right - cell.left;
    std::vector<COLORREF> whole;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) whole.push_back(game.ScreenPixel(cell.left + x, cell.top + y));
    }

    globals.growActive = 1;
    globals.spawnList.count = 1;
    globals.spawnList.cells[0] = SpawnCell{5, 5};
    const unsigned firstMask = c.mode == 0 ? IDB_GROW_FIRST_0 : IDB_GROW_FIRST_1;
    for (int32_t phase = 0; phase < 3; ++phase) {
      SCOPED_TRACE(testing::Message() << "phase " << phase);
      globals.spawnList.phase = phase;
      Repaint(game, &cell);
      HBITMAP mask = LoadBitmapW(globals.hInstance,
                                 MAKEINTRESOURCEW(firstMask + static_cast<unsigned>(phase)));
      ASSERT_NE(mask, nullptr);
      int hidden = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          COLORREF maskPixel = BitmapPixel(mask, x, y);
          COLORREF shown = game.ScreenPixel(cell.left + x, cell.top + y);
          COLORREF piece = whole[static_cast<size_t>(y * size + x)];
          if (maskPixel == kPureGreen) {
            EXPECT_EQ(shown, piece) << x << ", " << y;
          }
          if (shown != piece) ++hidden;
        }
      }
      DeleteObject(mask);
      // Phase 0 hides most of the ball, phase 2 none of it (its frame is the tile's).
      if (phase == 0) {
        EXPECT_GT(hidden, size * size / 4);
      }
      if (phase == 2) {
        EXPECT_EQ(hidden, 0);
      }
    }
    globals.growActive = 0;
    Repaint(game, &cell);
  }
}

// The main window's whole client area, repainted, pixel by pixel.
std::vector<COLORREF> WholeScreen(GameSession& game) {
  Repaint(game, nullptr);
  RECT client{};
  GetClientRect(game.Window(), &client);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) pixels.push_back(game.ScreenPixel(x, y));
  }
  return pixels;
}

// A damaged record (or a stray value in memory) cannot make the painters read outside the
// record: a selection off the board draws nothing, and the grow masks go only over the listed
// cells that lie on the board, the first 81 of them (none for a count below zero). The screen
// shows exactly what it shows without those entries.
TEST(Painting, CellsOffTheBoardOrPastTheGrowListAreNeverDrawn) {
  const SpawnCell offBoard[] = {
      {9, 0},       {0, 9},       {-1, 0}, {0, -1}, {10, 10}, {INT_MAX, 0}, {INT_MIN, INT_MIN},
      {1000000, 5}, {5, -1000000}};
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    GameState record = EmptyBoardRecord();
    CellAt(record, 5, 5).piece = 3;
    CellAt(record, 0, 0).piece = 1;  // a ball a mask would hide
    GameSession game(OptionsFor(c, record));
    ASSERT_EQ(game.InstanceResult(), 0);
    GameState& state = game.Record();
    const std::vector<COLORREF> plain = WholeScreen(game);

    for (const SpawnCell& cell : offBoard) {
      SCOPED_TRACE(testing::Message() << "selection at " << cell.column << ", " << cell.row);
      state.selectionActive = 1;
      state.selectedColumn = cell.column;
      state.selectedRow = cell.row;
      EXPECT_TRUE(WholeScreen(game) == plain);
    }
    state.selectionActive = 0;

    globals.growActive = 1;
    globals.spawnList.phase = 0;
    globals.spawnList.count = 1;
    globals.spawnList.cells[0] = SpawnCell{5, 5};
    const std::vector<COLORREF> oneMask = WholeScreen(game);
    ASSERT_FALSE(oneMask == plain) << "the mask over (5, 5) shows";
    {
      SCOPED_TRACE("listed cells off the board");
      globals.spawnList.count = 0;
      for (const SpawnCell& cell : offBoard) {
        globals.spawnList.cells[globals.spawnList.count++] = cell;
      }
      globals.spawnList.cells[globals.spawnList.count++] = SpawnCell{5, 5};
      EXPECT_TRUE(WholeScreen(game) == oneMask);
    }
    for (int32_t i = 0; i < 81; ++i) globals.spawnList.cells[i] = SpawnCell{5, 5};
    for (const int32_t count : {82, 100, 1000, INT_MAX}) {
      SCOPED_TRACE(testing::Message() << "a count of " << count);
      globals.spawnList.count = count;
      EXPECT_TRUE(WholeScreen(game) == oneMask) << "nothing past the 81st entry is drawn";
    }
    for (const int32_t count : {-1, INT_MIN}) {
      SCOPED_TRACE(testing::Message() << "a count of " << count);
      globals.spawnList.count = count;
      EXPECT_TRUE(WholeScreen(game) == plain);
    }
    globals.growActive = 0;
    globals.spawnList.count = 0;
  }
}

// The columns from rcScore to the end of rcScoreInvalidate that hold the text's colour.
std::vector<int> InkColumns(GameSession& game, COLORREF ink) {
  std::vector<int> columns;
  const int end = std::max(globals.rcScore.right, globals.rcScoreInvalidate.right) + 3;
  for (int x = globals.rcScore.left - 3; x < end; ++x) {
    for (int y = globals.rcScore.top; y < globals.rcScore.bottom; ++y) {
      if (Near(game.ScreenPixel(x, y), ink, 40)) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

// The width of `text` in the score's font.
LONG ScoreTextWidth(GameSession& game, const std::u16string& text) {
  HDC dc = GetDC(game.Window());
  HGDIOBJ kept = SelectObject(dc, globals.hFont);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
  SelectObject(dc, kept);
  ReleaseDC(game.Window(), dc);
  return size.cx;
}

TEST(Painting, TheScoreIsCentredInItsRectangleAndAWiderOneGrowsToTheRightWhole) {
  for (const ModeCase& c : kModes) {
    if (LayoutOfMode(c.mode).scorePlace != ScorePlace::BesideBoard) continue;
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, ShowcaseRecord()));
    ASSERT_EQ(game.InstanceResult(), 0);
    const COLORREF ink = globals.textColour;
    std::vector<int> columns = InkColumns(game, ink);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), globals.rcScore.left);
    EXPECT_LT(columns.back(), globals.rcScore.right);
    int middle = (globals.rcScore.left + globals.rcScore.right) / 2;
    EXPECT_NEAR((columns.front() + columns.back()) / 2, middle, 3);
    // The repaint of a score reaches to the right as far as the widest score.
    EXPECT_EQ(globals.rcScoreInvalidate.left, globals.rcScore.left);
    EXPECT_EQ(globals.rcScoreInvalidate.top, globals.rcScore.top);
    EXPECT_EQ(globals.rcScoreInvalidate.bottom, globals.rcScore.bottom);
    EXPECT_GE(globals.rcScoreInvalidate.right - globals.rcScoreInvalidate.left,
              ScoreTextWidth(game, u"Score : -2147483648"));
    EXPECT_LE(globals.rcScoreInvalidate.right, globals.rcClient.right);

    // Every score is whole: its ink as wide as its text, from the rectangle's left at the
    // latest, within the repaint of a score (which draws no cell).
    for (const int32_t score : {9999, 10000, 99999, 1234567, INT_MAX, INT_MIN, -10000}) {
      SCOPED_TRACE(score);
      game.Record().score = score;
      Repaint(game, &globals.rcScoreInvalidate);
      std::u16string text = u"Score : ";
      for (char digit : std::to_string(score)) text += static_cast<char16_t>(digit);
      const LONG width = ScoreTextWidth(game, text);
      columns = InkColumns(game, ink);
      ASSERT_FALSE(columns.empty());
      EXPECT_GE(columns.front(), globals.rcScore.left);
      EXPECT_LT(columns.back(), globals.rcScoreInvalidate.right);
      const int inked = columns.back() - columns.front() + 1;
      EXPECT_LE(inked, width);
      EXPECT_GE(inked, width - 4) << "cut: " << inked << " of " << width << " pixels";
      if (width > globals.rcScore.right - globals.rcScore.left) {
        EXPECT_LE(columns.front(), globals.rcScore.left + 2);  // grown to the right only
      }
      if (score == INT_MIN) {
        EXPECT_TRUE(game.SaveScreen(std::string("shell_widest_score_") + c.name));
      }
    }
    // A short score again: its repaint leaves nothing of the long one.
    game.Record().score = 7;
    Repaint(game, &globals.rcScoreInvalidate);
    columns = InkColumns(game, ink);
    ASSERT_FALSE(columns.empty());
    EXPECT_LT(columns.back(), globals.rcScore.right);
  }
}

// The score is written in the player's language, the number after the translated label, in
// the modes that show it beside the board.
TEST(Painting, TheScoreIsWrittenInThePlayersLanguage) {
  struct LanguageCase {
    LANGID language;
    std::u16string text;  // the score 1234 as it reads in that language
  };
  const LanguageCase languages[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), u"Score : 1234"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), u"Punkte: 1234"},
      {MAKELANGID(LANG_RUSSIAN, SUBLANG_NEUTRAL), u"\u0421\u0447\u0451\u0442: 1234"},
  };
  for (const ModeCase& c : {kModes[0], kModes[1]}) {
    std::vector<LONG> widths;
    for (const LanguageCase& l : languages) {
      SCOPED_TRACE(std::string(c.name) + ", language " + std::to_string(l.language));
      SetThreadUILanguage(l.language);
      GameSession game(OptionsFor(c, ShowcaseRecord()));
      ASSERT_EQ(game.InstanceResult(), 0);
      const LONG width = ScoreTextWidth(game, l.text);
      const std::vector<int> columns = InkColumns(game, globals.textColour);
      ASSERT_FALSE(columns.empty());
      const int inked = columns.back() - columns.front() + 1;
      EXPECT_LE(inked, width);
      EXPECT_GE(inked, width - 4) << inked << " pixels inked for a text of " << width;
      for (LONG other : widths) EXPECT_GT(std::abs(other - width), 4) << "too alike to tell";
      widths.push_back(width);
    }
    SetThreadUILanguage(0);
  }
}

// The smallest rectangle of `area` that holds every pixel of the text's colour; empty for none.
RECT InkBox(GameSession& game, COLORREF ink, const RECT& area) {
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!Near(game.ScreenPixel(x, y), ink, 40)) continue;
      box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                 std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    }
  }
  return box.left == INT_MAX ? RECT{0, 0, 0, 0} : box;
}

std::u16string ScoreNumber(int32_t score) {
  std::u16string text;
  for (char digit : std::to_string(score)) text += static_cast<char16_t>(digit);
  return text;
}

// Under the board the score's rectangle ends at the screen's edge: a score that fits is one
// centred line; a wider one puts "Score :" and the number on two centred lines, each whole.
TEST(Painting, UnderTheBoardAWideScoreTakesASecondLineForTheNumber) {
  for (const ModeCase& c : kModes) {
    if (LayoutOfMode(c.mode).scorePlace != ScorePlace::BelowBoard) continue;
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, ShowcaseRecord()));
    ASSERT_EQ(game.InstanceResult(), 0);
    const COLORREF ink = globals.textColour;
    const RECT& score = globals.rcScore;
    const RECT& repaint = globals.rcScoreInvalidate;
    ASSERT_LE(repaint.right, globals.rcClient.right);
    const LONG lineHeight = [&] {
      HDC dc = GetDC(game.Window());
      HGDIOBJ kept = SelectObject(dc, globals.hFont);
      SIZE size{};
      GetTextExtentPoint32W(dc, u"Score : 0", 9, &size);
      SelectObject(dc, kept);
      ReleaseDC(game.Window(), dc);
      return size.cy;
    }();
    const RECT firstLine{score.left, score.top, score.right, score.top + lineHeight};
    const RECT secondLine{score.left, score.top + lineHeight, score.right, repaint.bottom};
    const int middle = (score.left + score.right) / 2;
    for (const int32_t value : {0, 99, 100, 1234, 10000, 1234567, 99999999}) {
      SCOPED_TRACE(value);
      game.Record().score = value;
      Repaint(game, &repaint);
      const std::u16string number = ScoreNumber(value);
      const LONG oneLine = ScoreTextWidth(game, u"Score : " + number);
      const RECT first = InkBox(game, ink, firstLine);
      const RECT second = InkBox(game, ink, secondLine);
      ASSERT_LT(first.left, first.right);
      EXPECT_NEAR((first.left + first.right) / 2, middle, 3);
      if (oneLine <= score.right - score.left) {
        EXPECT_EQ(second.right, 0) << "a second line under a score that fits";
        EXPECT_GE(first.right - first.left, oneLine - 4);
        continue;
      }
      const LONG label = ScoreTextWidth(game, u"Score :");
      const LONG digits = ScoreTextWidth(game, number);
      EXPECT_LE(first.right - first.left, label);
      EXPECT_GE(first.right - first.left, label - 4);
      ASSERT_LT(second.left, second.right) << "no number under the label";
      EXPECT_LE(second.right - second.left, digits);
      EXPECT_GE(second.right - second.left, digits - 4) << "the number is cut";
      EXPECT_NEAR((second.left + second.right) / 2, middle, 3);
      EXPECT_GE(second.left, score.left);
      EXPECT_LE(second.bottom, repaint.bottom);
      if (value == 1234567) {
        EXPECT_TRUE(game.SaveScreen(std::string("shell_two_line_score_") + c.name));
      }
    }
    // A short score again: its repaint leaves nothing of the long one's second line.
    game.Record().score = 7;
    Repaint(game, &repaint);
    EXPECT_EQ(InkBox(game, ink, secondLine).right, 0);
  }
}

// A paint of rcScore alone composes no cell; one that only touches rcLogo draws the logo.
TEST(Painting, TheScoreAloneDrawsNoCellAndAnEdgeTouchingTheLogoDrawsIt) {
  GameSession game(OptionsFor(kModes[0], ShowcaseRecord()));
  ASSERT_EQ(game.InstanceResult(), 0);
  HDC screen = GetDC(game.Window());
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 640, 480);
  HGDIOBJ kept = SelectObject(dc, picture);
  ReleaseDC(game.Window(), screen);
  const COLORREF marker = 0x00FF00FF;
  auto fill = [&] {
    for (int y = 0; y < 480; y += 4) {
      for (int x = 0; x < 640; x += 4) SetPixel(dc, x, y, marker);
    }
  };
  auto unchanged = [&] {
    for (int y = 0; y < 480; y += 4) {
      for (int x = 0; x < 640; x += 4) {
        if (GetPixel(dc, x, y) != marker) return false;
      }
    }
    return true;
  };

  fill();
  DrawBoard(dc, globals.rcScore);
  // The selection is drawn wherever it lies; take it away to see that no cell is.
  game.Record().selectionActive = 0;
  fill();
  DrawBoard(dc, globals.rcScore);
  EXPECT_TRUE(unchanged());

  // The logo's first pixel that is not white, drawn or not as the paint rectangle meets it.
  HBITMAP logo = LoadBitmapW(globals.hInstance, MAKEINTRESOURCEW(IDB_LOGO));
  ASSERT_NE(logo, nullptr);
  POINT ink{-1, -1};
  for (int y = 0; y < 48 && ink.x < 0; ++y) {
    for (int x = 0; x < 137 && ink.x < 0; ++x) {
      if (BitmapPixel(logo, x, y) != kWhite) ink = POINT{x, y};
    }
  }
  ASSERT_GE(ink.x, 0);
  const COLORREF inkColour = BitmapPixel(logo, ink.x, ink.y);
  DeleteObject(logo);
  const RECT& l = globals.rcLogo;
  struct {
    RECT paint;
    bool drawn;
  } cases[] = {
      {{l.left - 50, l.top, l.left, l.bottom}, true},       // right edge on its left
      {{l.left - 50, l.top, l.left - 1, l.bottom}, false},  // one pixel short
      {{l.left, l.bottom, l.right, l.bottom + 10}, true},   // top edge on its bottom
      {{l.left, l.bottom + 1, l.right, l.bottom + 10}, false},
      {{l.right, l.top, l.right + 5, l.bottom}, true},
      {{l.left, l.top - 10, l.right, l.top}, true},
      {{l.left, l.top - 10, l.right, l.top - 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paint.left << ", " << c.paint.top << " to "
                                    << c.paint.right << ", " << c.paint.bottom);
    fill();
    DrawLogo(dc, c.paint);
    COLORREF at = GetPixel(dc, l.left + ink.x, l.top + ink.y);
    if (c.drawn) {
      EXPECT_EQ(at, inkColour);
    } else {
      EXPECT_TRUE(unchanged());
    }
  }
  SelectObject(dc, kept);
  DeleteObject(picture);
  DeleteDC(dc);
}

// The logo on screen: its ink where the picture has ink, the background where it is white.
TEST(Painting, TheLogoShowsOverTheBackground) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, ShowcaseRecord()));
    ASSERT_EQ(game.InstanceResult(), 0);
    HBITMAP logo = LoadBitmapW(globals.hInstance, MAKEINTRESOURCEW(IDB_LOGO));
    ASSERT_NE(logo, nullptr);
    COLORREF background = game.ScreenPixel(globals.rcLogo.right - 1, globals.rcLogo.bottom - 1);
    int inked = 0;
    for (int y = 0; y < 48; y += 2) {
      for (int x = 0; x < 137; x += 2) {
        COLORREF source = BitmapPixel(logo, x, y);
        COLORREF shown = game.ScreenPixel(globals.rcLogo.left + x, globals.rcLogo.top + y);
        if (source == kWhite) {
          EXPECT_EQ(shown, background) << x << ", " << y;
        } else if (c.bitsPerPixel >= 16) {
          EXPECT_TRUE(Near(shown, source, 8)) << x << ", " << y;
          ++inked;
        } else {
          ++inked;
        }
      }
    }
    EXPECT_GT(inked, 50);
    DeleteObject(logo);
  }
}

// Screens of 1 and 32 bits: the system's static background, black text, the colour pictures.
TEST(Painting, ScreensOfOneAndThirtyTwoBitsShowTheSystemBackgroundAndBlackText) {
  for (int bits : {1, 32}) {
    for (int height : {480, 240}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << height << " high");
      GameOptions options;
      options.config.screenHeight = height;
      options.config.bitsPerPixel = bits;
      options.savedRecord = ShowcaseRecord();
      GameSession game(options);
      ASSERT_EQ(game.InstanceResult(), 0);
      std::vector<int> ink = InkColumns(game, kBlack);
      ASSERT_FALSE(ink.empty());
      EXPECT_NEAR((ink.front() + ink.back()) / 2,
                  (globals.rcScore.left + globals.rcScore.right) / 2, 3);
      if (bits == 32) {
        EXPECT_EQ(game.ScreenPixel(4, 100), GetSysColor(COLOR_STATIC));
        // Shown exactly as drawn: the red ball's picture, one pixel inside its cell.
        RECT cell = CellRectOf(game, 0, 4);
        for (int y = 0; y < globals.pieceHeight; y += 3) {
          for (int x = 0; x < globals.pieceWidth; x += 3) {
            ASSERT_EQ(game.ScreenPixel(cell.left + 1 + x, cell.top + 1 + y),
                      BitmapPixel(globals.hbmPiece[0], x, y))
                << x << ", " << y;
          }
        }
      }
    }
  }
}

// A repaint of one cell, with the command bar showing, changes nothing else on the screen.
TEST(Painting, ARepaintOfOneCellLeavesEveryOtherPixelAsItWas) {
  for (const ModeCase& c : kModes) {
    for (int row : {0, 1, 4}) {
      SCOPED_TRACE(testing::Message() << c.name << " row " << row);
      GameSession game(OptionsFor(c, ShowcaseRecord()));
      ASSERT_EQ(game.InstanceResult(), 0);
      ASSERT_TRUE(IsWindowVisible(globals.hwndCommandBar));
      const platform::Surface before = game.Device().Screen();

      // The same board: the repaint, which reaches up by the bar's height, shows the same.
      RECT cell = CellRectOf(game, 6, row);
      RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
      Repaint(game, &inner);
      const platform::Surface& same = game.Device().Screen();
      ASSERT_EQ(same.pixels.size(), before.pixels.size());
      EXPECT_TRUE(same.pixels == before.pixels);

      // A new piece in the cell: only the cell's inside changes.
      CellAt(game.Record(), 6, row).piece = 3;
      Repaint(game, &inner);
      const platform::Surface& after = game.Device().Screen();
      int changed = 0;
      for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
          bool inside = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
          uint32_t was = before.Row(y)[x];
          uint32_t now = after.Row(y)[x];
          if (!inside) {
            ASSERT_EQ(now, was) << "pixel " << x << ", " << y << " outside the cell changed";
          } else if (now != was) {
            ++changed;
          }
        }
      }
      EXPECT_GT(changed, 0);
    }
  }
}

}  // namespace
}  // namespace game_test
