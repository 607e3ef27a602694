// The device's programs (CreateProcessW and its help viewer) and built-in libraries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "device_fixture.h"
#include "platform/headless.h"
#include "platform/process.h"

namespace platform {
namespace {

using Argv = std::vector<std::string>;

class DeviceHelpViewer : public ::testing::Test {
 protected:
  DeviceHelpViewer() {
    device_test::WriteFile(data_.Path() / "Dravik.htc", "<html>How to play</html>\n");
  }

  // Starts the help viewer as the game does: every other argument null, false or 0.
  static BOOL StartHelp(LPCWSTR program, const std::u16string& commandLine,
                        PROCESS_INFORMATION* information = nullptr) {
    std::u16string line = commandLine;
    return CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          nullptr, information);
  }

  std::string HelpCopy() const { return runtime_.String() + "/dravik-help/Dravik.html"; }

  device_test::TempFolder data_;
  device_test::TempFolder runtime_;
  device_test::ScopedVariable dataVariable_{"DRAVIK_DATA_DIR", data_.String().c_str()};
  device_test::ScopedVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.String().c_str()};
  HeadlessDevice device_;
};

TEST_F(DeviceHelpViewer, OpensTheHelpFileAsHtmlWithTheDesktopsViewer) {
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
  ASSERT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", HelpCopy()}}));
  EXPECT_EQ(device_test::ReadFile(HelpCopy()), "<html>How to play</html>\n");
  struct stat folder {};
  ASSERT_EQ(stat((runtime_.String() + "/dravik-help").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // Asked again (the help file may have changed): a fresh copy, the same page.
  device_test::WriteFile(data_.Path() / "Dravik.htc", "<html>Changed</html>\n");
  EXPECT_EQ(StartHelp(u"peghelp.EXE", u"Dravik.htc"), TRUE);
  EXPECT_EQ(device_.Spawned().size(), 2u);
  EXPECT_EQ(device_test::ReadFile(HelpCopy()), "<html>Changed</html>\n");
}

TEST_F(DeviceHelpViewer, FillsTheProcessInformationOnlyWhenGiven) {
  PROCESS_INFORMATION information{reinterpret_cast<HANDLE>(1), reinterpret_cast<HANDLE>(2), 3, 4};
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc", &information), TRUE);
  EXPECT_EQ(information.hProcess, nullptr);
  EXPECT_EQ(information.hThread, nullptr);
  EXPECT_EQ(information.dwProcessId, 0u);
  EXPECT_EQ(information.dwThreadId, 0u);
}

TEST_F(DeviceHelpViewer, ACommandLineThatIsNotABareHelpFileNameRunsNothing) {
  device_test::WriteFile(data_.Path() / "sub" / "Dravik.htc", "nested");
  const std::u16string refused[] = {
      u"Dravik.htc; rm -rf ~",
      u"Dravik.htc;xdg-open x",
      u"Dravik htc",
      u" Dravik.htc",
      u"\"Dravik.htc\"",
      u"'Dravik.htc'",
      u"Dravik.htc\n",
      u"$(id).htc",
      u"../Dravik.htc",
      u"..",
      u"sub/Dravik.htc",
      u"sub\\Dravik.htc",
      u"\\Windows\\Dravik.htc",
      u"/etc/passwd",
      u"Missing.htc",  // well-formed, but there is no such file
      u"sub",          // a folder, not a file
      u"",
  };
  for (const std::u16string& line : refused) {
    EXPECT_EQ(StartHelp(u"PegHelp.exe", line), FALSE);
  }
  EXPECT_EQ(CreateProcessW(u"PegHelp.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           nullptr, nullptr),
            FALSE);
  EXPECT_TRUE(device_.Spawned().empty());
}

TEST_F(DeviceHelpViewer, AnyOtherProgramFails) {
  for (const char16_t* program : {u"cmd.exe", u"PegHelp", u"\\Windows\\PegHelp.exe",
                                  u"PegHelp.exe ", u"xdg-open", u""}) {
    EXPECT_EQ(StartHelp(program, u"Dravik.htc"), FALSE);
  }
  EXPECT_EQ(StartHelp(nullptr, u"Dravik.htc"), FALSE);
  EXPECT_TRUE(device_.Spawned().empty());
}

TEST_F(DeviceHelpViewer, AHelpFolderThatIsNotPrivatelyOursIsNotUsed) {
  // Someone else's folder, or a link to one, must not receive the copy.
  device_test::TempFolder elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.Path(), runtime_.Path() / "dravik-help");
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), FALSE);
  std::filesystem::remove(runtime_.Path() / "dravik-help");
  std::filesystem::create_directory(runtime_.Path() / "dravik-help");
  chmod((runtime_.String() + "/dravik-help").c_str(), 0755);
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), FALSE);
  EXPECT_TRUE(device_.Spawned().empty());
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST(DeviceProcess, WithoutARunningDeviceNothingStarts) {
  std::u16string line = u"Dravik.htc";
  EXPECT_EQ(CreateProcessW(u"PegHelp.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, nullptr, nullptr),
            FALSE);
}

TEST(DeviceLibraries, TheCardLibraryIsBuiltIn) {
  HMODULE first = LoadLibraryW(u"windows\\pegcards.dll");
  ASSERT_NE(first, nullptr);
  for (const char16_t* name : {u"\\Windows\\PEGCARDS.DLL", u"/windows/pegcards.dll",
                               u"Windows/PegCards.dll", u"\\windows/pegcards.dll"}) {
    EXPECT_EQ(LoadLibraryW(name), first);
  }
  EXPECT_EQ(FreeLibrary(first), TRUE);
  EXPECT_EQ(FreeLibrary(first), TRUE);  // every load is matched by a release
}

TEST(DeviceLibraries, AnyOtherLibraryFails) {
  for (const char16_t* name : {u"pegcards.dll", u"windows\\pegcards.dl", u"windows\\pegcards.dll ",
                               u"\\\\windows\\pegcards.dll", u"windows\\\\pegcards.dll",
                               u"windows\\sub\\pegcards.dll", u"coredll.dll", u""}) {
    EXPECT_EQ(LoadLibraryW(name), nullptr);
  }
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(FreeLibrary(nullptr), FALSE);
  int notALibrary = 0;
  EXPECT_EQ(FreeLibrary(reinterpret_cast<HMODULE>(&notALibrary)), FALSE);
}

}  // namespace
}  // namespace platform
