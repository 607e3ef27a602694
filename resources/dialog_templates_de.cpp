// German's own dialog templates: Options, Statistics and the name entry made wider or taller
// for the longer German texts. The texts are the English ones the translation replaces.
#include <iterator>

#include "platform/dialogs.h"
#include "resources/language_dialogs.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kNoId = -1;
const WCHAR kFont[] = u"MS Sans Serif";

// The longest label, "Formen auf Kugeln zeigen", fits in 124 units beside its box.
const DialogItemTemplate kOptionsItems[] = {
    {u"BUTTON", IDC_SOUND_EFFECTS, u"Sound effects", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 30,
     7, 124, 16},
    {u"BUTTON", IDC_ANIMATE_MOVES, u"Animate piece movement", kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0, 30, 20, 124, 16},
    {u"BUTTON", IDC_SHOW_SHAPES, u"Show shapes on the balls", kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0, 30, 33, 124, 16},
    {u"BUTTON", IDC_READ_ALOUD, u"Read the board aloud", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
     30, 47, 124, 13},
};

// "Durchschnittliche Punktzahl:" needs 104 units; the numbers move right by 30.
const DialogItemTemplate kStatisticsItems[] = {
    {u"STATIC", kNoId, u"Total games played :", kChild | SS_RIGHT, 0, 8, 7, 104, 8},
    {u"STATIC", IDC_GAMES_PLAYED, u"0", kChild | SS_LEFT, 0, 116, 7, 21, 10},
    {u"STATIC", IDC_AVERAGE_SCORE, u"0", kChild | SS_LEFT, 0, 116, 19, 21, 10},
    {u"STATIC", kNoId, u"Average score :", kChild | SS_RIGHT, 0, 7, 19, 105, 8},
};

// The prompt takes three lines of 26 units, the field below it moves down by 4.
const DialogItemTemplate kNameEntryItems[] = {
    {u"EDIT", IDC_PLAYER_NAME, u"", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 37, 111,
     13},
    {u"STATIC", kNoId, u"You have a high score. Please enter your name.", kChild | SS_LEFT, 0, 17,
     7, 99, 26},
};

const DialogTemplate kOptions = {
    kDialogStyle,  WS_EX_CAPTIONOKBTN,      0, 0, 160, 60, u"Options", kFont, 8,
    kOptionsItems, std::size(kOptionsItems)};
const DialogTemplate kStatistics = {
    kDialogStyle,     WS_EX_CAPTIONOKBTN,         0, 0, 144, 38, u"Statistics", kFont, 10,
    kStatisticsItems, std::size(kStatisticsItems)};
const DialogTemplate kNameEntry = {
    kDialogStyle,    WS_EX_CAPTIONOKBTN,        0, 0, 125, 57, u"Congratulations", kFont, 8,
    kNameEntryItems, std::size(kNameEntryItems)};

}  // namespace

extern const DialogResource kGermanDialogs[] = {
    {IDD_OPTIONS, &kOptions},
    {IDD_STATISTICS, &kStatistics},
    {IDD_NAME_ENTRY, &kNameEntry},
};
extern const size_t kGermanDialogCount = std::size(kGermanDialogs);
