// Resources of a module: strings, bitmaps, icons, menus and dialog templates, found by id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Resource types, as FindResourceW takes them.
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// Language identifiers: the primary language in the low 10 bits, the sublanguage above them.
using LANGID = WORD;
// The identifier of `primary` as spoken in `sub`.
constexpr LANGID MAKELANGID(WORD primary, WORD sub) {
  return static_cast<LANGID>((sub << 10) | primary);
}
// The primary language of `language`.
constexpr WORD PRIMARYLANGID(LANGID language) { return static_cast<WORD>(language & 0x3FF); }
// The sublanguage (country) of `language`.
constexpr WORD SUBLANGID(LANGID language) { return static_cast<WORD>(language >> 10); }
inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD LANG_GERMAN = 0x07;
inline constexpr WORD LANG_ENGLISH = 0x09;
inline constexpr WORD LANG_SPANISH = 0x0a;
inline constexpr WORD LANG_FRENCH = 0x0c;
inline constexpr WORD LANG_ITALIAN = 0x10;
inline constexpr WORD LANG_DUTCH = 0x13;
inline constexpr WORD LANG_POLISH = 0x15;
inline constexpr WORD LANG_PORTUGUESE = 0x16;
inline constexpr WORD LANG_RUSSIAN = 0x19;
inline constexpr WORD SUBLANG_NEUTRAL = 0x00;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
inline constexpr WORD SUBLANG_SYS_DEFAULT = 0x02;
inline constexpr WORD SUBLANG_ENGLISH_US = 0x01;
inline constexpr WORD SUBLANG_ENGLISH_UK = 0x02;
inline constexpr WORD SUBLANG_GERMAN = 0x01;
inline constexpr WORD SUBLANG_GERMAN_AUSTRIAN = 0x03;
inline constexpr WORD SUBLANG_SPANISH = 0x01;  // traditional sort
inline constexpr WORD SUBLANG_SPANISH_MODERN = 0x03;
inline constexpr WORD SUBLANG_FRENCH = 0x01;
inline constexpr WORD SUBLANG_FRENCH_CANADIAN = 0x03;
inline constexpr WORD SUBLANG_ITALIAN = 0x01;
inline constexpr WORD SUBLANG_DUTCH = 0x01;
inline constexpr WORD SUBLANG_POLISH_POLAND = 0x01;
inline constexpr WORD SUBLANG_PORTUGUESE_BRAZILIAN = 0x01;
inline constexpr WORD SUBLANG_PORTUGUESE = 0x02;
inline constexpr WORD SUBLANG_RUSSIAN_RUSSIA = 0x01;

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
  LPCWSTR text;  // NULL for a separator
  UINT flags;    // MF_* bits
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

// A module's resources in one language, as the resource script marks each with its language:
// its strings, menus and dialogs (pictures too if it has its own). A resource it lacks is taken
// from the module's neutral (English) table.
struct LanguageResources {
  LANGID language;  // a language and country (pt-BR), or a language with SUBLANG_NEUTRAL (pt)
  const ResourceTable* table;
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

// Defined once beside the program's table, for the languages it carries besides English:
//   const platform::ProgramLanguagesEntry kProgramLanguagesEntry(&Languages);
// where Languages(&count) returns the rows (kept by the program) and their number. The device
// calls it once, at the first look-up of the program's resources, when every table of the
// program has been initialised, whatever order the program's files were started in.
struct ProgramLanguagesEntry {
  using Rows = const LanguageResources* (*)(size_t* count);
  explicit ProgramLanguagesEntry(Rows rows);
};

// Makes `languages` (count rows, kept by the caller) the other languages of `instance`'s
// resources, beside its neutral table; count 0 removes them.
void RegisterModuleLanguages(HINSTANCE instance, const LanguageResources* languages, size_t count);
// The tables a look-up in `language` searches, in order: the language and country, the
// language (SUBLANG_NEUTRAL), then the neutral table; at most 3, written to `tables`, their
// number returned. LANG_NEUTRAL stands for the calling thread's UI language.
size_t ModuleTablesFor(HINSTANCE instance, LANGID language, const ResourceTable* tables[3]);
// The language `instance` carries for `language` (itself, or its language without country),
// or LANG_NEUTRAL when a look-up in it finds the neutral (English) table only.
LANGID ModuleLanguageFor(HINSTANCE instance, LANGID language);
// Sets the user's UI language, as the host reports it: the start of every thread's UI
// language that SetThreadUILanguage has not changed.
void SetUserDefaultUILanguage(LANGID language);

// Makes `table` the resources of `instance` (a test module, or the game's own). A later call
// for the same instance replaces the table (ProgramResources too); NULL removes it.
void RegisterModuleResources(HINSTANCE instance, const ResourceTable* table);
// The table of `instance`, or NULL. The program's own module falls back to ProgramResources
// when no table was registered for it.
const ResourceTable* ModuleResources(HINSTANCE instance);
}  // namespace platform

namespace platform {
// The program's own module, as GetModuleHandleW(NULL) names it.
inline const HINSTANCE kOwnModule =
    reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));

// LoadStringW's source: the module's string tables, which the window system's resources
// install as the program's table or a module's is registered; without them no string is found.
using StringLoader = int (*)(HINSTANCE instance, UINT id, LPWSTR buffer, int count);
void SetStringLoader(StringLoader loader);
}  // namespace platform

HINSTANCE GetModuleHandleW(LPCWSTR moduleName);  // NULL: the program's own module
// Copies string `id`, in the thread's UI language (see ModuleTablesFor), into `buffer` (at most
// count - 1 units and a null) and returns the units copied, 0 if none. With `count` 0, `buffer` is
// taken as an LPWSTR* slot: the pointer to the read-only, null-terminated text is written there and
// its length returned.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int count);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);  // NULL when the id is missing
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                UINT flags);
inline constexpr UINT DI_NORMAL = 0x0003;
// Dialog and menu templates: FindResourceW then LoadResource then LockResource yields the
// DialogTemplate or MenuTemplate itself, in the thread's UI language (see ModuleTablesFor).
HRSRC FindResourceW(HINSTANCE instance, LPCWSTR name, LPCWSTR type);
// FindResourceW in `language`, with the same fall-back; LANG_NEUTRAL (0) is the thread's UI
// language, as FindResourceW takes it.
HRSRC FindResourceExW(HINSTANCE instance, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);

// The user's UI language, as the host reported it (en-US until it has).
LANGID GetUserDefaultUILanguage();
// The calling thread's UI language: the one its resource look-ups take.
LANGID GetThreadUILanguage();
// Makes `language` the calling thread's UI language and returns it; 0 returns the thread to
// the user's UI language (and returns that).
LANGID SetThreadUILanguage(LANGID language);
