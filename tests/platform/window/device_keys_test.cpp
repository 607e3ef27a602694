// The device's one key table: its names round-trip, the SDL back end and the replay scripts
// read the same keys from it, and --help and the README name every key a script may press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/backend/sdl/sdl_keys.h"
#include "platform/internal/device_keys.h"
#include "platform/replay/script.h"
#include "platform/start/options.h"
#include "platform/window.h"

namespace platform {
namespace {

// The table with every column, SDL's too, as the SDL back end reads it.
struct FullRow {
  std::string_view name;
  uint32_t vk;
  int32_t sdl;
  std::string_view code;
  KeyKind kind;
};
constexpr FullRow kRows[] = {
#define DRAVIK_KEY(name, vk, sdl, code, kind) {name, vk, sdl, code, KeyKind::kind},
#include "platform/internal/device_keys.inc"
#undef DRAVIK_KEY
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

TEST(DeviceKeys, EveryNameRoundTrips) {
  ASSERT_EQ(DeviceKeys().size(), std::size(kRows));
  for (const DeviceKey& key : DeviceKeys()) {
    if (key.name.empty()) continue;
    SCOPED_TRACE(std::string(key.name));
    EXPECT_EQ(DeviceKeyByName(key.name), key.vk);
    EXPECT_EQ(DeviceKeyByName(Upper(key.name)), key.vk);  // any case
    EXPECT_EQ(ScriptKeyByName(key.name), key.vk);
    // Back from the code to a name, and again to the same code; a key's own name comes back.
    const std::string_view back = DeviceKeyName(key.vk);
    EXPECT_EQ(DeviceKeyByName(back), key.vk);
    if (key.kind == KeyKind::Plain || key.kind == KeyKind::HostOwn) {
      EXPECT_EQ(back, key.name);
    }
  }
  for (const char* none : {"", "f0", "f13", "f01", "kp4", "escape2", "ctr", "numpad4"}) {
    EXPECT_EQ(DeviceKeyByName(none), 0u) << none;
    EXPECT_EQ(ScriptKeyByName(none), 0u) << none;
  }
  EXPECT_EQ(DeviceKeyName(0x5Bu), "");  // a code the device has no key for
}

TEST(DeviceKeys, NamesCodesAndSdlKeysAreEachUsedOnce) {
  std::set<std::string_view> names, codes;
  std::set<int32_t> sdlKeys;
  for (const FullRow& row : kRows) {
    SCOPED_TRACE(row.code.empty() ? row.name : row.code);
    if (!row.name.empty()) {
      EXPECT_TRUE(names.insert(row.name).second);
    }
    // An alias is a name alone; every other row is a key of both SDL and the browser.
    if (row.kind == KeyKind::Alias) {
      EXPECT_FALSE(row.name.empty());
      EXPECT_TRUE(row.code.empty());
      EXPECT_EQ(row.sdl, SDLK_UNKNOWN);
      continue;
    }
    EXPECT_EQ(row.name.empty(), row.kind == KeyKind::Second || row.kind == KeyKind::Keypad);
    EXPECT_TRUE(codes.insert(row.code).second);
    EXPECT_FALSE(row.code.empty());
    EXPECT_NE(row.sdl, SDLK_UNKNOWN);
    EXPECT_TRUE(sdlKeys.insert(row.sdl).second);
  }
}

TEST(DeviceKeys, TheSdlBackEndAndTheScriptsAgree) {
  for (const FullRow& row : kRows) {
    if (row.kind == KeyKind::Alias) continue;
    SCOPED_TRACE(std::string(row.code));
    switch (row.kind) {
      case KeyKind::HostOwn:
        // The desktop window's own: full screen, never the game's; a script may still press it.
        EXPECT_TRUE(IsFullScreenKey(row.sdl));
        EXPECT_EQ(VirtualKeyFromSdl(row.sdl), 0u);
        break;
      case KeyKind::Keypad:
        EXPECT_EQ(VirtualKeyFromSdl(row.sdl, 0), row.vk);
        EXPECT_EQ(VirtualKeyFromSdl(row.sdl, KMOD_NUM), 0u);  // a digit, typed as text
        break;
      default:
        EXPECT_EQ(VirtualKeyFromSdl(row.sdl), row.vk);
        EXPECT_EQ(VirtualKeyFromSdl(row.sdl, KMOD_NUM), row.vk);
        EXPECT_FALSE(IsFullScreenKey(row.sdl));
        break;
    }
    // The key a script names is the very key SDL gives for it.
    if (!row.name.empty() && row.kind != KeyKind::HostOwn) {
      EXPECT_EQ(ScriptKeyByName(row.name), VirtualKeyFromSdl(row.sdl));
    }
  }
  // Every function key but the window's own reaches the game: F2 is New, F10 the menu bar.
  for (uint32_t n = 1; n <= 12; ++n) {
    std::string name = "f";
    name += std::to_string(n);
    EXPECT_EQ(ScriptKeyByName(name), VK_F1 + n - 1) << n;
  }
  EXPECT_EQ(ScriptModifierByName("Control"), MOD_CONTROL_KEY);
  EXPECT_EQ(ScriptModifierByName("shift"), MOD_SHIFT_KEY);
  EXPECT_EQ(ScriptModifierByName("ALT"), MOD_ALT_KEY);
  EXPECT_EQ(ScriptModifierByName("a"), 0u);
}

// The key names a text lists: words and `quoted` words, with "a to z", "0 to 9" and
// "f1 to f12" standing for every key between.
std::set<std::string> NamesIn(std::string text) {
  // A line break is a space: a range may be broken over two lines.
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  std::set<std::string> names;
  const std::regex word("[a-z0-9]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator();
       ++it) {
    names.insert(it->str());
  }
  auto range = [&names, &text](const std::string& from, const std::string& to,
                               const std::string& prefix, char first, int count) {
    if (text.find(from + " to " + to) == std::string::npos) return;
    for (int i = 0; i < count; ++i) {
      std::string name = prefix;
      if (prefix.empty()) {
        name += static_cast<char>(first + i);
      } else {
        name += std::to_string(i + 1);
      }
      names.insert(name);
    }
  };
  range("a", "z", "", 'a', 26);
  range("0", "9", "", '0', 10);
  range("f1", "f12", "f", 0, 12);
  return names;
}

TEST(DeviceKeys, HelpAndReadmeNameEveryKeyAScriptMayPress) {
  std::string out, err;
  ASSERT_EQ(AnswerDeviceOptions(ParseDeviceOptions({"--help"}), "dravik", out, err), 0);
  const std::string help = out;
  const size_t from = help.find("key NAME");
  const size_t to = help.find("type TEXT");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::set<std::string> inHelp = NamesIn(help.substr(from, to - from));

  std::ifstream file(DRAVIK_README);
  ASSERT_TRUE(file) << DRAVIK_README;
  std::stringstream readme;
  readme << file.rdbuf();
  const std::string text = readme.str();
  const size_t start = text.find("`key NAME`");
  ASSERT_NE(start, std::string::npos);
  const size_t end = text.find("`type TEXT`");
  const std::set<std::string> inReadme = NamesIn(text.substr(start, end - start));

  // Each key by its own name; an alias is only another spelling ("esc", "control").
  for (const DeviceKey& key : DeviceKeys()) {
    if (key.name.empty() || key.kind == KeyKind::Alias) continue;
    const std::string name(key.name);
    EXPECT_EQ(inHelp.count(name), 1u) << "dravik --help does not name " << name;
    EXPECT_EQ(inReadme.count(name), 1u) << "the README does not name " << name;
  }
}

}  // namespace
}  // namespace platform
