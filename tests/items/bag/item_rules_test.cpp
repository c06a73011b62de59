// The use, drop, recycle and move rules: the first rule that applies refuses
// with its notice and nothing is sent; otherwise the request's body.
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/thing_ops.h"
#include "net/message_groups.h"
#include "platform/system/log.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/events_films.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "seams/trade.h"

#include "items_fixture.h"

namespace items::test {
namespace {

std::string Body(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

enum : uint16_t {
  kForageBone = 34017,  // sends a partner foraging
  kPliers = 34152,      // opens the pliers window, mode 1
  kFloorTile = 39308,   // type 152: a house's floor piece
  kWallPaper = 39309,   // type 153: a house's wall piece
};

class ItemRulesTest : public ItemsTest {
 public:
  TThingManage& M() { return I().Things; }
  // The one notice shown and nothing sent.
  void ExpectRefused(const char* text, int32_t ms, const std::string& what) {
    EXPECT_TRUE(Sent().empty()) << what;
    ASSERT_EQ(rec_.Notices.size(), 1u) << what;
    EXPECT_EQ(rec_.Notices[0].Text, B(text)) << what;
    EXPECT_EQ(rec_.Notices[0].Ms, ms) << what;
  }
  void Reset() {
    Sent().clear();
    rec_.Notices.clear();
    boxes_.Ask.Shown.clear();
  }
};

TEST_F(ItemRulesTest, UseSendsTheFieldsOrRefusesFirst) {
  Put(1, kEffect64, 1);
  Put(2, kPotion, 5);
  Put(3, kGold100, 1);
  M().UseItem(1, 1, 0, 0, false);
  ExpectRefused("此物品不得對玩家使用", 2000, "effect word 64 on the player");
  Reset();
  M().UseItem(2, 1, 0, 0, false);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 15, 2, 1, 0, 0}));
  Reset();
  M().UseItem(2, 1, 0, 0, true);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 82, 2, 1, 0, 0}));
  struct Gold {
    int32_t Carried;
    bool Sent;
  } golds[] = {{9999899, true}, {9999900, false}};
  for (const Gold& g : golds) {
    Reset();
    P().Gold = g.Carried;
    M().UseItem(3, 1, 0, 0, false);
    if (g.Sent) {
      EXPECT_EQ(Sent().size(), 1u) << g.Carried;
    } else {
      ExpectRefused("身上金幣數量已達上限", 1200, "gold above the limit");
    }
  }
}

// A firework is not let off while the player's last one is still in the air.
TEST_F(ItemRulesTest, AFireworkWaitsForThePlayersLastOne) {
  Put(1, kFirework, 2);
  P().FireworkInUse = true;
  M().UseItem(1, 1, 0, 0, false);
  ExpectRefused("煙火使用中", 1200, "a firework in the air");
  Reset();
  P().FireworkInUse = false;
  M().UseItem(1, 1, 0, 0, false);
  EXPECT_EQ(Sent().size(), 1u);
}

// The photo book used from anywhere but the grid (a hot key, a count):
// outside a fight the role window and the main screen give way to it; in a
// fight a notice, nothing opened.
TEST_F(ItemRulesTest, ThePhotoBookOpensOutsideAFight) {
  struct Windows final : seams::EventsFilms, seams::Hud, seams::RoleWindow {
    void UsePhotoBook() override { log.push_back("book"); }
    void ShowMainHud(uint8_t state) override { log.push_back("hud " + std::to_string(state)); }
    void HideRoleWindow() override { log.push_back("role hidden"); }
    std::vector<std::string> log;
  } windows;
  base::ScopedService<seams::EventsFilms> events{windows};
  base::ScopedService<seams::Hud> hud{windows};
  base::ScopedService<seams::RoleWindow> role{windows};
  Put(4, kPhotoBook, 1);
  M().UseItem(4, 1, 0, 0, true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(windows.log, (std::vector<std::string>{"role hidden", "hud 2", "book"}));
  windows.log.clear();
  P().FightState = 1;
  M().UseItem(4, 1, 0, 0, true);
  ExpectRefused("戰鬥中不得使用此物品", 2000, "the photo book in a fight");
  EXPECT_TRUE(windows.log.empty());
}

// The tools used from anywhere but the grid (a hot key, a count, an extra
// bag) open their windows on the slot; nothing is sent.
TEST_F(ItemRulesTest, TheToolItemsOpenTheirWindowsOnTheSlot) {
  struct Tools final : seams::CraftingTools {
    void StartForageWith(uint8_t slot) override { log.push_back("forage " + std::to_string(slot)); }
    void OpenPlierWith(uint8_t slot, uint8_t kind) override {
      log.push_back("pliers " + std::to_string(slot) + " " + std::to_string(kind));
    }
    std::vector<std::string> log;
  } tools;
  base::ScopedService<seams::CraftingTools> scope{tools};
  AddItems(
      {{.Id = kForageBone, .NameUtf8 = "狗骨頭", .Picture = 503}, {.Id = kPliers, .NameUtf8 = "鉗子", .Picture = 503}});
  struct Case {
    uint16_t Id;
    int32_t Slot;
    const char* Opened;
  } cases[] = {{kForageBone, 7, "forage 7"}, {kPliers, 9, "pliers 9 1"}};
  for (const Case& c : cases) {
    Reset();
    tools.log.clear();
    Put(c.Slot, c.Id, 1);
    M().UseItem(c.Slot, 1, 0, 0, true);
    EXPECT_TRUE(Sent().empty()) << c.Opened;
    EXPECT_EQ(tools.log, std::vector<std::string>{c.Opened});
  }
}

// The partner rules of a use: the partner's NPC id, its kind and its
// fatigue decide; the target byte is the partner's row.
TEST_F(ItemRulesTest, UseOnAPartnerRefusesTaskPartnersAndRestedOnes) {
  auto& f = P().Followers[2];
  f = std::make_unique<actors::TFollowNpc>(-1, 0);
  f->Present = 1;
  f->PartnerNo = 5;
  f->Kind = 4;
  f->Name = B("小白");
  Put(1, kRestTea, 3);
  Put(2, kPotion, 5);
  Put(3, kSkillBook, 1);
  struct Case {
    const char* Name;
    uint16_t Slot;
    int32_t Target;  // partner number; 0 the player
    uint32_t NpcId;
    uint8_t PartnerKind, Fatigue;
    const char* Notice;  // nullptr: sent
    int32_t Ms;
  } cases[] = {
      {"fatigue item on the player", 1, 0, 12002, 1, 40, "此物品不得對玩家使用", 2000},
      {"not a special partner", 1, 5, 12003, 1, 40, "小白不適用這個物品", 2000},
      {"a rested special partner", 1, 5, 12002, 1, 0, "小白並不需要使用這個物品消除疲勞", 2000},
      {"a tired special partner", 1, 5, 12028, 1, 40, nullptr, 0},
      {"a task partner", 2, 5, 12002, 0, 40, "任務Npc無法使用該物品", 1200},
      {"an ordinary partner", 2, 5, 12002, 1, 0, nullptr, 0},
      {"a number no partner has goes to the player", 2, 6, 12002, 0, 0, nullptr, 0},
      // The question this notice begins is never asked: the notice alone.
      {"use-target code 3 on a partner", 3, 5, 12002, 1, 0, "將會遺忘掉以下技能, 確定嗎? ", 1200},
      {"use-target code 3 on the player", 3, 0, 12002, 1, 0, nullptr, 0},
  };
  std::vector<std::string> logged;
  platform::SetLogSink([&logged](platform::LogLevel, const std::string& line) { logged.push_back(line); });
  for (const Case& c : cases) {
    Reset();
    logged.clear();
    f->Id = static_cast<int32_t>(c.NpcId);
    f->PartnerKind = c.PartnerKind;
    P().PartnerClassStats = {};
    if (const uint8_t kind = gamedb::PartnerIndexOf(static_cast<uint16_t>(c.NpcId)))
      P().PartnerClassStats[kind][4] = c.Fatigue;
    M().UseItem(c.Slot, 1, c.Target, 0, false);
    if (c.Notice) {
      ExpectRefused(c.Notice, c.Ms, c.Name);
    } else {
      const uint8_t row = c.Target == 5 ? 2 : 0;
      ASSERT_EQ(Sent().size(), 1u) << c.Name;
      EXPECT_EQ(Sent()[0], Body({23, 15, static_cast<uint8_t>(c.Slot), 1, row, 0})) << c.Name;
    }
    // Only the notice that begins a question nobody asks is logged.
    EXPECT_EQ(logged.size(), c.Slot == 3 && c.Target == 5 ? 1u : 0u) << c.Name;
  }
  platform::SetLogSink({});
}

TEST_F(ItemRulesTest, DropRulesInOrder) {
  struct Case {
    const char* Name;
    std::function<void(ItemRulesTest&)> Setup;
    uint16_t Id;
    const char* Notice;  // nullptr: a question, or the drop itself
    int32_t Ms;
    const char* Question;
  } cases[] = {
      {"hot spring", [](ItemRulesTest& t) { t.P().InHotSpring = 1; }, kPotion, "維護溫泉的清潔，請勿亂丟東西", 2000,
       nullptr},
      {"busy", [](ItemRulesTest& t) { t.M().SlotMarks[1].Busy = 4; }, kPotion, "物品擺攤選取中，無法執行這個動作", 2000,
       nullptr},
      {"locked", [](ItemRulesTest& t) { t.M().SlotMarks[1].Locks[2] = 1; }, kPotion, "物品鎖定中,無法執行操作", 2000,
       nullptr},
      {"vehicle", [](ItemRulesTest& t) { t.M().SlotMarks[1].VehicleInUse = 1; }, kPotion,
       "交通工具使用中，無法執行這個動作", 2000, nullptr},
      {"ground full", [](ItemRulesTest& t) { t.I().Ground.Count = 246; }, kPotion, "地上物品己滿達上限,請稍後再丟",
       1500, nullptr},
      {"never dropped", nullptr, kNeverDrop, "此物品不可丟棄", 1500, nullptr},
      {"the pitched tent",
       [](ItemRulesTest& t) {
         t.P().CampPlace[2] = 1;
         t.P().CampPlace[3] = kTent;
       },
       kTent, "帳棚開啟中,無法丟棄", 1500, nullptr},
      {"level 9", [](ItemRulesTest& t) { t.P().Level = 9; }, kPotion, nullptr, 0,
       "玩家等級未滿10級！\r此物品丟棄即會消滅, 確定嗎? "},
      {"strengthened", [](ItemRulesTest& t) { t.P().Bag[1].ExtByteB = 2; }, kSword, nullptr, 0,
       "此物品丟棄即會消滅, 確定嗎? "},
      {"little online time", [](ItemRulesTest& t) { t.M().EnoughOnlineTime = false; }, kPotion, nullptr, 0,
       "玩家上線時間不足！\r此物品丟棄即會消滅, 確定嗎? "},
      {"vanishes", nullptr, kVanish, nullptr, 0, "此物品丟棄即會消滅, 確定嗎? "},
      {"245 on the ground", [](ItemRulesTest& t) { t.I().Ground.Count = 245; }, kPotion, nullptr, 0, nullptr},
  };
  // The utensil-stall purchase window is refreshed with a drop sent at once.
  struct DropBuyWindow final : seams::Trade {
    void RefreshUtensilBuyWindow() override { ++Refreshed; }
    int Refreshed = 0;
  } buy;
  base::ScopedService<seams::Trade> tradeScope{buy};
  for (const Case& c : cases) {
    buy.Refreshed = 0;
    Reset();
    P().InHotSpring = 0;
    P().Level = 20;
    P().CampPlace = {};
    M().SlotMarks = {};
    M().EnoughOnlineTime = true;
    M().PendingDrops = {};
    I().Ground.Count = 0;
    ThingClear(P().Bag[1]);
    I().BagGrid.Clear();
    Put(1, c.Id, c.Id == kPotion ? 20 : 1);
    if (c.Setup) c.Setup(*this);
    const int32_t count = c.Id == kPotion ? 10 : 1;
    M().DropItem(1, count);
    if (c.Notice) {
      ExpectRefused(c.Notice, c.Ms, c.Name);
    } else if (c.Question) {
      EXPECT_TRUE(Sent().empty()) << c.Name;
      EXPECT_EQ(boxes_.Ask.Shown, std::vector<std::string>{B(c.Question)}) << c.Name;
    } else {
      ASSERT_EQ(Sent().size(), 1u) << c.Name;
      EXPECT_EQ(Sent()[0], Body({23, 3, 1, 10})) << c.Name;
      EXPECT_EQ(M().PendingDrops[0].ItemId, kPotion) << c.Name;
    }
    EXPECT_EQ(buy.Refreshed, !c.Notice && !c.Question ? 1 : 0) << c.Name;
  }
}

// On the own house floor a piece is placed, not dropped: the request takes
// the slot, cell and turn the drop left in the utensil manager.
TEST_F(ItemRulesTest, AHouseFloorTakesItsPiecesAsPlacements) {
  struct Pending final : seams::HousingUtensils {
    UtensilRequest PendingUtensilRequest() override {
      UtensilRequest r;
      r.Target = 0x0104;
      r.CellX = 32;
      r.CellY = 22;
      r.CellZ = 1;
      r.Turn = 1;
      return r;
    }
  } pending;
  base::ScopedService<seams::HousingUtensils> scope{pending};
  AddItems({{.Id = kFloorTile, .NameUtf8 = "地板", .Picture = 503, .Type = 152, .Class = 30},
            {.Id = kWallPaper, .NameUtf8 = "壁紙", .Picture = 503, .Type = 153, .Class = 30}});
  struct Case {
    uint16_t Id;
    std::string Sent;  // empty: nothing
  } cases[] = {
      {kFloorTile, Body({62, 10, 4})},
      {kWallPaper, Body({62, 11, 4})},
      {kFurniture, Body({62, 1, 4, 32, 0, 0, 0, 22, 0, 0, 0, 1, 0, 0, 0, 1})},
      {kRecycler, ""},  // furniture not made: its making code is no placement
  };
  P().SceneNo = 63600;
  for (const Case& c : cases) {
    Reset();
    ThingClear(P().Bag[4]);
    I().BagGrid.Clear();
    Put(4, c.Id, 1);
    M().DropItem(4, 1);
    EXPECT_TRUE(rec_.Notices.empty()) << c.Id;
    EXPECT_EQ(Sent(), c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent}) << c.Id;
  }
}

TEST_F(ItemRulesTest, ConfirmDropChecksTheRememberedItem) {
  P().Level = 5;
  Put(4, kPotion, 8);
  M().DropItem(4, 3);
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  boxes_.Ask.OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 3, 4, 3}));
  Reset();
  M().DropItem(4, 3);
  ThingClear(P().Bag[4]);
  Put(4, kGold100, 8);  // the slot changed while the question was open
  boxes_.Ask.OkClick();
  EXPECT_TRUE(Sent().empty());
  Reset();
  ThingClear(P().Bag[4]);
  Put(4, kPotion, 8);
  M().AskRecycleItem(4, 2);
  EXPECT_EQ(boxes_.Ask.Shown, std::vector<std::string>{B("將物品丟至回收桶即會消滅, 確定嗎? ")});
  boxes_.Ask.OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 124, 4, 2}));
  M().AskRecycleItem(4, 2);
  boxes_.Ask.CancelClick();
  EXPECT_EQ(Sent().size(), 1u);
  // The tent standing in the scene goes to no recycle bin either.
  Reset();
  ThingClear(P().Bag[4]);
  Put(4, kTent, 1);
  P().CampPlace[2] = 1;
  P().CampPlace[3] = kTent;
  M().AskRecycleItem(4, 1);
  ExpectRefused("帳棚開啟中,無法丟棄", 1500, "recycle");
}

TEST_F(ItemRulesTest, MoveTriesTheNeighboursInTheirOrder) {
  // The utensil-stall purchase window is refreshed with every move sent.
  struct BuyWindow final : seams::Trade {
    void RefreshUtensilBuyWindow() override { ++Refreshed; }
    int Refreshed = 0;
  } buy;
  base::ScopedService<seams::Trade> tradeScope{buy};
  Put(7, kPotion, 5);
  Put(13, kPotion, 47);  // room for 3
  M().MoveBagItem(7, 5, false, 13);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(buy.Refreshed, 0);
  // Upper left (7) is the source itself and fits; take it away to see the next.
  M().MoveBagItem(7, 5, true, 13);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 10, 7, 5, 7}));
  EXPECT_EQ(buy.Refreshed, 1);
  Reset();
  Put(8, kSword, 1);
  Put(9, kSword, 1);
  ThingClear(P().Bag[7]);
  I().Grid().TakeItem(7, 5);
  Put(12, kPotion, 5);
  Put(7, kSword, 1);
  M().MoveBagItem(12, 5, true, 13);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 10, 12, 5, 12}));  // left of 13: the source's own cell
  Reset();
  M().MoveBagItem(12, 5, false, 14);
  EXPECT_EQ(Sent()[0], Body({23, 10, 12, 5, 14}));
}

// Silver coins dropped on a purse go into it (23/140 action 1): the purse's
// cell, the coins' cell and the count in two bytes; they sent one.
TEST_F(ItemRulesTest, CoinsDroppedOnAPurseGoInWithATwoByteCount) {
  constexpr uint16_t kSilver = 30000, kPurse = 34232;
  Put(7, kSilver, 300);
  Put(13, kPurse, 1);
  M().MoveBagItem(7, 300, false, 13);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 140, 1, 13, 7, 300 & 0xFF, 300 >> 8}));
}

}  // namespace
}  // namespace items::test
