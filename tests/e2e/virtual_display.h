// An X server of the test's own (Xvfb on a free display), which the test can take away.
#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

// Starts Xvfb (1280x1024, 24 bits) on the first free display and points DISPLAY at it; the
// server is ended at destruction unless Kill ended it, and DISPLAY is put back.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // True when the server answered with its display's name.
  bool IsRunning() const { return !name_.empty(); }
  // ":N", the display's name.
  const std::string& Name() const { return name_; }
  // Ends the server (SIGTERM, as a desktop session ending does) and waits for it.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string name_;
  bool hadDisplay_ = false;
  std::string previousDisplay_;
};

}  // namespace e2e
