// Desktop programs started by the device: exact arguments, no inherited blocked signals, own
// process group, and no zombie left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/device_fixture.h"
#include "platform/host/signal_watcher.h"
#include "platform/host/spawn.h"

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

TEST(DeviceSpawn, AProgramThatCannotBeStartedIsReported) {
  EXPECT_EQ(SpawnDetached({"dravik-no-such-program"}), -1);
  EXPECT_EQ(SpawnDetached({}), -1);
  EXPECT_EQ(SpawnDetached({""}), -1);
}

}  // namespace
}  // namespace platform
