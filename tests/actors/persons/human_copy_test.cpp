// THuman.AssignBasic and CopyLocalPlayerLook: the reduced copies previews
// take, against the full Assign; and the walk's fields every frame reads of
// every person, kept on shared lines.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Tests three ways of filling one person record from another. The fixture gives `source` distinct
// values and sets a few of the same fields differently in `into`, so each check shows whether a
// field was taken or left alone. CopyLocalPlayerLook takes no source argument: it reads the
// installed manager's local player, so its test must install a manager first. The layout test
// needs no fixture and compares field addresses only.
class HumanCopy : public ::testing::Test {
 protected:
  HumanCopy() {
    source.Id = 77, source.Kind = 1, source.Name = "hero", source.BodyKind = 4, source.LookNo = 3;
    source.SecondLookNo = 5, source.TitleNo = 9, source.ShapeId = 8001, source.Terrain = 8, source.VehicleState = 2;
    source.OwnerId = 12, source.PlateLift = 7, source.MapX = 640, source.MapY = 480;
    // Byte 3 becomes 13 and byte 41 becomes 51, so a copied byte in the ranges checked below
    // cannot be mistaken for the default 4.
    for (std::size_t i = 0; i < source.LookPattern.size(); ++i) source.LookPattern[i] = static_cast<uint8_t>(10 + i);
    source.MainEquip[1].ItemId = 101, source.MainEquip[1].Wear = 90, source.MainEquip[1].ExtByteA = 2;
    source.ExtraEquip[12].ItemId = 212, source.ExtraEquip[12].Wear = 40;
    // Nonzero starting values separate "left alone" from "cleared": a Wear of 3 that survives a
    // copy was not touched.
    into.Id = -5, into.MainEquip[1].Wear = 3, into.ExtraEquip[12].Wear = 4;
  }
  FakeWorld world;
  THuman source{0};
  THuman into{-2};
};

TEST_F(HumanCopy, AssignBasicTakesOnlyTheBodyColoursOfThePatternAndNoWear) {
  into.AssignBasic(source);
  EXPECT_EQ(into.Id, 77);
  EXPECT_EQ(into.Name, "hero");
  EXPECT_EQ(into.BodyKind, 4);
  EXPECT_EQ(into.SecondLookNo, 5);
  EXPECT_EQ(into.TitleNo, 9);
  EXPECT_EQ(into.ShapeId, 8001);
  EXPECT_EQ(into.Terrain, 8);
  EXPECT_EQ(into.VehicleState, 2);
  EXPECT_EQ(into.OwnerId, 0u) << "not part of the reduced copy";
  EXPECT_EQ(into.PlateLift, 0);
  for (std::size_t i = 0; i < into.LookPattern.size(); ++i) {
    // Two ranges are taken, bytes 3 to 8 and 39 to 41. Byte 8 must arrive as 18, while byte 9
    // keeps the 4 a new record starts with.
    const bool taken = (i >= 3 && i <= 8) || (i >= 39 && i <= 41);
    EXPECT_EQ(into.LookPattern[i], taken ? source.LookPattern[i] : 4) << "byte " << i;
  }
  EXPECT_EQ(into.MainEquip[1].ItemId, 101);
  EXPECT_EQ(into.MainEquip[1].ExtByteA, 2);
  EXPECT_EQ(into.MainEquip[1].Wear, 3) << "the state byte stays";
  EXPECT_EQ(into.ExtraEquip[12].ItemId, 212);
  EXPECT_EQ(into.ExtraEquip[12].Wear, 4);

  into.Assign(source);
  EXPECT_EQ(into.MainEquip[1].Wear, 90) << "Assign copies the state byte";
  EXPECT_EQ(into.LookPattern, source.LookPattern);
}

TEST_F(HumanCopy, CopyLocalPlayerLookTakesTheWholePatternAndTheMapPoint) {
  into.CopyLocalPlayerLook();
  EXPECT_EQ(into.Id, -5) << "no manager: nothing copied";
  THumManage manager;
  SetHumManage(&manager);
  THuman& local = manager.LocalPlayer();
  local.Assign(source);
  local.MapX = source.MapX, local.MapY = source.MapY, local.MainEquip[1].Wear = 90;
  into.CopyLocalPlayerLook();
  // The manager is a local object, so the installed pointer is cleared before it goes out of
  // scope.
  SetHumManage(nullptr);
  EXPECT_EQ(into.Id, 77);
  EXPECT_EQ(into.LookPattern, source.LookPattern);
  EXPECT_EQ(into.MapX, 640);
  EXPECT_EQ(into.MapY, 480);
  EXPECT_EQ(into.ShapeId, 0) << "the shape fields are not copied";
  EXPECT_EQ(into.Terrain, 0);
  EXPECT_EQ(into.MainEquip[1].ItemId, 101);
  EXPECT_EQ(into.MainEquip[1].Wear, 3);
}

// The move and the marks read these of every person every frame: they stay
// within 192 bytes (three or four lines), ahead of the waypoints a frame
// reads only one of.
TEST(HumanLayout, TheWalksFrameFieldsShareFewLinesAheadOfTheWaypoints) {
  const THuman p{0};
  // Signed distance in bytes from MapX; a field declared ahead of MapX would give a negative
  // result and fail the first check.
  const auto at = [&p](const void* field) {
    return reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&p.MapX);
  };
  const struct {
    const char* name;
    const void* field;
  } fields[] = {{"TargetY", &p.TargetY},   {"StepY", &p.StepY},
                {"Standing", &p.Standing}, {"PathPos", &p.PathPos},
                {"Speed", &p.Speed},       {"LastMoveTick", &p.LastMoveTick},
                {"Shown", &p.Shown},       {"TeamState", &p.TeamState},
                {"LeaderId", &p.LeaderId}, {"TeamSeatIds", &p.TeamSeatIds.back()}};
  for (const auto& f : fields) {
    EXPECT_GE(at(f.field), 0) << f.name;
    // MapX need not begin a cache line, which is why a 192-byte span can touch a fourth one.
    EXPECT_LT(at(f.field), 3 * 64) << f.name;
    EXPECT_LT(at(f.field), at(&p.Path)) << f.name;
  }
}

}  // namespace
}  // namespace actors::test
