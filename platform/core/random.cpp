// The device's pseudo-random source: xoshiro256** seeded once per run from the system's entropy,
// or from a seed the device was given.
#include "platform/random.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace platform {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

class Xoshiro256 {
 public:
  // Seeds the four words from the system's entropy; should that ever fail, from the clock
  // and this object's address, spread through SplitMix64 either way.
  Xoshiro256() {
    uint64_t seed = 0;
    if (!SystemEntropy(seed)) {
      seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             reinterpret_cast<uintptr_t>(this);
    }
    Seed(seed);
  }

  // The four words spread from `seed` through SplitMix64: the same seed, the same sequence.
  void Seed(uint64_t seed) {
    for (uint64_t& word : s_) word = SplitMix64(seed);
  }

  uint64_t Next() {
    const uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
  }

 private:
  uint64_t s_[4];
};

struct RandomState {
  std::mutex lock;
  Xoshiro256 generator;
  std::function<uint32_t()> replay;
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace
}  // namespace platform

uint32_t Random() {
  platform::RandomState& state = platform::State();
  std::function<uint32_t()> replay;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.replay) return static_cast<uint32_t>(state.generator.Next() >> 32);
    replay = state.replay;
  }
  // The replay runs outside the lock so that it may itself call SetRandomSource.
  return replay();
}

void platform::SeedRandom(uint64_t seed) {
  platform::RandomState& state = platform::State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.generator.Seed(seed);
}

void SetRandomSource(std::function<uint32_t()> source) {
  platform::RandomState& state = platform::State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.replay = std::move(source);
}
