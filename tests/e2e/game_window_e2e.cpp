// The real program on a virtual X display: its board on screen, a window manager's close
// request, the record saved in the registry file, and the same board at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/registry.h"
#include "storage/saved_state.h"
#include "tests/storage/temp_data_home.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

// The board of the large cells: cell (c, r) at 16 + 40c, 48 + 40r on the device's screen.
constexpr int kOriginX = 16;
constexpr int kOriginY = 48;
constexpr int kCell = 40;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Within a few levels in each channel: the device's 16-bit screen keeps 5 or 6 bits of each.
bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

// A screenshot of one X window.
struct Shot {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// A game of the real program, started with the test's environment.
class RunningGame {
 public:
  RunningGame() {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // SDL's desktop libraries leave allocations behind at exit; the game's own are checked
      // by the headless tests.
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      execl(DRAVIK_PROGRAM, DRAVIK_PROGRAM, "--zoom", "1", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RunningGame() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Its exit code once it ends within `patience`; none when it does not.
  std::optional<int> Wait(std::chrono::milliseconds patience) {
    auto giveUp = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < giveUp) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string result;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    result = name;
    XFree(name);
  }
  return result;
}

// The viewable top-level window titled "Dravik", searched through the whole tree.
Window FindGameWindow(Display* display, Window parent) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && WindowName(display, children[i]) == "Dravik") {
      found = children[i];
    } else {
      found = FindGameWindow(display, children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

Shot Screenshot(Display* display, Window window) {
  Shot shot;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return shot;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return shot;
  shot.width = attributes.width;
  shot.height = attributes.height;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      shot.pixels.push_back(Rgb{static_cast<int>((p & image->red_mask) >> 16),
                                static_cast<int>((p & image->green_mask) >> 8),
                                static_cast<int>(p & image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return shot;
}

// Waits for the game's window and a first picture of the board in it (the green background
// beside the board and the frame of cell (0, 0)).
std::optional<std::pair<Window, Shot>> AwaitBoard(Display* display) {
  auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < giveUp) {
    Window window = FindGameWindow(display, DefaultRootWindow(display));
    if (window != 0) {
      Shot shot = Screenshot(display, window);
      if (shot.width == 640 && shot.height == 480 && Near(shot.At(4, 200), Rgb{0, 127, 0}) &&
          Near(shot.At(kOriginX, kOriginY + 20), Rgb{128, 128, 128})) {
        return std::make_pair(window, shot);
      }
    }
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

// What the desktop's window manager sends when its close button is clicked.
void SendCloseRequest(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

std::optional<GameState> StoredRecord() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Dravik", 0, nullptr, 0,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  GameState state{};
  DWORD size = sizeof state;
  LONG read = RegQueryValueExW(key, u"State", nullptr, nullptr, reinterpret_cast<LPBYTE>(&state),
                               &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || size != sizeof state) return std::nullopt;
  return state;
}

// The colour at the middle of cell (column, row), a little right of and below its centre.
Rgb CellColour(const Shot& shot, int column, int row) {
  return shot.At(kOriginX + column * kCell + 26, kOriginY + row * kCell + 26);
}

// The screenshot shows `state`'s board: empty cells show the tile's grey, and two cells show
// the same colour exactly when they hold the same piece.
void ExpectBoardShown(const Shot& shot, const GameState& state) {
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      int32_t piece = CellAt(state, column, row).piece;
      Rgb colour = CellColour(shot, column, row);
      EXPECT_EQ(piece == PIECE_EMPTY, Near(colour, Rgb{192, 192, 192}))
          << "cell " << column << ", " << row << " holds " << piece;
      for (int other = 0; other < 81; ++other) {
        int c2 = other / 9, r2 = other % 9;
        bool samePiece = CellAt(state, c2, r2).piece == piece;
        EXPECT_EQ(samePiece, CellColour(shot, c2, r2) == colour)
            << column << ", " << row << " against " << c2 << ", " << r2;
      }
    }
  }
}

// A board with every piece and some empty cells, as a game in progress stores it.
GameState CraftedGame() {
  GameState state{};
  ResetGameState(state);
  const int32_t codes[] = {1, 2, 3, 4, 5, 6, 7, PIECE_WILD, PIECE_BOMB, 0, 0};
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      CellAt(state, column, row).piece = codes[(column * 4 + row * 7) % 11];
    }
  }
  state.selectionActive = 0;
  state.score = 2024;
  for (BoardCell& cell : state.cells) cell.rect = CellRect{0, 0, 0, 0};
  return state;
}

TEST(GameWindow, ShowsTheBoardSavesItAtTheCloseRequestAndShowsItAgain) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  dravik_test::TempDataHome home;
  test_support::TempFolder runtime("dravik-run");
  test_support::ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.String().c_str());
  const GameState crafted = CraftedGame();
  SaveGameState(crafted);

  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  Shot first;
  {
    RunningGame game;
    auto shown = AwaitBoard(display);
    ASSERT_TRUE(shown.has_value()) << "no board in a window named Dravik";
    first = shown->second;
    ExpectBoardShown(first, crafted);
    SendCloseRequest(display, shown->first);
    EXPECT_EQ(game.Wait(20s), std::optional<int>(0));
  }

  // The registry file holds the board that was shown.
  EXPECT_NE(home.ReadHive().find("\"State\"=hex:"), std::string::npos);
  std::optional<GameState> stored = StoredRecord();
  ASSERT_TRUE(stored.has_value());
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      EXPECT_EQ(CellAt(*stored, column, row).piece, CellAt(crafted, column, row).piece);
    }
  }
  EXPECT_EQ(stored->score, crafted.score);
  // Written by the game at its close: the cell rectangles of the screen it ran on.
  const CellRect& last = CellAt(*stored, 8, 8).rect;
  EXPECT_EQ(last.left, kOriginX + 8 * kCell);
  EXPECT_EQ(last.top, kOriginY + 8 * kCell);
  EXPECT_EQ(last.right, kOriginX + 9 * kCell);
  EXPECT_EQ(last.bottom, kOriginY + 9 * kCell);
  ExpectBoardShown(first, *stored);

  {
    RunningGame game;
    auto shown = AwaitBoard(display);
    ASSERT_TRUE(shown.has_value());
    // The same board, pixel for pixel, below the command bar.
    for (int y = kOriginY; y < kOriginY + 9 * kCell; ++y) {
      for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(shown->second.At(x, y), first.At(x, y)) << "at " << x << ", " << y;
      }
    }
    SendCloseRequest(display, shown->first);
    EXPECT_EQ(game.Wait(20s), std::optional<int>(0));
  }
  XCloseDisplay(display);
}

}  // namespace
