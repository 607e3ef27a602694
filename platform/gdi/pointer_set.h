// A set of live handles (non-null pointers): open addressing in a power-of-two table, looked up
// with a multiply and a shift, as each drawing call looks its handles up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

class PointerSet {
 public:
  // Whether `p` is in the set.
  bool Contains(const void* p) const {
    if (p == nullptr || slots_.empty()) return false;
    for (size_t i = Home(p);; i = Next(i)) {
      if (slots_[i] == p) return true;
      if (slots_[i] == nullptr) return false;
    }
  }

  // Adds `p` (not null); false when it was there already.
  bool Insert(const void* p) {
    if (p == nullptr) return false;
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t i = Home(p);
    for (; slots_[i] != nullptr; i = Next(i)) {
      if (slots_[i] == p) return false;
    }
    slots_[i] = p;
    ++count_;
    return true;
  }

  // Takes `p` out; false when it was not there.
  bool Erase(const void* p) {
    if (p == nullptr || slots_.empty()) return false;
    size_t i = Home(p);
    while (slots_[i] != p) {
      if (slots_[i] == nullptr) return false;
      i = Next(i);
    }
    // Later entries of the same run move back into the hole when their home allows it, so a
    // look-up never stops early at an empty slot.
    for (size_t j = Next(i);; j = Next(j)) {
      if (slots_[j] == nullptr) break;
      const size_t home = Home(slots_[j]);
      // `home` lies cyclically in (i, j]: the entry must stay where it is.
      const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = nullptr;
    --count_;
    return true;
  }

  size_t Size() const { return count_; }

 private:
  size_t Home(const void* p) const {
    // Fibonacci hashing: the multiply spreads the pointer's bits, the top ones pick the slot.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Grow() {
    const size_t size = slots_.empty() ? 16 : slots_.size() * 2;
    std::vector<const void*> old(size, nullptr);
    old.swap(slots_);
    shift_ = 64;
    for (size_t s = size; s > 1; s >>= 1) --shift_;
    count_ = 0;
    for (const void* p : old) {
      if (p != nullptr) Insert(p);
    }
  }

  std::vector<const void*> slots_;
  size_t count_ = 0;
  unsigned shift_ = 64;
};

}  // namespace platform::gdi
