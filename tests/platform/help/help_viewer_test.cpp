// The help viewer that CreateProcessW starts: the page copied with the files it links to, in
// the user's own folders only, and the command lines it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/help/help_files.h"
#include "platform/help/help_viewer.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "tests/support/device_fixture.h"

namespace platform {
namespace {

using Argv = std::vector<std::string>;

class DeviceHelpViewer : public ::testing::Test {
 protected:
  DeviceHelpViewer() {
    device_test::WriteFile(data_.Path() / "Dravik.htc", "<html>How to play</html>\n");
    Boxes().clear();
    // The boxes the viewer shows are kept to be looked at (the device stops taking them when
    // it stops).
    SetMessageBoxHandler([](HWND owner, LPCWSTR text, LPCWSTR caption, UINT) {
      Boxes().push_back({owner, std::u16string(caption), std::u16string(text)});
      return IDOK;
    });
  }

  struct Box {
    HWND owner;
    std::u16string caption;
    std::u16string text;
  };
  static std::vector<Box>& Boxes() {
    static std::vector<Box> boxes;
    return boxes;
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
  EXPECT_EQ(copied,
            (std::vector<std::string>{"Dravik.html", "help/board.bmp", "help/pieces/bomb.bmp",
                                      "help/rules.html", "logo.bmp"}));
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

// The page in the thread's UI language: "X.<language-COUNTRY>.htc", then "X.<language>.htc",
// then "X.htc", the first the data folder holds, copied as HTML under its own name.
TEST_F(DeviceHelpViewer, OpensThePageInTheThreadsLanguageElseTheOneAskedFor) {
  device_test::WriteFile(data_.Path() / "X.htc", "English");
  device_test::WriteFile(data_.Path() / "X.de.htc", "Deutsch");
  device_test::WriteFile(data_.Path() / "X.pt.htc", "Portugues");
  device_test::WriteFile(data_.Path() / "X.pt-BR.htc", "Portugues do Brasil");
  struct Case {
    const char* what;
    LANGID language;
    const char* copy;
    const char* text;
  };
  const Case cases[] = {
      {"German (Germany): the language's page", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
       "X.de.html", "Deutsch"},
      {"German alone", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), "X.de.html", "Deutsch"},
      {"Brazilian Portuguese: the country's page",
       MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), "X.pt-BR.html",
       "Portugues do Brasil"},
      {"Portugal's Portuguese: the language's page",
       MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE), "X.pt.html", "Portugues"},
      {"French, which has no page: English", MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), "X.html",
       "English"},
      {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "X.html", "English"},
      {"neutral", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), "X.html", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetThreadUILanguage(c.language);
    EXPECT_EQ(StartHelp(u"PegHelp.exe", u"X.htc"), TRUE);
    ASSERT_FALSE(device_.Spawned().empty());
    const std::string copy = HelpFolder() + "/" + c.copy;
    EXPECT_EQ(device_.Spawned().back(), (Argv{"xdg-open", copy}));
    EXPECT_EQ(device_test::ReadFile(copy), c.text);
  }

  // A thread that follows the user's UI language gets the user's.
  SetThreadUILanguage(0);
  SetUserDefaultUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"X.htc"), TRUE);
  EXPECT_EQ(device_.Spawned().back(), (Argv{"xdg-open", HelpFolder() + "/X.de.html"}));
  SetUserDefaultUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));

  // Without the country's page Brazil gets the language's; without that, the one asked for.
  SetThreadUILanguage(MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN));
  std::filesystem::remove(data_.Path() / "X.pt-BR.htc");
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"X.htc"), TRUE);
  EXPECT_EQ(device_.Spawned().back(), (Argv{"xdg-open", HelpFolder() + "/X.pt.html"}));
  std::filesystem::remove(data_.Path() / "X.pt.htc");
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"X.htc"), TRUE);
  EXPECT_EQ(device_.Spawned().back(), (Argv{"xdg-open", HelpFolder() + "/X.html"}));
  // A folder of that name is no page: passed over, as a missing one.
  std::filesystem::create_directory(data_.Path() / "X.pt.htc");
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"X.htc"), TRUE);
  EXPECT_EQ(device_.Spawned().back(), (Argv{"xdg-open", HelpFolder() + "/X.html"}));
  // With no page at all, the box names the one asked for.
  std::filesystem::remove(data_.Path() / "X.htc");
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"X.htc"), FALSE);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find(u"/X.htc is missing"), std::u16string::npos);
  SetThreadUILanguage(0);
}

// A translated HTML page in the user's own folders opens in place too, with the pictures the
// pages share beside it.
TEST_F(DeviceHelpViewer, ATranslatedHtmlPageInTheUsersOwnFoldersOpensInPlace) {
  const std::filesystem::path games = home_.Path() / "Games" / "dravik";
  device_test::WriteFile(games / "Guide.html", "<html>English</html>");
  device_test::WriteFile(games / "Guide.nl.html", "<html>Nederlands</html>");
  device_test::ScopedVariable data("DRAVIK_DATA_DIR", games.c_str());
  SetThreadUILanguage(MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH));
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Guide.html"), TRUE);
  SetThreadUILanguage(0);
  const std::string page = (games / "Guide.nl.html").string();
  EXPECT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", page}}));
}

TEST(DeviceHelpFiles, TheNamesOfAHelpFileInALanguageGoFromTheCountryToTheFileAskedFor) {
  struct Case {
    const char* name;
    LANGID language;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"Dravik.htc", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN),
       {"Dravik.pt-BR.htc", "Dravik.pt.htc", "Dravik.htc"}},
      {"Dravik.htc", MAKELANGID(LANG_RUSSIAN, SUBLANG_NEUTRAL), {"Dravik.ru.htc", "Dravik.htc"}},
      {"Dravik.htc", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), {"Dravik.htc"}},
      {"Dravik.htc", MAKELANGID(0x11, SUBLANG_DEFAULT), {"Dravik.htc"}},  // Japanese
      {"a.b.htm", MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), {"a.b.it-IT.htm", "a.b.it.htm",
                                                             "a.b.htm"}},
      {"Guide", MAKELANGID(LANG_POLISH, SUBLANG_NEUTRAL), {"Guide.pl", "Guide"}},
      {".htc", MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL), {".htc.es", ".htc"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpFileNamesFor(c.name, c.language), c.names) << c.name;
  }
}

TEST_F(DeviceHelpViewer, WithoutACacheFolderSetTheHomesCacheIsUsed) {
  device_test::ScopedVariable cache("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
  const std::string copy = home_.String() + "/.cache/dravik/help/Dravik.html";
  EXPECT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", copy}}));
  EXPECT_EQ(device_test::ReadFile(copy), "<html>How to play</html>\n");
}

TEST_F(DeviceHelpViewer, AViewerThatFailsAsItStartsIsSaidInABox) {
  // As xdg-open does when the browser refuses to run as root.
  device_.FailSpawnsWith(4);
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), FALSE);
  ASSERT_EQ(device_.Spawned(), (std::vector<Argv>{{"xdg-open", HelpCopy()}}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].owner, nullptr);
  EXPECT_EQ(Boxes()[0].caption, u"Help");
  EXPECT_EQ(Boxes()[0].text,
            u"Help cannot be shown: the desktop's viewer (xdg-open) ended at once with status 4.");

  // A viewer that runs again shows the page, and no box.
  device_.FailSpawnsWith(0);
  EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
  EXPECT_EQ(Boxes().size(), 1u);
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
  // Each time the player is told, in a box of the viewer's own.
  ASSERT_EQ(Boxes().size(), std::size(refused) + 1);
  for (const Box& box : Boxes()) {
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.caption, u"Help");
    EXPECT_EQ(box.text.rfind(u"Help cannot be shown: ", 0), 0u);
  }
  EXPECT_NE(Boxes()[14].text.find(u"Missing.htc is missing"), std::u16string::npos);
}

TEST_F(DeviceHelpViewer, AnyOtherProgramFails) {
  for (const char16_t* program :
       {u"cmd.exe", u"PegHelp", u"\\Windows\\PegHelp.exe", u"PegHelp.exe ", u"xdg-open", u""}) {
    EXPECT_EQ(StartHelp(program, u"Dravik.htc"), FALSE);
  }
  EXPECT_EQ(StartHelp(nullptr, u"Dravik.htc"), FALSE);
  EXPECT_TRUE(device_.Spawned().empty());
  EXPECT_TRUE(Boxes().empty()) << "no program of the device: nothing to say";
}

// Every folder the viewer makes or uses in the cache (dravik/ and dravik/help) must be a real
// folder of the user's own that nobody else may write to: in a shared cache another user's
// folder, or a link to one, could have the page swapped under the viewer. The user's own
// folders are taken, a cache folder that is a link and a help/ of mode 0755 among them. A
// refusal is said in a box.
TEST_F(DeviceHelpViewer, OnlyTheUsersOwnHelpFoldersAreUsed) {
  const std::filesystem::path ours = cache_.Path() / "dravik";
  device_test::TempFolder elsewhere;
  device_test::TempFolder realCache;
  struct Case {
    const char* what;
    std::function<void()> make;
    const char16_t* said;  // what the box says is wrong; null: the help is shown
  };
  std::vector<Case> cases = {
      {"help/ a link to another folder",
       [&] {
         std::filesystem::create_directories(ours);
         std::filesystem::create_directory_symlink(elsewhere.Path(), HelpFolder());
       },
       u"is a link"},
      {"dravik/ a link to another folder",
       [&] { std::filesystem::create_directory_symlink(elsewhere.Path(), ours); }, u"is a link"},
      {"dravik/ open to others' writing",
       [&] {
         std::filesystem::create_directories(ours);
         chmod(ours.c_str(), 0777);
       },
       u"other users may write to the folder"},
      {"the user's own help/ with mode 0755",
       [&] {
         std::filesystem::create_directories(HelpFolder());
         chmod(HelpFolder().c_str(), 0755);
       },
       nullptr},
      {"the cache folder a link to the user's own",
       [&] {
         std::filesystem::remove_all(cache_.Path());
         std::filesystem::create_directory_symlink(realCache.Path(), cache_.Path());
       },
       nullptr},
  };
  // As root, folders can be handed to another user (nobody); otherwise those cases are left out.
  if (geteuid() == 0) {
    cases.push_back({"help/ another user's",
                     [&] {
                       std::filesystem::create_directories(HelpFolder());
                       ASSERT_EQ(lchown(HelpFolder().c_str(), 65534, 65534), 0);
                     },
                     u"belongs to another user"});
    cases.push_back({"dravik/ another user's (their help/ inside)",
                     [&] {
                       std::filesystem::create_directories(HelpFolder());
                       ASSERT_EQ(lchown(ours.c_str(), 65534, 65534), 0);
                     },
                     u"belongs to another user"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(cache_.Path());
    std::filesystem::create_directory(cache_.Path());
    std::filesystem::remove_all(realCache.Path());
    std::filesystem::create_directory(realCache.Path());
    Boxes().clear();
    const size_t started = device_.Spawned().size();
    c.make();
    if (c.said == nullptr) {
      EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), TRUE);
      EXPECT_EQ(device_.Spawned().size(), started + 1);
      EXPECT_EQ(device_test::ReadFile(HelpCopy()), "<html>How to play</html>\n");
      EXPECT_TRUE(Boxes().empty());
    } else {
      EXPECT_EQ(StartHelp(u"PegHelp.exe", u"Dravik.htc"), FALSE);
      EXPECT_EQ(device_.Spawned().size(), started);
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].caption, u"Help");
      EXPECT_NE(Boxes()[0].text.find(c.said), std::u16string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
    std::filesystem::remove_all(cache_.Path());
  }
}

// The names a page links to come once each, in the order of the page, and no more than the
// first 1,000 (a page of 160,000 links is read in time growing with its size).
TEST(DeviceHelpFiles, APageNamesEachLinkedPartOnceAndNoMoreThanAThousand) {
  EXPECT_EQ(ReferencedNames("<img src=\"help/a.bmp\"> <a href='help/b.html#x'>b</a>"
                            "<img src=logo.bmp> <img data-src=\"other.bmp\"> <a href=\"../up\">"
                            "<a href=\"https://example.org/\"> <img SRC=\"logo.bmp\">"),
            (std::vector<std::string>{"help", "logo.bmp"}));
  std::string page;
  for (int link = 0; link < 160000; ++link) {
    page += "<img src=\"p" + std::to_string(link % 80000) + ".bmp\">\n";
  }
  const std::vector<std::string> names = ReferencedNames(page);
  ASSERT_EQ(names.size(), 1000u);
  EXPECT_EQ(names.front(), "p0.bmp");
  EXPECT_EQ(names.back(), "p999.bmp");
}

}  // namespace
}  // namespace platform
