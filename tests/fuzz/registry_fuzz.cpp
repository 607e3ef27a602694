// Fuzz target: the hive text parser, and the round trip of what it accepts through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/registry_hive.h"

namespace {

using platform::registry::Hive;

[[noreturn]] void Fail(const char* what, const std::string& printed) {
  std::fprintf(stderr, "registry round trip: %s\n--- printed ---\n%s\n", what, printed.c_str());
  std::abort();
}

bool SameHive(const Hive& a, const Hive& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (size_t k = 0; k < a.keys.size(); ++k) {
    const auto& x = a.keys[k];
    const auto& y = b.keys[k];
    if (x.path != y.path || x.values.size() != y.values.size()) return false;
    for (size_t v = 0; v < x.values.size(); ++v) {
      const auto& p = x.values[v];
      const auto& q = y.values[v];
      if (p.name != q.name || p.type != q.type || p.data != q.data) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::registry::ParseError error;
  const std::optional<Hive> hive = platform::registry::ParseHive(text, error);
  if (!hive) {
    if (error.reason.empty()) Fail("a refusal without a reason", std::string(text));
    return 0;
  }
  const std::string printed = platform::registry::FormatHive(*hive);
  platform::registry::ParseError again;
  const std::optional<Hive> reread = platform::registry::ParseHive(printed, again);
  if (!reread) Fail(("the printed hive does not parse: " + again.reason).c_str(), printed);
  if (!SameHive(*hive, *reread)) Fail("the printed hive reads back different", printed);
  if (platform::registry::FormatHive(*reread) != printed) Fail("printing again differs", printed);
  return 0;
}
