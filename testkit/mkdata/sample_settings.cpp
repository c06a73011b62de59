#include "sample_settings.h"

#include "base/big5_text.h"
#include "sample_output.h"

namespace mkdata {

// A window, so that the sample opens beside the desktop rather than over it.
std::string SampleStartupSettings() { return "WindowScreen\r\nTraditional\r\nFullMemory\r\n"; }

std::string SampleAnnouncementPage() {
  return "<html><body>\r\n<h2>" + base::Big5Text("範例世界公告") + "</h2>\r\n<p>" +
         base::Big5Text("歡迎來到範例世界！這是範例資料附帶的公告頁。") + "</p>\r\n<p>" +
         base::Big5Text("示範伺服器在本機執行，示範帳號為 VZ1001，密碼為 demo1234。") + "</p>\r\n<p>" +
         base::Big5Text("按下「下一步」進入伺服器選擇畫面。") + "</p>\r\n</body></html>\r\n";
}

int WriteSampleStartupSettings(const std::filesystem::path& dataDir) {
  SaveText(dataDir / "Sinfo.txt", SampleStartupSettings());
  SaveText(dataDir / "index1.html", SampleAnnouncementPage());
  return 2;
}

}  // namespace mkdata
