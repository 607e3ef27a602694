// A picture's pixels, shared between copies until one of them is written (copy on write).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/internal/aligned_pixels.h"

namespace platform {

// Behaves as a PixelVector of its own for every reader and writer, but a copy (and Share)
// only takes another reference to the same memory: the pixels are copied when one holder first
// writes while another still holds them. Every access that can write (the non-const members)
// first makes the memory its own, so no write can reach another holder's picture. Each holder
// is used from one thread at a time, as a picture always was; holders of one memory may live
// on different threads (their counts are atomic).
class SharedPixels {
 public:
  using value_type = uint32_t;
  using iterator = uint32_t*;
  using const_iterator = const uint32_t*;

  SharedPixels() = default;
  explicit SharedPixels(PixelVector&& pixels)
      : block_(pixels.empty() ? nullptr : std::make_shared<PixelVector>(std::move(pixels))) {}

  size_t size() const { return block_ ? block_->size() : 0; }
  bool empty() const { return size() == 0; }
  const uint32_t* data() const { return block_ ? block_->data() : &kNoPixel; }
  const uint32_t& operator[](size_t i) const { return block_->data()[i]; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const uint32_t& front() const { return *data(); }

  // The writers: each makes the memory this holder's own first.
  uint32_t* data() { return Own(); }
  uint32_t& operator[](size_t i) { return Own()[i]; }
  iterator begin() { return Own(); }
  iterator end() { return Own() + size(); }

  // Every pixel set to `fill`, `count` of them; memory still shared is left to the others.
  void assign(size_t count, uint32_t fill) {
    if (block_ && block_.use_count() == 1) {
      std::atomic_thread_fence(std::memory_order_acquire);  // as in Own
      block_->assign(count, fill);
    } else {
      block_ = count == 0 ? nullptr : std::make_shared<PixelVector>(count, fill);
    }
  }
  void swap(SharedPixels& other) noexcept { block_.swap(other.block_); }

  // Takes another reference to `other`'s pixels (no copy) and returns this one's memory
  // when no other holder has it, for reuse; otherwise an empty vector.
  PixelVector Share(const SharedPixels& other) {
    PixelVector old = Release();
    block_ = other.block_;
    return old;
  }
  // Gives up the pixels, leaving this empty: the memory itself when no other holder has it.
  PixelVector Release() {
    PixelVector old;
    if (block_ && block_.use_count() == 1) old = std::move(*block_);
    block_.reset();
    return old;
  }
  // Whether both hold the same memory (so far unwritten since one was copied from the other).
  bool SharesWith(const SharedPixels& other) const {
    return block_ != nullptr && block_ == other.block_;
  }

  operator const PixelVector&() const {  // NOLINT: reads as the vector it stands for
    static const PixelVector kNone;
    return block_ ? *block_ : kNone;
  }
  friend bool operator==(const SharedPixels& a, const SharedPixels& b) {
    return static_cast<const PixelVector&>(a) == static_cast<const PixelVector&>(b);
  }
  friend bool operator==(const SharedPixels& a, const PixelVector& b) {
    return static_cast<const PixelVector&>(a) == b;
  }
  friend bool operator==(const PixelVector& a, const SharedPixels& b) { return b == a; }

 private:
  uint32_t* Own() {
    if (!block_) {
      block_ = std::make_shared<PixelVector>();
    } else if (block_.use_count() != 1) {
      block_ = std::make_shared<PixelVector>(*block_);
    } else {
      // The last other holder may have let go on another thread (a picture cache's copy):
      // its reads come before these writes.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    return block_->data();
  }

  // What an empty picture's rows start at: never read, as an empty picture has no rows.
  static constexpr uint32_t kNoPixel = 0;
  std::shared_ptr<PixelVector> block_;
};

}  // namespace platform
