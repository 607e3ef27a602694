// The device's random source: its own generator, and a replayed sequence in its place.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random.h"

namespace {

TEST(RandomTest, ReplayedSequenceComesBackInOrderUntilTheGeneratorIsRestored) {
  const std::vector<uint32_t> sequence = {7, 0, 0xFFFFFFFFu, 42};
  size_t next = 0;
  SetRandomSource([&] { return sequence[next++ % sequence.size()]; });
  std::vector<uint32_t> drawn;
  for (size_t i = 0; i < 8; ++i) drawn.push_back(Random());
  EXPECT_EQ(drawn, (std::vector<uint32_t>{7, 0, 0xFFFFFFFFu, 42, 7, 0, 0xFFFFFFFFu, 42}));

  SetRandomSource({});
  std::set<uint32_t> distinct;
  for (int i = 0; i < 64; ++i) distinct.insert(Random());
  EXPECT_EQ(next, 8u) << "the replay is no longer asked";
  EXPECT_GT(distinct.size(), 60u);
}

TEST(RandomTest, OwnGeneratorSetsEveryBitBothWays) {
  SetRandomSource({});
  uint32_t seenOne = 0;
  uint32_t seenZero = 0;
  int lowBitOnes = 0;
  constexpr int kDraws = 4096;
  for (int i = 0; i < kDraws; ++i) {
    const uint32_t value = Random();
    seenOne |= value;
    seenZero |= ~value;
    lowBitOnes += static_cast<int>(value & 1);
  }
  EXPECT_EQ(seenOne, 0xFFFFFFFFu);
  EXPECT_EQ(seenZero, 0xFFFFFFFFu);
  // The game takes values modulo small numbers: the low bit must be fair (many sigmas of room).
  EXPECT_GT(lowBitOnes, kDraws / 2 - 300);
  EXPECT_LT(lowBitOnes, kDraws / 2 + 300);
}

}  // namespace
