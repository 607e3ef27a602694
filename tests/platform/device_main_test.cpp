// The platform's main() as a program: its options are read before anything starts, and the
// game's WinMain gets the rest of the line and gives the exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

// Runs the stand-in game with these arguments on the headless device.
Outcome RunStub(const std::vector<std::string>& options) {
  std::vector<std::string> arguments{DEVICE_MAIN_STUB};
  for (const std::string& option : options) arguments.push_back(option);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    setenv("DRAVIK_DEVICE", "headless", 1);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  outcome.out = ReadAll(out[0]);
  outcome.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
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

}  // namespace
