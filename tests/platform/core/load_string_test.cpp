// LoadStringW where the rules alone are linked: no string until the window system's resources
// install their loader, and then each call reaches it with its own arguments.
#include <gtest/gtest.h>

#include "platform/resources.h"

namespace {

// Checks LoadStringW with and without a loader given to SetStringLoader: without one it returns 0
// and empties the buffer, with one it passes its arguments on. RecordingLoader keeps what it
// receives in lastCall for the test to compare. The test that installs it takes it out again, so
// later calls find no loader.
struct Call {
  HINSTANCE instance = nullptr;
  UINT id = 0;
  LPWSTR buffer = nullptr;
  int count = -1;
};
Call lastCall;

int RecordingLoader(HINSTANCE instance, UINT id, LPWSTR buffer, int count) {
  lastCall = Call{instance, id, buffer, count};
  buffer[0] = u'x';
  buffer[1] = 0;
  return 1;
}

TEST(LoadString, WithoutResourcesThereIsNoStringAndTheBufferIsLeftEmpty) {
  WCHAR text[8] = {u'o', u'l', u'd', 0};
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 247, text, 8), 0);
  EXPECT_EQ(text[0], 0);
  LPWSTR slot = nullptr;
  // With a count of 0, LoadStringW takes the buffer as room for a pointer to the string, hence the
  // cast; without a string the slot stays null.
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 247, reinterpret_cast<LPWSTR>(&slot), 0), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 247, nullptr, 8), 0);
}

TEST(LoadString, AnInstalledLoaderTakesEveryArgument) {
  platform::SetStringLoader(&RecordingLoader);
  WCHAR text[4] = {};
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 250, text, 4), 1);
  EXPECT_EQ(lastCall.instance, GetModuleHandleW(nullptr));
  EXPECT_EQ(lastCall.id, 250u);
  EXPECT_EQ(lastCall.buffer, text);
  EXPECT_EQ(lastCall.count, 4);
  EXPECT_EQ(text[0], u'x');
  platform::SetStringLoader(nullptr);
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 250, text, 4), 0);
}

TEST(LoadString, OnlyTheProgramsOwnModuleHasAHandleByNull) {
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
}

}  // namespace
