// The game's five dialogs as template data, run the game's way: found among the module's
// resources, opened with DialogBoxIndirectParamW, closed by the IDOK / IDCANCEL test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_internal.h"
#include "tests/platform/ui/dialog_fixture.h"
#include "tests/support/test_resources.h"

namespace dialog_test {
namespace {

constexpr UINT IDD_ABOUT = 105;
constexpr UINT IDD_OPTIONS = 113;
constexpr UINT IDD_STATISTICS = 114;
constexpr UINT IDD_HIGH_SCORES = 125;
// The same number as the fixture's IDD_NAME_ENTRY. They do not clash, because each is registered
// under its own module handle.
constexpr UINT IDD_NAME = 126;
constexpr UINT IDS_VERSION = 111;
constexpr int IDC_VERSION = 1011;
constexpr int IDC_GAMES_PLAYED = 1021;
constexpr int IDC_AVERAGE_SCORE = 1022;
constexpr int IDC_PLAYER_NAME = 1086;
constexpr int IDC_SOUND_EFFECTS = 1087;
constexpr int IDC_ANIMATE_MOVES = 1088;
// Row k has its name at 1166 + 2k and its score one higher, so the ten rows take the ids 1166 to
// 1185.
constexpr int IDC_FIRST_SCORE_ROW = 1166;
constexpr int kOpenAbout = 5000;  // a command of the nesting test only

constexpr DWORD kStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The version text here differs from the string resource on purpose of the check: the test can
// tell whether AboutDlgProc replaced it. The icon must stay second, since the test fetches it by
// position.
const DialogItemTemplate kAboutItems[] = {
    {u"STATIC", -1, u"Dravik for Windows CE", kChild | SS_LEFT, 0, 45, 10, 100, 8},
    {u"STATIC", -1, MAKEINTRESOURCEW(105), kChild | SS_ICON, 0, 10, 10, 20, 20},
    {u"STATIC", IDC_VERSION, u"Version 0.1", kChild | SS_LEFT, 0, 45, 20, 75, 8},
};
// The sound box comes first and is thus the first tab stop. The options test relies on it having
// the focus when it presses Space.
const DialogItemTemplate kOptionsItems[] = {
    {u"BUTTON", IDC_SOUND_EFFECTS, u"Sound effects", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 30,
     7, 74, 16},
    {u"BUTTON", IDC_ANIMATE_MOVES, u"Animate piece movement", kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0, 30, 20, 102, 16},
};
// The first item has no id of its own and is fetched as child 0, so its place in the list matters.
const DialogItemTemplate kStatisticsItems[] = {
    {u"STATIC", -1, u"Total games played :", kChild | SS_RIGHT, 0, 8, 7, 74, 8},
    {u"STATIC", IDC_GAMES_PLAYED, u"0", kChild | SS_LEFT, 0, 86, 7, 21, 10},
    {u"STATIC", IDC_AVERAGE_SCORE, u"0", kChild | SS_LEFT, 0, 86, 19, 21, 10},
    {u"STATIC", -1, u"Average score :", kChild | SS_RIGHT, 0, 7, 19, 74, 8},
};
// Must be defined above kHighScores, which takes data() and size() when it is initialized; objects
// in one file are initialized in the order they are written. Being const, the vector keeps its
// storage in place afterwards.
const std::vector<DialogItemTemplate> kHighScoreItems = [] {
  std::vector<DialogItemTemplate> items;
  for (short k = 0; k < 10; ++k) {
    // Rows are 8 units apart: row 0 is at 13 and row 9 at 13 + 72 = 85.
    const short y = static_cast<short>(13 + 8 * k);
    // The name column covers units 7 to 85 and the score column 90 to 113. The 5 units between
    // them must stay blank when a name is too long.
    items.push_back({u"STATIC", IDC_FIRST_SCORE_ROW + 2 * k, u"1234567890123456789012345678",
                     kChild | SS_LEFT, 0, 7, y, 78, 8});
    items.push_back(
        {u"STATIC", IDC_FIRST_SCORE_ROW + 2 * k + 1, u"999", kChild | SS_RIGHT, 0, 90, y, 23, 8});
  }
  return items;
}();
const DialogItemTemplate kNameItems[] = {
    {u"EDIT", IDC_PLAYER_NAME, u"", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 33, 111,
     13},
    {u"STATIC", -1, u"You have a high score. Please enter your name.", kChild | SS_LEFT, 0, 17, 7,
     99, 22},
};

const DialogTemplate kAbout = {
    kStyle,      WS_EX_CAPTIONOKBTN,    0, 0, 152, 117, u"About", u"MS Sans Serif", 8,
    kAboutItems, std::size(kAboutItems)};
const DialogTemplate kOptions = {
    kStyle,        WS_EX_CAPTIONOKBTN,      0, 0, 144, 47, u"Options", u"MS Sans Serif", 8,
    kOptionsItems, std::size(kOptionsItems)};
// The one template here with a 10-point font; the others use 8.
const DialogTemplate kStatistics = {kStyle,
                                    WS_EX_CAPTIONOKBTN,
                                    0,
                                    0,
                                    114,
                                    38,
                                    u"Statistics",
                                    u"MS Sans Serif",
                                    10,
                                    kStatisticsItems,
                                    std::size(kStatisticsItems)};
const DialogTemplate kHighScores = {kStyle,
                                    WS_EX_CAPTIONOKBTN,
                                    0,
                                    0,
                                    122,
                                    111,
                                    u"High Scores",
                                    u"MS Sans Serif",
                                    8,
                                    kHighScoreItems.data(),
                                    kHighScoreItems.size()};
const DialogTemplate kName = {
    kStyle,     WS_EX_CAPTIONOKBTN,   0, 0, 125, 53, u"Congratulations", u"MS Sans Serif", 8,
    kNameItems, std::size(kNameItems)};

const DialogResource kGameDialogs[] = {{IDD_ABOUT, &kAbout},
                                       {IDD_OPTIONS, &kOptions},
                                       {IDD_STATISTICS, &kStatistics},
                                       {IDD_HIGH_SCORES, &kHighScores},
                                       {IDD_NAME, &kName}};
const StringResource kGameStrings[] = {{IDS_VERSION, u"Version 1.00"}};

HINSTANCE GameModule() {
  // Static, because the registration gets its address. The table is filled at the first call, and
  // later calls register the same table again under the same handle.
  static const ResourceTable table = [] {
    ResourceTable t{};
    t.strings = kGameStrings;
    t.stringCount = std::size(kGameStrings);
    t.icons = test_resources::Table().icons;  // icon 105 among them
    t.iconCount = test_resources::Table().iconCount;
    t.dialogs = kGameDialogs;
    t.dialogCount = std::size(kGameDialogs);
    return t;
  }();
  const auto module = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x6A3E0000));
  platform::RegisterModuleResources(module, &table);
  return module;
}

// What the game's dialogs read and write.
struct HighScoreRow {
  int score = 0;
  std::u16string name = u"---";
};
// The starting values let a dialog run without any setup. gamesPlayed has to stay above zero, as
// StatisticsDlgProc divides by it.
struct GameRecord {
  int soundOn = 1;
  int animateMoves = 0;
  int gamesPlayed = 3;
  int totalScore = 10;
  HighScoreRow highScores[10];
  // A text that no case expects, so a procedure that stored nothing cannot pass for one that
  // stored an empty name.
  std::u16string enteredName = u"(not yet)";
};

// The test that runs now, for the plain-function dialog procedures.
struct Seen {
  GameRecord game;
  std::vector<HWND> dialogs;  // each dialog at its WM_INITDIALOG
  std::vector<int> commands;  // the control ids of every WM_COMMAND
  // Neither the 0 of a closed dialog nor the -1 of a failed opening, so a nested dialog that was
  // not run shows up.
  INT_PTR nestedResult = -2;
  // Each flag starts as the opposite of what the nesting test expects, so a step that did not run
  // fails the test.
  BOOL mainDuringNested = TRUE, outerDuringNested = TRUE, innerDuringNested = FALSE;
};
// Set while a GameDialogs fixture lives and null otherwise. The procedures below use it unchecked,
// so they must run under that fixture.
Seen* seen = nullptr;

// Every dialog procedure calls this before acting on a message, so that Open() finds the dialog
// from WM_INITDIALOG on and commands are kept in the order they arrive.
void Note(HWND hwnd, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) seen->dialogs.push_back(hwnd);
  if (message == WM_COMMAND) seen->commands.push_back(LOWORD(wParam));
}

// The game's way of opening a dialog, owned by `owner`, with 0 as the parameter.
INT_PTR RunDialog(HWND owner, UINT id, DLGPROC procedure) {
  HINSTANCE module = GameModule();
  // The lookup goes from id to resource handle to the locked pointer, which is the DialogTemplate
  // itself. An unknown id gives -1, which cannot be mistaken for the 0 with which these dialogs
  // end.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (found == nullptr) return -1;
  const auto* dialogTemplate =
      static_cast<const DialogTemplate*>(LockResource(LoadResource(module, found)));
  if (dialogTemplate == nullptr) return -1;
  return DialogBoxIndirectParamW(module, dialogTemplate, owner, procedure, 0);
}

// The closing test of every game dialog: IDOK and IDCANCEL end it with 0; any other id is
// left to the default handling.
bool IsClose(UINT message, WPARAM wParam) {
  return message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL);
}

INT_PTR AboutDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Note(hwnd, message, wParam);
  if (message == WM_INITDIALOG) {
    WCHAR version[60];
    // The buffer's size goes along, so a longer version string would be cut to 59 characters and
    // the terminator.
    LoadStringW(GameModule(), IDS_VERSION, version, 60);
    SetDlgItemTextW(hwnd, IDC_VERSION, version);
    return TRUE;
  }
  if (IsClose(message, wParam)) {
    EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR OptionsDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Note(hwnd, message, wParam);
  GameRecord& game = seen->game;
  if (message == WM_INITDIALOG) {
    // The stored 0 and 1 are passed straight on as BST_UNCHECKED and BST_CHECKED, and BM_GETCHECK
    // hands them back the same way on OK.
    SendDlgItemMessageW(hwnd, IDC_SOUND_EFFECTS, BM_SETCHECK, static_cast<WPARAM>(game.soundOn), 0);
    SendDlgItemMessageW(hwnd, IDC_ANIMATE_MOVES, BM_SETCHECK,
                        static_cast<WPARAM>(game.animateMoves), 0);
    return TRUE;
  }
  // Reads the boxes and then falls through to the closing test, which ends the dialog. IDCANCEL
  // skips this block, so the record keeps its old values.
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    game.animateMoves =
        static_cast<int>(SendDlgItemMessageW(hwnd, IDC_ANIMATE_MOVES, BM_GETCHECK, 0, 0));
    game.soundOn =
        static_cast<int>(SendDlgItemMessageW(hwnd, IDC_SOUND_EFFECTS, BM_GETCHECK, 0, 0));
  }
  if (IsClose(message, wParam)) {
    EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR StatisticsDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Note(hwnd, message, wParam);
  if (message == WM_INITDIALOG) {
    WCHAR text[60];
    wsprintfW(text, u"%i", seen->game.gamesPlayed);
    SetDlgItemTextW(hwnd, IDC_GAMES_PLAYED, text);
    // Whole-number division: 10 points in 3 games show as 3.
    wsprintfW(text, u"%i", seen->game.totalScore / seen->game.gamesPlayed);
    SetDlgItemTextW(hwnd, IDC_AVERAGE_SCORE, text);
    return TRUE;
  }
  if (IsClose(message, wParam)) {
    EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR HighScoresDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Note(hwnd, message, wParam);
  if (message == WM_INITDIALOG) {
    for (int k = 0; k < 10; ++k) {
      const HighScoreRow& row = seen->game.highScores[k];
      WCHAR text[160];
      wsprintfW(text, u"%s", row.name.c_str());
      // The control gets the whole name; only the drawing is cut to the control's width.
      SetDlgItemTextW(hwnd, IDC_FIRST_SCORE_ROW + 2 * k, text);
      wsprintfW(text, u"%i", row.score);
      SetDlgItemTextW(hwnd, IDC_FIRST_SCORE_ROW + 2 * k + 1, text);
    }
    return TRUE;
  }
  if (IsClose(message, wParam)) {
    EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR NameEntryDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Note(hwnd, message, wParam);
  if (message == WM_INITDIALOG) return TRUE;
  if (IsClose(message, wParam)) {
    // Holds 31 characters and the terminator, which is where the limit of thirty-one comes from.
    // The text is read for IDCANCEL as well as IDOK, and before EndDialog, while the field still
    // exists.
    WCHAR name[32];
    GetDlgItemTextW(hwnd, IDC_PLAYER_NAME, name, 32);
    seen->game.enteredName = name;
    EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}

// Options that opens the About box from inside itself.
INT_PTR NestingDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of OptionsDlgProc, which does not know this command. Note is called here because
  // this branch returns early; other messages are noted by OptionsDlgProc, so none is noted twice.
  if (message == WM_COMMAND && LOWORD(wParam) == kOpenAbout) {
    Note(hwnd, message, wParam);
    // Does not return until the About box closes. Meanwhile the inner loop serves the timer and
    // the script's steps, and Options, as the owner, is disabled.
    seen->nestedResult = RunDialog(hwnd, IDD_ABOUT, &AboutDlgProc);
    return TRUE;
  }
  return OptionsDlgProc(hwnd, message, wParam, lParam);
}

struct GameDialog {
  const char* name;
  UINT id;
  DLGPROC procedure;
};
const GameDialog kAll[] = {
    {"About", IDD_ABOUT, &AboutDlgProc},
    {"Options", IDD_OPTIONS, &OptionsDlgProc},
    {"Statistics", IDD_STATISTICS, &StatisticsDlgProc},
    {"High Scores", IDD_HIGH_SCORES, &HighScoresDlgProc},
    {"Name entry", IDD_NAME, &NameEntryDlgProc},
};

// The four ways the player closes a dialog.
enum class Way { Enter, Escape, CaptionOk, CloseButton };

class GameDialogs : public DialogTest {
 protected:
  // Ties the plain-function procedures to this fixture's record. The destructor unties them before
  // `state` is destroyed.
  GameDialogs() { seen = &state; }
  ~GameDialogs() override { seen = nullptr; }

  // The game's procedures do not fill the base class's `dialogs`, so Dialog() is of no use here.
  // The handle stays in the list after its window has gone, which lets a test check that the
  // window was destroyed.
  HWND Open() const { return state.dialogs.empty() ? nullptr : state.dialogs.back(); }
  HWND Item(int id) const { return GetDlgItem(Open(), id); }
  std::u16string ItemText(int id) const {
    WCHAR buffer[200] = {};
    GetDlgItemTextW(Open(), id, buffer, 200);
    return buffer;
  }
  // The children of the open dialog in creation order.
  std::vector<HWND> Children() const {
    // Needed for the items with id -1, which share that id and can be told apart by position
    // alone.
    std::vector<HWND> children;
    for (HWND h = GetWindow(Open(), GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      children.push_back(h);
    }
    return children;
  }
  // Takes the dialog as an argument so that the nesting test can aim at the outer one, which
  // Open() no longer returns.
  void TapItem(HWND dialog, int id) {
    const POINT p = Centre(GetDlgItem(dialog, id));
    device.Tap(p.x, p.y);
  }
  void TapCaption(platform::ui::dialogs::CaptionButton which) {
    // The button's rectangle is relative to the dialog window, so the window's screen position is
    // added to its centre before the tap. DialogFor's result is dereferenced, so a dialog must be
    // open.
    const RECT r =
        platform::ui::dialogs::CaptionButtonRect(*platform::ui::dialogs::DialogFor(Open()), which);
    const RECT w = ScreenRect(Open());
    device.Tap(w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2);
  }
  void CloseBy(Way way) {
    using platform::ui::dialogs::CaptionButton;
    switch (way) {
      case Way::Enter:
        device.PressKey(VK_RETURN);
        break;
      case Way::Escape:
        device.PressKey(VK_ESCAPE);
        break;
      case Way::CaptionOk:
        TapCaption(CaptionButton::Ok);
        break;
      case Way::CloseButton:
        TapCaption(CaptionButton::Close);
        break;
    }
  }
  // The columns of `control` (screen pixels) where something other than the face is drawn.
  std::vector<int> InkColumns(HWND control) {
    const RECT r = ScreenRect(control);
    // Filled from left to right with each column at most once, so front() is the leftmost ink and
    // back() the rightmost. It stays empty for a blank control; check that before using either
    // end.
    std::vector<int> columns;
    for (int x = r.left; x < r.right; ++x) {
      for (int y = r.top; y < r.bottom; ++y) {
        if (Pixel(x, y) != 0xC0C0C0u) {
          columns.push_back(x);
          break;
        }
      }
    }
    return columns;
  }

  Seen state;
};

TEST_F(GameDialogs, EveryDialogClosesWithZeroByEachOfItsFourWaysAndIgnoresOtherCommands) {
  // Each way of closing is paired with the command it must produce, since the dialog's result is 0
  // for all of them and cannot tell them apart.
  const struct {
    const char* name;
    Way close;
    int command;
  } ways[] = {
      {"Enter", Way::Enter, IDOK},
      {"Escape", Way::Escape, IDCANCEL},
      {"the caption's OK", Way::CaptionOk, IDOK},
      {"the close button", Way::CloseButton, IDCANCEL},
  };
  for (const GameDialog& dialog : kAll) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(dialog.name) + ", " + way.name);
      // Only the commands are reset between the 20 runs. The list of dialogs keeps growing, and
      // Open() takes its last entry.
      state.commands.clear();
      bool stillOpen = false;
      Script({
          [&] {
            // Commands other than IDOK and IDCANCEL, 0 among them, end nothing.
            PostMessageW(Open(), WM_COMMAND, 0, 0);
            PostMessageW(Open(), WM_COMMAND, MAKEWPARAM(1234, 0), 0);
          },
          [&] {
            // A separate step, because the posted commands are handled after the first step
            // returns and before the loop waits again. Checking in the first step would be too
            // early.
            stillOpen = IsWindowVisible(Open()) != FALSE;
            CloseBy(way.close);
          },
      });
      EXPECT_EQ(RunDialog(main, dialog.id, dialog.procedure), 0);
      EXPECT_TRUE(stillOpen);
      // Exact equality also shows that closing sent its command once and that no other control
      // sent one.
      EXPECT_EQ(state.commands, (std::vector<int>{0, 1234, way.command}));
      EXPECT_FALSE(IsWindow(Open()));
      EXPECT_TRUE(IsWindowEnabled(main));
    }
  }
  EXPECT_EQ(RunDialog(main, 999, &AboutDlgProc), -1);  // no such template
}

TEST_F(GameDialogs, AboutShowsTheProgramsIconAndTheVersionFromTheStrings) {
  std::u16string version;
  HICON icon = nullptr;
  uint32_t iconPixel = 0;
  HWND focus = nullptr;
  Script({[&] {
    version = ItemText(IDC_VERSION);
    // The icon has no id of its own; it is the second item of kAboutItems.
    HWND iconControl = Children().at(1);
    icon = reinterpret_cast<HICON>(
        SendMessageW(iconControl, platform::ui::dialogs::STM_GETICON, 0, 0));
    const RECT r = ScreenRect(iconControl);
    iconPixel = Pixel(r.left + 2, r.top + 2);
    focus = GetFocus();
    EXPECT_TRUE(device.SavePng("screenshots/game_about.png"));
    device.PressKey(VK_RETURN);
  }});
  // Though written below the script, this runs before it: the steps start inside RunDialog, and
  // SavePng needs the folder by then.
  std::filesystem::create_directories("screenshots");
  EXPECT_EQ(RunDialog(main, IDD_ABOUT, &AboutDlgProc), 0);
  EXPECT_EQ(version, u"Version 1.00");
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(iconPixel, 0x0000FFu);  // the test icon's opaque blue
  EXPECT_EQ(focus, state.dialogs.back()) << "no tab stop: the dialog itself takes the keys";
}

TEST_F(GameDialogs, OptionsShowsTheStoredOptionsAndStoresThemOnlyOnOk) {
  const struct {
    const char* name;
    UINT closeKey;
    int soundOn, animateMoves;  // stored afterwards
  } cases[] = {
      {"OK stores both", VK_RETURN, 0, 1},
      {"Cancel stores nothing", VK_ESCAPE, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, as the OK case leaves both values changed.
    state.game.soundOn = 1;
    state.game.animateMoves = 0;
    LRESULT soundShown = -1, animateShown = -1;
    HWND focus = nullptr, first = nullptr;
    Script({
        [&] {
          first = Item(IDC_SOUND_EFFECTS);
          soundShown = SendMessageW(Item(IDC_SOUND_EFFECTS), BM_GETCHECK, 0, 0);
          animateShown = SendMessageW(Item(IDC_ANIMATE_MOVES), BM_GETCHECK, 0, 0);
          focus = GetFocus();
          // Both boxes are flipped from their stored state, 1 to 0 and 0 to 1, so OK must store 0
          // and 1 while Cancel must leave 1 and 0.
          device.PressKey(VK_SPACE);           // the focused "Sound effects": cleared
          TapItem(Open(), IDC_ANIMATE_MOVES);  // ticked
        },
        [&] { device.PressKey(c.closeKey); },
    });
    EXPECT_EQ(RunDialog(main, IDD_OPTIONS, &OptionsDlgProc), 0);
    EXPECT_EQ(soundShown, LRESULT{BST_CHECKED});
    EXPECT_EQ(animateShown, LRESULT{BST_UNCHECKED});
    EXPECT_EQ(focus, first);
    EXPECT_EQ(state.game.soundOn, c.soundOn);
    EXPECT_EQ(state.game.animateMoves, c.animateMoves);
  }
}

TEST_F(GameDialogs, StatisticsUsesItsTenPointFontAndRightAlignsItsLabels) {
  RECT client{};
  LOGFONTW font{};
  std::u16string games, average;
  std::vector<int> labelInk, countInk;
  RECT label{}, count{};
  Script({[&] {
    GetClientRect(Open(), &client);
    // Asks the dialog for the font it uses and reads back its description, so the size is checked
    // as made, not as written in the template.
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(Open(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    games = ItemText(IDC_GAMES_PLAYED);
    average = ItemText(IDC_AVERAGE_SCORE);
    label = ScreenRect(Children().at(0));
    count = ScreenRect(Item(IDC_GAMES_PLAYED));
    labelInk = InkColumns(Children().at(0));
    countInk = InkColumns(Item(IDC_GAMES_PLAYED));
    EXPECT_TRUE(device.SavePng("screenshots/game_statistics.png"));
    device.PressKey(VK_ESCAPE);
  }});
  std::filesystem::create_directories("screenshots");
  EXPECT_EQ(RunDialog(main, IDD_STATISTICS, &StatisticsDlgProc), 0);
  // 10 * 96 / 72 is 13.3, taken as 13. The minus sign means the height of the characters without
  // the leading.
  EXPECT_EQ(font.lfHeight, -13);  // 10 points on 96 dots an inch
  EXPECT_EQ(games, u"3");
  EXPECT_EQ(average, u"3");
  ASSERT_FALSE(labelInk.empty());
  ASSERT_FALSE(countInk.empty());
  // "Total games played :" ends at its right edge; the count starts at its left edge.
  EXPECT_GE(labelInk.back(), label.right - 3);
  // Blank space on the left proves the alignment; a label that filled its whole width would pass
  // the check on the right edge alone.
  EXPECT_GT(labelInk.front(), label.left + 3);
  EXPECT_LE(countInk.front(), count.left + 2);

  // The 10-point dialog is larger than the same units in 8 points.
  RECT small{};
  // The same items and units as kStatistics with just the font size changed, so any difference in
  // pixels comes from the font.
  const DialogTemplate eightPoints = {kStyle,
                                      WS_EX_CAPTIONOKBTN,
                                      0,
                                      0,
                                      114,
                                      38,
                                      u"Statistics",
                                      u"MS Sans Serif",
                                      8,
                                      kStatisticsItems,
                                      std::size(kStatisticsItems)};
  // Run uses the fixture's own procedure, which asks this handler first. Ending the dialog during
  // WM_INITDIALOG means its loop does not wait, so no script step is needed.
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    GetClientRect(hwnd, &small);
    EndDialog(hwnd, 0);
    return TRUE;
  };
  Run(eightPoints);
  EXPECT_GT(client.right, small.right);
  EXPECT_GT(client.bottom, small.bottom);
}

TEST_F(GameDialogs, HighScoresFillsItsTwentyStaticsAndCutsWhatDoesNotFit) {
  for (int k = 0; k < 10; ++k) {
    // Scores run from 1000 down to 910 in steps of 10. Row 0 gets 31 wide letters, more than its
    // 78 units can show, and the others are named "Row 1" to "Row 9".
    state.game.highScores[k].score = 1000 - 10 * k;
    state.game.highScores[k].name =
        k == 0 ? std::u16string(31, u'W')
               : u"Row " + std::u16string(1, static_cast<char16_t>(u'0' + k));
  }
  std::vector<std::u16string> texts;
  std::vector<int> scoreInk;
  RECT nameRect{}, scoreRect{};
  std::vector<int> gapInk;
  Script({[&] {
    EXPECT_EQ(Children().size(), 20u);
    // Ids are read in order, so texts[2k] is the name of row k and texts[2k + 1] its score; 18 and
    // 19 belong to row 9.
    for (int id = IDC_FIRST_SCORE_ROW; id < IDC_FIRST_SCORE_ROW + 20; ++id)
      texts.push_back(ItemText(id));
    nameRect = ScreenRect(Item(IDC_FIRST_SCORE_ROW));
    scoreRect = ScreenRect(Item(IDC_FIRST_SCORE_ROW + 1));
    scoreInk = InkColumns(Item(IDC_FIRST_SCORE_ROW + 1));
    // Between the first name and its score nothing is drawn: the long name is cut.
    for (int x = nameRect.right; x < scoreRect.left; ++x) {
      // Looks at the strip between the two controls, which neither should paint. Any pixel other
      // than the face colour there is part of a name that ran over.
      for (int y = nameRect.top; y < nameRect.bottom; ++y) {
        if (Pixel(x, y) != 0xC0C0C0u) gapInk.push_back(x);
      }
    }
    EXPECT_TRUE(device.SavePng("screenshots/game_high_scores.png"));
    device.PressKey(VK_RETURN);
  }});
  std::filesystem::create_directories("screenshots");
  EXPECT_EQ(RunDialog(main, IDD_HIGH_SCORES, &HighScoresDlgProc), 0);
  ASSERT_EQ(texts.size(), 20u);
  // The control still holds all 31 letters, so what is cut is the drawing and not the text.
  EXPECT_EQ(texts[0], std::u16string(31, u'W'));
  EXPECT_EQ(texts[1], u"1000");
  EXPECT_EQ(texts[18], u"Row 9");
  EXPECT_EQ(texts[19], u"910");
  EXPECT_TRUE(gapInk.empty());
  ASSERT_FALSE(scoreInk.empty());
  EXPECT_GE(scoreInk.back(), scoreRect.right - 3);  // right-aligned
}

TEST_F(GameDialogs, NameEntryTakesTheFocusAndKeepsThirtyOneCharactersWhicheverWayItCloses) {
  // 26 capitals and 14 small letters. The first 31 end with the small "e", which is what the
  // 32-unit buffer of NameEntryDlgProc keeps.
  const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  const struct {
    const char* name;
    std::u16string typed;
    Way close;
    std::u16string stored;
  } cases[] = {
      {"Enter, forty letters", forty, Way::Enter, forty.substr(0, 31)},
      {"Escape, forty letters", forty, Way::Escape, forty.substr(0, 31)},
      {"the close button", u"Ana", Way::CloseButton, u"Ana"},
      {"the caption's OK, nothing typed", u"", Way::CaptionOk, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND focus = nullptr, field = nullptr;
    Script({
        [&] {
          focus = GetFocus();
          field = Item(IDC_PLAYER_NAME);
          if (!c.typed.empty()) {
            device.Type(c.typed);
          } else {
            // With nothing to type, the step still has to give the loop something to do; an empty
            // message does that without touching the field.
            PostMessageW(Open(), WM_NULL, 0, 0);
          }
        },
        [&] { CloseBy(c.close); },
    });
    EXPECT_EQ(RunDialog(main, IDD_NAME, &NameEntryDlgProc), 0);
    EXPECT_EQ(focus, field);
    // The record is not reset between cases. Each expected name differs from the one before except
    // in the second case, which repeats the forty letters.
    EXPECT_EQ(state.game.enteredName, c.stored);
  }
}

TEST_F(GameDialogs, ADialogOpenedFromADialogHoldsOffBothAndTheTimerGoesOn) {
  SetTimer(main, 1, 50, nullptr);
  // The command is posted and not sent, so this step returns before the About box opens, and the
  // following steps run from the inner loop.
  Script({
      [&] { PostMessageW(Open(), WM_COMMAND, kOpenAbout, 0); },
      [&] {
        // front() is Options, opened first, and back() is the About box on top of it.
        state.mainDuringNested = IsWindowEnabled(main);
        state.outerDuringNested = IsWindowEnabled(state.dialogs.front());
        state.innerDuringNested = IsWindowEnabled(state.dialogs.back());
        // The clock moves one timer period here and one in the next step, which makes the two
        // ticks expected at the end.
        device.Advance(50);
      },
      [&] {
        TapItem(state.dialogs.front(),
                IDC_SOUND_EFFECTS);  // the Options box under the About box takes no tap
        device.Advance(50);
      },
      [&] { device.PressKey(VK_ESCAPE); },  // the About box
      [&] {
        // Closing the inner dialog gives input back to its owner alone. The main window waits
        // until Options has closed too.
        EXPECT_TRUE(IsWindowEnabled(state.dialogs.front()));
        EXPECT_FALSE(IsWindowEnabled(main));
        device.PressKey(VK_RETURN);  // Options
      },
  });
  state.game.soundOn = 1;
  EXPECT_EQ(RunDialog(main, IDD_OPTIONS, &NestingDlgProc), 0);
  KillTimer(main, 1);
  ASSERT_EQ(state.dialogs.size(), 2u);
  EXPECT_EQ(state.nestedResult, 0);
  EXPECT_FALSE(state.mainDuringNested);
  EXPECT_FALSE(state.outerDuringNested);
  EXPECT_TRUE(state.innerDuringNested);
  EXPECT_EQ(mainTicks, 2);
  // Had the tap got through, it would have cleared the ticked box, and the closing OK would have
  // stored 0.
  EXPECT_EQ(state.game.soundOn, 1);  // the tap under the About box changed nothing
  EXPECT_TRUE(IsWindowEnabled(main));
}

}  // namespace
}  // namespace dialog_test
