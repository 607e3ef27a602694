// A desktop window larger than the desktop allows: the start says so, not that there is no
// display.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/sdl_backend.h"

namespace platform {
namespace {

TEST(DeviceSdlDisplay, AWindowLargerThanTheDesktopAllowsIsNamedAsTheCause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  DeviceConfig config;
  config.screenWidth = 4096;
  config.screenHeight = 4096;
  config.zoom = 16;
  std::string problem;
  EXPECT_EQ(CreateSdlBackend(config, &problem), nullptr);
  EXPECT_NE(problem.find("65536x65536 pixels"), std::string::npos) << problem;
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
