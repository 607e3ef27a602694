// The commands' tests: a game session with the help file in its data folder, and a script of
// steps that answers the menus and dialogs the game opens, through the device's idle hook.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"
#include "tests/support/scratch.h"

namespace commands_test {

class CommandTest : public ::testing::Test {
 public:
  using Step = std::function<void()>;

  // The dialog in front (the active window) and its caption; a control's text.
  static HWND OpenDialog();
  static std::u16string Caption(HWND hwnd);
  static std::u16string ItemText(int id);

 protected:
  CommandTest();
  ~CommandTest() override;

  // Starts the game with `options` (any earlier session is closed first).
  void Start(const game_test::GameOptions& options = game_test::GameOptions{});
  game_test::GameSession& Game() { return *session_; }
  platform::HeadlessDevice& Device() { return session_->Device(); }
  GameState& Record() { return session_->Record(); }

  // The steps run one at a time, each when a loop of the game (a menu, a dialog) would wait.
  // Each step must give input, post something or move the clock.
  void Script(std::vector<Step> steps);
  // Posts WM_COMMAND with `wParam` to the main window and dispatches until the queue is empty.
  void Command(WPARAM wParam);

  // A step that notes the caption of the dialog in front, then closes it with Escape.
  Step NoteAndEscape();
  // The captions noted so far.
  std::vector<std::u16string> captions;

  // The screen rectangle's centre of the command bar's picture button `index` (0 New, 1
  // Statistics, 2 High Scores, 3 Options), of the menu's title `popup`, and of item `item` of
  // the open pop-up; a tap on it.
  POINT ButtonCentre(int index);
  POINT TitleCentre(int popup);
  POINT PopupItemCentre(int item);
  void TapAt(POINT point) { Device().Tap(point.x, point.y); }
  // Alt+`key` as the keyboard gives it: Alt down, the key pressed, Alt up.
  void AltPlus(UINT key);

  // How many times the device was asked to play `file` ("Dravik_highscore.wav" ...).
  int SoundCount(const std::u16string& file);

 private:
  void RunStep();

  test_support::TempFolder data_{"dravik-data"};
  test_support::ScopedVariable dataVariable_;
  std::unique_ptr<game_test::GameSession> session_;
  std::deque<Step> steps_;
  int overruns_ = 0;
};

// WM_COMMAND's wParam for command `id` with `code` in the high word.
constexpr WPARAM CommandWord(unsigned id, unsigned code = 0) {
  return static_cast<WPARAM>((code & 0xFFFFu) << 16 | (id & 0xFFFFu));
}

}  // namespace commands_test
