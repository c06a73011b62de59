// A double click on a bag item: the rules in their order, the requests they
// send and the windows of other owners they reach.
#include "items/bag/use_rules.h"

#include <functional>

#include "items/role_window/role_window.h"
#include "items_fixture.h"
#include "player/traffic/traffic_manage.h"
#include "player/traffic/traffic_tool.h"
#include "seams/city.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/player_skills.h"
#include "seams/shops.h"
#include "testkit/skill_rows.h"

namespace items {
// GoogleTest finds this overload by the namespace of its argument, so it has to stand in items
// beside TUseOutcome and not in the test namespace. With it a failed comparison prints each field
// instead of raw bytes; the act appears as its number.
void PrintTo(const TUseOutcome& o, std::ostream* os) {
  *os << "act " << static_cast<int>(o.Act) << " text " << testing::PrintToString(o.Text) << " ms " << o.Ms << " arg "
      << o.Arg << " hide " << o.HideRole;
}
}  // namespace items

namespace items::test {
namespace {

// Ids of the items this file adds to the fixture's own. Each has its row in UseItems, and an id
// added here needs one there too, or the table the tests load will not hold it. The underlying
// type is that of an item id, so the names pass without a cast.
enum : uint16_t {
  kPurse = 34232,
  kBound = 30007,         // flags bit 8: not in a fight
  kUseRulesBike = 48001,  // class 39, level 0
  kBoat = 48010,          // class 39, level 3, a water vehicle (kind 4)
  kBoxA = 34217,          // opens only with kBoxB
  kBoxB = 30139,
  kBigBox = 34231,    // needs three free cells
  kKindZero = 35396,  // the one kind-0 item of the kind-0 block
  kReassign = 34137,
  kForget = 34089,
  kGift = 30008,       // class 17 with word 425
  kFightOnly = 30009,  // class 24, type 3
  kPlain = 30010,
  kMechStyler = 34031,  // the mech style window's item
  kTargetA = 34245,     // target items of code 1
  kTargetB = 34261,
  kTargetC = 34273,  // code 2
};

// The fixture's rows come first and the added ones after them, because the constructor writes this
// list as the whole item table. Tests here still place kArmour and kNoIcon, which are rows of the
// fixture.
std::vector<testkit::ItemSpec> UseItems() {
  std::vector<testkit::ItemSpec> items = FixtureItems();
  const std::vector<testkit::ItemSpec> more{
      {.Id = kPurse, .NameUtf8 = "錢袋", .Picture = 501},
      {.Id = kBound, .NameUtf8 = "符咒", .Picture = 501, .Flags = 0x0100},
      {.Id = kUseRulesBike, .NameUtf8 = "單車", .Picture = 501, .Class = 39},
      {.Id = kBoat, .NameUtf8 = "小船", .Picture = 501, .Class = 39, .Level = 3},
      {.Id = kBoxA, .NameUtf8 = "一二三四五六七", .Picture = 501},
      {.Id = kBoxB, .NameUtf8 = "鑰匙", .Picture = 501},
      {.Id = kBigBox, .NameUtf8 = "大箱", .Picture = 501},
      {.Id = kKindZero, .NameUtf8 = "石像", .Picture = 501},
      {.Id = kReassign, .NameUtf8 = "洗點", .Picture = 501},
      {.Id = kForget, .NameUtf8 = "遺忘", .Picture = 501},
      {.Id = kGift, .NameUtf8 = "禮盒", .Picture = 501, .Class = 17, .Word425 = 7},
      {.Id = kFightOnly, .NameUtf8 = "戰旗", .Picture = 501, .Type = 3, .Class = 24},
      {.Id = kPlain, .NameUtf8 = "糖果", .Picture = 501},
      {.Id = kMechStyler, .NameUtf8 = "造型器", .Picture = 501},
      {.Id = kTargetA, .NameUtf8 = "煙火", .Picture = 501},
      {.Id = kTargetB, .NameUtf8 = "彩帶", .Picture = 501},
      {.Id = kTargetC, .NameUtf8 = "花瓣", .Picture = 501},
  };
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Recording fakes of the owners the rules reach.
struct Owners : seams::Shops, seams::CraftingTools, seams::Fight {
  // The slot arrives as a byte and to_string turns it into digits, so slot 4 is recorded as "purse
  // 4".
  void OpenPurse(uint8_t slot) override { Calls.push_back("purse " + std::to_string(slot)); }
  void UseItemInFight(uint8_t slot) override { Calls.push_back("fight " + std::to_string(slot)); }
  // One list for all the seams this struct serves, so a test can compare the order of calls across
  // them as well as the calls themselves.
  std::vector<std::string> Calls;
};

// Splits a double click into its two halves. Decide only asks the rules, and most tables compare
// its whole outcome; Use goes on to apply that outcome, for tests that look at requests, questions
// and calls to other owners.
class UseRulesTest : public ItemsTest {
 public:
  // The extended table is written and loaded before a test can place an item, since the added ids
  // are not among the fixture's rows.
  UseRulesTest() {
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(UseItems()));
    tables_.Item.LoadFromFile(roots_.Files());
    window_ = std::make_unique<TQo_EquipForm2>();
    player::SetTrafficManage(&vehicles_);
  }
  // The traffic manager is reached through a global pointer to a member of this fixture. The
  // destructor's body runs before the members are destroyed, so the pointer is cleared while
  // vehicles_ still exists.
  ~UseRulesTest() override { player::SetTrafficManage(nullptr); }
  TQo_EquipForm2& W() { return *window_; }
  TUseOutcome Decide(int32_t slot) { return DecideUse(W(), slot); }
  // Decide runs first, as an argument, so the outcome applied is the one for the state at the
  // moment of the call.
  void Use(int32_t slot) { ApplyUse(W(), slot, Decide(slot)); }
  // Every bag cell but `free` taken by a stone.
  void FillBagBut(int32_t free) {
    // Counts down from 50 and stops above `free`, so `free` is the last cell left alone and not a
    // number of empty cells. With an item already in slot 1, FillBagBut(3) leaves two empty cells
    // (2 and 3) and FillBagBut(4) leaves three.
    for (int32_t s = 50; s > free; --s) Put(s, kNoIcon, 1);
  }
  // Row is both the index in Followers and the partner's number, and a test shows this partner by
  // setting the window's PersonIndex to the same value. A second call for a row replaces its
  // partner, which ends the life of the reference returned before.
  actors::TFollowNpc& AddPartner(uint8_t row, uint8_t level) {
    auto& f = P().Followers[row];
    f = std::make_unique<actors::TFollowNpc>(-1, 0);
    f->Present = 1;
    f->PartnerNo = row;
    f->Kind = 4;
    f->Level = level;
    f->Name = B("小白");
    return *f;
  }
  // Arg and HideRole are left at their defaults, so comparing with this also proves that a refusal
  // carries neither.
  static TUseOutcome Notice(std::string_view utf8, int32_t ms) { return {TUseAct::Notice, B(utf8), ms}; }
  static TUseOutcome Act(TUseAct act, int32_t arg = 0, bool hide = false) { return {act, {}, 0, arg, hide}; }
  // Built byte by byte because requests contain zeros, at which a string made from a plain literal
  // would end. Comparing the result checks the length as well as the content.
  static std::string Body(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }

  // One object stands behind the three services below, so their calls land in one list. It is
  // declared ahead of them because members are destroyed in reverse order, and the services must
  // go before the object they were given.
  Owners owners_;
  // The vehicles placed in the scene.
  player::KP_TTrafficManage vehicles_;
  base::ScopedService<seams::Shops> o2_{owners_};
  base::ScopedService<seams::CraftingTools> o3_{owners_};
  base::ScopedService<seams::Fight> o4_{owners_};
  std::unique_ptr<TQo_EquipForm2> window_;
};

// Only the id in ExtraEquip[12] changes between the three questions, so the item in slot 4 cannot
// be what tips the answer. An id outside the style table is refused with the same notice as no
// mech at all.
TEST_F(UseRulesTest, TheStyleItemOpensTheMechWindowOnlyOverAMechOfTheStyleTable) {
  Put(4, kMechStyler, 1);
  EXPECT_EQ(Decide(4), Notice("請裝備克羅恩機甲", 2000));
  P().ExtraEquip[12].ItemId = 19500;  // a mech armour the style table does not hold
  EXPECT_EQ(Decide(4), Notice("請裝備克羅恩機甲", 2000));
  P().ExtraEquip[12].ItemId = 19016;
  EXPECT_EQ(Decide(4), Act(TUseAct::MechStyle));
}

// Each case starts from the same purse in slot 1. The first shows that a purse passes where a
// fight would stop other items; the rest show that an empty cell, a stall mark, a utensil mark and
// a closed id are looked at before the purse rule, since the purse no longer opens.
TEST_F(UseRulesTest, TheRulesDecideInTheirOrder) {
  struct Case {
    const char* Name;
    std::function<void(UseRulesTest&)> Setup;
    TUseOutcome Want;
  };
  const std::vector<Case> cases{
      {"a purse opens its window, even in a fight", [](UseRulesTest& t) { t.P().FightState = 1; }, Act(TUseAct::Purse)},
      {"an empty slot does nothing", [](UseRulesTest& t) { t.P().Bag[1] = {}; }, {}},
      {"a blocked item does nothing", [](UseRulesTest& t) { t.P().Bag[1].OnStall2 = 1; }, {}},
      {"a utensil-marked slot is locked", [](UseRulesTest& t) { t.W().Slot(1).UtensilMark = 1; },
       Notice("物品鎖定中,無法執行操作", 2000)},
      {"a closed item is locked", [](UseRulesTest& t) { t.I().Things.ClosedItems[0] = kPurse; },
       Notice("物品鎖定中,無法執行操作", 2000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().FightState = 0;
    I().Things.ClosedItems = {};
    // This mark sits on the window's cell and the closed list in Things, so emptying the bag
    // record clears neither; both have to be reset by hand between cases.
    W().Slot(1).UtensilMark = 0;
    P().Bag[1] = {};
    Put(1, kPurse, 1);
    // Runs after Put, because two of the setups change the very record that Put has just filled.
    c.Setup(*this);
    EXPECT_EQ(Decide(1), c.Want);
  }
}

// Each row places one item in slot 1 and varies the situation around it. Items with a limit appear
// on both sides of it, such as a big box with two and with three free cells, or a partner of level
// 19 and of level 20.
TEST_F(UseRulesTest, ByItemAndSituation) {
  struct Case {
    const char* Name;
    uint16_t Id;
    std::function<void(UseRulesTest&)> Setup;
    TUseOutcome Want;
  };
  // Most rows need no more than one of these two setups; the others change the bag, the shown
  // person or the partners.
  const auto none = [](UseRulesTest&) {};
  const auto fight = [](UseRulesTest& t) { t.P().FightState = 1; };
  const std::vector<Case> cases{
      {"a bound item in a fight", kBound, fight, Notice("戰鬥中無法使用", 1000)},
      {"a bound item outside one is used", kBound, none, Act(TUseAct::UseNow)},
      {"the kind-0 block takes 35396", kKindZero, none, Notice("此物品不可使用", 2000)},
      {"armour goes on", kArmour, none, Act(TUseAct::EquipMain)},
      {"a big box needs three free cells", kBigBox, [](UseRulesTest& t) { t.FillBagBut(3); },
       Notice("最少要空出三格物品欄才可以使用", 2000)},
      {"a big box with three free cells", kBigBox, [](UseRulesTest& t) { t.FillBagBut(4); }, Act(TUseAct::Use75)},
      {"a box with its key anywhere in the bag", kBoxA, [](UseRulesTest& t) { t.Put(40, kBoxB, 1); },
       Act(TUseAct::Use75)},
      {"a box without its key",
       kBoxA,
       none,
       {TUseAct::Notice, B("一二三四五六七") + B("必需要#R鑰匙/#R才可以開啟"), 2000}},
      {"a key without its box", kBoxB, none, {TUseAct::Notice, B("鑰匙必需要配合#R一二三四五六七/#R搭配使用"), 2000}},
      {"a fight-only item outside a fight", kFightOnly, none, {TUseAct::Notice, B("[ 戰旗 ]僅能在戰鬥中使用"), 1500}},
      {"a fight-only item in a fight", kFightOnly, fight, Act(TUseAct::FightUse)},
      {"a gift box in a fight", kGift, fight, Notice("戰鬥中不能使用禮盒", 2000)},
      {"a gift box asks", kGift, none, Act(TUseAct::AskGiftBox)},
      {"forgetting on a partner", kForget, [](UseRulesTest& t) { t.W().PersonIndex = 2; },
       Notice("此物品只能對玩家使用", 1500)},
      {"reassigning on the player", kReassign, none, Notice("此物品只能對夥伴使用", 1500)},
      {"reassigning on a partner of level 19", kReassign,
       [](UseRulesTest& t) {
         // Row 2 and PersonIndex 2 have to agree, or the level would be read from a partner other
         // than the one added. Level 19 is the last one refused.
         t.AddPartner(2, 19);
         t.W().PersonIndex = 2;
       },
       Notice("等級不足,無法使用", 1500)},
      {"reassigning on a partner of level 20", kReassign,
       [](UseRulesTest& t) {
         // Level 20 is the first allowed, and the outcome's Arg then carries the partner's row, 2.
         t.AddPartner(2, 20);
         t.W().PersonIndex = 2;
       },
       Act(TUseAct::AskPartnerForget, 2)},
      {"any other item in a fight", kPlain, fight, Act(TUseAct::FightUse)},
      {"any other item", kPlain, none, Act(TUseAct::UseNow)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().Bag = {};
    // The grid is kept apart from the bag records, so both are cleared; otherwise the cells filled
    // for the big box would still count as taken in later cases.
    I().Grid().Clear();
    P().FightState = 0;
    // Partners added by earlier cases stay in their row. Showing the player again is what keeps
    // them out of the next case.
    W().PersonIndex = 0;
    Put(1, c.Id, 1);
    c.Setup(*this);
    EXPECT_EQ(Decide(1), c.Want);
  }
}

// Reaching the limit already counts as broken: at level 0 a wear of 1799 still goes out and 1800
// does not, and at level 3 the same edge lies between 5399 and 5400. The wear is read from the bag
// record's ExtInt.
TEST_F(UseRulesTest, VehicleWearLimitsAndRefusals) {
  EXPECT_EQ(VehicleWearLimit(0), 1800);
  EXPECT_EQ(VehicleWearLimit(3), 5400);
  struct Case {
    const char* Name;
    uint16_t Id;
    int32_t Wear;
    std::function<void(UseRulesTest&)> Setup;
    TUseOutcome Want;
  };
  const auto none = [](UseRulesTest&) {};
  // The rows that lay water leave it on the map, for the loop does not clear it. The row in which
  // the water is too far therefore has to stay above them.
  const std::vector<Case> cases{
      {"worn to the limit at level 0", kUseRulesBike, 1800, none, Notice("此交通工具已損壞", 2000)},
      {"just below it", kUseRulesBike, 1799, none, Act(TUseAct::Vehicle)},
      {"level 3 below 5400, but the water is far", kBoat, 5399, none, Notice("離水面過遠，無法丟出", 2000)},
      {"level 3 with water six cells up and left", kBoat, 5399,
       [](UseRulesTest& t) { t.Map().Grid[4][4] = world::kWater; }, Act(TUseAct::Vehicle)},
      {"level 3 at 5400", kBoat, 5400, [](UseRulesTest& t) { t.Map().Grid[4][4] = world::kWater; },
       Notice("此交通工具已損壞", 2000)},
      {"the one ridden", kUseRulesBike, 0, [](UseRulesTest& t) { t.P().VehicleItemId = kUseRulesBike; },
       Notice("此交通工具已使用", 2000)},
      {"a full scene", kUseRulesBike, 0, [](UseRulesTest& t) { t.vehicles_.PlacedCount = 50; },
       Notice("此場景已放滿", 2000)},
      {"the same placed already", kUseRulesBike, 0,
       [](UseRulesTest& t) {
         // Slot 1 is filled by hand while PlacedCount stays 0, so the notice about a full scene
         // cannot answer in place of the one expected. Owner and item id are both those of the
         // vehicle about to be placed.
         player::KP_TTrafficTool& placed = *t.vehicles_.Slot(1);
         placed.Placed = true;
         placed.VehicleOwnerId = t.P().Id;
         placed.Id = kUseRulesBike;
       },
       Notice("玩家已放相同交通工具", 2000)},
      {"in a fight nothing", kUseRulesBike, 0, [](UseRulesTest& t) { t.P().FightState = 1; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().Bag = {};
    P().FightState = 0;
    P().VehicleItemId = 0;
    P().MapX = P().MapY = 200;  // cell 10, 10
    owners_ = {};
    vehicles_.PlacedCount = 0;
    // The case with the same vehicle sets this flag directly, and resetting PlacedCount alone
    // would not take that vehicle out of the scene.
    vehicles_.Slot(1)->Placed = false;
    Put(1, c.Id, 1);
    P().Bag[1].ExtInt = c.Wear;
    c.Setup(*this);
    // Zeroed just before the question, so that the check below can tell whether the decision
    // itself worked out the cell from the map position: 200 gives cell 10. Refusals are checked
    // too; only the fight, where nothing is decided, is left out.
    P().CellX = P().CellY = 0;
    EXPECT_EQ(Decide(1), c.Want);
    if (P().FightState == 0) EXPECT_EQ((TPoint{P().CellX, P().CellY}), (TPoint{10, 10})) << "the player's cell is kept";
  }
}

// The bag holds a purse, which would open from the role window, so the empty outcome comes from
// the window asked and not from the item.
TEST_F(UseRulesTest, AGridWindowSlotNamedItemImageDoesNothing) {
  TWy_ItemGridForm grid;
  Put(1, kPurse, 1);
  EXPECT_EQ(DecideUse(grid, 1), TUseOutcome{});
}

// One run through several uses, each building on the state left by the last. The slot of the
// pending use is remembered between the click and the confirmed question, which is why it turns up
// in the bytes although the later calls do not pass it.
TEST_F(UseRulesTest, RequestsCarryThePendingUseByteExact) {
  // 23/75: the special slot.
  Put(7, kBoxA, 1);
  // Without its key in the bag the box would only give a notice and no request would be sent.
  Put(8, kBoxB, 1);
  Use(7);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), Body({23, 75, 7}));
  // 23/15: slot, flag 1, the shown person, the gift-box byte.
  Put(9, kGift, 1);
  W().PersonIndex = 0;
  Use(9);
  // Stops the test if the question has no handler, since the click on the next line depends on it.
  ASSERT_TRUE(boxes_.Ask.OnOk);
  boxes_.Ask.OkClick();
  EXPECT_EQ(Sent().back(), Body({23, 15, 9, 1, 0, 0}));
  // The player's forgetting: Str at stage 8 is at least 10.
  Put(10, kForget, 1);
  P().PotentialStage = 8;
  // Exactly at the floor for this stage, so there is no point to give back and the choice ends in
  // a notice.
  P().Stat28 = 10;
  Use(10);
  ForgetChosen(0);
  EXPECT_EQ(LastNotice(), B("此能力沒有點數可以遺忘"));
  // One above the floor: 11 can fall to 10, so the question is asked and offers one point.
  P().Stat28 = 11;
  boxes_.Ask.Shown.clear();
  ForgetChosen(0);
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Ask.Shown[0], B("將會退回能力點數1點, 確定嗎? "));
  boxes_.Ask.OkClick();
  // The choice travels one higher than it was given: 0 goes out as the final 1. The 0 before it is
  // the shown person, the player.
  EXPECT_EQ(Sent().back(), Body({23, 83, 10, 1, 0, 1}));
  // The partner's reassignment: Con down, Agi up.
  actors::TFollowNpc& partner = AddPartner(3, 30);
  partner.Stat29 = 40;
  partner.Stat30 = 12;
  Put(11, kReassign, 1);
  W().PersonIndex = 3;
  Use(11);
  PartnerForgetChosen(1);
  // Cleared between the two choices, so the single question counted below belongs to the second
  // one, which names both attributes.
  boxes_.Ask.Shown.clear();
  PartnerAddChosen(4);
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Ask.Shown[0], B("角色: 小白\r遺忘的能力: Con(40->39)\r增加的能力: Agi(12->13)\r確定要使用了嗎?"));
  boxes_.Ask.OkClick();
  // After slot 11 and the flag come the partner's row 3 and the two choices, each one higher than
  // given: 1 becomes 2 and 4 becomes 5.
  EXPECT_EQ(Sent().back(), Body({23, 85, 11, 1, 3, 2, 5}));
}

// The forgetting question names the learned skills whose requirement the
// lowered attribute no longer meets: class 1's second row (11017 needs Str 16)
// and its chain, of which the player learned 11017 and 11086.
TEST_F(UseRulesTest, ForgettingAnAttributeNamesTheSkillsItCosts) {
  // 11065 is in the table but is not learned below, so its name must not turn up in the question.
  roots_.Write("Data\\Skill.Dat", testkit::SkillTableFile({{.Id = 11017, .NameUtf8 = "重擊", .Family = 17},
                                                           {.Id = 11086, .NameUtf8 = "連擊", .Family = 86},
                                                           {.Id = 11065, .NameUtf8 = "旋風", .Family = 65}}));
  tables_.Skill.LoadFromFile(roots_.Files());
  // Hands the question about a learned skill straight to the player record, so the levels set
  // below are what the rule sees.
  struct Learned : seams::PlayerSkills {
    explicit Learned(player::TPlayer& p) : P(p) {}
    bool LearnedSkill(uint16_t key) override { return P.LearnedSkill(key); }
    player::TPlayer& P;
  } learned{P()};
  base::ScopedService<seams::PlayerSkills> learnedScope{learned};
  P().Attr24 = 1;
  // Skills is indexed by the family number given in the table, not by the skill's id: 11017 has
  // family 17 and 11086 has family 86.
  P().Skills[17].Level = 1;
  P().Skills[86].Level = 1;
  P().PotentialStage = 0;
  struct Case {
    const char* name;
    uint16_t str;
    int32_t choice;  // 0 Str, 1 Con
    const char* question;
  };
  // The attribute is judged after the loss of a point: Str 16 would become 15 and miss the 16
  // required, while 17 becomes 16 and still meets it. With no skill lost, the question falls back
  // to the points returned.
  const Case cases[] = {
      {"Str falls below 16", 16, 0, "將會遺忘掉以下技能, 確定嗎? \r重擊\r連擊"},
      {"Str still meets 16", 17, 0, "將會退回能力點數1點, 確定嗎? "},
      {"Con needs nothing of these", 16, 1, "將會退回能力點數1點, 確定嗎? "},
  };
  // One item serves all passes, because the questions are read but not confirmed.
  Put(10, kForget, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P().Stat28 = c.str;
    P().Stat29 = 5;
    Use(10);
    boxes_.Ask.Shown.clear();
    ForgetChosen(c.choice);
    ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
    EXPECT_EQ(boxes_.Ask.Shown[0], B(c.question));
  }
}

// The map click that follows a target item: the slot it was used from while
// that slot still holds an item of its code, else the first that does.
TEST_F(UseRulesTest, TheTargetItemWaitedForIsFoundByItsCode) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, uint16_t>> bag;
    int32_t usedFrom;  // 0: no target item was used
    int32_t emptied;   // a slot emptied after the use
    uint8_t expected;
  };
  // Slot 5 in the second row holds a different id from the one used, which shows that the search
  // goes by code and not by id; slot 3 is passed over for its code 2. In the last row a target
  // item is present, yet with no use pending the answer is 0.
  const Case cases[] = {
      {"the slot used from", {{5, kTargetB}, {9, kTargetA}}, 9, 0, 9},
      {"its item gone, the first of the code", {{3, kTargetC}, {5, kTargetB}, {9, kTargetA}}, 9, 9, 5},
      {"code 2 passes over code 1", {{3, kTargetA}, {6, kTargetC}}, 6, 0, 6},
      {"none of the code left", {{3, kTargetC}, {9, kTargetA}}, 9, 9, 0},
      {"nothing was used", {{3, kTargetA}, {4, kPlain}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t s = 1; s <= 50; ++s) P().Bag[static_cast<size_t>(s)] = {};
    // The pending use is kept in Things and outlives the bag's content, so a case would inherit it
    // from the one before.
    I().Things.TargetCode = 0;
    I().Things.UseSlot = 0;
    for (const auto& [slot, id] : c.bag) Put(slot, id, 1);
    if (c.usedFrom != 0) {
      // Checks that the item really is a target item before using it; otherwise no code would be
      // pending and the row would test nothing.
      ASSERT_EQ(Decide(c.usedFrom).Act, TUseAct::TargetCursor);
      Use(c.usedFrom);
    }
    // Emptied after the use, so the code can no longer be read from the slot and must have been
    // kept when the item was used.
    if (c.emptied != 0) P().Bag[static_cast<size_t>(c.emptied)] = {};
    EXPECT_EQ(base::Service<seams::Items>().TakePendingTargetSlot(), c.expected);
    // The pending slot is given up by the call, also when no item was found, so a second map click
    // cannot use it again.
    EXPECT_EQ(I().Things.UseSlot, 0);
  }
}

TEST_F(UseRulesTest, WindowsOfOtherOwnersAreReachedThroughTheirSeams) {
  Put(4, kPurse, 1);
  Use(4);
  P().FightState = 1;
  Put(5, kPlain, 2);
  // Shown on purpose before the use, so the 0 checked at the end can only come from the use in the
  // fight.
  W().Visible = 1;
  Use(5);
  EXPECT_EQ(owners_.Calls, (std::vector<std::string>{"purse 4", "fight 5"}));
  EXPECT_EQ(W().Visible, 0);
}

// The windows that hold a bag item without a busy state mark the role
// window's cell: a placed or ridden vehicle, the magnet's pending pull, the
// express under way. Such an item is not dropped, moved or recycled.
TEST_F(UseRulesTest, TheRoleWindowsMarksKeepTheItemWhereItIs) {
  struct Case {
    const char* Name;
    // A pointer to member lets each row name the mark it sets, so one loop covers different fields
    // of the cell.
    uint8_t TNB_EquipImage::*Mark;
    uint8_t Value;
    const char* Notice;
  } cases[] = {
      {"a placed vehicle", &TNB_EquipImage::VehicleMark, 1, "交通工具使用中，無法執行這個動作"},
      {"a ridden vehicle", &TNB_EquipImage::VehicleMark, 2, "交通工具使用中，無法執行這個動作"},
      {"the magnet's pull", &TNB_EquipImage::SelectMark, 1, "物品鎖定中,無法執行操作"},
      {"the express under way", &TNB_EquipImage::SelectMark, 2, "物品鎖定中,無法執行操作"},
      {"an item flag", &TNB_EquipImage::ItemFlagMark, 1, "物品鎖定中,無法執行操作"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().Level = 20;
    Put(1, kUseRulesBike, 1);
    W().Slot(1).*c.Mark = c.Value;
    // The two kinds of mark differ here: a cell with a vehicle mark still counts as usable, while
    // the select and item flag marks make it unusable. Dropping is refused for both.
    const bool usable = c.Mark == &TNB_EquipImage::VehicleMark;
    EXPECT_EQ(I().Things.IsBagSlotUsable(1), usable);
    Sent().clear();
    // Emptied along with the sent requests, so what is read after the drop stems from the drop
    // alone.
    rec_.Notices.clear();
    I().Things.DropItem(1, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastNotice(), B(c.Notice));
    // The next pass uses the same window cell, and a mark left on it would answer in place of the
    // one under test.
    W().Slot(1).*c.Mark = 0;
    P().Bag[1] = {};
    I().BagGrid.Clear();
  }
}

}  // namespace
}  // namespace items::test
