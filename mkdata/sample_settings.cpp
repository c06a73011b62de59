#include "sample_settings.h"

#include "base/big5_text.h"
#include "sample_output.h"

namespace mkdata {

// A window, so that the sample opens beside the desktop rather than over it.
std::string SampleStartupSettings() { return "WindowScreen\r\nTraditional\r\nFullMemory\r\n"; }

// What a page from the web carries besides its text: a head, a style, a
// script, a comment, and entities by name and by number ("&#25353;&#19979;"
// is "按下").
std::string SampleAnnouncementPage() {
  return "<html><head><title>" + base::Big5Text("範例世界公告") +
         "</title>\r\n<style>h2 { color: #800000 } p { margin: 4px }</style>\r\n"
         "<script>document.title = \"<p>news</p>\";</script>\r\n</head><body>\r\n<h2>" +
         base::Big5Text("範例世界公告") + "</h2>\r\n<!-- " + base::Big5Text("下次改版前換掉") + " -->\r\n<p>" +
         base::Big5Text("歡迎來到範例世界！這是範例資料附帶的公告頁。") + "</p>\r\n<p>" +
         base::Big5Text("示範伺服器在本機執行，示範帳號為 VZ1001，密碼為 demo1234。") + "</p>\r\n<p>&#25353;&#19979;" +
         base::Big5Text("「下一步」進入伺服器選擇畫面 &amp; 開始冒險。") + "</p>\r\n</body></html>\r\n";
}

int WriteSampleStartupSettings(const std::filesystem::path& dataDir) {
  SaveText(dataDir / "Sinfo.txt", SampleStartupSettings());
  SaveText(dataDir / "index1.html", SampleAnnouncementPage());
  return 2;
}

}  // namespace mkdata
