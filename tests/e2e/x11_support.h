// The real program on a virtual X display, for the end-to-end tests: started, found, seen, driven
// and closed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/record.h"

struct _XDisplay;  // Xlib's Display, kept out of the tests so its macros do not clash

namespace e2e {

// The board of the large cells: cell (c, r) at 16 + 40c, 48 + 40r on the device's screen.
inline constexpr int kOriginX = 16;
inline constexpr int kOriginY = 48;
inline constexpr int kCell = 40;

// An X window's id (Xlib's Window).
using WindowId = unsigned long;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kEmptyTile{192, 192, 192};  // the middle of a cell with no piece
inline constexpr Rgb kCaptionBar{0, 0, 128};     // a dialog's caption bar

// Within a few levels in each channel: the device's 16-bit screen keeps 5 or 6 bits of each.
inline bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

// A screenshot of one X window.
struct Shot {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The colour at the middle of cell (column, row), a little right of and below its centre.
Rgb CellColour(const Shot& shot, int column, int row);

// The pixel centre of cell (column, row) in the window, at zoom 1.
int CellCentreX(int column);
int CellCentreY(int row);

// `dravik --zoom 1` with the test's environment and `extraArguments`, its standard error
// written to the file `standardError` when one is named, killed at destruction unless it has
// ended.
class RunningGame {
 public:
  explicit RunningGame(const std::vector<std::string>& extraArguments = {},
                       const std::string& standardError = {});
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;
  // Its exit code (-1 for a signal) once it ends within `patience`; none when it does not.
  std::optional<int> Wait(std::chrono::milliseconds patience);

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// A connection to the display named by DISPLAY.
class XSession {
 public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;
  // True when the display could be opened.
  bool IsOpen() const { return display_ != nullptr; }
  // The viewable top-level window titled "Dravik", or 0.
  WindowId FindGameWindow() const;
  // The window's whole picture; an empty shot when it cannot be read.
  Shot Screenshot(WindowId window) const;
  // Waits (up to 30 s) for the game's window and a first picture of the board in it: the
  // green background beside the board and the frame of cell (0, 0).
  std::optional<std::pair<WindowId, Shot>> AwaitBoard() const;
  // Screenshots the window until `wanted` holds for one (that shot) or `patience` runs out.
  std::optional<Shot> AwaitShot(WindowId window, const std::function<bool(const Shot&)>& wanted,
                                std::chrono::milliseconds patience) const;
  // Sends what a desktop's window manager sends when its close button is clicked.
  void SendCloseRequest(WindowId window) const;

 private:
  _XDisplay* display_ = nullptr;
};

// Runs `xdotool` with `arguments` on the test's display; true when it exits 0.
bool Xdotool(const std::vector<std::string>& arguments);

// The "State" value under the game's registry key, when one of the record's size is stored.
std::optional<GameState> StoredRecord();

}  // namespace e2e
