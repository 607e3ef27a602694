// A system where fontconfig finds no font at all: dialogs cannot be created, boxes cannot show.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/ui/message_box.h"
#include "tests/support/no_fonts.h"

namespace {

// Every font this program asks for is a missing one.
using DialogWithoutFonts = test_support::NoFonts;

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
  const DialogTemplate t = {WS_POPUP | WS_CAPTION | DS_SETFONT | DS_CENTER,
                            0,
                            0,
                            0,
                            100,
                            50,
                            u"Options",
                            u"MS Sans Serif",
                            8,
                            &item,
                            1};
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &t, nullptr, &NeverCalled, 0), -1);
  // A message box cannot be drawn either: it reports failure instead of hanging unseen.
  EXPECT_EQ(platform::ui::ShowMessageBox(nullptr, u"Game Over", u"Dravik", 0), 0);
}

}  // namespace
