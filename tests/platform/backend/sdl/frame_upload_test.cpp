// The part of a frame the SDL back end uploads: the whole screen at first, then what changed.
#include "platform/backend/sdl/frame_upload.h"

#include <gtest/gtest.h>

namespace {

struct UploadCase {
  const char* what;
  bool first;     // the texture holds no frame yet
  RECT changed;   // what the window manager found changed
  RECT expected;  // what is to be uploaded
};

class FrameUpload : public ::testing::TestWithParam<UploadCase> {};

TEST_P(FrameUpload, UploadsWhatChangedCutToTheScreen) {
  const UploadCase& c = GetParam();
  platform::Surface screen;
  screen.Resize(40, 30, 0xFF102030u);
  const RECT area = platform::UploadArea(screen, c.changed, c.first);
  EXPECT_EQ(area.left, c.expected.left) << c.what;
  EXPECT_EQ(area.top, c.expected.top) << c.what;
  EXPECT_EQ(area.right, c.expected.right) << c.what;
  EXPECT_EQ(area.bottom, c.expected.bottom) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameUpload,
    ::testing::Values(UploadCase{"the first frame goes up whole", true, RECT{3, 4, 5, 6},
                                 RECT{0, 0, 40, 30}},
                      UploadCase{"the first frame, though nothing changed", true, RECT{0, 0, 0, 0},
                                 RECT{0, 0, 40, 30}},
                      UploadCase{"nothing changed", false, RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0}},
                      UploadCase{"some rows", false, RECT{2, 3, 12, 21}, RECT{2, 3, 12, 21}},
                      UploadCase{"a change reaching past the screen is cut to it", false,
                                 RECT{30, 25, 90, 90}, RECT{30, 25, 40, 30}},
                      UploadCase{"a change wholly off the screen", false, RECT{50, 0, 60, 10},
                                 RECT{0, 0, 0, 0}}));

}  // namespace
