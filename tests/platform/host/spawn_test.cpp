// Desktop programs started by the device: exact arguments, no inherited blocked signals nor
// descriptors, own process group, and no zombie left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/sdl_trace.h"
#include "platform/host/instance.h"
#include "platform/host/signal_watcher.h"
#include "platform/host/spawn.h"
#include "tests/support/device_fixture.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Waits (ten seconds at most) until process `pid` is gone from /proc, which a zombie never is.
bool GoneWithinAWhile(int pid) {
  std::string entry = "/proc/" + std::to_string(pid);
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (std::filesystem::exists(entry)) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

bool WaitForFile(const std::filesystem::path& path, const std::string& lastLine) {
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (device_test::ReadFile(path).find(lastLine) == std::string::npos) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(DeviceSpawn, TheProgramGetsExactlyItsArgumentsAndNoShell) {
  device_test::TempFolder folder;
  std::filesystem::path out = folder.Path() / "arguments";
  // printf is the program: ';' and '$(...)' reach it as plain text.
  int pid = SpawnDetached({"sh", "-c", "printf '%s|' \"$@\" > \"$0\"; echo end >> \"$0\"",
                           out.string(), "a b", "x;rm -rf ~", "$(id)"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForFile(out, "end"));
  EXPECT_EQ(device_test::ReadFile(out), "a b|x;rm -rf ~|$(id)|end\n");
  EXPECT_TRUE(GoneWithinAWhile(pid));
}

TEST(DeviceSpawn, TheProgramDoesNotInheritTheBlockedSignalsAndIsReaped) {
  BlockTerminationSignals();  // as the game has them, for its signal watcher
  device_test::TempFolder folder;
  std::filesystem::path out = folder.Path() / "status";
  int pid = SpawnDetached(
      // What grep and cut inherit is what the program was started with (the shell itself
      // blocks signals for a moment while it waits for them).
      {"sh", "-c",
       "grep '^SigBlk' /proc/self/status > \"$0\"; cut -d' ' -f5 /proc/self/stat >> \"$0\"; "
       "echo $$ >> \"$0\"; echo end >> \"$0\"",
       out.string()});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForFile(out, "end"));
  std::istringstream lines(device_test::ReadFile(out));
  std::string blocked, group, self;
  std::getline(lines, blocked);
  std::getline(lines, group);
  std::getline(lines, self);
  EXPECT_EQ(blocked, "SigBlk:\t0000000000000000");
  // Its own process group: the terminal's Ctrl+C for the game is not for it.
  EXPECT_EQ(group, self);
  EXPECT_TRUE(GoneWithinAWhile(pid));
}

// What each descriptor of this process names (the links of /proc/self/fd).
std::set<std::string> OpenDescriptors() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    if (!error) names.insert(target.string());
  }
  return names;
}

// Every file the device keeps open is close-on-exec: the instance lock and its listening
// socket, the signal watcher's descriptors and the trace file reach no program it starts (a
// browser showing the help outlives the game, and would hold the lock against its next start).
TEST(DeviceSpawn, TheProgramInheritsNoDescriptorTheDeviceOpened) {
  device_test::TempFolder runtime;
  device_test::TempFolder folder;
  device_test::ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.String().c_str());
  device_test::ScopedVariable trace("DRAVIK_TRACE", (folder.Path() / "trace").c_str());
  const std::set<std::string> before = OpenDescriptors();
  ASSERT_EQ(instance::FindOtherInstance(u"DravikSpawnTest"), nullptr) << "this process holds it";
  InstallSignalWatcher();
  ASSERT_TRUE(TraceOn());
  TraceWrite("spawn-test");
  std::set<std::string> opened;
  for (const std::string& name : OpenDescriptors()) {
    if (before.count(name) == 0) opened.insert(name);
  }
  const auto lock = std::find_if(opened.begin(), opened.end(), [&](const std::string& name) {
    return name.rfind(runtime.String(), 0) == 0 && name.size() > 5 &&
           name.compare(name.size() - 5, 5, ".lock") == 0;
  });
  EXPECT_NE(lock, opened.end()) << "the instance lock is held";
  EXPECT_EQ(opened.count((folder.Path() / "trace").string()), 1u) << "the trace file is open";
  EXPECT_GE(opened.size(), 4u) << "the lock, the socket, the watcher's and the trace file";

  const std::filesystem::path out = folder.Path() / "descriptors";
  int pid = SpawnDetached({"sh", "-c",
                           "for f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$0\"; "
                           "echo end >> \"$0\"",
                           out.string()});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForFile(out, "end"));
  std::istringstream lines(device_test::ReadFile(out));
  std::set<std::string> inherited;
  for (std::string line; std::getline(lines, line);) inherited.insert(line);
  for (const std::string& name : opened) EXPECT_EQ(inherited.count(name), 0u) << name;
  EXPECT_TRUE(GoneWithinAWhile(pid));
  RemoveSignalWatcher();
  instance::ReleaseInstance();
}

TEST(DeviceSpawn, AProgramThatCannotBeStartedIsReported) {
  EXPECT_EQ(SpawnDetached({"dravik-no-such-program"}), -1);
  EXPECT_EQ(SpawnDetached({}), -1);
  EXPECT_EQ(SpawnDetached({""}), -1);
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"dravik-no-such-program"}, std::vector<std::string>{}}) {
    EXPECT_EQ(SpawnWatched(argv, 10000).outcome, SpawnOutcome::NotStarted);
  }
}

// A program watched for its first moment (ten seconds: the watch ends when the program does).
TEST(DeviceSpawn, AProgramThatEndsBadlyAtOnceIsToldFromOneThatRunsOrEndsWell) {
  struct Case {
    std::vector<std::string> argv;
    SpawnOutcome outcome;
    int status;
  };
  const Case cases[] = {
      {{"sh", "-c", "exit 4"}, SpawnOutcome::FailedAtOnce, 4},
      {{"sh", "-c", "echo refused >&2; exit 1"}, SpawnOutcome::FailedAtOnce, 1},
      {{"sh", "-c", "kill -TERM $$"}, SpawnOutcome::FailedAtOnce, 128 + SIGTERM},
      {{"true"}, SpawnOutcome::Started, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.back());
    SpawnResult result = SpawnWatched(c.argv, 10000);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.status, c.status);
  }
}

TEST(DeviceSpawn, AProgramStillRunningAfterTheMomentIsLeftToRunAndReaped) {
  device_test::TempFolder folder;
  std::filesystem::path release = folder.Path() / "release";
  std::filesystem::path out = folder.Path() / "ran";
  // It runs until the test lets it go, far past the moment watched.
  SpawnResult result = SpawnWatched(
      {"sh", "-c",
       "while [ ! -e \"$0\" ]; do sleep 0.01; done; echo $$ > \"$1\"; echo end >> \"$1\"",
       release.string(), out.string()},
      50);
  EXPECT_EQ(result.outcome, SpawnOutcome::Started);
  device_test::WriteFile(release, "go");
  ASSERT_TRUE(WaitForFile(out, "end"));
  EXPECT_TRUE(GoneWithinAWhile(std::stoi(device_test::ReadFile(out))));
}

}  // namespace
}  // namespace platform
