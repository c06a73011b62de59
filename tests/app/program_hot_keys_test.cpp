// The hot-key bar of the running program over the loopback demo: filled by
// the demo's list after the item lists, F1 and a click on the role's own
// figure using the potion on him (23/20, answered with the use's reply), a
// bag item dragged onto slot 3 kept by the server (40/1), and the keys giving
// the role its command in the demo fight.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "actors/hum_manage.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "player/player.h"
#include "program_fixture.h"
#include "widgets/pointer/pointer.h"

namespace {

class ProgramHotKeys : public app_tests::ProgramFixture {
 protected:
  // The bar filled by the demo's list, the entry's transition over.
  hud::TQo_HotKeyForm& FilledBar() {
    EnterDemoWorld(testkit::DemoServerScript());
    EXPECT_FALSE(HasFatalFailure());
    EXPECT_TRUE(RunUntil([] {
      const hud::TQo_HotKeyForm* bar = hud::HotKeyBar();
      return bar && bar->Model[1][2].Id == mkdata::kHealSkill;
    })) << server_->TranscriptHex();
    EXPECT_TRUE(TransitionOver());
    Frames(2);
    return *hud::HotKeyBar();
  }
  // A click on a point of the role's figure that nothing stands in front of.
  void ClickTheRole() {
    const player::TPlayer& me = Me();
    actors::THumManage& persons = *actors::HumManage();
    platform::InputEvent pointer;
    bool over = false;
    for (int32_t dy = 10; dy <= 70 && !over; dy += 4)
      for (int32_t dx = -8; dx <= 8 && !over; dx += 4) {
        pointer.X = me.ScreenX + dx, pointer.Y = me.ScreenY - dy;
        Push(pointer, {platform::InputKind::MouseMove});
        over = persons.Hovered().Kind == 1;
      }
    ASSERT_TRUE(over) << "the role at " << me.ScreenX << "," << me.ScreenY;
    Push(pointer, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  // The potion's use from the bar on the role (23/20).
  static std::string PotionUseOnTheRole() {
    return net::BodyWriter(net::MsgItem, 20).U8(1).U16(mkdata::kDemoPotionId).U8(0).U8(2).U8(0).U32(0).Take();
  }
};

TEST_F(ProgramHotKeys, F1AndAClickOnTheRoleUseThePotionOnHim) {
  hud::TQo_HotKeyForm& bar = FilledBar();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(bar.Visible);
  EXPECT_EQ((TRect{bar.X, bar.Y, bar.W, bar.H}), (TRect{753, 214, 47, 261}));
  EXPECT_EQ(bar.Slots[1]->Skill, mkdata::kDemoPotionId);
  EXPECT_EQ(bar.Slots[2]->Skill, mkdata::kHealSkill);
  // The bar alone: the potion's icon in slot 1, the heal's in slot 2, page 1.
  EXPECT_EQ(WindowAgainstGolden("hot_key_bar", bar), "");

  player::TPlayer& me = Me();
  ASSERT_LT(me.Hp, me.MaxHp);
  const uint16_t before = me.Hp;
  Key(platform::VK_F1);
  ASSERT_EQ(widgets::MouseInfo()->PrimaryKind, 7) << "the target cursor";
  ClickTheRole();
  ASSERT_FALSE(HasFatalFailure());
  const std::string use = PotionUseOnTheRole();
  ASSERT_EQ(use.size(), 12u);
  ASSERT_TRUE(RunUntil([&] { return Sent(use); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(widgets::MouseInfo()->PrimaryKind, 0);
  ASSERT_TRUE(RunUntil([&] { return me.Hp > before; }, 200)) << "the demo answers with the use's reply";
}

// A click whose press and release reach the program in one frame, as a
// quick hand or a slow frame gives them: the slot is used, and the next
// click, on the role, applies it without taking the potion off the bar.
TEST_F(ProgramHotKeys, AQuickClickOnASlotKeepsItOnTheBar) {
  hud::TQo_HotKeyForm& bar = FilledBar();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_LT(me.Hp, me.MaxHp);
  platform::InputEvent press;
  const TPoint slot = Centre(*bar.Slots[1]);
  press.X = slot.X, press.Y = slot.Y;
  Push(press, {platform::InputKind::MouseMove});
  for (platform::InputKind kind : {platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    press.Kind = kind;
    backend_.Headless().PushInput(press);
  }
  Frames(2);
  ASSERT_EQ(widgets::MouseInfo()->PrimaryKind, 7) << "the target cursor";
  ClickTheRole();
  ASSERT_FALSE(HasFatalFailure());
  const std::string use = PotionUseOnTheRole();
  ASSERT_TRUE(RunUntil([&] { return Sent(use); }, 100)) << server_->TranscriptHex();
  Frames(10);
  const std::string emptied = net::BodyWriter(net::MsgHotKey, 1).U8(0).U16(0).U8(1).U8(1).Take();
  EXPECT_FALSE(Sent(emptied)) << server_->TranscriptHex();
  EXPECT_EQ(bar.Model[1][1].Id, mkdata::kDemoPotionId);
  EXPECT_EQ(bar.Slots[1]->Skill, mkdata::kDemoPotionId);
}

// A click on the bar's potion slot uses it as F1 does: the target cursor
// waits for the person.
TEST_F(ProgramHotKeys, AClickOnASlotUsesItAsItsKeyDoes) {
  hud::TQo_HotKeyForm& bar = FilledBar();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(bar.Slots[1]->Skill, mkdata::kDemoPotionId);
  Click(*bar.Slots[1]);
  EXPECT_EQ(widgets::MouseInfo()->PrimaryKind, 7) << "the target cursor";
}

// The heal dragged out of the skill window onto slot 3 is kept there, on
// the page shown, and the server is told (40/1).
TEST_F(ProgramHotKeys, ASkillDraggedFromTheSkillWindowOntoSlot3IsKept) {
  hud::TQo_HotKeyForm& bar = FilledBar();
  ASSERT_FALSE(HasFatalFailure());
  const std::optional<TPoint> heal = SkillRowPoint(mkdata::kHealSkill);
  ASSERT_TRUE(heal);
  Drag(*heal, Centre(*bar.Slots[3]));
  const std::string kept = net::BodyWriter(net::MsgHotKey, 1).U8(2).U16(mkdata::kHealSkill).U8(1).U8(3).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(kept); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(bar.Model[1][3].Id, mkdata::kHealSkill);
}

TEST_F(ProgramHotKeys, ABagItemDraggedOntoSlot3IsKeptByTheServer) {
  hud::TQo_HotKeyForm& bar = FilledBar();
  ASSERT_FALSE(HasFatalFailure());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  Drag(Centre(role->Slot(testkit::kDemoPotionSlot)), Centre(*bar.Slots[3]));
  const std::string kept = net::BodyWriter(net::MsgHotKey, 1).U8(1).U16(mkdata::kDemoPotionId).U8(1).U8(3).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(kept); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(bar.Model[1][3].Id, mkdata::kDemoPotionId);
  EXPECT_EQ(bar.Slots[3]->Skill, mkdata::kDemoPotionId);
}

// A slot of the bar dropped on the skill memory stores its skill only on a
// row of the list: below the rows it stores nothing.
TEST_F(ProgramHotKeys, ASkillDraggedOntoTheMemoryBelowItsRowsIsNotStored) {
  hud::TQo_HotKeyForm& bar = FilledBar();
  ASSERT_FALSE(HasFatalFailure());
  Press('S', platform::kCtrlDown);
  fight::TWy_SkillForm* skills = fight::SkillWindow();
  ASSERT_TRUE(RunUntil([&] { return skills && skills->Visible != 0; }, 20));
  Click(*skills->TabButtons[5]);
  fight::TWy_SkillRecordForm* memory = fight::SkillRecordWindow();
  ASSERT_TRUE(memory && memory->Visible);
  const int32_t rows = memory->MemoryList->Count();
  ASSERT_LT(rows, 4);
  const TRect list = memory->MemoryList->GetScreenRect();
  const size_t sent = SentBodies(net::MsgPlayerState, 18).size();
  Drag(Centre(*bar.Slots[2]), {list.Left + 40, list.Bottom - 6});
  Frames(5);
  EXPECT_EQ(SentBodies(net::MsgPlayerState, 18).size(), sent);
  EXPECT_EQ(memory->PlayerMemory[static_cast<size_t>(rows) + 1], 0u);
  EXPECT_EQ(bar.Model[1][2].Id, mkdata::kHealSkill) << "the slot keeps its skill";
  EXPECT_NE(widgets::MouseInfo()->PrimaryKind, 7) << "a drag is no use of the slot";
}

// In the demo fight, while the role is commanded: F2 makes the heal its
// command, F1 hands the potion to the fight's item command.
TEST_F(ProgramHotKeys, InTheFightTheKeysGiveTheRoleItsCommand) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn; }, 400)) << server_->TranscriptHex();
  ASSERT_EQ(hud::HotKeyBar()->Model[1][2].Id, mkdata::kHealSkill);
  fight::TFightHum& own = *field.Fighter(1);
  Key(platform::VK_F1 + 1);
  EXPECT_EQ(own.ChosenSkill, mkdata::kHealSkill);
  // The potion, a fight item, goes to the fight's item command and waits
  // there for its target.
  Key(platform::VK_F1);
  EXPECT_EQ(own.ChosenItem, mkdata::kDemoPotionId);
  EXPECT_FALSE(NoticeShown("無法使用"));
}

// Between commands the skill icons follow the fighter considered: the
// current one, or the own fighter when none is current or the current one
// has fallen; what that fighter may not use now turns grey.
TEST_F(ProgramHotKeys, InTheFightTheIconsFollowTheFighterConsidered) {
  EnterDemoFight(60'000);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn; }, 400)) << server_->TranscriptHex();
  hud::TQo_HotKeyForm& bar = *hud::HotKeyBar();
  ASSERT_EQ(bar.Model[1][2].Id, mkdata::kHealSkill);
  fight::TFightHum& own = *field.Fighter(1);
  int32_t other = 0;
  for (int32_t slot = 2; slot <= 100 && other == 0; ++slot)
    if (field.Fighter(slot)->Used) other = slot;
  ASSERT_NE(other, 0) << "a monster stands on the field";
  fight::TFightHum& monster = *field.Fighter(other);
  const uint16_t sp = own.Sp, monsterHp = monster.Hp, monsterSp = monster.Sp;
  struct Case {
    const char* Name;
    bool MonsterCurrent;  // else none is current
    bool MonsterFallen;
    uint16_t OwnSp;
    bool Grey;
  };
  const Case cases[] = {
      {"none current: the own fighter may heal", false, false, sp, false},
      {"none current: the own fighter is out of SP", false, false, 0, true},
      {"a fallen current fighter gives the own one", true, true, sp, false},
      {"the fallen current one gives the own one, out of SP", true, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    field.CurrentSlot = c.MonsterCurrent ? other : 0;
    monster.Hp = c.MonsterFallen ? 0 : monsterHp;
    monster.Sp = 0;  // the monster itself could heal nobody
    own.Sp = c.OwnSp;
    bar.RefreshSlots();
    EXPECT_EQ(bar.Slots[2]->PicIndex, bar.SkillSlotPicture(mkdata::kHealSkill, c.Grey));
  }
  field.CurrentSlot = 1;
  monster.Hp = monsterHp;
  monster.Sp = monsterSp;
  own.Sp = sp;
}

}  // namespace
