// Conversions between the device's UTF-16 text and the UTF-8 of files and the terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The two halves of a surrogate pair.
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The first `count` units of `text` (at most its length), one fewer when cutting there would
// leave the first half of a pair without its second: text is never cut inside a character.
constexpr size_t CutLength(std::u16string_view text, size_t count) {
  size_t n = count < text.size() ? count : text.size();
  if (n > 0 && n < text.size() && IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n])) --n;
  return n;
}

// The UTF-8 form of `text`; nullopt when `text` holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

// The UTF-8 form of `text` with every unpaired surrogate shown as U+FFFD (for messages).
std::string Utf16ToUtf8Lossy(std::u16string_view text);

// The UTF-16 form of `text`; nullopt when `text` is not well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// The null-terminated device string at `text` as a view; an empty view for a null pointer.
std::u16string_view DeviceString(const char16_t* text);

}  // namespace platform
