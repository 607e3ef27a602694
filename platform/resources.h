// Resources of a module: strings, bitmaps, icons, menus and dialog templates, found by id.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Resource types, as FindResourceW takes them.
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// LoadImageW.
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;

// Menu items.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// Dialog template styles.
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_CENTER = 0x0800;

// A menu as data: a menu bar is a list of pop-ups, each a list of items; a separator has id 0
// and no text. `&` in a text marks the next character as the mnemonic.
struct MenuItemTemplate {
  UINT id;
  LPCWSTR text;     // NULL for a separator
  UINT flags;       // MF_* bits
};
struct MenuPopupTemplate {
  LPCWSTR title;
  const MenuItemTemplate* items;
  size_t itemCount;
};
struct MenuTemplate {
  const MenuPopupTemplate* popups;
  size_t popupCount;
};

// A dialog as data. Positions and sizes are in dialog units.
struct DialogItemTemplate {
  LPCWSTR windowClass;  // u"STATIC", u"BUTTON", u"EDIT"
  int id;               // -1 (0xFFFF) for a control that has none
  LPCWSTR text;         // for an SS_ICON static: MAKEINTRESOURCEW(icon id)
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
};
struct DialogTemplate {
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  LPCWSTR caption;
  LPCWSTR fontFace;  // with DS_SETFONT
  WORD fontPoints;
  const DialogItemTemplate* items;
  size_t itemCount;
};
using LPCDLGTEMPLATEW = const DialogTemplate*;

// One embedded file (a BMP picture, an icon picture).
struct ResourceBlob {
  UINT id;
  const BYTE* data;
  size_t size;
};
struct StringResource {
  UINT id;
  LPCWSTR text;
};
struct MenuResource {
  UINT id;
  const MenuTemplate* menu;
};
struct DialogResource {
  UINT id;
  const DialogTemplate* dialog;
};

// Everything one module carries. Icons are BMP files too (32 bits with alpha, or 24 bits in
// which magenta 255, 0, 255 is transparent).
struct ResourceTable {
  const StringResource* strings;
  size_t stringCount;
  const ResourceBlob* bitmaps;
  size_t bitmapCount;
  const ResourceBlob* icons;
  size_t iconCount;
  const MenuResource* menus;
  size_t menuCount;
  const DialogResource* dialogs;
  size_t dialogCount;
};

// The resources of the program's own module: a program that carries resources defines it (its
// resource script) with a ProgramResourcesEntry beside it, and the device makes it the
// resources of the instance GetModuleHandleW(NULL) returns and WinMain receives, with no call
// needed. A program without resources defines neither, and its own module has none.
extern const ResourceTable ProgramResources;

namespace platform {
// Defined once at namespace scope beside the program's table:
//   const platform::ProgramResourcesEntry kProgramResourcesEntry(ProgramResources);
// makes the table the program's own module's resources as the program starts, before main().
struct ProgramResourcesEntry {
  explicit ProgramResourcesEntry(const ResourceTable& table);
};

// Makes `table` the resources of `instance` (a test module, or the game's own). A later call
// for the same instance replaces the table (ProgramResources too); NULL removes it.
void RegisterModuleResources(HINSTANCE instance, const ResourceTable* table);
// The table of `instance`, or NULL. The program's own module falls back to ProgramResources
// when no table was registered for it.
const ResourceTable* ModuleResources(HINSTANCE instance);
}  // namespace platform

HINSTANCE GetModuleHandleW(LPCWSTR moduleName);  // NULL: the program's own module
// Copies string `id` into `buffer` (at most count - 1 units and a null) and returns the units
// copied, 0 if none. With `count` 0, `buffer` is taken as an LPWSTR* slot: the pointer to the
// read-only, null-terminated text is written there and its length returned.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int count);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);  // NULL when the id is missing
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flicker, UINT flags);
inline constexpr UINT DI_NORMAL = 0x0003;
// Dialog and menu templates: FindResourceW then LoadResource then LockResource yields the
// DialogTemplate or MenuTemplate itself.
HRSRC FindResourceW(HINSTANCE instance, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
