// The part of a frame the SDL back end uploads: only the rows and columns that changed.
#include "platform/device/frame_upload.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct UploadCase {
  const char* what;
  std::vector<POINT> changedPixels;  // pixels given a new colour in the new frame
  RECT changed;                      // what the window manager says may have changed
  RECT expected;                     // what is to be uploaded
};

class FrameUpload : public ::testing::TestWithParam<UploadCase> {};

TEST_P(FrameUpload, UploadsTheRowsThatChangedWithinTheChangedColumns) {
  const UploadCase& c = GetParam();
  platform::Surface screen;
  screen.Resize(40, 30, 0xFF102030u);
  platform::PixelVector kept;
  const RECT first = platform::TakeChangedArea(kept, screen, RECT{0, 0, 0, 0});
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.top, 0);
  EXPECT_EQ(first.right, 40);
  EXPECT_EQ(first.bottom, 30) << "the first frame goes up whole";
  for (const POINT& p : c.changedPixels) screen.Row(p.y)[p.x] = 0xFFFFFFFFu;
  const RECT area = platform::TakeChangedArea(kept, screen, c.changed);
  EXPECT_EQ(area.left, c.expected.left) << c.what;
  EXPECT_EQ(area.top, c.expected.top) << c.what;
  EXPECT_EQ(area.right, c.expected.right) << c.what;
  EXPECT_EQ(area.bottom, c.expected.bottom) << c.what;
  EXPECT_EQ(kept, screen.pixels) << c.what;
  const RECT again = platform::TakeChangedArea(kept, screen, c.changed);
  EXPECT_TRUE(platform::IsRectEmptyish(again)) << c.what << ": the same frame again uploads nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameUpload,
    ::testing::Values(
        UploadCase{"nothing changed", {}, RECT{0, 0, 40, 30}, RECT{0, 0, 0, 0}},
        UploadCase{"one pixel", {{5, 7}}, RECT{0, 0, 40, 30}, RECT{0, 7, 40, 8}},
        UploadCase{"two rows apart", {{5, 3}, {9, 20}}, RECT{2, 0, 12, 30}, RECT{2, 3, 12, 21}},
        UploadCase{"a repainted cell with only its edge rows changed",
                   {{10, 10}, {19, 19}}, RECT{10, 10, 20, 20}, RECT{10, 10, 20, 20}},
        UploadCase{"painted over with the same pixels", {}, RECT{10, 10, 20, 20}, RECT{0, 0, 0, 0}},
        UploadCase{"a change reaching past the screen is cut to it",
                   {{39, 29}}, RECT{30, 25, 90, 90}, RECT{30, 29, 40, 30}}));

TEST(FrameUploadSize, AScreenOfAnotherSizeGoesUpWhole) {
  platform::Surface screen;
  screen.Resize(8, 4, 0xFF000000u);
  platform::PixelVector kept(5, 0u);
  const RECT area = platform::TakeChangedArea(kept, screen, RECT{0, 0, 1, 1});
  EXPECT_EQ(area.right, 8);
  EXPECT_EQ(area.bottom, 4);
  EXPECT_EQ(kept, screen.pixels);
}

}  // namespace
