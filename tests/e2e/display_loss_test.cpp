// The real program on an X server of its own that goes away under it: the game closes as at
// any close, saving its record, says so, and ends with status 1 instead of aborting.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "storage/saved_state.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x11_support.h"
#include "tests/support/temp_data_home.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

TEST(LostDisplay, TheGameSavesItsRecordAndEndsWithStatusOne) {
  dravik_test::TempDataHome home;
  test_support::TempFolder runtime("dravik-run");
  test_support::ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.String().c_str());
  // A game in progress, stored as no game ever writes it: with no cell rectangles.
  GameState stored{};
  ResetGameState(stored);
  CellAt(stored, 4, 4).piece = 3;
  stored.score = 77;
  for (BoardCell& cell : stored.cells) cell.rect = CellRect{0, 0, 0, 0};
  SaveGameState(stored);
  const std::string errors = (home.Root() / "stderr.txt").string();

  VirtualDisplay display;
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start";
  std::optional<int> status;
  {
    RunningGame game({}, errors);
    {
      // Closed before the server goes: Xlib would end the test too.
      XSession session;
      ASSERT_TRUE(session.IsOpen());
      ASSERT_TRUE(session.AwaitBoard().has_value()) << "no board in a window named Dravik";
    }
    display.Kill();
    status = game.Wait(20s);
  }
  const std::string said = dravik_test::TempDataHome::ReadFile(errors);
  // -1: ended by a signal (the abort of a thread left running at exit).
  EXPECT_EQ(status, std::optional<int>(1)) << said;
  EXPECT_EQ(said.find("terminate called"), std::string::npos) << said;
  EXPECT_NE(said.find("dravik: lost the connection to the display \"" + display.Name() +
                      "\": closing the game"),
            std::string::npos)
      << said;

  // Saved at the loss as at any close: the game writes the rectangles of the screen it ran on.
  std::optional<GameState> saved = StoredRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(CellAt(*saved, 4, 4).piece, 3);
  EXPECT_EQ(saved->score, 77);
  const CellRect& last = CellAt(*saved, 8, 8).rect;
  EXPECT_EQ(last.left, kOriginX + 8 * kCell);
  EXPECT_EQ(last.bottom, kOriginY + 9 * kCell);
}

}  // namespace
