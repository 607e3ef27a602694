// Starting and ending the test's own Xvfb: -displayfd finds a free display and says which.
#include "tests/e2e/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace e2e {

VirtualDisplay::VirtualDisplay() {
  if (const char* display = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    previousDisplay_ = display;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeFds[0]);
    std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> arguments{DRAVIK_XVFB, "-displayfd",   fd,          "-screen",
                                       "0",         "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  // Xvfb writes the display's number and a line break once it takes connections.
  std::string number;
  for (;;) {
    pollfd ready{pipeFds[0], POLLIN, 0};
    if (poll(&ready, 1, 30000) <= 0) break;
    char c = 0;
    if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(pipeFds[0]);
  if (pid_ <= 0 || number.empty()) return;
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  Kill();
  if (hadDisplay_) {
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

void VirtualDisplay::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace e2e
