// Inside the dialog manager: the state of a running dialog, its frame and its modal loop.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/types.h"

namespace platform::ui::dialogs {

// The class every dialog and message box is made of; its window procedure is DefDlgProcW.
inline constexpr char16_t kDialogClass[] = u"#32770";

enum class CaptionButton { None, Ok, Close };

// One dialog from creation to destruction. It lives on the stack of the call that runs the
// dialog; the window finds it through the table of DialogFor.
struct DialogState {
  HWND hwnd = nullptr;
  DLGPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  HFONT font = nullptr;         // the controls' font; owned, deleted after the window
  HFONT captionFont = nullptr;  // bold, for the caption; owned
  std::u16string caption;
  RECT frame{0, 0, 0, 0};  // the window manager's frame around the client area
  bool hasCaption = true;
  bool captionOk = false;      // WS_EX_CAPTIONOKBTN: "OK" in the caption sends IDOK
  bool captionClose = false;   // WS_SYSMENU: the close button sends IDCANCEL
  int okWidth = 0;             // the caption's OK button: wide enough for its bold "OK"
  int defaultId = IDOK;        // what Enter gives when the focus is not on a push button
  std::vector<HWND> controls;  // in template order: the tab order
  HWND lastFocus = nullptr;    // the control that had the focus, given back on WM_SETFOCUS

  CaptionButton tracking = CaptionButton::None;  // the caption button the pen went down on
  bool trackingInside = false;                   // ... and is still over

  bool ended = false;
  INT_PTR result = 0;
  bool destroyed = false;

  DialogState() = default;
  DialogState(const DialogState&) = delete;
  DialogState& operator=(const DialogState&) = delete;
  ~DialogState();  // deletes the fonts
};

// Everything needed to make the dialog's window; positions are screen pixels.
struct DialogWindowPlan {
  DWORD style = 0;
  DWORD exStyle = 0;  // as SetUpFrame returned it
  RECT window{0, 0, 0, 0};
  HWND owner = nullptr;
};

// The state of the dialog window `hwnd`, or nullptr when it is not a live dialog.
DialogState* DialogFor(HWND hwnd);
// Registers the dialog class and the control classes (again after the device restarted).
void RegisterDialogClasses();
// Makes the (hidden) dialog window for `state`; false when the window cannot be made.
bool CreateDialogWindow(DialogState& state, const DialogWindowPlan& plan);
// Makes one control of the dialog at `rect` (client pixels of the dialog); nullptr on
// failure. The control gets the dialog's font and joins the tab order.
HWND CreateDialogControl(DialogState& state, LPCWSTR className, int id, LPCWSTR text, DWORD style,
                         DWORD exStyle, const RECT& rect);
// Disables `owner`, sends WM_INITDIALOG, shows the dialog and runs its modal loop until
// EndDialog, the dialog's or its owner's destruction, or WM_QUIT (posted again afterwards);
// then restores the owner, destroys the window and returns EndDialog's value (0 without one).
INT_PTR RunModalDialog(DialogState& state, HWND owner, LPARAM initParam);
// The frame the window manager gives a dialog of these styles (a one-pixel border, and the
// caption bar above the client area with WS_CAPTION); DS_MODALFRAME counts as a border.
// Sets state.frame and state.hasCaption, and returns the extended style to create it with.
DWORD SetUpFrame(DialogState& state, DWORD style, DWORD exStyle);
// The caption's buttons, in pixels of the whole dialog window; empty when absent.
RECT CaptionButtonRect(const DialogState& state, CaptionButton button);
// Paints the frame and the caption bar (outside the client area) now.
void PaintDialogFrame(const DialogState& state);
// The pen on the caption's buttons (lParam in client pixels); true when the message was taken.
bool HandleCaptionPen(DialogState& state, UINT message, LPARAM lParam);

}  // namespace platform::ui::dialogs
