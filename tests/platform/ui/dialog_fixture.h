// A fresh headless device per test with a main window, the message box installed, test dialog
// templates, and a script of steps that answers the modal loops through the idle hook.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/dialogs.h"
#include "platform/resources.h"

namespace dialog_test {

// Control ids of the test templates (shaped like the game's name entry and options).
inline constexpr int IDC_NAME = 1086;
inline constexpr int IDC_SOUND = 1087;
inline constexpr int IDC_ANIMATE = 1088;
inline constexpr int IDC_PROMPT = 1090;
inline constexpr int IDC_LEVEL = 1091;
inline constexpr int IDC_ICON = 1092;
inline constexpr UINT IDD_NAME_ENTRY = 126;
inline constexpr UINT IDS_GREETING = 400;  // u"Ωμέγα Привет"

// Common dialog style of the test templates.
inline constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;

// "Congratulations": a prompt and a name field (125 by 53 units).
const DialogTemplate& NameEntryTemplate();
// "Options": two check boxes, a static and a right-aligned static (144 by 60 units).
const DialogTemplate& OptionsTemplate();
// "Player": an icon, statics left and right, a check box and an edit field with text.
const DialogTemplate& ShowcaseTemplate();
// The test module (its dialogs, the greeting string and the test icons).
HINSTANCE TestInstance();

class DialogTest : public ::testing::Test {
 protected:
  using Handler = std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)>;

  DialogTest();
  ~DialogTest() override;

  // The steps the idle hook runs, one each time a message loop would wait. Each step must
  // give input, post something or move the clock.
  void Script(std::vector<std::function<void()>> steps);
  // Runs `dialogTemplate` with TestProc, owned by `owner` (the main window by default).
  INT_PTR Run(const DialogTemplate& dialogTemplate, HWND owner);
  INT_PTR Run(const DialogTemplate& dialogTemplate) { return Run(dialogTemplate, main); }

  // The running dialog (the last one to get WM_INITDIALOG), and one of its controls.
  HWND Dialog() const { return dialogs.empty() ? nullptr : dialogs.back(); }
  HWND Control(int id) const { return GetDlgItem(Dialog(), id); }
  // The screen rectangle of a window, and its centre.
  static RECT ScreenRect(HWND hwnd);
  static POINT Centre(HWND hwnd);
  void TapControl(int id);
  // The text of control `id` of the running dialog.
  std::u16string TextOf(int id) const;
  // The screen's pixel at (x, y) as 0x00RRGGBB.
  uint32_t Pixel(int x, int y);

  // The dialog procedure of every test dialog: `handler` first; WM_INITDIALOG returns TRUE;
  // IDOK and IDCANCEL end the dialog with their own id.
  static INT_PTR TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  platform::HeadlessDevice device;
  HWND main = nullptr;
  int mainTicks = 0;
  int mainPaints = 0;
  int mainTaps = 0;
  std::vector<HWND> dialogs;  // every dialog that got WM_INITDIALOG
  std::vector<int> commands;  // control ids of WM_COMMAND to the test procedure
  Handler handler;

 private:
  static LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void RunStep();

  std::deque<std::function<void()>> steps_;
  int overruns_ = 0;
  static DialogTest* current_;
};

}  // namespace dialog_test
