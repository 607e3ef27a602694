// Resources in several languages: the thread's UI language picks the table, with the fall-back
// from language and country to the language, then to the neutral (English) table.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/resources.h"

namespace {

// Registers small hand-made tables for a module and checks which table answers a look-up as the
// thread's UI language changes. The fixture sets up the neutral table and three language tables
// under one handle and takes them away after each test. The tests then read strings, menus and
// dialogs through the Win32 calls. Registrations and the user's language outlive a test unless
// undone, so each change is put back. The last test works on the program's own module, whose
// languages come from a function.
constexpr UINT IDS_TITLE = 1;
constexpr UINT IDS_ONLY_ENGLISH = 2;
constexpr UINT IDD_ABOUT = 10;
constexpr UINT IDR_MENU = 20;

// Only this table has IDS_ONLY_ENGLISH, so finding it under another language proves the fall-back
// works string by string.
const StringResource kEnglish[] = {{IDS_TITLE, u"Colour"}, {IDS_ONLY_ENGLISH, u"English"}};
const StringResource kGerman[] = {{IDS_TITLE, u"Farbe"}};
const StringResource kPortuguese[] = {{IDS_TITLE, u"Cor (pt)"}};
const StringResource kBrazilian[] = {{IDS_TITLE, u"Cor (pt-BR)"}};

const MenuItemTemplate kItems[] = {{100, u"&New", MF_STRING}};
const MenuPopupTemplate kPopups[] = {{u"&Game", kItems, 1}};
const MenuTemplate kMenu = {kPopups, 1};
const MenuResource kMenus[] = {{IDR_MENU, &kMenu}};
const MenuItemTemplate kGermanItems[] = {{100, u"&Neu", MF_STRING}};
const MenuPopupTemplate kGermanPopups[] = {{u"&Spiel", kGermanItems, 1}};
const MenuTemplate kGermanMenu = {kGermanPopups, 1};
const MenuResource kGermanMenus[] = {{IDR_MENU, &kGermanMenu}};

// The tests compare template addresses, so it matters which object is found, not what it holds.
const DialogTemplate kAbout = {0, 0, 0, 0, 100, 50, u"About", nullptr, 8, nullptr, 0};
const DialogResource kDialogs[] = {{IDD_ABOUT, &kAbout}};
const DialogTemplate kBrazilianAbout = {0, 0, 0, 0, 120, 50, u"Sobre", nullptr, 8, nullptr, 0};
const DialogResource kBrazilianDialogs[] = {{IDD_ABOUT, &kBrazilianAbout}};

// Each array is followed by its length, written by hand: two strings, one menu, one dialog. A
// length must change with its array.
const ResourceTable kNeutralTable = {kEnglish, 2, nullptr, 0, nullptr, 0, kMenus, 1, kDialogs, 1};
// German has strings and a menu but no dialog, so a German dialog look-up has to fall back.
const ResourceTable kGermanTable = {kGerman,      1, nullptr, 0, nullptr, 0,
                                    kGermanMenus, 1, nullptr, 0};
const ResourceTable kPortugueseTable = {kPortuguese, 1,       nullptr, 0,       nullptr,
                                        0,           nullptr, 0,       nullptr, 0};
// Brazilian has a dialog but no menu, and Portuguese has no menu either, so that look-up passes
// both and ends at the neutral table.
const ResourceTable kBrazilianTable = {kBrazilian, 1, nullptr,           0, nullptr, 0,
                                       nullptr,    0, kBrazilianDialogs, 1};

// The sublanguage sits above the low ten bits, so these rows are 0x0007, 0x0016 and 0x0416.
// English has no row because the neutral table serves it.
const LanguageResources kLanguages[] = {
    {MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), &kGermanTable},
    {MAKELANGID(LANG_PORTUGUESE, SUBLANG_NEUTRAL), &kPortugueseTable},
    {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), &kBrazilianTable},
};

// An invented handle that serves only as the key for the registrations; no module is loaded there.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x2000000));

std::u16string String(UINT id) {
  WCHAR buffer[64];
  LoadStringW(kModule, id, buffer, 64);
  return buffer;
}

// LANG_NEUTRAL as the language means the thread's own choice. The result is the registered
// template itself, or null when no table has the id.
const void* Found(LPCWSTR type, UINT id, WORD language) {
  HRSRC found = FindResourceExW(kModule, type, MAKEINTRESOURCEW(id), language);
  return found != nullptr ? LockResource(LoadResource(kModule, found)) : nullptr;
}

class ModuleLanguages : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterModuleResources(kModule, &kNeutralTable);
    platform::RegisterModuleLanguages(kModule, kLanguages, std::size(kLanguages));
  }
  // Language 0 drops the thread's choice, so the next test starts from the user's language again.
  void TearDown() override {
    SetThreadUILanguage(0);
    platform::RegisterModuleLanguages(kModule, nullptr, 0);
    platform::RegisterModuleResources(kModule, nullptr);
  }
};

// For example, Spanish modern is 3 shifted left by 10, or 0x0C00, joined with 0x0A to give 0x0C0A.
// The last two checks split it again.
TEST(LanguageIds, HaveThePlatformsValues) {
  EXPECT_EQ(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0x0409);
  EXPECT_EQ(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 0x0407);
  EXPECT_EQ(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), 0x040C);
  EXPECT_EQ(MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), 0x0C0A);
  EXPECT_EQ(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), 0x0410);
  EXPECT_EQ(MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH), 0x0413);
  EXPECT_EQ(MAKELANGID(LANG_POLISH, SUBLANG_POLISH_POLAND), 0x0415);
  EXPECT_EQ(MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), 0x0416);
  EXPECT_EQ(MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE), 0x0816);
  EXPECT_EQ(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), 0x0419);
  EXPECT_EQ(PRIMARYLANGID(0x0C0A), LANG_SPANISH);
  EXPECT_EQ(SUBLANGID(0x0C0A), SUBLANG_SPANISH_MODERN);
}

TEST_F(ModuleLanguages, TheThreadsLanguagePicksTheStringWithTheFallBackOrder) {
  struct Case {
    LANGID language;
    const char16_t* title;
    LANGID carried;  // what ModuleLanguageFor reports
  };
  // Portuguese of Portugal, 0x0816, has no row of its own and drops to 0x0016. French, 0x040C,
  // finds neither itself nor 0x000C, so 0 is reported and the neutral table answers.
  const Case cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), u"Colour", 0},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), u"Farbe", 0x0007},  // de-DE: the language
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), u"Farbe", 0x0007},
      {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), u"Cor (pt-BR)", 0x0416},
      {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE), u"Cor (pt)", 0x0016},
      {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), u"Colour", 0},  // not carried: English
  };
  for (const Case& c : cases) {
    // The call returns the language now in force, not the previous one.
    EXPECT_EQ(SetThreadUILanguage(c.language), c.language);
    EXPECT_EQ(GetThreadUILanguage(), c.language);
    EXPECT_EQ(String(IDS_TITLE), c.title) << std::hex << c.language;
    // A string the language lacks comes from the neutral table.
    EXPECT_EQ(String(IDS_ONLY_ENGLISH), u"English") << std::hex << c.language;
    EXPECT_EQ(platform::ModuleLanguageFor(kModule, c.language), c.carried)
        << std::hex << c.language;
  }
}

TEST_F(ModuleLanguages, MenusAndDialogsFollowTheLanguageEachOnItsOwn) {
  SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_EQ(Found(RT_MENU, IDR_MENU, LANG_NEUTRAL), &kGermanMenu);
  EXPECT_EQ(Found(RT_DIALOG, IDD_ABOUT, LANG_NEUTRAL), &kAbout) << "German has none of its own";
  // FindResourceW takes the name before the type, the reverse of FindResourceExW in the helper
  // above.
  HRSRC menu = FindResourceW(kModule, MAKEINTRESOURCEW(IDR_MENU), RT_MENU);
  EXPECT_EQ(LockResource(LoadResource(kModule, menu)), &kGermanMenu);
  SetThreadUILanguage(MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN));
  EXPECT_EQ(Found(RT_DIALOG, IDD_ABOUT, LANG_NEUTRAL), &kBrazilianAbout);
  EXPECT_EQ(Found(RT_MENU, IDR_MENU, LANG_NEUTRAL), &kMenu);
  // An explicit language, whatever the thread's.
  EXPECT_EQ(Found(RT_MENU, IDR_MENU, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), &kGermanMenu);
  // The thread is still on Brazilian here, so getting the neutral dialog shows that an explicit
  // language falls back past the thread's choice.
  EXPECT_EQ(Found(RT_DIALOG, IDD_ABOUT, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), &kAbout);
  EXPECT_EQ(Found(RT_DIALOG, 99, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), nullptr);
}

TEST_F(ModuleLanguages, EachThreadHasItsOwnLanguageStartingFromTheUsers) {
  // Kept to be restored at the end, because this default is shared by all threads.
  const LANGID user = GetUserDefaultUILanguage();
  platform::SetUserDefaultUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_EQ(String(IDS_TITLE), u"Farbe") << "the thread follows the user";
  SetThreadUILanguage(MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE));
  std::u16string other;
  // The new thread has made no choice, so it gets the user's German and not its creator's
  // Portuguese. The join finishes the write before the string is read.
  std::thread([&] { other = String(IDS_TITLE); }).join();
  EXPECT_EQ(other, u"Farbe");
  EXPECT_EQ(String(IDS_TITLE), u"Cor (pt)");
  EXPECT_EQ(SetThreadUILanguage(0), MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  platform::SetUserDefaultUILanguage(user);
  // Expects a starting user language that the tables don't carry.
  EXPECT_EQ(String(IDS_TITLE), u"Colour");
}

TEST_F(ModuleLanguages, RemovingTheLanguagesLeavesEnglish) {
  SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  platform::RegisterModuleLanguages(kModule, nullptr, 0);
  EXPECT_EQ(String(IDS_TITLE), u"Colour");
  // The thread is still set to German; only the rows are gone, so 0 is reported.
  EXPECT_EQ(platform::ModuleLanguageFor(kModule, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), 0);
}

// The program's languages are made when the device first looks one up, not as the program
// starts: made at the start, they could copy an English table whose other files had not been
// initialised yet (the Windows build's dialogs stayed English so).
int programRowsAsked = 0;
// Counts its calls, so the test can tell when and how often the rows are fetched.
const LanguageResources* ProgramRows(size_t* count) {
  ++programRowsAsked;
  *count = std::size(kLanguages);
  return kLanguages;
}

TEST(ProgramLanguages, AreAskedForAtTheFirstLookUpAndOnlyOnce) {
  // Making the entry must only note the function; the count stays 0 until the first look-up.
  const platform::ProgramLanguagesEntry entry(&ProgramRows);
  EXPECT_EQ(programRowsAsked, 0);
  const HINSTANCE program = GetModuleHandleW(nullptr);
  platform::RegisterModuleResources(program, &kNeutralTable);
  SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  WCHAR buffer[64];
  ASSERT_GT(LoadStringW(program, IDS_TITLE, buffer, 64), 0);
  EXPECT_EQ(std::u16string(buffer), u"Farbe");
  EXPECT_EQ(programRowsAsked, 1);
  SetThreadUILanguage(MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN));
  HRSRC about = FindResourceW(program, MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG);
  EXPECT_EQ(LockResource(LoadResource(program, about)), &kBrazilianAbout);
  // Another language and another resource type are served from the rows already fetched.
  EXPECT_EQ(programRowsAsked, 1);
  SetThreadUILanguage(0);
  platform::RegisterModuleResources(program, nullptr);
}

}  // namespace
