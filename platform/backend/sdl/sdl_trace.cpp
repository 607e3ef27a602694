// The trace file of the speed measurements: one line a time stamp, on the clock every process
// of the machine shares, so that a launcher can set them against the moment it started us.
#include "platform/backend/sdl/sdl_trace.h"

#include "platform/backend/sdl/sdl_files.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::FILE* OpenTrace() {
  const char* path = std::getenv("DRAVIK_TRACE");
  if (path == nullptr || path[0] == '\0') return nullptr;
  std::FILE* file = OpenTraceFile(path);
  // Line by line: the measurements read the file while the program still runs.
  if (file != nullptr) std::setvbuf(file, nullptr, _IOLBF, 256);
  return file;
}

std::FILE* TraceFile() {
  static std::FILE* const file = OpenTrace();
  return file;
}

}  // namespace

bool TraceOn() { return TraceFile() != nullptr; }

void TraceWrite(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long microseconds =
      static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
  std::fprintf(TraceFile(), "%s %lld\n", what, microseconds);
}

}  // namespace platform
