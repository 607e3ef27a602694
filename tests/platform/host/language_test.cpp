// The player's language: tags read into language identifiers, gettext's order over the
// environment, and the choice among the languages the program carries.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/host/language.h"

namespace {

using platform::ChooseUILanguage;
using platform::GettextLanguages;
using platform::LanguageFromTag;
using platform::LanguageTag;

TEST(LanguageFromTag, ReadsTheTagsOfEachHost) {
  struct Case {
    const char* tag;
    LANGID language;
  };
  const Case cases[] = {
      {"de", 0x0007},
      {"de_DE.UTF-8", 0x0407},
      {"de_AT.UTF-8@euro", 0x0C07},
      {"de-CH", 0x0007},  // a country without its own sublanguage here: the language
      {"pt-BR", 0x0416},
      {"pt_BR", 0x0416},
      {"pt_PT", 0x0816},
      {"PT-br", 0x0416},
      {"fr_FR", 0x040C},
      {"es-ES", 0x0C0A},
      {"it", 0x0010},
      {"nl_NL", 0x0413},
      {"pl_PL.UTF-8", 0x0415},
      {"ru_RU.KOI8-R", 0x0419},
      {"en_GB", 0x0809},
      {"en", 0x0009},
      {"C", 0x0409},
      {"POSIX", 0x0409},
      {"C.UTF-8", 0x0409},
      {"sr-Latn-RS", 0},  // not a language the device knows
      {"xx", 0},
      {"", 0},
      {"de_1", 0},
      {"-DE", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromTag(c.tag), c.language) << c.tag;
}

// The tag of a language names the help page in it (Dravik.pt-BR.htc), and reads back as the
// same language.
TEST(LanguageTag, NamesTheLanguageAndTheCountryLanguageFromTagReads) {
  struct Case {
    LANGID language;
    const char* tag;
  };
  const Case cases[] = {
      {0x0007, "de"},    {0x0407, "de-DE"}, {0x0C07, "de-AT"}, {0x0416, "pt-BR"},
      {0x0816, "pt-PT"}, {0x0016, "pt"},    {0x040C, "fr-FR"}, {0x0C0A, "es-ES"},
      {0x0010, "it"},    {0x0413, "nl-NL"}, {0x0415, "pl-PL"}, {0x0419, "ru-RU"},
      {0x0409, "en-US"}, {0x0809, "en-GB"}, {0x0009, "en"},
      {0x1007, "de"},  // a country the device has no tag for (Luxembourg): the language alone
      {0x040A, "es"},  // Spain's traditional sort is not the tag es-ES reads into
      {0x0000, ""},    {0x0400, ""},  // neutral
      {0x0411, ""},    // a language the device does not know (Japanese)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageTag(c.language), c.tag) << std::hex << c.language;
    if (*c.tag != '\0' && std::string(c.tag).find('-') != std::string::npos) {
      EXPECT_EQ(LanguageFromTag(c.tag), c.language) << c.tag;
    }
  }
}

TEST(GettextLanguages, FollowsGettextsOrder) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
      {nullptr, nullptr, "fr_FR", "de_DE", {"fr_FR"}},
      {nullptr, "it_IT", "fr_FR", "de_DE", {"it_IT"}},
      {nullptr, "", "", "de_DE", {"de_DE"}},  // empty counts as unset
      {"pl:ru", nullptr, nullptr, "de_DE", {"pl", "ru", "de_DE"}},
      {"pl::ru:", nullptr, nullptr, "de_DE", {"pl", "ru", "de_DE"}},
      {"pl", nullptr, nullptr, "C", {"C"}},  // gettext ignores LANGUAGE in the C locale
      {"pl", nullptr, nullptr, "C.UTF-8", {"C.UTF-8"}},
      {"pl", nullptr, nullptr, nullptr, {}},
      {nullptr, nullptr, nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GettextLanguages(c.language, c.lcAll, c.lcMessages, c.lang), c.tags)
        << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
  }
}

const StringResource kStrings[] = {{1, u"Title"}};
const ResourceTable kNeutral = {kStrings, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
const StringResource kGermanStrings[] = {{1, u"Titel"}};
const ResourceTable kGerman = {kGermanStrings, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
const LanguageResources kLanguages[] = {
    {MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), &kGerman},
    {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), &kGerman},
};

class ChooseLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterModuleResources(kModule, &kNeutral);
    platform::RegisterModuleLanguages(kModule, kLanguages, std::size(kLanguages));
  }
  void TearDown() override {
    platform::RegisterModuleLanguages(kModule, nullptr, 0);
    platform::RegisterModuleResources(kModule, nullptr);
  }
  const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x3000000));
};

TEST_F(ChooseLanguage, TakesTheFirstCarriedLanguageElseEnglishWithOneNotice) {
  struct Case {
    std::vector<std::string> wanted;
    LANGID chosen;
    bool notice;
  };
  const Case cases[] = {
      {{"de_DE.UTF-8"}, 0x0407, false},
      {{"xx", "de"}, 0x0007, false},
      {{"fr_FR", "de_AT"}, 0x0C07, false},
      {{"pt-BR"}, 0x0416, false},
      {{"pt-PT"}, 0x0409, true},  // only Brazilian Portuguese is carried
      {{"en_GB", "de"}, 0x0809, false},
      {{"C"}, 0x0409, false},
      {{"fr"}, 0x0409, true},
      {{"klingon"}, 0x0409, true},
      {{}, 0x0409, false},
  };
  for (const Case& c : cases) {
    std::string notice = "stale";
    EXPECT_EQ(ChooseUILanguage(c.wanted, kModule, &notice), c.chosen)
        << (c.wanted.empty() ? "" : c.wanted.front());
    EXPECT_EQ(!notice.empty(), c.notice) << notice;
    if (c.notice) {
      EXPECT_NE(notice.find(c.wanted.front()), std::string::npos) << notice;
      EXPECT_EQ(notice.find('\n'), std::string::npos) << "one line";
    }
  }
}

}  // namespace
