// Start-up and shut-down: the message table, the record's save and release, failed starts and
// a second start while the game runs.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/end_of_game.h"
#include "engine/turn_controller.h"
#include "platform/commctrl.h"
#include "platform/device_control.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/ui/command_bar.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/board_keys.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "storage/saved_state.h"
#include "tests/shell/shell_pixels.h"
#include "tests/support/game_fixture.h"

namespace game_test {
namespace {

using namespace std::chrono_literals;

bool SameBytes(const GameState& a, const GameState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The eleven bitmaps of the set the run has loaded, pieces first.
std::vector<HGDIOBJ> BitmapSet() {
  std::vector<HGDIOBJ> set(std::begin(globals.hbmPiece), std::end(globals.hbmPiece));
  set.insert(set.end(), {globals.hbmTile, globals.hbmSelection, globals.hbmWild, globals.hbmBomb});
  return set;
}

GameState CraftedRecord() {
  GameState state = EmptyBoardRecord();
  CellAt(state, 0, 0).piece = 1;
  CellAt(state, 8, 8).piece = PIECE_BOMB;
  CellAt(state, 4, 2).piece = PIECE_WILD;
  state.score = 777;
  state.gamesPlayed = 12;
  return state;
}

TEST(MessageTable, TheHandheldsTenRowsInTheirOrderThenTheKeys) {
  const MessageTableRow expected[MESSAGE_TABLE_ROWS] = {
      {0x1, OnCreate},
      {0xF, OnPaint},
      {0x3FF, OnHibernate},
      {0x2, OnDestroy},
      {0x201, OnLButtonDown},
      {0x10, OnClose},
      {0x111, OnCommand},
      {0x401, OnGameOver},
      {0x53, OnHelp},
      {0x113, OnTimer},
      // Additions: the board's keys and the pen's lift that hides their cursor.
      {0x100, OnKeyDown},
      {0x202, OnLButtonUp},
  };
  for (int i = 0; i < MESSAGE_TABLE_ROWS; ++i) {
    EXPECT_EQ(MessageTable[i].message, expected[i].message) << "row " << i + 1;
    EXPECT_EQ(MessageTable[i].handler, expected[i].handler) << "row " << i + 1;
  }
}

TEST(MessageTable, MessagesOutsideItGetTheDefaultAndTheOwnHandlersAnswerZero) {
  GameSession game;
  ASSERT_EQ(game.InstanceResult(), 0);
  HWND hwnd = game.Window();
  // The title's length, as the default processing answers it.
  EXPECT_EQ(MainWndProc(hwnd, WM_GETTEXTLENGTH, 0, 0),
            DefWindowProcW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  EXPECT_EQ(MainWndProc(hwnd, WM_GETTEXTLENGTH, 0, 0), 6);
  EXPECT_EQ(MainWndProc(hwnd, WM_ERASEBKGND, 0, 0), DefWindowProcW(hwnd, WM_ERASEBKGND, 0, 0));
  EXPECT_EQ(MainWndProc(hwnd, WM_HIBERNATE, 0, 0), 0);
  // WM_CLOSE without a window does nothing.
  EXPECT_EQ(MainWndProc(nullptr, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(hwnd));
  game.Pump();
  EXPECT_FALSE(game.Quit());
  // With the window it closes the game.
  EXPECT_EQ(SendMessageW(hwnd, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(hwnd));
  game.Pump();
  EXPECT_TRUE(game.Quit());
  EXPECT_EQ(game.ExitCode(), 0);
}

TEST(StartUp, TheWindowFillsTheScreenUnderItsTitleWithNoMessage) {
  GameSession game;
  ASSERT_EQ(game.ApplicationResult(), 0);
  ASSERT_EQ(game.InstanceResult(), 0);
  EXPECT_TRUE(game.MessageBoxes().empty());  // the menu bar went in
  EXPECT_EQ(game.Device().Title(), u"Dravik");
  EXPECT_NE(game.Device().Icon(), nullptr);
  RECT window{};
  GetWindowRect(game.Window(), &window);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right, 640);
  EXPECT_EQ(window.bottom, 480);
  EXPECT_TRUE(IsWindowVisible(globals.hwndCommandBar));
  // Separators and buttons of ToolButtons, then the adornments.
  EXPECT_GE(SendMessageW(globals.hwndCommandBar, TB_BUTTONCOUNT, 0, 0), 8);
  EXPECT_NE(globals.hCardLibrary, nullptr);
  EXPECT_NE(globals.hFont, nullptr);
  for (HGDIOBJ bitmap : BitmapSet()) EXPECT_NE(bitmap, nullptr);
  // A first run deals a new game.
  EXPECT_EQ(CountPieces(game.Record()), 3);
}

// Whether picture `index` of bitmap 121 shows somewhere inside `button` (bar pixels), every
// pixel but the transparent magenta as in the bitmap.
bool ShowsPicture(GameSession& game, HBITMAP pictures, int index, const RECT& button) {
  for (int top = button.top; top + 16 <= button.bottom; ++top) {
    for (int left = button.left; left + 16 <= button.right; ++left) {
      bool same = true;
      for (int y = 0; y < 16 && same; ++y) {
        for (int x = 0; x < 16 && same; ++x) {
          const COLORREF source = BitmapPixel(pictures, 16 * index + x, y);
          if (source == RGB(255, 0, 255)) continue;
          POINT at{left + x, top + y};
          ClientToScreen(globals.hwndCommandBar, &at);
          ScreenToClient(game.Window(), &at);
          same = game.ScreenPixel(at.x, at.y) == source;
        }
      }
      if (same) return true;
    }
  }
  return false;
}

// The four buttons show the four pictures of bitmap 121 in their order, none of the standard
// pictures that come before them.
TEST(StartUp, ThePictureButtonsShowTheFourPicturesOfTheirBitmapInOrder) {
  GameOptions options;
  options.config.bitsPerPixel = 24;
  GameSession game(options);
  ASSERT_EQ(game.InstanceResult(), 0);
  HBITMAP pictures = LoadBitmapW(globals.hInstance, MAKEINTRESOURCEW(IDB_BUTTONS));
  ASSERT_NE(pictures, nullptr);
  for (int button = 0; button < 4; ++button) {
    RECT rect{};
    ASSERT_TRUE(platform::ui::CommandBarButtonRect(globals.hwndCommandBar, 2 * button + 1, &rect));
    for (int picture = 0; picture < 4; ++picture) {
      EXPECT_EQ(ShowsPicture(game, pictures, picture, rect), picture == button)
          << "button " << button << ", picture " << picture;
    }
  }
  DeleteObject(pictures);
}

// Without menu 101 the bar is built without a menu after "Unable to create menu bar", and the
// game starts as usual.
TEST(StartUp, AMenuBarThatCannotBeInsertedIsReportedAndTheGameGoesOn) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ResourceTable withoutMenus = ProgramResources;
  withoutMenus.menus = nullptr;
  withoutMenus.menuCount = 0;
  platform::RegisterModuleResources(instance, &withoutMenus);
  {
    GameSession game;
    EXPECT_EQ(game.InstanceResult(), 0);
    ASSERT_EQ(game.MessageBoxes().size(), 1u);
    EXPECT_EQ(game.MessageBoxes()[0].text, u"Unable to create menu bar");
    EXPECT_EQ(game.MessageBoxes()[0].caption, u"ERROR");
    EXPECT_EQ(game.MessageBoxes()[0].type, MB_OK);
    EXPECT_EQ(game.MessageBoxes()[0].owner, game.Window());
    EXPECT_NE(globals.gameState, nullptr);
    // The bar has no menu, but its buttons.
    RECT title{};
    EXPECT_FALSE(platform::ui::CommandBarTitleRect(globals.hwndCommandBar, 0, &title));
    RECT first{};
    EXPECT_TRUE(platform::ui::CommandBarButtonRect(globals.hwndCommandBar, 1, &first));
  }
  platform::RegisterModuleResources(instance, nullptr);
}

TEST(ShutDown, TheRecordIsSavedAndEverythingReleased) {
  GameOptions options;
  options.savedRecord = CraftedRecord();
  GameSession game(options);
  ASSERT_EQ(game.InstanceResult(), 0);
  game.Record().score = 4321;
  CellAt(game.Record(), 3, 3).piece = 5;
  const GameState shown = game.Record();  // cell rectangles of this screen included
  // Every object of the run, alive until the close.
  std::vector<HGDIOBJ> objects = BitmapSet();
  objects.push_back(globals.hFont);
  char buffer[256];
  for (HGDIOBJ object : objects) EXPECT_GT(GetObjectW(object, sizeof buffer, buffer), 0);
  HBRUSH brush = globals.hbrBackground;
  game.Close();
  ASSERT_TRUE(game.Quit());
  EXPECT_EQ(game.ExitCode(), 0);
  std::optional<GameState> stored = GameSession::StoredRecord();
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(SameBytes(*stored, shown));
  EXPECT_EQ(globals.gameState, nullptr);
  for (HGDIOBJ bitmap : BitmapSet()) EXPECT_EQ(bitmap, nullptr);
  EXPECT_EQ(globals.hCardLibrary, nullptr);
  EXPECT_EQ(globals.hFont, nullptr);
  EXPECT_EQ(globals.hbrBackground, nullptr);
  for (HGDIOBJ object : objects) EXPECT_EQ(GetObjectW(object, sizeof buffer, buffer), 0);
  EXPECT_FALSE(DeleteObject(brush));  // deleted already
}

// A start without the card library, or without memory for the record, ends before the loop:
// the window goes, nothing is saved, no handler ever meets a missing record.
TEST(StartUp, AStartWithoutTheCardLibraryOrTheRecordEndsWithoutSaving) {
  struct {
    const char* what;
    bool cardLibrary;
    bool record;
    bool realBoxes;
    int exitCode;
  } cases[] = {
      {"no card library", false, true, false, EXIT_NO_CARD_LIBRARY},
      {"no card library, the box shown", false, true, true, EXIT_NO_CARD_LIBRARY},
      {"no memory for the record", true, false, false, EXIT_NO_RECORD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GameState saved = CraftedRecord();
    GameOptions options;
    options.savedRecord = saved;
    options.cardLibraryPresent = c.cardLibrary;
    options.realMessageBoxes = c.realBoxes;
    if (!c.record) recordAllocator = [](std::size_t) -> void* { return nullptr; };
    std::optional<GameSession> game;
    game.emplace(options);
    recordAllocator = std::malloc;
    EXPECT_EQ(game->ApplicationResult(), 0);
    EXPECT_EQ(game->InstanceResult(), c.exitCode);
    EXPECT_EQ(globals.gameState, nullptr);
    EXPECT_FALSE(IsWindow(globals.hwndMain));
    if (!c.cardLibrary && !c.realBoxes) {
      ASSERT_EQ(game->MessageBoxes().size(), 1u);
      EXPECT_EQ(game->MessageBoxes()[0].text, u"Unable to load pegcards.dll");
      EXPECT_EQ(game->MessageBoxes()[0].caption, u"Dravik");
      EXPECT_EQ(game->MessageBoxes()[0].type, MB_OK);
      EXPECT_EQ(game->MessageBoxes()[0].owner, globals.hwndMain);
    }
    // The real box ran its own loop over the visible window, which painted without a record.
    if (c.realBoxes) {
      EXPECT_GE(game->StartUpReturns(), 1);
    }
    if (c.record && c.cardLibrary) {
      EXPECT_TRUE(game->MessageBoxes().empty());
    }
    // Whatever is still queued finds no record and no window.
    game->Pump();
    std::optional<GameState> stored = GameSession::StoredRecord();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(SameBytes(*stored, saved));
    game.reset();
  }
}

// The window shown under "Unable to load pegcards.dll" has no layout yet: it shows the
// background and the bar, and no logo in its top left corner.
TEST(StartUp, TheWindowUnderTheCardLibrarysBoxShowsNoLogoBeforeItsLayout) {
  GameOptions options;
  options.cardLibraryPresent = false;
  options.realMessageBoxes = true;
  std::vector<uint32_t> corner;  // the client area's top left under the bar, row by row
  uint32_t background = 0;
  int waits = 0;
  options.startUpWait = [&](platform::HeadlessDevice& device) {
    if (++waits > 1) return;
    const platform::Surface& screen = device.Screen();
    EXPECT_TRUE(device.SavePng("shell_no_card_library.png"));
    const int top = CommandBar_Height(globals.hwndCommandBar);
    background = screen.Row(screen.height - 1)[0];
    for (int y = top; y < top + 60; ++y) {
      corner.insert(corner.end(), screen.Row(y), screen.Row(y) + 240);
    }
  };
  GameSession game(options);
  EXPECT_EQ(game.InstanceResult(), EXIT_NO_CARD_LIBRARY);
  ASSERT_EQ(corner.size(), 60u * 240u);
  for (size_t i = 0; i < corner.size(); ++i) {
    ASSERT_EQ(corner[i], background) << "at " << i % 240 << ", " << i / 240 << " under the bar";
  }
}

TEST(StartUp, AClassThatCannotBeRegisteredEndsWithOne) {
  dravik_test::TempDataHome home;
  test_support::TempFolder runtime("dravik-run");
  test_support::ScopedVariable variable("XDG_RUNTIME_DIR", runtime.String().c_str());
  platform::HeadlessDevice device;
  ResetAppGlobals();
  WNDCLASSW taken{};
  taken.lpfnWndProc = DefWindowProcW;
  taken.hInstance = GetModuleHandleW(nullptr);
  taken.lpszClassName = u"Dravik";
  ASSERT_NE(RegisterClassW(&taken), 0);
  static char16_t commandLine[1] = {0};
  EXPECT_EQ(WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW), 1);
  EXPECT_EQ(platform::MainWindow(), nullptr);
  EXPECT_EQ(globals.gameState, nullptr);
  ResetAppGlobals();
}

// A second start while a game runs brings that game forward and leaves with 0, having read
// and written nothing. The running game is another process, as it is on the device.
TEST(StartUp, ASecondStartRaisesTheRunningGameAndTouchesNothing) {
  dravik_test::TempDataHome home;
  test_support::TempFolder runtime("dravik-run");
  test_support::ScopedVariable variable("XDG_RUNTIME_DIR", runtime.String().c_str());
  SaveGameState(CraftedRecord());
  const std::string hiveBefore = home.ReadHive();
  ASSERT_FALSE(hiveBefore.empty());

  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t first = fork();
  if (first == 0) {
    close(ready[0]);
    close(done[1]);
    platform::HeadlessDevice device;
    bool signalled = false;
    bool raised = false;
    auto giveUp = std::chrono::steady_clock::now() + 20s;
    device.SetIdleHook([&] {
      if (!signalled) {
        signalled = write(ready[1], "R", 1) == 1;
      }
      raised = raised || device.RaiseCount() > 0;
      pollfd finished{done[0], POLLIN, 0};
      bool parentDone = poll(&finished, 1, 0) > 0;
      if ((raised && parentDone) || std::chrono::steady_clock::now() > giveUp) {
        PostMessageW(globals.hwndMain, WM_CLOSE, 0, 0);
        return;
      }
      std::this_thread::sleep_for(1ms);
      device.Advance(1);
    });
    static char16_t commandLine[1] = {0};
    int result = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW);
    _exit(result == 0 && raised ? 0 : 1);
  }
  close(ready[1]);
  close(done[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);  // the first game runs its loop

  {
    platform::HeadlessDevice device;
    ResetAppGlobals();
    static char16_t commandLine[1] = {0};
    EXPECT_EQ(WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW), 0);
    EXPECT_EQ(platform::MainWindow(), nullptr);
    EXPECT_EQ(globals.gameState, nullptr);
    EXPECT_EQ(home.ReadHive(), hiveBefore);
    ResetAppGlobals();
  }
  close(done[1]);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game was not raised";
  close(ready[0]);
  // The first game saved its record when it closed.
  EXPECT_TRUE(GameSession::StoredRecord().has_value());
}

}  // namespace
}  // namespace game_test
