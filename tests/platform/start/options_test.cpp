// The device's own command-line options: good lines, mistakes, --help and --version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/start/options.h"

namespace platform {
namespace {

// Checks how the device's options are split from the game's arguments, which values they accept
// and what the user is told. ParseDeviceOptions reads the arguments from left to right and returns
// an action together with the settings, the arguments left for the game and any error.
// AnswerDeviceOptions turns an action other than Run into an exit code and text for standard
// output or standard error. The tables pair argument lists with the expected settings or with part
// of the message. One test leaves the command line aside and checks the random values that a seed
// leads to.
struct GoodLine {
  std::vector<std::string> arguments;
  int32_t width, height, bits, zoom;
  std::vector<std::string> gameArguments;
  bool integerScale = false;
};

TEST(DeviceOptions, GoodLinesSetTheDeviceAndLeaveTheRestForTheGame) {
  // A zoom of 0 means that none was given; as a typed value it is refused further down. Device
  // options are also picked out after a game argument, so "game --depth 8 file.txt" leaves "game"
  // and "file.txt". A lone "--" ends the device's options and is itself dropped, so what follows
  // reaches the game even if it looks like an option. An unknown option with one dash, such as
  // "-x", goes to the game, while one with two dashes is an error.
  const GoodLine lines[] = {
      {{}, 640, 480, 16, 0, {}},
      {{"--screen", "240x320"}, 240, 320, 16, 0, {}},
      {{"--screen=320x240", "--depth", "2", "--zoom", "3"}, 320, 240, 2, 3, {}},
      {{"--depth=1"}, 640, 480, 1, 0, {}},
      {{"--depth", "32", "--zoom=16"}, 640, 480, 32, 16, {}},
      {{"--depth", "016"}, 640, 480, 16, 0, {}},
      {{"--screen", "64x4096"}, 64, 4096, 16, 0, {}},
      {{"--zoom", "1", "--zoom", "2"}, 640, 480, 16, 2, {}},  // the last one counts
      {{"game", "--depth", "8", "file.txt"}, 640, 480, 8, 0, {"game", "file.txt"}},
      {{"-x", "--depth", "24"}, 640, 480, 24, 0, {"-x"}},
      {{"--depth", "4", "--", "--screen", "bad"}, 640, 480, 4, 0, {"--screen", "bad"}},
      {{"--integer-scale"}, 640, 480, 16, 0, {}, true},
      {{"--zoom", "2", "--integer-scale", "x"}, 640, 480, 16, 2, {"x"}, true},
      {{"--", "--integer-scale"}, 640, 480, 16, 0, {"--integer-scale"}, false},
  };
  for (const GoodLine& line : lines) {
    DeviceOptions options = ParseDeviceOptions(line.arguments);
    SCOPED_TRACE(::testing::PrintToString(line.arguments));
    // The settings are compared only after a successful parse; otherwise the test stops and shows
    // the parser's error.
    ASSERT_EQ(options.action, StartAction::Run) << options.error;
    EXPECT_EQ(options.config.screenWidth, line.width);
    EXPECT_EQ(options.config.screenHeight, line.height);
    EXPECT_EQ(options.config.bitsPerPixel, line.bits);
    EXPECT_EQ(options.config.zoom, line.zoom);
    EXPECT_EQ(options.config.integerScale, line.integerScale);
    EXPECT_EQ(options.gameArguments, line.gameArguments);
  }
}

struct BadLine {
  std::vector<std::string> arguments;
  std::string message;  // part of what stderr says
};

// Speech has three states, not two: with neither option the choice is Host, which differs from an
// explicit Off. After "--" the word "--speak" belongs to the game and leaves the choice at Host.
TEST(DeviceOptions, SpeakAndNoSpeakChooseSpeechTheLastOneCounting) {
  const struct {
    std::vector<std::string> arguments;
    SpeechChoice speech;
    std::vector<std::string> game;
  } lines[] = {
      {{}, SpeechChoice::Host, {}},
      {{"--speak"}, SpeechChoice::On, {}},
      {{"--no-speak"}, SpeechChoice::Off, {}},
      {{"--speak", "--no-speak"}, SpeechChoice::Off, {}},
      {{"--no-speak", "x", "--speak"}, SpeechChoice::On, {"x"}},
      {{"--", "--speak"}, SpeechChoice::Host, {"--speak"}},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(::testing::PrintToString(line.arguments));
    const DeviceOptions options = ParseDeviceOptions(line.arguments);
    EXPECT_EQ(options.action, StartAction::Run);
    EXPECT_EQ(options.speech, line.speech);
    EXPECT_EQ(options.gameArguments, line.game);
  }
}

TEST(DeviceOptions, MistakesExitWithTwoAndSayWhatWasWrong) {
  // "--screen" alone lacks a value, while "--screen=" has an empty one and gets the message about
  // the value instead. Limits are tested one step outside: 63 and 4097 for the sides, 0 and 17 for
  // the zoom. 99999999999 does not fit 32 bits and must be refused, not wrapped into range. An
  // unknown option is named without its value, so "--colour=8" is reported as '--colour'. The
  // first mistake decides: after "10x10" the "--help" no longer counts.
  const BadLine lines[] = {
      {{"--screen"}, "option '--screen' needs a value"},
      {{"--depth"}, "option '--depth' needs a value"},
      {{"--screen", "640"}, "--screen takes WIDTHxHEIGHT, each from 64 to 4096 pixels, not '640'"},
      {{"--screen", "63x480"}, "not '63x480'"},
      {{"--screen", "640x4097"}, "not '640x4097'"},
      {{"--screen", "x480"}, "not 'x480'"},
      {{"--screen", "640x480x2"}, "not '640x480x2'"},
      {{"--screen", "-640x480"}, "not '-640x480'"},
      {{"--screen", "+640x480"}, "not '+640x480'"},
      {{"--screen", "640 x 480"}, "not '640 x 480'"},
      {{"--screen", "99999999999x480"}, "not '99999999999x480'"},
      {{"--screen="}, "not ''"},
      {{"--depth", "3"}, "--depth takes 1, 2, 4, 8, 16, 24 or 32 bits per pixel, not '3'"},
      {{"--depth", "0"}, "not '0'"},
      {{"--depth", "16bits"}, "not '16bits'"},
      {{"--zoom", "0"}, "--zoom takes a whole number from 1 to 16, not '0'"},
      {{"--zoom", "17"}, "not '17'"},
      {{"--zoom", "2.5"}, "not '2.5'"},
      {{"--zoom", "-1"}, "not '-1'"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--Screen", "640x480"}, "unknown option '--Screen'"},
      {{"--zoom", "2", "--colour=8"}, "unknown option '--colour'"},
      {{"--screen", "10x10", "--help"}, "not '10x10'"},  // checked in order
      {{"--integer-scale=1"}, "option '--integer-scale' takes no value"},
      {{"--integer-scale", "--zoom"}, "option '--zoom' needs a value"},  // not taken as one
      {{"--speak=yes"}, "option '--speak' takes no value"},
      {{"--no-speak=1"}, "option '--no-speak' takes no value"},
      {{"--speech"}, "unknown option '--speech'"},
  };
  for (const BadLine& line : lines) {
    SCOPED_TRACE(::testing::PrintToString(line.arguments));
    DeviceOptions options = ParseDeviceOptions(line.arguments);
    std::string out, err;
    // The program name is passed in and appears both at the start of the error and in the hint to
    // try --help.
    int code = AnswerDeviceOptions(options, "dravik", out, err);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.rfind("dravik: ", 0), 0u);
    EXPECT_NE(err.find(line.message), std::string::npos) << err;
    EXPECT_NE(err.find("Try 'dravik --help'"), std::string::npos) << err;
  }
}

// Whether a seed was given is kept apart from its value, since 0 is a valid seed and could not
// also stand for "none".
TEST(DeviceOptions, TheSeedIsAWholeNumberThatFitsSixtyFourBits) {
  const struct {
    std::vector<std::string> arguments;
    uint64_t seed;
  } good[] = {
      {{"--seed", "0"}, 0},
      {{"--seed=42"}, 42},
      {{"--seed", "007"}, 7},
      {{"--seed", "18446744073709551615"}, UINT64_MAX},
      {{"--seed", "1", "--seed", "2"}, 2},  // the last one counts
  };
  for (const auto& line : good) {
    SCOPED_TRACE(::testing::PrintToString(line.arguments));
    DeviceOptions options = ParseDeviceOptions(line.arguments);
    ASSERT_EQ(options.action, StartAction::Run) << options.error;
    EXPECT_TRUE(options.seeded);
    EXPECT_EQ(options.seed, line.seed);
  }
  EXPECT_FALSE(ParseDeviceOptions({"--depth", "8"}).seeded);

  // 18446744073709551616 is 2 to the power 64, one more than fits. Only decimal digits are taken:
  // no sign, exponent, hex prefix or surrounding space, and an empty value is refused.
  for (const char* bad : {"-1", "+1", "18446744073709551616", "99999999999999999999", "1e3", "0x10",
                          "", " 5", "5 "}) {
    SCOPED_TRACE(bad);
    DeviceOptions options = ParseDeviceOptions({"--seed", bad});
    std::string out, err;
    EXPECT_EQ(AnswerDeviceOptions(options, "dravik", out, err), 2);
    EXPECT_NE(err.find("--seed takes a whole number from 0 to 18446744073709551615, not '" +
                             std::string(bad) + "'"),
              std::string::npos)
        << err;
  }
  // With no value at all the message differs from the one for an empty value in the list above.
  EXPECT_EQ(ParseDeviceOptions({"--seed"}).error, "option '--seed' needs a value");
}

// The values are xoshiro256** from SplitMix64 as published, so a replay deals the same balls on
// every machine and in every build.
TEST(DeviceOptions, ASeedDealsTheSameValuesEveryTime) {
  const struct {
    uint64_t seed;
    uint32_t first[4];
  } seeds[] = {
      {0, {0x99ec5f36u, 0xbf6e1f78u, 0x1a5f849du, 0x6aa594f1u}},
      {42, {0x15780b2eu, 0x6104d986u, 0xae175332u, 0xecb8ad47u}},
      {UINT64_MAX, {0x8f5520d5u, 0xc476a018u, 0x81de31c0u, 0xbf658d7eu}},
  };
  // The second round seeds again after other seeds have been used, so state left over from an
  // earlier sequence would show up as a wrong value.
  for (int round = 0; round < 2; ++round) {
    for (const auto& seeded : seeds) {
      SCOPED_TRACE(seeded.seed);
      SeedRandom(seeded.seed);
      // The order matters, since each call to Random moves the generator on by one value.
      for (uint32_t value : seeded.first) EXPECT_EQ(Random(), value);
    }
  }
}

TEST(DeviceOptions, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* help : {"--help", "-h"}) {
    std::string out, err;
    // The "--bogus" after the help option would be an error by itself; the exit code 0 shows that
    // help ends the reading of options. The valid "--depth 8" before it does not get in the way.
    DeviceOptions options = ParseDeviceOptions({"--depth", "8", help, "--bogus"});
    EXPECT_EQ(AnswerDeviceOptions(options, "dravik", out, err), 0);
    // rfind with position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(out.rfind("Usage: dravik [OPTION]...", 0), 0u) << out;
    for (const char* option :
         {"--screen WIDTHxHEIGHT", "--depth BITS", "--zoom N", "--seed N", "--integer-scale",
          "--speak", "--no-speak", "--version", "DRAVIK_SCRIPT=FILE", "key NAME", "alt+g"}) {
      EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(err, "");
  }
  std::string out, err;
  EXPECT_EQ(AnswerDeviceOptions(ParseDeviceOptions({"--version"}), "dravik", out, err), 0);
  EXPECT_EQ(out.rfind("Dravik ", 0), 0u);
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(err, "");
}

// The parser checks the form of the tag, not whether the language is known: "xx" passes, as does a
// full locale name with encoding and modifier. The last one given counts.
TEST(DeviceOptions, TheLanguageIsATag) {
  const struct {
    std::vector<std::string> arguments;
    const char* language;
  } good[] = {
      {{"--language", "de"}, "de"},
      {{"--language=pt-BR"}, "pt-BR"},
      {{"--language", "de_DE.UTF-8@euro"}, "de_DE.UTF-8@euro"},
      {{"--language", "xx"}, "xx"},  // unknown: English at the start, not an error
      {{"--language", "fr", "--language", "ru"}, "ru"},
  };
  for (const auto& line : good) {
    SCOPED_TRACE(::testing::PrintToString(line.arguments));
    DeviceOptions options = ParseDeviceOptions(line.arguments);
    ASSERT_EQ(options.action, StartAction::Run) << options.error;
    EXPECT_EQ(options.language, line.language);
  }
  // An empty string stands for "no language given", while an empty value typed by the user is
  // refused below.
  EXPECT_EQ(ParseDeviceOptions({"--depth", "8"}).language, "");
  // Besides the empty value, a space, a slash and a letter outside ASCII make the tag invalid.
  for (const char* bad : {"", "de DE", "de/..", "d\xC3\xA9"}) {
    SCOPED_TRACE(bad);
    DeviceOptions options = ParseDeviceOptions({"--language", bad});
    EXPECT_EQ(options.action, StartAction::Fail);
    EXPECT_NE(options.error.find("--language takes a language tag"), std::string::npos)
        << options.error;
  }
  EXPECT_EQ(ParseDeviceOptions({"--language"}).error, "option '--language' needs a value");
}

}  // namespace
}  // namespace platform
