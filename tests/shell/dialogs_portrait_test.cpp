// Every dialog and message box the game shows, on a phone's upright 240 by 320 screen: each lies
// within the screen, and every control's text fits its control, as the device measures text.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "platform/gdi.h"
#include "platform/internal/window_tree.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/ui/dialog_internal.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "tests/shell/command_fixture.h"

namespace commands_test {
namespace {

namespace d = platform::ui::dialogs;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kCheckBoxLabelLeft = 13 + 5;  // the check box's square and the gap after it

game_test::GameOptions Portrait() {
  game_test::GameOptions options;
  options.config.screenWidth = kWidth;
  options.config.screenHeight = kHeight;
  options.realMessageBoxes = true;
  return options;
}

std::u16string TextOf(HWND hwnd) {
  WCHAR text[400] = {};
  GetWindowTextW(hwnd, text, 400);
  return text;
}

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

// The size `text` takes in `font`: one line, or wrapped at `wrapWidth` when it is not 0.
SIZE Measure(HFONT font, const std::u16string& text, int wrapWidth) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ kept = SelectObject(dc, font);
  SIZE size{};
  if (wrapWidth == 0) {
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  } else {
    RECT box{0, 0, wrapWidth, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    size = SIZE{box.right - box.left, box.bottom - box.top};
  }
  SelectObject(dc, kept);
  DeleteDC(dc);
  return size;
}

// The widest word of `text` in `font`: a wrapped text can break nowhere inside one.
LONG WidestWord(HFONT font, const std::u16string& text) {
  LONG widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u' ', start);
    if (end == std::u16string::npos) end = text.size();
    if (end > start) {
      widest = std::max(widest, Measure(font, text.substr(start, end - start), 0).cx);
    }
    start = end + 1;
  }
  return widest;
}

bool Within(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The window in front is a dialog or message box lying within the screen, its caption clear of
// its caption's buttons, each control within its client area and each text within its control.
void ExpectFitsTheScreen(const std::string& what) {
  SCOPED_TRACE(what);
  HWND box = GetActiveWindow();
  const d::DialogState* state = d::DialogFor(box);
  ASSERT_NE(state, nullptr) << "no dialog in front";
  RECT window{};
  GetWindowRect(box, &window);
  EXPECT_TRUE(Within(window, RECT{0, 0, kWidth, kHeight}))
      << window.left << ", " << window.top << " to " << window.right << ", " << window.bottom;

  // The caption, left of its OK or close button.
  if (state->hasCaption) {
    LONG captionEnd = window.right - window.left - state->frame.left;
    for (d::CaptionButton button : {d::CaptionButton::Ok, d::CaptionButton::Close}) {
      const RECT rect = d::CaptionButtonRect(*state, button);
      if (rect.right > rect.left) captionEnd = std::min(captionEnd, rect.left);
    }
    const LONG captionWidth = Measure(state->captionFont, state->caption, 0).cx;
    EXPECT_LE(state->frame.left + captionWidth, captionEnd)
        << "the caption \"" << Narrow(state->caption) << "\" runs under its buttons";
  }

  RECT client{};
  GetClientRect(box, &client);
  POINT origin{0, 0};
  ClientToScreen(box, &origin);
  const RECT clientOnScreen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  int controls = 0;
  for (HWND control = GetWindow(box, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    ++controls;
    const std::u16string text = TextOf(control);
    const std::u16string kind = platform::WindowClassName(control);
    SCOPED_TRACE(Narrow(kind) + " \"" + Narrow(text) + "\"");
    RECT rect{};
    GetWindowRect(control, &rect);
    EXPECT_TRUE(Within(rect, clientOnScreen))
        << "the control runs past the dialog: " << rect.left << ", " << rect.top << " to "
        << rect.right << ", " << rect.bottom << " in " << clientOnScreen.left << ", "
        << clientOnScreen.top << " to " << clientOnScreen.right << ", " << clientOnScreen.bottom;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    if (kind == u"STATIC") {
      if ((style & SS_TYPEMASK) == SS_ICON) continue;
      const SIZE wrapped = Measure(font, text, static_cast<int>(width));
      EXPECT_LE(WidestWord(font, text), width) << "a word wider than its control";
      EXPECT_LE(wrapped.cy, height) << "the text's lines are taller than the control";
    } else if (kind == u"BUTTON") {
      const bool checkBox =
          (style & BS_TYPEMASK) == BS_AUTOCHECKBOX || (style & BS_TYPEMASK) == BS_CHECKBOX;
      const SIZE size = Measure(font, text, 0);
      EXPECT_LE(size.cx + (checkBox ? kCheckBoxLabelLeft : 0), width);
      EXPECT_LE(size.cy, height);
    } else if (kind == u"EDIT") {
      // One line, scrolled sideways as it grows: its height must show whole.
      RECT inside{};
      GetClientRect(control, &inside);
      EXPECT_LE(Measure(font, u"Ag", 0).cy, inside.bottom - inside.top);
    } else {
      ADD_FAILURE() << "a control of a kind this test does not measure";
    }
  }
  EXPECT_GT(controls, 0);
}

// A step that measures the window in front, keeps the screen beside the test for a look, then
// closes the window with `key`.
CommandTest::Step MeasureAndPress(platform::HeadlessDevice& device, const std::string& what,
                                  UINT key) {
  return [&device, what, key] {
    ExpectFitsTheScreen(what);
    std::string name = "shell_portrait_";
    for (char c : what) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    EXPECT_TRUE(device.SavePng(name + ".png"));
    device.PressKey(key);
  };
}

TEST_F(CommandTest, EveryDialogAndMessageBoxOfTheGameFitsAnUprightPhoneScreen) {
  game_test::GameOptions options = Portrait();
  GameState record = game_test::EmptyBoardRecord();
  record.gamesPlayed = 12;
  record.totalScore = 1234;
  options.savedRecord = record;
  Start(options);
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);

  const struct {
    const char* what;
    UINT command;
  } commands[] = {
      {"About", IDM_ABOUT},
      {"Options", IDM_OPTIONS},
      {"Statistics", IDM_STATISTICS},
      {"High Scores", IDM_HIGH_SCORES},
      {"reset the high scores?", IDM_RESET_HIGH_SCORES},
      {"reset the statistics?", IDM_RESET_STATISTICS},
  };
  for (const auto& c : commands) {
    Script({MeasureAndPress(Device(), c.what, VK_ESCAPE)});
    Command(c.command);
  }

  // A game that ends without a high score: "Game Over".
  Record().score = 0;
  Script({MeasureAndPress(Device(), "Game Over", VK_RETURN)});
  PostMessageW(Game().Window(), WM_GAMEOVER, 0, 0);
  Game().Pump();

  // One that ends with a high score: the name entry with a name typed, then the table.
  Record().score = 75;
  Script({[&] { Device().Type(u"Ωμέγα Pat"); },
          MeasureAndPress(Device(), "the name entry", VK_RETURN),
          MeasureAndPress(Device(), "High Scores with the new name", VK_ESCAPE)});
  PostMessageW(Game().Window(), WM_GAMEOVER, 0, 0);
  Game().Pump();
  EXPECT_EQ(std::u16string(Record().highScores[0].name), u"Ωμέγα Pat");

  // The About box that cannot be made.
  ResourceTable withoutDialogs = ProgramResources;
  withoutDialogs.dialogs = nullptr;
  withoutDialogs.dialogCount = 0;
  platform::RegisterModuleResources(globals.hInstance, &withoutDialogs);
  Script({MeasureAndPress(Device(), "Unable to create About Box", VK_RETURN)});
  Command(IDM_ABOUT);
  platform::RegisterModuleResources(globals.hInstance, &ProgramResources);

  // The path search's own report, which no board the rules allow brings about.
  Script({MeasureAndPress(Device(), "Error in computing path", VK_RETURN)});
  EXPECT_EQ(MessageBoxW(nullptr, u"Error in computing path", u"ERROR", MB_OK), IDOK);
}

// The boxes of the start-up, shown before the game's loop runs.
TEST(StartUpOnAPhone, TheStartUpsMessageBoxesFitAnUprightPhoneScreen) {
  int measured = 0;
  {
    game_test::GameOptions options = Portrait();
    options.cardLibraryPresent = false;
    options.startUpWait = [&](platform::HeadlessDevice&) {
      if (measured++ == 0) ExpectFitsTheScreen("Unable to load pegcards.dll");
    };
    game_test::GameSession game(options);
    EXPECT_EQ(game.InstanceResult(), EXIT_NO_CARD_LIBRARY);
  }
  EXPECT_GT(measured, 0);

  measured = 0;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ResourceTable withoutMenus = ProgramResources;
  withoutMenus.menus = nullptr;
  withoutMenus.menuCount = 0;
  platform::RegisterModuleResources(instance, &withoutMenus);
  {
    game_test::GameOptions options = Portrait();
    options.startUpWait = [&](platform::HeadlessDevice&) {
      if (measured++ == 0) ExpectFitsTheScreen("Unable to create menu bar");
    };
    game_test::GameSession game(options);
    EXPECT_EQ(game.InstanceResult(), 0);
  }
  platform::RegisterModuleResources(instance, nullptr);
  EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace commands_test
