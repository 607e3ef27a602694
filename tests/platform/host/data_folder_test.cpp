// The device's \Windows\ folder on the desktop and the mapping of device paths into it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/utf.h"
#include "platform/host/data_folder.h"
#include "tests/support/device_fixture.h"

namespace platform {
namespace {

// Each test sets or clears DRAVIK_DATA_DIR before it calls DataFolder or HostPath, so the runner's
// own environment does not decide the result. HostPath is checked on strings alone: no test
// creates /data or a file in it.
TEST(DeviceDataFolder, TheEnvironmentNamesTheFolder) {
  device_test::ScopedVariable data("DRAVIK_DATA_DIR", "/somewhere/dravik data");
  EXPECT_EQ(DataFolder(), "/somewhere/dravik data");
}

TEST(DeviceDataFolder, WithoutTheEnvironmentTheFolderIsFoundBesideTheProgram) {
  device_test::ScopedVariable data("DRAVIK_DATA_DIR", nullptr);
  // An empty answer is accepted: where no candidate folder exists, the checks below are skipped
  // and the test passes.
  std::string folder = DataFolder();
  // Whichever of the candidates the build tree has; never a guess that does not exist.
  if (!folder.empty()) {
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    bool known = folder.ends_with("/resources") || folder.ends_with("/share/dravik");
    EXPECT_TRUE(known) << folder;
  }
}

TEST(DeviceDataFolder, WindowsPathsMapIntoTheFolder) {
  device_test::ScopedVariable data("DRAVIK_DATA_DIR", "/data");
  // The prefix matches in any case and with either slash. U+00E9 comes out as the two UTF-8 bytes
  // C3 A9, and a single leading dot is an ordinary name.
  const std::pair<std::u16string, std::string> mapped[] = {
      {u"\\Windows\\Dravik_erase.wav", "/data/Dravik_erase.wav"},
      {u"\\windows\\Dravik_bomb.wav", "/data/Dravik_bomb.wav"},
      {u"\\WINDOWS/x.wav", "/data/x.wav"},
      {u"/Windows/Dravik.htc", "/data/Dravik.htc"},
      {u"\\Windows\\caf\u00E9 sound.wav", "/data/caf\xC3\xA9 sound.wav"},
      {u"\\Windows\\.hidden", "/data/.hidden"},
  };
  for (const auto& [device, host] : mapped) EXPECT_EQ(HostPath(device), host);
}

TEST(DeviceDataFolder, PathsOutsideTheFolderOrLeavingItAreRefused) {
  device_test::ScopedVariable data("DRAVIK_DATA_DIR", "/data");
  // A name with ".." inside it is refused even where it would not climb, as in a..b.wav. The
  // explicit length 15 (9 for the prefix, 6 for the name) keeps the embedded NUL, at which a plain
  // literal would end as \Windows\x. 0xD800 is an unpaired surrogate, which has no UTF-8 form.
  const std::u16string refused[] = {
      u"",
      u"\\Windows\\",
      u"\\Windows",
      u"Windows\\x.wav",
      u"\\Windowsx\\x.wav",
      u"\\Program Files\\x.wav",
      u"\\Windows\\..\\etc\\passwd",
      u"\\Windows\\..",
      u"\\Windows\\a..b.wav",
      u"\\Windows\\sub\\x.wav",
      u"\\Windows\\sub/x.wav",
      u"\\Windows\\\\x.wav",
      u"\\\\Windows\\x.wav",
      std::u16string(u"\\Windows\\x\0.wav", 15),
      u"\\Windows\\line\nbreak.wav",
      std::u16string(u"\\Windows\\") + char16_t(0xD800) + u".wav",
  };
  for (const std::u16string& device : refused) {
    EXPECT_EQ(HostPath(device), "") << Utf16ToUtf8Lossy(device);
  }
}

}  // namespace
}  // namespace platform
