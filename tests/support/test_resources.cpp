// The test module's resource table: strings, the embedded test pictures, a menu and a dialog.
#include "tests/support/test_resources.h"

#include "platform/window.h"
#include "test_pictures.h"

namespace test_resources {
namespace {

// Builds the test module's resources as constant arrays that point to one another: items feed
// popups and the dialog, and these feed the one table that Table() returns and Register() hands to
// the platform. Everything has static storage, so the pointers inside the table stay valid for the
// whole run. Each array travels with its element count, taken with sizeof, so adding an entry
// needs no other change here.
const StringResource kStrings[] = {
    {IDS_TITLE, u"Dravik"},
    {IDS_VERSION, u"Version 1.00"},
    {IDS_LONG, u"The quick brown fox jumps over the lazy dog"},
    {IDS_ACCENTED, u"Caf\u00E9 \u00C6r\u00F8"},
    {IDS_EMPTY, u""},
};

const ResourceBlob kBitmaps[] = {
    {IDB_PICTURE24, test_pictures::picture_24_bmp, test_pictures::picture_24_bmp_size},
    {IDB_PICTURE8, test_pictures::picture_8_bmp, test_pictures::picture_8_bmp_size},
    {IDB_BROKEN, test_pictures::broken_bmp, test_pictures::broken_bmp_size},
};

// Ids need to be unique only within one kind of resource: IDI_ICON32 and IDD_ABOUT are both 105
// but sit in separate arrays.
const ResourceBlob kIcons[] = {
    {IDI_ICON32, test_pictures::icon_32_bmp, test_pictures::icon_32_bmp_size},
    {IDI_ICON24, test_pictures::icon_24_bmp, test_pictures::icon_24_bmp_size},
};

// The separator has no text and no command, yet it takes up a position: Exit is at position 3,
// counted from 0, while its command is IDM_EXIT. An ampersand marks the next letter as the
// mnemonic, x in "E&xit".
const MenuItemTemplate kGameItems[] = {
    {IDM_NEW, u"&New", MF_STRING},
    {IDM_OPTIONS, u"&Options...", MF_STRING | MF_CHECKED},
    {0, nullptr, MF_SEPARATOR},
    {IDM_EXIT, u"E&xit", MF_STRING},
};
const MenuItemTemplate kHelpItems[] = {
    {IDM_ABOUT, u"&About Dravik...", MF_STRING | MF_GRAYED},
};
const MenuPopupTemplate kPopups[] = {
    {u"&Game", kGameItems, sizeof kGameItems / sizeof kGameItems[0]},
    {u"&Help", kHelpItems, sizeof kHelpItems / sizeof kHelpItems[0]},
};
const MenuTemplate kMenu = {kPopups, sizeof kPopups / sizeof kPopups[0]};

// Control styles by value: SS_ICON 0x3, SS_LEFT 0, BS_DEFPUSHBUTTON 0x1, BS_AUTOCHECKBOX 0x3,
// ES_AUTOHSCROLL 0x80.
const DialogItemTemplate kAboutItems[] = {
    {u"STATIC", -1, MAKEINTRESOURCEW(IDI_ICON32), WS_CHILD | WS_VISIBLE | 0x3, 0, 10, 10, 20, 20},
    {u"STATIC", -1, u"Dravik", WS_CHILD | WS_VISIBLE, 0, 40, 10, 80, 10},
    {u"STATIC", IDC_VERSION, u"Version 0.1", WS_CHILD | WS_VISIBLE, 0, 40, 22, 80, 10},
    {u"EDIT", IDC_NAME, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | 0x80, 0, 10, 36, 110,
     13},
    {u"BUTTON", IDC_SOUND, u"&Sound effects", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x3, 0, 10, 52,
     110, 12},
    {u"BUTTON", 1, u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x1, 0, 45, 68, 40, 14},
};
// Positions and sizes are in dialog units, which scale with the font named here; DS_SETFONT makes
// the font name and point size count. The items fit in 130 by 88: the widest end at 10 + 110 = 120
// and the OK button ends at 68 + 14 = 82.
const DialogTemplate kAbout = {
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    130,
    88,
    u"About Dravik",
    u"MS Sans Serif",
    8,
    kAboutItems,
    sizeof kAboutItems / sizeof kAboutItems[0],
};

const MenuResource kMenus[] = {{IDM_MENU, &kMenu}};
const DialogResource kDialogs[] = {{IDD_ABOUT, &kAbout}};

// The order is fixed by ResourceTable: each pointer is followed by its own count, so a new pair
// must go where the structure declares it.
const ResourceTable kTable = {
    kStrings, sizeof kStrings / sizeof kStrings[0], kBitmaps, sizeof kBitmaps / sizeof kBitmaps[0],
    kIcons,   sizeof kIcons / sizeof kIcons[0],     kMenus,   sizeof kMenus / sizeof kMenus[0],
    kDialogs, sizeof kDialogs / sizeof kDialogs[0],
};

}  // namespace

const ResourceTable& Table() { return kTable; }

// Call this before loading resources through the returned handle. The platform receives the
// address of kTable, the same object that Table() refers to.
HINSTANCE Register() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  platform::RegisterModuleResources(instance, &kTable);
  return instance;
}

}  // namespace test_resources
