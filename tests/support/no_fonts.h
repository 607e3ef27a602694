// A test suite's view of a system where fontconfig finds no font at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/scratch.h"

namespace test_support {

// Points fontconfig at a configuration with no font folder before anything asks it for a
// font: every font the test program asks for is a missing one. Use as a test fixture.
class NoFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder.emplace("dravik-nofonts");
    ASSERT_FALSE(folder->Path().empty());
    const std::filesystem::path& path = folder->Path();
    std::ofstream(path / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (path / "none").string()
        << "</dir><cachedir>" << (path / "cache").string() << "</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (path / "fonts.conf").c_str(), 1);
  }
  static void TearDownTestSuite() { folder.reset(); }
  static inline std::optional<TempFolder> folder;
};

}  // namespace test_support
