// The device's built-in libraries: LoadLibraryW finds the card library, and nothing else.
#include <gtest/gtest.h>

#include "platform/process.h"

namespace platform {
namespace {

TEST(DeviceLibraries, TheCardLibraryIsBuiltIn) {
  HMODULE first = LoadLibraryW(u"windows\\pegcards.dll");
  ASSERT_NE(first, nullptr);
  for (const char16_t* name : {u"\\Windows\\PEGCARDS.DLL", u"/windows/pegcards.dll",
                               u"Windows/PegCards.dll", u"\\windows/pegcards.dll"}) {
    EXPECT_EQ(LoadLibraryW(name), first);
  }
  EXPECT_EQ(FreeLibrary(first), TRUE);
  EXPECT_EQ(FreeLibrary(first), TRUE);  // every load is matched by a release
}

TEST(DeviceLibraries, AnyOtherLibraryFails) {
  for (const char16_t* name : {u"pegcards.dll", u"windows\\pegcards.dl", u"windows\\pegcards.dll ",
                               u"\\\\windows\\pegcards.dll", u"windows\\\\pegcards.dll",
                               u"windows\\sub\\pegcards.dll", u"coredll.dll", u""}) {
    EXPECT_EQ(LoadLibraryW(name), nullptr);
  }
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(FreeLibrary(nullptr), FALSE);
  int notALibrary = 0;
  EXPECT_EQ(FreeLibrary(reinterpret_cast<HMODULE>(&notALibrary)), FALSE);
}

}  // namespace
}  // namespace platform
