// The commands' test session, its script of steps, and where the command bar's parts are.
#include "tests/shell/command_fixture.h"

#include <cstdlib>
#include <fstream>

#include "platform/dialogs.h"
#include "platform/internal/backend.h"
#include "platform/ui/command_bar.h"
#include "shell/app_globals.h"

namespace commands_test {

// Keeps one game session on a headless device and feeds it input while the game's own loops wait.
// Start builds the session and hooks the device's idle call to RunStep, which takes one queued
// step per wait. Most helpers go through the session, so Start must come first.
CommandTest::CommandTest() : dataVariable_("DRAVIK_DATA_DIR", data_.String().c_str()) {
  std::ofstream(data_.Path() / "Dravik.htc") << "<html>How to play Dravik</html>\n";
}

CommandTest::~CommandTest() {
  // The hook calls back into this fixture, so it goes before the session closes. Device()
  // dereferences the session, hence the null test.
  if (session_) Device().SetIdleHook({});
  session_.reset();
}

void CommandTest::Start(const game_test::GameOptions& options) {
  if (session_) Device().SetIdleHook({});
  // Assignment alone would build the new session while the old one still lived.
  session_.reset();
  session_ = std::make_unique<game_test::GameSession>(options);
  ASSERT_EQ(session_->InstanceResult(), 0);
  Device().SetIdleHook([this] { RunStep(); });
  session_->Pump();
}

void CommandTest::Script(std::vector<Step> steps) { steps_.assign(steps.begin(), steps.end()); }

void CommandTest::RunStep() {
  if (!steps_.empty()) {
    // The step leaves the queue before it runs: if it opens a dialog, that loop's wait re-enters
    // RunStep and must find the next step.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return;
  }
  // A loop waits with nothing left to do: close what is open so the test can end.
  std::string caption;
  for (char16_t unit : Caption(OpenDialog()))
    caption.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  ADD_FAILURE() << "a menu or dialog waited with no step left (in front: \"" << caption << "\")";
  // Twenty Escapes are tried and the 21st overrun aborts; neither Start nor Script resets the
  // count.
  if (++overruns_ > 20) std::abort();
  Device().PressKey(VK_ESCAPE);
}

void CommandTest::Command(WPARAM wParam) {
  PostMessageW(Game().Window(), WM_COMMAND, wParam, 0);
  Game().Pump();
}

HWND CommandTest::OpenDialog() { return GetActiveWindow(); }

std::u16string CommandTest::Caption(HWND hwnd) {
  WCHAR text[200] = {};
  if (hwnd != nullptr) GetWindowTextW(hwnd, text, 200);
  return text;
}

std::u16string CommandTest::ItemText(int id) {
  WCHAR text[200] = {};
  GetDlgItemTextW(OpenDialog(), id, text, 200);
  return text;
}

CommandTest::Step CommandTest::NoteAndEscape() {
  // The caption is read when the step runs, before Escape can close the dialog.
  return [this] {
    captions.push_back(Caption(OpenDialog()));
    Device().PressKey(VK_ESCAPE);
  };
}

namespace {

POINT CentreOnScreen(HWND bar, const RECT& rect) {
  POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(bar, &centre);
  return centre;
}

}  // namespace

POINT CommandTest::ButtonCentre(int index) {
  // The bar's entries are a separator before each picture: picture i is entry 2i + 1.
  RECT rect{};
  // Picture 3 is entry 7.
  EXPECT_TRUE(platform::ui::CommandBarButtonRect(globals.hwndCommandBar, 2 * index + 1, &rect));
  return CentreOnScreen(globals.hwndCommandBar, rect);
}

POINT CommandTest::TitleCentre(int popup) {
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarTitleRect(globals.hwndCommandBar, popup, &rect));
  return CentreOnScreen(globals.hwndCommandBar, rect);
}

POINT CommandTest::PopupItemCentre(int item) {
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarPopupItemRect(globals.hwndCommandBar, item, &rect));
  // Taken as screen coordinates already, unlike the bar's rectangles above.
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void CommandTest::AltPlus(UINT key) {
  Device().KeyDown(VK_MENU, platform::MOD_ALT_KEY);
  Device().KeyDown(key, platform::MOD_ALT_KEY);
  Device().KeyUp(key, platform::MOD_ALT_KEY);
  // Alt is no longer held here, so no modifier is passed.
  Device().KeyUp(VK_MENU, 0);
}

int CommandTest::SoundCount(const std::u16string& file) {
  int count = 0;
  for (const std::u16string& path : Device().SoundsRequested()) {
    // Matches the path's ending; the size test comes first because the unsigned subtraction would
    // wrap for a shorter path.
    if (path.size() >= file.size() &&
        path.compare(path.size() - file.size(), file.size(), file) == 0) {
      ++count;
    }
  }
  return count;
}

}  // namespace commands_test
