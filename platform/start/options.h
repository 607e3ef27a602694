// The device's own command-line options: screen size, colour depth, zoom, scaling, seed,
// language and speech.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/internal/backend.h"

namespace platform {

enum class StartAction { Run, Help, Version, Fail };

struct DeviceOptions {
  StartAction action = StartAction::Run;
  ScreenConfig config;
  bool seeded = false;  // --seed was given: the random source starts from `seed`
  uint64_t seed = 0;
  std::string language;                      // --language TAG; empty: the host's language
  SpeechChoice speech = SpeechChoice::Host;  // --speak, --no-speak, or as the host says
  std::vector<std::string> gameArguments;    // everything that is not a device option
  std::string error;                         // what was wrong, for StartAction::Fail
};

inline constexpr int kSmallestScreen = 64;
inline constexpr int kLargestScreen = 4096;
inline constexpr int kLargestZoom = 16;

// Reads the device's options from `arguments` (the command line without the program's name):
// --screen WIDTHxHEIGHT, --depth BITS, --zoom N, --seed N (0 to 2^64 - 1), --language TAG
// (each also as --option=value), --integer-scale, --speak and --no-speak (no value; the last one
// counts), --help or -h, --version. Other arguments, and everything after "--", are left for the
// game. An unknown option starting with "--" is an error, so that a mistyped option is not
// silently ignored.
DeviceOptions ParseDeviceOptions(const std::vector<std::string>& arguments);

// Acts on a parse before anything starts: appends the usage or the version to `out` (exit code
// 0) or the error and a hint to `err` (exit code 2), for the caller to print. Returns -1 when
// the device should start.
int AnswerDeviceOptions(const DeviceOptions& options, const std::string& program, std::string& out,
                        std::string& err);

}  // namespace platform
