// A program that carries resources: its own module finds them with no registration call.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources.h"

namespace {

// Attaches a resource table to the program through a static object, then checks that the program's
// own module finds it. One test reads it directly, the other covers it with a registered table and
// uncovers it again.
const StringResource kStrings[] = {{200, u"Dravik"}, {111, u"Version 1.00"}};
const StringResource kOtherStrings[] = {{200, u"Other"}};
const MenuItemTemplate kItems[] = {{40001, u"&New", MF_STRING}};
const MenuPopupTemplate kPopups[] = {{u"&Game", kItems, 1}};
const MenuTemplate kMenu = {kPopups, 1};
const MenuResource kMenus[] = {{101, &kMenu}};

// Has id 200 but not 111, so a look-up of 111 shows whether the two tables are mixed.
const ResourceTable kOther = {kOtherStrings, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

}  // namespace

// As the game's resource script defines it.
const ResourceTable ProgramResources = {kStrings, 2, nullptr, 0, nullptr, 0, kMenus, 1, nullptr, 0};
// Constructed during static initialisation, so the table is in place before a test runs.
const platform::ProgramResourcesEntry kProgramResourcesEntry(ProgramResources);

namespace {

std::u16string String(HINSTANCE instance, UINT id) {
  WCHAR buffer[64];
  LoadStringW(instance, id, buffer, 64);
  return buffer;
}

TEST(ProgramResources, TheProgramsOwnModuleFindsThemWithoutRegistering) {
  const HINSTANCE own = GetModuleHandleW(nullptr);
  // Compares addresses: the module hands back this very table.
  EXPECT_EQ(platform::ModuleResources(own), &ProgramResources);
  EXPECT_EQ(String(own, 200), u"Dravik");
  EXPECT_EQ(String(own, 111), u"Version 1.00");
  HRSRC menu = FindResourceW(own, MAKEINTRESOURCEW(101), RT_MENU);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(LockResource(LoadResource(own, menu)), &kMenu);
  // Only the program's own module: another instance has nothing.
  const auto other = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x1000000));
  EXPECT_EQ(platform::ModuleResources(other), nullptr);
  EXPECT_EQ(String(other, 200), u"");
}

TEST(ProgramResources, ARegisteredTableReplacesThemUntilItIsRemoved) {
  const HINSTANCE own = GetModuleHandleW(nullptr);
  platform::RegisterModuleResources(own, &kOther);
  EXPECT_EQ(String(own, 200), u"Other");
  EXPECT_EQ(String(own, 111), u"") << "the registered table alone, not a mix";
  // Null removes the registered table and brings the program's own back, so id 200 goes from
  // Dravik to Other to Dravik. Other tests share this module.
  platform::RegisterModuleResources(own, nullptr);
  EXPECT_EQ(String(own, 200), u"Dravik");
}

}  // namespace
