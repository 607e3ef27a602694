// CreateProcessW: the device's one program, its help viewer, starts only on a running device.
#include <gtest/gtest.h>

#include <string>

#include "platform/process.h"

namespace platform {
namespace {

TEST(DeviceProcess, WithoutARunningDeviceNothingStarts) {
  std::u16string line = u"Dravik.htc";
  EXPECT_EQ(CreateProcessW(u"PegHelp.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, nullptr, nullptr),
            FALSE);
}

}  // namespace
}  // namespace platform
