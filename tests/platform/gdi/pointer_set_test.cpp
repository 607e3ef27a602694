// The set of live handles: whatever the order of adding and taking out, it holds exactly what
// a plain set would, through its growth and the moves its removals make.
#include "platform/gdi/pointer_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

using platform::gdi::PointerSet;

// Pointers as allocations give them: 16 bytes apart and more, so their low bits say nothing.
const void* Handle(uintptr_t n) { return reinterpret_cast<const void*>(0x10000 + n * 16); }

void ExpectSame(const PointerSet& set, const std::set<const void*>& oracle, uintptr_t range) {
  ASSERT_EQ(set.Size(), oracle.size());
  for (uintptr_t n = 0; n < range; ++n) {
    ASSERT_EQ(set.Contains(Handle(n)), oracle.count(Handle(n)) == 1) << n;
  }
}

TEST(PointerSet, HoldsWhatAPlainSetHoldsThroughRandomAddsAndRemovals) {
  struct Case {
    const char* what;
    uintptr_t range;  // handles drawn from this many
    int steps;
    int addPercent;
  };
  const Case cases[] = {
      {"a few handles, mostly added", 40, 2000, 70},
      {"many handles, the set growing", 5000, 20000, 80},
      {"many handles, adds and removals even", 3000, 30000, 50},
      {"mostly removals after growth", 2000, 20000, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937 random(12345);
    PointerSet set;
    std::set<const void*> oracle;
    for (int step = 0; step < c.steps; ++step) {
      const void* p = Handle(random() % c.range);
      if (static_cast<int>(random() % 100) < c.addPercent) {
        EXPECT_EQ(set.Insert(p), oracle.insert(p).second);
      } else {
        EXPECT_EQ(set.Erase(p), oracle.erase(p) == 1);
      }
      if (step % 997 == 0) ExpectSame(set, oracle, c.range);
    }
    ExpectSame(set, oracle, c.range);
  }
}

TEST(PointerSet, NullIsNeverHeldAndAnEmptySetHoldsNothing) {
  PointerSet set;
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_FALSE(set.Contains(Handle(1)));
  EXPECT_FALSE(set.Erase(Handle(1)));
  EXPECT_FALSE(set.Insert(nullptr));
  EXPECT_TRUE(set.Insert(Handle(1)));
  EXPECT_FALSE(set.Insert(Handle(1)));
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_TRUE(set.Erase(Handle(1)));
  EXPECT_EQ(set.Size(), 0u);
}

}  // namespace
