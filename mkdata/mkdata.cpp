// mkdata DIR: makes the sample data directory the client can be started on.
// Every file is generated, and the same run always writes the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "sample_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    mkdata::WriteSampleData(dir, [](std::string_view part, int files) {
      std::fprintf(stderr, "mkdata: %d %s\n", files, std::string(part).c_str());
    });
    std::fprintf(stderr, "mkdata: sample data in %s\n", dir.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdata: %s\n", e.what());
    return 1;
  }
}
