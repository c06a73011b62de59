// A player's followers in the scene: placed on the owner's follow point, and
// drawn by the follower draw, whose figure, hand item and word are told
// apart by what the sprite world is asked for and at which height.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "player/partners/follower_draw.h"
#include "player/players.h"
#include "seams/hud_settings.h"
#include "testkit/golden_image.h"
#include "testkit/sprite_writer.h"
#include "tests/actors/sprite_support.h"
#include "tests/player/effects_fixture.h"

namespace player::test {
namespace {

// Every set the draw asks for, with the follower's screen y at that moment.
// Every NPC has a record of figure 1234.
class Requests final : public actors::TSpriteWorld {
 public:
  explicit Requests(const actors::THuman& watched) : watched_(watched) {
    record_[14] = 1234 & 0xFF;
    record_[15] = 1234 >> 8;
    actors::SetSpriteWorld(this);
  }
  ~Requests() override { actors::SetSpriteWorld(nullptr); }
  std::span<const uint8_t> NpcRecord(int32_t) override { return record_; }
  actors::Trole_show* SetNamed(std::string_view) override { return Note(); }
  actors::Trole_show* SelectRoleShow(int32_t) override { return Note(); }
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view) override { return Note(); }
  std::vector<int32_t> Heights;

 private:
  actors::Trole_show* Note() {
    Heights.push_back(watched_.ScreenY);
    return nullptr;
  }
  const actors::THuman& watched_;
  std::array<uint8_t, 179> record_{};
};

class FollowerDrawTest : public PlayerTest {
 protected:
  FollowerDrawTest() : PlayerTest({}) {
    P().Id = 77;
    P().SceneNo = 10001;
    f_.Id = 12005, f_.Present = 1, f_.Shown = 1, f_.OwnerId = 77;
    f_.MapX = 300, f_.MapY = 300, f_.ScreenX = 300, f_.ScreenY = 300;
  }
  std::vector<int32_t> Draw(TBasePlayer& owner) {
    requests_.Heights.clear();
    DrawFollowNpc(P(), owner, f_);
    return requests_.Heights;
  }
  std::vector<int32_t> Draw() { return Draw(P()); }

  actors::TFollowNpc& f_ = *P().Followers[2];
  Requests requests_{f_};
};

TEST_F(FollowerDrawTest, AFollowerIsPlacedOnItsOwnersFollowPointFacingHim) {
  TPlayer& owner = P();
  for (int32_t k = 0; k < kTrailPoints; ++k) owner.Trail[static_cast<size_t>(k)] = {1000 - 20 * k, 500 + k};
  owner.MapX = 1100, owner.MapY = 503;
  owner.Speed = 0.3;
  f_.PartnerNo = 3;
  Advance(1234);
  PlaceFollowerAtOwner(owner, f_);
  const TPoint p = owner.Trail[3];
  EXPECT_EQ((TPoint{f_.MapX, f_.MapY}), p);
  EXPECT_EQ((TPoint{f_.TargetX, f_.TargetY}), p);
  EXPECT_EQ((TPoint{f_.RouteX, f_.RouteY}), p);
  EXPECT_DOUBLE_EQ(f_.Speed, 0.3);
  EXPECT_EQ(f_.LastMoveTick, clock_.TickCount());
  EXPECT_EQ(f_.ActionRow, 6) << "facing right, towards the owner";
  EXPECT_EQ(f_.Shown, 1);
  // In a party the follower is placed hidden, and is not drawn.
  owner.TeamState = 2;
  f_.PartnerNo = 1;
  PlaceFollowerAtOwner(owner, f_);
  EXPECT_EQ((TPoint{f_.MapX, f_.MapY}), owner.Trail[1]);
  EXPECT_EQ(f_.Shown, 0);
  EXPECT_TRUE(Draw().empty());
}

// The figure needs a follower that is shown and not on the shore; the
// owner's stall hides the figure but not the word rising over it, his
// utensil hides both.
TEST_F(FollowerDrawTest, WhatKeepsTheFigureAndTheWordOff) {
  EXPECT_FALSE(Draw().empty());
  f_.Terrain = 2;
  EXPECT_TRUE(Draw().empty());
  f_.Terrain = 0;
  f_.Shown = 0;
  EXPECT_TRUE(Draw().empty());
  f_.Shown = 1;

  const auto wordRose = [&] {
    f_.FloatWord = "up";
    f_.FloatStep = 0;
    f_.FloatStart = clock_.Now();
    Advance(100);
    const bool figure = !Draw().empty();
    return std::pair{f_.FloatStep == 10, figure};
  };
  P().ItemStallOpen = true;
  EXPECT_EQ(wordRose(), (std::pair{true, false}));
  P().ItemStallOpen = false;
  P().UsingUtensil = 1;
  EXPECT_EQ(wordRose(), (std::pair{false, false}));
  // ... unless it is the player's working partner.
  P().WorkingPartnerId = 12005;
  EXPECT_EQ(wordRose(), (std::pair{true, true}));
}

// Another player's follower: hidden in his fight (but not while he only
// watches one, state 4) and in his stall.
TEST_F(FollowerDrawTest, AnotherPlayersFollowerFollowsHisState) {
  TPlayers other{5, &db_};
  f_.OwnerId = 900;
  struct Case {
    uint8_t fight;
    bool stall, drawn;
  } cases[] = {{0, false, true}, {4, false, true}, {1, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    other.FightState = c.fight;
    other.ItemStallOpen = c.stall;
    EXPECT_EQ(!Draw(other).empty(), c.drawn) << int(c.fight) << " " << c.stall;
  }
}

// The system options' third box off, another player shows only the partner
// he rides; his own partners and the player's stay either way.
TEST_F(FollowerDrawTest, TheOthersPartnersBoxLeavesOnlyTheRiddenPartner) {
  struct Options final : seams::HudSettings {
    uint8_t HumInfo3() override { return Shown; }
    uint8_t Shown = 1;
  } options;
  base::ScopedService<seams::HudSettings> scoped{options};
  TPlayers other{5, &db_};
  f_.OwnerId = 900;
  struct Case {
    uint8_t box;
    bool ridden, drawn;
  } cases[] = {{1, false, true}, {1, true, true}, {0, false, false}, {0, true, true}};
  for (const Case& c : cases) {
    options.Shown = c.box;
    f_.Mounted = c.ridden ? 1 : 0;
    EXPECT_EQ(!Draw(other).empty(), c.drawn) << int(c.box) << " " << c.ridden;
  }
  options.Shown = 0;
  f_.Mounted = 0;
  f_.OwnerId = 77;
  EXPECT_FALSE(Draw().empty()) << "the player's own partner";
}

// In the bath scene the swimming follower bobs 3 px every 50 ms or more,
// turning once past 15, so it swings between -18 and 18; only its hand item
// is drawn, raised by the offset, never the figure.
TEST_F(FollowerDrawTest, InTheBathTheFollowerBobsAndShowsOnlyItsHandItem) {
  P().SceneNo = 11099;
  P().Swimming = 1;
  const int32_t expected[] = {3, 6, 9, 12, 15, 18, 15, 12, 9, 6, 3, 0, -3, -6, -9, -12, -15, -18, -15, -12};
  for (int32_t offset : expected) {
    Advance(51);
    const std::vector<int32_t> heights = Draw();
    EXPECT_EQ(f_.FloatOffset, offset);
    ASSERT_FALSE(heights.empty());
    for (int32_t y : heights) EXPECT_EQ(y, 300 + offset);
    EXPECT_EQ(f_.ScreenY, 300) << "put back after the hand item";
  }
  Advance(50);
  Draw();
  EXPECT_EQ(f_.FloatOffset, -12) << "50 ms is not more than 50";
  // The local player out of the water, or a stopped control block: shade
  // 100 and no bobbing.
  f_.DrawScale = 40;
  P().Swimming = 0;
  TPlayers swimmer{5, &db_};
  swimmer.Swimming = 1;
  Advance(51);
  Draw(swimmer);
  EXPECT_EQ(f_.DrawScale, 100);
  EXPECT_EQ(f_.FloatOffset, -12);
  P().Swimming = 1;
  f_.DrawScale = 40;
  form_.Fields.SceneState = 1;
  Draw();
  EXPECT_EQ(f_.DrawScale, 100);
  EXPECT_EQ(f_.FloatOffset, -12);
}

// The bath bobbing as one picture: a follower holding a staff, drawn on 20
// frames 51 ms apart, each 8 px further right; only the staff shows, going
// down and up by the float offset, 3 px a frame between +18 and -18.
class BathBobbing : public PlayerTest {
 protected:
  static constexpr int32_t kW = 168, kH = 220;
  static constexpr uint16_t kStaff = 1650;
  BathBobbing() : PlayerTest({}), surface_(kW, kH) {
    world_.Main = surface_.Target();
    world_.Local = &P();
    world_.Players[77] = &P();
    world_.Item(kStaff)[46] = 16;  // worn in the extra slots
    world_.Item(kStaff)[418] = 1;  // hand kind 1
    // The staff: a 4 x 8 bar in every row.
    const testkit::SpriteFrame bar = testkit::MakeSpriteFrame(8, 8, 0, 0, 4, 8, [](uint32_t, uint32_t) { return 1; });
    testkit::SpriteShape staff = testkit::FlatColourShape({230, 200, 60}, bar, 7, 1);
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows({{71, staff}}));
    roots_.Write("jma\\009.jma", files.Jma);
    roots_.Write("jma\\009.jxa", files.Jxa);
    set_ = std::make_unique<actors::Trole_show>(roots_.Files(), "009", 1);
    set_->ShapeIdBase = 9000;
    world_.Sets["009"] = set_.get();
    P().Id = 77, P().SceneNo = 11099, P().Swimming = 1;
    f_.Id = 12005, f_.Present = 1, f_.Shown = 1, f_.OwnerId = 77, f_.ActionRow = 4;
    f_.MapX = f_.MapY = 300;
    f_.ExtraEquip[12].ItemId = kStaff;
  }

  actors::test::FakeWorld world_;
  actors::test::Surface surface_;
  std::unique_ptr<actors::Trole_show> set_;
  actors::TFollowNpc& f_ = *P().Followers[2];
};

TEST_F(BathBobbing, TheStaffRisesAndFallsAsOnePicture) {
  for (int32_t i = 0; i < 20; ++i) {
    Advance(51);
    f_.ScreenX = 20 + 8 * i, f_.ScreenY = 100;
    DrawFollowNpc(P(), P(), f_);
    EXPECT_EQ(f_.ScreenY, 100) << "put back after the staff";
  }
  // The 168 x 56 pixels around the staffs.
  constexpr int32_t kTop = 150, kCropH = 56;
  const std::vector<uint16_t> crop(surface_.Pixels() + kTop * kW, surface_.Pixels() + (kTop + kCropH) * kW);
  EXPECT_EQ(surface_.Drawn().size(),
            crop.size() - std::count(crop.begin(), crop.end(), actors::test::Surface::kBackground))
      << "nothing drawn outside the picture";
  EXPECT_EQ(testkit::CompareWithGolden("follower_bath_bobbing", crop.data(), kW, kCropH), "");
}

}  // namespace
}  // namespace player::test
