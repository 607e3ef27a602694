// Running a program of the build (the game, or a stand-in) on the headless device as a
// separate process, with its exit code and what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Variables set for the program; nullopt unsets one.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

// Runs `program` with these arguments on the headless device (unless `environment` unsets
// DRAVIK_DEVICE), in the folder `folder` when one is given.
inline Outcome Run(const std::string& program, const std::vector<std::string>& options,
                   const Environment& environment = {}, const std::filesystem::path& folder = {}) {
  std::vector<std::string> arguments{program};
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
    unsetenv("DRAVIK_SCRIPT");
    // In a sanitizer build, no list of the leaks suppressed (fontconfig's) on standard error.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS",
           (std::string(lsan != nullptr ? lsan : "") + ":print_suppressions=0").c_str(), 1);
    for (const auto& [name, value] : environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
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

}  // namespace test_support
