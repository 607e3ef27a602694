// Modal dialogs from templates and their standard controls: statics, check boxes, edit fields.
#pragma once

#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "platform/window.h"

// Static control styles (the low bits choose the kind).
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;

// Button control styles (the low bits choose the kind).
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_TYPEMASK = 0x000F;

// Edit control styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;

// Button messages, states and notifications.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WPARAM BST_PUSHED = 0x0004;
inline constexpr WPARAM BST_FOCUS = 0x0008;
inline constexpr WORD BN_CLICKED = 0;

// Edit messages and notifications.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;

// Dialog manager messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// Runs the dialog of `dialogTemplate` modally, owned by `owner` (disabled while it runs, then
// restored); `procedure` gets WM_INITDIALOG with `initParam`. Returns the value given to
// EndDialog, or -1 when the dialog cannot be created (a broken template, no usable font, a
// control that cannot be made). Controls are shown only with WS_VISIBLE in their style.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM initParam);
// The same for the template resource `name` (type RT_DIALOG) of `instance`; -1 when missing.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                        LPARAM initParam);
// Asks the modal dialog `dialog` to end with `result` once the current message is handled;
// FALSE when `dialog` is not a running dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The window procedure of every dialog: calls its dialog procedure, and gives a message the
// procedure returns FALSE for the default handling (WM_CLOSE becomes IDCANCEL, the face is
// painted, the caption's buttons work).
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the text of control `id` of `dialog`; FALSE when there is no such control.
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
// Copies at most count - 1 units of the text of control `id` and a null into `buffer` (never
// half of a surrogate pair); returns the number of units copied, 0 when there is no control.
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int count);
// SendMessageW to control `id` of `dialog`; 0 when there is no such control.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// BM_SETCHECK on control `id`: BST_CHECKED or BST_UNCHECKED.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// BM_GETCHECK on control `id`.
UINT IsDlgButtonChecked(HWND dialog, int id);
// The next (or with `previous`, the preceding) visible, enabled tab stop of `dialog` after
// `control` (NULL: from the start), wrapping around; NULL when the dialog has none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
