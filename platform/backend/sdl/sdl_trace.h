// Time stamps of what the SDL back end does (pen events taken, frames presented), written to
// the file named by DRAVIK_TRACE for the speed measurements; nothing at all when it is unset.
#pragma once

namespace platform {

// True when DRAVIK_TRACE named a file that could be opened; read once, at the first call.
bool TraceOn();
// Appends the line "<what> <microseconds of CLOCK_MONOTONIC>" to the trace file.
void TraceWrite(const char* what);
// TraceWrite when tracing is on; a single test of a flag otherwise.
inline void Trace(const char* what) {
  if (TraceOn()) TraceWrite(what);
}

}  // namespace platform
