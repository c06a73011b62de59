#include "sample_show.h"

#include <map>
#include <string>
#include <utility>

#include "sample_canvas.h"
#include "sample_output.h"
#include "sample_sprites.h"
#include "testkit/sprite_writer.h"

namespace mkdata {

namespace {

const Rgb kSampleShowGold{230, 190, 90}, kSampleShowGoldDark{120, 90, 30}, kSampleShowWhite{250, 250, 250};
const Rgb kFriend{60, 120, 200}, kEnemy{200, 60, 50};

// A frame of 126 x 160 open in the middle where the portrait shows.
Canvas HeadFrame(Rgb colour) {
  Canvas c(126, 160);
  c.Fill(0, 0, 126, 160, colour);
  c.Bevel(0, 0, 126, 160, Mix(colour, kSampleShowWhite, 1, 2), Mix(colour, {0, 0, 0}, 1, 2));
  c.Clear(4, 23, 118, 120);
  return c;
}

Canvas Backdrop(Rgb top, Rgb bottom) {
  Canvas c(200, 200);
  c.Gradient(0, 0, 200, 200, top, bottom);
  return c;
}

Canvas Tile(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, kSampleShowGold);
  c.Bevel(0, 0, w, h, kSampleShowWhite, kSampleShowGoldDark);
  return c;
}

// The cut-in banner: light streaks on a dark band, 864 wide so that two
// side by side cover the screen while it scrolls.
Canvas Banner() {
  Canvas c(864, 120);
  c.Gradient(0, 0, 864, 120, {40, 20, 60}, {120, 40, 40});
  for (int32_t x = 0; x < 864; x += 40) c.Fill(x, 10 + (x / 40 % 5) * 20, 30, 3, {250, 220, 150});
  return c;
}

Canvas SideFlag(Rgb colour) {
  Canvas c(26, 14);
  c.Fill(0, 0, 2, 14, kSampleShowGoldDark);
  c.Fill(2, 0, 24, 9, colour);
  c.Bevel(2, 0, 24, 9, Mix(colour, kSampleShowWhite, 1, 2), Mix(colour, {0, 0, 0}, 1, 2));
  return c;
}

// A fighter's small portrait: a head and shoulders on a dark ground.
Canvas SmallFace(Rgb skin, Rgb hair, Rgb clothes) {
  Canvas c(48, 48);
  c.Gradient(0, 0, 48, 48, {60, 60, 90}, {20, 20, 40});
  c.Disc(24, 46, 18, clothes);
  c.Disc(24, 21, 11, skin);
  c.Fill(13, 8, 22, 7, hair);
  c.Fill(19, 20, 3, 3, {30, 20, 20});
  c.Fill(27, 20, 3, 3, {30, 20, 20});
  c.Outline(0, 0, 48, 48, kSampleShowGoldDark);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> ShowPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  add("SpecEffectBg", Banner());
  add("FriendFrame_1", HeadFrame(kFriend));
  add("EnemyFrame_1", HeadFrame(kEnemy));
  add("test_bkpic_1", Backdrop({90, 140, 200}, {200, 220, 240}));
  add("BattleHeadBack_1", Backdrop({160, 60, 50}, {240, 190, 140}));
  add("sky_pic_2", Backdrop({40, 80, 160}, {150, 200, 240}));
  add("MiniMap_UpBound", Tile(5, 3));
  add("120Head_LowBound", Tile(8, 4));
  add("MiniMap_LeftBound", Tile(3, 5));
  add("MiniMap_RightBound", Tile(3, 5));
  add("MiniMap_LeftUp", Tile(10, 10));
  add("120Head_LeftDown", Tile(11, 16));
  add("MiniMap_RightUp_2", Tile(34, 8));
  add("120Head_RightDown", Tile(11, 16));
  add("120Head_Black", Backdrop({10, 10, 10}, {10, 10, 10}));
  add("SideMark_1", SideFlag(kFriend));
  add("SideMark_2", SideFlag(kEnemy));
  add("Back", Backdrop({30, 30, 50}, {60, 60, 90}));
  // The fighters' portraits: the role (body kind 3, face 0) and the partner
  // (its figure number 0).
  add("sf1000", SmallFace({230, 190, 160}, {60, 40, 30}, {60, 100, 170}));
  add("sf0", SmallFace({200, 170, 140}, {140, 60, 40}, {90, 140, 80}));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

namespace {

// Inks of the window figures: the clothes, and hair (with the shoes), face
// and eyes in the palette bands a look recolours, as the figures' own. The
// portrait of row 35 keeps ink 1, the face colour.
enum WindowInk : uint8_t {
  kWindowClear = 0,
  kWindowPortrait = 1,
  kWindowClothes = 2,
  kWindowHair = kHairBand,
  kWindowFace = kSkinBand,
  kWindowEyes = kEyesBand
};

// The window figure: 20 x 32, standing with its feet on the anchor (as the
// small map, the lists and the status panel place it).
testkit::SpriteFrame WindowFigureFrame() {
  constexpr uint16_t kW = 20, kH = 32, kCanvasW = 24, kCanvasH = 64;
  constexpr uint16_t kImageY = kCanvasH - 32 - kH + 2;
  return testkit::MakeSpriteFrame(kCanvasW, kCanvasH, 2, kImageY, kW, kH, [](uint32_t x, uint32_t y) -> uint8_t {
    const int32_t dx = int32_t(x) - 10, dy = int32_t(y) - 8;
    if (y <= 3 && x >= 5 && x <= 14) return kWindowHair;
    if (dx * dx + dy * dy <= 36) {
      if (y == 8 && (x == 8 || x == 12)) return kWindowEyes;
      return y <= 4 ? kWindowHair : kWindowFace;
    }
    if (y >= 15 && y <= 24 && x >= 4 && x <= 15) return kWindowClothes;
    if (y >= 16 && y <= 22 && (x == 2 || x == 3 || x == 16 || x == 17)) return kWindowFace;
    if (y >= 25 && (x == 6 || x == 7 || x == 12 || x == 13)) return kWindowHair;
    return kWindowClear;
  });
}

// The creation pages' portrait (rows 37 and 38): a large bust of 96 x 144
// whose bottom lies 32 pixels below its anchor, so at the pages' anchor it
// fills the space left of the preview.
testkit::SpriteFrame CreationPortraitFrame() {
  constexpr uint16_t kW = 96, kH = 144;
  return testkit::MakeSpriteFrame(kW, kH, 0, 0, kW, kH, [](uint32_t x, uint32_t y) -> uint8_t {
    const int32_t dx = int32_t(x) - 48, head = int32_t(y) - 50;
    if (y >= 14 && y <= 34 && dx * dx + (int32_t(y) - 40) * (int32_t(y) - 40) <= 30 * 30) return kWindowHair;
    if (dx * dx + head * head <= 26 * 26) {
      if ((y >= 48 && y <= 53) && ((x >= 36 && x <= 40) || (x >= 56 && x <= 60))) return kWindowEyes;
      return kWindowFace;
    }
    if (y >= 76 && y <= 86 && x >= 40 && x <= 56) return kWindowFace;  // the neck
    const int32_t half = 20 + (int32_t(y) - 86) / 2;
    if (y > 86 && dx >= -half && dx <= half) return kWindowClothes;
    return kWindowClear;
  });
}

// A look's window shape: the window figure in rows 0..7 (one per facing; the
// windows step its frame counter, so one frame each keeps it still), the
// portrait of row 35, which keeps the face colour, and the creation portrait
// in rows 37 and 38.
testkit::SpriteShape WindowFigureShape(testkit::SpriteRgb face, uint16_t w, uint16_t h) {
  testkit::SpriteShape shape = testkit::PortraitShape(face, w, h, true);
  const testkit::SpriteFrame portrait = shape.Frames.front();
  shape.Palette[kWindowFace] = shape.Palette[kWindowPortrait];
  shape.Palette[kWindowClothes] = {60, 90, 170};
  shape.Palette[kWindowHair] = {50, 35, 25};
  shape.Palette[kWindowEyes] = {30, 24, 28};
  shape.Frames.clear();
  for (int row = 0; row < 8; ++row) {
    shape.RowCounts[static_cast<size_t>(row)] = 1;
    shape.Frames.push_back(WindowFigureFrame());
  }
  shape.Frames.push_back(portrait);
  for (int row = 37; row <= 38; ++row) {
    shape.RowCounts[static_cast<size_t>(row)] = 1;
    shape.Frames.push_back(CreationPortraitFrame());
  }
  shape.LastRow = 38;
  return shape;
}

}  // namespace

int WriteShowSprites(const std::filesystem::path& dataDir) {
  struct Plan {
    const char* name;
    std::vector<testkit::SpriteRgb> faces;
    uint16_t w, h;
    int firstRow = 0;
  };
  const std::vector<Plan> plans = {
      {"004f", {{200, 160, 130}, {190, 150, 120}, {210, 170, 140}, {180, 140, 110}, {220, 180, 150}}, 60, 96},
      {"005f", {{230, 180, 160}, {220, 170, 150}, {240, 190, 170}, {210, 160, 140}, {250, 200, 180}}, 60, 96},
      {kMonsterPortraitSet,
       {kMonsterPortraitColour},
       kMonsterPortraitW,
       kMonsterPortraitH,
       kMonsterPortraitShape - kMonsterPortraitSetFirst},
  };
  int written = 0;
  // The cut-in figures ("004Sh" from 4710, "005Sh" from 5710, one shape per
  // look): a dark silhouette rushing in rows 0 and 1, rising in rows 2 and 3.
  const auto silhouette = [](uint32_t x, uint32_t y) -> uint8_t {
    const int32_t dx = int32_t(x) - 48, dy = int32_t(y) - 24;
    const bool head = dx * dx + dy * dy <= 18 * 18;
    const bool body = x >= 26 && x < 70 && y >= 42 && y < 118;
    const bool legs = y >= 118 && ((x >= 28 && x < 45) || (x >= 51 && x < 68));
    return head || body || legs ? 1 : 0;
  };
  const testkit::SpriteFrame figure = testkit::MakeSpriteFrame(96, 160, 0, 0, 96, 160, silhouette);
  for (const auto& [name, colour] :
       {std::pair{"004Sh", testkit::SpriteRgb{40, 30, 60}}, std::pair{"005Sh", testkit::SpriteRgb{70, 30, 50}}}) {
    std::vector<testkit::SpriteShape> shapes(kCutInLooks, testkit::FlatColourShape(colour, figure, 3, 1));
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
    SaveFile(dataDir / "jma" / (std::string(name) + ".jma"), files.Jma);
    SaveFile(dataDir / "jma" / (std::string(name) + ".jxa"), files.Jxa);
    written += 2;
  }
  for (const Plan& plan : plans) {
    std::map<int, testkit::SpriteShape> shapes;
    const bool figures = std::string(plan.name) != kMonsterPortraitSet;
    for (const testkit::SpriteRgb& face : plan.faces)
      shapes.emplace(
          plan.firstRow + static_cast<int>(shapes.size()),
          figures ? WindowFigureShape(face, plan.w, plan.h) : testkit::PortraitShape(face, plan.w, plan.h, true));
    // The figure sets also hold the simple figures of films (4621 / 5621 + look).
    if (figures) {
      for (int look = 0; look < 2; ++look) shapes.emplace(20 + look, SimpleFigureShape(look));
    }
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows(shapes));
    SaveFile(dataDir / "jma" / (std::string(plan.name) + ".jma"), files.Jma);
    SaveFile(dataDir / "jma" / (std::string(plan.name) + ".jxa"), files.Jxa);
    written += 2;
  }
  return written;
}

}  // namespace mkdata
