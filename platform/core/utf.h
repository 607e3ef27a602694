// Conversions between the device's UTF-16 text and the UTF-8 of files and the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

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
