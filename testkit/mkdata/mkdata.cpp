// mkdata DIR: makes the sample data directory the client can be started on.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "sample_fonts.h"
#include "sample_tables.h"

// Returns 2 for a wrong argument count, 1 when an exception ends the work and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    const int fonts = mkdata::WriteSampleFonts(dir / "Font");
    std::fprintf(stderr, "mkdata: %d font files in %s\n", fonts, (dir / "Font").c_str());
    // The fonts are already written by now, and nothing here removes them if the tables then fail.
    const int tables = mkdata::WriteSampleTables(dir);
    std::fprintf(stderr, "mkdata: %d table files in %s\n", tables, (dir / "Data").c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdata: %s\n", e.what());
    return 1;
  }
}
