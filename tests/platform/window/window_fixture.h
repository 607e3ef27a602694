// A fresh headless device per test, a window class whose procedure records every message, and
// a per-test handler that may answer messages before the default handling.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/device_control.h"
#include "platform/window.h"

namespace window_test {

struct Recorded {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WindowTest : public ::testing::Test {
 protected:
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  explicit WindowTest(const platform::ScreenConfig& config = platform::ScreenConfig{});
  ~WindowTest() override;

  // Registers (once per test) and returns the recording class `name` with these styles.
  LPCWSTR Class(LPCWSTR name, UINT style = 0, HBRUSH background = nullptr);
  // A visible top-level pop-up of the plain recording class.
  HWND Top(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE,
           HWND owner = nullptr);
  // A visible child with `id`.
  HWND Child(HWND parent, int x, int y, int width, int height, int id = 0,
             DWORD style = WS_CHILD | WS_VISIBLE);

  // The recorded messages of these kinds, in order (of `hwnd` only, unless it is NULL).
  std::vector<UINT> Sequence(std::initializer_list<UINT> kinds, HWND hwnd = nullptr) const;
  std::vector<Recorded> Of(UINT message, HWND hwnd = nullptr) const;

  static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  platform::HeadlessDevice device;
  std::vector<Recorded> log;
  Handler handler;
  COLORREF colour = 0;  // what PaintWith handlers paint

 private:
  static WindowTest* current;
};

// The pixel of the device's screen at (x, y).
uint32_t ScreenPixel(platform::HeadlessDevice& device, int x, int y);
// A window procedure that paints its whole client area with `colour` on every WM_PAINT.
void PaintWith(HWND hwnd, COLORREF colour);

}  // namespace window_test
