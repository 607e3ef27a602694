// A system where fontconfig finds no font at all: dialogs cannot be created, boxes cannot show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/ui/message_box.h"

namespace {

namespace fs = std::filesystem;

// Points fontconfig at a configuration with no font folder before anything asks it for a
// font: every font this program asks for is a missing one.
class DialogWithoutFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "dravik-dialog-nofonts-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder / "none").string()
        << "</dir><cachedir>" << (folder / "cache").string() << "</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static inline fs::path folder;
};

INT_PTR NeverCalled(HWND, UINT message, WPARAM, LPARAM) {
  EXPECT_NE(message, WM_INITDIALOG) << "a dialog without a font was made";
  return FALSE;
}

TEST_F(DialogWithoutFonts, ADialogWhoseFontCannotBeMadeIsNotCreated) {
  platform::HeadlessDevice device;
  LOGFONTW logFont{};
  logFont.lfHeight = -11;
  ASSERT_EQ(CreateFontIndirectW(&logFont), nullptr) << "this system still finds a font";
  const DialogItemTemplate item = {u"STATIC", -1, u"x", WS_CHILD | WS_VISIBLE, 0, 1, 1, 20, 8};
  const DialogTemplate t = {WS_POPUP | WS_CAPTION | DS_SETFONT | DS_CENTER, 0, 0, 0, 100, 50,
                            u"Options", u"MS Sans Serif", 8, &item, 1};
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &t, nullptr, &NeverCalled, 0), -1);
  // A message box cannot be drawn either: it reports failure instead of hanging unseen.
  EXPECT_EQ(platform::ui::ShowMessageBox(nullptr, u"Game Over", u"Dravik", 0), 0);
}

}  // namespace
