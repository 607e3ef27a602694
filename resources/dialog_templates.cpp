// The game's five dialog templates: every control with its id, text, style and place.
#include "resources/dialog_templates.h"

#include <iterator>

#include "platform/dialogs.h"
#include "resources/resource_ids.h"

namespace {

// Shared by all five: a centred modal pop-up with a caption, a close button, the caption's OK
// button and its own font.
constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kNoId = -1;
const WCHAR kFont[] = u"MS Sans Serif";

const DialogItemTemplate kAboutItems[] = {
    {u"STATIC", kNoId, u"Dravik for Windows CE", kChild | SS_LEFT, 0, 45, 10, 100, 8},
    {u"STATIC", kNoId, MAKEINTRESOURCEW(IDI_DRAVIK), kChild | SS_ICON, 0, 10, 10, 20, 20},
    {u"STATIC", IDC_VERSION, u"Version 0.1", kChild | SS_LEFT, 0, 45, 20, 75, 8},
};

const DialogItemTemplate kOptionsItems[] = {
    {u"BUTTON", IDC_SOUND_EFFECTS, u"Sound effects", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 30,
     7, 74, 16},
    {u"BUTTON", IDC_ANIMATE_MOVES, u"Animate piece movement", kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0, 30, 20, 102, 16},
    // An addition below the two: the dialog is 13 units taller for it.
    {u"BUTTON", IDC_SHOW_SHAPES, u"Show shapes on the balls", kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0, 30, 33, 108, 16},
    // A second addition, in the room left below the third: the dialog keeps its size.
    {u"BUTTON", IDC_READ_ALOUD, u"Read the board aloud", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
     30, 47, 108, 13},
};

const DialogItemTemplate kStatisticsItems[] = {
    {u"STATIC", kNoId, u"Total games played :", kChild | SS_RIGHT, 0, 8, 7, 74, 8},
    {u"STATIC", IDC_GAMES_PLAYED, u"0", kChild | SS_LEFT, 0, 86, 7, 21, 10},
    {u"STATIC", IDC_AVERAGE_SCORE, u"0", kChild | SS_LEFT, 0, 86, 19, 21, 10},
    {u"STATIC", kNoId, u"Average score :", kChild | SS_RIGHT, 0, 7, 19, 74, 8},
};

// Row k of the table: its name at 1166 + 2k and its score at 1167 + 2k, 8 units below row
// k - 1. The texts are placeholders, replaced when the dialog opens.
constexpr DialogItemTemplate NameOfRow(int k) {
  return {u"STATIC",
          IDC_HIGH_SCORE_FIRST + 2 * k,
          u"1234567890123456789012345678",
          kChild | SS_LEFT,
          0,
          7,
          static_cast<short>(13 + 8 * k),
          78,
          8};
}
constexpr DialogItemTemplate ScoreOfRow(int k) {
  return {u"STATIC",
          IDC_HIGH_SCORE_FIRST + 2 * k + 1,
          u"999",
          kChild | SS_RIGHT,
          0,
          90,
          static_cast<short>(13 + 8 * k),
          23,
          8};
}
const DialogItemTemplate kHighScoreItems[] = {
    NameOfRow(0),  ScoreOfRow(0), NameOfRow(1),  ScoreOfRow(1), NameOfRow(2),
    ScoreOfRow(2), NameOfRow(3),  ScoreOfRow(3), NameOfRow(4),  ScoreOfRow(4),
    NameOfRow(5),  ScoreOfRow(5), NameOfRow(6),  ScoreOfRow(6), NameOfRow(7),
    ScoreOfRow(7), NameOfRow(8),  ScoreOfRow(8), NameOfRow(9),  ScoreOfRow(9),
};

const DialogItemTemplate kNameEntryItems[] = {
    // No length limit here: the procedure keeps the first 31 characters when it reads the field.
    {u"EDIT", IDC_PLAYER_NAME, u"", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 33, 111,
     13},
    {u"STATIC", kNoId, u"You have a high score. Please enter your name.", kChild | SS_LEFT, 0, 17,
     7, 99, 22},
};

const DialogTemplate kAbout = {
    kDialogStyle, WS_EX_CAPTIONOKBTN,    0, 0, 152, 117, u"About", kFont, 8,
    kAboutItems,  std::size(kAboutItems)};
const DialogTemplate kOptions = {
    kDialogStyle,  WS_EX_CAPTIONOKBTN,      0, 0, 144, 60, u"Options", kFont, 8,
    kOptionsItems, std::size(kOptionsItems)};
const DialogTemplate kStatistics = {
    kDialogStyle,     WS_EX_CAPTIONOKBTN,         0, 0, 114, 38, u"Statistics", kFont, 10,
    kStatisticsItems, std::size(kStatisticsItems)};
const DialogTemplate kHighScores = {
    kDialogStyle,    WS_EX_CAPTIONOKBTN,        0, 0, 122, 111, u"High Scores", kFont, 8,
    kHighScoreItems, std::size(kHighScoreItems)};
const DialogTemplate kNameEntry = {
    kDialogStyle,    WS_EX_CAPTIONOKBTN,        0, 0, 125, 53, u"Congratulations", kFont, 8,
    kNameEntryItems, std::size(kNameEntryItems)};

}  // namespace

extern const DialogResource kGameDialogs[] = {
    {IDD_ABOUT, &kAbout},           {IDD_OPTIONS, &kOptions},
    {IDD_STATISTICS, &kStatistics}, {IDD_HIGH_SCORES, &kHighScores},
    {IDD_NAME_ENTRY, &kNameEntry},
};
extern const size_t kGameDialogCount = std::size(kGameDialogs);
