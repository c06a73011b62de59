/*
 * Gives tests a real map object running on files they describe in memory. The Write helpers turn
 * descriptions into pack and archive files under temporary roots, MakeMap builds the map over
 * them, and Load does both for a single map before loading it. The fakes are registered as
 * services for the life of the fixture, so a test sets their public fields beforehand and reads
 * back what was recorded. Pictures draw into the one surface that At reads.
 */
#pragma once
// A map over fresh program roots: the packs and picture archive written by the
// test kit, a headless surface the pictures draw into, and recording fakes of
// the local player and the people manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/service.h"
#include "gamedb/scenes/scene_table.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "testkit/bmp_writer.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "world/map_object.h"

namespace world_test {

// One object stands behind both player interfaces, so a value set here is seen through either. The
// default scene number matches the default member name in Load.
struct FakePlayer final : seams::PlayerValues, seams::PlayerScene {
  uint16_t SceneNo = 10101;
  uint32_t PlayerId = 0;
  uint8_t Home = 0;
  TPoint Position, Screen, Step;
  bool Swims = false;
  uint8_t Team = 0;
  int MapLoadedClears = 0;
  uint16_t Scene() override { return SceneNo; }
  uint32_t Id() override { return PlayerId; }
  uint8_t HomeKind() override { return Home; }
  void ClearMapLoaded() override { ++MapLoadedClears; }
  TPoint MapPosition() override { return Position; }
  TPoint ScreenPoint() override { return Screen; }
  // Moves the screen point only; the map position stays as the test set it.
  void ShiftScreenPoint(int32_t dx, int32_t dy) override { Screen.X += dx, Screen.Y += dy; }
  TPoint LastStep() override { return Step; }
  void SetLastStep(TPoint step) override { Step = step; }
  bool IsSwimming() override { return Swims; }
  uint8_t TeamRole() override { return Team; }
};

struct FakePeople final : seams::People {
  // One (columns, rows) pair per call, in call order, so a test can check both the count and the
  // sizes.
  std::vector<std::pair<int32_t, int32_t>> CoarseGrids;
  void BuildCoarseGrid(int32_t columns, int32_t rows) override { CoarseGrids.emplace_back(columns, rows); }
};

struct FakeEvents final : seams::Events {
  uint8_t HouseByte = 0;
  // The argument is ignored: every query gets the same byte.
  uint8_t HousePictureByte(uint8_t) override { return HouseByte; }
};

// Keeps the top 5, 6 and 5 bits of the channels. For (255, 128, 8) that is 31, 32 and 1, giving
// 0xFC01. The low bits are dropped, so near colours can compare equal.
inline uint16_t Pack565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

class WorldTest : public ::testing::Test {
 protected:
  static constexpr const char* kArchive = "pic\\images2.Bmg";

  WorldTest() {
    // Both calls get the same pixel pointer, so the surface must outlive the pictures.
    pictures.SetBackBuffer(surface.Pixels());
    pictures.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
  }

  void WriteMaps(const std::vector<std::pair<std::string, testkit::MapDescription>>& maps) {
    std::vector<testkit::PackMember> members;
    for (const auto& [name, map] : maps) members.emplace_back(name, testkit::WriteMap(map));
    roots.Write("Data\\Ground.MMG", testkit::WritePack(members));
  }
  void WriteWems(const std::vector<std::pair<std::string, testkit::WemDescription>>& wems) {
    std::vector<testkit::PackMember> members;
    for (const auto& [name, wem] : wems) members.emplace_back(name, testkit::WriteWem(wem));
    roots.Write("Data\\Wem.MMG", testkit::WritePack(members));
  }
  // Solid pictures by name, in one BMP archive.
  void WritePictures(const std::vector<std::pair<std::string, testkit::BmpImage>>& list) {
    std::vector<testkit::ArchiveMember> members;
    // The extension is added here, so callers pass bare names.
    for (const auto& [name, image] : list) members.emplace_back(name + ".bmp", testkit::WriteBmp(image));
    roots.Write(kArchive, testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, kArchive);
  }
  // A solid picture, for corner checks.
  static testkit::BmpImage Solid(int32_t w, int32_t h, testkit::BmpColor c) { return testkit::SolidBmp(w, h, c); }
  uint16_t At(int32_t x, int32_t y) const { return surface.Pixel(x, y); }

  world::TMap& MakeMap() {
    ground = std::make_unique<media::TNB_WmgData>(roots.Files(), "Data\\Ground.MMG");
    wem = std::make_unique<media::TNB_WmgData>(roots.Files(), "Data\\Wem.MMG");
    world::TMapResources resources;
    resources.Files = &roots.Files();
    resources.Pictures = &pictures;
    resources.GroundPack = ground.get();
    resources.GroundObjectPack = wem.get();
    resources.Scenes = &scenes;
    map = std::make_unique<world::TMap>(surface, "", resources);
    return *map;
  }
  // Writes only the ground pack; a test that needs ground objects calls WriteWems first.
  world::TMap& Load(const testkit::MapDescription& description, const std::string& member = "10101.Map") {
    WriteMaps({{member, description}});
    // The pack member is stored without the folder that the load path carries.
    MakeMap().LoadMap("data\\" + member);
    return *map;
  }

  // Members are built top to bottom and destroyed in reverse, so anything borrowed must be
  // declared above its borrower.
  platform::TestClock clock{100000};
  platform::ScopedClock clockScope{clock};
  testkit::TempRoots roots;
  platform::Surface surface{800, 600};
  media::TQo_CachePicDB pictures{roots.Files()};
  gamedb::TFSceneData scenes;
  FakePlayer player;
  FakePeople people;
  FakeEvents events;
  base::ScopedService<seams::PlayerValues> playerSeamValues{player};
  base::ScopedService<seams::PlayerScene> playerSeamScene{player};
  base::ScopedService<seams::People> peopleSeam{people};
  base::ScopedService<seams::Events> eventsSeam{events};
  std::unique_ptr<media::TNB_WmgData> ground, wem;
  // Declared last so that it is destroyed first, while the packs, pictures, scenes and services it
  // was given still exist.
  std::unique_ptr<world::TMap> map;
};

}  // namespace world_test
