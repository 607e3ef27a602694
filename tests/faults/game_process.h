// The real program started headless in a GameHome: run to its end, or killed on the way, with
// its standard error kept and, when asked, a file size limit or another user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "tests/faults/game_home.h"

namespace faults {

// What the program is started with beyond its home.
struct Limits {
  std::optional<off_t> fileSize;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored: writes past it fail
  std::optional<uid_t> user;      // run as this user id (its group id the same number)
};

// The exit status a child gives when it cannot take on Limits::user.
inline constexpr int kCannotChangeUser = 125;

// How a run ended.
struct Outcome {
  bool exited = false;  // ended by itself (else by a signal)
  int status = -1;      // its exit status, or the signal's number
  std::string errors;   // everything it wrote on standard error
};

// One run of the program; the destructor kills and reaps a run still going.
class GameProcess {
 public:
  explicit GameProcess(const GameHome& home, const Limits& limits = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // True once the program has ended (it is then reaped); never waits.
  bool Ended();

  // Sends SIGKILL unless it has already ended.
  void Kill();

  // Waits for the end and says how it came.
  Outcome Wait();

 private:
  const GameHome& home_;
  pid_t pid_ = -1;
  std::optional<int> waitStatus_;
};

// Runs the program to its end.
Outcome RunToEnd(const GameHome& home, const Limits& limits = {});

// Watches the home's data folder for the writes of a save.
class SaveWatch {
 public:
  explicit SaveWatch(const GameHome& home);
  ~SaveWatch();
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // Waits until a save has begun, its first file made or written (true), or `game` has ended
  // (false).
  bool WaitForSave(GameProcess& game);

  // Waits until `game` has ended; the moment its last registry file was closed after writing
  // or renamed into place, if any was.
  std::optional<std::chrono::steady_clock::time_point> LastPlaced(GameProcess& game);

 private:
  // The next event in the folder; false once `game` has ended with none left to read.
  bool NextEvent(GameProcess& game, uint32_t& mask, std::string& name);

  int fd_ = -1;
  std::deque<std::pair<uint32_t, std::string>> pending_;
};

}  // namespace faults
