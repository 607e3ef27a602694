// The desktop window's icon set: the desktop icon at every size the art program draws, each
// picture centred, and the program's own icon in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/desktop_icon.h"

namespace platform {
namespace {

std::vector<int> Sizes(const std::vector<Surface>& set) {
  std::vector<int> sizes;
  for (const Surface& picture : set) sizes.push_back(picture.width);
  return sizes;
}

Surface Solid(int size, uint32_t pixel) {
  Surface picture;
  picture.Resize(size, size, pixel);
  return picture;
}

TEST(DeviceIcon, TheDesktopIconComesAtEverySizeTheArtProgramDraws) {
  const std::vector<Surface>& pictures = DesktopIconPictures();
  EXPECT_EQ(Sizes(pictures), (std::vector<int>{16, 32, 48, 64, 128, 256}));
  for (const Surface& picture : pictures) {
    SCOPED_TRACE(picture.width);
    ASSERT_EQ(picture.height, picture.width);
    const int n = picture.width;
    // The plate's rounded corners are transparent; the middle ball is opaque.
    EXPECT_EQ(picture.Row(0)[0] >> 24, 0u);
    EXPECT_EQ(picture.Row(n - 1)[n - 1] >> 24, 0u);
    EXPECT_EQ(picture.Row(n / 2)[n / 2] >> 24, 0xFFu);
    // Centred: as much transparent margin on the right as on the left, below as above.
    int left = n, right = -1, top = n, bottom = -1;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if ((picture.Row(y)[x] >> 24) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(left, n - 1 - right);
    EXPECT_EQ(top, n - 1 - bottom);
  }
}

TEST(DeviceIcon, TheProgramsOwnIconTakesThePlaceOfItsSize) {
  const std::vector<Surface> desktop = {Solid(16, 0xFF000001u), Solid(32, 0xFF000002u),
                                        Solid(256, 0xFF000003u)};
  const Surface program = Solid(16, 0xFFABCDEFu);
  std::vector<Surface> set = WindowIconSet(program, desktop);
  ASSERT_EQ(Sizes(set), (std::vector<int>{16, 32, 256}));
  EXPECT_EQ(set[0].pixels, program.pixels);
  EXPECT_EQ(set[1].pixels, desktop[1].pixels);

  // A size the desktop icon lacks is added in its order; no program icon changes nothing.
  set = WindowIconSet(Solid(20, 0xFF00FF00u), desktop);
  EXPECT_EQ(Sizes(set), (std::vector<int>{16, 20, 32, 256}));
  EXPECT_EQ(set[1].pixels[0], 0xFF00FF00u);
  EXPECT_EQ(Sizes(WindowIconSet(Surface{}, desktop)), (std::vector<int>{16, 32, 256}));
  EXPECT_EQ(Sizes(WindowIconSet(program, {})), (std::vector<int>{16}));
}

TEST(DeviceIcon, AFileThatIsNoPngGivesNoPicture) {
  const unsigned char notPng[] = "BM this is a bitmap's header and nothing more";
  EXPECT_EQ(DecodeIconPng(notPng, sizeof notPng).width, 0);
  EXPECT_EQ(DecodeIconPng(notPng, 0).width, 0);
  // A PNG cut short after its header.
  const IconFile& first = kDesktopIconFiles[0];
  EXPECT_EQ(DecodeIconPng(first.data, first.size / 2).width, 0);
}

// The scalable icon: its plate centred in the 256 x 256 view, and the board's cells centred on
// the plate.
TEST(DeviceIcon, TheScalableIconsPictureIsCentred) {
  std::ifstream file(DRAVIK_ICON_SVG);
  ASSERT_TRUE(file) << DRAVIK_ICON_SVG;
  std::stringstream text;
  text << file.rdbuf();
  const std::string svg = text.str();
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  const std::regex rect(R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"( rx)?)re");
  int plates = 0;
  int cellsLeft = 256, cellsRight = 0, cellsTop = 256, cellsBottom = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it) {
    const int x = std::stoi((*it)[1]);
    const int y = std::stoi((*it)[2]);
    const int w = std::stoi((*it)[3]);
    const int h = std::stoi((*it)[4]);
    if ((*it)[5].matched) {
      ++plates;
      EXPECT_EQ(2 * x + w, 256) << "the plate is not centred across";
      EXPECT_EQ(2 * y + h, 256) << "the plate is not centred down";
      continue;
    }
    cellsLeft = std::min(cellsLeft, x);
    cellsRight = std::max(cellsRight, x + w);
    cellsTop = std::min(cellsTop, y);
    cellsBottom = std::max(cellsBottom, y + h);
  }
  EXPECT_EQ(plates, 1);
  EXPECT_EQ(cellsLeft + cellsRight, 256);
  EXPECT_EQ(cellsTop + cellsBottom, 256);
}

}  // namespace
}  // namespace platform
