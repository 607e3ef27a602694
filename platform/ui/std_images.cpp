// The device's 15 standard small pictures (cut, copy, paste ... print), drawn from character art.
#include <cstddef>

#include "platform/gdi.h"
#include "platform/ui/command_bar.h"

namespace platform::ui {
namespace {

constexpr int kSide = 16;

// One character a pixel; '.' is the transparent key colour.
constexpr const char* kArt[kStandardImageCount * kSide] = {
    // cut
    "................",
    "...k.......k....",
    "...k.......k....",
    "...kk.....kk....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kkk.......",
    ".......d........",
    ".....BBdBB......",
    "...BB..B..BB....",
    "..B...B.B...B...",
    "..B...B.B...B...",
    "...BBB...BBB....",
    "................",
    // copy
    "................",
    ".kkkkkk.........",
    ".kwwwwkk........",
    ".kwkkwkwk.......",
    ".kwwwwkkkkkkk...",
    ".kwkkkkwwwwwkk..",
    ".kwwwwkwkkwwkwk.",
    ".kwkkkkwwwwwkkkk",
    ".kwwwwkwkkkkwwwk",
    ".kwkkkkwwwwwwwwk",
    ".kwwwwkwkkkkkkwk",
    ".kkkkkkwwwwwwwwk",
    "......kwkkkkkkwk",
    "......kwwwwwwwwk",
    "......kkkkkkkkkk",
    "................",
    // paste
    "................",
    ".....kkkkk......",
    ".kkkkkgggkkkkk..",
    ".kYYkkkkkkkYYk..",
    ".kYYYYYYYYYYYk..",
    ".kYYYYkkkkkkkk..",
    ".kYYYYkwwwwwkwk.",
    ".kYYYYkwkkkwkkkk",
    ".kYYYYkwwwwwwwwk",
    ".kYYYYkwkkkkkwwk",
    ".kYYYYkwwwwwwwwk",
    ".kYYYYkwkkkkkkwk",
    ".kYYYYkwwwwwwwwk",
    ".kkkkkkwwwwwwwwk",
    "......kkkkkkkkkk",
    "................",
    // undo
    "................",
    "................",
    "....k...........",
    "...kk...........",
    "..kbkkkkkkk.....",
    ".kbbbbbbbbbkk...",
    "..kbkkkkkkbbbk..",
    "...kk.....kkbbk.",
    "....k.......kbk.",
    ".............kbk",
    ".............kbk",
    "............kbbk",
    "..........kkbbk.",
    ".........kbbbk..",
    ".........kkkk...",
    "................",
    // redo
    "................",
    "................",
    "...........k....",
    "...........kk...",
    ".....kkkkkkkbk..",
    "...kkbbbbbbbbbk.",
    "..kbbbkkkkkkbk..",
    ".kbbkk.....kk...",
    ".kbk.......k....",
    "kbk.............",
    "kbk.............",
    "kbbk............",
    ".kbbkk..........",
    "..kbbbk.........",
    "...kkkk.........",
    "................",
    // delete
    "................",
    "................",
    "..rr.......rr...",
    "..rrr.....rrr...",
    "...rrr...rrr....",
    "....rrr.rrr.....",
    ".....rrrrr......",
    "......rrr.......",
    ".....rrrrr......",
    "....rrr.rrr.....",
    "...rrr...rrr....",
    "..rrr.....rrr...",
    "..rr.......rr...",
    "................",
    "................",
    "................",
    // new
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkwk....",
    "..kwwwwwwkkkk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
    "................",
    // open
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kyyyyk..........",
    "kyyyyykkkkkkk...",
    "kyyyyyyyyyyyk...",
    "kyyykkkkkkkkkkk.",
    "kyykYYYYYYYYYYk.",
    "kykYYYYYYYYYYk..",
    "kkYYYYYYYYYYYk..",
    "kkYYYYYYYYYYk...",
    "kkkkkkkkkkkk....",
    "................",
    "................",
    "................",
    // save
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kCkwwwwwwwwkCk.",
    ".kCkwwwwwwwwkCk.",
    ".kCkwwwwwwwwkCk.",
    ".kCkwwwwwwwwkCk.",
    ".kCCkkkkkkkkCCk.",
    ".kCCCCCCCCCCCCk.",
    ".kCCCCCCCCCCCCk.",
    ".kCCkkkkkkkkCCk.",
    ".kCCkgggkddkCCk.",
    ".kCCkgggkddkCCk.",
    ".kCCkgggkddkCCk.",
    "..kkkkkkkkkkkkk.",
    "................",
    "................",
    // preview
    "................",
    ".kkkkkkkk.......",
    ".kwwwwwwkk......",
    ".kwkkkkwkwk.....",
    ".kwwwwwwkkkk....",
    ".kwkkkkkkkwk....",
    ".kwwwwkkkkwk....",
    ".kwkkkccckkk....",
    ".kwwwkcwccck....",
    ".kwkkkccccck....",
    ".kwwwwkccckd....",
    ".kwwwwwkkkddk...",
    ".kkkkkkkkkkddk..",
    "...........ddk..",
    "............dd..",
    "................",
    // properties
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kBBBBBBBBBBwBk.",
    ".kkkkkkkkkkkkkk.",
    ".kggggggggggggk.",
    ".kgkkkgwwwwwwgk.",
    ".kggggggggggggk.",
    ".kgkkkgwwwwwwgk.",
    ".kggggggggggggk.",
    ".kgkkkgwwwwwwgk.",
    ".kggggggggggggk.",
    ".kggggggggggggk.",
    ".kgggkkkkkkgggk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
    // help
    "................",
    ".....BBBBBB.....",
    "...BBbbbbbbBB...",
    "..BbbbwwwwbbbB..",
    "..Bbbwwbbwwbbb..",
    ".Bbbbbbbbwwbbbb.",
    ".Bbbbbbbwwbbbbb.",
    ".Bbbbbbwwbbbbbb.",
    ".Bbbbbbwwbbbbbb.",
    ".Bbbbbbbbbbbbbb.",
    "..Bbbbbwwbbbbb..",
    "..BBbbbwwbbbbB..",
    "...BBbbbbbbBB...",
    ".....BBBBBB.....",
    "................",
    "................",
    // find
    "................",
    "................",
    "....kkkk........",
    "...kccccdk......",
    "..kcwcccccdk....",
    "..kwccccccdk....",
    "..kcccccccdk....",
    "..kcccccccdk....",
    "...kccccddk.....",
    "....kkkkkkdd....",
    "..........ddd...",
    "...........ddd..",
    "............ddd.",
    ".............dd.",
    "................",
    "................",
    // replace
    "................",
    "..rrr...........",
    ".r...r..........",
    ".rrrrr..........",
    ".r...r...k......",
    ".r...r...kk.....",
    ".......kkkkk....",
    ".........kk.....",
    ".........k......",
    "..........bbbb..",
    "..........b...b.",
    "..........bbbb..",
    "..........b...b.",
    "..........bbbb..",
    "................",
    "................",
    // print
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kggggggggggggk.",
    ".kggggggggggllk.",
    ".kggggggggggggk.",
    ".kddddddddddddk.",
    ".kkkkwwwwwwkkkk.",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "....kkkkkkkk....",
    "................",
    "................",
};

constexpr bool ArtIsSquare() {
  for (const char* row : kArt) {
    int length = 0;
    while (row[length] != 0) ++length;
    if (length != kSide) return false;
  }
  return true;
}
static_assert(ArtIsSquare(), "every row of a standard picture is 16 pixels wide");

COLORREF ArtColour(char c) {
  switch (c) {
    case 'k':
      return RGB(0, 0, 0);
    case 'w':
      return RGB(255, 255, 255);
    case 'g':
      return RGB(192, 192, 192);
    case 'd':
      return RGB(128, 128, 128);
    case 'r':
      return RGB(255, 0, 0);
    case 'b':
      return RGB(0, 0, 255);
    case 'B':
      return RGB(0, 0, 128);
    case 'y':
      return RGB(255, 255, 0);
    case 'Y':
      return RGB(128, 128, 0);
    case 'c':
      return RGB(0, 255, 255);
    case 'C':
      return RGB(0, 128, 128);
    case 'l':
      return RGB(0, 255, 0);
    default:
      return kImageKey;
  }
}

}  // namespace

HBITMAP CreateStandardImages() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kSide * kStandardImageCount, kSide);
  if (bitmap == nullptr) {
    DeleteDC(dc);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int picture = 0; picture < kStandardImageCount; ++picture) {
    for (int y = 0; y < kSide; ++y) {
      const char* row = kArt[static_cast<size_t>(picture * kSide + y)];
      for (int x = 0; x < kSide; ++x) SetPixel(dc, picture * kSide + x, y, ArtColour(row[x]));
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace platform::ui
