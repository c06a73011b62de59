// The automatic-play supply tick over a small item table and recording fakes
// of the player's record, the bag and the sender.
#include "shell/auto_supply.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/service.h"
#include "gamedb/item_table.h"
#include "gamedb/table_format.h"
#include "net/messages/item_messages.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "seams/items.h"
#include "seams/player.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

using Log = std::vector<std::string>;
using testkit::TableRow;
namespace Off = gamedb::ItemOffset;

constexpr uint16_t kWidth = 406, kHeight = 407;
constexpr uint16_t kHpSmall = 101, kHpLarge = 102, kSpDrink = 103, kHpClass24 = 104, kHpBottle = 105, kJunk = 106,
                   kSword = 107;

// Effect values are stored with 100 added.
TableRow Item(uint16_t id, uint16_t effect = 0, int32_t value = 0) {
  return TableRow(gamedb::kItemFormat)
      .Set(Off::Id, id)
      .Set(kWidth, 1)
      .Set(kHeight, 1)
      .Set(Off::EffectKind2, effect)
      .Set(Off::EffectValue2, value);
}

struct FakePlayer : seams::LocalPlayer {
  explicit FakePlayer(Log& log) : log_(log) {}
  uint8_t FightState() override { return fight; }
  AutoPlaySettings AutoPlay() override { return settings; }
  AutoPlayState AutoPlayFlags() override { return state; }
  void SetAutoPlayFlags(const AutoPlayState& s) override { state = s; }
  void StopAutoPlay() override { log_.push_back("StopAutoPlay"); }
  int32_t GetAttr(int32_t attr) override { return attr == 205 ? 1000 : 400; }
  int32_t PartnerAttr(int32_t attr) override { return attr == 205 ? 500 : 200; }
  Vitals PlayerVitals() override { return self; }
  std::optional<Vitals> PartnerVitals() override { return partner; }
  uint8_t CurrentPartnerSlot() override { return 3; }
  WornItem WornAt(bool ofPartner, int position) override {
    const auto& worn = ofPartner ? partnerWorn : playerWorn;
    const auto found = worn.find(position);
    return found == worn.end() ? WornItem{} : found->second;
  }
  uint8_t fight = 0;
  AutoPlaySettings settings;
  AutoPlayState state;
  Vitals self{1000, 400, 1000, 400};
  std::optional<Vitals> partner;
  std::map<int, WornItem> playerWorn, partnerWorn;
  Log& log_;
};

struct FakeBag : seams::Items {
  explicit FakeBag(Log& log) : log_(log) {}
  BagEntry BagAt(int slot) override {
    const auto found = bag.find(slot);
    return found == bag.end() ? BagEntry{} : found->second;
  }
  bool BagSlotBusy(int slot) override { return slot == busySlot; }
  bool BagSlotUsable(int) override { return true; }
  void UseItem(int slot, uint8_t target) override {
    log_.push_back("Use " + std::to_string(slot) + " on " + std::to_string(target));
  }
  void DropItem(int slot, int count) override {
    log_.push_back("Drop " + std::to_string(slot) + " x" + std::to_string(count));
  }
  // A bag with FreeCells cells to spare, handed out from cell 40 on.
  struct Layout : BagLayout {
    explicit Layout(int free) : free_(free) {}
    int FindFreeCell(uint16_t) override { return taken_ < free_ ? 40 + taken_ : 0; }
    void MarkUsed(int, uint16_t) override { ++taken_; }
    int free_, taken_ = 0;
  };
  std::unique_ptr<BagLayout> CopyBagLayout() override { return std::make_unique<Layout>(freeCells); }
  void Unequip(bool partner, int position, int cell) override {
    log_.push_back(std::string(partner ? "Partner" : "Player") + " off " + std::to_string(position) + " to " +
                   std::to_string(cell));
  }
  std::map<int, BagEntry> bag;
  int busySlot = 0, freeCells = 50;
  Log& log_;
};

struct RecordingSink : net::OutgoingSink {
  explicit RecordingSink(Log& log) : log_(log) {}
  void NB_AddSedQueue(std::string body) override {
    log_.push_back("Send " + std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1])));
  }
  Log& log_;
};

class AutoSupplyTest : public ::testing::Test {
 protected:
  AutoSupplyTest() {
    roots.Write(
        "Data\\Item.Dat",
        testkit::TableFile(gamedb::kItemFormat,
                           {Item(kHpSmall, 25, 150), Item(kHpLarge, 25, 400), Item(kSpDrink, 26, 180),
                            Item(kHpClass24, 25, 120).Set(Off::Class, 24),
                            Item(kHpBottle).Set(Off::Type, 154).Set(Off::EffectKind1, 25), Item(kJunk), Item(kSword)}));
    items.LoadFromFile(roots.Files());
    protocol.SetOutgoingSink(&sink);
    net::RegisterItemMessages(protocol);
    net::SetFConnect(&protocol);
    net::ServerChosen = true;
    player.settings.Switch[3] = 1;
    player.settings.PlayerHpPercent = player.settings.PlayerSpPercent = 50;
    player.settings.PartnerHpPercent = player.settings.PartnerSpPercent = 50;
    player.state.Applied = true;
  }
  ~AutoSupplyTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  void Tick() { AutoSupplyTick(items); }

  Log log;
  testkit::TempRoots roots;
  platform::TestClock clock{45000};
  platform::ScopedClock useClock{clock};
  gamedb::TFItem items;
  FakePlayer player{log};
  FakeBag bag{log};
  RecordingSink sink{log};
  net::TFConnect protocol;
  base::ScopedService<seams::LocalPlayer> s1{player};
  base::ScopedService<seams::Items> s2{bag};
};

TEST_F(AutoSupplyTest, WhoIsServedAndWithWhat) {
  struct Case {
    const char* name;
    int32_t hp, sp, maxHp;
    std::optional<seams::LocalPlayer::Vitals> partner;
    std::map<int, seams::Items::BagEntry> bag;
    bool weakestFirst = false;
    Log expected;
  };
  using V = seams::LocalPlayer::Vitals;
  const std::map<int, seams::Items::BagEntry> supplies = {
      {2, {kHpLarge, 3}}, {5, {kHpSmall, 1}}, {7, {kSpDrink, 2}}, {9, {kHpSmall, 4}}};
  const Case cases[] = {
      {"both below: only the player", 300, 400, 1000, V{100, 200, 500, 200}, supplies, false, {"Use 2 on 0"}},
      {"exactly at the threshold: nobody", 500, 200, 1000, V{250, 100, 500, 200}, supplies, false, {}},
      {"the partner alone", 1000, 400, 1000, V{249, 200, 500, 200}, supplies, false, {"Use 2 on 3"}},
      {"the weakest supply first", 300, 400, 1000, std::nullopt, supplies, true, {"Use 5 on 0"}},
      {"SP when no HP is needed", 1000, 199, 1000, std::nullopt, supplies, false, {"Use 7 on 0"}},
      {"class 24 and empty slots never serve",
       300,
       400,
       1000,
       std::nullopt,
       {{1, {kHpClass24, 5}}, {3, {kHpSmall, 0}}, {4, {kHpLarge, 2}}},
       false,
       {"Use 4 on 0"}},
      {"a bottle serves, after every effect item",
       300,
       400,
       1000,
       std::nullopt,
       {{1, {kHpBottle, 1}}, {6, {kHpLarge, 1}}},
       true,
       {"Use 6 on 0"}},
      {"a bottle alone serves", 300, 400, 1000, std::nullopt, {{1, {kHpBottle, 1}}}, true, {"Use 1 on 0"}},
      {"at its own maximum: not served", 300, 400, 300, std::nullopt, supplies, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    player.self = {c.hp, c.sp, c.maxHp, 400};
    player.partner = c.partner;
    player.settings.Switch[7] = c.weakestFirst;
    player.state.SupplyPending = false;
    bag.bag = c.bag;
    Tick();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(player.state.SupplyPending, !c.expected.empty());
  }
}

TEST_F(AutoSupplyTest, OneItemUsePerNeedUntilAFightClearsThePending) {
  bag.bag = {{2, {kHpLarge, 3}}};
  player.self.Hp = 100;
  Tick();
  Tick();
  EXPECT_EQ(log, Log{"Use 2 on 0"});
  player.fight = 1;
  Tick();
  EXPECT_FALSE(player.state.SupplyPending);
  player.fight = 0;
  Tick();
  EXPECT_EQ(log, (Log{"Use 2 on 0", "Use 2 on 0"}));
}

TEST_F(AutoSupplyTest, MissingSuppliesStopOnceAndNotAgainFor3Seconds) {
  player.settings.Switch[4] = 1;
  bag.bag = {{2, {kSpDrink, 1}}, {3, {kHpLarge, 1}}};
  bag.busySlot = 3;  // the only HP item is busy
  player.self.Hp = 100;
  Tick();
  EXPECT_EQ(log, (Log{"StopAutoPlay", "Send 23/81"}));
  EXPECT_TRUE(player.state.Stopped);
  log.clear();
  clock.Advance(2999);
  Tick();
  EXPECT_TRUE(log.empty());
  clock.Advance(1);
  Tick();  // the stop is forgotten at the end of this tick
  EXPECT_FALSE(player.state.Stopped);
  Tick();
  EXPECT_EQ(log, (Log{"StopAutoPlay", "Send 23/81"}));
}

TEST_F(AutoSupplyTest, StopLimits) {
  player.settings.Switch[5] = 1;
  player.settings.FightLimit = 10;
  player.settings.FightCount = 9;
  Tick();
  EXPECT_TRUE(log.empty());
  player.settings.FightCount = 10;
  Tick();
  EXPECT_EQ(log, (Log{"StopAutoPlay"}));
  Tick();
  EXPECT_EQ(log.size(), 1u);
  player.state.Applied = false;  // nothing runs before the settings are confirmed
  player.state.Stopped = false;
  Tick();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AutoSupplyTest, WornOutEquipmentComesOffUntilTheBagIsFull) {
  player.settings.Switch[9] = 1;
  player.playerWorn = {{1, {kSword, 200}}, {2, {kSword, 199}}, {4, {kSword, 250}}};
  player.partnerWorn = {{2, {kSword, 230}}, {3, {kSword, 255}}, {5, {kSword, 201}}};
  bag.freeCells = 3;
  Tick();
  // Position 1 the player's, 2 the partner's, 3 the partner's; position 4
  // finds no cell, which ends the step for 4 and 5.
  EXPECT_EQ(log, (Log{"Player off 1 to 40", "Partner off 2 to 41", "Partner off 3 to 42"}));
  EXPECT_TRUE(player.state.EquipRunning);
  EXPECT_TRUE(player.state.EquipDone);
  log.clear();
  Tick();
  EXPECT_TRUE(log.empty());  // once per confirmation of the settings
}

TEST_F(AutoSupplyTest, ListedItemsGoOnTheSecondFrameAndNeverServe) {
  player.settings.Switch[10] = 1;
  player.settings.DiscardIds = {kJunk, 0, kHpSmall, 0, 0};
  bag.bag = {{1, {kJunk, 7}}, {4, {kJunk, 2}}, {6, {kHpSmall, 3}}, {8, {kHpLarge, 1}}};
  bag.busySlot = 4;
  player.self.Hp = 100;
  player.state.DiscardState = 1;
  Tick();
  EXPECT_EQ(log, Log{"Use 8 on 0"});  // the listed HP item is passed over
  EXPECT_EQ(player.state.DiscardState, 2);
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"Drop 1 x7", "Drop 6 x3"}));
  EXPECT_EQ(player.state.DiscardState, 0);
}

}  // namespace
}  // namespace shell
