#include "sample_server.h"

#include "base/big5_text.h"
#include "sample_output.h"

namespace mkdata {

std::string SampleServerList() {
  // Group 1, shown in green, base number 1: its server is number 101.
  return base::Big5Text("01[本機測試]<G>1\r\n本機伺服器<G>*127.0.0.1\r\n");
}

int WriteSampleServerList(const std::filesystem::path& dataDir) {
  SaveText(dataDir / "SERVER.INI", SampleServerList());
  return 1;
}

}  // namespace mkdata
