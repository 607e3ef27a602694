// The game on the SDL back end, played by a script: long moves until 200 intervals between
// TIMER_MOVE ticks are timed, and before each move a few taps that each change a cell, from
// whose pen event (in the back end's trace) to the next frame handed to the back end and the
// next frame presented the latency is read.
// Prints the figures as "name value" lines. Needs a display and DRAVIK_TRACE set to a file.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/device_control.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "tests/support/sdl_test_hooks.h"

namespace {

constexpr size_t kIntervalsWanted = 200;
constexpr UINT_PTR kPauseTimer = 99;  // ours: the game's OnTimer ignores it
constexpr UINT kPauseMs = 40;         // between two taps, as a quick player's
constexpr int kZoom = 2;
constexpr int kMostPieces = 30;  // above this the board is thinned out, far from full

long long MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

struct Cell {
  int column, row;
};

struct Driver {
  platform::Backend* backend = nullptr;
  std::vector<Cell> taps;  // still to give, in order
  bool awaitingTap = false;
  bool pausing = false;
  int move = 0;
  int lastTickMove = -1;
  long long lastTick = 0;
  std::vector<double> intervalsMs;
  bool closing = false;
};

Driver driver;

void PushTap(Cell cell) {
  const BoardCell& at = CellAt(*globals.gameState, cell.column, cell.row);
  const int x = ((at.rect.left + at.rect.right) / 2) * kZoom + kZoom / 2;
  const int y = ((at.rect.top + at.rect.bottom) / 2) * kZoom + kZoom / 2;
  platform::PushSdlEvent(*driver.backend, platform::InputEvent{platform::InputKind::PenDown, x, y});
  platform::PushSdlEvent(*driver.backend, platform::InputEvent{platform::InputKind::PenUp, x, y});
  driver.awaitingTap = true;
}

// Keeps the board far from full (so no game ends): empties every other piece.
void ThinOut(GameState& state) {
  int pieces = 0;
  for (const BoardCell& cell : state.cells) pieces += cell.piece != PIECE_EMPTY ? 1 : 0;
  if (pieces <= kMostPieces) return;
  int seen = 0;
  for (BoardCell& cell : state.cells) {
    if (cell.piece != PIECE_EMPTY && (seen++ % 2) == 0) cell.piece = PIECE_EMPTY;
  }
  InvalidateRect(globals.hwndMain, nullptr, FALSE);
}

// The next move: the piece and empty cell with the longest shortest path between them, with
// three taps on other pieces first (a change of selection each).
void PlanMove() {
  GameState& state = *globals.gameState;
  ThinOut(state);
  MovePath path{};
  int best = -1;
  Cell from{}, to{};
  std::vector<Cell> pieces;
  for (int r = 0; r < BOARD_SIZE; ++r) {
    for (int c = 0; c < BOARD_SIZE; ++c) {
      if (CellAt(state, c, r).piece != PIECE_EMPTY) pieces.push_back({c, r});
    }
  }
  for (Cell piece : pieces) {
    for (int r = 0; r < BOARD_SIZE; ++r) {
      for (int c = 0; c < BOARD_SIZE; ++c) {
        if (CellAt(state, c, r).piece != PIECE_EMPTY) continue;
        if (FindPath(state, path, piece.column, piece.row, c, r) != 0 && path.lastIndex > best) {
          best = path.lastIndex;
          from = piece;
          to = Cell{c, r};
        }
      }
    }
  }
  if (best < 0) return;
  driver.taps.clear();
  driver.taps.push_back(from);
  for (Cell other : pieces) {
    if (driver.taps.size() >= 4) break;
    if (other.column != from.column || other.row != from.row) driver.taps.push_back(other);
  }
  driver.taps.push_back(from);
  driver.taps.push_back(to);
  ++driver.move;  // the last tap starts it
}

bool GameIdle() {
  return globals.gameState != nullptr && globals.movePath.active == 0 && globals.growActive == 0 &&
         globals.lineCheckPending == 0;
}

// After each message: once the game has nothing left to do, a short pause, then the next tap.
void Drive() {
  if (driver.closing || driver.awaitingTap || driver.pausing || !GameIdle()) return;
  MSG waiting;
  if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return;
  if (driver.intervalsMs.size() >= kIntervalsWanted) {
    driver.closing = true;
    PostMessageW(globals.hwndMain, WM_CLOSE, 0, 0);
    return;
  }
  if (driver.taps.empty()) PlanMove();
  if (driver.taps.empty()) return;
  driver.pausing = true;
  SetTimer(globals.hwndMain, kPauseTimer, kPauseMs, nullptr);
}

void Observe(const MSG& msg) {
  if (msg.message == WM_LBUTTONUP) driver.awaitingTap = false;
  if (msg.message != WM_TIMER || msg.hwnd != globals.hwndMain) return;
  if (msg.wParam == kPauseTimer) {
    KillTimer(globals.hwndMain, kPauseTimer);
    driver.pausing = false;
    Cell next = driver.taps.front();
    driver.taps.erase(driver.taps.begin());
    PushTap(next);
  } else if (msg.wParam == TIMER_MOVE) {
    const long long now = MonotonicMicroseconds();
    if (driver.lastTickMove == driver.move) {
      driver.intervalsMs.push_back(static_cast<double>(now - driver.lastTick) / 1000.0);
    }
    driver.lastTickMove = driver.move;
    driver.lastTick = now;
  }
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// From each pen-down in the trace to the first new frame the back end was handed after it
// ("frame") and to the first frame it presented after it ("present"), in milliseconds.
struct Latencies {
  std::vector<double> toFrame, toPresent;
};

Latencies PenLatencies(const char* tracePath) {
  std::ifstream trace(tracePath);
  std::string line;
  Latencies latencies;
  long long penAt = -1;
  bool framed = false;
  while (std::getline(trace, line)) {
    std::istringstream fields(line);
    std::string what;
    long long at = 0;
    if (!(fields >> what >> at)) continue;
    if (what == "pen-down") {
      penAt = at;
      framed = false;
    } else if (what == "frame" && penAt >= 0 && !framed) {
      latencies.toFrame.push_back(static_cast<double>(at - penAt) / 1000.0);
      framed = true;
    } else if (what == "present" && penAt >= 0) {
      latencies.toPresent.push_back(static_cast<double>(at - penAt) / 1000.0);
      penAt = -1;
    }
  }
  return latencies;
}

uint32_t NextRandom() {
  static uint32_t seed = 20261222u;
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

}  // namespace

int main() {
  const char* tracePath = std::getenv("DRAVIK_TRACE");
  if (tracePath == nullptr) {
    std::fprintf(stderr, "sdl_pacing_probe: set DRAVIK_TRACE to a file\n");
    return 2;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetRandomSource(&NextRandom);
  platform::ScreenConfig config;
  config.zoom = kZoom;
  std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend(config);
  if (!backend) {
    std::fprintf(stderr, "sdl_pacing_probe: SDL could not open a window\n");
    return 1;
  }
  driver.backend = backend.get();
  const int refreshRate = backend->RefreshRate();
  if (!platform::StartDevice(std::move(backend), config)) return 1;

  // As WinMain starts the game; the message loop is ours, to drive it.
  HINSTANCE instance = GetModuleHandleW(nullptr);
  LoadStringW(instance, IDS_TITLE, globals.szTitle, 80);
  static char16_t noCommandLine[1] = {0};
  if (InitApplication(instance) != 0 || InitInstance(instance, noCommandLine, SW_SHOW) != 0) {
    std::fprintf(stderr, "sdl_pacing_probe: the game did not start\n");
    platform::StopDevice();
    return 1;
  }
  globals.gameState->animateMoves = 1;

  Drive();  // the start-up may leave nothing queued
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    Observe(msg);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    Drive();
  }
  platform::StopDevice();

  const Latencies latencies = PenLatencies(tracePath);
  std::printf("move_intervals %zu\n", driver.intervalsMs.size());
  std::printf("move_interval_mean_ms %.3f\n", Mean(driver.intervalsMs));
  std::printf("move_interval_p99_ms %.3f\n", Percentile(driver.intervalsMs, 0.99));
  std::printf("move_interval_max_ms %.3f\n", Percentile(driver.intervalsMs, 1.0));
  std::printf("pen_samples %zu\n", latencies.toPresent.size());
  std::printf("pen_latency_p50_ms %.3f\n", Percentile(latencies.toPresent, 0.5));
  std::printf("pen_latency_p99_ms %.3f\n", Percentile(latencies.toPresent, 0.99));
  std::printf("pen_latency_max_ms %.3f\n", Percentile(latencies.toPresent, 1.0));
  std::printf("pen_to_frame_p50_ms %.3f\n", Percentile(latencies.toFrame, 0.5));
  std::printf("pen_to_frame_p99_ms %.3f\n", Percentile(latencies.toFrame, 0.99));
  std::printf("refresh_hz %d\n", refreshRate);
  return 0;
}
