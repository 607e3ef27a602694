// The hive file itself: hand-written files, damaged files moved aside, interrupted writes,
// other keys kept, and the modes of the file and its folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/registry_file.h"
#include "platform/registry.h"
#include "tests/support/registry_helpers.h"
#include "tests/support/temp_data_home.h"

using namespace dravik_test;
namespace fs = std::filesystem;

namespace {

constexpr LPCWSTR kGameKey = u"Software\\Ostrel\\Dravik";
// The hive once the game wrote only its version into a fresh store.
constexpr const char* kVersionOnlyHive =
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:00000006\n\n";

class RegistryFileTest : public ::testing::Test {
 protected:
  // The files in the hive's folder, by name.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home.Folder())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Opens the game's key over the damaged hive `text`: the warning names the place it goes to,
  // "registry.reg.bad" holds it byte for byte, and the store starts empty.
  HKEY OpenMovingAside(const std::string& text) {
    home.WriteHive(text);
    testing::internal::CaptureStderr();
    HKEY key = OpenUserKey(kGameKey);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("registry.reg.bad"), std::string::npos) << warning;
    EXPECT_EQ(TempDataHome::ReadFile(home.Hive().string() + ".bad"), text) << "kept byte for byte";
    EXPECT_EQ(ReadValue(key, u"Version"), std::nullopt);
    return key;
  }

  TempDataHome home;
};

TEST_F(RegistryFileTest, FolderAndFileAreForTheUserAlone) {
  HKEY key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  RegCloseKey(key);
  EXPECT_EQ(fs::status(home.Folder()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(home.Hive()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.reg"})
      << "no temporary file is left";
}

// A save replaces the file with one of the same mode: a file the player made read-only, or
// one shared with the group, stays so. A new file is the user's alone.
TEST_F(RegistryFileTest, ASaveKeepsTheModeOfTheFileItReplaces) {
  const fs::perms kModes[] = {
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,  // 0444
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,  // 0640
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
          fs::perms::group_write | fs::perms::others_read,  // 0664
      fs::perms::owner_read | fs::perms::owner_write,       // 0600
  };
  for (const fs::perms mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    home.WriteHive(kVersionOnlyHive);
    fs::permissions(home.Hive(), mode);
    HKEY key = OpenUserKey(kGameKey);
    EXPECT_EQ(SetDword(key, u"Version", 7), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_NE(home.ReadHive().find("\"Version\"=dword:00000007"), std::string::npos);
    EXPECT_EQ(fs::status(home.Hive()).permissions(), mode);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.reg"});
    fs::remove(home.Hive());
  }
}

struct ExpectedValue {
  std::u16string key;
  std::u16string name;
  StoredValue value;
};

struct HandWrittenCase {
  const char* what;
  std::string text;
  std::vector<ExpectedValue> values;
};

TEST_F(RegistryFileTest, ReadsHandWrittenFiles) {
  const std::vector<HandWrittenCase> cases = {
      {"continued lines, CRLF, blank lines, comments, keys in another order",
       "REGEDIT4\r\n\r\n; written by hand\r\n"
       "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Left\"=dword:0000002a\r\n\r\n"
       "[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\r\n"
       "\"State\"=hex:01,02,03,\\\r\n    04,05,\\\r\n\t06\r\n"
       "\"Version\"=dword:00000006\r\n",
       {{u"Software\\Ostrel\\Dravik", u"State", {REG_BINARY, {1, 2, 3, 4, 5, 6}}},
        {u"Software\\Ostrel\\Dravik", u"Version", {REG_DWORD, DwordBytes(6)}},
        {u"Software\\Other", u"Left", {REG_DWORD, DwordBytes(42)}}}},
      {"escaped names, strings, typed hex, the version 5 header and a byte-order mark",
       "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n"
       "[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n"
       "\"say \\\"hi\\\" \\\\ there\"=\"C:\\\\Games\\\\Zo\xC3\xAB \\\"x\\\"\"\n"
       "@=\"default\"\n"
       "\"Expand\"=hex(2):25,00,00,00\n"
       "\"Wide\"=hex(B):FF,0,1\n"
       "\"Blank\"=hex:\n"
       "\"Spaced\" = dword:FFFFFFFF\n",
       {{u"Software\\Ostrel\\Dravik",
         u"say \"hi\" \\ there",
         {REG_SZ, StringBytes(u"C:\\Games\\Zo\u00eb \"x\"")}},
        {u"Software\\Ostrel\\Dravik", u"Expand", {2, {0x25, 0, 0, 0}}},
        {u"Software\\Ostrel\\Dravik", u"Wide", {0xB, {0xFF, 0, 1}}},
        {u"Software\\Ostrel\\Dravik", u"Blank", {REG_BINARY, {}}},
        {u"Software\\Ostrel\\Dravik", u"Spaced", {REG_DWORD, DwordBytes(0xFFFFFFFF)}}}},
      {"repeated sections and removals, as in an import",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:5\n\"Gone\"="
       "dword:1\n"
       "[HKEY_CURRENT_USER\\Software\\Doomed\\Child]\n\"X\"=dword:1\n"
       "[hkey_current_user\\software\\ostrel\\dravik]\n\"version\"=dword:6\n\"Gone\"=-\n"
       "[-HKEY_CURRENT_USER\\Software\\Doomed]\n",
       {{u"Software\\Ostrel\\Dravik", u"Version", {REG_DWORD, DwordBytes(6)}}}},
  };
  for (const HandWrittenCase& test : cases) {
    SCOPED_TRACE(test.what);
    home.WriteHive(test.text);
    for (const ExpectedValue& expected : test.values) {
      HKEY key = OpenUserKey(expected.key.c_str());
      EXPECT_EQ(ReadValue(key, expected.name.c_str()), expected.value);
      RegCloseKey(key);
    }
  }
  // The last file's removals took effect.
  HKEY key = OpenUserKey(kGameKey);
  EXPECT_EQ(ReadValue(key, u"Gone"), std::nullopt);
  RegCloseKey(key);
  DWORD disposition = 0;
  key = OpenUserKey(u"Software\\Doomed\\Child", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
}

TEST_F(RegistryFileTest, KeepsOtherKeysAndValuesWhenWriting) {
  home.WriteHive(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other "
      "Game]\n\"Name\"=\"Mira\"\n\"Data\"=hex(7):41,00,00,00\n\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Vendor]\n@=\"kept\"\n\n"
      "[HKEY_USERS\\.DEFAULT\\Odd]\n\"N\"=dword:00000001\n");
  HKEY key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  RegCloseKey(key);
  EXPECT_EQ(home.ReadHive(),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other "
            "Game]\n\"Name\"=\"Mira\"\n\"Data\"=hex(7):41,00,00,00\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Vendor]\n@=\"kept\"\n\n"
            "[HKEY_USERS\\.DEFAULT\\Odd]\n\"N\"=dword:00000001\n\n"
            "[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:00000006\n\n");
}

// Removals and repeated sections, as an import applies them: a key removed takes the keys
// below it (not a sibling that shares its first letters), a key or value added again goes last
// with its new spelling, one set again keeps its place.
TEST_F(RegistryFileTest, RemovalsAndRepeatsKeepTheOrderOfAnImport) {
  home.WriteHive(
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1\n[HKEY_CURRENT_USER\\A\\B]\n\"z\"=dword:3\n"
      "[HKEY_CURRENT_USER\\AB]\n\"k\"=dword:4\n[HKEY_CURRENT_USER\\C]\n\"r\"=dword:1\n\"s\"=dword:"
      "2\n"
      "[hkey_current_user\\a]\n\"X\"=dword:5\n[-HKEY_CURRENT_USER\\a]\n[HKEY_CURRENT_USER\\a]\n"
      "\"w\"=dword:7\n[HKEY_CURRENT_USER\\c]\n\"R\"=-\n\"S\"=dword:9\n\"R\"=dword:3\n");
  HKEY key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  RegCloseKey(key);
  EXPECT_EQ(home.ReadHive(),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\AB]\n\"k\"=dword:00000004\n\n"
            "[HKEY_CURRENT_USER\\C]\n\"s\"=dword:00000009\n\"R\"=dword:00000003\n\n"
            "[HKEY_CURRENT_USER\\a]\n\"w\"=dword:00000007\n\n"
            "[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:00000006\n\n");
}

// A hive just under the size limit that the registry could not write back with a change (it
// grows on the way: every section gets its blank line) is kept aside byte for byte and the
// change goes into a fresh hive: here the change is the game's key itself. (A change too large
// even alone is refused and moves nothing: see AHiveFarLargerThanTheGamesIsDamage.)
TEST_F(RegistryFileTest, AHiveThatCannotBeWrittenBackIsKeptAsideForAFreshOne) {
  std::string text = "REGEDIT4\n";
  for (size_t key = 0; text.size() < (size_t{1} << 20) - 16; ++key) {
    text += "[k" + std::to_string(key) + "]\n";
  }
  home.WriteHive(text);
  testing::internal::CaptureStderr();
  HKEY key = OpenUserKey(kGameKey);
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("moved to " + home.Hive().string() + ".bad,"), std::string::npos)
      << warning;
  EXPECT_TRUE(TempDataHome::ReadFile(home.Hive().string() + ".bad") == text)
      << "kept byte for byte";
  EXPECT_EQ(SetDword(key, u"Version", 6), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(home.ReadHive(), kVersionOnlyHive);
}

TEST_F(RegistryFileTest, DamagedHiveIsMovedAsideAndTheStoreStartsEmpty) {
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"not a registry file", "hello\n"},
      {"empty file", ""},
      {"value before any key", "REGEDIT4\n\"Version\"=dword:00000006\n"},
      {"unclosed key", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n"},
      {"bad hex byte",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"State\"=hex:00,0g\n"},
      {"three-digit byte",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"State\"=hex:000\n"},
      {"cut inside a continued value",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"State\"=hex:00,01,\\\n"},
      {"unknown escape",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"A\\n\"=dword:1\n"},
      {"unclosed name",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version=dword:1\n"},
      {"dword too long",
       "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"V\"=dword:123456789\n"},
      {"not UTF-8", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"\xC3(\"=dword:1\n"},
      {"unknown form", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"V\"=qword:1\n"},
  };
  for (const auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    fs::remove(home.Hive().string() + ".bad");
    HKEY key = OpenMovingAside(text);
    SetDword(key, u"Version", 6);
    EXPECT_EQ(home.ReadHive(), kVersionOnlyHive);
    RegCloseKey(key);
  }
}

TEST_F(RegistryFileTest, LaterDamagedHivesNeverReplaceTheFirstOneKept) {
  // Eleven damaged starts: ten places, the last one reused once all are taken.
  const std::vector<std::string> places = {".bad",   ".bad.1", ".bad.2", ".bad.3",
                                           ".bad.4", ".bad.5", ".bad.6", ".bad.7",
                                           ".bad.8", ".bad.9", ".bad.9"};
  for (size_t start = 0; start < places.size(); ++start) {
    SCOPED_TRACE(start);
    const std::string text = "damaged at start " + std::to_string(start) + "\n";
    home.WriteHive(text);
    testing::internal::CaptureStderr();
    HKEY key = OpenUserKey(kGameKey);
    const std::string warning = testing::internal::GetCapturedStderr();
    RegCloseKey(key);
    const std::string aside = home.Hive().string() + places[start];
    EXPECT_NE(warning.find(aside + ","), std::string::npos) << warning;
    EXPECT_EQ(TempDataHome::ReadFile(aside), text);
    EXPECT_EQ(TempDataHome::ReadFile(home.Hive().string() + ".bad"), "damaged at start 0\n");
  }
  EXPECT_EQ(TempDataHome::ReadFile(home.Hive().string() + ".bad.8"), "damaged at start 8\n");
}

TEST_F(RegistryFileTest, DamagedHiveThatCannotBeMovedAsideIsLeftAlone) {
  const std::string text = "REGEDIT4\n[broken\n";
  home.WriteHive(text);
  // Every place a damaged file could go is taken by something a rename cannot replace.
  TempDataHome::WriteFile(home.Folder() / "registry.reg.bad" / "inside", "x");
  for (int kept = 1; kept < 10; ++kept) {
    TempDataHome::WriteFile(home.Folder() / ("registry.reg.bad." + std::to_string(kept)) / "inside",
                            "x");
  }
  testing::internal::CaptureStderr();
  HKEY key = nullptr;
  EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, kGameKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("left untouched"), std::string::npos);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(home.ReadHive(), text);
}

TEST_F(RegistryFileTest, AHiveThatIsNoRegularFileCannotBeReadAndIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO nobody writes to", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to a FIFO",
       [](const fs::path& p) {
         const fs::path fifo = p.parent_path() / "pipe";
         ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
         fs::create_symlink(fifo, p);
       }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home.Folder());
    fs::create_directories(home.Folder());
    c.make(home.Hive());
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, kGameKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(fs::exists(home.Hive().string() + ".bad")) << "not taken for damage";
    EXPECT_TRUE(fs::is_symlink(home.Hive()) || fs::exists(home.Hive())) << "left where it is";
  }
}

TEST_F(RegistryFileTest, AHiveFarLargerThanTheGamesIsDamage) {
  // Well-formed, but over a megabyte: a hundred times what the game ever writes.
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n";
  text += "\"Version\"=dword:00000006\n";
  for (int i = 0; text.size() <= (size_t{1} << 20); ++i) {
    text += "\"Filler" + std::to_string(i) + "\"=dword:00000001\n";
  }
  HKEY key = OpenMovingAside(text);
  EXPECT_EQ(SetDword(key, u"Version", 6), ERROR_SUCCESS);
  // Nor does the registry itself write a hive it would not read back.
  EXPECT_EQ(SetBytes(key, u"Filler", REG_BINARY, std::vector<BYTE>(size_t{1} << 19, 0)),
            ERROR_OUTOFMEMORY);
  RegCloseKey(key);
  EXPECT_EQ(home.ReadHive(), kVersionOnlyHive);
}

// registry.reg kept elsewhere (a synced folder) through a symbolic link: every write goes
// through the link into the file it names, replaced atomically in that file's folder, and the
// link stays; a damaged file there is kept aside beside itself, and the link still leads the
// next write there.
TEST_F(RegistryFileTest, AHiveKeptThroughALinkIsWrittenThroughIt) {
  const fs::path synced = home.Root() / "synced";
  struct Case {
    const char* what;
    std::function<void()> link;  // makes registry.reg a link leading to synced/dravik.reg
    const char* before;          // what synced/dravik.reg holds first; null: nothing
  };
  const fs::path target = synced / "dravik.reg";
  const fs::perms kSharedMode =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  const Case cases[] = {
      {"an absolute link", [&] { fs::create_symlink(target, home.Hive()); }, kVersionOnlyHive},
      {"a relative link", [&] { fs::create_symlink("../../synced/dravik.reg", home.Hive()); },
       kVersionOnlyHive},
      {"a link to a link",
       [&] {
         fs::create_symlink(target, synced / "middle.reg");
         fs::create_symlink(synced / "middle.reg", home.Hive());
       },
       kVersionOnlyHive},
      {"a link to a file not made yet", [&] { fs::create_symlink(target, home.Hive()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home.Folder());
    fs::remove_all(synced);
    fs::create_directories(home.Folder());
    fs::create_directories(synced);
    if (c.before != nullptr) {
      TempDataHome::WriteFile(target, c.before);
      fs::permissions(target, kSharedMode);
    }
    c.link();
    HKEY key = OpenUserKey(kGameKey);
    if (c.before != nullptr) {
      EXPECT_EQ(ReadValue(key, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
    }
    EXPECT_EQ(SetDword(key, u"Version", 7), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(fs::is_symlink(home.Hive())) << "the link stays";
    EXPECT_NE(TempDataHome::ReadFile(target).find("\"Version\"=dword:00000007"), std::string::npos);
    // The target keeps its own mode; one made by the save is the user's alone.
    EXPECT_EQ(fs::status(target).permissions(),
              c.before != nullptr ? kSharedMode : fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.reg"})
        << "nothing left beside the link";
    size_t inSynced = 0;
    for (const auto& entry : fs::directory_iterator(synced)) {
      inSynced += entry.path().filename().string().find(".tmp-") == std::string::npos;
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
    EXPECT_GE(inSynced, 1u);
  }

  // A damaged file behind the link is kept aside beside itself, and the link leads on.
  fs::remove(synced / "middle.reg");
  TempDataHome::WriteFile(target, "damaged\n");
  testing::internal::CaptureStderr();
  HKEY key = OpenUserKey(kGameKey);
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("moved to " + target.string() + ".bad,"), std::string::npos) << warning;
  EXPECT_EQ(TempDataHome::ReadFile(target.string() + ".bad"), "damaged\n");
  EXPECT_EQ(SetDword(key, u"Version", 6), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(fs::is_symlink(home.Hive()));
  EXPECT_EQ(TempDataHome::ReadFile(target), kVersionOnlyHive);
}

// Temporary files of saves cut off in earlier runs are removed at the first look at the hive:
// only the registry's own names (registry.reg.tmp- and six letters or digits), only regular
// files of this user changed before the run began; anything else of the same look stays.
TEST_F(RegistryFileTest, StaleTemporariesOfEarlierRunsAreRemovedAtTheFirstLook) {
  const fs::path synced = home.Root() / "synced";
  fs::create_directories(home.Folder());
  fs::create_directories(synced);
  TempDataHome::WriteFile(synced / "dravik.reg", kVersionOnlyHive);
  fs::create_symlink(synced / "dravik.reg", home.Hive());
  const std::vector<fs::path> stale = {home.Folder() / "registry.reg.tmp-Ab12Cd",
                                       home.Folder() / "registry.reg.tmp-zZ9yY0",
                                       synced / "dravik.reg.tmp-Q1w2E3"};
  for (const fs::path& file : stale) TempDataHome::WriteFile(file, "half a save");
  std::vector<fs::path> kept = {
      home.Folder() / "registry.reg.tmp-abc", home.Folder() / "registry.reg.tmp-Ab12Cd7",
      home.Folder() / "registry.reg.tmp-Ab.2Cd", home.Folder() / "other.reg.tmp-Ab12Cd",
      home.Folder() / "registry.reg.bad"};
  for (const fs::path& file : kept) TempDataHome::WriteFile(file, "not a temporary");
  const fs::path folder = home.Folder() / "registry.reg.tmp-Fo1der";
  fs::create_directories(folder);
  const fs::path link = home.Folder() / "registry.reg.tmp-L1nk00";
  fs::create_symlink(home.Folder() / "registry.reg.tmp-abc", link);
  const fs::path later = home.Folder() / "registry.reg.tmp-Later0";
  TempDataHome::WriteFile(later, "a save of a game running beside this one");
  const timespec future[2] = {{0, UTIME_OMIT}, {time(nullptr) + 60, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, later.c_str(), future, 0), 0);
  kept.insert(kept.end(), {folder, link, later});
  if (geteuid() == 0) {
    const fs::path foreign = home.Folder() / "registry.reg.tmp-N0b0dy";
    TempDataHome::WriteFile(foreign, "another user's");
    ASSERT_EQ(lchown(foreign.c_str(), 65534, 65534), 0);
    kept.push_back(foreign);
  }

  HKEY key = OpenUserKey(kGameKey);
  EXPECT_EQ(ReadValue(key, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
  RegCloseKey(key);
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << file;
  EXPECT_TRUE(fs::exists(home.Folder() / "registry.reg.tmp-abc")) << "a link's target stays";
}

TEST_F(RegistryFileTest, LeftoverTemporaryFileIsNotTakenForTheHive) {
  HKEY key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  RegCloseKey(key);
  const std::string good = home.ReadHive();
  // Writes cut off before their rename leave a temporary file beside the hive: half written,
  // or whole but never put in place.
  TempDataHome::WriteFile(home.Folder() / "registry.reg.tmp-Ab12Cd",
                          good.substr(0, good.size() / 2));
  std::string unplaced = good;
  unplaced.replace(unplaced.find("00000006"), 8, "00000009");
  TempDataHome::WriteFile(home.Folder() / "registry.reg.tmp-Zz99Yy", unplaced);

  key = OpenUserKey(kGameKey);
  EXPECT_EQ(ReadValue(key, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
  SetDword(key, u"Version", 7);
  RegCloseKey(key);
  EXPECT_NE(home.ReadHive().find("\"Version\"=dword:00000007"), std::string::npos);
  EXPECT_FALSE(fs::exists(home.Hive().string() + ".bad"));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"registry.reg", "registry.reg.tmp-Ab12Cd",
                                                       "registry.reg.tmp-Zz99Yy"}));
}

TEST_F(RegistryFileTest, FailuresToReachTheFileAreReported) {
  // The data folder's place is taken by a file: nothing can be created.
  TempDataHome::WriteFile(home.Folder(), "not a folder");
  HKEY key = nullptr;
  EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, kGameKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(key, nullptr);
  fs::remove(home.Folder());

  // An open key whose file can no longer be replaced reports the write as failed.
  key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  const std::string before = home.ReadHive();
  fs::rename(home.Folder(), home.Root() / "moved");
  TempDataHome::WriteFile(home.Folder(), "not a folder");
  EXPECT_NE(SetDword(key, u"Version", 7), ERROR_SUCCESS);
  fs::remove(home.Folder());
  fs::rename(home.Root() / "moved", home.Folder());
  EXPECT_EQ(home.ReadHive(), before);
  EXPECT_EQ(ReadValue(key, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}))
      << "a failed write changes nothing in memory either";
  RegCloseKey(key);
}

// Without HOME (or with a relative one, which is no folder) and without XDG_DATA_HOME, the
// password database names the home folder the hive lies under; only the place is worked out,
// nothing is opened there.
TEST(RegistryLocation, WithoutHomeThePasswordDatabaseGivesTheHomeFolder) {
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  ASSERT_NE(user->pw_dir, nullptr);
  const std::string folder = std::string(user->pw_dir) + "/.local/share/dravik";
  test_support::ScopedVariable data("XDG_DATA_HOME", nullptr);
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    SCOPED_TRACE(home == nullptr ? "no HOME" : home);
    test_support::ScopedVariable homeVariable("HOME", home);
    const std::optional<platform::registry::HiveLocation> location =
        platform::registry::LocateHive();
    ASSERT_TRUE(location.has_value());
    EXPECT_EQ(location->folder, folder);
    EXPECT_EQ(location->file, folder + "/registry.reg");
  }
  test_support::ScopedVariable homeVariable("HOME", "/home/elsewhere");
  EXPECT_EQ(platform::registry::LocateHive()->folder, "/home/elsewhere/.local/share/dravik")
      << "HOME itself comes first";
}

}  // namespace
