#include "sample_dungeons.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/mission_list_writer.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleDungeonsFace{46, 58, 92}, kSampleDungeonsFaceDark{22, 28, 50}, kEdge{200, 170, 100},
    kEdgeDark{100, 80, 40};
constexpr Rgb kWell{14, 18, 34}, kSampleDungeonsTitle{255, 228, 150}, kInk{236, 236, 244};

Canvas SampleDungeonsWindow(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleDungeonsFace, kSampleDungeonsFaceDark);
  c.Bevel(0, 0, w, h, kEdge, kEdgeDark);
  c.Bevel(2, 2, w - 4, h - 4, kEdgeDark, kEdge);
  if (title) c.TextCentred(0, 22, w, title, 16, kSampleDungeonsTitle, true);
  return c;
}

void Well(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kWell);
  c.Bevel(x, y, w, h, kEdgeDark, kEdge);
}

// Normal, hover and pressed looks stacked.
Canvas SampleDungeonsButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, Rgb{255, 255, 255}, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, row == 2 ? kEdgeDark : kEdge, row == 2 ? kEdge : kEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kInk);
  }
  return c;
}

// A page: the window with wells where the page's texts stand. Page 3's
// picture is also the window's skin.
Canvas Page(int32_t page) {
  Canvas c = SampleDungeonsWindow(395, 486, nullptr);
  if (page == 1) {
    Well(c, 40, 72, 316, 70);
    Well(c, 40, 152, 316, 150);
    Well(c, 40, 310, 316, 100);
  } else if (page == 2) {
    // The title's well, then one per member row around its figure and texts.
    Well(c, 26, 70, 344, 24);
    for (int32_t j = 1; j <= 5; ++j) Well(c, 26, 31 + 65 * j, 344, 62);
  } else {
    for (int32_t r = 0; r < 5; ++r) Well(c, 29, 81 + 72 * r, 344, 60);
  }
  return c;
}

// The stage window's pages: the information page's two condition wells, the
// mission page's list, instruction and place wells.
Canvas StagePage(bool mission) {
  Canvas c = SampleDungeonsWindow(395, 486, nullptr);
  if (mission) {
    Well(c, 24, 74, 194, 268);
    Well(c, 223, 73, 164, 264);
    Well(c, 40, 392, 214, 22);
  } else {
    Well(c, 40, 90, 316, 170);
    Well(c, 40, 290, 316, 130);
  }
  return c;
}

// A 20-pixel status icon: a disc with a mark.
Canvas Icon(Rgb colour, const char* mark) {
  Canvas c(20, 20);
  c.Disc(10, 10, 9, colour);
  c.TextCentred(0, 4, 20, mark, 12, kInk);
  return c;
}

// The flow chart: a window with the 3 x 9 cell grid marked out.
Canvas FlowChart() {
  Canvas c = SampleDungeonsWindow(617, 600, nullptr);
  for (int32_t col = 1; col <= 3; ++col)
    for (int32_t row = 1; row <= 9; ++row) Well(c, 172 * col - 116, 54 * row + 34, 138, 29);
  return c;
}

Canvas Locked() {
  Canvas c(134, 25);
  c.Fill(0, 0, 134, 25, {40, 40, 48});
  c.Outline(0, 0, 134, 25, kEdgeDark);
  return c;
}

// Connector pieces: vertical ones (odd numbers and 2, the arrow head) 10
// high, horizontal ones 10 wide.
Canvas ArrowPiece(int32_t n) {
  Canvas c(10, 10);
  if (n == 2) {
    for (int32_t y = 0; y < 5; ++y) c.Fill(5 - y, 5 + y, 2 * y + 1, 1, kEdge);
    c.Fill(4, 0, 2, 5, kEdge);
  } else if (n == 10 || n == 11 || n == 7) {
    c.Fill(0, 4, 10, 2, kEdge);
  } else {
    c.Fill(4, 0, 2, 10, kEdge);
  }
  return c;
}

// The nickname's label beside a member's figure.
Canvas NickLabel() {
  Canvas c(40, 16);
  c.Fill(0, 0, 40, 16, kEdgeDark);
  c.Outline(0, 0, 40, 16, kEdge);
  c.TextCentred(0, 2, 40, "暱稱", 12, kSampleDungeonsTitle);
  return c;
}

Canvas Badge() {
  Canvas c(70, 20);
  c.Fill(0, 0, 70, 20, kWell);
  c.Outline(0, 0, 70, 20, kEdge);
  c.Text(4, 4, "開啟副本", 12, kSampleDungeonsTitle);
  return c;
}

// The forum panel: a light page, since its texts are orange, green, blue and
// purple, with the four blocks of three topics.
Canvas ForumPanel() {
  constexpr Rgb kPaper{246, 240, 222}, kPaperDark{226, 216, 190}, kLine{200, 186, 150};
  Canvas c(564, 384);
  c.Gradient(0, 0, 564, 384, kPaper, kPaperDark);
  c.Bevel(0, 0, 564, 384, kEdge, kEdgeDark);
  c.Bevel(2, 2, 560, 380, kEdgeDark, kEdge);
  c.Fill(2, 2, 560, 48, kSampleDungeonsFace);
  c.TextCentred(0, 18, 564, "論壇最新話題", 16, kSampleDungeonsTitle, true);
  for (const auto& [x, y] : {std::pair{26, 134}, std::pair{26, 235}, std::pair{299, 134}, std::pair{299, 235}}) {
    c.Fill(x, y, 250, 74, Rgb{252, 250, 242});
    c.Bevel(x, y, 250, 74, kLine, kPaper);
  }
  c.TextCentred(0, 80, 564, "點選標題，在瀏覽器中閱讀", 12, kEdgeDark);
  return c;
}

}  // namespace

int WriteDungeonPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  for (int32_t page = 1; page <= 3; ++page) add("Form_StageDup_" + std::to_string(page), Page(page));
  add("Form_DupDetail", SampleDungeonsWindow(298, 476, nullptr));
  Canvas create = SampleDungeonsWindow(395, 486, nullptr);
  Well(create, 33, 114, 163, 294);
  Well(create, 210, 84, 170, 330);
  add("Form_CreateDupMis", std::move(create));
  Canvas message = SampleDungeonsWindow(262, 224, "副本留言");
  Well(message, 18, 52, 224, 58);
  add("Form_DupEnterMsg", std::move(message));
  const Rgb blue{60, 90, 150}, green{60, 120, 70}, red{130, 60, 50};
  add("Btn_Mission_Tab", SampleDungeonsButton(86, 31, "任務", blue));
  add("Btn_Duplicate_Tab", SampleDungeonsButton(86, 31, "副本", blue));
  add("Btn_Infomation_Tab", SampleDungeonsButton(86, 31, "資訊", blue));
  add("btn_DupInfo", SampleDungeonsButton(66, 22, "副本資訊", blue));
  add("btn_DupMember", SampleDungeonsButton(66, 22, "副本成員", blue));
  add("btn_ChoseDup", SampleDungeonsButton(66, 22, "副本列表", blue));
  add("Btn_CreateDup", SampleDungeonsButton(66, 22, "創造副本", green));
  add("Btn_Join", SampleDungeonsButton(67, 25, "加入", green));
  add("Btn_AssignLeave_1", SampleDungeonsButton(56, 25, "請離", red));
  add("Btn_EnterDup", SampleDungeonsButton(88, 25, "進入副本", green));
  add("Btn_LeaveDup", SampleDungeonsButton(88, 25, "離開副本", red));
  add("Icon_StartDupNum", Badge());
  add("Icon_Nick", NickLabel());
  add("Form_StageInfo_1", StagePage(false));
  add("Form_StageInfo_2", StagePage(false));
  add("Form_StageMission_1", StagePage(true));
  add("Btn_Main", SampleDungeonsButton(66, 22, "主線任務", blue));
  add("btn_NormalMission", SampleDungeonsButton(66, 22, "支線任務", blue));
  add("btn_teleport_2", SampleDungeonsButton(56, 25, "瞬移", green));
  add("Btn_Guide_2", SampleDungeonsButton(56, 25, "導引", green));
  add("StageTele_1", SampleDungeonsButton(135, 25, "瞬移", green));
  add("icon_pass_2", Icon({70, 150, 70}, "完"));
  add("icon_nopass_2", Icon({150, 70, 60}, "進"));
  add("icon_canpass_2", Icon({60, 110, 170}, "可"));
  // The dungeon's conditions in its window's icon mode: an enemy to beat once,
  // and enemies to beat a number of times.
  add("Icon_Beat", Icon({170, 60, 50}, "擊"));
  add("Icon_DupKillNum", Icon({170, 110, 50}, "數"));
  // The mission flow chart and the mission detail panel.
  add("From_MissionList", FlowChart());
  add("Btn_MissonList", SampleDungeonsButton(134, 25, "", blue));
  add("Btn_MissonList_2", SampleDungeonsButton(134, 25, "", green));
  add("Icon_MissonList_2", Locked());
  add("Btn_Story_Tab", SampleDungeonsButton(86, 31, "劇情", blue));
  for (int32_t n = 1; n <= 14; ++n) add("Icon_Arrow_" + std::to_string(n), ArrowPiece(n));
  add("Form_MissonSubInfo", SampleDungeonsWindow(212, 312, "任務資訊"));
  // The activity calendar, its detail panel and the forum panel.
  Canvas calendar = SampleDungeonsWindow(393, 460, "活動行事曆");
  Well(calendar, 26, 72, 348, 178);
  Well(calendar, 26, 296, 348, 120);
  add("Form_Activity", std::move(calendar));
  Canvas activity = SampleDungeonsWindow(212, 312, "活動資訊");
  Well(activity, 16, 70, 180, 140);
  Well(activity, 16, 216, 180, 22);
  add("Form_ActivitySub", std::move(activity));
  add("Btn_GoTo", SampleDungeonsButton(67, 25, "前往", green));
  add("Form_forum_1", ForumPanel());
  int written = 0;
  // The flow chart's files: the story tab places the errand beside the story
  // line; the mission tab holds the errand, open, and a later errand locked
  // behind it and level 10.
  SaveFile(
      dataDir / "Data" / "MissionList.dat",
      testkit::MissionListFile(std::vector<testkit::MissionListLine>{{.MarkId = "20002", .Column = "2", .Row = "2"}}));
  testkit::MissionListLine locked{.MarkId = "20000", .Column = "2", .Row = "3", .Level = "10"};
  locked.Prerequisites[0] = "20002";
  SaveFile(dataDir / "Data" / "MissionList2.dat", testkit::MissionListFile(std::vector<testkit::MissionListLine>{
                                                      {.MarkId = "20002", .Column = "1", .Row = "1"}, locked}));
  written += 2;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

}  // namespace mkdata
