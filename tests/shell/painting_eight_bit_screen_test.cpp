// The board on an 8-bit screen: the system palette's own greys and green, not a tinted copy.
#include <gtest/gtest.h>

#include <string>

#include "engine/record.h"
#include "shell/app_globals.h"
#include "tests/shell/shell_pixels.h"
#include "tests/support/game_fixture.h"

namespace game_test {
namespace {

TEST(EightBitScreen, TilesAreLightGreyAndTheBackgroundDarkGreenInBothSizes) {
  for (const int height : {480, 240}) {
    SCOPED_TRACE(testing::Message() << height << " high");
    GameState record = EmptyBoardRecord();
    CellAt(record, 3, 3).piece = 1;
    record.score = 1234;
    GameOptions options;
    options.config.screenHeight = height;
    options.config.bitsPerPixel = 8;
    options.savedRecord = record;
    GameSession game(options);
    ASSERT_EQ(game.InstanceResult(), 0);
    ASSERT_EQ(globals.displayMode, height == 480 ? 0 : 1);  // colour pictures, not shapes
    EXPECT_TRUE(game.SaveScreen("shell_eight_bit_" + std::to_string(height)));
    // The inside of every empty tile, exactly the system's light grey.
    for (int column = 0; column < BOARD_SIZE; ++column) {
      const CellRect& r = CellAt(game.Record(), column, 0).rect;
      for (int y = r.top + 2; y < r.bottom - 2; y += 3) {
        for (int x = r.left + 2; x < r.right - 2; x += 3) {
          ASSERT_EQ(game.ScreenPixel(x, y), kLightGrey) << column << ": " << x << ", " << y;
        }
      }
    }
    // The background beside and below the board, exactly the system's dark green.
    const CellRect& corner = CellAt(game.Record(), 0, BOARD_SIZE - 1).rect;
    EXPECT_EQ(game.ScreenPixel(2, corner.bottom + 2), RGB(0, 128, 0));
    EXPECT_EQ(game.ScreenPixel(corner.left - 2, corner.top), RGB(0, 128, 0));
    // The score's ink stays white.
    bool white = false;
    for (int y = globals.rcScore.top; y < globals.rcScore.bottom && !white; ++y) {
      for (int x = globals.rcScore.left; x < globals.rcScore.right && !white; ++x) {
        white = game.ScreenPixel(x, y) == kWhite;
      }
    }
    EXPECT_TRUE(white);
  }
}

}  // namespace
}  // namespace game_test
