// Whole numbers written in decimal digits, as the command line and replay scripts give them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// `text` as a whole number in decimal digits only (no sign, no spaces) from 0 to `largest`;
// nothing when it is not one or is larger.
inline std::optional<uint64_t> ParseDecimal(std::string_view text, uint64_t largest = UINT64_MAX) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    if (digit > largest || value > (largest - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace platform
