// Replays a fuzz target's corpus (or the files named on the command line) through its entry point.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  // An exact-size heap copy, as libFuzzer hands it over: one byte too far is caught.
  std::vector<uint8_t> input(bytes.begin(), bytes.end());
  static const uint8_t kNothing = 0;  // libFuzzer never passes a null pointer, even for nothing
  LLVMFuzzerTestOneInput(input.empty() ? &kNothing : input.data(), input.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  const std::vector<std::string> roots = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                                  : std::vector<std::string>{DRAVIK_FUZZ_CORPUS};
  for (const std::string& root : roots) {
    if (std::filesystem::is_directory(root, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
      }
    } else {
      files.emplace_back(root);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no inputs to replay in %s\n", roots.front().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (!Replay(file)) return 1;
  }
  std::printf("replayed %zu inputs\n", files.size());
  return 0;
}
