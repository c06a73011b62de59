// The drawing extras of a person: the look and water tests, the hand item's
// offsets and rows drawn from flat-colour sets, the vehicle seat table, and
// the star marks and fight shadow drawn from pictures kept in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/persons/pass_clock.h"
#include "base/vehicles.h"
#include "media/effects/frame_clock.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "sprite_support.h"
#include "testkit/bmp_writer.h"
#include "testkit/golden_image.h"

namespace actors::test {
namespace {

TEST(DrawExtras, LookAndWaterTests) {
  THuman h;
  EXPECT_EQ(THuman::SpecialLookId(), -1);
  struct Water {
    uint16_t outfit, vehicle;
    uint8_t swimming;
    bool onWater, swims;
  } water[] = {
      {0, 0, 0, false, false},     {25002, 0, 0, true, true},
      {25019, 0, 0, true, true},   {0, 48001, 0, true, true},  // kind 6 floats
      {0, 48007, 0, false, false},                             // kind 1 does not
      {0, 48016, 0, false, false},                             // kind 4, like 48010
      {0, 0, 1, false, true},
  };
  for (const Water& c : water) {
    h.MainEquip[6].ItemId = c.outfit, h.VehicleItemId = c.vehicle, h.Swimming = c.swimming;
    EXPECT_EQ(h.IsOnWater(), c.onWater) << c.outfit << " " << c.vehicle;
    EXPECT_EQ(h.IsSwimming(), c.swims) << c.outfit << " " << c.vehicle;
  }
  EXPECT_EQ(base::ItemToVehicleKind(48016), base::ItemToVehicleKind(48010));

  struct Pose {
    uint8_t body;
    int32_t look;
    uint8_t slot;
    bool wears;
  } poses[] = {{1, 2331, 0, false}, {2, 3331, 5, false}, {3, 4331, 4, false}, {4, 5331, 1, false},
               {4, 5331, 3, true},  {4, 5331, 6, true},  {3, 5331, 1, true},  {0, 5331, 1, true}};
  for (const Pose& c : poses) {
    h.BodyKind = c.body;
    EXPECT_EQ(h.CanWearPose(c.look, c.slot), c.wears) << int(c.body) << " " << c.look << " " << int(c.slot);
  }

  for (auto [id, shows] : {std::pair{38000, true}, {38001, false}, {38006, false}, {38007, true}}) {
    h.Id = id;
    EXPECT_EQ(h.ShowsLevel(), shows) << id;
  }
  struct Mannequin {
    uint8_t body;
    int32_t look;
    int32_t shape;
  } mannequins[] = {{3, 1, 9062}, {3, 4, 9065},     {3, 0, 9061}, {3, 5, 9061}, {4, 0, 9066},
                    {4, 4, 9070}, {4, 0x104, 9070}, {4, 5, 9061}, {1, 2, 9061}};
  for (const Mannequin& c : mannequins) {
    h.BodyKind = c.body, h.LookNo = c.look;
    EXPECT_EQ(h.MannequinShape(), c.shape) << int(c.body) << " " << c.look;
  }
}

TEST(DrawExtras, SeatTableNamesTheMemberOfEachSeat) {
  struct Case {
    uint8_t kind, row;
    std::array<uint8_t, 4> members;  // seats 1..4
  } cases[] = {
      {1, 21, {1, 0, 0, 0}},  {1, 18, {0, 1, 0, 0}},  {18, 23, {1, 0, 0, 0}}, {3, 50, {1, 0, 0, 0}},
      {3, 51, {0, 1, 0, 0}},  {4, 49, {1, 0, 0, 0}},  {9, 52, {0, 1, 0, 0}},  {11, 46, {0, 1, 2, 3}},
      {11, 47, {1, 3, 0, 2}}, {11, 49, {3, 1, 2, 0}}, {11, 53, {0, 2, 1, 3}}, {11, 54, {0, 0, 0, 0}},
      {10, 46, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    for (uint8_t seat = 1; seat <= 4; ++seat)
      EXPECT_EQ(RiderSeatMember(c.kind, c.row, seat), c.members[seat - 1])
          << "kind " << int(c.kind) << " row " << int(c.row) << " seat " << int(seat);
  EXPECT_EQ(base::VehicleKindCapacity(11), 4);
  EXPECT_EQ(base::VehicleKindCapacity(1), 2);
  EXPECT_EQ(base::VehicleKindCapacity(19), 0);
}

TEST(DrawExtras, HandItemOffsetsByActionKindAndSlots) {
  struct Case {
    uint8_t action, handKind;
    bool noSlot4, shown;
    TPoint at;
  } cases[] = {
      {1, 1, false, true, {-17, 12}},         {1, 0, false, true, {0, 0}},
      {4, 1, true, true, {-13, 0}},            // facing 4 without slot 4: 13 to the left
      {12, 1, true, true, {0 - 13 - 15, 10}},  // carrying row 12 (facing 4) adds its adjustment
      {13, 1, true, true, {15 + 11, 14}},     {13, 1, false, true, {15, 14}},
      {13, 1, true, false, {21, 23}},  // no item or outfit 25002: the last tables alone
      {2, 7, true, false, {-21, 18}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HandItemOffset(c.action, c.handKind, c.noSlot4, c.shown), c.at) << int(c.action);
}

// ---- the hand item drawn

testkit::SpriteRgb Colour(int i) {
  return {static_cast<uint8_t>(40 + 30 * i), static_cast<uint8_t>(200 - 25 * i), static_cast<uint8_t>(20 + 30 * i)};
}
// A frame in one row only, so a wrong row draws nothing: one pixel at
// (0, 0) of an 8 x 8 frame.
testkit::SpriteShape Dot(int colour, uint8_t row) {
  testkit::SpriteShape s = testkit::FlatColourShape(
      Colour(colour),
      testkit::MakeSpriteFrame(8, 8, 0, 0, 8, 8, [](uint32_t x, uint32_t y) { return x == 0 && y == 0; }), 0, 1);
  s.RowCounts = {};
  s.RowCounts[row] = 1;
  s.LastRow = row;
  return s;
}

enum : int { kBody, kItem, kCarried, kGlow };

class HandItemDraw : public SpriteTest {
 protected:
  HandItemDraw() : surface(400, 400) {
    world.Main = surface.Target();
    world.Local = &local;
    local.Kind = 1, local.Id = 77;
    p.Kind = 2, p.Id = 500, p.BodyKind = 3, p.LookNo = 1;
    p.ScreenX = 200, p.ScreenY = 200, p.MapX = 1000, p.MapY = 1000;
    p.LookPattern.fill(4);
    world.Item(kStaff)[46] = 16;  // an extra-equipment kind
    world.Item(kStaff)[418] = 1;  // hand kind 1
  }
  // Where each colour was drawn.
  std::map<int, TPoint> Drawn() const {
    std::map<int, TPoint> out;
    for (const auto& [at, v] : surface.Drawn())
      for (int i = kBody; i <= kGlow; ++i)
        if (v == Rgb565(Colour(i))) out[i] = {at.first, at.second};
    return out;
  }
  void Sets(uint8_t bodyRow, uint8_t itemRow) {
    Open("004", testkit::ShapesAtRows({{1, Dot(kBody, bodyRow)}}))->ShapeIdBase = 4000;
    Open("009", testkit::ShapesAtRows({{71, Dot(kItem, itemRow)}, {72, Dot(kCarried, itemRow)}, {73, Dot(kGlow, 12)}}))
        ->ShapeIdBase = 9000;
  }
  static constexpr uint16_t kStaff = 1650;
  Surface surface;
  THuman local{0};
  THuman p{5};
};

TEST_F(HandItemDraw, FacingAwayTheHoldingRowAndTheItemAtItsOffset) {
  Sets(1 + 72, 1);
  p.ActionRow = 1;
  p.ExtraEquip[12].ItemId = kStaff;
  p.ExtraEquip[4].ItemId = 1;
  p.DrawHandItem();
  const std::map<int, TPoint> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  // Hand kind 1: (-17, 12), 64 lower.
  EXPECT_EQ(drawn.at(kItem).X - drawn.at(kBody).X, -17);
  EXPECT_EQ(drawn.at(kItem).Y - drawn.at(kBody).Y, 12 + 64);
  EXPECT_EQ(p.ActionRow, 1);
  EXPECT_EQ(p.LookPattern[0], 4);
}

TEST_F(HandItemDraw, CarryingWithAnItemKeepsTheCarryRowAndShowsTheGlow) {
  Sets(1 + 72, 1);
  p.ActionRow = 19;  // riding row 19 while standing is carrying row 9
  p.Standing = 1;
  p.ExtraEquip[12].ItemId = kStaff;
  p.HandGlowOn = 1, p.HandGlowFrame = 0, p.HandGlowLift = 10;
  p.DrawHandItem();
  const std::map<int, TPoint> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  // Facing 1: hand kind 1 (-17, 12) and, with extra slot 4 empty, the carry adjustment (-11, -7).
  EXPECT_EQ(drawn.at(kCarried).X - drawn.at(kBody).X, -17 - 11);
  EXPECT_EQ(drawn.at(kCarried).Y - drawn.at(kBody).Y, 12 - 7 + 64);
  EXPECT_EQ(drawn.at(kGlow).X - drawn.at(kBody).X, 0);
  EXPECT_EQ(drawn.at(kGlow).Y - drawn.at(kBody).Y, 110 - 10);
  EXPECT_EQ(p.ActionRow, 9) << "left at facing + 8";
}

TEST_F(HandItemDraw, AFollowerTakesItsOwnersOutfit25002AndTheEmptyHandOffsets) {
  Sets(5, 5);
  THuman owner{3};
  owner.Id = 600, owner.Kind = 2;
  world.Players[600] = &owner;
  p.Kind = 4, p.OwnerId = 600;
  p.ActionRow = 5;
  p.ExtraEquip[12].ItemId = kStaff;
  p.ExtraEquip[4].ItemId = 1;
  p.DrawHandItem();
  const TPoint held = Drawn().at(kItem);
  owner.MainEquip[6].ItemId = 25002;
  surface.Clear();
  p.DrawHandItem();
  const TPoint plain = Drawn().at(kItem);
  // Facing 5: hand kind 1 (15, 14), with the outfit the last tables (21, 23).
  EXPECT_EQ(plain.X - held.X, 21 - 15);
  EXPECT_EQ(plain.Y - held.Y, 23 - 14);
}

// A figure of 10 x 24 in every row: green in the plain rows, blue in the
// holding rows 64..79, with a dark head pixel row; the staff 3 x 14 (gold
// when held, orange when carried) and the glow 9 x 3 in cyan.
class HandItemPicture : public HandItemDraw {
 protected:
  HandItemPicture() {
    testkit::SpriteShape figure;
    figure.Name = "figure";
    figure.Palette = {};
    figure.Palette[1] = {60, 170, 60}, figure.Palette[2] = {60, 90, 220}, figure.Palette[3] = {30, 30, 30};
    for (int row = 0; row < 88; ++row) {
      const uint8_t body = row >= 64 && row < 80 ? 2 : 1;
      figure.RowCounts[size_t(row)] = 1;
      figure.Frames.push_back(testkit::MakeSpriteFrame(
          10, 24, 0, 0, 10, 24, [body](uint32_t, uint32_t y) { return y < 3 ? uint8_t{3} : body; }));
    }
    figure.LastRow = 87;
    // The item sets' canvases carry their pictures 64 px up, as the lift
    // they are drawn with expects.
    const auto bar = [](testkit::SpriteRgb colour, uint32_t w, uint32_t h, uint8_t lastRow) {
      const uint16_t canvasH = static_cast<uint16_t>(h + 2 * 64);
      return testkit::FlatColourShape(
          colour, testkit::MakeSpriteFrame(uint16_t(w), canvasH, 0, 0, w, h, [](uint32_t, uint32_t) { return 1; }),
          lastRow, 1);
    };
    // Shape 4001 would be one of the shapes drawn with fewer rows; 4601 has all.
    Open("004", testkit::ShapesAtRows({{601, figure}}))->ShapeIdBase = 4000;
    Open("009", testkit::ShapesAtRows({{71, bar({230, 200, 60}, 3, 14, 7)},
                                       {72, bar({240, 120, 30}, 3, 14, 7)},
                                       {73, bar({80, 220, 230}, 9, 3, 12)}}))
        ->ShapeIdBase = 9000;
    p.ExtraEquip[12].ItemId = kStaff;
  }
};

// Every facing holding the staff (top) and carrying it with the glow
// (bottom): the staff lies behind the figure facing away and in front of it
// facing the viewer.
TEST_F(HandItemPicture, TheStaffInEveryFacingAsOnePicture) {
  constexpr int32_t kW = 400, kH = 250;
  for (uint8_t i = 0; i < 16; ++i) {
    // A person of its own each, so no animation counter carries over.
    THuman q{5};
    q.Kind = p.Kind, q.Id = p.Id, q.BodyKind = p.BodyKind, q.LookNo = 601;
    q.LookPattern.fill(4);
    q.MapX = q.MapY = 1000;
    q.ExtraEquip[12].ItemId = kStaff;
    q.ScreenX = 25 + 45 * (i % 8);
    q.ScreenY = i < 8 ? 40 : 150;
    q.ActionRow = i;
    q.HandGlowOn = i >= 8, q.HandGlowFrame = 0, q.HandGlowLift = 80;
    q.DrawHandItem();
  }
  for (const auto& [at, v] : surface.Drawn()) ASSERT_LT(at.second, kH) << "all of it inside the picture";
  EXPECT_EQ(testkit::CompareWithGolden("hand_items", surface.Pixels(), kW, kH), "");
}

// ---- star marks, the action light and the fight shadow over pictures in memory

class MarkDraw : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 120, kH = 120;
  MarkDraw() : manager([this] { return &pictures; }) {
    pictures.SetBackBuffer(buffer.data());
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    for (const char* name : {"S1069501", "S1069301", "S1066701", "S1068401", "shadow3_b"}) AddSquare(name);
    media::SetFrameClock(1000);
    SetHumManage(&manager);
    world.Local = &local;
    local.Kind = 1, local.Id = 77;
    h.Kind = 2, h.Id = 500, h.ScreenX = 60, h.ScreenY = 60;
  }
  ~MarkDraw() override { SetHumManage(nullptr); }
  void AddSquare(const std::string& name) {
    testkit::BmpImage square{4, 4, {}};
    for (int i = 0; i < 16; ++i) square.Pixels.push_back({200, 200, 200});
    ASSERT_TRUE(pictures.AddFromStream(testkit::WriteBmp(square), name, "", 0, 1));
  }
  // The top-left drawn pixel; (-1, -1) when nothing was drawn.
  TPoint FirstDrawn() const {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        if (buffer[size_t(y * kW + x)] != 0) return {x, y};
    return {-1, -1};
  }
  void Clear() { buffer.fill(0); }

  platform::TestClock clock{0, 46000.0};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  std::array<uint16_t, kW * kH> buffer{};
  THumManage manager;
  FakeWorld world;
  THuman local{0};
  THuman h{5, &pictures};
};

TEST_F(MarkDraw, TheFirstMarkShowsTheAverageLevelAboveTheFigure) {
  struct Case {
    std::array<uint8_t, 6> levels;
    uint8_t element;
    const char* prefix;  // empty: no mark
  } cases[] = {
      {{1, 1, 1, 1, 1, 0}, 0, ""},  // the sum 5 is level 0
      {{3, 3, 3, 3, 3, 3}, 0, "S10695"}, {{1, 1, 1, 1, 1, 1}, 0, "S10693"},
      {{1, 1, 1, 1, 1, 1}, 2, "S10667"}, {{11, 11, 11, 11, 11, 11}, 0, ""},  // past the mark table
  };
  for (const Case& c : cases) {
    Clear();
    h.Light3->Reset();
    h.StarLevel = 0;
    for (size_t s = 1; s <= 6; ++s) h.MainEquip[s].ExtByteB = c.levels[s - 1];
    h.Element = c.element;
    h.DrawStarMark();
    EXPECT_EQ(h.Light3->Prefix, c.prefix) << c.prefix;
    if (*c.prefix == 0) {
      EXPECT_EQ(FirstDrawn(), (TPoint{-1, -1}));
    }
  }
  // Level 3 at (60 + 6, 60 + 9) less the lift: centred, standing on that point.
  Clear();
  for (size_t s = 1; s <= 6; ++s) h.MainEquip[s].ExtByteB = 3;
  h.Element = 0, h.PlateLift = 5;
  h.DrawStarMark();
  EXPECT_EQ(FirstDrawn(), (TPoint{66 - 2, 69 - 5 - 4}));
  world.Busy = true;  // play states 1, 3, 4 hide it
  Clear();
  h.DrawStarMark();
  EXPECT_EQ(FirstDrawn(), (TPoint{-1, -1}));
}

TEST_F(MarkDraw, TheSecondMarkFollowsTheServersLevelAndTheSwitches) {
  h.StarLevel2 = 2;
  h.DrawStarMark2();
  EXPECT_EQ(h.Light4->Prefix, "S10684");
  EXPECT_EQ(FirstDrawn(), (TPoint{60 - 2, 60 + 16 - 4}));
  struct Switches : FakeWorld {
    bool ShowsInfo(TInfoBox box) override { return box != TInfoBox::OtherStars; }
  } switches;
  switches.Local = &local;
  Clear();
  h.DrawStarMark2();
  EXPECT_EQ(FirstDrawn(), (TPoint{-1, -1})) << "another player's mark is off";
  h.Kind = 24;
  h.DrawStarMark2();
  EXPECT_NE(FirstDrawn(), (TPoint{-1, -1})) << "a mercenary's mark ignores the switches";
}

// A pass reads the marks' switches and the busy state once for all its
// people: each pass sees the world as it stands then, and the own and the
// other players' switches stay apart within one pass.
TEST_F(MarkDraw, EachPassShowsTheMarksAsTheSwitchesAndTheBusyStateStandThen) {
  struct Switches : FakeWorld {
    bool ShowsInfo(TInfoBox box) override { return box == TInfoBox::OtherStars ? OtherOn : OwnOn; }
    bool OwnOn = true, OtherOn = true;
  } switches;
  switches.Local = &local;
  THuman own{7, &pictures};
  own.Kind = 1, own.Id = 77, own.ScreenX = 60, own.ScreenY = 60;
  own.StarLevel2 = h.StarLevel2 = 2;
  const auto shown = [this](THuman& p) {
    Clear();
    p.DrawStarMark2();
    return FirstDrawn() != TPoint{-1, -1};
  };
  const struct {
    bool busy, ownOn, otherOn;
    bool ownShown, otherShown;
  } passes[] = {{false, true, true, true, true},
                {false, true, false, true, false},
                {false, false, true, false, true},
                {true, true, true, false, false},
                {false, true, true, true, true}};
  for (const auto& c : passes) {
    switches.Busy = c.busy, switches.OwnOn = c.ownOn, switches.OtherOn = c.otherOn;
    const TPeoplePass pass;
    EXPECT_EQ(shown(own), c.ownShown) << c.busy << c.ownOn << c.otherOn;
    EXPECT_EQ(shown(h), c.otherShown) << c.busy << c.ownOn << c.otherOn;
    EXPECT_EQ(shown(own), c.ownShown) << "asked again in the pass";
  }
}

// Both marks over a person of another element and over a water person,
// each mark a picture of its own shape and colour; the white pixel is the
// person's screen point.
TEST_F(MarkDraw, BothMarksOverTwoPersonsAsOnePicture) {
  const auto add = [this](const std::string& name, int32_t w, int32_t hgt, testkit::BmpColor colour, bool diamond) {
    testkit::BmpImage image{w, hgt, {}};
    for (int32_t y = 0; y < hgt; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const bool in = !diamond || std::abs(x - w / 2) + std::abs(y - hgt / 2) <= w / 2;
        image.Pixels.push_back(in ? colour : testkit::BmpColor{0, 0, 0});
      }
    ASSERT_TRUE(pictures.AddFromStream(testkit::WriteBmp(image), name, "", 0, 1));
  };
  add("S1069701", 9, 9, {250, 210, 40}, true);    // level 5, first mark
  add("S1068601", 11, 5, {220, 40, 40}, false);   // level 4, second mark
  add("S1066801", 9, 9, {60, 140, 250}, true);    // water, level 2
  add("S1065101", 11, 5, {40, 220, 220}, false);  // water, level 1
  THuman w{6, &pictures};
  w.Kind = 2, w.Id = 501, w.Element = 2;
  h.ScreenX = 35, w.ScreenX = 85, h.ScreenY = w.ScreenY = 50;
  for (size_t s = 1; s <= 6; ++s) h.MainEquip[s].ExtByteB = 5, w.MainEquip[s].ExtByteB = 2;
  h.StarLevel2 = 4, w.StarLevel2 = 1;
  for (THuman* p : {&h, &w}) {
    p->DrawStarMark();
    p->DrawStarMark2();
    buffer[size_t(p->ScreenY * kW + p->ScreenX)] = 0xFFFF;
  }
  EXPECT_EQ(testkit::CompareWithGolden("star_marks", buffer.data(), kW, kH), "");
}

TEST_F(MarkDraw, TheFightShadowNeedsTheLocalFightAndRecordByte109) {
  world.Npc(500)[109] = 3;
  EXPECT_FALSE(h.FightShadow());
  local.FightState = 2;
  EXPECT_TRUE(h.FightShadow());
  EXPECT_EQ(FirstDrawn(), (TPoint{58, 58}));
  // The shadow step asks the person, which draws the mark in its shadow's place.
  Clear();
  EXPECT_TRUE(static_cast<TSpritePerson&>(h).DrawFightMark());
  EXPECT_EQ(FirstDrawn(), (TPoint{58, 58}));
  world.Npc(500)[109] = 2;
  EXPECT_FALSE(h.FightShadow());
}

}  // namespace
}  // namespace actors::test
