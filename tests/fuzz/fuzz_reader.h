// The fuzzers' view of their input: bytes, words and choices read front to back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input read front to back; past its end every byte is 0.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;

  bool Empty() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  uint32_t Dword() {
    const uint32_t low = Word();
    return low | (static_cast<uint32_t>(Word()) << 16);
  }
  template <typename T, size_t N>
  T Pick(const T (&choices)[N]) {
    return choices[Byte() % N];
  }
};

}  // namespace fuzz
