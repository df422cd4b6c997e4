// Runs a fuzz target once on each file named, or on each file in each folder named, so that
// the normal build replays the kept inputs without a fuzzing compiler.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

void Replay(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path named = argv[i];
    if (!fs::exists(named)) {
      std::cerr << "No such file or folder: " << named << '\n';
      return 1;
    }
    std::vector<fs::path> files;
    if (fs::is_directory(named)) {
      for (const auto& entry : fs::recursive_directory_iterator(named)) {
        if (entry.is_regular_file()) {
          files.push_back(entry.path());
        }
      }
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(named);
    }
    for (const fs::path& file : files) {
      Replay(file);
      ++replayed;
    }
  }
  std::cout << "Replayed " << replayed << " inputs\n";
  return 0;
}
