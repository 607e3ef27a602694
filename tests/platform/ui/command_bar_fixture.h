// A headless device with a full-screen main window whose command bar is built as the game builds
// it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/commctrl.h"
#include "platform/ui/command_bar.h"

namespace command_bar_test {

// The game's commands, as its menu and tool buttons send them.
inline constexpr UINT IDM_NEW = 107;
inline constexpr UINT IDM_ABOUT = 108;
inline constexpr UINT IDM_OPTIONS = 109;
inline constexpr UINT IDM_EXIT = 1000;
inline constexpr UINT IDM_STATISTICS = 40027;
inline constexpr UINT IDM_HOW_TO_PLAY = 40028;
inline constexpr UINT IDM_HIGH_SCORES = 40035;
inline constexpr UINT IDM_RESET_HIGH_SCORES = 40037;
inline constexpr UINT IDM_RESET_STATISTICS = 40038;

inline constexpr WORD kMenuId = 101;  // the test menu, shaped like the game's
inline constexpr WORD kMissingMenuId = 102;
inline constexpr int kButtonsBitmap = 121;  // four 16 by 16 pictures side by side

// The module holding the test menu and bitmap (registered on first use).
HINSTANCE Module();
// Pixel (x, y) of picture `picture` (0 to 3) of bitmap 121; magenta is the transparent key.
COLORREF ButtonPicturePixel(int picture, int x, int y);

// A message the main window received.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class CommandBarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The device's screen: 640 by 480 at 32 bits, the screen as drawn; fixtures may change it.
  virtual void Configure(platform::ScreenConfig& /*config*/) const {}

  // Bar rectangles (bar client pixels = screen pixels: the bar sits at 0, 0) and their centres.
  RECT Title(int popup) const;
  RECT Button(int index) const;
  RECT AdornmentRect(DWORD which) const;
  RECT PopupItem(int item) const;  // on the screen; the menu must be open
  static POINT Centre(const RECT& rect);
  void TapAt(const RECT& rect);

  // Alt held with `key`, and Alt pressed and let go alone.
  void AltPlus(UINT key);
  void AltAlone();

  // Each step runs once when a message loop (the menu's) waits; when they are used up the
  // test fails and Escape ends the menu.
  void Script(std::vector<std::function<void()>> steps);
  // Pumps every message there is now; fails if the script was not used up.
  void Pump();

  // The ids of the WM_COMMANDs the main window received, and other messages of one kind.
  std::vector<UINT> Commands() const;
  int Count(UINT message) const;

  std::unique_ptr<platform::HeadlessDevice> device_;
  HWND main_ = nullptr;
  HWND bar_ = nullptr;
  int firstStandardImage_ = -2;
  int firstButtonImage_ = -2;
  bool destroyOnClose_ = false;
  std::vector<Received> received_;

 private:
  static LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate(HWND hwnd);
  std::vector<std::function<void()>> steps_;
  size_t nextStep_ = 0;
};

}  // namespace command_bar_test
