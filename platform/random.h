// The device's source of pseudo-random 32-bit values.
#pragma once

#include <cstdint>
#include <functional>

// The next value of the device's generator (seeded from the system's entropy once per run,
// unless SeedRandom chose the seed).
uint32_t Random();

// Replaces the source behind Random, for replaying a known sequence; an empty function
// brings back the device's own generator.
void SetRandomSource(std::function<uint32_t()> source);

namespace platform {

// Restarts the device's own generator from `seed` (the device's --seed option): the same seed
// gives the same sequence of Random() values on every run and every machine.
void SeedRandom(uint64_t seed);

// Fills `seed` from the host system's entropy; false when the system gave none (each host
// has its own).
bool SystemEntropy(uint64_t& seed);

}  // namespace platform
