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
    {IDS_GAME_OVER_BOX, u"Game Over"},
    {IDS_NO_MENU_BAR, u"Unable to create menu bar"},
    {IDS_NO_CARD_LIBRARY, u"Unable to load pegcards.dll"},
    {IDS_PATH_ERROR, u"Error in computing path"},
    {IDS_SCORE_FORMAT, u"Score : %i"},
    {IDS_VERSION, u"Version 1.00"},
    {IDS_TITLE, u"Dravik"},
    // Announcements (an addition): what a cell holds, in each display mode.
    {IDS_PIECE_FIRST, u"empty"},
    {IDS_PIECE_FIRST + 1, u"red ball"},
    {IDS_PIECE_FIRST + 2, u"blue ball"},
    {IDS_PIECE_FIRST + 3, u"green ball"},
    {IDS_PIECE_FIRST + 4, u"yellow ball"},
    {IDS_PIECE_FIRST + 5, u"cyan ball"},
    {IDS_PIECE_FIRST + 6, u"magenta ball"},
    {IDS_PIECE_FIRST + 7, u"black ball"},
    {IDS_PIECE_FIRST + 8, u"wild ball"},
    {IDS_PIECE_FIRST + 9, u"bomb"},
    {IDS_PIECE_FIRST + 11, u"red ball"},
    {IDS_PIECE_FIRST + 12, u"blue ball"},
    {IDS_PIECE_FIRST + 13, u"green ball"},
    {IDS_PIECE_FIRST + 14, u"magenta ball"},
    {IDS_PIECE_FIRST + 15, u"yellow ball"},
    {IDS_PIECE_FIRST + 16, u"cyan ball"},
    {IDS_PIECE_FIRST + 17, u"black ball"},
    {IDS_PIECE_FIRST + 18, u"wild ball"},
    {IDS_PIECE_FIRST + 19, u"bomb"},
    {IDS_PIECE_FIRST + 21, u"star"},
    {IDS_PIECE_FIRST + 22, u"black ball"},
    {IDS_PIECE_FIRST + 23, u"heart"},
    {IDS_PIECE_FIRST + 24, u"cross"},
    {IDS_PIECE_FIRST + 25, u"diamond"},
    {IDS_PIECE_FIRST + 26, u"crescent"},
    {IDS_PIECE_FIRST + 27, u"cone"},
    {IDS_PIECE_FIRST + 28, u"smiling face"},
    {IDS_PIECE_FIRST + 29, u"bomb"},
    // A line's colour, in each display mode.
    {IDS_COLOUR_FIRST + 1, u"red"},
    {IDS_COLOUR_FIRST + 2, u"blue"},
    {IDS_COLOUR_FIRST + 3, u"green"},
    {IDS_COLOUR_FIRST + 4, u"yellow"},
    {IDS_COLOUR_FIRST + 5, u"cyan"},
    {IDS_COLOUR_FIRST + 6, u"magenta"},
    {IDS_COLOUR_FIRST + 7, u"black"},
    {IDS_COLOUR_FIRST + 8, u"wild"},
    {IDS_COLOUR_FIRST + 11, u"red"},
    {IDS_COLOUR_FIRST + 12, u"blue"},
    {IDS_COLOUR_FIRST + 13, u"green"},
    {IDS_COLOUR_FIRST + 14, u"magenta"},
    {IDS_COLOUR_FIRST + 15, u"yellow"},
    {IDS_COLOUR_FIRST + 16, u"cyan"},
    {IDS_COLOUR_FIRST + 17, u"black"},
    {IDS_COLOUR_FIRST + 18, u"wild"},
    {IDS_COLOUR_FIRST + 21, u"star"},
    {IDS_COLOUR_FIRST + 22, u"black ball"},
    {IDS_COLOUR_FIRST + 23, u"heart"},
    {IDS_COLOUR_FIRST + 24, u"cross"},
    {IDS_COLOUR_FIRST + 25, u"diamond"},
    {IDS_COLOUR_FIRST + 26, u"crescent"},
    {IDS_COLOUR_FIRST + 27, u"cone"},
    {IDS_COLOUR_FIRST + 28, u"smiling face"},
    // The announcements themselves.
    {IDS_CELL, u"%s, %s"},
    {IDS_CELL_SELECTED, u"%s, %s, selected"},
    {IDS_SELECTION_DROPPED, u"Selection dropped"},
    {IDS_MOVE_REFUSED, u"No way to %s, selection dropped"},
    {IDS_MOVED, u"%s to %s"},
    {IDS_LINE_ERASED, u"%s line of %d erased, %d points, score %d"},
    {IDS_BOMB_CLEARS, u"Bomb clears every %s"},
    {IDS_GREW, u"New pieces: %s"},
    {IDS_PIECE_AT, u"%s at %s"},
    {IDS_LIST_SEPARATOR, u", "},
    {IDS_BOARD_FULL, u"Board full"},
    {IDS_GAME_OVER, u"Game over, final score %d"},
    {IDS_NEW_GAME, u"New game. New pieces: %s"},
    {IDS_SCORE, u"Score %d, level %d"},
    {IDS_ROW, u"Row %s: %s"},
    {IDS_COLUMN, u"Column %s: %s"},
    {IDS_LINE_ITEM, u"%s %s"},
    {IDS_EMPTY_COUNT, u"%d empty"},
    {IDS_BOARD, u"Board: %s"},
    {IDS_KIND_COUNT, u"%s %d"},
    {IDS_EMPTY_CELLS, u"empty cells %d"},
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
    kStrings, std::size(kStrings), kArtBitmaps,  kArtBitmapCount,  kArtIcons, kArtIconCount,
    kMenus,   std::size(kMenus),   kGameDialogs, kGameDialogCount,
};
const platform::ProgramResourcesEntry kProgramResourcesEntry(ProgramResources);
