// The device's programs (CreateProcessW and its help viewer) and built-in libraries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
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

  std::string HelpFolder() const { return cache_.String() + "/dravik/help"; }
  std::string HelpCopy() const { return HelpFolder() + "/Dravik.html"; }

  device_test::TempFolder data_;
  device_test::TempFolder cache_;
  device_test::TempFolder home_;
  device_test::ScopedVariable dataVariable_{"DRAVIK_DATA_DIR", data_.String().c_str()};
  device_test::ScopedVariable cacheVariable_{"XDG_CACHE_HOME", cache_.String().c_str()};
  device_test::ScopedVariable homeVariable_{"HOME", home_.String().c_str()};
  HeadlessDevice device_;
};

TEST_F(DeviceHelpViewer, OpensTheHelpFileAsHtmlWithTheDesktopsViewer) {
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
  ASSERT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", HelpCopy()}}));
  EXPECT_EQ(device_test::ReadFile(HelpCopy()), "<html>How to play</html>\n");
  struct stat folder {};
  ASSERT_EQ(stat(HelpFolder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // Asked again (the help file may have changed): a fresh copy, the same page.
  device_test::WriteFile(data_.Path() / "Dravik.htc", "<html>Changed</html>\n");
  EXPECT_EQ(StartHelp(u"peghelp.EXE", u"Dravik.htc"), TRUE);
  EXPECT_EQ(device_.Spawned().size(), 2u);
  EXPECT_EQ(device_test::ReadFile(HelpCopy()), "<html>Changed</html>\n");
}

// The page goes to the user's cache with every file and folder of the data folder it links
// to, so its pictures show; nothing else of the data folder, nothing outside it.
TEST_F(DeviceHelpViewer, TheCopiedPageTakesThePicturesItLinksTo) {
  const std::filesystem::path game = data_.Path() / "game";  // the data folder, in another
  device_test::ScopedVariable dataFolder("DRAVIK_DATA_DIR", game.c_str());
  device_test::WriteFile(game / "Dravik.htc",
                         "<html><img src=\"help/board.bmp\"> <IMG SRC='logo.bmp'>\n"
                         "<a href=help/rules.html#moves>Rules</a> <a href=\"#top\">Top</a>\n"
                         "<a href=\"http://example.org/x.bmp\">far</a>\n"
                         "<img src=\"/etc/hostname\"> <img src=\"../secret.bmp\">\n"
                         "<img src=\"missing.bmp\"> <img data-src=\"other.bmp\">\n"
                         "</html>\n");
  device_test::WriteFile(game / "help" / "board.bmp", "board");
  device_test::WriteFile(game / "help" / "rules.html", "rules");
  device_test::WriteFile(game / "help" / "pieces" / "bomb.bmp", "bomb");
  device_test::WriteFile(game / "logo.bmp", "logo");
  device_test::WriteFile(game / "other.bmp", "not linked");
  device_test::WriteFile(data_.Path() / "secret.bmp", "outside the data folder");
  std::filesystem::create_symlink(data_.Path() / "secret.bmp", game / "help" / "link.bmp");

  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
  ASSERT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", HelpCopy()}}));
  std::vector<std::string> copied;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(HelpFolder())) {
    if (!entry.is_directory()) {
      copied.push_back(std::filesystem::relative(entry.path(), HelpFolder()).string());
    }
  }
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"Dravik.html", "help/board.bmp",
                                              "help/pieces/bomb.bmp", "help/rules.html",
                                              "logo.bmp"}));
  EXPECT_EQ(device_test::ReadFile(HelpFolder() + "/help/pieces/bomb.bmp"), "bomb");
}

// A page the browser takes for HTML, in a folder of the user's own, is opened where it lies.
TEST_F(DeviceHelpViewer, AnHtmlPageInTheUsersOwnFoldersOpensInPlace) {
  const std::filesystem::path games = home_.Path() / "Games" / "dravik";
  device_test::WriteFile(games / "Guide.html", "<html><img src=\"help/board.bmp\"></html>");
  device_test::WriteFile(games / "help" / "board.bmp", "board");
  device_test::WriteFile(data_.Path() / "Guide.html", "<html>outside the home</html>");
  struct Case {
    const char* what;
    std::filesystem::path data;
    std::string opened;
  };
  const Case cases[] = {
      {"in the home", games, (games / "Guide.html").string()},
      {"outside the home: copied", data_.Path(), HelpFolder() + "/Guide.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device_test::ScopedVariable data("DRAVIK_DATA_DIR", c.data.c_str());
    EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Guide.html"), TRUE);
    ASSERT_FALSE(device_.Spawned().empty());
    EXPECT_EQ(device_.Spawned().back(), (Argv{"xdg-open", c.opened}));
  }
  EXPECT_FALSE(std::filesystem::exists(HelpFolder() + "/help")) << "nothing copied for in place";
}

TEST_F(DeviceHelpViewer, WithoutACacheFolderSetTheHomesCacheIsUsed) {
  device_test::ScopedVariable cache("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
  const std::string copy = home_.String() + "/.cache/dravik/help/Dravik.html";
  EXPECT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", copy}}));
  EXPECT_EQ(device_test::ReadFile(copy), "<html>How to play</html>\n");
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
  std::filesystem::create_directories(cache_.Path() / "dravik");
  std::filesystem::create_directory_symlink(elsewhere.Path(), HelpFolder());
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), FALSE);
  std::filesystem::remove(HelpFolder());
  std::filesystem::create_directory(HelpFolder());
  chmod(HelpFolder().c_str(), 0755);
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
