#pragma once
// A picture database over fresh roots whose archive holds strips written by
// the test kit (every cell one colour of its own), a guarded canvas as the
// drawing target, the test clock and recording stand-ins for the neighbours
// the effects read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../pictures/picture_db_support.h"
#include "base/service.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/fight.h"
#include "seams/player_values.h"
#include "seams/world.h"
#include "testkit/effect_pictures.h"

namespace media_effects_test {

using media_pictures_test::Canvas;
using testkit::ArchiveMember;
using testkit::CellPixel;
using testkit::StripBmp;

struct FakeMap final : seams::World {
  int32_t MapWidth() override { return width; }
  int32_t MapHeight() override { return height; }
  TPoint ViewOrigin() override { return view; }
  int32_t width = 0, height = 0;
  TPoint view;
};

struct FakePlayer final : seams::PlayerValues {
  uint16_t Scene() override { return scene; }
  uint8_t HouseMode() override { return homeMode; }
  uint8_t FightState() override { return fightKind; }
  bool WinterEvent() override { return winter; }
  bool IsMusicScene(uint16_t s) override { return s == 10118; }
  uint16_t scene = 0;
  uint8_t homeMode = 0, fightKind = 0;
  bool winter = false;
};

struct FakeField final : seams::Fight {
  bool FightFieldExists() override { return exists; }
  TPoint ShakeOffset() override { return shake; }
  bool ElementDestroyed(int32_t) override { return destroyed; }
  bool ElementExplosionStarted(int32_t) override { return started; }
  void SetElementExplosionStarted(int32_t) override { started = true; }
  bool exists = false, destroyed = false, started = false;
  TPoint shake;
};

// One strip in the archive: name, cell width, cell height, cells.
struct Strip {
  std::string Name;
  int32_t Width, CellHeight, Cells;
};

class EffectsTest : public media_pictures_test::DatabaseTest {
 protected:
  // Strip k of the list gets colour family k.
  void WriteStrips(const std::vector<Strip>& strips) {
    std::vector<ArchiveMember> members;
    for (size_t k = 0; k < strips.size(); ++k)
      members.emplace_back(strips[k].Name + ".bmp",
                           StripBmp(static_cast<int32_t>(k), strips[k].Width, strips[k].CellHeight, strips[k].Cells));
    WriteArchive("pic\\effects.Bmg", members);
    for (const Strip& s : strips) media::LoadPicture(Db(), s.Name, 0, 0, 1);
  }
  void UseCanvas(Canvas& canvas) {
    Db().SetBackBuffer(canvas.Pixels());
    Db().SetDXDraw(canvas.Target());
  }
  // Steps tick count and date-time together.
  void Advance(uint32_t ms) { clock_.Advance(ms); }

  platform::TestClock clock_{100000};
  platform::ScopedClock scopedClock_{clock_};
  FakeMap map_;
  FakePlayer player_;
  FakeField field_;
  base::ScopedService<seams::World> mapSeam_{map_};
  base::ScopedService<seams::PlayerValues> playerSeamValues_{player_};
  base::ScopedService<seams::Fight> fieldSeam_{field_};
};

}  // namespace media_effects_test
