// Module resources: the program's own module, strings, and the menu and dialog templates by id.
#include <gtest/gtest.h>

#include "platform/resources.h"
#include "tests/support/test_resources.h"

namespace {

using namespace test_resources;

// Runs the module resource calls against a table of test strings and templates that Register ties
// to the program's own module. SetUp registers the table and keeps the handle that the tests pass
// on; TearDown registers nullptr for that handle, so the table does not stay in place after a
// test. Strings are read in two ways, copied into a buffer or reached by pointer when the count is
// 0. Templates and blobs go through the chain FindResourceW, LoadResource, LockResource, where a
// null from one step is carried to the next.
class GdiResources : public ::testing::Test {
 protected:
  void SetUp() override { instance_ = Register(); }
  void TearDown() override { platform::RegisterModuleResources(instance_, nullptr); }
  HINSTANCE instance_ = nullptr;
};

// Registering nullptr takes the table away in mid-test, and TearDown then does the same again, so
// removing a table twice has to work.
TEST_F(GdiResources, TheProgramsOwnModuleHasTheTable) {
  EXPECT_EQ(instance_, GetModuleHandleW(nullptr));
  EXPECT_EQ(platform::ModuleResources(instance_), &Table());
  EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
  platform::RegisterModuleResources(instance_, nullptr);
  EXPECT_EQ(platform::ModuleResources(instance_), nullptr);
  // The buffer starts with an x so that the 0 found afterwards proves LoadStringW wrote a
  // terminator even though no table was there.
  WCHAR buffer[8] = {u'x'};
  EXPECT_EQ(LoadStringW(instance_, IDS_TITLE, buffer, 8), 0);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(GdiResources, LoadStringCopiesAndCuts) {
  struct Case {
    UINT id;
    int count;
    const char16_t* expected;
    int length;
  };
  // Count includes the terminator, and the result leaves it out: IDS_LONG with count 10 gives nine
  // units, "The quick", and the null. Lengths are UTF-16 units, so the accented title counts 8,
  // where its UTF-8 form would take 11 bytes.
  const Case cases[] = {
      {IDS_TITLE, 80, u"Dravik", 6},
      {IDS_TITLE, 7, u"Dravik", 6},  // exactly room for the null
      {IDS_TITLE, 6, u"Dravi", 5},   // cut: count - 1 units and the null
      {IDS_TITLE, 1, u"", 0},
      {IDS_LONG, 10, u"The quick", 9},
      {IDS_ACCENTED, 80, u"Caf\u00E9 \u00C6r\u00F8", 8},
      {IDS_EMPTY, 80, u"", 0},
      {9999, 80, u"", 0},  // missing: nothing, an empty string
  };
  for (const Case& c : cases) {
    WCHAR buffer[80];
    // The filler shows both a terminator that was not written and a write beyond the count.
    for (WCHAR& w : buffer) w = u'#';
    EXPECT_EQ(LoadStringW(instance_, c.id, buffer, c.count), c.length) << c.id << "/" << c.count;
    EXPECT_EQ(std::u16string(buffer), std::u16string(c.expected)) << c.id << "/" << c.count;
    // With a count of 80, buffer[c.count] would itself lie outside the array, so the guard unit is
    // checked for smaller counts.
    if (c.count < 80) {
      EXPECT_EQ(buffer[c.count], u'#') << "wrote past count";
    }
  }
  // A negative count and a null buffer both give 0, and the negative one must not even write a
  // terminator.
  WCHAR untouched = u'#';
  EXPECT_EQ(LoadStringW(instance_, IDS_TITLE, &untouched, -1), 0);
  EXPECT_EQ(untouched, u'#');
  EXPECT_EQ(LoadStringW(instance_, IDS_TITLE, nullptr, 10), 0);
  WCHAR buffer[8];
  EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(0x1234), IDS_TITLE, buffer, 8), 0);
}

// With no room given, the caller's slot gets a read-only pointer to the module's own text.
TEST_F(GdiResources, LoadStringWithCountZeroGivesAPointerToTheText) {
  struct Case {
    UINT id;
    const char16_t* expected;  // NULL: missing, the slot is left alone
  };
  const Case cases[] = {{IDS_TITLE, u"Dravik"},
                        {IDS_ACCENTED, u"Caf\u00E9 \u00C6r\u00F8"},
                        {IDS_EMPTY, u""},
                        {9999, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const WCHAR sentinel[] = u"untouched";
    LPCWSTR text = sentinel;
    // With count 0 the buffer argument is taken as the address of a pointer, hence the cast of
    // &text.
    const int length = LoadStringW(instance_, c.id, reinterpret_cast<LPWSTR>(&text), 0);
    if (c.expected == nullptr) {
      EXPECT_EQ(length, 0);
      EXPECT_EQ(text, sentinel);
      continue;
    }
    EXPECT_EQ(length, static_cast<int>(std::u16string(c.expected).size()));
    // The result is 0 for the empty string and for the missing id alike; only the slot tells them
    // apart, changed for IDS_EMPTY and left at the sentinel for 9999.
    ASSERT_NE(text, sentinel);
    EXPECT_EQ(std::u16string(text), std::u16string(c.expected));
    // The module's own copy, not one made for the call.
    WCHAR copy[80];
    LoadStringW(instance_, c.id, copy, 80);
    EXPECT_NE(static_cast<const void*>(text), static_cast<const void*>(copy));
    bool inTable = false;
    // Compares addresses, not contents: an equal string stored elsewhere would not count.
    for (size_t i = 0; i < Table().stringCount; ++i) inTable |= Table().strings[i].text == text;
    EXPECT_TRUE(inTable);
  }
}

TEST_F(GdiResources, FindResourceGivesTheTemplatesAndBlobs) {
  HRSRC dialog = FindResourceW(instance_, MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG);
  ASSERT_NE(dialog, nullptr);
  const auto* about =
      static_cast<const DialogTemplate*>(LockResource(LoadResource(instance_, dialog)));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(std::u16string(about->caption), u"About Dravik");
  EXPECT_EQ(about->itemCount, 6u);
  // Finding the same resource again gives the same handle.
  EXPECT_EQ(FindResourceW(instance_, MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG), dialog);

  HRSRC menu = FindResourceW(instance_, MAKEINTRESOURCEW(IDM_MENU), RT_MENU);
  // The menu handle needs no check of its own, since LoadResource and LockResource both turn null
  // into null and the assertion on bar catches it.
  const auto* bar = static_cast<const MenuTemplate*>(LockResource(LoadResource(instance_, menu)));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->popupCount, 2u);
  EXPECT_EQ(std::u16string(bar->popups[0].title), u"&Game");
  EXPECT_EQ(bar->popups[0].items[2].flags, MF_SEPARATOR);

  HRSRC picture = FindResourceW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24), RT_BITMAP);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance_, picture)));
  ASSERT_NE(bytes, nullptr);
  // BM is the signature of a BMP file, so the blob begins with the file header, whereas a bitmap
  // resource on Win32 starts after it.
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');

  // Missing ids, wrong types, other modules, handles that are not resources.
  EXPECT_EQ(FindResourceW(instance_, MAKEINTRESOURCEW(999), RT_DIALOG), nullptr);
  // Type and id are looked up together: IDD_ABOUT exists as a dialog, yet is not found as a menu
  // or a string.
  EXPECT_EQ(FindResourceW(instance_, MAKEINTRESOURCEW(IDD_ABOUT), RT_MENU), nullptr);
  EXPECT_EQ(FindResourceW(instance_, MAKEINTRESOURCEW(IDD_ABOUT), RT_STRING), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG), nullptr);
  // The address of a local is not null but names no resource, and LoadResource has to answer null
  // for it as well.
  int local = 0;
  EXPECT_EQ(LoadResource(instance_, reinterpret_cast<HRSRC>(&local)), nullptr);
  EXPECT_EQ(LoadResource(instance_, nullptr), nullptr);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

}  // namespace
