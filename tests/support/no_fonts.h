// A test suite's view of a system where fontconfig finds no font at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

// Points fontconfig at a configuration with no font folder before anything asks it for a
// font: every font the test program asks for is a missing one. Use as a test fixture.
class NoFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravik-nofonts-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder / "none").string()
        << "</dir><cachedir>" << (folder / "cache").string() << "</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  static inline std::filesystem::path folder;
};

}  // namespace test_support
