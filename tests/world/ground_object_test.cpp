/*
 * Checks how a ground object is filled from its .wem record, animated and painted. Placed writes a
 * one-member archive, builds a map and adds the object by name, so a test goes through the same
 * path from bytes to object as the map does. A record that is absent or rejected still yields an
 * object, left in its reset state. Tests that need a known start frame or a picture must set up
 * the random source or the picture archive before calling Placed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/system/random.h"
#include "world/ground_object.h"
#include "world/map_object.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using testkit::WemDescription;

class GroundObjects : public WorldTest {
 protected:
  world::TGroundObj& Placed(const WemDescription& w, int16_t x = 10, int16_t y = 20) {
    WriteWems({{std::to_string(w.Picture) + ".wem", w}});
    world::TMap& m = MakeMap();
    m.AddGroundObject(x, y, std::to_string(w.Picture));
    // Objects are numbered from 1, so the count is also the number of the one just added.
    return m.Object(m.ObjectCount);
  }
};

TEST_F(GroundObjects, MemberOf21Or22Bytes) {
  WemDescription w{5001, 0, 3, 2, 100, 30, 40, 255, 1, std::nullopt};
  // Without a start frame the record is 21 bytes and reads back as 0; giving one adds the 22nd
  // byte.
  EXPECT_EQ(testkit::WriteWem(w).size(), 21u);
  world::TWemRecord r;
  ASSERT_TRUE(world::ReadWemRecord(testkit::WriteWem(w), r));
  EXPECT_EQ(r.StartFrame, 0);
  w.StartFrame = 2;
  ASSERT_TRUE(world::ReadWemRecord(testkit::WriteWem(w), r));
  EXPECT_EQ(r.StartFrame, 2);
  std::vector<uint8_t> cut = testkit::WriteWem(w);
  // One byte less than the shorter of the two valid lengths.
  cut.resize(20);
  EXPECT_FALSE(world::ReadWemRecord(cut, r));
}

// The depth index is multiplied by 20: one outside -18000..18000 ends the
// record as a cut member does, before the offset is made.
TEST_F(GroundObjects, ADepthIndexOutsideItsRangeEndsTheRecord) {
  struct Case {
    int32_t depth;
    bool whole;
  } cases[] = {{-18000, true}, {18000, true},      {0, true},          {-18001, false},
               {18001, false}, {INT32_MIN, false}, {INT32_MAX, false}, {INT32_MAX / 20 + 1, false}};
  for (const Case& c : cases) {
    WemDescription w{5001, 0, c.depth, 2, 100, 30, 40, 255, 1, std::nullopt};
    world::TWemRecord r;
    EXPECT_EQ(world::ReadWemRecord(testkit::WriteWem(w), r), c.whole) << c.depth;
    world::TGroundObj& o = Placed(w);
    // A rejected record must leave no half-filled object: the width stays 0 along with the offset.
    EXPECT_EQ(o.DepthOffset, c.whole ? c.depth * 20 : 0) << c.depth;
    EXPECT_EQ(o.SrcW, c.whole ? 30 : 0) << c.depth;
  }
}

TEST_F(GroundObjects, TwoFramesStartOnFrameOneOrTwoFromTheRandomSource) {
  for (int32_t answer : {0, 1}) {
    // Scripted before Placed, because the start frame is drawn while the object is being added.
    platform::ScriptRandom({answer});
    world::TGroundObj& o = Placed({5001, 0, 3, 2, 100, 30, 40, 255, 1, std::nullopt});
    EXPECT_EQ(o.CurrentFrame, 1 + answer);
    EXPECT_EQ(o.SrcH, 20);
    EXPECT_EQ(o.DepthOffset, 60);
  }
  // A start frame in the record is taken as it is, with no answer scripted. With two frames, 2 is
  // already past the end, so the first step goes to 0.
  world::TGroundObj& o = Placed({5001, 0, 0, 2, 100, 30, 40, 255, 1, uint8_t{2}});
  EXPECT_EQ(o.CurrentFrame, 2);
  clock.Advance(100);
  o.NextFrame();
  EXPECT_EQ(o.CurrentFrame, 0) << "past the last frame";
  // The interval of 100 ms counts from the last step, so 99 ms is too early.
  clock.Advance(99);
  o.NextFrame();
  EXPECT_EQ(o.CurrentFrame, 0);
  clock.Advance(1);
  o.NextFrame();
  EXPECT_EQ(o.CurrentFrame, 1);
}

TEST_F(GroundObjects, ForcedPicturesStandAmongThePeopleOpaque) {
  // This picture number overrides its record: layer 1 becomes 3 and draw level 100 becomes 255.
  // The similar number below keeps its layer.
  world::TGroundObj& o = Placed({1101107, 0, 0, 1, 0, 30, 40, 100, 1, std::nullopt});
  EXPECT_EQ(o.Layer, 3);
  EXPECT_EQ(o.DrawLevel, 255);
  world::TGroundObj& plain = Placed({1102107, 0, 0, 1, 0, 30, 40, 100, 1, std::nullopt});
  EXPECT_EQ(plain.Layer, 1);
}

TEST_F(GroundObjects, FrameCountZeroCountsAsOne) {
  world::TGroundObj& o = Placed({5001, 0, 0, 0, 0, 30, 40, 255, 1, std::nullopt});
  // The source height is the picture height divided by the frame count; a count of 0 taken as 1
  // avoids a division by zero and gives the full 40.
  EXPECT_EQ(o.SrcH, 40);
}

TEST_F(GroundObjects, MissingMemberLeavesTheObjectReset) {
  // The archive exists but does not hold the member that is asked for.
  WriteWems({{"9.wem", {}}});
  world::TMap& m = MakeMap();
  m.AddGroundObject(5, 5, "5001");
  const world::TGroundObj& o = m.Object(1);
  EXPECT_EQ(o.PicIndex, -1);
  EXPECT_TRUE(o.PictureName.empty());
  EXPECT_EQ(o.FrameCount, 0);
}

TEST_F(GroundObjects, PixelOneAtTheCornerDrawsAdditivelyAtThirty) {
  testkit::BmpImage glow = testkit::SolidBmp(4, 4, {100, 100, 100});
  // Blue 8 loses its low three bits in RGB565 and becomes 1, the value in the corner that switches
  // the object to translucent.
  glow.Pixels[0] = {0, 0, 8};  // RGB565 value 1
  WritePictures({{"5001", glow}, {"5002", testkit::SolidBmp(4, 4, {100, 100, 100})}});
  world::TGroundObj& o = Placed({5001, 0, 0, 1, 0, 4, 4, 255, 1, std::nullopt}, 0, 0);
  ASSERT_GE(o.PicIndex, 0);
  EXPECT_EQ(o.Translucent, 1);
  surface.Clear();
  o.Paint();
  // Read away from the corner, which holds the marker pixel and not the picture's grey.
  const uint16_t additive = At(1, 1);
  EXPECT_NE(additive, 0);
  EXPECT_NE(additive, Pack565(100, 100, 100)) << "not the opaque draw";
  world::TGroundObj& plain = Placed({5002, 0, 0, 1, 0, 4, 4, 255, 1, std::nullopt}, 0, 0);
  EXPECT_EQ(plain.Translucent, 0);
  surface.Clear();
  plain.Paint();
  EXPECT_EQ(At(1, 1), Pack565(100, 100, 100));
}

TEST_F(GroundObjects, DrawnFrameByFrameAtTheirMapPlace) {
  testkit::BmpImage strip = testkit::SolidBmp(6, 8, {0, 200, 0});
  // The strip is 6 wide, so pixels 24 to 47 are rows 4 to 7.
  for (int i = 24; i < 48; ++i) strip.Pixels[static_cast<size_t>(i)] = {200, 0, 0};  // frame 1: rows 4..7
  WritePictures({{"5003", strip}});
  // Answer 0 means start frame 1, the red half.
  platform::ScriptRandom({0});
  world::TGroundObj& o = Placed({5003, 0, 0, 2, 1000, 6, 8, 255, 1, std::nullopt}, 50, 60);
  o.SetDrawOrigin(40, 40);
  surface.Clear();
  o.Paint();
  // Map place (50,60) less the origin (40,40) is (10,20) on the screen.
  EXPECT_TRUE(At(10, 20) == Pack565(200, 0, 0));
  EXPECT_EQ(At(10, 24), 0) << "one frame, 4 rows";
}

}  // namespace
}  // namespace world_test
