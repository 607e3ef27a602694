// The device's MessageBoxW: the installed box, or a line on standard error with the first button.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/message_box.h"

namespace {

// Checks both ways MessageBoxW answers: through the installed handler, or by writing caption and
// text to standard error and returning the type's first button. RecordingBox keeps its arguments
// in seen. Each test sets the handler it needs first, so their order does not matter.
struct Seen {
  HWND owner = nullptr;
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
};
Seen seen;

int RecordingBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  seen = {owner, text, caption, type};
  // Not the first button of MB_YESNO: without the handler the answer would be IDYES.
  return IDNO;
}

TEST(MessageBoxTest, WithoutAWindowSystemTheBoxGoesToStandardErrorWithItsFirstButton) {
  platform::SetMessageBoxHandler(nullptr);
  const std::vector<std::tuple<UINT, int>> cases = {{MB_OK, IDOK},
                                                    {MB_OK | MB_ICONERROR, IDOK},
                                                    {MB_OKCANCEL, IDOK},
                                                    {MB_YESNO | MB_ICONQUESTION, IDYES}};
  for (const auto& [type, answer] : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, u"Unable to create menu bar", u"ERROR", type), answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Unable to create menu bar\n");
  }
  testing::internal::CaptureStderr();
  // The null caption leaves nothing before the colon. U+1F3B2 is two UTF-16 units, which must be
  // joined into the four UTF-8 bytes F0 9F 8E B2.
  MessageBoxW(nullptr, u"Zo\u00eb \U0001F3B2", nullptr, MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), ": Zo\xC3\xAB \xF0\x9F\x8E\xB2\n");
}

TEST(MessageBoxTest, InstalledBoxGetsTheCallAndGivesTheAnswer) {
  platform::SetMessageBoxHandler(RecordingBox);
  HWND owner = reinterpret_cast<HWND>(uintptr_t{0x40});
  EXPECT_EQ(MessageBoxW(owner, u"Reset high scores?", u"Dravik", MB_YESNO), IDNO);
  platform::SetMessageBoxHandler(nullptr);
  EXPECT_EQ(seen.owner, owner);
  EXPECT_EQ(seen.text, u"Reset high scores?");
  EXPECT_EQ(seen.caption, u"Dravik");
  EXPECT_EQ(seen.type, MB_YESNO);
}

}  // namespace
