// The skill memories: the partners' file byte for byte, its loader's
// single-pass close-up and checks, the storing, removing and reordering rules
// for partners and (through the server) for the player, the once-per-run
// purge, the player's clean-up and the power skill taken from a memory.
#include <gtest/gtest.h>

#include <fstream>

#include "fight/fighters/fight_hum.h"
#include "seams/fight_skills.h"
#include "skill_fixture.h"

namespace fight_tests {
namespace {

using fight::NpcSkillMemRecord;

// Drives the memory window's storage rules against a real file in temporary roots. For partners
// the path runs from the file into MemoryRecords, from there into PartnerMemory for the main
// partner, and back to the file when a skill is stored or removed. For the player the window sends
// 5/18 requests, and PlayerMemory changes when a list is received. In both, list rows count from 0
// while the stored arrays keep their first skill at index 1.
class SkillMemory : public SkillFixture {
 protected:
  std::array<uint16_t, 6> RecordSkills(int row) { return memory->MemoryRecords[static_cast<size_t>(row)].Skills; }
  // The number is set before the tab is shown because the tab fills for the character set at that
  // moment. The records are read from the file on the way, so a file written beforehand is what
  // the list shows.
  void ShowPartner(uint8_t number) {
    memory->ShownCharacter = number;
    memory->ShowMemoryTab();
  }
};

TEST_F(SkillMemory, TheFileIsTenFourteenByteRecordsInTheUserFolder) {
  // The index is the partner's row: record 1 comes first in the file, and record 0 has no place in
  // it.
  memory->MemoryRecords[1] = {kPetA, 0, {0, kPetBite, kPetHeal, 0, 0, kPetRoar}};
  memory->MemoryRecords[3] = {0, 0, {0, kPetBite, 0, 0, 0, 0}};  // no partner: written as zeros
  memory->SaveFile();
  const std::vector<uint8_t> expected =
      testkit::NpcSkillMemFile({{kPetA, {kPetBite, kPetHeal, 0, 0, kPetRoar}}, {}, {}});
  EXPECT_EQ(MemoryFile(), expected) << "the fifth skill is written as it is";
  EXPECT_TRUE(std::filesystem::exists(roots.Files().UserRoot() / "user" / "4242NpcSkillMem.Dat"));
}

TEST_F(SkillMemory, TheLoaderClosesUpOncePerRecordAndChecksWhatItReads) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> File;
    std::array<uint16_t, 5> Skills;
  };
  // One hole is closed per record by moving the later entries down one place. With bite, 0, heal,
  // 0, roar the hole at the second place goes, giving bite, heal, 0, roar, 0, and the other hole
  // stays. An id missing from the table counts as such a hole.
  const std::vector<Case> cases = {
      {"two holes in front",
       testkit::NpcSkillMemFile({{kPetA, {0, 0, kPetBite, kPetHeal, kPetRoar}}}),
       {0, kPetBite, kPetHeal, kPetRoar, 0}},
      {"holes between",
       testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, kPetHeal, 0, kPetRoar}}}),
       {kPetBite, kPetHeal, 0, kPetRoar, 0}},
      {"an unknown skill is a hole",
       testkit::NpcSkillMemFile({{kPetA, {999, kPetBite, 0, 0, 0}}}),
       {kPetBite, 0, 0, 0, 0}},
      {"a partner the table does not know", testkit::NpcSkillMemFile({{9999, {kPetBite, 0, 0, 0, 0}}}), {}},
      {"a record cut short is not read", testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, 0, 0, 0}}}, 13), {}},
      {"bytes past 140 are not read",
       testkit::NpcSkillMemFile({{kPetA, {kPetBite, kPetRoar, 0, 0, 0}}}, 4000),
       {kPetBite, kPetRoar, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Emptied first, or the cases that expect nothing could see the skills of the case before.
    memory->MemoryRecords = {};
    roots.Write("user\\4242NpcSkillMem.Dat", c.File);
    memory->LoadFile();
    const NpcSkillMemRecord& r = memory->MemoryRecords[1];
    EXPECT_EQ((std::array<uint16_t, 5>{r.Skills[1], r.Skills[2], r.Skills[3], r.Skills[4], r.Skills[5]}), c.Skills)
        << c.Name;
  }
}

TEST_F(SkillMemory, OnlyTheUsersOwnCopyIsRead) {
  const auto file = testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, 0, 0, 0}}});
  ASSERT_TRUE(roots.Files().ResolveForWrite("user\\4242NpcSkillMem.Dat"));
  // The copy is put under the data root by hand, with the same relative name, so that a loader
  // falling back to that root would find it.
  std::filesystem::create_directories(roots.Files().DataRoot() / "user");
  std::ofstream(roots.Files().DataRoot() / "user" / "4242NpcSkillMem.Dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  memory->LoadFile();
  EXPECT_EQ(memory->MemoryRecords[1].NpcId, 0) << "a file in the data folder is not the user's";
}

TEST_F(SkillMemory, HidingAPageThatWasNeverShownLeavesTheFileAlone) {
  const auto file = testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, 0, 0, 0}}});
  roots.Write("user\\4242NpcSkillMem.Dat", file);
  // Nothing has been loaded yet, so a save at this point would replace the file with records that
  // never came from it.
  memory->Hide();
  EXPECT_EQ(MemoryFile(), file);
  memory->Show();
  memory->Hide();
  EXPECT_EQ(MemoryFile(), file) << "shown, loaded and saved back unchanged";
}

TEST_F(SkillMemory, StoringIntoAPartnersMemory) {
  ShowPartner(1);
  // The first store is silent and lands in Skills[1]. The second is a duplicate, since 10005
  // counts as 10001, and leaves row 1 free for the later store of kPetHeal.
  memory->StoreSkill(0, 10001);
  memory->StoreSkill(1, 10005);
  EXPECT_EQ(notices.Shown, (std::vector<std::string>{"已設定該技能 2000"})) << "10005 is remembered as 10001";
  memory->StoreSkill(1, kSlash);
  EXPECT_EQ(notices.Shown.back(), "請選擇夥伴所擁有的技能 2000");
  memory->StoreSkill(1, kPetHeal);
  // kSwordSkill comes with the sword, so the sword has to be worn before the store; otherwise the
  // skill would be refused like kSlash above.
  player->Followers[1]->MainEquip[1].ItemId = kSword;
  memory->StoreSkill(2, kSwordSkill);
  EXPECT_EQ(RecordSkills(1), (std::array<uint16_t, 6>{0, 10001, kPetHeal, kSwordSkill, 0, 0}));
  EXPECT_EQ(memory->MemoryRecords[1].NpcId, kPetA);
  EXPECT_EQ(memory->MemoryList->Count(), 3);
  EXPECT_EQ(memory->PartnerMemory[2], kPetHeal) << "the main partner's memory follows the file";
  EXPECT_EQ(MemoryFile(), testkit::NpcSkillMemFile({{kPetA, {10001, kPetHeal, kSwordSkill, 0, 0}}}));
  EXPECT_TRUE(queue.Bodies.empty()) << "partner memories never reach the server";
}

TEST_F(SkillMemory, ARememberedSkillTheEquipmentGrantsShowsTheEquipmentsLevel) {
  player->Followers[1]->MainEquip[1].ItemId = kSword;
  roots.Write("user\\4242NpcSkillMem.Dat", testkit::NpcSkillMemFile({{kPetA, {kPetBite, kSwordSkill, 0, 0, 0}}}));
  ShowPartner(1);
  ASSERT_EQ(memory->MemoryList->Count(), 2);
  EXPECT_EQ(memory->MemoryList->Rows[0].TextCells[2].Text, "2") << "the partner's own level";
  EXPECT_EQ(memory->MemoryList->Rows[1].TextCells[2].Text, "5") << "the sword's skill at its highest level";
}

TEST_F(SkillMemory, RemovingTheSecondOfFourKeepsTheOrder) {
  roots.Write("user\\4242NpcSkillMem.Dat",
              testkit::NpcSkillMemFile({{kPetA, {kPetBite, kPetHeal, kPetRoar, 10001, 0}}}));
  ShowPartner(1);
  memory->RemoveAt(1);
  EXPECT_EQ(RecordSkills(1), (std::array<uint16_t, 6>{0, kPetBite, kPetRoar, 10001, 0, 0}));
  EXPECT_EQ(MemoryFile(), testkit::NpcSkillMemFile({{kPetA, {kPetBite, kPetRoar, 10001, 0, 0}}}));
  // The two rows trade places and the row between them stays: bite, roar, 10001 becomes 10001,
  // roar, bite.
  memory->Reorder(0, 2);
  EXPECT_EQ(RecordSkills(1), (std::array<uint16_t, 6>{0, 10001, kPetRoar, kPetBite, 0, 0}));
}

TEST_F(SkillMemory, ADepartedPartnersRecordEmptiesAtTheRebuildAndLeavesTheFileAtTheSave) {
  roots.Write("user\\4242NpcSkillMem.Dat",
              testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, 0, 0, 0}}, {kPetB, {kPetRoar, 0, 0, 0, 0}}}));
  player->Followers[2]->Present = 0;
  // The rebuild reads both records, then empties the one whose partner is not present. It does not
  // write, so the file still differs from the one-record file until SaveFile.
  memory->RebuildMemories();
  EXPECT_EQ(memory->MemoryRecords[2], NpcSkillMemRecord{});
  EXPECT_EQ(memory->PartnerMemory[1], kPetBite);
  EXPECT_EQ(MemoryFile().size(), 140u);
  EXPECT_NE(MemoryFile(), testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, 0, 0, 0}}})) << "kept until the save";
  memory->SaveFile();
  EXPECT_EQ(MemoryFile(), testkit::NpcSkillMemFile({{kPetA, {kPetBite, 0, 0, 0, 0}}}));
}

TEST_F(SkillMemory, ThePowerSkillIsTheLastEnergySkillOfThePlayerAndTheFirstOfAPartner) {
  // A needs no energy, B and C do.
  memory->PlayerMemory = {0, kPetBite, kPetRoar, kPetHeal, 0, 0};
  roots.Write("user\\4242NpcSkillMem.Dat", testkit::NpcSkillMemFile({{kPetA, {kPetBite, kPetRoar, kPetHeal, 0, 0}}}));
  fight::TFightHum me(1), partner(2), mercenary(3), monster(4);
  me.Kind = 1;
  partner.Kind = 4;
  partner.Id = kPetA;
  mercenary.Kind = 24;
  mercenary.Id = kPetA;
  monster.Kind = 3;
  // Without an explicit load the partner lookup still finds the file's skills. Of roar and heal,
  // which both need energy, the player gets the later and partner kinds 4 and 24 get the earlier;
  // kind 3 gives 0.
  EXPECT_EQ(memory->MemoryPowerSkill(me), kPetHeal);
  EXPECT_EQ(memory->MemoryPowerSkill(partner), kPetRoar);
  EXPECT_EQ(memory->MemoryPowerSkill(mercenary), kPetRoar);
  EXPECT_EQ(memory->MemoryPowerSkill(monster), 0);
  partner.Id = 9999;
  EXPECT_EQ(memory->MemoryPowerSkill(partner), 0) << "an NPC the table does not know";
}

TEST_F(SkillMemory, ThePlayersMemoryChangesOnlyThroughTheServer) {
  memory->ShownCharacter = 0;
  memory->RevPlayerMemory({kSlash, kArrow, 0, kHeal, 0});
  EXPECT_EQ(memory->MemoryList->Count(), 2) << "rows stop at the first empty entry";
  memory->StoreSkill(2, kHeal);
  memory->RemoveAt(0);
  memory->Reorder(0, 1);
  // Rows go out counted from 1 and each skill as four little-endian bytes: 135 78 0 0 is 20103,
  // kHeal. The removal does not touch the local list, so the swap still names kSlash in row 1 and
  // kArrow in row 2.
  EXPECT_EQ(TakeBodies(), "5 18 1 3 135 78 0 0 | 5 18 2 1 133 78 0 0 | 5 18 3 1 133 78 0 0 2 134 78 0 0 | ");
  EXPECT_EQ(memory->PlayerMemory[1], kSlash) << "the swap waits for 5/11";
  const std::string swap = net::SkillMemoryChange{3, 1, 7, 2, 9}.Encode();
  EXPECT_EQ(net::SkillMemoryChange::Decode(net::BodyReader(swap)), (net::SkillMemoryChange{3, 1, 7, 2, 9}));
  base::Service<seams::FightSkills>().RevPlayerMemory({kArrow, kSlash, kHeal, 0, 0});
  ASSERT_EQ(memory->MemoryList->Count(), 3);
  EXPECT_EQ(memory->MemoryList->ItemData[0], std::to_string(kArrow));
}

TEST_F(SkillMemory, AStalePlayerRowSendsOneRemovalUntilTheNextList) {
  player->Skills[12].Level = 0;  // kArrow forgotten
  memory->ShownCharacter = 0;
  memory->ShowMemoryTab();
  memory->Show();
  // Of these four only kArrow is stale, so one removal for place 2 goes out and the remaining
  // frames stay silent while the answer is awaited.
  memory->RevPlayerMemory({10001, kArrow, 60021, kSlash, 0});
  for (int i = 0; i < 3; ++i) h.Frame();
  EXPECT_EQ(TakeBodies(), "5 18 2 2 134 78 0 0 | ");
  memory->RevPlayerMemory({10001, kArrow, 60021, kSlash, 0});
  h.Frame();
  EXPECT_EQ(TakeBodies(), "5 18 2 2 134 78 0 0 | ") << "the answer without the change asks once more";
}

TEST_F(SkillMemory, ThePartnerPurgeRunsOnceAndLeavesEachPartnersOwnSkills) {
  roots.Write("user\\4242NpcSkillMem.Dat", testkit::NpcSkillMemFile({{kPetA, {kSlash, kPetBite, 0, 60043, kArrow}},
                                                                     {kPetB, {kPetHeal, 10008, 0, 0, 0}}}));
  ShowPartner(1);
  memory->Show();
  h.Frame();
  EXPECT_EQ(memory->PurgePending, 0);
  // Unlike the loader, the purge leaves no hole: kSlash and kArrow go, and bite and 60043 close up
  // to the front.
  EXPECT_EQ(RecordSkills(1), (std::array<uint16_t, 6>{0, kPetBite, 60043, 0, 0, 0}));
  EXPECT_EQ(RecordSkills(2), (std::array<uint16_t, 6>{0, 10008, 0, 0, 0, 0}));
  roots.Write("user\\4242NpcSkillMem.Dat", testkit::NpcSkillMemFile({{kPetA, {kSlash, 0, 0, 0, 0}}}));
  h.Frame();
  memory->RebuildMemories();
  EXPECT_EQ(RecordSkills(1)[1], kSlash) << "never again in this run";
}

}  // namespace
}  // namespace fight_tests
