// Pixel memory on 64-byte boundaries: the allocator and vector every picture's pixels live in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace platform {

// Memory for pictures on 64-byte boundaries: this processor's string copy (memcpy, memmove)
// runs several times slower between two pictures whose rows lie 16 bytes apart from such a
// boundary, and plain heap blocks land anywhere from run to run. Rows of the device's screen
// widths are whole multiples of 64 bytes, so whole rows copy at full speed.
template <typename T>
struct AlignedAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};
  AlignedAllocator() = default;
  template <typename U>
  explicit AlignedAllocator(const AlignedAllocator<U>&) {}
  T* allocate(size_t count) {
    return static_cast<T*>(::operator new(count * sizeof(T), kAlignment));
  }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlignment); }
  template <typename U>
  bool operator==(const AlignedAllocator<U>&) const {
    return true;
  }
};

// A picture's pixels.
using PixelVector = std::vector<uint32_t, AlignedAllocator<uint32_t>>;

}  // namespace platform
