// The automatic-battle settings windows: what the keys take, the target
// options, cycling, OK, discarding unsaved edits, a leaving partner, the
// two-role record's defaults and options, the drop routes and the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fight/autoplay/auto_battle_seams.h"
#include "fight/autoplay/auto_play_form_plus.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/fight_screen.h"
#include "fight/skills/method_key.h"
#include "seams/fight_item_windows.h"
#include "skill_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/notice_boxes.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace fight_tests {
namespace {

using fight::TAutoSlgPlayForm;
using fight::TZK_AutoPlayFormPlus;
using player::RecAutoFightSet;
using player::RecAutoFightSetPlus;

// Skills and items of the settings tests, beside the skill fixture's.
enum : uint16_t {
  kAutoBattleSettingsRevive = 20110,  // byte 29 of 8: the revival row only
  kAlly = 20111,                      // target kind 3
  kSelfHeal = 20112,                  // target kind 5
  kSingle = 20113,                    // target kind 1
  kPetAlly = 20204,                   // the first partner's, target kind 3
};
// SetUp gives the two potions the same effect with values 150 and 80, on either side of the limit
// of 100 that the healing rows are tested with. The elixir, the feather and the bottle are told
// apart by their item type instead.
enum : uint16_t { kPotion = 1101, kWeakPotion = 1102, kElixir = 1103, kFeather = 1104, kBottle = 1105 };

// The skill fixture's skills, beside which these tests add their own.
struct FixtureSkills : SkillFixture {
  // AutoBattle does not derive from SkillFixture, so this static forwarder hands it that fixture's
  // skill list. The struct itself is never instantiated.
  static std::vector<testkit::SkillSpec> All() { return Skills(); }
};

// The remote-play window is what lets the settings show.
struct RemoteShell final : testkit::FakeShell {
  // True from the start, so the settings windows can show. A test sets it to false to see an open
  // window close at the next frame.
  bool Remote = true;
  bool WindowShown(std::string_view name) override { return Remote && name == "TVX_AutoPlayForm"; }
};

// Each test gets fresh tables, a player and both settings windows, none of them shown yet. Member
// order matters because destruction runs backwards: the service set, whose lambdas read the
// player, goes before the player, and each scope object goes before the object it refers to.
class AutoBattle : public ::testing::Test {
 protected:
  // The order counts: the table files are written before they are loaded, and the tables,
  // pictures, player and services are in place before the windows are constructed.
  void SetUp() override {
    std::vector<testkit::SkillSpec> skills = FixtureSkills::All();
    skills.push_back(
        {.Id = kAutoBattleSettingsRevive, .NameUtf8 = "復活術", .Kind = 8, .Family = 20, .Icon = 20, .Cost = 12});
    skills.push_back({.Id = kAlly, .NameUtf8 = "援護", .Kind = 4, .Family = 21, .Icon = 21, .Target = 3});
    skills.push_back({.Id = kSelfHeal, .NameUtf8 = "回春", .Kind = 6, .Family = 22, .Icon = 22, .Target = 5});
    skills.push_back({.Id = kSingle, .NameUtf8 = "點穴", .Kind = 1, .Family = 23, .Icon = 23, .Target = 1});
    skills.push_back({.Id = kPetAlly, .NameUtf8 = "守主", .Kind = 4, .Icon = 24, .Class = 0, .Target = 3});
    // The arrow skill comes from the shared list. It is given target kind 2 here, so that the
    // tests have an attack of that kind beside kinds 0, 1, 3 and 5.
    for (testkit::SkillSpec& s : skills)
      if (s.Id == kArrow) s.Target = 2;
    roots.Write(gamedb::kSkillFormat.Path, testkit::SkillTableFile(skills));
    // The two partners share only the bite. The first also knows the ally skill and the heal, the
    // second the roar, so a test can offer a skill that belongs to an absent partner.
    roots.Write(gamedb::kNpcFormat.Path,
                testkit::TableFile(gamedb::kNpcFormat,
                                   {testkit::PartnerNpcRow(kPetA, "小狼", {kPetBite, kPetAlly, kPetHeal, 0, 0, 0}),
                                    testkit::PartnerNpcRow(kPetB, "小熊", {kPetBite, kPetRoar, 0, 0, 0, 0})}));
    namespace ItemOff = gamedb::ItemOffset;
    // Builds an item row in which only the id, name, type, effect and effect value differ. Picture
    // and kind are the same for all five items, so a different verdict on a key comes from those
    // fields.
    const auto item = [](uint16_t id, const char* name, uint8_t type, uint16_t effect, int32_t value) {
      return testkit::ItemRow({.Id = id, .NameUtf8 = name, .Picture = 600, .Kind = 5, .Type = type, .Effect1 = effect})
          .Set(ItemOff::EffectValue1, value);
    };
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(gamedb::kItemFormat,
                                   {item(kPotion, "紅藥", 0, 25, 150), item(kWeakPotion, "淡藥", 0, 25, 80),
                                    item(kElixir, "仙丹", 123, 0, 0), item(kFeather, "鳳羽", 118, 0, 0),
                                    item(kBottle, "魔瓶", 154, 25, 200)}));
    world.tables.Skill.LoadFromFile(roots.Files());
    world.tables.Npc.LoadFromFile(roots.Files());
    world.tables.Item.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    shell.Main = h.Shell.Main;
    shell.Width = h.Main.Width();
    shell.Height = h.Main.Height();
    AddPictures();
    player = std::make_unique<player::TPlayer>(0, &h.Pictures());
    player->Id = kPlayerId;
    player->Name = base::Big5Text("阿明");
    // The level is what makes a skill count as the player's own. Families 20 to 23 belong to the
    // revival, ally, self-heal and single-target skills added above; the partner's ally skill gets
    // no family and stays unlearned.
    for (uint16_t family : {11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23}) player->Skills[family].Level = 3;
    // The player is fetched through a lambda at each call, not captured as a pointer, so code
    // asking later sees whatever the fixture holds then.
    fight::InstallSkillWindowSeams(
        installed, {[this] { return player.get(); }, [this] { return &roots.Files(); }, [] { return nullptr; }});
    fight::InstallAutoBattleSeams(installed);
    window = new TAutoSlgPlayForm;
    plus = new TZK_AutoPlayFormPlus;
    h.UI.Register(window);
    h.UI.Register(plus);
  }
  // The sprite world pointer refers to a member of this fixture and must not outlive it. The last
  // check makes every test here also fail on a fault the harness recorded, even when its own
  // expectations hold.
  void TearDown() override {
    fight::SetSkillWindowContext({});
    actors::SetSpriteWorld(nullptr);
    EXPECT_EQ(h.Faults, std::vector<std::string>{});
  }

  // Plain coloured rectangles stand for the art, so the golden images depend only on layout, size
  // and colour. A changed size here moves widgets and changes those images.
  void AddPictures() {
    h.AddSolid("Form_AutoPlayerPlus_1", 263, 502, 0x2104);
    h.AddSolid("Form_AutoPlayerPlus_2", 240, 489, 0x0010);
    for (const char* button : {"Btn_OK_2", "Btn_Cancel_s", "Btn_Close_2", "Btn_LessTar", "Btn_MoreTar",
                               "Btn_StandOrigin", "Btn_AutoNormal_1"})
      h.AddSolid(button, 88, 25, 0x8410);
    for (int n = 1; n <= 4; ++n) h.AddSolid("Btn_Role_" + std::to_string(n), 67, 25, static_cast<uint16_t>(0x0400 * n));
    const uint16_t tabColours[3] = {0xA000, 0x0500, 0x0014};
    // The colour array counts from 0 and the picture names from 1, hence n - 1.
    for (int n = 1; n <= 3; ++n) h.AddSolid("Icon_AutoTab_" + std::to_string(n), 66, 21, tabColours[n - 1]);
    h.AddSolid("Btn_Role_Self", 67, 25, 0x07E0);
    h.AddSolid("Btn_Smaller", 28, 24, 0xF800);
    h.AddSolid("Btn_Surpass", 28, 24, 0x001F);
    h.AddSolid("btn_Check_1", 16, 16, 0xFFE0);
    h.AddSolid("btn_UnCheck_1", 16, 16, 0x4208);
    h.AddSolid("Btn_Close_S_1", 17, 17, 0xF81F);
    h.AddSolid("Btn_ArrowL_11", 17, 17, 0x07FF);
    h.AddSolid("Btn_ArrowR_11", 17, 17, 0x07FF);
    h.AddSolid("Icon_To", 20, 12, 0xFFFF);
    for (const char* pseudo : {"Icon_sk60021s", "Icon_sk60022s", "Icon_sk60041s"}) h.AddSolid(pseudo, 30, 30, 0xC618);
    // Each icon number gets its own shade: icon 1 is 0x0841 and icon 24 is 0xC618, still within 16
    // bits. That last value is also the colour of the three pictures above, so the tests compare
    // picture indexes, not colours.
    for (int icon = 0; icon <= 24; ++icon)
      h.AddSolid("Icon_sk" + std::to_string(icon) + "s", 30, 30, static_cast<uint16_t>(0x0841 * icon));
    // The name is the picture number that the item rows in SetUp carry.
    h.AddSolid("600", 30, 30, 0xFBE0);
  }

  // Gives the window's working copy, not the player's stored record: 0 is the player, 1 and up the
  // partners by number. The pointer is not checked, so the number must be one the window has a
  // record for.
  RecAutoFightSet& Rec(uint8_t number) { return *window->RoleRecord(number); }

  // Just the per-role window's size, so that it is centred at the origin.
  testkit::WidgetHarness h{263, 502};
  RemoteShell shell;
  // Makes the fake shell the main form service for as long as the fixture lives. It has to follow
  // the shell, so that it is destroyed first.
  base::ScopedService<seams::MainForm> shellScope{shell};
  testkit::TempRoots roots;
  TablesWorld world;
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  std::unique_ptr<player::TPlayer> player;
  base::ServiceSet installed;
  TAutoSlgPlayForm* window = nullptr;
  TZK_AutoPlayFormPlus* plus = nullptr;

  // The row in the follower list and the partner number are separate: one test puts partner 1 in
  // row 2. The count only ever rises to the highest number given, so adding partner 2 before
  // partner 1 still leaves it at 2.
  actors::TFollowNpc& AddPartner(int row, uint16_t npc, uint8_t number) {
    actors::TFollowNpc& f = *player->Followers[static_cast<size_t>(row)];
    f.Id = npc;
    f.Present = 1;
    f.PartnerNo = number;
    f.Name = base::Big5Text(npc == kPetA ? "小狼" : "小熊");
    f.OwnerId = kPlayerId;
    player->PartnerCount = std::max<uint8_t>(player->PartnerCount, number);
    return f;
  }
};

// Runs each drop on emptied settings and checks three results together: the stored action, the
// notice and the skill the key shows. A refusal must leave both the record and the key at 0.
TEST_F(AutoBattle, KeysTakeWhatTheirRowAllowsAndSayWhyNot) {
  AddPartner(1, kPetA, 1);
  struct Case {
    const char* What;
    uint8_t Role, Group;
    int32_t Slot;
    bool Item;
    uint16_t Id;
    std::string Notice;  // empty: none
    int32_t Stored;      // the slot's action afterwards
  };
  const std::string notMine = "請選擇玩家所擁有的技能 2000", notPartners = "請選擇夥伴所擁有的技能 2000",
                    notAttack = "本欄位無法設定非攻擊技能 2000", notHere = "該功能無法設定此項目 2000",
                    bottle = "魔瓶無法在戰鬥中使用 2000";
  // An empty notice does not mean success. The weak potion (80) and the revival item on healing
  // row 1 are refused silently, with 0 stored, while the potion of 150 is taken. The elixir has
  // effect value 0 and is still accepted, so its item type decides, not the value.
  const Case cases[] = {
      {"a skill the player never learned", 0, 1, 1, false, kPetBite, notMine, 0},
      {"capture needs no ownership", 0, 1, 1, false, 10008, "", 10008},
      {"an attack of kind 2", 0, 1, 2, false, kArrow, "", kArrow},
      {"a non-attack on a default key", 0, 1, 1, false, kSingle, notAttack, 0},
      {"wait on a default key", 0, 1, 1, false, 60021, "", 60021},
      {"a skill of the partner's record", 1, 1, 1, false, kPetBite, "", kPetBite},
      {"the player's skill for the partner", 1, 1, 1, false, kSlash, notPartners, 0},
      {"a revival skill on a conditional key", 0, 2, 1, false, kAutoBattleSettingsRevive, notHere, 0},
      {"a conditional skill", 0, 2, 3, false, kHeal, "", kHeal},
      {"an item on a conditional key", 0, 2, 1, true, kPotion, notHere, 0},
      {"an item on a default key", 0, 1, 1, true, kPotion, notHere, 0},
      {"a revival skill on healing row 1", 0, 3, 1, false, kAutoBattleSettingsRevive, notHere, 0},
      {"a healing skill on row 2", 0, 3, 2, false, kHeal, "", kHeal},
      {"a revival skill on row 3", 0, 3, 3, false, kAutoBattleSettingsRevive, "", kAutoBattleSettingsRevive},
      {"wait on row 3", 0, 3, 3, false, 60021, "", 60021},
      {"an aimed skill on row 3", 0, 3, 3, false, kSingle, notHere, 0},
      {"a potion above 100 on row 1", 0, 3, 1, true, kPotion, "", kPotion},
      {"a weak potion on row 1", 0, 3, 1, true, kWeakPotion, "", 0},
      {"a full restore on row 2", 0, 3, 2, true, kElixir, "", kElixir},
      {"a revival item on row 1", 0, 3, 1, true, kFeather, "", 0},
      {"a bottle on row 2", 0, 3, 2, true, kBottle, bottle, 0},
      {"a revival item on row 3", 0, 3, 3, true, kFeather, "", kFeather},
      {"a potion on row 3", 0, 3, 3, true, kPotion, notHere, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Without the reset a value stored by the case before could pass for this one's. The role is
    // chosen afterwards, because the drop goes into the current role's record.
    window->ResetSettings();
    window->CurrentRole = c.Role;
    if (c.Item)
      window->DropItem(c.Group, c.Slot, c.Id);
    else
      window->DropSkill(c.Group, c.Slot, c.Id);
    const RecAutoFightSet& r = Rec(c.Role);
    const size_t s = static_cast<size_t>(c.Slot);
    // The record's arrays are indexed by the slot number from 1, the key arrays from 0. Slot 3 of
    // group 2 is therefore ProcAction[3] in the record and ProcKeys[2] in the window.
    const int32_t stored = c.Group == 1 ? r.DefaultAction[s] : c.Group == 2 ? r.ProcAction[s] : r.HealAction[s];
    EXPECT_EQ(stored, c.Stored);
    EXPECT_EQ(notices.Take(), c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice});
    const std::array<fight::TZK_MethodKey*, 3>& keys = c.Group == 1   ? window->DefaultKeys
                                                       : c.Group == 2 ? window->ProcKeys
                                                                      : window->HealKeys;
    EXPECT_EQ(keys[s - 1]->Skill, c.Stored);
    // The kind tells what the action id refers to: 1 for an item, 2 for a skill. After a refused
    // drop there is no action to classify, so the check is left out.
    if (c.Group == 3 && c.Stored != 0) {
      EXPECT_EQ(r.HealKind[s], c.Item ? 1 : 2);
    }
  }
}

// Follows the target option from the drop of a skill, through the rule that allows or refuses a
// choice, to the buttons that offer the choices.
TEST_F(AutoBattle, ConditionalSkillsPickTheirTargetByTheSkillsTargetKind) {
  AddPartner(1, kPetA, 1);
  struct Case {
    const char* What;
    uint8_t Role;
    uint16_t Skill;
    uint8_t Before, After;
  };
  // Dropping a skill corrects the option already there only where it must. For kind 1, option 1
  // becomes 2 but option 3 stays. Kinds 3 and 5 force one option, and it swaps with the role: kind
  // 3 gives the player 2 and a partner 3, and kind 5 gives the player 3.
  const Case cases[] = {
      {"kind 0 always option 1", 0, kHeal, 3, 1},    {"kind 1 raises option 1 to 2", 0, kSingle, 1, 2},
      {"kind 1 keeps option 3", 0, kSingle, 3, 3},   {"kind 2 raises none to 2", 0, kArrow, 0, 2},
      {"kind 3 for the player", 0, kAlly, 1, 2},     {"kind 3 for a partner", 1, kPetAlly, 1, 3},
      {"kind 5 for the player", 0, kSelfHeal, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    window->ResetSettings();
    window->CurrentRole = c.Role;
    // Set after the reset, which would otherwise replace the starting option the case depends on.
    Rec(c.Role).ProcTarget[2] = c.Before;
    window->DropProcSkill(2, c.Skill);
    EXPECT_EQ(Rec(c.Role).ProcTarget[2], c.After);
    EXPECT_EQ(Rec(c.Role).ProcKind[2], 2);
  }
  // What each target kind lets the player choose (1..3), for the player and
  // a partner; an item's slot refuses option 1 only.
  struct Rule {
    uint8_t ProcKind, TargetKind;
    // One digit per option, the first for option 1: "011" refuses option 1 and allows 2 and 3.
    const char *Player, *Partner;
  };
  // These rows agree with the corrections tested above: kind 0 allows option 1 alone, and kind 3
  // allows only 2 for the player and only 3 for a partner. Kind 2 allows all three, so a drop
  // there has only a missing option to fill in.
  const Rule rules[] = {{2, 0, "100", "100"}, {2, 1, "011", "011"}, {2, 2, "111", "111"},
                        {2, 3, "010", "001"}, {2, 5, "001", "010"}, {1, 0, "011", "011"}};
  for (const Rule& r : rules) {
    std::string player, partner;
    for (uint8_t option = 1; option <= 3; ++option) {
      player += fight::TargetOptionAllowed(r.ProcKind, r.TargetKind, option, false) ? '1' : '0';
      partner += fight::TargetOptionAllowed(r.ProcKind, r.TargetKind, option, true) ? '1' : '0';
    }
    EXPECT_EQ(player, r.Player) << int(r.ProcKind) << "/" << int(r.TargetKind);
    EXPECT_EQ(partner, r.Partner) << int(r.ProcKind) << "/" << int(r.TargetKind);
  }
  // A refused choice keeps the old option; an allowed one takes it and closes the choices.
  window->ResetSettings();
  // Showing comes before the drop because Show loads the player's stored records again and would
  // discard it.
  window->Show();
  // A skill of target kind 1, so the slot holds option 2 after the drop. That is the value the
  // refused click below must leave in place.
  window->DropProcSkill(1, kSingle);
  window->TargetButtonClick(1);
  EXPECT_TRUE(window->ChoicesOpen);
  // The choices open beside their button, 67 pixels to the right and 24 higher. The expected
  // values are taken from the button, so the test does not depend on where the window sits.
  EXPECT_EQ(window->TargetChoices[0]->X, window->TargetButtons[0]->X + 67);
  EXPECT_EQ(window->TargetChoices[0]->Y, window->TargetButtons[0]->Y - 24);
  window->TargetChoiceClick(1);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{"該技能不適用此目標選項 2000"});
  EXPECT_EQ(Rec(0).ProcTarget[1], 2);
  window->TargetChoiceClick(3);
  EXPECT_EQ(Rec(0).ProcTarget[1], 3);
  EXPECT_FALSE(window->ChoicesOpen);
  // Open choices stay while the pointer is over them or their button and
  // close once it leaves both; the button shows only beside a filled slot.
  h.Frame();
  EXPECT_TRUE(window->TargetButtons[0]->Visible);
  EXPECT_FALSE(window->TargetButtons[1]->Visible);
  window->TargetButtonClick(1);
  // The third choice, as the array counts from 0. The reference stays valid while the choices
  // close, so its visibility can be read again at the end.
  const widgets::TQo_FixedButton& choice = *window->TargetChoices[2];
  h.Move(choice.X + 5, choice.Y + 5);
  h.Frame();
  EXPECT_TRUE(window->ChoicesOpen);
  // A point away from both the choices and their button. The choices close in the frame that
  // follows, not in the move itself.
  h.Move(5, 5);
  h.Frame();
  EXPECT_FALSE(window->ChoicesOpen);
  EXPECT_FALSE(choice.Visible);
}

TEST_F(AutoBattle, DoubleClicksCycleAttackWaitEscapeAndRightClickEmpties) {
  window->Show();
  fight::TZK_MethodKey& key = *window->DefaultKeys[0];
  // The fourth entry repeats the first, which shows the cycle wrapping from escape back to attack.
  // The attack uses the picture numbered 60022, which does not match its own id 10001.
  const std::vector<std::pair<int32_t, std::string>> want = {
      {10001, "Icon_sk60022s"}, {60021, "Icon_sk60021s"}, {60041, "Icon_sk60041s"}, {10001, "Icon_sk60022s"}};
  for (const auto& [id, picture] : want) {
    key.DblClick();
    EXPECT_EQ(key.Skill, id);
    EXPECT_EQ(key.PicIndex, h.Pictures().GetPicIndex(picture));
    EXPECT_EQ(Rec(0).DefaultAction[1], id);
  }
  // Four clicks have brought the key round to the ordinary attack again, so this is the hint of
  // action 10001.
  EXPECT_EQ(platform::Big5ToUtf8(key.Hint), "普通攻擊");
  EXPECT_EQ(window->Modified, 1);
  // A healing key keeps the skill's own picture for the same actions.
  fight::TZK_MethodKey& heal = *window->HealKeys[2];
  // The third healing key, stored at index 3. It starts the cycle at the attack like a default
  // key, and the action is recorded as a skill, kind 2.
  heal.DblClick();
  EXPECT_EQ(Rec(0).HealAction[3], 10001);
  EXPECT_EQ(Rec(0).HealKind[3], 2);
  // A key has this handler only while it is filled, and the test must stop here if it is missing,
  // since the next line calls it. That call empties the key and takes the handler away as well.
  ASSERT_TRUE(key.OnRightClickTag);
  key.OnRightClickTag(key.Tag);
  EXPECT_EQ(key.Skill, 0);
  EXPECT_EQ(key.PicIndex, -1);
  EXPECT_FALSE(key.OnRightClickTag);
  EXPECT_EQ(Rec(0).DefaultAction[1], 0);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{});
}

// Covers three roles in one OK: the player with an option set, partner 1 with an option set and
// unset, and partner 2 with only its stand mode changed. Only a set option makes a role active.
TEST_F(AutoBattle, OkWritesEveryRoleWithItsActiveFlagAndTheTwoSummaries) {
  AddPartner(1, kPetA, 1);
  AddPartner(2, kPetB, 2);
  int saves = 0;
  // Counts the saves, so that one OK is seen to save once and not once for each role.
  fight::AutoBattleHooks().SaveAdvFile = [&saves] { ++saves; };
  window->Show();
  ASSERT_TRUE(window->Visible);
  window->OptionClick(2);
  window->CurrentRole = 1;
  window->OptionClick(7);
  window->OptionClick(7);  // set and unset: partner 1 stays off
  window->CurrentRole = 2;
  // The stand mode is stored as 2 for this partner, yet its active flag and the partner summary
  // stay 0, since no option is set.
  window->StandModeClick();
  window->ApplySettings();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(player->AutoFightSet.Active(), 1);
  EXPECT_EQ(player->AutoFightSet.SetsOn, 1);
  EXPECT_EQ(player->AutoFightSet.PartnerSetsOn, 0);
  EXPECT_EQ(player->PartnerAutoFightSets[2].StandMode, 2);
  EXPECT_EQ(player->PartnerAutoFightSets[2].Active(), 0);
  EXPECT_EQ(window->Modified, 0);
  window->Show();
  window->CurrentRole = 2;
  // With an option set, partner 2 becomes active and the partner summary turns to 1. The player's
  // own summary stays 1 from the first OK, although this time only the partner was edited.
  window->OptionClick(5);
  window->ApplySettings();
  EXPECT_EQ(player->PartnerAutoFightSets[2].Active(), 1);
  EXPECT_EQ(player->AutoFightSet.PartnerSetsOn, 1);
  EXPECT_EQ(player->AutoFightSet.SetsOn, 1);
  // The hook refers to a local variable of this test, so it is removed before that variable goes
  // out of scope.
  fight::AutoBattleHooks().SaveAdvFile = nullptr;
}

TEST_F(AutoBattle, AThresholdTypedAndLeftWithoutOkIsGoneAtTheNextShow) {
  // Written to the player, not to the window: this is the value that Show has to bring back.
  player->AutoFightSet.HealThreshold[1] = 40;
  window->Show();
  EXPECT_EQ(window->ThresholdEditors[0]->Text, "40");
  // Setting the text changes only the editor. The next frame carries the 75 into the window's
  // record and marks it modified; the player still has 40.
  window->ThresholdEditors[0]->SetText("75");
  h.Frame();
  EXPECT_EQ(Rec(0).HealThreshold[1], 75);
  EXPECT_EQ(window->Modified, 1);
  EXPECT_TRUE(window->CancelButton->Visible);
  window->Hide();
  window->Show();
  EXPECT_EQ(window->ThresholdEditors[0]->Text, "40");
  EXPECT_EQ(Rec(0).HealThreshold[1], 40);
  EXPECT_EQ(player->AutoFightSet.HealThreshold[1], 40);
  // Without the remote-play window the settings neither show nor stay.
  shell.Remote = false;
  // The frame alone closes the open window once the remote-play window is gone; the Show after it
  // must then have no effect.
  h.Frame();
  EXPECT_FALSE(window->Visible);
  window->Show();
  EXPECT_FALSE(window->Visible);
}

TEST_F(AutoBattle, ALeavingPartnerLosesItsWholeRecordHereAndInThePlayer) {
  AddPartner(1, kPetA, 1);
  AddPartner(2, kPetB, 2);
  // Both partners get the same settings, so whatever is left of the second afterwards shows that
  // only the record with the matching partner id was cleared.
  for (RecAutoFightSet* r : {&player->PartnerAutoFightSets[1], &player->PartnerAutoFightSets[2]}) {
    r->Options[3] = 1;
    r->ProcAction[1] = kPetBite;
  }
  player->PartnerAutoFightSets[1].PartnerId = kPetA;
  player->PartnerAutoFightSets[2].PartnerId = kPetB;
  // Copies the records into the window. Forgetting a partner must clear both copies, or a later OK
  // would write the old settings back to the player.
  window->LoadFromPlayer();
  fight::TFightManage manager{fight::TFightContext{}};
  std::unique_ptr<seams::Fight> fightSeam = fight::NewFightSeam(manager);
  seams::Fight& fight = *fightSeam;
  // Id 0 stands for no partner and must clear nothing, as the check below shows.
  fight.ForgetAutoFightPartner(0);
  EXPECT_EQ(window->Records[1].PartnerId, kPetA);
  fight.ForgetAutoFightPartner(kPetA);
  EXPECT_EQ(window->Records[1], RecAutoFightSet{});
  EXPECT_EQ(player->PartnerAutoFightSets[1], RecAutoFightSet{});
  EXPECT_EQ(player->PartnerAutoFightSets[1].StandMode, 0);
  EXPECT_EQ(window->Records[2].ProcAction[1], kPetBite);
  EXPECT_EQ(player->PartnerAutoFightSets[2].PartnerId, kPetB);
}

// Changes the player's records without touching the window, so whatever the window holds
// afterwards came through the seam.
TEST_F(AutoBattle, AnAutomaticReloginTakesThePlayersRecordsAndANewLoginClearsThem) {
  fight::TFightManage manager{fight::TFightContext{}};
  std::unique_ptr<seams::Fight> fight = fight::NewFightSeam(manager);
  player->AutoFightSet.Options[1] = 1;
  player->AutoFightSet.DefaultAction[2] = 60021;
  fight->TakeAutoBattleRecords(kPlayerId);
  EXPECT_EQ(window->LastCharacterId, kPlayerId);
  EXPECT_EQ(Rec(0), player->AutoFightSet);
  // The check mark and the key are compared as well as the record, because widgets left as they
  // were would show settings the record no longer has.
  EXPECT_EQ(window->OptionBoxes[1]->PicIndex, h.Pictures().GetPicIndex("btn_Check_1"));
  EXPECT_EQ(window->DefaultKeys[1]->Skill, 60021);
  // Moved off the player first, so that the reset is seen to return to role 0.
  window->CurrentRole = 1;
  fight::ResetSiegeAutoPlay();
  EXPECT_EQ(window->CurrentRole, 0);
  EXPECT_EQ(window->LastCharacterId, 0);
  EXPECT_EQ(Rec(0), RecAutoFightSet::Fresh());
  EXPECT_EQ(window->DefaultKeys[1]->Skill, 0);
}

// With two partners, argument 1 steps backwards, from 0 to 2, and argument 2 forwards, from 2 to 0
// and then to 1.
TEST_F(AutoBattle, RolesStepThroughThePartnersAndBackToThePlayer) {
  window->SwitchRole(1);
  EXPECT_EQ(window->CurrentRole, 0);  // no partners: stays on the player
  AddPartner(1, kPetA, 1);
  AddPartner(2, kPetB, 2);
  window->SwitchRole(1);
  EXPECT_EQ(window->CurrentRole, 2);
  window->SwitchRole(2);
  EXPECT_EQ(window->CurrentRole, 0);
  window->SwitchRole(2);
  EXPECT_EQ(window->CurrentRole, 1);
  // A role whose partner went is replaced by the player at the next frame.
  window->Show();
  window->CurrentRole = 2;
  // Only the follower's presence is cleared. The partner count stays at 2, so the count alone
  // cannot tell the window that the role is gone.
  player->Followers[2]->Present = 0;
  h.Frame();
  EXPECT_EQ(window->CurrentRole, 0);
  // The role's name is written in yellow.
  h.Texts.clear();
  h.Frame();
  const auto named = std::find_if(h.Texts.begin(), h.Texts.end(),
                                  [&](const media::TTextOutCall& t) { return t.Text == player->Name; });
  ASSERT_NE(named, h.Texts.end());
  EXPECT_EQ(named->TextColor, kYellow);
}

// The first argument picks the window: 1 is the per-role window, 0 the two-role one. The per-role
// window also needs the row, while the two-role window numbers its keys straight through, so its
// slot 4 is the second conditional key.
TEST_F(AutoBattle, DropsReachTheKeysWindowByItsOwnerAndRow) {
  seams::FightItemWindows& items = base::Service<seams::FightItemWindows>();
  items.MethodKeyTakeItem(1, 3, 1, kPotion);
  EXPECT_EQ(Rec(0).HealAction[1], kPotion);
  items.MethodKeyTakeItem(1, 2, 1, kPotion);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{"該功能無法設定此項目 2000"});
  items.MethodKeyTakeItem(0, 0, 4, kPotion);
  EXPECT_EQ(plus->Records[0].ProcAction[2], kPotion);
  EXPECT_EQ(plus->Records[0].ProcKind[2], 1);
  // The two windows count their keys differently. ProcKeys starts at 0, so its entry 2 fills
  // action 3; the two-role window's Keys start at 1, so entry 1 fills action 1.
  fight::RouteSkillDrop(window->ProcKeys[2], kHeal);
  EXPECT_EQ(Rec(0).ProcAction[3], kHeal);
  fight::RouteSkillDrop(plus->Keys[1], kSlash);
  EXPECT_EQ(plus->Records[0].DefaultAction[1], kSlash);
  EXPECT_EQ(window->ProcKeys[2]->SlotKind, 17);
  EXPECT_EQ(window->ProcKeys[2]->DropTargetKind(), items::TDropTarget::MethodKey);
}

// ---- the two-role record

TEST_F(AutoBattle, AFreshCharacterAppliesTheDefaultsWithNothingActive) {
  // Set only so that the reset has something to remove. If it survived, the first record would
  // come out active.
  plus->Records[0].Options[2] = 1;
  plus->ResetSettings();
  plus->Apply();
  // The player's records are numbered 1 and 2, while the window holds the same two at 0 and 1.
  // Entry 0 of the arrays compared below belongs to no slot.
  for (int r : {1, 2}) {
    const RecAutoFightSetPlus& got = player->AutoPlaySettings.Records[static_cast<size_t>(r)];
    EXPECT_EQ(got.Active, 0);
    EXPECT_EQ(got.ProcTarget, (std::array<uint8_t, 4>{0, 1, 1, 1}));
    EXPECT_EQ(got.HealTarget, (std::array<int32_t, 4>{0, 4, 4, 0}));
    EXPECT_EQ(got.ThresholdMode, 1);
    EXPECT_EQ(got.FaintTarget, 1);
    EXPECT_EQ(got, RecAutoFightSetPlus::Fresh());
  }
  EXPECT_EQ(plus->Modified, 0);
}

// Clicking option 3 also switches option 4, in both directions, so after two clicks the record is
// inactive again.
TEST_F(AutoBattle, PlusOptionsMakeActiveAndOptionThreeCarriesFour) {
  plus->OptionClick(3);
  EXPECT_EQ(plus->Records[0].Options[4], 1);
  plus->OptionClick(3);
  EXPECT_EQ(plus->Records[0].Options[4], 0);
  plus->Apply();
  EXPECT_EQ(player->AutoPlaySettings.Records[1].Active, 0);
  // Choosing page 2 sends the click to the second record. After Apply the first is still inactive
  // and the second active.
  plus->ShowPage(2);
  plus->OptionClick(6);
  plus->Apply();
  EXPECT_EQ(player->AutoPlaySettings.Records[1].Active, 0);
  EXPECT_EQ(player->AutoPlaySettings.Records[2].Active, 1);
  EXPECT_EQ(player->AutoPlaySettings.Records[2].Options[6], 1);
  // A record loaded with no option set is inactive after Apply.
  player->AutoPlaySettings.Records[2].Options = {};
  // The stored record still says active from the Apply before, but its options are now empty.
  // Apply works the flag out from the options again, so the old 1 does not survive.
  plus->LoadFromPlayer();
  plus->Apply();
  EXPECT_EQ(player->AutoPlaySettings.Records[2].Active, 0);
}

TEST_F(AutoBattle, PlusKeysFollowTheirOwnRules) {
  // Only the second partner is present, so its roar is accepted on the partners' page and the
  // first partner's heal is refused.
  AddPartner(2, kPetB, 1);
  struct Case {
    const char* What;
    int32_t Tab, Slot;
    bool Item;
    uint16_t Id;
    std::string Notice;
    bool Stored;
  };
  // Slots 1 and up run through the whole page: 1 is a default key, 3 and 4 are conditional, 6 is
  // healing row 1 and 9 the faint key. Some verdicts differ from the per-role window: the bottle
  // is accepted, a potion may go on a conditional key, and the weak potion is refused with a
  // notice.
  const Case cases[] = {
      {"an equipment-only skill the player learned", 1, 3, false, kFightOnly, "該技能不適用此目標選項 2000", false},
      {"a healing item on a conditional key", 1, 4, true, kPotion, "", true},
      {"a revival item on a conditional key", 1, 4, true, kFeather, "該功能無法設定此項目 2000", false},
      {"a weak potion on healing row 1", 1, 6, true, kWeakPotion, "該功能無法設定此項目 2000", false},
      {"a bottle is judged as any healing item", 1, 6, true, kBottle, "", true},
      {"an item on the faint key", 1, 9, true, kPotion, "該功能無法設定此項目 2000", false},
      {"a revival skill on the faint key", 1, 9, false, kAutoBattleSettingsRevive, "該功能無法設定此項目 2000", false},
      {"a non-attack default", 1, 1, false, kSingle, "本欄位無法設定非攻擊技能 2000", false},
      {"an unknown skill is ignored", 1, 1, false, 999, "", false},
      {"any present partner's skill", 2, 3, false, kPetRoar, "", true},
      {"a skill no partner has", 2, 3, false, kPetHeal, "請選擇夥伴所擁有的技能 2000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    plus->ResetSettings();
    // The page decides whose skills are accepted, the player's on page 1 and the partners' on page
    // 2, so it is chosen before the drop.
    plus->ShowPage(c.Tab);
    if (c.Item)
      plus->DropItem(c.Slot, c.Id);
    else
      plus->DropSkill(c.Slot, c.Id);
    EXPECT_EQ(plus->Keys[static_cast<size_t>(c.Slot)]->Skill != 0, c.Stored);
    EXPECT_EQ(notices.Take(), c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice});
  }
  plus->ResetSettings();
  plus->DropSkill(1, kArrow);
  EXPECT_EQ(platform::Big5ToUtf8(plus->Keys[1]->Hint), "箭雨 SP:10% MaxSP");
}

TEST_F(AutoBattle, TheInformationPageHidesEveryControl) {
  // The keys and option boxes disappear on this page but the tab buttons stay, or there would be
  // no way back to the settings.
  plus->ShowPage(3);
  EXPECT_EQ(plus->PicIndex, h.Pictures().GetPicIndex("Form_AutoPlayerPlus_2"));
  EXPECT_FALSE(plus->Keys[1]->Visible);
  EXPECT_FALSE(plus->OptionBoxes[1]->Visible);
  EXPECT_TRUE(plus->TabButtons[1]->Visible);
  plus->ShowPage(1);
  EXPECT_TRUE(plus->Keys[1]->Visible);
  // The width is 240 on the first page too, not the 263 of the first form picture.
  EXPECT_EQ(plus->W, 240);
}

// ---- the pictures

TEST_F(AutoBattle, ThePerRoleWindowAsDrawn) {
  // The settings are stored in the player and reach the window through Show. They put one filled
  // key in each of the three groups, so the drawn picture covers a default skill, a conditional
  // skill with its target, and a healing item.
  player->AutoFightSet.Options[1] = 1;
  player->AutoFightSet.DefaultAction[1] = 10001;
  player->AutoFightSet.ProcAction[1] = kSingle;
  player->AutoFightSet.ProcKind[1] = 2;
  player->AutoFightSet.ProcTarget[1] = 2;
  player->AutoFightSet.HealAction[1] = kPotion;
  player->AutoFightSet.HealKind[1] = 1;
  window->Show();
  h.Frame();
  // The comparison returns an empty text when the images match; otherwise the text it returns
  // appears in the failure message.
  EXPECT_EQ(testkit::CompareWithGolden("auto_slg_play_form", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
}

TEST_F(AutoBattle, TheTwoRoleWindowsFirstTabAsDrawn) {
  plus->Records[0].Options[1] = 1;
  plus->Records[0].DefaultAction[1] = kSlash;
  plus->Records[0].HealAction[1] = kPotion;
  plus->Records[0].HealKind[1] = 1;
  // Stores the edits in the player before the window is shown, so the drawing does not rest on
  // unsaved changes.
  plus->Apply();
  plus->Show();
  // Placed at the origin, so the picture does not depend on where Show puts the window.
  plus->X = plus->Y = 0;
  h.Frame();
  EXPECT_EQ(testkit::CompareWithGolden("auto_play_form_plus", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
}

}  // namespace
}  // namespace fight_tests
