// Every language's texts fit: each dialog's controls, message box and the board's score hold
// their texts, dialogs, boxes and menus stay on the screen, in every display mode, measured by
// the device's own text measuring.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/message_box.h"
#include "resources/resource_ids.h"
#include "resources/translation.h"
#include "shell/app_globals.h"
#include "tests/support/game_fixture.h"

namespace {

// The device's check box: a 13-pixel square, then 5 pixels before the label.
constexpr int kCheckSquare = 13;
constexpr int kCheckGap = 5;

struct Screen {
  const char* name;
  int width, height, bits;  // the game picks its display mode, 0 to 4, from these
};
// Modes 1 and 2 share one size, as do 3 and 4, and differ only in bits per pixel.
const Screen kScreens[] = {
    {"mode 0 (640 by 480, colour)", 640, 480, 16},
    {"mode 1 (320 by 240, colour)", 320, 240, 16},
    {"mode 2 (320 by 240, grey)", 320, 240, 4},
    {"mode 3 (240 by 320, portrait colour)", 240, 320, 16},
    {"mode 4 (240 by 320, portrait grey)", 240, 320, 4},
};

const UINT kDialogIds[] = {IDD_ABOUT, IDD_OPTIONS, IDD_STATISTICS, IDD_HIGH_SCORES, IDD_NAME_ENTRY};

// For failure messages only. Each unit outside ASCII becomes one '?', so "Möchten" prints as
// "M?chten".
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

// Whether `text` holds a letter: a text without one is a placeholder the game replaces (the
// High Scores rows' digits), neither translated nor shown.
bool HasLetter(const std::u16string& text) {
  // Any unit above 0x7F counts as a letter, so a text in a non-Latin script is measured too, while
  // "999" or "0" is not.
  for (char16_t c : text) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F) return true;
  }
  return false;
}

// Returns at most 255 units and cuts a longer text. The zeroed buffer gives an empty string when
// nothing is written.
std::u16string TextOf(HWND hwnd) {
  WCHAR text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return text;
}

// The size `text` takes in `format` with `hwnd`'s font, wrapped at `wrapWidth` when it wraps.
SIZE Measure(HWND hwnd, const std::u16string& text, UINT format, int wrapWidth) {
  HDC hdc = GetDC(hwnd);
  // A null font means the control uses the system font. The DC's default then stays selected and
  // there is nothing to restore.
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font != nullptr ? SelectObject(hdc, font) : nullptr;
  // A single line grows from width 0 to whatever the text needs. Wrapped text keeps wrapWidth and
  // grows downwards, but a single word wider than that widens the box, which is how an unbreakable
  // long word is caught by the width check.
  RECT box{0, 0, (format & DT_WORDBREAK) != 0 ? wrapWidth : 0, 0};
  DrawTextW(hdc, text.c_str(), -1, &box, format | DT_CALCRECT);
  if (previous != nullptr) SelectObject(hdc, previous);
  ReleaseDC(hwnd, hdc);
  return SIZE{box.right - box.left, box.bottom - box.top};
}

// The right and bottom edges are exclusive, so a rectangle ending at 320 still fits a screen 320
// wide.
bool OnScreen(const RECT& rect) {
  return rect.left >= 0 && rect.top >= 0 && rect.right <= GetSystemMetrics(SM_CXSCREEN) &&
         rect.bottom <= GetSystemMetrics(SM_CYSCREEN);
}

// Fails for each control of the open dialog `dialog` (made from `shape`) whose text does not
// fit its client rectangle, and when the dialog runs past the screen.
void ExpectDialogFits(HWND dialog, const DialogTemplate& shape) {
  RECT window{};
  GetWindowRect(dialog, &window);
  EXPECT_TRUE(OnScreen(window)) << "the dialog runs past the screen: " << window.left << ","
                                << window.top << " to " << window.right << "," << window.bottom;
  HWND control = GetWindow(dialog, GW_CHILD);
  // Walks the child windows and the template items in step. This relies on the children being in
  // creation order, which is the template's order, so item k describes the current window.
  for (size_t k = 0; k < shape.itemCount; ++k, control = GetWindow(control, GW_HWNDNEXT)) {
    ASSERT_NE(control, nullptr);
    const DialogItemTemplate& item = shape.items[k];
    const std::u16string windowClass = item.windowClass;
    // The low four bits hold the kind for both buttons and statics, but the values overlap:
    // SS_ICON and BS_AUTOCHECKBOX are both 3. The class therefore has to be tested together with
    // the kind.
    const DWORD kind = item.style & 0xF;
    const std::u16string text = TextOf(control);
    if (!HasLetter(text) || windowClass == u"EDIT" ||
        (windowClass == u"STATIC" && kind == SS_ICON)) {
      continue;
    }
    RECT client{};
    GetClientRect(control, &client);
    int width = client.right;
    // Stays for buttons and for statics that do not wrap; other statics switch to word wrapping
    // below.
    UINT format = DT_LEFT | DT_SINGLELINE;
    if (windowClass == u"BUTTON" && (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX)) {
      // The label gets what the square and the gap leave: a control 100 pixels wide has 82 for its
      // text.
      width -= kCheckSquare + kCheckGap;
    } else if (windowClass == u"STATIC" && kind != SS_LEFTNOWORDWRAP) {
      format = DT_LEFT | DT_WORDBREAK;
    }
    // Without this flag DrawTextW takes '&' as a mnemonic mark and gives it no width, although a
    // control with SS_NOPREFIX shows it.
    if ((item.style & SS_NOPREFIX) != 0 && windowClass == u"STATIC") format |= DT_NOPREFIX;
    const SIZE size = Measure(control, text, format, width);
    EXPECT_TRUE(size.cx <= width && size.cy <= client.bottom)
        << "\"" << Narrow(text) << "\" takes " << size.cx << " by " << size.cy << " pixels in a "
        << width << " by " << client.bottom << " place";
  }
}

// The game's message boxes: text, caption and buttons.
struct Box {
  UINT text, caption, type;
};
const Box kBoxes[] = {
    {IDS_NO_ABOUT_BOX, IDS_ERROR, MB_OK},
    {IDS_RESET_HIGH_SCORES_ASK, IDS_TITLE, MB_YESNO},
    {IDS_RESET_STATISTICS_ASK, IDS_TITLE, MB_YESNO},
    {IDS_GAME_OVER_BOX, IDS_TITLE, 0},
    {IDS_NO_MENU_BAR, IDS_ERROR, MB_OK},
    {IDS_NO_CARD_LIBRARY, IDS_TITLE, MB_OK},
    {IDS_PATH_ERROR, IDS_ERROR, MB_OK},
};

// Reads the string in the thread's current language, so it has to be called while a Fit is alive.
// An id that is not found gives an empty string, which the callers assert against.
std::u16string StringOf(UINT id) {
  WCHAR text[256] = {};
  LoadStringW(GetModuleHandleW(nullptr), id, text, 256);
  return text;
}

// Used in place of the game's own dialog procedures, so the controls keep the template's texts.
// The dialog manager turns Escape into IDCANCEL, which lets a step close the dialog with that key.
INT_PTR PlainDialog(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}

// One language on one screen: the game started in it, each loop answered by the next step.
class Fit {
 public:
  // Sets the language before creating the session, so that the game starts up in it.
  Fit(LANGID language, const Screen& screen) {
    SetThreadUILanguage(language);
    game_test::GameOptions options;
    options.config.screenWidth = screen.width;
    options.config.screenHeight = screen.height;
    options.config.bitsPerPixel = screen.bits;
    session_ = std::make_unique<game_test::GameSession>(options);
    // Modal loops do not return until they are closed, so the checks run from inside them:
    // whenever a loop has nothing to do, the hook takes one queued step. A step must be queued
    // before the call that enters the loop.
    session_->Device().SetIdleHook([this] {
      if (steps_.empty()) {
        ADD_FAILURE() << "a loop waited with no step left";
        // Closes the waiting loop after the failure is recorded, so the test can go on instead of
        // waiting for a step that will not come.
        session_->Device().PressKey(VK_ESCAPE);
        return;
      }
      std::function<void()> step = std::move(steps_.front());
      // Removed before it runs, because a step may itself enter a loop that calls the hook again.
      steps_.pop_front();
      step();
    });
    session_->Pump();
  }
  ~Fit() {
    // The hook holds this object's address, so it is taken out before anything is torn down.
    session_->Device().SetIdleHook({});
    // Reset by hand: a member's own destructor would run after this body, when the language has
    // already been put back.
    session_.reset();
    SetThreadUILanguage(0);
  }
  Fit(const Fit&) = delete;
  Fit& operator=(const Fit&) = delete;

  bool Started() const { return session_->InstanceResult() == 0; }

  void CheckMenus() {
    HWND bar = globals.hwndCommandBar;
    RECT barRect{};
    GetClientRect(bar, &barRect);
    for (int popup = 0;; ++popup) {
      RECT title{};
      if (!platform::ui::CommandBarTitleRect(bar, popup, &title)) break;
      SCOPED_TRACE("menu " + std::to_string(popup));
      EXPECT_LE(title.right, barRect.right) << "the title runs past the bar";
      // Captures locals by reference, which works because the step runs inside the Pump below.
      // Clearing the queue at the end of each round drops a step that did not run before those
      // locals go away.
      steps_.push_back([&] {
        RECT item{};
        for (int k = 0; platform::ui::CommandBarPopupItemRect(bar, k, &item); ++k) {
          EXPECT_TRUE(OnScreen(item))
              << "item " << k << " runs past the screen: " << item.left << "," << item.top << " to "
              << item.right << "," << item.bottom;
        }
        session_->Device().PressKey(VK_ESCAPE);
      });
      POINT centre{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
      // The title's rectangle is in the bar's client coordinates, while the tap is given in screen
      // coordinates.
      ClientToScreen(bar, &centre);
      session_->Device().Tap(centre.x, centre.y);
      session_->Pump();
      EXPECT_TRUE(steps_.empty()) << "the menu did not open";
      steps_.clear();
    }
  }

  // The score as the board shows it at the start, and its label alone (the first of the two
  // lines a wide score takes under the board), each as wide as rcScore at most (its height is
  // the layout's, the same in every language).
  void CheckScore() {
    std::u16string text = StringOf(IDS_SCORE_FORMAT);
    SCOPED_TRACE("score \"" + Narrow(text) + "\"");
    // With fewer than three units the subtraction below would wrap round, as size_t is unsigned.
    ASSERT_GE(text.size(), 3u);
    ASSERT_EQ(text.substr(text.size() - 3), u" %i");
    // Taken before the next line shortens the text. For example, "Score %i" gives the label
    // "Score" and then becomes "Score 0".
    const std::u16string label = text.substr(0, text.size() - 3);
    text.replace(text.size() - 2, 2, u"0");
    HWND hwnd = session_->Window();
    HDC hdc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(hdc, globals.hFont);
    const RECT& place = globals.rcScore;
    for (const std::u16string& shown : {text, label}) {
      SIZE size{};
      GetTextExtentPoint32W(hdc, shown.c_str(), static_cast<int>(shown.size()), &size);
      EXPECT_LE(size.cx, place.right - place.left) << "\"" << Narrow(shown) << "\" is too wide";
    }
    SelectObject(hdc, previous);
    ReleaseDC(hwnd, hdc);
  }

  // Finds the template in the current language, then opens the same dialog and measures it from a
  // step while it is on screen. DialogBoxParamW returns only after that step's Escape has ended
  // the dialog.
  void CheckDialog(UINT id) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    HINSTANCE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* shape =
        static_cast<const DialogTemplate*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(shape, nullptr);
    // Shows that the step really ran; otherwise a dialog that failed to open would pass without
    // being measured.
    bool opened = false;
    steps_.push_back([&] {
      opened = true;
      ExpectDialogFits(GetActiveWindow(), *shape);
      session_->Device().PressKey(VK_ESCAPE);
    });
    DialogBoxParamW(module, MAKEINTRESOURCEW(id), session_->Window(), PlainDialog, 0);
    EXPECT_TRUE(opened);
    steps_.clear();
  }

  // Opens the box as CheckDialog opens a dialog, but there is no template to follow, so the text's
  // place is read from the live window.
  void CheckMessageBox(const Box& box) {
    SCOPED_TRACE("message box " + std::to_string(box.text));
    const std::u16string text = StringOf(box.text);
    const std::u16string caption = StringOf(box.caption);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(caption.empty());
    bool opened = false;
    steps_.push_back([&] {
      opened = true;
      HWND shown = GetActiveWindow();
      RECT window{};
      GetWindowRect(shown, &window);
      EXPECT_TRUE(OnScreen(window)) << "the box runs past the screen";
      HWND label = GetWindow(shown, GW_CHILD);
      ASSERT_NE(label, nullptr);
      // Confirms that the first child is the text label and not a button before its size is used.
      EXPECT_EQ(TextOf(label), text);
      RECT client{};
      GetClientRect(label, &client);
      const SIZE size = Measure(label, text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX, client.right);
      EXPECT_TRUE(size.cx <= client.right && size.cy <= client.bottom)
          << "\"" << Narrow(text) << "\" takes " << size.cx << " by " << size.cy << " pixels in a "
          << client.right << " by " << client.bottom << " place";
      session_->Device().PressKey(VK_ESCAPE);
    });
    platform::ui::ShowMessageBox(session_->Window(), text.c_str(), caption.c_str(), box.type);
    EXPECT_TRUE(opened);
    steps_.clear();
  }

 private:
  std::unique_ptr<game_test::GameSession> session_;
  std::deque<std::function<void()>> steps_;
};

// English is added first by hand, since its texts come from the program's own table and not from a
// translation.
std::vector<LANGID> ShippedLanguages() {
  std::vector<LANGID> languages = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
  for (size_t i = 0; i < kLanguageTranslationCount; ++i) {
    languages.push_back(kLanguageTranslations[i].language);
  }
  return languages;
}

// Each pair of language and screen gets a fresh game, because both are fixed when the session
// starts.
TEST(TranslationsFit, EveryDialogMenuAndMessageBoxOfEveryLanguageFitsOnEveryScreen) {
  for (LANGID language : ShippedLanguages()) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE("language " + std::to_string(language) + ", " + screen.name);
      Fit fit(language, screen);
      ASSERT_TRUE(fit.Started());
      fit.CheckMenus();
      fit.CheckScore();
      for (UINT id : kDialogIds) fit.CheckDialog(id);
      for (const Box& box : kBoxes) fit.CheckMessageBox(box);
    }
  }
}

}  // namespace
