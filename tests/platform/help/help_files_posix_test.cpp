// The help's files on a POSIX file system: a help file is read whole when it is a regular file
// of at most 16 MiB, and refused otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/help/help_files.h"
#include "tests/support/device_fixture.h"

namespace platform {
namespace {

TEST(DeviceHelpFiles, AHelpFileIsReadWholeUpTo16MiBAndRefusedBeyond) {
  device_test::TempFolder folder;
  const std::string largest(size_t{16} * 1024 * 1024, 'h');
  device_test::WriteFile(folder.Path() / "largest.htc", largest);
  device_test::WriteFile(folder.Path() / "larger.htc", largest + "h");
  device_test::WriteFile(folder.Path() / "page.htc", "<html>How to play</html>\n");
  std::filesystem::create_directory(folder.Path() / "folder.htc");
  std::filesystem::create_symlink(folder.Path() / "page.htc", folder.Path() / "link.htc");

  std::vector<char> data;
  ASSERT_TRUE(ReadHelpFile((folder.Path() / "largest.htc").string(), data));
  EXPECT_EQ(data.size(), largest.size());
  ASSERT_TRUE(ReadHelpFile((folder.Path() / "page.htc").string(), data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "<html>How to play</html>\n");
  for (const char* refused : {"larger.htc", "folder.htc", "link.htc", "missing.htc"}) {
    EXPECT_FALSE(ReadHelpFile((folder.Path() / refused).string(), data)) << refused;
  }
}

}  // namespace
}  // namespace platform
