// The shapes on the balls: the Options dialog's third box, the setting's own registry value,
// and the shapes' pixels in modes 0 and 1.
#include <cstring>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/registry.h"
#include "platform/ui/controls.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "storage/saved_state.h"
#include "tests/shell/command_fixture.h"
#include "tests/shell/help_pictures.h"
#include "tests/shell/shell_pixels.h"

namespace commands_test {
namespace {

constexpr COLORREF kMagenta = 0x00FF00FF;

HKEY GameKey() {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Dravik", 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key, nullptr);
  return key;
}

// The stored "Shapes" value as a DWORD, or none.
std::optional<DWORD> StoredShapes() {
  HKEY key = GameKey();
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG result =
      RegQueryValueExW(key, u"Shapes", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
  return value;
}

// Every kind of piece in row 4, the filler colours on rows 0 to 2: a full-looking board.
GameState ShapesRecord() {
  GameState state = game_test::EmptyBoardRecord();
  for (int32_t n = 1; n <= 7; ++n) CellAt(state, n - 1, 4).piece = n;
  CellAt(state, 7, 4).piece = PIECE_WILD;
  CellAt(state, 8, 4).piece = PIECE_BOMB;
  for (int32_t row = 0; row < BOARD_SIZE; ++row) {
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      if (row != 4 && (row < 3 || row > 5)) {
        CellAt(state, column, row).piece = (column + 2 * row) % 7 + 1;
      }
    }
  }
  return state;
}

TEST_F(CommandTest, OptionsThirdBoxShowsAndStoresTheShapesOnlyOnOk) {
  const struct {
    const char* name;
    int close;  // 0: Enter (OK), 1: Escape, 2: the close button's WM_CLOSE
    int32_t after;
  } cases[] = {
      {"OK stores it", 0, 1},
      {"Escape does not", 1, 0},
      {"the close button does not", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_test::GameOptions options;
    options.savedRecord = ShapesRecord();
    Start(options);
    ASSERT_EQ(globals.showShapes, 0);
    const GameState before = Record();
    LRESULT shown = -1;
    Script({
        [&] {
          shown = SendDlgItemMessageW(OpenDialog(), IDC_SHOW_SHAPES, BM_GETCHECK, 0, 0);
          // The third box below the two, inside the dialog grown for it.
          RECT dialog{}, box{}, above{};
          GetWindowRect(OpenDialog(), &dialog);
          GetWindowRect(GetDlgItem(OpenDialog(), IDC_SHOW_SHAPES), &box);
          GetWindowRect(GetDlgItem(OpenDialog(), IDC_ANIMATE_MOVES), &above);
          EXPECT_GT(box.top, above.top);
          EXPECT_LE(box.bottom, dialog.bottom);
          EXPECT_TRUE(Game().SaveScreen("commands_options"));
          // Sound, animation, then the shapes: the third tab stop.
          Device().PressKey(VK_TAB);
          Device().PressKey(VK_TAB);
          Device().PressKey(VK_SPACE);
        },
        [&] {
          if (c.close == 0) Device().PressKey(VK_RETURN);
          if (c.close == 1) Device().PressKey(VK_ESCAPE);
          if (c.close == 2) PostMessageW(OpenDialog(), WM_COMMAND, IDCANCEL, 0);
        },
    });
    ValidateRect(Game().Window(), nullptr);
    Command(IDM_OPTIONS);
    EXPECT_EQ(shown, LRESULT{BST_UNCHECKED});
    EXPECT_EQ(globals.showShapes, c.after);
    // The other two options and the whole record are as they were.
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
    // A change shows at once: the middle of the red ball at (0, 4) turns white.
    const CellRect& r = CellAt(Record(), 0, 4).rect;
    const COLORREF middle = Game().ScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(middle == game_test::kWhite, c.after == 1) << std::hex << middle;
  }
}

TEST_F(CommandTest, TheShapesSettingIsSavedAsItsOwnValueAndReadBackOrOffWhenAbsent) {
  game_test::GameOptions options;
  options.savedRecord = ShapesRecord();
  Start(options);
  // The older registry the record came from has no "Shapes": off.
  EXPECT_FALSE(StoredShapes().has_value());
  EXPECT_EQ(globals.showShapes, 0);
  globals.showShapes = 1;
  Game().Close();
  EXPECT_EQ(StoredShapes(), std::optional<DWORD>(1));
  const std::optional<GameState> savedOn = game_test::GameSession::StoredRecord();
  ASSERT_TRUE(savedOn.has_value());

  // Read back as the next start reads it, beside the same 3,164-byte record.
  EXPECT_EQ(LoadShowShapes(), 1);
  static_assert(sizeof(GameState) == 3164);
  SaveShowShapes(0);
  EXPECT_EQ(StoredShapes(), std::optional<DWORD>(0));
  EXPECT_EQ(LoadShowShapes(), 0);
  SaveShowShapes(7);  // any non-zero is stored as 1
  EXPECT_EQ(StoredShapes(), std::optional<DWORD>(1));
  const std::optional<GameState> savedAgain = game_test::GameSession::StoredRecord();
  ASSERT_TRUE(savedAgain.has_value());
  EXPECT_EQ(std::memcmp(&*savedOn, &*savedAgain, sizeof(GameState)), 0);

  // Only a whole DWORD 1 is on.
  const struct {
    const char* name;
    DWORD type;
    std::vector<BYTE> bytes;
    int32_t read;
  } values[] = {
      {"DWORD 1", REG_DWORD, {1, 0, 0, 0}, 1}, {"DWORD 0", REG_DWORD, {0, 0, 0, 0}, 0},
      {"DWORD 2", REG_DWORD, {2, 0, 0, 0}, 0}, {"binary 1", REG_BINARY, {1, 0, 0, 0}, 0},
      {"one byte", REG_DWORD, {1}, 0},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.name);
    HKEY key = GameKey();
    ASSERT_EQ(RegSetValueExW(key, u"Shapes", 0, v.type, v.bytes.data(),
                             static_cast<DWORD>(v.bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(LoadShowShapes(), v.read);
  }
}

// The shape's own pixels (all but its magenta) on the middle of every coloured ball, and the
// wild ball, the bomb and every other pixel as without the setting; grey screens unchanged.
TEST_F(CommandTest, TheShapesArePaintedCrispOnEachColouredBallInModesZeroAndOne) {
  const struct {
    const char* name;
    int height, bits;
    unsigned firstShape;  // 0: none
  } modes[] = {
      {"mode0", 480, 16, IDB_SHAPE_FIRST_0},
      {"mode1", 240, 16, IDB_SHAPE_FIRST_1},
      {"mode2", 240, 4, 0},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.name);
    game_test::GameOptions options;
    options.config.screenHeight = m.height;
    options.config.bitsPerPixel = m.bits;
    options.savedRecord = ShapesRecord();
    Start(options);
    const int size = m.height == 480 ? 40 : 20;
    const auto cellPixels = [&](int column, int row) {
      const CellRect& r = CellAt(Record(), column, row).rect;
      std::vector<COLORREF> pixels;
      for (int y = r.top; y < r.top + size; ++y) {
        for (int x = r.left; x < r.left + size; ++x) pixels.push_back(Game().ScreenPixel(x, y));
      }
      return pixels;
    };
    std::vector<std::vector<COLORREF>> plain;
    for (int column = 0; column < BOARD_SIZE; ++column) plain.push_back(cellPixels(column, 4));
    globals.showShapes = 1;
    InvalidateRect(Game().Window(), nullptr, FALSE);
    Game().Pump();
    EXPECT_TRUE(Game().SaveScreen(std::string("commands_shapes_") + m.name));
    for (int column = 0; column < BOARD_SIZE; ++column) {
      SCOPED_TRACE("column " + std::to_string(column));
      const std::vector<COLORREF> shown = cellPixels(column, 4);
      if (m.firstShape == 0 || column >= 7) {
        EXPECT_EQ(shown, plain[static_cast<size_t>(column)]);
        continue;
      }
      HBITMAP shape = LoadBitmapW(globals.hInstance,
                                  MAKEINTRESOURCEW(m.firstShape + static_cast<unsigned>(column)));
      ASSERT_NE(shape, nullptr);
      BITMAP info{};
      GetObjectW(shape, sizeof info, &info);
      const int offset = 1 + (size - 2 - info.bmWidth) / 2;
      int wrong = 0, white = 0;
      for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
          const int sx = dx - offset, sy = dy - offset;
          COLORREF want = plain[static_cast<size_t>(column)][static_cast<size_t>(dy * size + dx)];
          if (sx >= 0 && sy >= 0 && sx < info.bmWidth && sy < info.bmHeight) {
            const COLORREF s = game_test::BitmapPixel(shape, sx, sy);
            if (s != kMagenta) want = s;
            if (s == game_test::kWhite) ++white;
          }
          if (shown[static_cast<size_t>(dy * size + dx)] != want) ++wrong;
        }
      }
      DeleteObject(shape);
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(white, 8);
    }
  }
}

// The help page's picture of the shapes on the balls (help/shapes-on-balls.png, drawn by the
// art program) is what the large board shows with the setting on: the seven balls by piece
// code, each 38 pixels and 40 apart, pixel for pixel on a screen that keeps every colour.
TEST_F(CommandTest, TheHelpPagesPictureOfTheShapesIsWhatTheBoardShows) {
  const platform::Surface picture = game_test::HelpPicture("shapes-on-balls.png");
  ASSERT_EQ(picture.width, 7 * 40);
  ASSERT_EQ(picture.height, 38);
  GameState record = game_test::EmptyBoardRecord();
  for (int32_t piece = 1; piece <= 7; ++piece) CellAt(record, piece, 6).piece = piece;
  game_test::GameOptions options;
  options.config.bitsPerPixel = 32;
  options.savedRecord = record;
  Start(options);
  ASSERT_EQ(globals.displayMode, 0);
  globals.showShapes = 1;
  InvalidateRect(Game().Window(), nullptr, FALSE);
  Game().Pump();
  int wrong = 0;
  for (int32_t piece = 1; piece <= 7; ++piece) {
    const CellRect& cell = CellAt(Record(), piece, 6).rect;
    for (int y = 0; y < 38; ++y) {
      for (int x = 0; x < 38; ++x) {
        const COLORREF drawn = platform::ColourFromPixel(picture.Row(y)[(piece - 1) * 40 + x]);
        const COLORREF shown = Game().ScreenPixel(cell.left + 1 + x, cell.top + 1 + y);
        if (shown != drawn && wrong++ < 5) {
          ADD_FAILURE() << "piece " << piece << " at " << x << ", " << y << ": the board shows "
                        << std::hex << shown << ", the help's picture " << drawn;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace commands_test
