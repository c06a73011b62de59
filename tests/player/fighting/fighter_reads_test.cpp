// What a fighter reads of the local player: the level at which equipment
// grants a skill, a partner row's own skill level and the mount a player rides.
#include <gtest/gtest.h>

#include <memory>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "player/fighting/fighter_reads.h"
#include "player/partners/horse.h"
#include "player/player.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace player {
namespace {

// Checks skill levels and mounts as read from a player built by hand, outside any person manager.
// Small skill, item and NPC tables tie the cases together: an item names the skill it grants, the
// skill row names its slot and its maximum, and the NPC row lists a partner's own skills. The
// reads start from the learned level and turn to worn equipment only where that level is 0.
constexpr uint16_t kGranted = 20001, kLearned = 20002, kNoMax = 20003, kPartnerNpc = 30001, kSword = 4001, kWand = 4002;

class FighterReadsTablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// The tables are loaded and published before the player is created, and the world is withdrawn
// before it is destroyed.
class FighterReads : public ::testing::Test {
 protected:
  FighterReads() {
    using testkit::TableRow;
    namespace SkillOff = gamedb::SkillOffset;
    // The key is the index into the player's skills, so kGranted is held in entry 3. kNoMax leaves
    // its maximum out, which makes it 0.
    roots.Write(
        gamedb::kSkillFormat.Path,
        testkit::TableFile(
            gamedb::kSkillFormat,
            {TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kGranted}, {SkillOff::Byte105, 8}, {SkillOff::Key, 3}}),
             TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kLearned}, {SkillOff::Byte105, 8}, {SkillOff::Key, 4}}),
             TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kNoMax}, {SkillOff::Key, 5}})}));
    namespace ItemOff = gamedb::ItemOffset;
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(gamedb::kItemFormat,
                                   {TableRow(gamedb::kItemFormat, {{ItemOff::Id, kSword}, {ItemOff::Skill, kGranted}}),
                                    TableRow(gamedb::kItemFormat, {{ItemOff::Id, kWand}, {ItemOff::Skill, kNoMax}})}));
    namespace NpcOff = gamedb::NpcOffset;
    // The skill words are two bytes each, so offset 4 is the third word, which belongs to skill
    // slot 3.
    roots.Write(gamedb::kNpcFormat.Path,
                testkit::TableFile(
                    gamedb::kNpcFormat,
                    {TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kPartnerNpc}, {NpcOff::Skills + 4, kGranted}})}));
    world.tables.Skill.LoadFromFile(roots.Files());
    world.tables.Item.LoadFromFile(roots.Files());
    world.tables.Npc.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    me = std::make_unique<TPlayer>(0);
    me->Id = 900;
  }
  ~FighterReads() override { actors::SetSpriteWorld(nullptr); }

  testkit::TempRoots roots;
  FighterReadsTablesWorld world;
  std::unique_ptr<TPlayer> me;
};

// Row 0 asks for the player himself. The answer is the level that equipment adds, so it is 0
// whenever the learned level counts instead.
TEST_F(FighterReads, EquipmentGrantsTheMaximumLevelUnlessTheSkillIsHeldAlready) {
  EXPECT_EQ(EquipSkillLevel(*me, 0, kGranted), 0) << "nothing worn";
  me->ExtraEquip[12].ItemId = kSword;
  EXPECT_EQ(EquipSkillLevel(*me, 0, kGranted), 8) << "the twelfth extra slot counts too";
  // The sword stays on, so the two items grant their skills side by side.
  me->MainEquip[2].ItemId = kWand;
  EXPECT_EQ(EquipSkillLevel(*me, 0, kNoMax), 1) << "a maximum of 0 grants level 1";
  // Entry 3 is the key of kGranted. A learned level of 2 wins even though the sword would grant 8.
  me->Skills[3].Level = 2;
  EXPECT_EQ(EquipSkillLevel(*me, 0, kGranted), 0) << "learned: the learned level is used";
  EXPECT_EQ(EquipSkillLevel(*me, 0, 0), 0);
  EXPECT_EQ(EquipSkillLevel(*me, 0, 29999), 0) << "unknown skill";
  EXPECT_EQ(EquipSkillLevel(*me, 11, kGranted), 0) << "no row 11";
}

// A partner's skill slots come from the words of its NPC row, so its id must be in the table
// before a slot can be found.
TEST_F(FighterReads, APartnerRowReadsItsOwnSlotThenItsEquipment) {
  actors::TFollowNpc& partner = *me->Followers[3];
  partner.Id = kPartnerNpc;
  EXPECT_EQ(FollowerSkillIndex(partner, kGranted), 3) << "the third skill word";
  partner.Skills[3].Level = 6;
  // Entry 0 is what a skill outside the partner's own words falls back to, so it gets a level
  // different from slot 3.
  partner.Skills[0].Level = 2;
  EXPECT_EQ(PartnerSkillLevel(*me, 3, kGranted), 6);
  EXPECT_EQ(PartnerSkillLevel(*me, 3, kLearned), 2) << "a skill outside the six reads entry 0";
  partner.MainEquip[1].ItemId = kSword;
  EXPECT_EQ(EquipSkillLevel(*me, 3, kGranted), 0) << "held in its slot with a level";
  partner.Skills[3].Level = 0;
  EXPECT_EQ(EquipSkillLevel(*me, 3, kGranted), 8) << "slot level 0: the item grants it";
  // The sword is still worn and slot 3 is still at 0; the missing NPC row alone brings the answer
  // to 0.
  partner.Id = kPartnerNpc + 1;
  EXPECT_EQ(EquipSkillLevel(*me, 3, kGranted), 0) << "a partner the NPC table does not hold";
}

// The mount is put together from two places: number, ride byte and row come from the horse, the
// dyes from the partner in the row the horse names.
TEST_F(FighterReads, AMountIsThePartnerRidden) {
  actors::THumManage manager;
  EXPECT_FALSE(MountOf(*me, manager, 900).has_value()) << "not riding";
  me->Followers[2]->LookPattern.fill(7);
  // Row 2 is the partner whose look was filled above, so its 7 must turn up in the dyes.
  me->Horse = std::make_unique<THorse>(2);
  me->Horse->NpcId = 12002;
  me->Horse->RideByte = 3;
  // The manager is empty, so 900 can only be recognised as the local player's own id.
  const auto mount = MountOf(*me, manager, 900);
  ASSERT_TRUE(mount.has_value());
  EXPECT_EQ(mount->Id, 12002);
  EXPECT_EQ(mount->Kind, 3);
  EXPECT_EQ(mount->Last, 2);
  EXPECT_EQ(mount->Dyes[43], 7);
  EXPECT_FALSE(MountOf(*me, manager, 901).has_value()) << "a player not in the table";
}

}  // namespace
}  // namespace player
