#include "sample_world.h"

#include "sample_structures.h"

#include <string>
#include <vector>

#include "sample_canvas.h"
#include "sample_city.h"
#include "sample_game_hall.h"
#include "sample_house.h"
#include "sample_output.h"
#include "sample_table_games.h"
#include "sample_tables.h"
#include "testkit/fight_tables.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {

namespace {

constexpr int32_t kCell = 20;
constexpr uint16_t kGrassPicture = 10101, kPondPicture = 10102;
constexpr int32_t kPondW = 400, kPondH = 300;
constexpr int32_t kSpringW = 160, kSpringH = 120;

// Meadow with a sandy road crossing it.
Canvas SampleWorldMeadow() {
  Canvas c(kSampleMapWidth, kSampleMapHeight);
  c.Gradient(0, 0, kSampleMapWidth, kSampleMapHeight, {86, 140, 70}, {60, 112, 52});
  for (int32_t y = 0; y < kSampleMapHeight; y += 80) {
    for (int32_t x = (y / 80) % 2 * 40; x < kSampleMapWidth; x += 80) c.Fill(x, y, 8, 8, {70, 124, 58});
  }
  c.Fill(0, 560, kSampleMapWidth, 80, {176, 154, 104});
  c.Fill(760, 0, 80, kSampleMapHeight, {176, 154, 104});
  // The hot spring: a rim of stones around pale, steaming water.
  c.Fill(kSampleSpringAt.X - 6, kSampleSpringAt.Y - 6, kSpringW + 12, kSpringH + 12, {150, 146, 136});
  c.Fill(kSampleSpringAt.X, kSampleSpringAt.Y, kSpringW, kSpringH, {120, 190, 200});
  for (int32_t i = 0; i < 6; ++i)
    c.Disc(kSampleSpringAt.X + 20 + 24 * i, kSampleSpringAt.Y + 30 + 12 * (i % 3), 8, {200, 225, 230});
  return c;
}

// A pond: shallow water around deep water.
Canvas Pond() {
  Canvas c(kPondW, kPondH);
  c.Fill(0, 0, kPondW, kPondH, {60, 112, 52});
  c.Fill(40, 40, kPondW - 80, kPondH - 80, {70, 130, 190});
  c.Fill(120, 100, kPondW - 240, kPondH - 200, {30, 70, 140});
  return c;
}

// A diamond tile of 181 x 91 on the colour key.
Canvas StoneTile() {
  Canvas c(181, 91);
  for (int32_t y = 0; y < 91; ++y) {
    const int32_t half = (y <= 45 ? y : 90 - y) * 2;
    const Rgb shade = (y / 10) % 2 ? Rgb{170, 166, 150} : Rgb{158, 154, 140};
    c.Fill(90 - half, y, 2 * half + 1, 1, shade);
  }
  return c;
}

Canvas Tree() {
  Canvas c(60, 90);
  c.Fill(25, 55, 10, 35, {100, 70, 40});
  c.Disc(30, 30, 28, {40, 100, 40});
  c.Disc(22, 24, 10, {60, 130, 56});
  return c;
}

// A flat bed of flowers, lying on the ground.
Canvas FlowerBed() {
  Canvas c(120, 60);
  for (int32_t i = 0; i < 7; ++i) c.Disc(18 + 14 * i, 30 + (i % 2 ? 8 : -6), 14, {70, 120, 50});
  const Rgb petals[] = {{230, 90, 110}, {240, 210, 80}, {250, 250, 240}};
  for (int32_t i = 0; i < 12; ++i) c.Disc(12 + 9 * i, 22 + (i * 7) % 18, 3, petals[i % 3]);
  return c;
}

// Three frames of a lamp whose flame grows.
Canvas Lamp() {
  Canvas c(24, 144);
  for (int32_t f = 0; f < 3; ++f) {
    c.Fill(10, f * 48 + 18, 4, 30, {60, 60, 70});
    c.Disc(12, f * 48 + 12, 4 + 2 * f, {250, static_cast<uint8_t>(200 - 30 * f), 80});
  }
  return c;
}

// Two frames of a glow, drawn additively; pixel (0, 0) is 1 on neither.
Canvas Glow() {
  Canvas c(64, 128);
  for (int32_t f = 0; f < 2; ++f) c.Disc(32, f * 64 + 32, 20 + 8 * f, {90, 80, 30});
  return c;
}

// Door lights: stacked frames of a light column.
Canvas DoorLight(int32_t frames, int32_t w, int32_t h) {
  Canvas c(w, h * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t r = w / 4 + (f % 4) * 3;
    c.Disc(w / 2, f * h + h / 2, r, {120, 110, 60});
  }
  return c;
}

// The tree, the lamp and the glow; a scene in the rain leaves them undrawn.
std::vector<testkit::MapObjectRecord> SceneObjects() {
  return {{20001, static_cast<int16_t>(kSampleTreeAt.X), static_cast<int16_t>(kSampleTreeAt.Y)},
          {20002, static_cast<int16_t>(kSampleLampAt.X), static_cast<int16_t>(kSampleLampAt.Y)},
          {20003, 250, 470}};
}

testkit::MapDescription FirstSceneMap() {
  testkit::MapDescription m;
  m.Width = kSampleMapWidth;
  m.Height = kSampleMapHeight;
  m.Backgrounds = {{kGrassPicture, 0, 0},
                   {kPondPicture, static_cast<uint16_t>(kSamplePondAt.X), static_cast<uint16_t>(kSamplePondAt.Y)}};
  m.WithGrid(kSampleMapWidth / kCell, kSampleMapHeight / kCell, 0);
  auto area = [&](TPoint at, int32_t w, int32_t h, uint8_t value) {
    for (int32_t c = at.X / kCell + 1; c <= (at.X + w) / kCell; ++c) {
      for (int32_t r = at.Y / kCell + 1; r <= (at.Y + h) / kCell; ++r) m.Cell(c, r) = value;
    }
  };
  area({kSamplePondAt.X + 40, kSamplePondAt.Y + 40}, kPondW - 80, kPondH - 80, 2);
  area({kSamplePondAt.X + 120, kSamplePondAt.Y + 100}, kPondW - 240, kPondH - 200, 8);
  // Hot-spring water one walks into (the scene is a hot-spring scene).
  area(kSampleSpringAt, kSpringW, kSpringH, 8);
  area({0, 1000}, kSampleMapWidth, 20, 16);  // the southern wall
  area({0, 940}, 700, 60, 2);                // a shore of shallow water along it
  // A maze corner in the north: a wall across the top and two walls open at
  // opposite ends, so a walk into it winds.
  area({kSampleMazeAt.X, kSampleMazeAt.Y}, 180, 20, 16);
  area({kSampleMazeAt.X, kSampleMazeAt.Y + 20}, 20, 180, 16);
  area({kSampleMazeAt.X + 80, kSampleMazeAt.Y + 80}, 20, 200, 16);
  m.Sounds = {{50, 30, 1, 4}};
  // The rain hides them, so no hidden trunk stands in the way here.
  m.Objects = SceneObjects();
  m.Objects.push_back({20001, 1200, 900});
  m.Exits = {{1, 1560, 560, 1600, 640}};
  m.Name = std::to_string(kFirstSceneId);
  testkit::MapTileLayer tiles{1, 3, 3, {}};
  for (int32_t i = 0; i < 9; ++i) tiles.Cells.push_back({100, 0, 1, 0, 0, 0});
  m.Tiles = tiles;
  return m;
}

// The meadow alone, every cell open.
testkit::MapDescription MeadowMap() {
  testkit::MapDescription m;
  m.Width = kSampleMapWidth;
  m.Height = kSampleMapHeight;
  m.Backgrounds = {{kGrassPicture, 0, 0}};
  m.WithGrid(kSampleMapWidth / kCell, kSampleMapHeight / kCell, 0);
  return m;
}

// The second scene: the dry meadow where the tree, the lamp and the glow
// show; every cell open but the tree's trunk.
testkit::MapDescription SecondSceneMap() {
  testkit::MapDescription m = MeadowMap();
  for (int32_t c = (kSampleTreeAt.X + 20) / kCell + 1; c <= (kSampleTreeAt.X + 40) / kCell; ++c)
    for (int32_t r = (kSampleTreeAt.Y + 60) / kCell + 1; r <= (kSampleTreeAt.Y + 90) / kCell; ++r) m.Cell(c, r) = 1;
  m.Objects = SceneObjects();
  m.Name = std::to_string(kSecondSceneId);
  return m;
}

// A contest's scene: the meadow again under the contest's own name.
testkit::PackMember ContestMap(uint16_t scene) {
  testkit::MapDescription m = MeadowMap();
  m.Name = std::to_string(scene);
  return testkit::PackMember(m.Name + ".Map", testkit::WriteMap(m));
}

}  // namespace

int WriteSampleWorld(const std::filesystem::path& dataDir) {
  const std::filesystem::path data = dataDir / "Data";
  SaveFile(data / "Ground.MMG",
           testkit::WritePack(
               {testkit::PackMember(std::to_string(kFirstSceneId) + ".Map", testkit::WriteMap(FirstSceneMap())),
                testkit::PackMember(std::to_string(kSecondSceneId) + ".Map", testkit::WriteMap(SecondSceneMap())),
                ContestMap(kQuizSceneId), ContestMap(kMelonSceneId), SampleHouseMap(kHouseSceneId),
                SampleHouseMap(kNeighbourHouseSceneId), SampleHouseMap(kHouseFloorMap), CityMap(),
                SampleSpecialFloorMap(), GameHallMap()}));
  std::vector<testkit::PackMember> wems;
  auto wem = [&](int32_t picture, uint8_t frames, uint16_t interval, const Canvas& c, uint8_t level, uint8_t layer) {
    testkit::WemDescription w;
    w.Picture = picture;
    w.FrameCount = frames;
    w.FrameInterval = interval;
    w.Width = static_cast<uint16_t>(c.Width());
    w.Height = static_cast<uint16_t>(c.Height());
    w.DrawLevel = level;
    w.Layer = layer;
    w.DepthIndex = 4;
    wems.emplace_back(std::to_string(picture) + ".wem", testkit::WriteWem(w));
  };
  wem(20001, 1, 0, Tree(), 255, 3);
  wem(20002, 3, 300, Lamp(), 255, 3);
  wem(20003, 2, 500, Glow(), 155, 3);
  wem(testkit::kFlowerBedObject, 1, 0, FlowerBed(), 255, 1);
  SaveFile(data / "Wem.MMG", testkit::WritePack(wems));

  // Two scene elements: a gate and a wall, for the city and the fight field.
  testkit::SwmDescription gate;
  gate.Picture = 20460;
  gate.AnimFrames = 4;
  gate.AnimInterval = 100;
  gate.Cells = {{0, 0}, {1, 0}};
  gate.Slices = {{0, 40}, {50, 40}};
  gate.FootW = 2;
  testkit::SwmDescription wall = gate;
  wall.Picture = 20461;
  wall.AnimFrames = 1;
  std::vector<testkit::PackMember> elements{testkit::PackMember("20460.swm", testkit::WriteSwm(gate)),
                                            testkit::PackMember("20461.swm", testkit::WriteSwm(wall))};
  for (testkit::PackMember& member : SampleStructureElements()) elements.push_back(std::move(member));
  for (testkit::PackMember& member : CityElements()) elements.push_back(std::move(member));
  SaveFile(data / "Swm.dat", testkit::WritePack(elements));

  const std::filesystem::path pic = dataDir / "pic";
  SaveFile(pic / "map.Jmg",
           testkit::WritePictureArchive(
               {testkit::ArchiveMember(std::to_string(kGrassPicture) + ".jpg",
                                       testkit::WriteJpeg(SampleWorldMeadow().Jpeg())),
                testkit::ArchiveMember(std::to_string(kPondPicture) + ".jpg", testkit::WriteJpeg(Pond().Jpeg())),
                GameHallFloor()}));
  SaveFile(pic / "images2.Bmg",
           testkit::WritePictureArchive(
               {testkit::ArchiveMember("100A.bmp", testkit::WriteBmp(StoneTile().Bmp())),
                testkit::ArchiveMember("20001.bmp", testkit::WriteBmp(Tree().Bmp())),
                testkit::ArchiveMember("20002.bmp", testkit::WriteBmp(Lamp().Bmp())),
                testkit::ArchiveMember("20003.bmp", testkit::WriteBmp(Glow().Bmp())),
                testkit::ArchiveMember(std::to_string(testkit::kFlowerBedObject) + ".bmp",
                                       testkit::WriteBmp(FlowerBed().Bmp())),
                testkit::ArchiveMember("DoorLight.bmp", testkit::WriteBmp(DoorLight(13, 60, 90).Bmp())),
                testkit::ArchiveMember("SmallDoorLight.bmp", testkit::WriteBmp(DoorLight(4, 40, 60).Bmp()))}));
  return 5;
}

}  // namespace mkdata
