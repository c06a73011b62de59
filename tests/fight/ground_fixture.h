/*
 * Builds a battle ground on an 80 x 60 surface for tests that compare pixels and scroll values. A
 * test writes its pictures into temporary roots, makes the ground over them, then sets fields of
 * the ground, the fake field and the player and draws. The picture database draws straight into
 * the surface's pixels, so the outcome is read back from there. Whatever the ground loads, a
 * ground pack included, has to be written to the roots before it is loaded.
 */
#pragma once
// A battle ground over fresh program roots: pictures in archives written by
// the test kit, a small headless surface they draw into, a test clock and a
// recording fight field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/service.h"
#include "fight/presentation/battle_ground.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"

namespace fight_test {

struct FakeField final : fight::TGroundField {
  TPoint CameraAt, ShakeBy;
  bool Shakes = false, Fixed = false, Wide = false;
  std::string MusicName = "Sound\\BGM0014.wav";
  int KeyScrolls = 0;
  // How far each key scroll moves the camera.
  TPoint KeyStep;
  std::vector<TPoint> NoneChips;
  // Set: DrawNoneChip draws this picture too, keyed, as the field's chips do.
  media::TQo_CachePicDB* ChipPictures = nullptr;
  int32_t ChipPic = -1;
  TPoint Camera() const override { return CameraAt; }
  bool Shaking() const override { return Shakes; }
  TPoint Shake() const override { return ShakeBy; }
  bool FixedLayoutOn() const override { return Fixed; }
  bool WideFieldOn() const override { return Wide; }
  const std::string& Music() const override { return MusicName; }
  // Moves the camera as well as counting, so a frame that scrolls by key has to draw from the
  // camera as it is afterwards.
  void KeyScroll() override {
    ++KeyScrolls;
    CameraAt = {CameraAt.X + KeyStep.X, CameraAt.Y + KeyStep.Y};
  }
  void DrawNoneChip(int32_t x, int32_t y) override {
    NoneChips.push_back({x, y});
    if (ChipPictures) ChipPictures->Draw(ChipPic, x, y, 1, 0);
  }
  // Names the picture DrawNoneChip would draw, and -1 when it draws none, even if ChipPic is set.
  int32_t NoneChipPicture() const override { return ChipPictures ? ChipPic : -1; }
};

// Drops the low bits of each channel: (200, 0, 0) gives 25 << 11, which is 0xC800.
inline uint16_t Pack565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

class GroundTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 80, kH = 60;

  GroundTest() {
    pictures.SetBackBuffer(surface.Pixels());
    pictures.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
  }

  // Solid BMP pictures by name in one archive; flat JPEG grids in another.
  void WritePictures(const std::vector<std::pair<std::string, testkit::BmpImage>>& bmps,
                     const std::vector<std::pair<std::string, testkit::JpegImage>>& jpegs = {}) {
    std::vector<testkit::ArchiveMember> members;
    for (const auto& [name, image] : bmps) members.emplace_back(name + ".bmp", testkit::WriteBmp(image));
    roots.Write("pic\\fight.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\fight.Bmg");
    // Without grids no second archive is written, while the first is written even when bmps is
    // empty.
    if (jpegs.empty()) return;
    std::vector<testkit::ArchiveMember> grids;
    for (const auto& [name, image] : jpegs) grids.emplace_back(name + ".jpg", testkit::WriteJpeg(image));
    roots.Write("pic\\fight.Jmg", testkit::WritePictureArchive(grids));
    media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\fight.Jmg");
  }

  // Each call replaces the ground, so a reference from an earlier call is no longer valid; the
  // picture database is shared by all of them.
  fight::KP_TBattleGround& MakeGround() {
    groundPack = std::make_unique<media::TNB_WmgData>(roots.Files(), "Data\\Ground.MMG");
    world::TMapResources resources;
    resources.Files = &roots.Files();
    resources.Pictures = &pictures;
    resources.GroundPack = groundPack.get();
    ground = std::make_unique<fight::KP_TBattleGround>(surface, "", resources);
    ground->AttachField(&field);
    return *ground;
  }

  uint16_t At(int32_t x, int32_t y) const { return surface.Pixel(x, y); }

  // Members are built in this order and destroyed in reverse: the clock is in place before the
  // rest is built, the roots before the database over their files, and the ground goes first,
  // while all it points to still exists.
  platform::TestClock clock{100000};
  platform::ScopedClock clockScope{clock};
  testkit::TempRoots roots;
  platform::Surface surface{kW, kH};
  media::TQo_CachePicDB pictures{roots.Files()};
  FakeField field;
  // The local player, in a fight in scene 10101.
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = [this]() -> player::TPlayer& {
    maker.Player().FightState = 1;
    maker.Player().SceneNo = 10101;
    return maker.Player();
  }();
  std::unique_ptr<media::TNB_WmgData> groundPack;
  std::unique_ptr<fight::KP_TBattleGround> ground;
};

}  // namespace fight_test
