/*
 * Builds the world that skill window tests start from, in a fixed order of steps. The table files
 * go to the temporary roots before LoadTables reads them, the player exists before the partners
 * join it, and the window context and protocol are in place before the three windows are made and
 * registered with the harness. The rows tie the parts together by number: a player skill is found
 * by its family, a partner skill by its slot in the NPC row. The messages of both groups go to the
 * same connect object.
 */
#pragma once
// A small world for the skill windows: skill, NPC and item tables written by
// the test kit, a local player with two partners, the three skill windows on
// a widget harness, a protocol whose bodies are kept and recorded notices and
// cursor choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "gamedb/table_files/table_format.h"
#include "items/slots/drag_item.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "skill_world_fixture.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/skill_rows.h"

namespace fight_tests {

// Skill ids of the fixture.
enum : uint16_t {
  kSlash = 20101,      // kind 1, family 11, 5 SP
  kArrow = 20102,      // kind 2, family 12, 10% of the maximum SP
  kHeal = 20103,       // kind 6, family 13, 8 SP and 2 energy
  kGuard = 20104,      // kind 4, family 14, energy 3
  kBless = 20105,      // kind 7, family 15
  kFightOnly = 17011,  // kind 6, family 16
  kPassive = 13708,    // kind 6, family 17
  kPetBite = 20201,    // kind 1, the partners'
  kPetHeal = 20202,    // kind 6, energy 1
  kPetRoar = 20203,    // kind 4, energy 2
  kSpecial = 10016,    // an element special skill
  kStandIn = 14026,
  kSwordSkill = 20301,  // granted by the sword, kind 1
};
// In a partner's equipment slot 6, kKeyItem makes the partner planner show kSpecial where it
// otherwise shows kStandIn.
enum : uint16_t { kPetA = 31001, kPetB = 31002, kSword = 21001, kKeyItem = 23087 };
inline constexpr int32_t kPlayerId = 4242;

// Keeps every mode passed to SetupMouse in call order, so a test can check the sequence of cursors
// and not just the last one.
struct MouseShell final : testkit::FakeShell {
  void SetupMouse(uint8_t mode) override { Modes.push_back(mode); }
  std::vector<int> Modes;
};

class SkillFixture : public SkillWorldFixture {
 protected:
  void SetUp() override {
    roots.Write(gamedb::kSkillFormat.Path, testkit::SkillTableFile(Skills()));
    // Each NPC row has six skill slots and 0 marks an empty one. The order counts, because a
    // partner's Skills[n] holds the level of the nth skill here.
    roots.Write(
        gamedb::kNpcFormat.Path,
        testkit::TableFile(gamedb::kNpcFormat,
                           {testkit::PartnerNpcRow(kPetA, "小狼", {kPetBite, kSpecial, kPetHeal, kPetRoar, 0, 0}),
                            testkit::PartnerNpcRow(kPetB, "小熊", {kPetBite, kPetRoar, 0, 0, 0, 0})}));
    roots.Write(
        gamedb::kItemFormat.Path,
        testkit::TableFile(gamedb::kItemFormat,
                           {testkit::ItemRow({.Id = kSword, .NameUtf8 = "短劍", .Picture = 501, .Kind = 1})
                                .Set(gamedb::ItemOffset::Skill, kSwordSkill),
                            testkit::ItemRow({.Id = kKeyItem, .NameUtf8 = "風之鑰", .Picture = 502, .Kind = 6})}));
    LoadTables();
    // There are two shells, the harness's own and the recording one, and both get the same size so
    // that code asking either sees 800 by 600.
    h.Shell.Width = shell.Width = 800;
    h.Shell.Height = shell.Height = 600;
    MakePlayer(kPlayerId);
    player->Name = base::Big5Text("阿明");
    // With a maximum of 100 the 10 percent of kArrow comes to 10 SP, twice the fixed 5 of kSlash.
    player->Sp = player->MaxSp = 100;
    player->Attr66 = 10;
    // Levels are indexed by family, not by skill id. Family 30 of kSwordSkill is left out, so the
    // sword's skill gets no level here.
    for (uint16_t family : {11, 12, 13, 14, 15, 16, 17}) player->Skills[family].Level = 3;
    AddPartner(1, kPetA, 1, "小狼");
    AddPartner(2, kPetB, 2, "小熊");
    player->MainPartnerRow = 1;
    StartFightManager();
    // The lambda reads field at each call, so a test may set it after SetUp; until then the
    // windows get null.
    InstallSkillWindows([this] { return field; });
    StartProtocol();
    net::RegisterPlayerStateMessages(connect);
    net::RegisterFightActionMessages(connect);
    skills = new fight::TWy_SkillForm;
    memory = new fight::TWy_SkillRecordForm;
    column = new fight::TQo_NPCSkillForm;
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{skills, memory, column})
      h.UI.Register(w);
  }
  // The rows with Class 0 carry no family, while the rows with a family leave Class at its
  // default. A new player skill also needs its family in the level loop of SetUp.
  static std::vector<testkit::SkillSpec> Skills() {
    return {
        {.Id = 10001, .NameUtf8 = "攻擊", .Kind = 1, .Class = 0},
        {.Id = 10005, .NameUtf8 = "攻擊五", .Kind = 1, .Class = 0},
        {.Id = 10008, .NameUtf8 = "捕捉術", .Kind = 8, .Class = 0},
        {.Id = 60021, .NameUtf8 = "待機", .Kind = 0, .Class = 0},
        {.Id = 60043, .NameUtf8 = "架式", .Kind = 0, .Class = 0},
        {.Id = kSlash, .NameUtf8 = "斬擊", .Kind = 1, .Family = 11, .Icon = 1, .Cost = 5, .DescriptionUtf8 = "砍一刀"},
        {.Id = kArrow, .NameUtf8 = "箭雨", .Kind = 2, .Family = 12, .Icon = 2, .Percent = 10},
        {.Id = kHeal, .NameUtf8 = "治療術", .Kind = 6, .Family = 13, .Icon = 3, .Cost = 8, .Energy = 2},
        {.Id = kGuard, .NameUtf8 = "守護", .Kind = 4, .Family = 14, .Icon = 4, .Energy = 3},
        {.Id = kBless, .NameUtf8 = "祝福", .Kind = 7, .Family = 15, .Icon = 5, .Cost = 1},
        {.Id = kFightOnly, .NameUtf8 = "戰術", .Kind = 6, .Family = 16, .Icon = 6},
        {.Id = kPassive, .NameUtf8 = "被動", .Kind = 6, .Family = 17, .Icon = 7},
        {.Id = kPetBite, .NameUtf8 = "咬", .Kind = 1, .Icon = 8, .Cost = 4, .Class = 0},
        {.Id = kPetHeal, .NameUtf8 = "舔傷", .Kind = 6, .Icon = 9, .Cost = 6, .Energy = 1, .Class = 0},
        {.Id = kPetRoar, .NameUtf8 = "吼", .Kind = 4, .Icon = 10, .Cost = 3, .Energy = 2, .Class = 0},
        {.Id = kSpecial, .NameUtf8 = "元素技", .Kind = 1, .Icon = 11, .Cost = 20, .Class = 0},
        {.Id = kStandIn, .NameUtf8 = "替代", .Kind = 1, .Icon = 12, .Class = 0},
        {.Id = kSwordSkill, .NameUtf8 = "劍氣", .Kind = 1, .Family = 30, .Icon = 13, .Cost = 2, .MaxLevel = 5},
    };
  }

  // Hides the base method and adds name, SP and levels. For kPetA the levels fall on kPetBite,
  // kPetHeal and kPetRoar, and slot 2, kSpecial, gets none.
  actors::TFollowNpc& AddPartner(int row, uint16_t npc, uint8_t number, const char* nameUtf8) {
    actors::TFollowNpc& f = SkillWorldFixture::AddPartner(row, npc, number);
    f.Name = base::Big5Text(nameUtf8);
    f.Sp = f.MaxSp = 50;
    f.Attr66 = 5;
    f.OwnerId = kPlayerId;
    f.Skills[1].Level = 2;
    f.Skills[3].Level = 1;
    f.Skills[4].Level = 1;
    return f;
  }

  // The file name contains kPlayerId, so both must change together. A file that does not exist
  // reads as an empty vector, the same as an empty file.
  std::vector<uint8_t> MemoryFile() {
    auto bytes = roots.Files().ReadAll("user\\4242NpcSkillMem.Dat");
    return bytes ? *bytes : std::vector<uint8_t>{};
  }
  MouseShell shell;
  // Declared after shell, so the service is withdrawn before the shell it points to is destroyed.
  base::ScopedService<seams::MainForm> shellScope{shell};
  fight::TFightField* field = nullptr;
  fight::TWy_SkillForm* skills = nullptr;
  fight::TWy_SkillRecordForm* memory = nullptr;
  fight::TQo_NPCSkillForm* column = nullptr;
};

}  // namespace fight_tests
