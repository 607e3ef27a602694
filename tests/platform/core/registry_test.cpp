// The registry functions: values round-trip through the user's file, with the device's rules
// for keys, buffers, names and handles.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/support/registry_helpers.h"
#include "tests/support/temp_data_home.h"

using namespace dravik_test;

namespace {

// Drives the registry calls against a text hive in a folder the fixture holds, checking both the
// codes that come back and the text that reaches the file. A test opens a key, writes values
// through its handle, then reads them back through a handle or searches the hive text. Which file
// a handle uses is settled by the environment when the key is opened, so a test that changes
// XDG_DATA_HOME must do so before opening the key it wants there.
constexpr LPCWSTR kGameKey = u"Software\\Ostrel\\Dravik";

// Byte i is i * 7 + 3 cut to eight bits: 3, 10, 17, and so on, up to 255 at index 36, then 262
// wraps to 6. The sequence repeats only after 256 bytes, so a lost, doubled or shifted byte shows
// up in a comparison.
std::vector<BYTE> Pattern(size_t size) {
  std::vector<BYTE> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>(i * 7 + 3);
  return bytes;
}

class RegistryTest : public ::testing::Test {
 protected:
  // Points the registry at a copy of the current hive in a second folder, so that what comes
  // back is read from the file and not from what the first folder's writes left in memory.
  void ReadFromCopy() {
    const std::filesystem::path copy = home.Root() / "copy";
    TempDataHome::WriteFile(copy / "dravik" / "registry.reg", home.ReadHive());
    // Only keys opened after this line use the copy. A handle that is already open stays with the
    // first file, so callers close their key first and open it again afterwards.
    setenv("XDG_DATA_HOME", copy.c_str(), 1);
  }

  // gtest builds a new fixture for each test, so no hive carries over from one test to the next.
  // The tests that expect a newly created key or a missing file depend on that.
  TempDataHome home;
};

TEST_F(RegistryTest, ValuesRoundTripThroughTheFile) {
  DWORD disposition = 0;
  HKEY key = OpenUserKey(kGameKey, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_NE(home.ReadHive().find("[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n"),
            std::string::npos)
      << "a new key is written down at once";

  // The awkward cases matter most: quotes and backslashes that need escaping in both names and
  // text, a type number outside the usual ones, and data of no bytes. A dword of two bytes and a
  // string without its null must come back exactly as given, neither padded nor terminated.
  const std::vector<std::pair<std::u16string, StoredValue>> values = {
      {u"Version", {REG_DWORD, DwordBytes(6)}},
      {u"State", {REG_BINARY, Pattern(3164)}},
      {u"Player", {REG_SZ, StringBytes(u"Zo\u00eb \U0001F3B2 \"q\" \\")}},
      {u"Odd \"name\" \\ \U0001F3B2", {0x2A, {1, 2, 3}}},
      {u"Empty", {REG_BINARY, {}}},
      {u"Short dword", {REG_DWORD, {9, 8}}},
      {u"Unterminated", {REG_SZ, {'a', 0}}},
  };
  for (const auto& [name, value] : values) {
    ASSERT_EQ(SetBytes(key, name.c_str(), value.type, value.data), ERROR_SUCCESS);
  }
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  ReadFromCopy();
  key = OpenUserKey(kGameKey, &disposition);
  // This also proves that the copy was found: with no file at the new place the key would be
  // reported as created.
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  for (const auto& [name, value] : values) {
    EXPECT_EQ(ReadValue(key, name.c_str()), value);
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, FileUsesTheEditorsTextFormat) {
  HKEY key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  // Sixty bytes are enough to wrap twice: 25 on the first line, 25 on the second and 10 on the
  // last, with a comma and a backslash ending each line that continues.
  SetBytes(key, u"State", REG_BINARY, Pattern(60));
  SetBytes(key, u"Player", REG_SZ, StringBytes(u"Zo\u00eb"));
  SetBytes(key, u"Big", 0xB, Pattern(2));
  RegCloseKey(key);

  // The whole file is compared, so the order counts too: values stand in the order they were first
  // written, not sorted by name. Binary data is plain hex, another type carries its number in hex
  // as in hex(b), and text is UTF-8, where U+00EB becomes the bytes c3 ab.
  EXPECT_EQ(home.ReadHive(),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n"
            "\"Version\"=dword:00000006\n"
            "\"State\"=hex:03,0a,11,18,1f,26,2d,34,3b,42,49,50,57,5e,65,6c,73,7a,81,88,8f,96,9d,a4,"
            "ab,\\\n"
            "  b2,b9,c0,c7,ce,d5,dc,e3,ea,f1,f8,ff,06,0d,14,1b,22,29,30,37,3e,45,4c,53,5a,\\\n"
            "  61,68,6f,76,7d,84,8b,92,99,a0\n"
            "\"Player\"=\"Zo\xc3\xab\"\n"
            "\"Big\"=hex(b):03,0a\n"
            "\n");
}

TEST_F(RegistryTest, KeyPathsAndValueNamesIgnoreCase) {
  HKEY key = OpenUserKey(kGameKey);
  SetDword(key, u"Version", 6);
  RegCloseKey(key);

  DWORD disposition = 0;
  key = OpenUserKey(u"SOFTWARE\\ostrel\\DrAvIk", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(ReadValue(key, u"VERSION"), (StoredValue{REG_DWORD, DwordBytes(6)}));
  // The different spelling must replace the existing value, not add a second one beside it.
  SetDword(key, u"version", 7);
  RegCloseKey(key);
  EXPECT_NE(home.ReadHive().find("\"Version\"=dword:00000007\n"), std::string::npos)
      << "a value keeps the spelling it was first written with";

  // A key whose only content is keys below it exists too.
  key = OpenUserKey(u"software\\Ostrel", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Version belongs to the key one level down, and a lookup does not search below the key it is
  // given.
  EXPECT_EQ(ReadValue(key, u"Version"), std::nullopt);
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeysOpenBelowOpenKeysAndRoots) {
  HKEY parent = OpenUserKey(u"Software");
  HKEY child = nullptr;
  // The path is relative to the parent handle, so Software plus Ostrel\Dravik must reach the same
  // key as the full path opened from the root below.
  ASSERT_EQ(RegCreateKeyExW(parent, u"Ostrel\\Dravik", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &child, nullptr),
            ERROR_SUCCESS);
  SetDword(child, u"Version", 6);
  HKEY again = OpenUserKey(kGameKey);
  EXPECT_EQ(ReadValue(again, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
  // The other roots are sections of the same file.
  HKEY machine = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Ostrel", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &machine, nullptr),
            ERROR_SUCCESS);
  SetDword(machine, u"Version", 1);
  // The search text runs from the section header across the line break into the value, so it
  // matches only if the value stands directly under the machine root's section.
  EXPECT_NE(
      home.ReadHive().find("[HKEY_LOCAL_MACHINE\\Software\\Ostrel]\n\"Version\"=dword:00000001"),
      std::string::npos);
  // The same value name under the other root was set to 1, and the user's 6 must not change.
  EXPECT_EQ(ReadValue(again, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));
  for (HKEY key : {parent, child, again, machine}) EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueriesFollowTheBufferRules) {
  HKEY key = OpenUserKey(kGameKey);
  ASSERT_EQ(SetBytes(key, u"State", REG_BINARY, Pattern(8)), ERROR_SUCCESS);

  BYTE buffer[12];
  DWORD type = 0;
  // One byte less than the eight stored, the closest size that still has to fail.
  DWORD size = 7;
  // The fill shows which bytes a call touched. 0xCC does not occur in Pattern(8), which begins
  // with 3, so a partial copy could not go unnoticed.
  std::memset(buffer, 0xCC, sizeof buffer);
  EXPECT_EQ(RegQueryValueExW(key, u"State", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u) << "the value's size comes back";
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(buffer[0], 0xCC) << "nothing is copied into a buffer too small";

  type = 0;
  size = 0;
  // Without a buffer the call is a size query, so an incoming size of 0 is no error.
  EXPECT_EQ(RegQueryValueExW(key, u"State", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(type, REG_BINARY);

  // The size is both input and output: the last call left 8 in it, so it is set again to the full
  // 12 to offer a buffer larger than the value.
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExW(key, u"State", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 8), Pattern(8));
  EXPECT_EQ(buffer[8], 0xCC) << "the rest of a larger buffer is left alone";

  // With every output null the call only tells whether the value exists.
  EXPECT_EQ(RegQueryValueExW(key, u"State", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
  // A buffer without a size gives the call no bound for its copy, so it is refused even though the
  // value exists.
  EXPECT_EQ(RegQueryValueExW(key, u"State", nullptr, &type, buffer, nullptr),
            ERROR_INVALID_PARAMETER);
  // The reserved argument must be a null pointer; pointing it at a zero is still refused.
  DWORD reserved = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"State", &reserved, &type, buffer, &size),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, RefusesNamesItCannotKeep) {
  // Half of a surrogate pair, or a pair in the wrong order, has no valid UTF-8 form, and the file
  // is UTF-8. The line breaks in the list below would split an entry of a file that is read line
  // by line.
  const char16_t loneHigh[] = {u'a', char16_t{0xD800}, 0};
  const char16_t loneLow[] = {char16_t{0xDC00}, u'b', 0};
  const char16_t reversed[] = {char16_t{0xDC00}, char16_t{0xD800}, 0};
  const std::vector<LPCWSTR> badNames = {nullptr,  u"",     loneHigh, loneLow,
                                         reversed, u"a\nb", u"a\rb"};
  // These have an empty part at the start, at the end or in the middle. They are tried only as key
  // paths, because a backslash is allowed in a value name.
  const std::vector<LPCWSTR> badKeyPaths = {u"\\Software", u"Software\\", u"Software\\\\Ostrel"};

  for (LPCWSTR name : badNames) {
    // Starts as something other than null, so that the check after the call proves a refused
    // create clears the output.
    HKEY key = reinterpret_cast<HKEY>(uintptr_t{1});
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key, nullptr);
  }
  for (LPCWSTR path : badKeyPaths) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_INVALID_PARAMETER);
  }
  // This has to come before the first successful open, since creating a key writes the file at
  // once.
  EXPECT_FALSE(std::filesystem::exists(home.Hive())) << "a refused key writes nothing";

  HKEY key = OpenUserKey(kGameKey);
  // Taken after the open, so the new key's section is already in the text and a later difference
  // can only come from the refused calls.
  const std::string before = home.ReadHive();
  const DWORD six = 6;
  for (LPCWSTR name : badNames) {
    EXPECT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&six), 4),
              ERROR_INVALID_PARAMETER);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(RegSetValueExW(key, u"State", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(home.ReadHive(), before) << "a refused value writes nothing";

  // A well-formed pair of surrogates is an ordinary character.
  EXPECT_EQ(SetDword(key, u"Dice \U0001F3B2", 5), ERROR_SUCCESS);
  EXPECT_EQ(ReadValue(key, u"Dice \U0001F3B2"), (StoredValue{REG_DWORD, DwordBytes(5)}));
  EXPECT_NE(home.ReadHive().find("\"Dice \xF0\x9F\x8E\xB2\"=dword:00000005"), std::string::npos);
  RegCloseKey(key);
}

TEST_F(RegistryTest, BadHandlesAreRefused) {
  HKEY closed = OpenUserKey(kGameKey);
  ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
  HKEY reopened = OpenUserKey(kGameKey);
  EXPECT_NE(reopened, closed) << "a handle is never handed out twice";

  // One of each kind: null, a handle that was valid until it was closed, and two numbers that no
  // open returned.
  const HKEY badHandles[] = {nullptr, closed, reinterpret_cast<HKEY>(uintptr_t{0x1234}),
                             reinterpret_cast<HKEY>(uintptr_t{0x80000003u})};
  for (HKEY bad : badHandles) {
    // The other arguments are well formed, so the handle is the only reason left for a refusal.
    DWORD size = 4;
    BYTE data[4] = {};
    EXPECT_EQ(RegQueryValueExW(bad, u"Version", nullptr, nullptr, data, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExW(bad, u"Version", 0, REG_BINARY, data, 4), ERROR_INVALID_HANDLE);
    // For the closed handle this is a second close, which must be reported and must not disturb
    // the reopened key.
    EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
    HKEY child = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(bad, u"Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
        ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "closing a root does nothing";
  RegCloseKey(reopened);
}

TEST_F(RegistryTest, HandlesSeeEachOthersWritesAndChangesToTheFile) {
  HKEY first = OpenUserKey(kGameKey);
  HKEY second = OpenUserKey(kGameKey);
  SetDword(first, u"Version", 6);
  EXPECT_EQ(ReadValue(second, u"Version"), (StoredValue{REG_DWORD, DwordBytes(6)}));

  // Another program (an editor, another run of the game) replaces the file.
  home.WriteHive(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n\"Version\"=dword:00000009\n");
  EXPECT_EQ(ReadValue(first, u"Version"), (StoredValue{REG_DWORD, DwordBytes(9)}));
  // Writes another name through the other handle. If the write began from remembered content, it
  // would put the old 6 back into the file and the next read would show it.
  SetDword(second, u"Other", 1);
  EXPECT_EQ(ReadValue(first, u"Version"), (StoredValue{REG_DWORD, DwordBytes(9)}))
      << "a write starts from the file as it is now";
  RegCloseKey(first);
  RegCloseKey(second);
}

TEST_F(RegistryTest, TheFileIsFoundThroughTheEnvironmentAtEachOpen) {
  HKEY first = OpenUserKey(kGameKey);

  const std::filesystem::path other = home.Root() / "other";
  setenv("XDG_DATA_HOME", other.c_str(), 1);
  HKEY second = OpenUserKey(kGameKey);
  // Both writes come after the switch and use the same key path and name, so only the numbers 1
  // and 2 tell which file each handle wrote to.
  SetDword(first, u"Where", 1);
  SetDword(second, u"Where", 2);
  EXPECT_NE(home.ReadHive().find("\"Where\"=dword:00000001"), std::string::npos)
      << "an open key stays with the file it was opened on";
  EXPECT_NE(
      TempDataHome::ReadFile(other / "dravik" / "registry.reg").find("\"Where\"=dword:00000002"),
      std::string::npos);

  // Without XDG_DATA_HOME, or with a relative one (not valid), the data folder is under HOME.
  const std::filesystem::path fallback =
      home.Home() / ".local" / "share" / "dravik" / "registry.reg";
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // compile here.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    if (xdg == nullptr) {
      unsetenv("XDG_DATA_HOME");
    } else {
      setenv("XDG_DATA_HOME", xdg, 1);
    }
    HKEY key = OpenUserKey(kGameKey);
    SetDword(key, u"Where", 3);
    RegCloseKey(key);
    EXPECT_NE(TempDataHome::ReadFile(fallback).find("\"Where\"=dword:00000003"), std::string::npos);
    // Each round must create the file again. Left in place, the 3 from one round would satisfy the
    // search in the next even if that round wrote elsewhere.
    std::filesystem::remove(fallback);
  }
  RegCloseKey(first);
  RegCloseKey(second);
}

}  // namespace
