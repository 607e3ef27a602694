// The device's source of pseudo-random 32-bit values.
#pragma once

#include <cstdint>
#include <functional>

// The next value of the device's generator (seeded from the system's entropy once per run).
uint32_t Random();

// Replaces the source behind Random, for replaying a known sequence; an empty function
// brings back the device's own generator.
void SetRandomSource(std::function<uint32_t()> source);
