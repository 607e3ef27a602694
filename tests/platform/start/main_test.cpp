// The platform's main() as a program: its options and replay script are read before anything
// starts, the game's WinMain gets the rest of the line and gives the exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch.h"

namespace {

using test_support::Environment;
using test_support::Outcome;
using test_support::Run;

Outcome RunStub(const std::vector<std::string>& options, const Environment& environment = {}) {
  return Run(DEVICE_MAIN_STUB, options, environment);
}

TEST(DeviceMain, RunsWinMainWithTheRestOfTheLineAndReturnsItsResult) {
  Outcome outcome = RunStub({"--screen", "240x320", "--depth", "4", "hello", "two words"});
  EXPECT_EQ(outcome.exitCode, 7) << outcome.err;
  EXPECT_EQ(outcome.out, "WinMain 240x320 4 bits previous=null line=[hello \"two words\"]\n");
  EXPECT_EQ(outcome.err, "");
}

TEST(DeviceMain, DefaultsToTheLargeColourScreen) {
  Outcome outcome = RunStub({});
  EXPECT_EQ(outcome.exitCode, 7) << outcome.err;
  EXPECT_EQ(outcome.out, "WinMain 640x480 16 bits previous=null line=[]\n");
}

TEST(DeviceMain, AWrongOptionExitsWithTwoBeforeTheGameStarts) {
  Outcome outcome = RunStub({"--depth", "3"});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.out, "");  // WinMain never ran
  EXPECT_NE(outcome.err.find("--depth takes 1, 2, 4, 8, 16, 24 or 32"), std::string::npos)
      << outcome.err;
}

TEST(DeviceMain, HelpAndVersionExitWithZeroBeforeTheGameStarts) {
  Outcome help = RunStub({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: device_main_stub", 0), 0u) << help.out;
  Outcome version = RunStub({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("Dravik ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.find("WinMain"), std::string::npos);
}

struct RefusedScript {
  std::string script;  // written to a file that DRAVIK_SCRIPT names; none when empty
  std::vector<std::string> options;
  Environment environment;
  std::string message;  // all that standard error says
};

TEST(DeviceMain, AScriptThatCannotBePlayedExitsWithTwoBeforeTheGameStarts) {
  test_support::TempFolder folder;
  const std::string file = (folder.Path() / "replay.txt").string();
  const std::string missing = (folder.Path() / "missing.txt").string();
  const std::string fifo = (folder.Path() / "replay.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const RefusedScript cases[] = {
      {"# a replay\ntap 10 10\n\ntapp 3 4\nwait x\n",
       {},
       {},
       "device_main_stub: script line 4: unknown command \"tapp\"\n"},
      {"wait 10\nkey alt+q+",
       {},
       {},
       "device_main_stub: script line 2: \"key\": unknown key name \"q+\"\n"},
      // Pen positions are checked against the screen the options ask for.
      {"tap 300 10",
       {"--screen", "240x320"},
       {},
       "device_main_stub: script line 1: \"tap\": X must be from 0 to 239, not \"300\"\n"},
      {"",
       {},
       {{"DRAVIK_SCRIPT", missing}},
       "device_main_stub: cannot read the script \"" + missing + "\"\n"},
      {"",
       {},
       {{"DRAVIK_SCRIPT", folder.String()}},
       "device_main_stub: cannot read the script \"" + folder.String() + "\"\n"},
      // No file but a regular one is read: a FIFO nobody writes to would hang the start, and
      // an endless device would be read until memory runs out.
      {"",
       {},
       {{"DRAVIK_SCRIPT", fifo}},
       "device_main_stub: cannot read the script \"" + fifo + "\"\n"},
      {"",
       {},
       {{"DRAVIK_SCRIPT", "/dev/zero"}},
       "device_main_stub: cannot read the script \"/dev/zero\"\n"},
      {std::string((size_t{4} << 20) + 1, '#'),
       {},
       {},
       "device_main_stub: the script \"" + file + "\" is larger than 4 MiB\n"},
      {"close",
       {},
       {{"DRAVIK_DEVICE", std::nullopt}},
       "device_main_stub: DRAVIK_SCRIPT plays only on the headless device: set "
       "DRAVIK_DEVICE=headless too\n"},
  };
  for (const RefusedScript& refused : cases) {
    SCOPED_TRACE(refused.message);
    Environment environment = refused.environment;
    if (!refused.script.empty()) {
      test_support::WriteFile(file, refused.script);
      environment.emplace_back("DRAVIK_SCRIPT", file);
    }
    Outcome outcome = RunStub(refused.options, environment);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");  // WinMain never ran
    EXPECT_EQ(outcome.err, refused.message);
  }
}

TEST(DeviceMain, AnEmptyScriptVariableIsNoScript) {
  Outcome outcome = RunStub({}, {{"DRAVIK_SCRIPT", ""}});
  EXPECT_EQ(outcome.exitCode, 7) << outcome.err;
  EXPECT_EQ(outcome.out, "WinMain 640x480 16 bits previous=null line=[]\n");
}

}  // namespace
