// A standing event NPC starts on a random frame of its row, so that standing
// NPCs of one look do not move in step.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "actors/persons/map_npc.h"
#include "platform/system/random.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

struct StandWorld final : FakeWorld {
  Trole_show* SelectRoleShow(int32_t shape) override { return shape == 1001 ? SetNamed("stand") : nullptr; }
};

TEST(MapNpcFrames, AStandingNpcStartsOnARandomFrameOfItsRow) {
  testkit::TempRoots roots;
  StandWorld world;
  const testkit::SpriteFrame frame = testkit::MakeSpriteFrame(4, 4, 0, 0, 4, 4, [](uint32_t, uint32_t) { return 1; });
  // Rows 0..13 with five frames each.
  std::map<int, testkit::SpriteShape> shapes{{1, testkit::FlatColourShape({200, 40, 40}, frame, 13, 5)}};
  const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows(shapes));
  roots.Write("jma\\stand.jma", files.Jma);
  roots.Write("jma\\stand.jxa", files.Jxa);
  Trole_show set(roots.Files(), "stand", 1);
  world.Sets["stand"] = &set;
  PutWord(world.Npc(20100), 14, 1001);
  PutWord(world.Npc(20101), 14, 1002);  // a shape the world has no set for
  struct Case {
    const char* Name;
    int32_t Id;
    uint8_t Row;
    int32_t Answer;
    uint8_t Want;
  } cases[] = {
      {"a frame of five", 20100, 8, 3, 3},
      {"the answer reduced to the row's frames", 20100, 9, 7, 2},
      {"a row past the shape's last", 20100, 40, 3, 0},
      {"no sprite set", 20101, 8, 3, 0},
      {"no NPC record", 20999, 8, 3, 0},
  };
  for (const Case& c : cases) {
    TMapNpc npc(kMapNpcSlotBase + 1);
    npc.Id = c.Id;
    npc.ActionRow = c.Row;
    platform::ScriptRandom({c.Answer});
    npc.StartOnRandomFrame();
    EXPECT_EQ(npc.FrameNo, c.Want) << c.Name;
    platform::ScriptRandom({});
  }
}

}  // namespace
}  // namespace actors::test
