// A screen larger than the desktop allows: the start says so, not that there is no display.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/sdl_backend.h"

namespace platform {
namespace {

TEST(DeviceSdlDisplay, AScreenLargerThanTheDesktopAllowsIsNamedAsTheCause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ScreenConfig config;
  // The window opens shrunk to fit the desktop, but the screen itself is larger than any
  // renderer draws (16,384 pixels a side at most, the largest window SDL makes).
  config.screenWidth = 20000;
  config.screenHeight = 20000;
  config.zoom = 1;
  std::string problem;
  EXPECT_EQ(CreateSdlBackend(config, &problem), nullptr);
  EXPECT_NE(problem.find("cannot draw a screen of 20000x20000 pixels"), std::string::npos)
      << problem;
  EXPECT_NE(problem.find("larger than the desktop allows"), std::string::npos) << problem;
  EXPECT_EQ(problem.find("DISPLAY"), std::string::npos) << problem;

  // A window that fits opens, and nothing is said.
  config.screenWidth = 240;
  config.screenHeight = 320;
  config.zoom = 1;
  problem.clear();
  EXPECT_NE(CreateSdlBackend(config, &problem), nullptr);
  EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace platform
