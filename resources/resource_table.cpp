// The game's resource script: strings, the icon, the menu bar, the bitmaps and the dialogs.
#include <iterator>

#include "platform/resources.h"
#include "resources/art_table.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

const StringResource kStrings[] = {
    {IDS_ERROR, u"ERROR"},
    {IDS_NO_ABOUT_BOX, u"Unable to create About Box"},
    {IDS_RESET_HIGH_SCORES_ASK, u"Are you sure you want to reset the high scores?"},
    {IDS_RESET_STATISTICS_ASK, u"Are you sure you want to reset the game statistics?"},
    {IDS_GAME_OVER, u"Game Over"},
    {IDS_NO_MENU_BAR, u"Unable to create menu bar"},
    {IDS_NO_CARD_LIBRARY, u"Unable to load pegcards.dll"},
    {IDS_VERSION, u"Version 1.00"},
    {IDS_TITLE, u"Dravik"},
};

const MenuItemTemplate kGameItems[] = {
    // The texts after a tab are the desktop shortcuts, shown beside their items.
    {IDM_NEW, u"&New\tCtrl+N", MF_STRING},
    {IDM_HIGH_SCORES, u"&High Scores...", MF_STRING},
    {IDM_STATISTICS, u"&Statistics...", MF_STRING},
    {IDM_OPTIONS, u"&Options...", MF_STRING},
    {0, nullptr, MF_SEPARATOR},
    {IDM_RESET_HIGH_SCORES, u"&Reset High Scores", MF_STRING},
    {IDM_RESET_STATISTICS, u"Reset S&tatistics", MF_STRING},
    {0, nullptr, MF_SEPARATOR},
    {IDM_EXIT, u"&Exit\tCtrl+Q", MF_STRING},
};
const MenuItemTemplate kHelpItems[] = {
    {IDM_HOW_TO_PLAY, u"&How to Play\tF1", MF_STRING},
    {IDM_ABOUT, u"&About...", MF_STRING},
};
const MenuPopupTemplate kMenuBarPopups[] = {
    {u"&Game", kGameItems, std::size(kGameItems)},
    {u"&Help", kHelpItems, std::size(kHelpItems)},
};
const MenuTemplate kMenuBar = {kMenuBarPopups, std::size(kMenuBarPopups)};
const MenuResource kMenus[] = {{IDR_MENU, &kMenuBar}};

}  // namespace

// The program's module resources, made known to the device by the entry beside them.
const ResourceTable ProgramResources = {
    kStrings,    std::size(kStrings), kArtBitmaps, kArtBitmapCount, kArtIcons,
    kArtIconCount, kMenus,          std::size(kMenus), kGameDialogs, kGameDialogCount,
};
const platform::ProgramResourcesEntry kProgramResourcesEntry(ProgramResources);
