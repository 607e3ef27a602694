// A throw-away XDG_DATA_HOME and HOME for one test, so no test touches the user's real files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace dravik_test {

class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~ScopedEnvironment() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Creates <tmp>/dravik-test-XXXXXX with "data" as XDG_DATA_HOME and "home" as HOME inside it,
// and removes it all and restores both variables at the end.
class TempDataHome {
 public:
  TempDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravik-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed for " << pattern;
      return;
    }
    root_ = pattern;
    std::filesystem::create_directory(Home());
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    setenv("HOME", Home().c_str(), 1);
  }
  ~TempDataHome() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  TempDataHome(const TempDataHome&) = delete;
  TempDataHome& operator=(const TempDataHome&) = delete;

  std::filesystem::path Root() const { return root_; }
  std::filesystem::path DataHome() const { return root_ / "data"; }
  std::filesystem::path Home() const { return root_ / "home"; }
  std::filesystem::path Folder() const { return DataHome() / "dravik"; }
  std::filesystem::path Hive() const { return Folder() / "registry.reg"; }

  // The hive file's text, or "" when it is missing.
  std::string ReadHive() const { return ReadFile(Hive()); }

  // Puts `text` in place as the hive file, byte for byte.
  void WriteHive(const std::string& text) const { WriteFile(Hive(), text); }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

 private:
  ScopedEnvironment xdg_{"XDG_DATA_HOME"};
  ScopedEnvironment home_{"HOME"};
  std::filesystem::path root_;
};

}  // namespace dravik_test
