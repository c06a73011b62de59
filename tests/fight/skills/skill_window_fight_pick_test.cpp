// The skill window's pick during a fight: the seal, crystal and passive
// checks in their order, then the skill becomes the current fighter's
// command; a user-only skill completes on the fighter itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_fixture.h"
#include "fight/field/fight_field.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/skill_button.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "platform/system/text_codec.h"
#include "player/player.h"
#include "round_fakes.h"
#include "testkit/widget_harness.h"

namespace fight_tests {
namespace {

// Checks that a row picked in the skill window during a fight becomes the command of the fighter
// in CurrentSlot. The fixture writes a small skill table, gives player and fighter the same body
// and look, and opens the window through a context that answers with its own player, files and
// field. A refused pick leaves the window open with a notice; an accepted one closes it and either
// sets ChosenSkill or sends 50/1 at once. The later tests choose or move on from the field and the
// partner column and watch which windows close.
constexpr uint16_t kFire = 3201, kSkillWindowFightPickHeal = 3202, kSealedOut = 15222,
                   kSkillWindowFightPickPassive = 13708;
// Body 3, look 1: role kind 7, whose default attack is 65507 and whose role
// weapon is 21002.
constexpr uint16_t kRoleAttack = 65507, kRoleWeapon = 21002;

class SkillWindowInFight : public CommandFixture {
 protected:
  SkillWindowInFight() {
    h.Shell.ControlBlock = &form.Fields;
    Me().Id = kOwnId;
    Me().Name = "me";
    Me().Hp = 50;
  }
  void SetUp() override {
    CommandFixture::SetUp();
    namespace SkillOff = gamedb::SkillOffset;
    std::vector<testkit::TableRow> rows;
    // Key is the index into the player's Skills, where learning is kept: kFire has key 11, so
    // Skills[11] with level 1 makes it listed. 10001 has key 0 and needs no learned level.
    const auto skill = [&](uint16_t id, uint8_t kind, uint8_t target, uint16_t key, uint8_t learned = 1) {
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, id},
                                                              {SkillOff::Byte21, learned},
                                                              {SkillOff::Category, kind},
                                                              {SkillOff::TargetKind, target},
                                                              {SkillOff::Key, key},
                                                              {SkillOff::FixedCost, 2},
                                                              {SkillOff::Word120, 1}}));
    };
    skill(10001, 1, 0, 0, 0);  // any fighter's
    skill(kFire, 2, 0, 11);
    skill(kSkillWindowFightPickHeal, 3, 3, 12);  // the user only
    skill(kSealedOut, 1, 0, 13);
    skill(kSkillWindowFightPickPassive, 3, 0, 14);
    skill(kRoleAttack, 1, 0, 15);
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    player::TPlayer& p = Player();
    for (uint16_t family : {11, 12, 13, 14, 15}) p.Skills[family].Level = 1;
    p.BodyKind = 3;
    p.LookNo = 1;
    p.Sp = p.MaxSp = 100;
    fight::SetSkillWindowContext(
        {[this] { return &Player(); }, [this] { return &roots.Files(); }, [this] { return &Field(); }});
    window = new fight::TWy_SkillForm;
    h.UI.Register(window);
    // ChooseSkill acts on the fighter in the current slot, so this has to be the own fighter for
    // ChosenSkill to show on it.
    Field().CurrentSlot = Own().Slot;
    Own().Sp = Own().MaxSp = 100;
    Own().BodyKind = 3;
    Own().LookNo = 1;
  }
  void TearDown() override {
    // The context's functions capture this fixture, so they are taken out before the rest is torn
    // down.
    fight::SetSkillWindowContext({});
    CommandFixture::TearDown();
  }
  // The skill picked from the row the tab lists it on; false when not listed.
  bool Pick(int32_t tab, uint16_t skill) {
    // The tab is set before Show, which fills Rows for it; PickSkill then takes the row's
    // position, not the skill's id.
    window->CurrentTab = tab;
    window->Show();
    for (size_t row = 0; row < window->Rows.size(); ++row)
      if (window->Rows[row].Skill == skill) {
        window->PickSkill(static_cast<int32_t>(row));
        return true;
      }
    return false;
  }
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> out;
    for (const auto& [text, ms] : recorder.Notices)
      out.push_back(platform::Big5ToUtf8(text) + "/" + std::to_string(ms));
    recorder.Notices.clear();
    return out;
  }

  testkit::WidgetHarness h{800, 600};
  OwnPlayer local{Player()};
  OneMotionTable motions;
  fight::TWy_SkillForm* window = nullptr;
};

TEST_F(SkillWindowInFight, APickIsCheckedSealCrystalPassiveThenBecomesTheCommand) {
  struct Case {
    const char* What;
    int32_t Tab;
    uint16_t Skill;
    std::function<void()> Setup;
    std::vector<std::string> Notices;
    uint16_t Chosen;  // 0: nothing chosen, the window stays
    bool OnItself;    // the command completed on the fighter itself
  };
  // Status kind 178 is the seal. It lets category 1 through, as 10001 and the role attack show,
  // and stops the category 3 heal. kSealedOut is refused in spite of its category 1. The role
  // attack needs kRoleWeapon in MainEquip[1], or it is refused with a notice of its own.
  const std::vector<Case> cases = {
      {"a skill aimed at a target", 2, kFire, [] {}, {}, kFire, false},
      {"a user-only skill completes at once", 3, kSkillWindowFightPickHeal, [] {}, {}, kSkillWindowFightPickHeal, true},
      {"sealed: the normal attack passes", 1, 10001, [this] { Own().Statuses[3].Kind = 178; }, {}, 10001, false},
      {"sealed: another kind is refused",
       3,
       kSkillWindowFightPickHeal,
       [this] { Own().Statuses[4].Kind = 178; },
       {"該技能封印中,無法使用/1200"},
       0,
       false},
      {"sealed: a sealed-out skill of kind 1 is refused",
       3,
       kSealedOut,
       [this] { Own().Statuses[3].Kind = 178; },
       {"該技能封印中,無法使用/1200"},
       0,
       false},
      {"the passive skill", 3, kSkillWindowFightPickPassive, [] {}, {"此技能為被動技能無法使用/1200"}, 0, false},
      {"the weapon attack is chosen as the role's default attack",
       1,
       kRoleAttack,
       [this] { local.P.MainEquip[1].ItemId = kRoleWeapon; },
       {},
       kRoleAttack,
       false},
      {"sealed: the weapon attack passes by its default attack's kind",
       1,
       kRoleAttack,
       [this] {
         local.P.MainEquip[1].ItemId = kRoleWeapon;
         Own().Statuses[3].Kind = 178;
       },
       {},
       kRoleAttack,
       false},
      {"the weapon attack without the role's weapon is refused",
       1,
       kRoleAttack,
       [] {},
       {"無法使用該技能/1500"},
       0,
       false},
  };
  // An accepted pick moves the fight state on, so slot, statuses, choice and weapon are put back
  // before each setup; a seal left over could refuse the next case.
  for (const Case& c : cases) {
    Field().CurrentSlot = Own().Slot;
    Own().Statuses = {};
    Own().ChosenSkill = 0;
    Own().Commanded = 0;
    local.P.MainEquip[1].ItemId = 0;
    c.Setup();
    // Drained so that the count below covers this pick alone.
    TakeSent();
    ASSERT_TRUE(Pick(c.Tab, c.Skill)) << c.What;
    EXPECT_EQ(TakeNotices(), c.Notices) << c.What;
    EXPECT_EQ(window->Visible != 0, c.Chosen == 0) << c.What;
    EXPECT_EQ(window->PendingSkill.Skill, 0) << c.What << ": nothing is armed in a fight";
    const std::vector<std::string> sent = TakeSent();
    if (c.OnItself) {
      // The command went out at once: 50/1 with the skill.
      ASSERT_EQ(sent.size(), 1u) << c.What;
      EXPECT_EQ(sent[0].substr(0, 2), Bytes({50, 1})) << c.What;
      // The skill sits at bytes 6 and 7, low byte first: 3202 is sent as 130 12.
      EXPECT_EQ(sent[0].substr(6, 2), Bytes({c.Chosen & 0xFF, c.Chosen >> 8})) << c.What;
      EXPECT_EQ(Own().Commanded, 1) << c.What;
    } else {
      EXPECT_TRUE(sent.empty()) << c.What;
      EXPECT_EQ(Own().ChosenSkill, c.Chosen) << c.What;
    }
  }
}

TEST_F(SkillWindowInFight, ASkillChosenElsewhereClosesTheSkillAndMemoryWindows) {
  auto* memory = new fight::TWy_SkillRecordForm;
  h.UI.Register(memory);
  for (const auto& [skill, closes] : {std::pair{kFire, true}, std::pair{uint16_t{9999}, false}}) {
    SCOPED_TRACE(skill);
    // Both windows are shown again in each round because the accepted skill has closed them. 9999
    // has no row in the table.
    window->Show();
    memory->Show();
    Field().ChooseSkill(skill, false);  // as the battle bar's buttons choose
    EXPECT_EQ(window->Visible == 0, closes);
    EXPECT_EQ(memory->Visible == 0, closes) << "an unknown skill sets no cursor and closes nothing";
  }
}

// Moving the command on closes the skill window; once no own fighter is
// left to command, the partner skill column closes too.
TEST_F(SkillWindowInFight, MovingTheCommandOnClosesTheSkillWindowAndThenThePartnerColumn) {
  auto* column = new fight::TQo_NPCSkillForm;
  h.UI.Register(column);
  window->Show();
  // Set directly because Show leaves the column hidden for a player without an active partner.
  column->Visible = 1;
  Field().EntryFlag = 0;
  // With the only own fighter already commanded the search finds nobody and CurrentSlot becomes 0,
  // the state in which the column closes.
  Own().Commanded = 1;
  Field().AdvanceToNextFighter(false);
  EXPECT_EQ(Field().CurrentSlot, 0) << "no other own fighter";
  EXPECT_FALSE(window->Visible);
  EXPECT_FALSE(column->Visible);
}

TEST_F(SkillWindowInFight, APartnerSkillButtonChoosesItsSkillUnlessDisabled) {
  auto* column = new fight::TQo_NPCSkillForm;
  h.UI.Register(column);
  column->AddSkill(kFire);
  column->AddSkill(kSkillWindowFightPickHeal);
  // Buttons follow the order of AddSkill, so button 1 is the heal. Disabled, its click chooses
  // nothing and still hides the column, which is why the loop sets Visible again.
  column->SkillButtons[1]->Disabled = 1;
  for (const auto& [button, chosen] : {std::pair{1, uint16_t{0}}, std::pair{0, kFire}}) {
    SCOPED_TRACE(button);
    Own().ChosenSkill = 0;
    column->Visible = 1;
    column->SkillClick(button);
    EXPECT_EQ(Own().ChosenSkill, chosen);
    EXPECT_FALSE(column->Visible) << "the column hides after every click";
  }
}

}  // namespace
}  // namespace fight_tests
