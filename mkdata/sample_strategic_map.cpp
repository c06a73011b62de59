/*
 * Generates the sample strategic map: a terrain picture, the list of blocked cells and the skin
 * pictures of its windows. Two cell tests, one for the river and one for the hills, feed both the
 * terrain colours and the obstacle list, so what looks impassable is also what blocks.
 * WriteStrategicMap saves those two data files first, then collects the canvases in a list and
 * saves the list once per skin folder.
 */
#include "sample_strategic_map.h"

#include <string>
#include <tuple>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"
#include "testkit/strategic_map_files.h"

namespace mkdata {

namespace {

constexpr Rgb kSampleStrategicMapWhite{250, 250, 246}, kSampleStrategicMapInk{24, 24, 30}, kGold{240, 200, 80};

// The river runs down column 21 from row 5 to row 40; the hills fill a
// block in the north-west.
bool RiverCell(int32_t x, int32_t y) { return x == 21 && y >= 5 && y <= 40; }
// Cells count from 1, as in RiverCell. The block is 4 by 3, so 12 cells; moving it here moves both
// the drawn hills and the obstacles.
bool HillCell(int32_t x, int32_t y) { return x >= 3 && x <= 6 && y >= 3 && y <= 5; }

// Packs to 16 bits, five for red, six for green and five for blue, dropping the low bits: {84,
// 140, 60} becomes 10, 35 and 7, or 0x5467.
uint16_t Pack(Rgb c) { return static_cast<uint16_t>(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3)); }

Canvas SampleStrategicMapFramed(int32_t w, int32_t h, const char* title, Rgb face) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, face, Mix(face, kSampleStrategicMapInk, 1, 2));
  c.Bevel(0, 0, w, h, Mix(face, kSampleStrategicMapWhite, 1, 2), kSampleStrategicMapInk);
  if (title) c.TextCentred(0, 6, w, title, 12, kGold, true);
  return c;
}

// h is the height of one look; the canvas stacks three of them, plain, lighter and darker. A null
// caption leaves the faces blank.
Canvas SampleStrategicMapButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t k = 0; k < 3; ++k) {
    const Rgb face = k == 1   ? Mix(colour, kSampleStrategicMapWhite, 1, 3)
                     : k == 2 ? Mix(colour, kSampleStrategicMapInk, 1, 3)
                              : colour;
    c.Fill(0, h * k, w, h, face);
    c.Bevel(0, h * k, w, h, Mix(face, kSampleStrategicMapWhite, 1, 2), Mix(face, kSampleStrategicMapInk, 1, 2));
    if (caption) c.TextCentred(0, h * k + (h - 12) / 2, w, caption, 12, kSampleStrategicMapWhite, true);
  }
  return c;
}

// A marker: a walled town, a tent camp, a flag.
Canvas Town(int32_t w, int32_t h, Rgb roof, Rgb wall) {
  Canvas c(w, h);
  // Offsets are taken from the centre, so the drawing keeps its size whatever the canvas. The
  // roof's base and the wall's top meet at h / 2 - 6, and the door ends with the wall at h / 2 +
  // 18.
  c.Fill(w / 2 - 26, h / 2 - 6, 52, 24, wall);
  c.Outline(w / 2 - 26, h / 2 - 6, 52, 24, kSampleStrategicMapInk);
  c.Triangle(w / 2 - 30, h / 2 - 26, 60, 20, Arrow::Up, roof);
  c.Fill(w / 2 - 5, h / 2 + 6, 10, 12, kSampleStrategicMapInk);
  return c;
}

Canvas Flag(Rgb cloth) {
  Canvas c(79, 63);
  c.Fill(30, 10, 3, 45, kSampleStrategicMapInk);
  c.Fill(33, 10, 24, 16, cloth);
  c.Outline(33, 10, 24, 16, kSampleStrategicMapInk);
  return c;
}

}  // namespace

// Scans the 50 by 50 cells column by column, so pairs come out sorted by x, then y: the 12 hill
// cells from (3,3) on, then the 36 river cells (21,5) to (21,40).
std::vector<std::pair<uint8_t, uint8_t>> StrategicObstacles() {
  std::vector<std::pair<uint8_t, uint8_t>> cells;
  for (uint8_t x = 1; x <= 50; ++x)
    for (uint8_t y = 1; y <= 50; ++y)
      if (RiverCell(x, y) || HillCell(x, y)) cells.emplace_back(x, y);
  return cells;
}

uint16_t StrategicTerrainColour(int32_t mapX, int32_t mapY) {
  // Turns map pixels into cells of 80 by 64 counted from 1: pixel (1600, 256) is cell (21, 5), the
  // top of the river. Without the + 1 the picture would be one cell off the obstacle list.
  const int32_t x = mapX / 80 + 1, y = mapY / 64 + 1;
  if (RiverCell(x, y)) {
    // Bright stripes 3 pixels wide repeat after 24 pixels and shift one pixel left for three rows
    // down, which slants them.
    const int32_t wave = (mapX + mapY / 3) % 24 < 3 ? 30 : 0;
    return Pack({static_cast<uint8_t>(50 + wave), static_cast<uint8_t>(90 + wave), 190});
  }
  if (HillCell(x, y)) {
    // shade runs from 120 to 159, so neither it nor shade - 30 leaves the byte range.
    const uint8_t shade = static_cast<uint8_t>(120 + (mapX * 3 + mapY * 5) % 40);
    return Pack({shade, static_cast<uint8_t>(shade - 30), 70});
  }
  // Meadows: a gentle slope from north to south with a dapple per 16 pixels.
  const uint8_t dapple = ((mapX / 16) * 7 + (mapY / 16) * 13) % 5 == 0 ? 14 : 0;
  // At the bottom of cell 50, mapY 3199, red reaches 70 + 49 + 14 = 133 and green 171, well within
  // a byte.
  return Pack({static_cast<uint8_t>(70 + mapY / 64 + dapple), static_cast<uint8_t>(140 + mapY / 100), 60});
}

int WriteStrategicMap(const std::filesystem::path& dataDir) {
  testkit::WriteTerrainFile(dataDir / "Data" / "S62332V.dat", StrategicTerrainColour);
  SaveFile(dataDir / "Data" / "VillMapBlock.dat", testkit::ObstacleFileBytes(StrategicObstacles()));

  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb steel{60, 70, 90}, green{60, 120, 70}, blue{60, 90, 150}, red{150, 60, 50};
  Canvas form = SampleStrategicMapFramed(763, 558, "戰略大地圖", steel);
  // The view's and the overview's wells, and the information panel.
  form.Fill(25, 51, 452, 468, kSampleStrategicMapInk);
  form.Fill(494, 45, 256, 204, kSampleStrategicMapInk);
  form.Fill(505, 295, 240, 120, Mix(steel, kSampleStrategicMapInk, 1, 2));
  form.Text(536, 438, "格線", 12, kSampleStrategicMapWhite);
  form.Text(653, 438, "障礙", 12, kSampleStrategicMapWhite);
  form.Text(536, 469, "其他", 12, kSampleStrategicMapWhite);
  add("Form_StrategicMap_1", std::move(form));
  add("Btn_Attack", SampleStrategicMapButton(67, 25, "攻擊", red));
  add("Btn_Defend", SampleStrategicMapButton(67, 25, "防守", blue));
  add("Btn_Guest", SampleStrategicMapButton(67, 25, "拜訪", green));
  add("Btn_Watch", SampleStrategicMapButton(67, 25, "觀戰", blue));
  add("Icon_Village", Town(79, 63, {170, 60, 50}, {200, 190, 160}));
  add("Icon_PrimVillage", Town(79, 63, {60, 90, 190}, {220, 210, 180}));
  Canvas building(94, 72);
  building.Fill(17, 30, 60, 30, {180, 150, 100});
  // Five posts, at x 17, 29, 41, 53 and 65, go over the wall and so must be drawn after it.
  for (int32_t x = 17; x < 77; x += 12) building.Fill(x, 16, 2, 44, {110, 80, 40});
  building.Fill(12, 16, 70, 2, {110, 80, 40});
  add("Icon_construt", std::move(building));
  add("Icon_NpcTownBase", Town(79, 63, {60, 40, 40}, {120, 110, 100}));
  Canvas broken = Town(79, 63, {80, 70, 70}, {100, 95, 90});
  // The dark bar crosses the finished roof, which spans rows 5 to 25 at this size.
  broken.Fill(20, 20, 40, 4, kSampleStrategicMapInk);
  add("Icon_NpcBaseBroken", std::move(broken));
  add("Icon_OccupyFlag", Flag({230, 200, 60}));
  add("Icon_OccupySubTown", Flag({60, 160, 220}));
  for (const auto& [name, colour] :
       {std::tuple{"Icon_SmallVillage_1", Rgb{230, 80, 60}}, std::tuple{"Icon_SmallVillage_2", Rgb{60, 120, 240}},
        std::tuple{"Icon_SmallVillage_3", Rgb{90, 60, 60}}}) {
    Canvas c(5, 4);
    c.Fill(0, 0, 5, 4, colour);
    add(name, std::move(c));
  }
  Canvas attacker(16, 16);
  attacker.Disc(8, 8, 7, {250, 60, 40});
  attacker.Disc(8, 8, 3, {255, 230, 120});
  add("Icon_VillAttacker", std::move(attacker));
  Canvas block(80, 64);
  // Hatches the cell with diagonals 8 pixels apart, where x + y = d. d runs up to 80 + 64 so that
  // the lines reach the lower right corner, and the test drops points outside the width: d = 136
  // starts only at row 57, with x = 79.
  for (int32_t d = 0; d < 80 + 64; d += 8)
    for (int32_t i = 0; i < 64; ++i)
      if (d - i >= 0 && d - i < 80) block.Put(d - i, i, {200, 40, 40});
  block.Outline(0, 0, 80, 64, {200, 40, 40});
  add("BlockTestBmp", std::move(block));
  // The send-soldier window: four rows of soldiers, the in-person box and the food.
  Canvas sending = SampleStrategicMapFramed(370, 476, "派兵", steel);
  // The last box ends at 76 + 85 * 3 + 88 = 419, just above the labels at 423.
  for (int32_t r = 0; r < 4; ++r) sending.Fill(84, 76 + 85 * r, 88, 88, kSampleStrategicMapInk);
  sending.Text(56, 423, "親自出征", 12, kSampleStrategicMapWhite);
  sending.Text(190, 424, "糧食", 12, kSampleStrategicMapWhite);
  add("Form_SendSoldier", std::move(sending));
  Canvas unticked(16, 16);
  unticked.Fill(0, 0, 16, 16, kSampleStrategicMapWhite);
  unticked.Fill(2, 2, 12, 12, kSampleStrategicMapInk);
  // The two names differ only in case. They hold the same picture, so it does not matter which one
  // stays where the file system ignores case.
  add("btn_UnCheck_2", ButtonRows(unticked));
  add("Btn_Uncheck_2", ButtonRows(unticked));
  for (const auto& [name, right] : {std::pair{"Btn_ArrowL_2", false}, std::pair{"Btn_ArrowR_2", true}}) {
    Canvas arrow(18, 17);
    arrow.Fill(0, 0, 18, 17, Mix(steel, kSampleStrategicMapInk, 1, 2));
    // Columns shrink from 13 to 3 pixels around row 8, running right from x 6 or left from x 11,
    // so the point falls on the side the arrow shows.
    for (int32_t i = 0; i < 6; ++i) arrow.Fill(right ? 6 + i : 11 - i, 2 + i, 1, 13 - 2 * i, kSampleStrategicMapWhite);
    add(name, ButtonRows(arrow));
  }
  // Starts at 2 for the terrain and obstacle files; 22 pictures in two skin folders bring the
  // result to 46.
  int written = 2;
  for (const char* skin : {"default", "white"})
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  return written;
}

}  // namespace mkdata
