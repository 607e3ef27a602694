// wsprintfW and the lstr* helpers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/strings.h"

namespace {

// Checks the formatting and string helpers by comparing their output with exact expected text. The
// formatting tests mostly go through this function, which passes its arguments on as a va_list and
// also confirms on each call that the returned length is the position of the first null. Arguments
// follow the variadic rules, so their types must suit the format string.
std::u16string Format(const char16_t* format, ...) {
  WCHAR buffer[1100];
  // With no null in the buffer beforehand, the checks below depend on the call writing its own
  // terminator.
  for (WCHAR& w : buffer) w = u'#';
  va_list args;
  va_start(args, format);
  const int length = wvsprintfW(buffer, format, args);
  va_end(args);
  EXPECT_EQ(buffer[length], 0);
  EXPECT_EQ(length, static_cast<int>(std::u16string(buffer).size()));
  return std::u16string(buffer);
}

TEST(GdiStrings, WsprintfFormats) {
  const WCHAR name[] = u"Ada";
  EXPECT_EQ(Format(u"Score : %i", 1234), u"Score : 1234");
  EXPECT_EQ(Format(u"%d", -56), u"-56");
  // The lowest int has no positive counterpart in 32 bits, so simply negating it before printing
  // the digits would overflow.
  EXPECT_EQ(Format(u"%i", INT_MIN), u"-2147483648");
  EXPECT_EQ(Format(u"%i", INT_MAX), u"2147483647");
  EXPECT_EQ(Format(u"%u", 4294967295u), u"4294967295");
  EXPECT_EQ(Format(u"%x %X", 0xBEEFu, 0xBEEFu), u"beef BEEF");
  EXPECT_EQ(Format(u"%#x", 255u), u"0xff");
  EXPECT_EQ(Format(u"%s!", name), u"Ada!");
  EXPECT_EQ(Format(u"%s", static_cast<const WCHAR*>(nullptr)), u"(null)");
  EXPECT_EQ(Format(u"%hs", "narrow"), u"narrow");
  EXPECT_EQ(Format(u"%c%c", u'O', static_cast<WCHAR>(0x00E9)), u"O\u00E9");
  EXPECT_EQ(Format(u"100%%"), u"100%");
  EXPECT_EQ(Format(u"[%5i]", 42), u"[   42]");
  EXPECT_EQ(Format(u"[%-5i]", 42), u"[42   ]");
  // Zeros go between the sign and the digits: a width of 5 leaves four places after the minus,
  // giving -0042.
  EXPECT_EQ(Format(u"[%05i]", -42), u"[-0042]");
  EXPECT_EQ(Format(u"[%-05i]", 42), u"[42   ]");  // left alignment pads with spaces
  EXPECT_EQ(Format(u"[%.3i]", 7), u"[007]");
  EXPECT_EQ(Format(u"[%8s]", name), u"[     Ada]");
  EXPECT_EQ(Format(u"[%-8s]", name), u"[Ada     ]");
  EXPECT_EQ(Format(u"[%.2s]", name), u"[Ad]");
  EXPECT_EQ(Format(u"[%3c]", u'x'), u"[  x]");
  // The arguments are int and unsigned, so both conversions must read 32 bits even where the
  // platform's own long is wider.
  EXPECT_EQ(Format(u"%ld/%lu", -1, 1u), u"-1/1");
  EXPECT_EQ(Format(u"%2i", 12345), u"12345");  // a width never cuts
  EXPECT_EQ(Format(u"%q"), u"q");              // unknown conversions print themselves
  EXPECT_EQ(Format(u"end%"), u"end");
  EXPECT_EQ(Format(u"%i %s %i", 1, u"two", 3), u"1 two 3");
}

// A precision bounds the read: a field without its null (a damaged saved name) is read no
// further than the precision, so the sanitizer build sees no read past this allocation.
TEST(GdiStrings, WsprintfPrecisionReadsNoFurther) {
  // Exactly three units with no room for a null, so looking for the end of the string before
  // applying the precision would read past the block.
  auto field = std::make_unique<WCHAR[]>(3);
  field[0] = u'A';
  field[1] = u'd';
  field[2] = u'a';
  EXPECT_EQ(Format(u"[%.3s]", field.get()), u"[Ada]");
  EXPECT_EQ(Format(u"[%.0s]", field.get()), u"[]");
}

TEST(GdiStrings, WsprintfStopsAt1024Units) {
  std::u16string longText(2000, u'a');
  const std::u16string out = Format(u"%s", longText.c_str());
  // The limit of 1024 units includes the null, which leaves 1023 for text.
  EXPECT_EQ(out.size(), 1023u);
  const std::u16string padded = Format(u"%3000i", 5);
  EXPECT_EQ(padded.size(), 1023u);
  EXPECT_EQ(padded.back(), u' ');  // cut before the digit: the desktop's limit, not ours
  // Exactly enough for three letters and the null. The call is not told the size, so the caller
  // must provide the room.
  WCHAR small[4];
  EXPECT_EQ(wsprintfW(small, u"%s", u"abc"), 3);
  EXPECT_EQ(std::u16string(small), u"abc");
  EXPECT_EQ(wsprintfW(nullptr, u"x"), 0);
}

TEST(GdiStrings, LstrHelpers) {
  EXPECT_EQ(lstrlenW(u"Dravik"), 6);
  EXPECT_EQ(lstrlenW(nullptr), 0);
  WCHAR buffer[16];
  EXPECT_EQ(lstrcpyW(buffer, u"board"), buffer);
  EXPECT_EQ(std::u16string(buffer), u"board");
  lstrcatW(buffer, u" 9x9");
  EXPECT_EQ(std::u16string(buffer), u"board 9x9");
  for (WCHAR& w : buffer) w = u'#';
  // The count includes the null: 4 gives three letters and a null at index 3, and index 4 keeps
  // its fill.
  lstrcpynW(buffer, u"abcdef", 4);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(buffer[4], u'#');
  buffer[0] = u'#';
  // A count of 0 leaves no room even for the null, so nothing is written.
  lstrcpynW(buffer, u"abc", 0);
  EXPECT_EQ(buffer[0], u'#');
  lstrcpynW(buffer, u"abc", 1);
  EXPECT_EQ(buffer[0], 0);

  EXPECT_EQ(lstrcmpW(u"abc", u"abc"), 0);
  EXPECT_LT(lstrcmpW(u"abc", u"abd"), 0);
  EXPECT_GT(lstrcmpW(u"abcd", u"abc"), 0);
  // A null pointer compares as an empty string: below any text, and equal to an empty one.
  EXPECT_LT(lstrcmpW(nullptr, u"a"), 0);
  EXPECT_EQ(lstrcmpW(nullptr, u""), 0);
  EXPECT_NE(lstrcmpW(u"Dravik", u"dravik"), 0);
  EXPECT_EQ(lstrcmpiW(u"Dravik", u"dRAVIK"), 0);
  EXPECT_EQ(lstrcmpiW(u"\u00C9T\u00C9", u"\u00E9t\u00E9"), 0);
  // By plain code unit 'a' (97) would follow 'B' (66); ignoring case puts apple first.
  EXPECT_LT(lstrcmpiW(u"apple", u"Banana"), 0);
}

}  // namespace
