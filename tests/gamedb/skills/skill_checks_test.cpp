/*
 * Exercises the rules that choose a plain attack, refuse a teleport and decide whether a skill can
 * be used, with small tables and fake game services. The two fixtures write their rows to disk,
 * load them, and register one fake object for several service interfaces at once. A test sets the
 * fake's public fields first and then calls a check, because the check asks the services during
 * the call. It then compares the returned answer, the skill id the check may rewrite, and the text
 * and duration of the notices recorded.
 */
#include "gamedb/skills/skill_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <map>
#include <set>

#include "gamedb/game_tables.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "seams/trade.h"
#include "seams/widgets.h"
#include "table_test_support.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using gamedb_test::B5;
using testkit::TableRow;

TEST(SkillChecks, PlainAttacks) {
  struct Case {
    uint8_t weaponClass, mode;
    uint16_t want;
  };
  // Classes 4, 11 and 250 give a different skill for modes 0 and 1, while class 3 gives 10005 for
  // mode 0 and mode 9 alike. An answer of 0 means no plain attack: class 12 has none in mode 0,
  // and class 4 has none in mode 2.
  const Case cases[] =
      {
          {0, 0, 10001},   {0, 1, 10001}, {6, 1, 10002},  {56, 0, 10002}, {9, 0, 10003},
          {58, 1, 10004},  {3, 0, 10005}, {59, 0, 10006}, {60, 1, 10007}, {4, 0, 10019},
          {4, 1, 10020},   {4, 2, 0},     {11, 0, 10007}, {11, 1, 10018}, {250, 0, 10026},
          {250, 1, 10027}, {250, 7, 0},   {12, 0, 0},     {61, 1, 0},     {3, 9, 10005},  // one value for every mode
      };
  // The casts to int make a failure print numbers, since a uint8_t would be streamed as a
  // character.
  for (const Case& c : cases)
    EXPECT_EQ(PlainAttackSkillFor(c.weaponClass, c.mode), c.want) << int(c.weaponClass) << "/" << int(c.mode);
  // Items 20037 and 20038 come out as class 250 whatever class is passed in (4 and 0 here). The
  // next id, 20039, keeps the 4 it was given.
  EXPECT_EQ(WeaponClassOf(20037, 4), 250);
  EXPECT_EQ(WeaponClassOf(20038, 0), 250);
  EXPECT_EQ(WeaponClassOf(20039, 4), 4);
}

// One object answers for three services, so a test describes the whole situation in one place. The
// defaults describe a player whom nothing holds back: scene 20000 has a row with flags 0 and the
// other fields are off, so a test turns on just the reason it wants.
class Busy final : public seams::PlayerValues, public seams::Trade, public seams::Guild {
 public:
  uint8_t FightState() override { return fight; }
  uint16_t Scene() override { return scene; }
  bool EventRunning() override { return event; }
  bool StallOpen() override { return stall; }
  bool UsingVehicle() override { return vehicle; }
  bool Fishing() override { return fishing; }
  bool AutoGathering() override { return gathering; }
  bool Digging() override { return digging; }
  bool TradeWindowOpen() override { return trade; }
  // Scenes 30001 and 30002 have no row in the test's scene table, so a refusal there comes from
  // these answers and not from a flag byte.
  bool IsBattleRoyaleScene(uint16_t s) override { return s == 30001; }
  bool IsCastleScene(uint16_t s) override { return s == 30002; }
  uint8_t fight = 0;
  uint16_t scene = 20000;
  bool event = false, stall = false, vehicle = false, fishing = false, gathering = false, digging = false,
       trade = false;
};

class NoticeRecorder final {
 public:
  // Keeps the notices in call order. The text is held as Big5 bytes, so an expected text has to go
  // through B5 before it is compared.
  void ShowText(const std::string& big5, int32_t ms) { shown.emplace_back(big5, ms); }
  std::vector<std::pair<std::string, int32_t>> shown;
};

class TeleportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace SceneOff = SceneOffset;
    auto scene = [](uint16_t id, uint8_t flags) {
      return TableRow(kSceneFormat, {{SceneOff::Id, id}, {SceneOff::Flags, flags}});
    };
    // Scene 20002 carries flags 3, the bits of value 1 and 2. It tells a test of the bit of value
    // 4 apart from a test for any nonzero flag byte.
    dir_.Write("Data/SceneData.Dat",
               testkit::TableFile(kSceneFormat, {scene(10000, 0), scene(20000, 0), scene(20001, 4), scene(20002, 3)}));
    ASSERT_TRUE(scenes_.LoadFromFile(dir_.Files()));  // 10000 is the home template
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TFSceneData scenes_;
  // Declared before the registrations that refer to it, so it is constructed before them and
  // destroyed after them. The same holds for notices_ and shown_.
  Busy busy_;
  NoticeRecorder notices_;
  base::ScopedService<seams::PlayerValues> playerValues_{busy_};
  base::ScopedService<seams::Trade> trade_{busy_};
  base::ScopedService<seams::Guild> guild_{busy_};
  testkit::NoticeBoxes shown_{notices_};
};

TEST_F(TeleportTest, NoTeleportScenes) {
  // The refusal has several sources. 20001 is refused by its row and 30001 and 30002 by the fake's
  // answers, while 10004, 63501, 10073, 10052 and 10095 are refused by their ids, with neither a
  // row nor a service naming them.
  const std::pair<uint16_t, bool> cases[] = {
      {20000, false}, {20001, true}, {20002, false},  // only the bit of value 4 of the flag byte counts
      {10004, true},  {63501, true}, {10073, true},  {10052, true},
      {10095, true},  {30001, true}, {30002, true},  {20999, false},  // not in the table: the header's flags
  };
  for (auto [scene, want] : cases) EXPECT_EQ(IsNoTeleportScene(scenes_, scene), want) << scene;
}

TEST_F(TeleportTest, FirstRefusalOnly) {
  EXPECT_FALSE(TeleportBlocked(scenes_));
  EXPECT_TRUE(notices_.shown.empty());

  // In a fight inside a house: only the fight is named.
  busy_.fight = 1;
  busy_.scene = 63600;
  busy_.stall = busy_.trade = true;
  EXPECT_TRUE(TeleportBlocked(scenes_));
  // ASSERT leaves the test when the count is wrong, because indexing an empty vector on the next
  // line would be undefined.
  ASSERT_EQ(notices_.shown.size(), 1u);
  EXPECT_EQ(notices_.shown[0], std::make_pair(B5("戰鬥中無法使用"), 1500));

  struct Step {
    // A pointer to member lets a table entry name the one flag that the loop below turns on.
    bool Busy::*flag;
    const char* text;
    int32_t ms;
  };
  const Step steps[] = {
      {&Busy::event, "執行事件中，無法傳送", 1500},       {&Busy::stall, "擺攤中，無法傳送", 1500},
      {&Busy::vehicle, "交通工具使用中，無法傳送", 1500}, {&Busy::fishing, "釣魚中，無法傳送", 2000},
      {&Busy::gathering, "自動採集中，無法傳送", 2000},   {&Busy::digging, "挖掘中，無法傳送", 2000},
      {&Busy::trade, "交易中，無法傳送", 2000},
  };
  // Assigning a fresh Busy resets the state inside the object that is already registered, so the
  // services go on answering from it. A separate new object would not be seen by the check.
  busy_ = Busy{};
  busy_.scene = 20001;
  notices_.shown.clear();
  EXPECT_TRUE(TeleportBlocked(scenes_));
  EXPECT_EQ(notices_.shown.back(), std::make_pair(B5("此處無法傳送"), 1500));
  for (const Step& s : steps) {
    // The reset clears the flag of the step before and puts the scene back to 20000, where
    // teleporting is allowed. Without it, an earlier step's reason could be reported in place of
    // this one.
    busy_ = Busy{};
    busy_.*s.flag = true;
    notices_.shown.clear();
    EXPECT_TRUE(TeleportBlocked(scenes_)) << s.text;
    ASSERT_EQ(notices_.shown.size(), 1u) << s.text;
    EXPECT_EQ(notices_.shown[0], std::make_pair(B5(s.text), s.ms));
  }
}

// The local player's skills and partners, and the fight's motion records:
// motion 5 fits every weapon group, motion 6 not the second (classes 0, 7, 9, 57).
class SkillWorld final : public seams::PlayerValues,
                         public seams::PlayerSkills,
                         public seams::Fight,
                         public seams::MainForm {
 public:
  bool LearnedSkill(uint16_t key) override { return keys.count(key) != 0; }
  // The level is reduced to granted or not: 1 for a listed pair of row and skill, otherwise 0. The
  // player's equipment is found under row 0.
  uint8_t EquipSkillLevel(uint8_t row, uint16_t skill) override { return granted.count({row, skill}) ? 1 : 0; }
  // Partners live in row 3 here: the current slot is 3 and Partner() stores 3 as the own row. A
  // partner of kind 4 and a mercenary of kind 24 therefore end at the same weapon and switches.
  uint16_t PartnerWeapon(uint8_t row) override { return row == 3 ? partnerWeapon : 0; }
  bool PartnerSkillOn(uint8_t row, uint8_t slot) override { return switches.count({row, slot}) != 0; }
  uint8_t CurrentPartnerSlot() override { return 3; }
  uint16_t FirstMainEquip() override { return firstMainEquip; }
  uint8_t ClassByte() override { return classByte; }
  uint16_t SkillMotionCount() override { return 2; }
  // Turns a motion number into a record index, with 0 for a motion that has no record. Skill 20004
  // has motion 9, so it gets index 0 and the check answers NoMotion.
  uint16_t SkillMotionIndex(uint16_t motion) override {
    return motion == 5 ? 1 : motion == 6 ? 2 : motion == 7 ? 3 : 0;
  }
  std::array<uint8_t, 5> MotionWeaponGroups(uint16_t index) override {
    return index == 2 ? std::array<uint8_t, 5>{1, 0, 1, 1, 1} : std::array<uint8_t, 5>{1, 1, 1, 1, 1};
  }
  bool FieldFlagSet() override { return fieldFlag; }
  bool SkillShow() override { return skillShow; }

  // These are the Key values of the skill rows, not skill ids. With 10 and 14 the player knows
  // 20001 and 20003, but not 20007 (key 11), 12201 (key 12), 13201 (key 13) or 65506 (key 15).
  std::set<uint16_t> keys{10, 14};
  std::set<std::pair<uint8_t, uint16_t>> granted;
  std::set<std::pair<uint8_t, uint8_t>> switches{{3, 1}, {3, 2}};
  uint16_t partnerWeapon = 0;
  uint16_t firstMainEquip = 0;
  uint8_t classByte = 0;
  bool fieldFlag = false, skillShow = false;
};

class SkillCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace SkillOff = SkillOffset;
    // A row with learned 1, such as 20007, needs its key among the player's learned keys. A row
    // with learned 0, such as 20002, can be replaced by the plain attack that suits the weapon.
    struct Skill {
      uint16_t id, key;
      uint8_t learned, category;
      uint16_t motion, cost, energy;
    };
    // 11001 costs more SP than anyone has; 20003 needs energy and SP.
    const Skill skills[] = {
        {11001, 0, 0, 11, 5, 900, 0},
        {20001, 10, 1, 0, 6, 10, 0},
        {20002, 0, 0, 0, 5, 10, 0},
        {20003, 14, 1, 0, 5, 100, 50},
        {20004, 0, 0, 0, 9, 10, 0},
        {20006, 0, 0, 0, 5, 10, 0},
        {20007, 11, 1, 0, 5, 10, 0},
        {12201, 12, 1, 0, 5, 10, 0},
        {13201, 13, 1, 0, 5, 10, 1},
        {10001, 0, 0, 0, 5, 5, 0},
        {10010, 0, 0, 0, 5, 5, 0},
        {10019, 0, 0, 0, 5, 5, 0},
        {10020, 0, 0, 0, 5, 5, 0},
        // The default attack of role kind 6 (body 3, look 0), which holds weapon 21002.
        {65506, 15, 1, 1, 6, 20, 0},
    };
    std::vector<TableRow> skillRows;
    // Nonzero keys must differ from row to row, or the skill load ends early with a message. Key 0
    // is shared by many of these rows and raises none.
    for (const Skill& k : skills)
      skillRows.push_back(TableRow(kSkillFormat, {{SkillOff::Id, k.id},
                                                  {SkillOff::Key, k.key},
                                                  {SkillOff::Byte21, k.learned},
                                                  {SkillOff::Category, k.category},
                                                  {SkillOff::Word120, k.motion},
                                                  {SkillOff::FixedCost, k.cost},
                                                  {SkillOff::Word122, k.energy}}));
    dir_.Write("Data/Skill.Dat", testkit::TableFile(kSkillFormat, skillRows));

    namespace ItemOff = ItemOffset;
    // The flag goes into the item's Level field. Item 30011 has it at 0, so its class 4 is passed
    // over and it fights as class 0, which gives plain attack 10001.
    auto item = [](uint16_t id, uint8_t kind, uint8_t flag, uint8_t cls) {
      return TableRow(kItemFormat,
                      {{ItemOff::Id, id}, {ItemOff::Kind, kind}, {ItemOff::Level, flag}, {ItemOff::Class, cls}});
    };
    dir_.Write("Data/Item.Dat", testkit::TableFile(kItemFormat, {item(30004, 3, 1, 4), item(30005, 5, 1, 4),
                                                                 item(30011, 15, 0, 4), item(30012, 3, 1, 0)}));

    namespace NpcOff = NpcOffset;
    // Skills in slots 1..3; the partner row's switches are on for slots 1 and 2.
    auto npc = [](uint16_t id, uint8_t mode, uint8_t form, uint16_t own, std::array<uint16_t, 3> slots = {}) {
      // For a partner, mode 0 runs the weapon test, mode 1 skips it but still wants the skill
      // switched on, and mode 5 leaves just the cost. The skill slots are 16-bit words, hence the
      // steps of two bytes.
      return TableRow(kNpcFormat, {{NpcOff::Id, id},
                                   {NpcOff::Byte89, mode},
                                   {NpcOff::Byte92, form},
                                   {NpcOff::Word102, own},
                                   {NpcOff::Skills, slots[0]},
                                   {NpcOff::Skills + 2, slots[1]},
                                   {NpcOff::Skills + 4, slots[2]}});
    };
    dir_.Write("Data/Npc.Dat",
               testkit::TableFile(kNpcFormat, {npc(5000, 0, 0, 20006), npc(5001, 1, 1, 0), npc(5002, 0, 0, 0),
                                               npc(12002, 0, 0, 0, {20001, 20007, 0}),
                                               npc(12004, 1, 0, 0, {20001, 0, 13201}), npc(12009, 5, 0, 0)}));
    tables_.Skill.LoadFromFile(dir_.Files());
    tables_.Item.LoadFromFile(dir_.Files());
    tables_.Npc.LoadFromFile(dir_.Files());
    // The results of the loads above are not looked at, so a missing or refused table shows up
    // here through its message. A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(messages_.Messages().empty());
  }

  // The default 50 SP pays for the rows that cost 5 to 20 and falls short of 20003, which costs
  // 100. Weapon 0 means empty hands, which count as class 0.
  static TSkillUser Player(uint16_t weapon = 0, uint16_t transform = 0, uint16_t sp = 50, uint16_t energy = 0) {
    TSkillUser p;
    p.Kind = 1;
    p.Weapon = weapon;
    p.TransformNpc = transform;
    p.Sp = sp;
    p.MaxSp = 100;
    p.Energy = energy;
    return p;
  }
  // Starts from Player(), so a partner also has 50 SP and no energy. Its weapon is read from
  // PartnerWeapon, not from the Weapon field.
  static TSkillUser Partner(uint8_t kind, uint16_t npc) {
    TSkillUser p = Player();
    p.Kind = kind;
    p.NpcId = npc;
    p.OwnRow = 3;
    return p;
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TGameTables tables_;
  SkillWorld world_;
  NoticeRecorder notices_;
  base::ScopedService<seams::PlayerValues> playerValues_{world_};
  base::ScopedService<seams::PlayerSkills> playerSkills_{world_};
  base::ScopedService<seams::Fight> fight_{world_};
  base::ScopedService<seams::MainForm> form_{world_};
  testkit::NoticeBoxes shown_{notices_};
};

TEST_F(SkillCheckTest, CodesAndReplacedSkills) {
  using namespace SkillCheck;
  TSkillUser mercenary = Partner(24, 12002);
  TSkillUser other = Player();
  other.Kind = 7;
  struct Case {
    const char* what;
    TSkillUser person;
    uint16_t skill;
    uint8_t want;
    // What the check leaves in its in-out argument: the skill that will be used when the answer is
    // Usable, and 0 in the refused cases.
    uint16_t wantSkill;
  };
  // Skill 20002 shows the replacement. Weapon 30004 is class 4, so a player gets 10019. As NPC
  // 5002, which has neither an own skill nor an attack form, he is read in mode 1 and gets 10020.
  // NPC 5000 names its own skill 20006, and NPC 5001 with form 1 gives 10010.
  const Case cases[] = {
      {"category 11: no SP, any weapon", Player(30005, 0, 0), 11001, Usable, 11001},
      {"no skill", Player(), 0, NoSkill, 0},
      {"motion not in the records", Player(), 20004, NoMotion, 0},
      {"weapon of item kind 5", Player(30005), 20002, Refused, 0},
      {"weapon not in the item table", Player(31000), 20002, Refused, 0},
      {"learned, no weapon, motion without group 2", Player(), 20001, WeaponUnfit, 0},
      {"learned, weapon class 4 fits", Player(30004), 20001, Usable, 20001},
      {"learned-type but not learned", Player(), 20007, Refused, 0},
      {"learned but transformed", Player(0, 5000), 20001, Refused, 0},
      {"plain attack of class 4", Player(30004), 20002, Usable, 10019},
      {"the plain attack's own cost", Player(30004, 0, 4), 20002, NoSp, 0},
      {"weapon flag off: class 0", Player(30011), 20002, Usable, 10001},
      {"energy before SP", Player(0, 0, 0, 0), 20003, NoEnergy, 0},
      {"energy met, SP short", Player(0, 0, 0, 60), 20003, NoSp, 0},
      {"transformed: the NPC's own skill", Player(0, 5000), 20002, Usable, 20006},
      {"transformed: attack form 1", Player(0, 5001), 20002, Usable, 10010},
      {"transformed: plain attack, mode 1", Player(30004, 5002), 20002, Usable, 10020},
      {"transformed into an unknown NPC", Player(0, 7777), 20002, Refused, 0},
      {"partner: switched-on skill, unfit motion", Partner(4, 12002), 20001, WeaponUnfit, 0},
      {"partner: switched-on skill", Partner(4, 12002), 20007, Usable, 20007},
      {"partner: plain attack, mode 1", Partner(4, 12002), 20002, Usable, 10001},
      {"mercenary: its own row", mercenary, 20007, Usable, 20007},
      {"partner not in the NPC table", Partner(4, 12999), 20002, Refused, 0},
      {"skill mode 1: no weapon test", Partner(4, 12004), 20001, Usable, 20001},
      {"skill mode 1: switched off", Partner(4, 12004), 13201, Refused, 0},
      {"skill mode 5: cost only", Partner(4, 12009), 20002, Usable, 20002},
      {"another kind: cost only", other, 20002, Usable, 20002},
  };
  for (const Case& c : cases) {
    // The check writes to its skill argument, so it works on a copy and the case keeps the id it
    // started with.
    uint16_t skill = c.skill;
    EXPECT_EQ(CheckSkillUsable(tables_, c.person, skill, false), c.want) << c.what;
    EXPECT_EQ(skill, c.wantSkill) << c.what;
  }
  EXPECT_TRUE(notices_.shown.empty());

  // Equipment that grants the skill skips the learned test.
  world_.granted = {{0, 20007}};
  uint16_t skill = 20007;
  EXPECT_EQ(CheckSkillUsable(tables_, Player(), skill, false), Usable);
  world_.partnerWeapon = 30005;  // the partner's own weapon is tested
  skill = 20002;
  EXPECT_EQ(CheckSkillUsable(tables_, Partner(4, 12002), skill, false), Refused);
}

// The weapon attack (65535) has no row of its own: a player's is read as his
// role's default attack, learned by its key, with the role's weapon in the
// first main slot, tested against its motion and its cost.
TEST_F(SkillCheckTest, TheWeaponAttackIsReadAsTheRolesDefaultAttack) {
  using namespace SkillCheck;
  // Body kind 3 leads to row 65506, with key 15, motion 6 and cost 20. Motion 6 does not fit class
  // 0, so most cases pass weapon 30004 of class 4 to get past the weapon test.
  const auto role = [](uint16_t sp = 50, uint16_t weapon = 0, uint8_t body = 3) {
    TSkillUser p = Player(weapon, 0, sp);
    p.BodyKind = body;
    return p;
  };
  struct Case {
    const char* what;
    TSkillUser person;
    std::set<uint16_t> keys;
    // Independent of person.Weapon: this slot must hold the role's weapon 21002, while
    // person.Weapon supplies the class that is tested against the motion.
    uint16_t firstMain;
    uint8_t want;
  };
  const Case cases[] = {
      {"learned, the role's weapon worn", role(50, 30004), {15}, 21002, Usable},
      {"the default attack's key not learned", role(50, 30004), {10}, 21002, Refused},
      {"another item in the first main slot", role(50, 30004), {15}, 21001, Refused},
      {"no weapon: class 0 does not fit motion 6", role(50, 0), {15}, 21002, WeaponUnfit},
      {"SP below the default attack's cost", role(19, 30004), {15}, 21002, NoSp},
      {"SP equal to the cost", role(20, 30004), {15}, 21002, Usable},
      {"a body without a role has no default attack", role(50, 30004, 0), {15}, 21002, NoMotion},
  };
  for (const Case& c : cases) {
    world_.keys = c.keys;
    world_.firstMainEquip = c.firstMain;
    uint16_t skill = 65535;
    EXPECT_EQ(CheckSkillUsable(tables_, c.person, skill, false), c.want) << c.what;
    // A usable weapon attack stays 65535. Row 65506 serves for the tests, and its id is not handed
    // back to the caller.
    EXPECT_EQ(skill, c.want == Usable ? 65535 : 0) << c.what;
  }
}

TEST_F(SkillCheckTest, RefusalNotices) {
  // Player() has no energy and empty hands, which leads to each text in turn: 20001 has an unfit
  // weapon, 20003 needs 50 energy, 20004 has a motion without a record, and 20007 has a key that
  // is not learned.
  const std::pair<uint16_t, const char*> cases[] = {
      {20001, "所持武器不適用此技能"},
      {20003, "能量不足無法使用"},
      {20004, "該技能檔不存在無法使用"},
      {20007, "無法使用該技能"},
  };
  for (auto [id, text] : cases) {
    notices_.shown.clear();
    uint16_t skill = id;
    CheckSkillUsable(tables_, Player(), skill, true);
    ASSERT_EQ(notices_.shown.size(), 1u) << text;
    EXPECT_EQ(notices_.shown[0], std::make_pair(B5(text), 1500));
  }
  notices_.shown.clear();
  // Skill 0 is refused without a notice even though notices are asked for.
  uint16_t none = 0;
  EXPECT_EQ(CheckSkillUsable(tables_, Player(), none, true), SkillCheck::NoSkill);
  EXPECT_TRUE(notices_.shown.empty());
}

TEST_F(SkillCheckTest, WeaponsAndMotions) {
  // Motion record 2 has 0 in its second weapon group.
  const std::pair<uint8_t, bool> cases[] = {{0, false}, {7, false}, {9, false}, {57, false}, {1, true},  {56, true},
                                            {5, true},  {4, true},  {11, true}, {12, true},  {55, true}, {61, true}};
  // The second argument is a record index, not a motion number. Motion 6 is the one that leads to
  // record 2.
  for (auto [cls, fits] : cases) EXPECT_EQ(WeaponFitsMotion(cls, 2), fits) << int(cls);
  const std::pair<uint8_t, uint16_t> roles[] = {{0, 0}, {1, 21001}, {3, 21002}, {12, 21002}, {13, 21001}, {14, 0}};
  for (auto [kind, weapon] : roles) EXPECT_EQ(RoleWeaponOf(kind), weapon) << int(kind);
}

TEST_F(SkillCheckTest, DefaultBarSkill) {
  world_.keys = {12};
  // For a player the class byte picks the candidate, which must then be learned. Byte 2 leads to
  // 12201, whose key 12 is in the set.
  world_.classByte = 2;
  EXPECT_EQ(DefaultBarSkillOf(tables_, Player()), 12201);
  world_.classByte = 3;  // 13201 not learned
  EXPECT_EQ(DefaultBarSkillOf(tables_, Player()), 0);
  world_.classByte = 1;
  EXPECT_EQ(DefaultBarSkillOf(tables_, Player()), 0);
  // A partner's first switched-on skill with an energy need: slot 1 (20001)
  // has none, slot 3 (13201) is switched off, so nothing; then switched on.
  EXPECT_EQ(DefaultBarSkillOf(tables_, Partner(4, 12004)), 0);
  world_.switches.insert({3, 3});
  // Slot 3 now counts, and 13201 needs 1 energy, so it is the first match. An NPC without a row
  // and a person of kind 2 both give 0.
  EXPECT_EQ(DefaultBarSkillOf(tables_, Partner(24, 12004)), 13201);
  EXPECT_EQ(DefaultBarSkillOf(tables_, Partner(4, 12999)), 0);
  EXPECT_EQ(DefaultBarSkillOf(tables_, Partner(2, 12004)), 0);
}

TEST_F(SkillCheckTest, BasicAttacks) {
  // The accepted ids are not one unbroken run: 10012 counts and 10013 does not, 10017 does not and
  // 10018 does. The cases sit on both sides of such edges.
  const std::pair<int32_t, bool> cases[] = {{10001, true},  {10012, true},  {10013, false}, {10015, true},
                                            {10017, false}, {10018, true},  {10021, false}, {10027, true},
                                            {10028, false}, {10050, true},  {12100, true},  {15996, true},
                                            {60002, true},  {60003, false}, {60046, true}};
  for (auto [id, want] : cases) EXPECT_EQ(IsBasicAttackSkill(id), want) << id;
  // The field flag alone changes nothing. Once the skill show is on as well, even 10001 stops
  // counting as a basic attack.
  world_.fieldFlag = true;
  EXPECT_TRUE(IsBasicAttackSkill(10001));
  world_.skillShow = true;
  EXPECT_FALSE(IsBasicAttackSkill(10001));
}

}  // namespace
}  // namespace gamedb
