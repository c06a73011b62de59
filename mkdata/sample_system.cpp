/*
 * Draws the pictures of the system window and the smaller windows around it, and writes the help
 * topics as two text files. Small helpers each build and return a finished Canvas, so no drawing
 * state is shared beyond the colour constants. The picture writer first gathers all canvases under
 * their file names and only then saves the whole set once per skin. The text writer numbers its
 * topics by counting lines as it goes. Both public writers return the number of files they wrote.
 */
#include "sample_system.h"

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/tips_writer.h"

namespace mkdata {
namespace {

// kSampleSystemEdge and kEdgeDark work as a pair: passed to Bevel in this order they make a raised
// edge, swapped they make a sunken one.
constexpr Rgb kFace{52, 58, 84}, kFaceDark{24, 26, 44}, kSampleSystemEdge{196, 200, 226}, kEdgeDark{70, 72, 100};
constexpr Rgb kTitle{255, 236, 170}, kSampleSystemInk{236, 240, 236}, kWell{14, 16, 28};

// The second bevel lies two pixels inside the first with its edge colours swapped, so the border
// reads as a ridge. A null title leaves the title row empty.
Canvas SampleSystemWindow(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kFace, kFaceDark);
  c.Bevel(0, 0, w, h, kSampleSystemEdge, kEdgeDark);
  c.Bevel(2, 2, w - 4, h - 4, kEdgeDark, kSampleSystemEdge);
  if (title) c.TextCentred(0, 10, w, title, 16, kTitle, true);
  return c;
}

void SampleSystemLabel(Canvas& c, int32_t x, int32_t y, const char* text) { c.Text(x, y, text, 12, kTitle); }

// The fill comes first because the bevel is drawn over the rim of the same rectangle.
void SampleSystemWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kWell);
  c.Bevel(x, y, w, h, kEdgeDark, kSampleSystemEdge);
}

// Normal, hover and pressed looks stacked.
Canvas SampleSystemButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  // Row r covers y from r * h up to (r + 1) * h, so a 67 x 25 button gives a 67 x 75 picture with
  // its looks at y 0, 25 and 50.
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, Rgb{255, 255, 255}, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    // The pressed row swaps the edge colours, which makes the button look pushed in.
    c.Bevel(0, row * h, w, h, row == 2 ? kEdgeDark : kSampleSystemEdge, row == 2 ? kSampleSystemEdge : kEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleSystemInk);
  }
  return c;
}

// The labels beside the controls, where the window's layout puts them.
Canvas SystemWindow() {
  // The labels come from the public table, so whoever calls SystemWindowLabels gets the very
  // positions drawn here.
  Canvas c = SampleSystemWindow(400, 480, "系統");
  for (const SystemLabel& label : SystemWindowLabels()) SampleSystemLabel(c, label.X, label.Y, label.Text);
  return c;
}

Canvas HuminfoWindow() {
  static constexpr const char* kLines[] = {"自己的夥伴", "他人的夥伴", "他人夥伴(2)", "自己的稱號",
                                           "自己的組織", "他人的名稱", "他人的稱號",  "他人的組織",
                                           "他人的營地", "自己的光環", "他人的光環"};
  Canvas c = SampleSystemWindow(186, 353, "顯示設定");
  // Rows are 24 pixels apart and counted from 1: the first well is at y 46, the eleventh at y 286.
  // The label starts two pixels lower to centre 12-pixel text on the 16-pixel well. The upper
  // bound must match the number of entries in kLines.
  for (int32_t i = 1; i <= 11; ++i) {
    SampleSystemWell(c, 19, 24 * i + 22, 16, 16);
    SampleSystemLabel(c, 42, 24 * i + 24, kLines[i - 1]);
  }
  return c;
}

Canvas Bar(int32_t w, int32_t h, Rgb fill) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(fill, Rgb{255, 255, 255}, 1, 3), fill);
  return c;
}

// Has the same 16 x 16 size as the wells in HuminfoWindow. The two green blocks meet at x 7 and
// share their lower edge, the right one being taller.
Canvas CheckMark() {
  Canvas c(16, 16);
  c.Fill(0, 0, 16, 16, kWell);
  c.Fill(4, 7, 3, 5, {120, 230, 120});
  c.Fill(7, 4, 3, 8, {120, 230, 120});
  return c;
}

// The prize claim: the two fields' labels and wells where the window puts
// its fields.
Canvas PrizeClaimWindow() {
  // Each label starts four pixels below the top of its 20-pixel well, which centres the 12-pixel
  // text on it.
  Canvas c = SampleSystemWindow(313, 227, "活動獎品領取");
  SampleSystemLabel(c, 40, 50, "請輸入參加活動的測試帳號與密碼");
  SampleSystemLabel(c, 80, 92, "帳號");
  SampleSystemWell(c, 146, 88, 144, 20);
  SampleSystemLabel(c, 80, 136, "密碼");
  SampleSystemWell(c, 146, 132, 144, 20);
  return c;
}

// The second label and well repeat the first pair 109 pixels lower; the last label has no well.
Canvas MethodWindow() {
  Canvas c = SampleSystemWindow(254, 345, "戰鬥指令");
  SampleSystemLabel(c, 50, 55, "指令排列一 (環繞)");
  SampleSystemWell(c, 50, 75, 180, 70);
  SampleSystemLabel(c, 50, 164, "指令排列二 (下方)");
  SampleSystemWell(c, 50, 184, 180, 70);
  SampleSystemLabel(c, 50, 283, "記住選擇");
  return c;
}

Canvas TipsWindow() {
  Canvas c = SampleSystemWindow(469, 300, "線上說明");
  SampleSystemWell(c, 20, 65, 435, 175);
  return c;
}

// The password change: a label and a well beside each of its six fields.
Canvas ChangePasswordWindow() {
  static constexpr const char* kFields[] = {"舊密碼", "新密碼", "確認新密碼", "舊暗碼", "新暗碼", "確認新暗碼"};
  Canvas c = SampleSystemWindow(440, 307, "更改密碼");
  // Fields are 29 pixels apart: field 1 has its well at y 74 and its label at 77, field 6 at 219
  // and 222. The three-pixel offset centres the text on the 18-pixel well.
  for (int32_t n = 1; n <= 6; ++n) {
    SampleSystemLabel(c, 20, 48 + 29 * n, kFields[n - 1]);
    SampleSystemWell(c, 91, 45 + 29 * n, 110, 18);
  }
  return c;
}

Canvas InfoIcon() {
  Canvas c(20, 20);
  c.Fill(0, 0, 20, 20, {40, 90, 170});
  c.Bevel(0, 0, 20, 20, kSampleSystemEdge, kEdgeDark);
  c.TextCentred(0, 4, 20, "i", 12, kSampleSystemInk);
  return c;
}

}  // namespace

std::span<const SystemLabel> SystemWindowLabels() {
  // The volume labels sit between their switch and their bar, clear of both.
  static constexpr SystemLabel kLabels[] = {{40, 56, "PK開關"},     {40, 86, "參戰開關"},  {40, 115, "交易開關"},
                                            {40, 144, "頻道設定"},  {40, 173, "顯示設定"}, {40, 202, "戰鬥開關"},
                                            {40, 231, "頻道顏色"},  {40, 377, "黑名單"},   {237, 82, "音樂"},
                                            {237, 101, "音樂音量"}, {262, 134, "音效"},    {341, 134, "語音"},
                                            {256, 171, "音效音量"}};
  // The span only points at the array, so kLabels has to be static; a plain local array would be
  // gone once the function returned.
  return kLabels;
}

// Each picture is drawn once and saved twice: 26 pictures make a return value of 52.
int WriteSystemWindowPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb blue{60, 90, 150}, green{60, 120, 70}, red{140, 60, 50}, grey{90, 90, 100};
  add("Form_System_2", SystemWindow());
  add("Form_Huminfo_1", HuminfoWindow());
  add("Btn_setup_1", SampleSystemButton(67, 25, "設定", blue));
  add("MiniBtn_On_1", SampleSystemButton(43, 21, "開", green));
  add("MiniBtn_Off_1", SampleSystemButton(43, 21, "關", grey));
  // The string behind c_str() lives until the end of the full expression, long enough for the
  // caption to be drawn.
  for (int32_t n = 1; n <= 5; ++n)
    add("Btn_" + std::to_string(n) + "_1", SampleSystemButton(39, 20, std::to_string(n).c_str(), blue));
  add("Btn_OfficialWeb_1", SampleSystemButton(88, 25, "官方網站", blue));
  add("Btn_Readme_1", SampleSystemButton(88, 25, "線上說明", blue));
  add("btn_SetMethod_1", SampleSystemButton(88, 25, "戰鬥指令", blue));
  add("Btn_ChangePassword_1", SampleSystemButton(88, 25, "更改密碼", blue));
  add("Btn_ReTurn_1", SampleSystemButton(88, 25, "回重生點", green));
  add("Btn_CheckNumber_1", SampleSystemButton(88, 25, "點數查詢", blue));
  add("Btn_Logout_1", SampleSystemButton(88, 25, "登出遊戲", red));
  add("Btn_Exit_2", SampleSystemButton(88, 25, "離開遊戲", red));
  // Panel30 is two pixels smaller than Panel29 in both directions, so it fits inside with a
  // one-pixel margin.
  add("Panel29", Bar(72, 10, {30, 30, 40}));
  add("Panel30", Bar(70, 8, {90, 170, 230}));
  add("icon_check_1", CheckMark());
  add("Form_CBFill", PrizeClaimWindow());
  add("Form_SelectMethodBtn_1", MethodWindow());
  add("Form_onLineInfo_1", TipsWindow());
  add("Form_ChangePassword_1", ChangePasswordWindow());
  add("icon_info", InfoIcon());
  int written = 0;
  // A skin switch replaces pictures by name: both skins hold them.
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

int WriteHelpTexts(const std::filesystem::path& dataDir) {
  struct Topic {
    const char* Title;
    std::vector<const char*> Lines;
  };
  const Topic topics[] = {
      {"移動與對話", {"在地面上點一下，角色便走到那裡。", "點選人物可以和他說話。"}},
      {"物品與裝備", {"打開角色視窗，把物品拖到身上即可裝備。", "右鍵點選物品可以使用。"}},
      {"快捷列", {"把物品或技能拖到畫面下方的快捷列。", "按數字鍵即可使用。"}},
      {"戰鬥", {"輪到你時選擇指令，再點選目標。", "系統視窗的戰鬥指令可改變指令排列。", "逃跑失敗時仍會被攻擊。"}},
      {"技能樹", {"在技能樹上點選技能可以看說明。", "學習技能需要技能點數。"}},
      {"系統設定", {"系統視窗可以調整音量與頻道顏色。", "設定會依角色分別保存。"}},
  };
  std::vector<testkit::TipTopic> titles;
  std::vector<std::string> lines;
  for (const Topic& t : topics) {
    // A topic stores the 1-based number of its first explanation line, so it must be added before
    // its own lines are. With 2, 2, 2, 3, 2 and 2 lines the topics start at 1, 3, 5, 7, 10 and 12.
    titles.push_back({static_cast<uint16_t>(lines.size() + 1), base::Big5Text(t.Title)});
    for (const char* line : t.Lines) lines.push_back(base::Big5Text(line));
  }
  SaveText(dataDir / "txt" / "hotkeyt.txt", testkit::TipTopicsFile(titles));
  SaveText(dataDir / "txt" / "hotkeye.txt", testkit::TipExplanationsFile(lines));
  return 2;
}

}  // namespace mkdata
