// A throw-away XDG_DATA_HOME and HOME for one test, so no test touches the user's real files.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/scratch.h"

namespace dravik_test {

// Creates <tmp>/dravik-test-XXXXXX with "data" as XDG_DATA_HOME and "home" as HOME inside it,
// and removes it all and restores both variables at the end.
class TempDataHome {
 public:
  TempDataHome() {
    if (!root_.Path().empty()) std::filesystem::create_directory(Home());
  }

  std::filesystem::path Root() const { return root_.Path(); }
  std::filesystem::path DataHome() const { return Root() / "data"; }
  std::filesystem::path Home() const { return Root() / "home"; }
  std::filesystem::path Folder() const { return DataHome() / "dravik"; }
  std::filesystem::path Hive() const { return Folder() / "registry.reg"; }

  // The hive file's text, or "" when it is missing.
  std::string ReadHive() const { return ReadFile(Hive()); }

  // Puts `text` in place as the hive file, byte for byte.
  void WriteHive(const std::string& text) const { WriteFile(Hive(), text); }

  static std::string ReadFile(const std::filesystem::path& path) {
    return test_support::ReadFile(path);
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    test_support::WriteFile(path, text);
  }

 private:
  test_support::TempFolder root_{"dravik-test"};
  test_support::ScopedVariable xdg_{"XDG_DATA_HOME", DataHome().c_str()};
  test_support::ScopedVariable home_{"HOME", Home().c_str()};
};

}  // namespace dravik_test
