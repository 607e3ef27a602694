// Cutting device text to a length without splitting a character.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/utf.h"

namespace {

TEST(Utf, TextIsCutToALengthButNeverInsideAPair) {
  struct Case {
    const char* what;
    std::u16string text;
    size_t count;
    size_t expected;
  };
  const Case cases[] = {
      {"shorter than the text", u"abcdef", 3, 3},
      {"longer than the text", u"abc", 10, 3},
      {"nothing", u"abc", 0, 0},
      {"a pair ends just before the cut", u"a\U0001F600b", 3, 3},
      {"the cut falls inside a pair", u"a\U0001F600b", 2, 1},
      {"the cut falls at the very end of a pair", u"a\U0001F600", 3, 3},
      // Unpaired halves are no pair: the cut keeps every character before them.
      {"a lone second half after the cut", std::u16string(u"ab") + char16_t(0xDC00), 2, 2},
      {"a lone first half before the cut", std::u16string(u"a") + char16_t(0xD800) + u"b", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::CutLength(c.text, c.count), c.expected) << c.what;
  }
}

}  // namespace
