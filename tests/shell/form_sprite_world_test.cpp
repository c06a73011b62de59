#include "shell/form_sprite_world.h"

#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "main_form_fixture.h"

namespace shelltest {
namespace {

TEST_F(MainFormTest, TheSpriteWorldReadsTheFormWhileItLives) {
  WriteFightTables();
  ASSERT_TRUE(Create({"2", "2", "2"}));
  actors::TSpriteWorld& world = actors::SpriteWorld();
  EXPECT_EQ(world.MemoryMode(), 2);
  EXPECT_EQ(world.MainSurface().Pixels, loop_.BackBuffer().Pixels());
  EXPECT_EQ(world.MainSurface().Pitch, loop_.BackBuffer().Pitch());
  form_->Ctrl().SceneState = 3;
  EXPECT_TRUE(world.ClientBusy());
  form_->Ctrl().SceneState = 2;
  EXPECT_FALSE(world.ClientBusy());
  // Ids the tables cannot hold, or have no row for, give no record.
  for (int32_t id : {-1, 0, 7, 65536, 70000}) {
    EXPECT_TRUE(world.NpcRecord(id).empty()) << id;
    EXPECT_TRUE(world.ItemRecord(id).empty()) << id;
    EXPECT_EQ(world.RobotByte43(id), 1) << id;
    EXPECT_TRUE(world.RobotRecord(id).empty()) << id;
  }
  EXPECT_EQ(world.SetNamed("no such set"), nullptr);
  // The set of a shape in a family walks its members by first shape; a set of
  // no family holds its own shapes.
  ASSERT_NE(world.SetNamed("004w1"), nullptr);
  EXPECT_EQ(world.SelectRoleShowOf(4900, "004w"), world.SetNamed("004w1"));
  EXPECT_EQ(world.SelectRoleShowOf(4900, "004w1"), world.SetNamed("004w1"));
  EXPECT_EQ(world.SelectRoleShowOf(4101, "004h"), world.SetNamed("004h"));
  EXPECT_EQ(world.SelectRoleShowOf(4101, "no such set"), nullptr);

  // Other players are found in the actor table, and a figure under the
  // pointer marks its slot there.
  actors::THumManage* persons = actors::HumManage();
  ASSERT_NE(persons, nullptr);
  persons->EnsurePlayer(7);
  persons->SetPlayerId(7, 4321);
  persons->UpdateCount();
  EXPECT_EQ(world.PlayerById(4321), persons->Player(7));
  EXPECT_EQ(world.PlayerById(4322), nullptr);
  world.SetHovered(7);
  EXPECT_EQ(persons->Hovered().Code, 7);
  EXPECT_EQ(persons->Hovered().Index, 7);

  form_.reset();
  EXPECT_EQ(actors::SpriteWorld().MainSurface().Pixels, nullptr);
}

}  // namespace
}  // namespace shelltest
