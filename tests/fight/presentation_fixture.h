#pragma once
// The battle presentation over a picture database whose archive holds strips
// written by the test kit (every cell one colour of its own), a guarded canvas
// as the drawing target, the test clock and a stage fake that records what the
// engines hand to their fighters.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../media/pictures/picture_db_support.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/battle_stage.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "testkit/effect_pictures.h"

namespace fight_presentation_test {

using media_pictures_test::Canvas;
using testkit::CellPixel;

inline constexpr uint16_t kBlank = 0x1234;

// What a battle motion or light did to the fighters and the field.
struct FakeStage : fight::TBattleStage {
  media::TQo_CachePicDB* Db = nullptr;
  fight::KP_TBattleGround* Ground_ = nullptr;
  TPoint CameraPoint, Shake;
  bool StageMotion = false;
  fight::TViewSwitches Switches_;
  bool FollowAllowed = false, RobotHidden = false, InUse = true;
  uint8_t Facing = 2;
  std::optional<TPoint> Homing;
  std::vector<TPoint> Placed;
  std::vector<int32_t> Arcs;
  std::vector<uint8_t> Poses, States;
  std::vector<double> Speeds;
  int Stands = 0;
  std::vector<std::string> Listed;  // pictures the lights loaded

  fight::KP_TBattleGround* Ground() override { return Ground_; }
  media::TQo_CachePicDB* Pictures() override { return Db; }
  TPoint Camera() override { return CameraPoint; }
  TPoint ShakeOffset() override { return Shake; }
  void SetStageMotion(bool on) override { StageMotion = on; }
  fight::TViewSwitches Switches() override { return Switches_; }
  bool FighterInUse(uint8_t) override { return InUse; }
  bool ViewFollowAllowed(uint8_t) override { return FollowAllowed; }
  std::optional<TPoint> HomingPoint(uint8_t) override { return Homing; }
  uint8_t FighterFacing(uint8_t) override { return Facing; }
  bool RobotFormHidden(uint8_t) override { return RobotHidden; }
  void PlaceFighter(uint8_t, TPoint p) override { Placed.push_back(p); }
  void SetFighterArc(uint8_t, int32_t h) override { Arcs.push_back(h); }
  void SetFighterPose(uint8_t, uint8_t pose) override { Poses.push_back(pose); }
  void SetFighterActionState(uint8_t, uint8_t s) override { States.push_back(s); }
  void SetFighterSpeed(uint8_t, double s) override { Speeds.push_back(s); }
  void StandFighter(uint8_t) override { ++Stands; }
  void ListLightPicture(const std::string& name, bool) override { Listed.push_back(name); }
};

// One strip in the archive: name, cell width, cell height, cells.
struct Strip {
  std::string Name;
  int32_t Width, CellHeight, Cells;
};

class PresentationTest : public media_pictures_test::DatabaseTest {
 protected:
  PresentationTest() {
    Db().SetBackBuffer(canvas_.Pixels());
    Db().SetDXDraw(canvas_.Target());
    stage_.Db = &Db();
  }
  // Strip k of the list gets colour family k; each is one picture.
  void WriteStrips(const std::vector<Strip>& strips) {
    std::vector<testkit::ArchiveMember> members;
    for (size_t k = 0; k < strips.size(); ++k)
      members.emplace_back(strips[k].Name + ".bmp", testkit::StripBmp(static_cast<int32_t>(k), strips[k].Width,
                                                                      strips[k].CellHeight, strips[k].Cells));
    WriteArchive("pic\\effects.Bmg", members);
    for (const Strip& s : strips) media::LoadPicture(Db(), s.Name, 0, 0, 1);
  }
  // Names as the archive will hold them, for pictures loaded on first draw.
  void WriteArchiveOnly(const std::vector<Strip>& strips) {
    std::vector<testkit::ArchiveMember> members;
    for (size_t k = 0; k < strips.size(); ++k)
      members.emplace_back(strips[k].Name + ".bmp", testkit::StripBmp(static_cast<int32_t>(k), strips[k].Width,
                                                                      strips[k].CellHeight, strips[k].Cells));
    WriteArchive("pic\\effects.Bmg", members);
  }
  uint16_t At(int32_t x, int32_t y) { return canvas_.At(x, y); }
  void Advance(uint32_t ms) { clock_.Advance(ms); }

  platform::TestClock clock_{100000};
  platform::ScopedClock scopedClock_{clock_};
  Canvas canvas_{200, 200, kBlank};
  FakeStage stage_;
};

}  // namespace fight_presentation_test
