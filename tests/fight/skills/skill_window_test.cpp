// The skill window, the memory window and the partner skill column: the tabs
// by kind byte, the pick's refusals and the pending use with its 51/1, the
// pages, the texts, the drops by key, the character arrows, and the
// column's stand-in skill and SP rule.
#include <gtest/gtest.h>

#include "fight/fight_screen.h"
#include "fight/skills/method_key.h"
#include "gamedb/characters/formula_table.h"
#include "items/item_state.h"
#include "skill_fixture.h"

namespace fight_tests {
namespace {

using fight::TWy_SkillForm;

// Exercises the skill window, the memory window and the partner column outside a fight, on the
// shared fixture's player and partners. ShownCharacter and the tab decide which rows the skill
// window lists; a pick works on such a row and, if accepted, leaves PendingSkill set, hides the
// window and changes the cursor mode. The next step either sends 51/1 for a target or drops the
// pending skill. Tests therefore choose the tab before they pick, and read the outcome from
// notices, cursor modes and queued bodies.
class SkillWindow : public SkillFixture {
 protected:
  std::vector<uint16_t> Listed() {
    std::vector<uint16_t> ids;
    for (const TWy_SkillForm::TRow& r : skills->Rows) ids.push_back(r.Skill);
    return ids;
  }
  // The row of the skill in the list, -1 when absent.
  int32_t RowOf(uint16_t skill) {
    for (size_t i = 0; i < skills->Rows.size(); ++i)
      if (skills->Rows[i].Skill == skill) return static_cast<int32_t>(i);
    return -1;
  }
  void Pick(uint16_t skill) {
    const int32_t row = RowOf(skill);
    // A failed ASSERT returns from this helper alone and the calling test runs on.
    ASSERT_GE(row, 0) << skill;
    skills->PickSkill(row);
  }
};

TEST_F(SkillWindow, TabsTakeSkillsByKindByte) {
  player->MainEquip[1].ItemId = kSword;
  struct Case {
    uint8_t Shown;
    int32_t Tab;
    std::vector<uint16_t> Skills;
  };
  // ShownCharacter 0 is the player, 1 and 2 are partner numbers. The sword puts kSwordSkill on the
  // player's tab 1 without its being learned, ahead of kSlash.
  const std::vector<Case> cases = {
      {0, 1, {10001, kSwordSkill, kSlash}},
      {0, 2, {kArrow}},
      {0, 3, {60021, 10008, kHeal, kGuard, kBless, kFightOnly, kPassive}},
      {1, 1, {10001, kPetBite}},
      {1, 3, {60021, 10008, kPetHeal, kPetRoar}},
      {2, 2, {}},
  };
  for (const Case& c : cases) {
    skills->ShownCharacter = c.Shown;
    skills->ShowTab(c.Tab);
    EXPECT_EQ(Listed(), c.Skills) << "character " << int(c.Shown) << " tab " << c.Tab;
  }
  player->Skills[30].Level = 2;  // learned: no longer an equipment row
  skills->ShownCharacter = 0;
  skills->ShowTab(1);
  EXPECT_EQ(Listed(), (std::vector<uint16_t>{10001, kSlash, kSwordSkill}));
}

TEST_F(SkillWindow, RowTextsPadTheCostInBytes) {
  skills->ShowTab(1);
  ASSERT_EQ(skills->SkillList->Count(), 2);
  // The cost is padded on the left until name and cost fill 25 bytes, with two bytes per Big5
  // character: 8 + 17 with no cost, 4 + 17 + 4 for 5 SP, and 4 + 12 + 9 for 10% MaxSP.
  EXPECT_EQ(skills->SkillList->Rows[0].TextCells[1].Text, base::Big5Text("普通攻擊") + std::string(17, ' '));
  EXPECT_EQ(skills->SkillList->Rows[1].TextCells[1].Text, base::Big5Text("斬擊") + std::string(17, ' ') + "5 SP");
  EXPECT_EQ(skills->SkillList->ItemData[1], std::to_string(kSlash));
  skills->ShowTab(2);
  EXPECT_EQ(skills->SkillList->Rows[0].TextCells[1].Text, base::Big5Text("箭雨") + std::string(12, ' ') + "10% MaxSP");
  EXPECT_EQ(fight::PadCost("toolong", 3), "toolong");
  EXPECT_EQ(fight::PadCost("ab", -4), "ab  ") << "a negative width pads on the right, as the format does";
}

TEST_F(SkillWindow, PickRefusalsOutsideAFight) {
  struct Case {
    const char* What;
    uint16_t Skill;
    std::function<void()> Setup;
    std::string Notice;  // empty: none
    int32_t Pending;
  };
  const std::vector<Case> cases = {
      {"passive", kPassive, [] {}, "此技能為被動技能無法使用 1200", 0},
      {"too little energy", kHeal, [this] { player->Attr66 = 1; }, "能量不足 1200", 0},
      {"too little SP", kHeal, [this] { player->Sp = 7; }, "SP不足 1200", 0},
      {"fight only", kFightOnly, [] {}, "該技能只能在戰鬥中使用 1200", 0},
      {"kind 6 becomes pending", kHeal, [] {}, "", kHeal},
      {"kind 7 becomes pending", kBless, [] {}, "", kBless},
      {"other kinds do nothing", kGuard, [] {}, "", 0},
  };
  for (const Case& c : cases) {
    player->Sp = 100;
    player->Attr66 = 10;
    notices.Shown.clear();
    shell.Modes.clear();
    skills->ShownCharacter = 0;
    skills->ShowTab(3);
    skills->Show();
    // Runs after the list is filled and the window is open, so the shortage meets the pick itself.
    c.Setup();
    Pick(c.Skill);
    EXPECT_EQ(notices.Shown, c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice})
        << c.What;
    EXPECT_EQ(skills->PendingSkill.Skill, c.Pending) << c.What;
    // Mode 15 goes with a pending use; a refused or ignored pick leaves the mode alone and the
    // window open.
    EXPECT_EQ(shell.Modes, c.Pending ? std::vector<int>{15} : std::vector<int>{}) << c.What;
    EXPECT_EQ(skills->Visible, c.Pending ? 0 : 1) << c.What;
  }
}

TEST_F(SkillWindow, PartnerPicksServeOnlyNumbersOneToFour) {
  skills->ShownCharacter = 1;
  skills->ShowTab(3);
  Pick(kPetHeal);
  EXPECT_EQ(skills->PendingSkill.Skill, kPetHeal);
  EXPECT_EQ(skills->PendingSkill.User, 1);
  // Cleared here so that the 0 checked below comes from the ignored pick of partner 5.
  skills->CancelPending();
  AddPartner(3, kPetB, 5, "小五");
  skills->ShownCharacter = 5;
  skills->ShowTab(1);
  Pick(kPetBite);
  ASSERT_GE(RowOf(kPetBite), 0);
  EXPECT_EQ(skills->PendingSkill.Skill, 0);
  EXPECT_TRUE(notices.Shown.empty());
}

TEST_F(SkillWindow, ThePendingUseSendsFourteenBytesAndRefusesItsUser) {
  skills->ShownCharacter = 1;
  skills->ShowTab(3);
  Pick(kPetHeal);
  // kPetA is the partner using the skill, shown as character 1, so this target is the user itself.
  // The refusal keeps the skill pending, and the next call can use it on kPetB without a new pick.
  skills->UsePendingSkill(4, kPetA, kPlayerId);
  EXPECT_EQ(notices.Shown, (std::vector<std::string>{"無法對自己使用 1200"}));
  EXPECT_EQ(skills->PendingSkill.Skill, kPetHeal) << "still pending";
  EXPECT_TRUE(queue.Bodies.empty());
  skills->UsePendingSkill(4, kPetB, kPlayerId);
  ASSERT_EQ(queue.Bodies.size(), 1u);
  EXPECT_EQ(queue.Bodies[0].size(), 14u);
  // After 51 1 come user 1 and the call's first argument 4, then two four-byte ids and the
  // two-byte skill, low bytes first: 26 121 is 31002, kPetB; 146 16 is 4242, the player's id; 234
  // 78 is 20202, kPetHeal. That makes 2 + 1 + 1 + 4 + 4 + 2 = 14 bytes.
  EXPECT_EQ(TakeBodies(), "51 1 1 4 26 121 0 0 146 16 0 0 234 78 | ");
  // The player's own heal on himself is refused too.
  skills->ShownCharacter = 0;
  skills->ShowTab(3);
  Pick(kHeal);
  skills->UsePendingSkill(2, kPlayerId, 0);
  EXPECT_EQ(notices.Shown.back(), "無法對自己使用 1200");
  skills->UsePendingSkill(2, 777, 0);
  EXPECT_EQ(TakeBodies(), "51 1 0 2 9 3 0 0 0 0 0 0 135 78 | ");
}

TEST_F(SkillWindow, ThePendingUseIsRefusedWhenEitherEnergyOrSpFallsShort) {
  for (const bool energyShort : {true, false}) {
    player->Attr66 = 10;
    player->Sp = 100;
    skills->ShowTab(3);
    Pick(kHeal);
    ASSERT_EQ(skills->PendingSkill.Skill, kHeal);
    // The shortage arises after the pick, so the use has to test the cost again. Either one gives
    // the SP notice, though the pick has a separate notice for energy, and both drop the pending
    // skill.
    if (energyShort)
      player->Attr66 = 1;
    else
      player->Sp = 7;
    shell.Modes.clear();
    skills->UsePendingSkill(2, 777, 0);
    EXPECT_EQ(notices.Shown.back(), "SP不足 1200");
    EXPECT_EQ(skills->PendingSkill.Skill, 0);
    EXPECT_EQ(shell.Modes, std::vector<int>{0}) << "the cursor returns to normal";
    EXPECT_TRUE(queue.Bodies.empty());
  }
}

TEST_F(SkillWindow, PagesCountSevenRows) {
  struct Case {
    int32_t Top, Rows, Page, Pages;
  };
  // Pages are the rows divided by 7, rounded up: 8 rows make 2 pages and none make 0, though the
  // page is still 1. A top row off a page boundary already counts for the page after: top 3 of 14
  // rows is page 2.
  for (const Case& c : std::vector<Case>{{0, 7, 1, 1}, {0, 8, 1, 2}, {7, 8, 2, 2}, {0, 0, 1, 0}, {3, 14, 2, 2}}) {
    EXPECT_EQ(TWy_SkillForm::PageOf(c.Top, c.Rows), (std::array<int32_t, 2>{c.Page, c.Pages}))
        << c.Top << "/" << c.Rows;
  }
}

TEST_F(SkillWindow, TheSelectedRowShowsItsLevelExperienceAndCategory) {
  player->Skills[11].Level = 3;
  // Past the next level's bound: the share stops at 100.
  player->Skills[11].Proficiency = gamedb::TCalculator::TotalSkillExp(4) + 5;
  skills->ShowTab(1);
  skills->Show();
  const TPoint at = skills->GetScreenPos();
  const TPoint row = skills->SkillList->GetScreenPos();
  // Points at the second row, kSlash. One frame lets the window notice the pointer; its texts are
  // thrown away and the next frame's are compared.
  h.Move(row.X + 50, row.Y + 31 + 10);
  h.Frame();
  h.Texts.clear();
  h.Frame();
  std::vector<std::string> texts;
  for (const media::TTextOutCall& t : h.Texts)
    texts.push_back(std::to_string(t.X - at.X) + "," + std::to_string(t.Y - at.Y) + " " + platform::Big5ToUtf8(t.Text));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "25,356 砍一刀"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "60,379  3"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "183,379 100.00%"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "93,404 近戰攻擊"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "214,404 可"), texts.end());
  player->Skills[11].Level = 10;
  // The level was changed directly on the player, so the rows are filled again before the next
  // frame. At level 10 the percentage gives way to a text saying that the limit is reached.
  skills->Refill();
  h.Texts.clear();
  h.Frame();
  texts.clear();
  for (const media::TTextOutCall& t : h.Texts)
    texts.push_back(std::to_string(t.X - at.X) + "," + std::to_string(t.Y - at.Y) + " " + platform::Big5ToUtf8(t.Text));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "183,379 達上限"), texts.end());
}

TEST_F(SkillWindow, DropsGoWhereTheKeysOwnerAndGroupSay) {
  std::vector<std::string> got;
  // The receivers are shared beyond this test and these capture the local got, so both they and
  // the slot lookup are emptied at the end.
  fight::SkillDropReceivers() = {
      [&got](int32_t slot, uint16_t skill) {
        got.push_back("hot " + std::to_string(slot) + " " + std::to_string(skill));
      },
      [&got](uint8_t group, int32_t tag, uint16_t skill) {
        got.push_back("auto " + std::to_string(group) + " " + std::to_string(tag) + " " + std::to_string(skill));
      },
      [&got](int32_t tag, uint16_t skill) {
        got.push_back("plus " + std::to_string(tag) + " " + std::to_string(skill));
      }};
  widgets::TQo_GrBasic hotKey;
  fight::SetHotKeySlotOf([&hotKey](const widgets::TQo_GrBasic* w) { return w == &hotKey ? 3 : -1; });
  struct Case {
    uint8_t Owner, Group;
  };
  std::vector<std::unique_ptr<fight::TZK_MethodKey>> keys;
  for (const Case& c : std::vector<Case>{{1, 1}, {1, 3}, {1, 4}, {2, 1}, {0, 0}}) {
    keys.push_back(std::make_unique<fight::TZK_MethodKey>());
    keys.back()->OwnerWindow = c.Owner;
    keys.back()->SlotGroup = c.Group;
    keys.back()->Tag = 7;
  }
  skills->ShowTab(1);
  items::TQo_DragItem drag(&h.Device);
  std::vector<widgets::TQo_GrBasic*> targets = {&hotKey, nullptr, skills};
  for (auto& k : keys) targets.push_back(k.get());
  // Eight targets give five calls. The null target, the skill window and one of the keys get
  // nothing, yet the drag is finished each time: Source is cleared, so it must be set anew for
  // every target.
  for (widgets::TQo_GrBasic* target : targets) {
    drag.Source = skills->SkillList;
    drag.Tag = kSlash;
    skills->DropSkill(drag, target);
    EXPECT_EQ(drag.Source, nullptr);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"hot 3 20101", "auto 1 7 20101", "auto 3 7 20101", "plus 7 20101",
                                           "plus 7 20101"}));
  fight::SkillDropReceivers() = {};
  fight::SetHotKeySlotOf(nullptr);
}

TEST_F(SkillWindow, CharacterArrowsWrapInBothWindows) {
  struct Case {
    uint8_t From;
    int32_t Tag;
    uint8_t To;
  };
  // Tag 1 steps back and tag 2 forward through 0, 1 and 2, the player and two partners: from 0
  // back is 2, from 2 forward is 0.
  for (const Case& c : std::vector<Case>{{0, 1, 2}, {2, 2, 0}, {1, 2, 2}, {1, 1, 0}}) {
    skills->ShownCharacter = c.From;
    skills->SwitchCharacter(c.Tag);
    EXPECT_EQ(skills->ShownCharacter, c.To);
    memory->ShownCharacter = c.From;
    memory->SwitchCharacter(c.Tag);
    EXPECT_EQ(memory->ShownCharacter, c.To);
  }
}

TEST_F(SkillWindow, TheMemoryListIgnoresDropsOnAFullListOrOnItself) {
  memory->ShownCharacter = 0;
  memory->ShowMemoryTab();
  memory->Show();
  memory->RevPlayerMemory({kSlash, kArrow, kHeal, kGuard, kBless});
  h.Frame();
  items::TQo_DragItem drag(&h.Device);
  const TPoint list = memory->MemoryList->GetScreenPos();
  h.Move(list.X + 20, list.Y + 200);  // below the rows
  h.Frame();
  drag.Source = memory->SkillList;
  drag.Tag = 10001;
  memory->DropSkill(drag, memory->MemoryList);
  EXPECT_TRUE(queue.Bodies.empty()) << "five rows and no row under the pointer";
  h.Move(list.X + 20, list.Y + 29 + 5);  // on row 1
  h.Frame();
  drag.Source = memory->MemoryList;
  // DragIndex is the row being dragged. Row 1 onto row 1 is ignored, while row 0 onto row 1 below
  // asks the server to swap places 1 and 2.
  memory->MemoryList->DragIndex = 1;
  memory->DropSkill(drag, memory->MemoryList);
  EXPECT_TRUE(queue.Bodies.empty()) << "a row dropped on itself";
  drag.Source = memory->MemoryList;
  memory->MemoryList->DragIndex = 0;
  memory->DropSkill(drag, memory->MemoryList);
  EXPECT_EQ(TakeBodies(), "5 18 3 1 133 78 0 0 2 134 78 0 0 | ");
  drag.Source = memory->SkillList;
  // A skill dragged from the skill list replaces the row it lands on, even in a full list: place 2
  // is to become 17 39, which is 10001.
  memory->DropSkill(drag, memory->MemoryList);
  EXPECT_EQ(TakeBodies(), "5 18 1 2 17 39 0 0 | ") << "onto the row under the pointer";
}

TEST_F(SkillWindow, ThePartnerColumnShowsTheStandInWithoutAKeyItem) {
  actors::TFollowNpc& pet = *player->Followers[1];
  column->Show();
  ASSERT_TRUE(column->Visible);
  std::vector<int32_t> shown;
  for (const fight::Tqo_SkillButton* b : column->SkillButtons) shown.push_back(b->Skill);
  EXPECT_EQ(shown, (std::vector<int32_t>{kPetBite, kStandIn, kPetHeal}));
  EXPECT_EQ(column->SkillButtons[1]->Hint, "") << "the stand-in has no hint";
  EXPECT_EQ(platform::Big5ToUtf8(column->SkillButtons[0]->Hint), "咬 SP:4");
  pet.MainEquip[6].ItemId = kKeyItem;
  column->Fill(&pet);
  EXPECT_EQ(column->SkillButtons[1]->Skill, kSpecial);
  EXPECT_TRUE(fight::IsElementKeyItem(23086) && fight::IsElementKeyItem(23089) && !fight::IsElementKeyItem(23090));
}

TEST_F(SkillWindow, ThePartnerColumnDisablesASkillItsSpCannotPay) {
  actors::TFollowNpc& pet = *player->Followers[1];
  constexpr uint16_t kIconColour = 0x07E0;
  h.AddSolid("icon_sk" + std::to_string(kSpecial) + "s", 24, 24, kIconColour);
  column->SetPos(10, 10);  // on the small test surface
  for (const uint16_t sp : {20, 19}) {
    pet.MainEquip[6].ItemId = kKeyItem;
    pet.Sp = sp;
    column->Fill(&pet);
    EXPECT_EQ(column->SkillButtons[1]->Disabled, sp < 20 ? 1 : 0) << sp;
    // Disabled or not, the icon is drawn as it is: only a state strip's
    // fourth row would show the disabled state.
    h.Main.Fill(0);
    column->SkillButtons[1]->Paint();
    const TPoint at = column->SkillButtons[1]->GetScreenPos();
    EXPECT_EQ(h.Main.At(at.X + 5, at.Y + 5), kIconColour) << sp;
  }
  column->Show();
  column->SkillClick(0);
  EXPECT_FALSE(column->Visible) << "outside a fight a click only hides";
  player->MainPartnerRow = 0;
  column->Show();
  EXPECT_FALSE(column->Visible) << "no active partner, no column";
}

}  // namespace
}  // namespace fight_tests

namespace fight_tests {
namespace {

// What the main form calls directly and the person click reaches through the
// fight seam.
TEST_F(SkillWindow, TheSeamsOfThePressCtrlSAndTheLessonReachTheWindow) {
  seams::Fight& seam = base::Service<seams::Fight>();
  fight::ToggleSkillWindow();
  ASSERT_TRUE(skills->Visible);
  EXPECT_EQ(Listed(), (std::vector<uint16_t>{10001, kSlash}));
  player->Skills[30].Level = 1;  // a lesson (attribute 110) while the window shows
  // The refresh through the seam brings kSwordSkill into the list while the window stays open.
  seam.RefreshSkillWindows();
  EXPECT_EQ(Listed(), (std::vector<uint16_t>{10001, kSlash, kSwordSkill}));
  skills->ShowTab(3);
  Pick(kHeal);
  EXPECT_TRUE(seam.SkillUsePending());
  shell.Modes.clear();
  // Drops the pending skill without a cursor change, unlike CancelPendingSkill below, which also
  // sets mode 0: the recorded 15 and 0 are the next pick and that cancel.
  fight::ClearPendingSkill();  // the right release
  EXPECT_FALSE(seam.SkillUsePending());
  EXPECT_TRUE(shell.Modes.empty()) << "the cursor stays";
  skills->Show();
  Pick(kHeal);
  seam.CancelPendingSkill();  // a press on the surface
  EXPECT_EQ(shell.Modes, (std::vector<int>{15, 0}));
  skills->Show();
  Pick(kHeal);
  seam.PickSkillTarget(2, 777, 0);
  EXPECT_EQ(TakeBodies(), "51 1 0 2 9 3 0 0 0 0 0 0 135 78 | ");
  // The pick left the window hidden, so the first toggle shows it and the second hides it.
  fight::ToggleSkillWindow();
  fight::ToggleSkillWindow();
  EXPECT_FALSE(skills->Visible);
}

}  // namespace
}  // namespace fight_tests
