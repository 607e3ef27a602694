// The ids of the game's resources: strings, icon, menu, bitmaps, dialogs and their controls.
#pragma once

// Strings.
inline constexpr unsigned IDS_VERSION = 111;  // "Version 1.00"
inline constexpr unsigned IDS_TITLE = 200;    // "Dravik": class name and window title

// The message boxes' texts and captions.
inline constexpr unsigned IDS_ERROR = 240;                  // "ERROR"
inline constexpr unsigned IDS_NO_ABOUT_BOX = 241;           // "Unable to create About Box"
inline constexpr unsigned IDS_RESET_HIGH_SCORES_ASK = 242;  // "Are you sure ... high scores?"
inline constexpr unsigned IDS_RESET_STATISTICS_ASK = 243;   // "... the game statistics?"
inline constexpr unsigned IDS_GAME_OVER_BOX = 244;          // "Game Over"
inline constexpr unsigned IDS_NO_MENU_BAR = 245;            // "Unable to create menu bar"
inline constexpr unsigned IDS_NO_CARD_LIBRARY = 246;        // "Unable to load pegcards.dll"
inline constexpr unsigned IDS_PATH_ERROR = 247;             // "Error in computing path"

// The score over the board: "Score : %i", the number last.
inline constexpr unsigned IDS_SCORE_FORMAT = 250;

// Announcements for a player who cannot see the board (an addition). Cells are named by a
// column letter, A to I from the left, and a row number, 1 to 9 from the top ("E5").
// What a cell holds, by display mode (the modes order their colours differently, and the grey
// screen shows shapes): IDS_PIECE_FIRST + 10 * mode + code for codes 1 to 7, + 8 for the wild
// ball and + 9 for the bomb; IDS_PIECE_FIRST itself is an empty cell.
inline constexpr unsigned IDS_PIECE_FIRST = 600;
// A line's colour, by display mode: IDS_COLOUR_FIRST + 10 * mode + code for codes 1 to 7,
// + 8 for a line of wild balls and bombs alone.
inline constexpr unsigned IDS_COLOUR_FIRST = 630;
inline constexpr unsigned IDS_CELL = 660;           // "E5, red ball"
inline constexpr unsigned IDS_CELL_SELECTED = 661;  // "E5, red ball, selected"
inline constexpr unsigned IDS_SELECTION_DROPPED = 662;
inline constexpr unsigned IDS_MOVE_REFUSED = 663;    // "No way to C7, selection dropped"
inline constexpr unsigned IDS_MOVED = 664;           // "red ball to C7"
inline constexpr unsigned IDS_LINE_ERASED = 665;     // colour, length, points, score
inline constexpr unsigned IDS_BOMB_CLEARS = 666;     // "Bomb clears every red ball"
inline constexpr unsigned IDS_GREW = 667;            // "New pieces: ..."
inline constexpr unsigned IDS_PIECE_AT = 668;        // "blue ball at B2"
inline constexpr unsigned IDS_LIST_SEPARATOR = 669;  // between the items of a list
inline constexpr unsigned IDS_BOARD_FULL = 670;
inline constexpr unsigned IDS_GAME_OVER = 671;    // "Game over, final score 120"
inline constexpr unsigned IDS_NEW_GAME = 672;     // "New game. New pieces: ..."
inline constexpr unsigned IDS_SCORE = 673;        // "Score 120, level 1"
inline constexpr unsigned IDS_ROW = 674;          // "Row 5: B red ball, 8 empty"
inline constexpr unsigned IDS_COLUMN = 675;       // "Column E: 2 red ball, 8 empty"
inline constexpr unsigned IDS_LINE_ITEM = 676;    // "B red ball" in a row or column
inline constexpr unsigned IDS_EMPTY_COUNT = 677;  // "8 empty"
inline constexpr unsigned IDS_BOARD = 678;        // "Board: red ball 3, ..."
inline constexpr unsigned IDS_KIND_COUNT = 679;   // "red ball 3"
inline constexpr unsigned IDS_EMPTY_CELLS = 680;  // "empty cells 70"

// Icon, menu and the command bar's button pictures.
inline constexpr unsigned IDI_DRAVIK = 105;
inline constexpr unsigned IDR_MENU = 101;
inline constexpr unsigned IDB_BUTTONS = 121;  // four 16 by 16 pictures side by side

// The title logo, 137 by 48, white transparent.
inline constexpr unsigned IDB_LOGO = 119;

// Display mode 0: 40-pixel cells, 38-pixel pieces.
inline constexpr unsigned IDB_TILE_0 = 143;
inline constexpr unsigned IDB_SELECTION_0 = 151;
inline constexpr unsigned IDB_PIECE_FIRST_0 = 144;  // 144 to 150 for piece codes 1 to 7
inline constexpr unsigned IDB_WILD_0 = 158;
inline constexpr unsigned IDB_BOMB_0 = 159;
inline constexpr unsigned IDB_GROW_FIRST_0 = 310;  // 310, 311, 312 for phases 0, 1, 2

// Display mode 1: 20-pixel cells in colour.
inline constexpr unsigned IDB_TILE_1 = 400;
inline constexpr unsigned IDB_SELECTION_1 = 137;
inline constexpr unsigned IDB_PIECE_FIRST_1 = 401;  // 401 to 407
inline constexpr unsigned IDB_WILD_1 = 408;
inline constexpr unsigned IDB_BOMB_1 = 409;
inline constexpr unsigned IDB_GROW_FIRST_1 = 300;  // 300, 301, 302; mode 2 uses them too

// Display mode 2: 20-pixel cells, black shapes on white for grey screens.
inline constexpr unsigned IDB_TILE_2 = 431;
inline constexpr unsigned IDB_SELECTION_2 = 430;
inline constexpr unsigned IDB_PIECE_FIRST_2 = 420;  // 420 to 426
inline constexpr unsigned IDB_WILD_2 = 427;
inline constexpr unsigned IDB_BOMB_2 = 428;

// The shapes drawn on the coloured balls when the player asks for them (white in a black
// outline, magenta transparent): 160 to 166 for mode 0 (20 by 20), 410 to 416 for mode 1
// (12 by 12), for piece codes 1 to 7.
inline constexpr unsigned IDB_SHAPE_FIRST_0 = 160;
inline constexpr unsigned IDB_SHAPE_FIRST_1 = 410;

// Dialog templates.
inline constexpr unsigned IDD_ABOUT = 105;
inline constexpr unsigned IDD_OPTIONS = 113;
inline constexpr unsigned IDD_STATISTICS = 114;
inline constexpr unsigned IDD_HIGH_SCORES = 125;
inline constexpr unsigned IDD_NAME_ENTRY = 126;

// Dialog controls.
inline constexpr int IDC_VERSION = 1011;
inline constexpr int IDC_GAMES_PLAYED = 1021;
inline constexpr int IDC_AVERAGE_SCORE = 1022;
inline constexpr int IDC_PLAYER_NAME = 1086;
inline constexpr int IDC_SOUND_EFFECTS = 1087;
inline constexpr int IDC_ANIMATE_MOVES = 1088;
inline constexpr int IDC_SHOW_SHAPES = 1089;
inline constexpr int IDC_READ_ALOUD = 1090;
inline constexpr int IDC_HIGH_SCORE_FIRST = 1166;  // row k: name 1166 + 2k, score 1167 + 2k

// Menu and button commands.
inline constexpr unsigned IDM_NEW = 107;
inline constexpr unsigned IDM_ABOUT = 108;
inline constexpr unsigned IDM_OPTIONS = 109;
inline constexpr unsigned IDM_EXIT = 1000;
inline constexpr unsigned IDM_STATISTICS = 40027;
inline constexpr unsigned IDM_HOW_TO_PLAY = 40028;
inline constexpr unsigned IDM_HIGH_SCORES = 40035;
inline constexpr unsigned IDM_RESET_HIGH_SCORES = 40037;
inline constexpr unsigned IDM_RESET_STATISTICS = 40038;
