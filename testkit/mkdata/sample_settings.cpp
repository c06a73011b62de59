#include "sample_settings.h"

#include "sample_output.h"

namespace mkdata {

// A window, so that the sample opens beside the desktop rather than over it.
std::string SampleStartupSettings() { return "WindowScreen\r\nTraditional\r\nFullMemory\r\n"; }

int WriteSampleStartupSettings(const std::filesystem::path& dataDir) {
  SaveText(dataDir / "Sinfo.txt", SampleStartupSettings());
  return 1;
}

}  // namespace mkdata
