/*
 * Draws the sample pictures of the notebook, task view, star sky and guide book in code and saves
 * them under the data folder, together with the guide-name list. Small helpers return finished
 * canvases; WriteStarBookPictures encodes them as BMP or JPEG, puts them in loose files or
 * archives, and counts the files. TaskMarkRows stands apart from that path: it hands table rows
 * back to its caller and writes nothing. Sizes, colours and the random seed are fixed, so a second
 * run draws the same pictures.
 */
#include "sample_star_books.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/book_files_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {
namespace {

constexpr Rgb kPaper{236, 222, 186}, kPaperDark{196, 170, 120}, kSampleStarBooksInk{70, 44, 20},
    kSampleStarBooksEdge{120, 84, 40};
constexpr Rgb kSampleStarBooksNight{8, 12, 40}, kNightLow{30, 22, 70};

// Pads to at least two digits: 7 gives "07", 26 gives "26". Map picture names, map captions and
// the fallback map names share this form, while star pictures and guide-name ids use plain
// numbers.
std::string Two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

// Normal, hover and pressed looks stacked, a caption on each.
Canvas Strip(int32_t w, int32_t h, const char* caption, Rgb colour) {
  // The height passed in is that of one look, not of the strip: h = 36 makes a canvas 108 high
  // with looks starting at 0, 36 and 72.
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, Rgb{255, 255, 255}, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, kPaper, kSampleStarBooksEdge);
    // (h - 12) / 2 centres a 12 high caption inside its own look, at 12 for h = 36 and at 5 for h
    // = 22.
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kPaper, true);
  }
  return c;
}

Canvas Book(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kPaper, kPaperDark);
  c.Bevel(0, 0, w, h, kSampleStarBooksEdge, kSampleStarBooksInk);
  c.Outline(4, 4, w - 8, h - 8, kSampleStarBooksEdge);
  // A null title gives a plain panel for callers that draw their own content.
  if (title) c.TextCentred(0, 14, w, title, 16, kSampleStarBooksInk);
  return c;
}

Canvas SampleStarBooksIcon(Rgb colour, bool tick) {
  Canvas c(16, 16);
  c.Disc(8, 8, 7, colour);
  // The tick goes two pixels down and two up again: (4,8), (5,9), (6,10), (7,9), (8,8).
  if (tick)
    for (int32_t i = 0; i < 5; ++i) c.Put(4 + i, 8 + (i < 2 ? i : 4 - i), {255, 255, 255});
  return c;
}

// A star: the upper frame a small bright disc, the lower one lit with a halo.
Canvas SampleStarBooksStar(int n) {
  // n % 5 over 4 runs from 0/4 to 4/4, so the tints cover the whole range between the two colours
  // and repeat after five stars.
  const Rgb tint = Mix(Rgb{255, 240, 160}, Rgb{150, 200, 255}, n % 5, 4);
  Canvas c(32, 64);
  c.Disc(16, 16, 6, tint);
  c.Disc(16, 16, 2, {255, 255, 255});
  // Discs go from large to small because a later one paints over an earlier one; the other way
  // round the halo would hide the core. With centre 48 and radius 13 the halo spans 35 to 61 and
  // stays inside the lower 32 pixel frame.
  c.Disc(16, 48, 13, Mix(tint, Rgb{0, 0, 0}, 2, 3));
  c.Disc(16, 48, 8, tint);
  c.Disc(16, 48, 3, {255, 255, 255});
  return c;
}

// 832 wide, the sky's scroll; 640 high, whole tiles below the screen's edge.
Canvas SampleStarBooksSky() {
  Canvas c(832, 640);
  c.Gradient(0, 0, 832, 640, kSampleStarBooksNight, kNightLow);
  // A fixed seed with unsigned arithmetic that wraps at 32 bits gives the same sky on each run.
  uint32_t seed = 12345;
  for (int k = 0; k < 400; ++k) {
    seed = seed * 1103515245u + 12345u;
    // The coordinates use higher bits of the seed, since the low bits of this kind of generator
    // repeat after a short cycle. Taking y modulo 600 leaves the lowest 40 rows without stars.
    const int32_t x = static_cast<int32_t>((seed >> 8) % 832), y = static_cast<int32_t>((seed >> 20) % 600);
    const uint8_t v = static_cast<uint8_t>(120 + (seed % 120));
    // v lies between 120 and 239, so the bluish tint could reach 259. The sum is compared as an
    // int and capped at 255 before the cast, which would otherwise wrap it to a small value.
    c.Put(x, y, {v, v, static_cast<uint8_t>(v + 20 > 255 ? 255 : v + 20)});
  }
  return c;
}

Canvas SampleStarBooksPage(const char* title, Rgb top, Rgb bottom) {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, top, bottom);
  // The disc spans rows 110 to 410, which leaves the title at row 450 clear of it.
  c.Disc(400, 260, 150, Mix(top, Rgb{255, 255, 255}, 1, 3));
  c.TextCentred(0, 450, 800, title, 24, {255, 250, 230}, true);
  return c;
}

Canvas Map(int n) {
  Canvas c(200, 136);
  // Land colours repeat after six maps and lake positions after ten, so a pair of both comes back
  // only after thirty and the 26 sample maps differ even without their captions.
  const Rgb land = Mix(Rgb{90, 150, 80}, Rgb{170, 140, 90}, n % 6, 5);
  c.Gradient(0, 0, 200, 136, Mix(land, Rgb{255, 255, 255}, 1, 4), land);
  // The lake's centre moves from x 60 to 114 and so stays within the 200 wide map: map 26 gives 60
  // + 6 * 6 = 96.
  c.Disc(60 + 6 * (n % 10), 70, 26, {70, 110, 180});
  c.Outline(0, 0, 200, 136, kSampleStarBooksInk);
  c.Text(8, 8, ("Map " + Two(n)).c_str(), 16, kSampleStarBooksInk);
  return c;
}

Canvas MapTitle(const std::string& utf8) {
  Canvas c(123, 25);
  c.Fill(0, 0, 123, 25, kPaperDark);
  c.TextCentred(0, 4, 123, utf8, 16, kSampleStarBooksInk);
  return c;
}

// The guide book's frame: its border and lower strip, the middle left
// transparent over the background page.
Canvas BookFrame() {
  Canvas c(800, 600);
  c.Fill(0, 0, 800, 40, kSampleStarBooksEdge);
  c.Fill(0, 560, 800, 40, kSampleStarBooksEdge);
  c.Fill(0, 0, 30, 600, kSampleStarBooksEdge);
  c.Fill(770, 0, 30, 600, kSampleStarBooksEdge);
  // The spine is centred on x 400 and ends at row 510, leaving 50 rows free above the bottom
  // border at 560.
  c.Fill(398, 40, 4, 470, kSampleStarBooksEdge);
  return c;
}

Canvas BookPages() {
  Canvas c(850, 650);
  c.Gradient(0, 0, 850, 650, kPaper, kPaperDark);
  // The crease is centred on x 425, the middle of the page as 400 is of the frame. The page is 50
  // pixels larger each way, so centred behind the frame it sticks out by 25 and the two lines
  // meet.
  c.Fill(423, 0, 4, 650, kSampleStarBooksEdge);
  return c;
}

// Maps 1 and 2 have names of their own; others get a common word and their number, ending in "03"
// for map 3. The text is UTF-8, and callers that need Big5 convert it themselves.
std::string MapName(int map) { return map == 1 ? "晨霧鎮" : map == 2 ? "北郊草原" : "區域" + Two(map); }

}  // namespace

std::vector<testkit::TableRow> TaskMarkRows() {
  namespace MarkOff = gamedb::MarkOffset;
  const auto b5 = [](const char* utf8) { return base::Big5Text(utf8); };
  // Each task's first row is also its mission for the stage window: the
  // beginner task and the letter are the story line, the errand a side
  // mission in the first scene. The follow-up row names the place the
  // flow chart's detail panel guides and teleports to.
  std::vector<testkit::TableRow> rows;
  // Takes the task by value so that its rows can be changed and then moved into the list. Tasks
  // keep the order of the calls, with the rows of one task side by side.
  const auto add = [&rows](std::vector<testkit::TableRow> task, uint8_t storyOrder, const SampleMissionPlace& place) {
    // Rows 0 and 1 are indexed without a check, so a task passed in must have at least two rows.
    task[0]
        .Set(MarkOff::Order, storyOrder)
        .Set(MarkOff::Word523, kFirstSceneId)
        .Set(MarkOff::Word525, place.X)
        .Set(MarkOff::Word527, place.Y);
    task[1].Set(MarkOff::Word523, kFirstSceneId);
    for (auto& r : task) rows.push_back(std::move(r));
  };
  // The places are bound by position, so reordering kSampleMissionPlaces would give the tasks each
  // other's marks and coordinates.
  const SampleMissionPlace &beginner = kSampleMissionPlaces[0], &letter = kSampleMissionPlaces[1],
                           &errand = kSampleMissionPlaces[2];
  // A task's rows start one above its progress mark: 13000 gives 13001, and the letter and the
  // errand give 20001 and 20003.
  add(testkit::TaskRows(beginner.Mark + 1, b5("初心者任務"), kBeginnerTaskNumber,
                        b5("#01認識晨霧鎮。#99初心者任務已完成。")),
      1, beginner);
  add(testkit::TaskRows(letter.Mark + 1, b5("守衛的信"), 4,
                        b5("#01到村口找守衛談話。#02把守衛的信交給貨郎。#99信已送達。")),
      2, letter);
  // Story order 0 sets this side mission apart from the story line, which counts from 1.
  add(testkit::TaskRows(errand.Mark + 1, b5("貨郎的請託"), 5, b5("#01替貨郎收集三株藥草。")), 0, errand);
  return rows;
}

// Saves the loose skin pictures first, then the archives, the sky and the name list, and returns
// the number of files: 17 skins and the book frame in two folders make 36, the star and map
// archive 1, the JPEG files 3 and the name list 1, 41 in all.
int WriteStarBookPictures(const std::filesystem::path& dataDir) {
  const std::filesystem::path pic = dataDir / "pic";
  int written = 0;
  // The windows' skin pictures.
  std::vector<std::pair<std::string, Canvas>> skins;
  const auto add = [&skins](std::string name, Canvas c) { skins.emplace_back(std::move(name), std::move(c)); };
  Canvas notebook = Book(240, 230, "記事本");
  add("Form_NoteBook", std::move(notebook));
  add("Btn_MissionBook", Strip(110, 36, "任務查詢", {140, 70, 40}));
  add("Btn_MonsterBook", Strip(110, 36, "怪物圖鑑", {60, 110, 60}));
  add("Btn_StarBook", Strip(110, 36, "星空", {40, 60, 130}));
  Canvas tasks = Book(432, 367, "任務");
  tasks.Fill(36, 53, 178, 248, Mix(kPaper, Rgb{255, 255, 255}, 1, 2));
  tasks.Fill(215, 80, 246, 200, Mix(kPaper, Rgb{255, 255, 255}, 1, 2));
  add("form_taskview_1", std::move(tasks));
  add("icon_pass_1", SampleStarBooksIcon({60, 150, 60}, true));
  add("icon_nopass_1", SampleStarBooksIcon({190, 120, 40}, false));
  add("Icon_FormBase_1", SampleStarBooksIcon(kSampleStarBooksEdge, false));
  add("Arrow_L3", Strip(21, 21, "<", {110, 80, 50}));
  add("Arrow_R3", Strip(21, 21, ">", {110, 80, 50}));
  add("Btn_BookClose", Strip(22, 22, "X", {150, 50, 40}));
  add("Btn_BookUp", Strip(67, 26, "上一頁", {110, 80, 50}));
  add("Btn_BookDown", Strip(67, 26, "下一頁", {110, 80, 50}));
  add("Btn_BookClose1", Strip(45, 26, "關閉", {150, 50, 40}));
  add("Btn_BookJump", Strip(78, 26, "瞬移", {40, 90, 150}));
  add("Btn_BookLeave", Strip(78, 26, "前往", {60, 110, 60}));
  Canvas frame(36, 36);
  frame.Outline(0, 0, 36, 36, kSampleStarBooksEdge);
  frame.Outline(1, 1, 34, 34, kPaperDark);
  add("firstItem", std::move(frame));
  // Both skin folders get identical pictures, so a change to a drawing above shows under either
  // skin.
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : skins) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  for (const char* skin : {"default", "white"}) {
    SaveFile(dataDir / "menu" / "skins" / skin / "frist001.bmp", testkit::WriteBmp(BookFrame().Bmp()));
    ++written;
  }

  // The star and map pictures, and the overlay of the one role page that has
  // one, in the guide book's archive.
  std::vector<testkit::ArchiveMember> members;
  // The archive holds 81 members: 28 stars, 26 maps with a title picture each, and the badge. It
  // counts as one file.
  for (int n = 1; n <= 28; ++n)
    members.emplace_back("Star_" + std::to_string(n) + ".bmp", testkit::WriteBmp(SampleStarBooksStar(n).Bmp()));
  for (int map = 1; map <= 26; ++map) {
    members.emplace_back("Map_" + Two(map) + ".bmp", testkit::WriteBmp(Map(map).Bmp()));
    members.emplace_back("Map_n" + Two(map) + ".bmp", testkit::WriteBmp(MapTitle(MapName(map)).Bmp()));
  }
  Canvas badge(80, 80);
  badge.Disc(40, 40, 36, {200, 160, 60});
  badge.TextCentred(0, 30, 80, "專屬", 16, kSampleStarBooksInk);
  members.emplace_back("BRole_4_3.bmp", testkit::WriteBmp(badge.Bmp()));
  SaveFile(pic / "first.Bmg", testkit::WritePictureArchive(members));
  ++written;

  // The JPEG pages: the role introductions and the guide book's background;
  // the sky is a loose tiled picture of the folder.
  std::vector<testkit::ArchiveMember> roles;
  // Adds to the archive list without saving; the pages reach the disk together in JRole.Jmg below.
  const auto page = [&roles](const std::string& name, const char* title, Rgb top, Rgb bottom) {
    roles.emplace_back(name + ".jpg", testkit::WriteJpeg(SampleStarBooksPage(title, top, bottom).Jpeg()));
  };
  // The demo role's page (body kind 3, the face it enters with), its sister
  // page, and the one page with an overlay.
  page("JRole_3_0", "劍士．晨", {60, 80, 140}, {20, 24, 60});
  page("JRole_3_1", "劍士．暮", {80, 60, 130}, {24, 20, 60});
  page("JRole_4_3", "遊俠．霜", {90, 60, 120}, {30, 20, 50});
  page("JRole_5_1", "天秤之星", {40, 90, 110}, {10, 30, 40});
  page("JRole_5_2", "牧羊之星", {110, 90, 40}, {40, 30, 10});
  page("JRole_5_4", "雙子之星", {100, 50, 60}, {40, 14, 20});
  page("JRole_5_8", "獵戶之星", {40, 100, 60}, {10, 40, 20});
  page("JRole_5_10", "天鵝之星", {80, 80, 100}, {20, 20, 40});
  SaveFile(pic / "JRole.Jmg", testkit::WritePictureArchive(roles));
  SaveFile(pic / "jpeg.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                 "FirstBookForm.jpg", testkit::WriteJpeg(BookPages().Jpeg()))}));
  SaveFile(pic / "Star_Sky.jpg", testkit::WriteJpeg(SampleStarBooksSky().Jpeg()));
  // Covers the three saves just above; a further save here has to raise it by hand.
  written += 3;

  std::vector<testkit::GuideNameLine> names;
  // Names come from the same MapName as the title pictures, so list and pictures agree. The loop
  // bound must follow the one of the map pictures.
  for (int map = 1; map <= 26; ++map) names.push_back({std::to_string(map), base::Big5Text(MapName(map))});
  SaveFile(dataDir / "txt" / "GuideName.txt", testkit::GuideNameFile(names));
  return written + 1;
}

}  // namespace mkdata
