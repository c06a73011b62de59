/*
 * Drives the door lights through a real map and drawing surface, and checks how a teleport holder
 * turns its fields into a request. Lights are added in map coordinates, and Tick then draws them
 * relative to the map's view origin and steps their frames by the fixture's clock. Light numbers
 * start at 1.
 */
#include <gtest/gtest.h>

#include "media/pictures/database/picture_loading.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "world/doors.h"
#include "world/map_object.h"
#include "world/teleport_holder.h"
#include "world_fixture.h"

namespace world_test {
namespace {

TEST_F(WorldTest, DoorLightsStopAtThirtyAndDrawOnTheScreensEdges) {
  WritePictures({{"DoorLight", testkit::SolidBmp(40, 80, {100, 100, 100})}});
  media::LoadPicture(pictures, "DoorLight", 0, 0, 1);
  world::TMap& m = MakeMap();
  m.SetViewOrigin(1000, 2000);
  world::TNB_Door doors(&pictures);
  doors.AddLight("DoorLight", 1000 + 800, 2000 + 600, 24, 300, 2);  // exactly on the right and bottom edge
  doors.AddLight("DoorLight", 1000 + 801, 2000 + 300, 24, 300, 2);  // just beyond the right edge
  // Two lights exist already, so these 29 calls make 31 and the last is refused; light 30 is
  // therefore one of those at 0, 0.
  for (int i = 0; i < 29; ++i) doors.AddLight("DoorLight", 0, 0, 24, 300, 2);
  EXPECT_EQ(doors.Count(), 30);
  EXPECT_EQ(doors.Light(30)->X, 0);
  surface.Clear();
  doors.Tick(m);
  // Anchor a quarter frame above the bottom: top-left (800 - 20, 600 - 40 + 10).
  EXPECT_NE(At(780, 570), 0);
  EXPECT_EQ(At(779, 570), 0);
  EXPECT_EQ(At(781, 300 - 30), 0) << "the light beyond the edge is not drawn";
}

TEST_F(WorldTest, DoorLightAdvancesOnceItsIntervalHasPassed) {
  WritePictures({{"DoorLight", testkit::SolidBmp(40, 80, {100, 100, 100})}});
  media::LoadPicture(pictures, "DoorLight", 0, 0, 1);
  world::TMap& m = MakeMap();
  world::TNB_Door doors(&pictures);
  doors.AddLight("DoorLight", 100, 100, 24, 300, 2);
  doors.Tick(m);  // the first draw: the stamp starts at 0, so it advances
  EXPECT_EQ(doors.Light(1)->Frame, 1);
  // 299 ms after the stamp is one short of the interval of 300; the next millisecond completes it,
  // and with two frames the step goes from 1 back to 0.
  clock.Advance(299);
  doors.Tick(m);
  EXPECT_EQ(doors.Light(1)->Frame, 1);
  clock.Advance(1);
  doors.Tick(m);
  EXPECT_EQ(doors.Light(1)->Frame, 0) << "back from the last frame";
  doors.Clear();
  EXPECT_EQ(doors.Count(), 0);
  EXPECT_EQ(doors.Light(1), nullptr);
}

TEST(TeleportHolder, UnfilledAndLargeValues) {
  world::TQD_Twinkle holder;
  const std::string unfilled(7, '\0');
  const std::string body = net::TeleportRequest{holder.Target().Scene, holder.Target().X, holder.Target().Y}.Encode();
  EXPECT_EQ(body, std::string("\x07") + unfilled.substr(1));
  holder.Scene = 10101;
  // Target keeps the low 16 bits: 65836 becomes 300 and -1 becomes 0xFFFF.
  holder.X = 65536 + 300;
  holder.Y = -1;
  const net::TeleportTarget t = holder.Target();
  EXPECT_EQ(t.Scene, 10101);
  EXPECT_EQ(t.X, 300);
  EXPECT_EQ(t.Y, 0xFFFF);
}

}  // namespace
}  // namespace world_test
