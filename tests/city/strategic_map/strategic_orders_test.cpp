// The siege-war orders of the strategic map over a loaded own city: every
// refusal in its order with its notice, the march requests byte-exact, the
// defence question, the NPC-base attack and the cancels.
#include <gtest/gtest.h>

#include <memory>

#include "city/city_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city_fixture.h"
#include "net/field_codec.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "testkit/talk_boxes.h"

namespace city {
namespace {

constexpr uint32_t kStrategicOrdersOther = 7100, kFriend = 7200;

struct StrategicOrdersShell : seams::RoadShell {
  uint16_t Server = 101;
  net::LoginGate KeptLoginGate() override { return {Server, 0, ""}; }
};

struct Organisation : seams::Guild {
  std::string Name = "org";
  std::vector<uint32_t> Members{kOwnId, kFriend};
  OrgRoster Roster() override { return {.Name = Name}; }
  int32_t MemberSlotOf(uint32_t id) override {
    for (size_t i = 0; i < Members.size(); ++i)
      if (Members[i] == id) return static_cast<int32_t>(i) + 1;
    return -1;
  }
};

class StrategicOrders : public ::testing::Test, public CityFixture {
 protected:
  StrategicOrders() {
    SetStructManage(&m);
    m.LevelTwo = 1;
    village.Send = [this](const std::string& body) { sent.push_back(body); };
    // The bare requests as their senders write them (no extra byte).
    village.SendBare = [this](uint8_t sub, int32_t) { sent.push_back(net::BodyWriter(90, sub).Take()); };
    map = std::make_unique<TVillageStrategicMap>(village, nullptr);
    map->BattleTokenCheck = [this] { return token; };
    map->ShowSendMenu = [this] { ++menuShown; };
    map->HideSendMenu = [this] { ++menuHidden; };
    map->SendMenuShown = [] { return true; };
    City(3, kOwnId, 2, 2);
    City(9, kOwnId, 4, 4);
    City(5, kStrategicOrdersOther, 10, 10);
    City(6, kFriend, 12, 12);
  }
  ~StrategicOrders() override { SetStructManage(nullptr); }
  void City(uint16_t number, uint32_t owner, uint8_t x, uint8_t y) {
    TWorldVillageManage::City& c = village.Cities[number];
    c.Owner = owner, c.X = x, c.Y = y, c.Name = "c" + std::to_string(number);
    map->PlaceCity(number);
  }
  // Three soldiers of two kinds chosen in the window; an emptied row counts 0.
  void ChooseThree(uint8_t inPerson) {
    TVillageStrategicMap::TSoldierChoice& c = map->SendChoice;
    c.InPerson = inPerson;
    c.Entries[0] = {.Selected = true, .Kind = 137, .Count = 2};
    c.Entries[1] = {.Selected = true, .Kind = 141, .Count = 0};
    c.Entries[3] = {.Selected = true, .Kind = 143, .Count = 1};
    c.TotalSoldiers = 3;
  }
  void Occupy(uint8_t slot, uint16_t target, bool base, uint8_t kind = 28) {
    TVillageStrategicMap::TArmySlot& s = map->Slots[slot];
    s.InUse = 1, s.Target = target, s.TargetIsBase = base ? 1 : 0, s.Kind = kind, s.Troops = 1;
  }
  std::pair<std::string, int32_t> Only(const char* utf8, int32_t ms) { return {B5(utf8), ms}; }

  StrategicOrdersShell shell;
  Organisation organisation;
  base::ScopedService<seams::RoadShell> shellScope{shell};
  base::ScopedService<seams::Guild> guildScope{organisation};
  testkit::TalkBoxes boxes;
  TWorldVillageManage village;
  std::unique_ptr<TVillageStrategicMap> map;
  bool token = true;
  int menuShown = 0, menuHidden = 0;
};

TEST_F(StrategicOrders, EachRefusalShowsItsNoticeInItsOrderAndSendsNothing) {
  struct Case {
    const char* What;
    std::function<void()> Set;
    std::function<void()> Order;
    const char* Notice;
    int32_t Ms;
  };
  TVillageStrategicMap& s = *map;
  const auto attack = [&] { s.SelectedCity = 5, s.OrderOnCity(1, 1); };
  const auto defend = [&] { s.SelectedCity = 6, s.OrderOnCity(2, 1); };
  const auto full = [&] { Occupy(1, 7, false), Occupy(2, 7, false), Occupy(3, 7, false); };
  const std::vector<Case> cases{
      // All three slots taken and off line 1: the slot check comes first.
      {"attack, slots full, off line 1", [&] { full(), shell.Server = 102; }, attack, "進攻排程已滿，無法再度攻擊",
       2000},
      {"defence, slots full", full, defend, "請先取消目前的攻擊行動", 2000},
      {"off line 1", [&] { shell.Server = 102; }, attack, "請至分流一進行攻城戰活動", 1000},
      {"out of the city scenes", [&] { player_.Player().SceneNo = 100; }, attack, "不在城戰場景", 1000},
      {"fortress below level two, no token", [&] { m.LevelTwo = 0, token = false; }, attack, "你的要塞等級尚未到二級",
       1500},
      {"in person without a token", [&] { token = false; }, [&] { ChooseThree(1), attack(); },
       "玩家身上沒有出戰令牌，無法親自出征", 1000},
      {"in person while marching in person", [&] { Occupy(2, 7, false, 26); }, [&] { ChooseThree(1), attack(); },
       "你正前往攻擊城市中，無法再攻擊其他目標", 1000},
      {"three and the player need 800", [&] { m.Food = 799; }, [&] { ChooseThree(1), attack(); },
       "糧食不足,請減少出擊士兵數目", 2000},
      {"three alone need 600", [&] { m.Food = 599; }, [&] { ChooseThree(0), attack(); }, "糧食不足,請減少出擊士兵數目",
       2000},
      {"marching troops hold their food", [&] { Occupy(2, 7, false), m.Food = 799; }, [&] { ChooseThree(0), attack(); },
       "糧食不足,請減少出擊士兵數目", 2000},
      {"no soldier chosen", [] {}, [&] { s.SendChoice.TotalSoldiers = 0, attack(); }, "未指派出擊兵數", 1000},
      {"defence of another organisation", [] {}, [&] { s.SelectedCity = 5, s.OrderOnCity(2, 0); },
       "不能防守不同組織的城市", 2000},
      {"defence button on another organisation", [] {}, [&] { s.SelectedCity = 5, s.OnCityOrderButton(2); },
       "不能防守不同組織的城市", 2000},
      {"visit of a destroyed base", [&] { village.Bases[4][TWorldVillageManage::kBaseDestroyed] = 1; },
       [&] { s.VisitNpcBase(4); }, "該目標已被摧毀", 1000},
      {"base attack, slots full", full, [&] { s.SelectedBase = 2, s.AttackNpcBase(1); }, "進攻排程已滿，無法再度攻擊",
       2000},
      {"cancel off line 1", [&] { shell.Server = 2; }, [&] { s.AskCancelCityAttacks(); }, "請至分流一進行攻城戰活動",
       1000},
  };
  for (const Case& c : cases) {
    map->Slots = {};
    map->SendChoice = {};
    shell.Server = 101, player_.Player().SceneNo = kCityScene, m.LevelTwo = 1, m.Food = 1000, token = true;
    TakeNotices();
    c.Set();
    c.Order();
    EXPECT_EQ(TakeNotices(), (std::vector{Only(c.Notice, c.Ms)})) << c.What;
    EXPECT_TRUE(sent.empty()) << c.What;
    sent.clear();
  }
}

TEST_F(StrategicOrders, AMarchGoesOutByteExact) {
  // Three soldiers and the player on city 5, from the lowest own city; the
  // emptied row sends no entry.
  ChooseThree(1);
  m.Food = 800;
  map->SelectedCity = 5;
  map->OrderOnCity(1, 1);
  const std::string entries = net::BodyWriter().U16(137).U8(2).U16(143).U8(1).Take();
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 4).U16(3).U16(5).U8(9).U8(1).U8(3).U8(2).Bytes(entries).Take()}));
  EXPECT_EQ(map->Slots[1].Figure.Action, 12);
  EXPECT_EQ(map->OwnCity, 3);
  EXPECT_EQ(menuHidden, 1);
  EXPECT_TRUE(TakeNotices().empty());
  sent.clear();
  // A soldiers-only order is not stopped by a march in person; it takes the next slot.
  Occupy(1, 5, false, 9);
  map->SendChoice.InPerson = 0;
  m.Food = 1000;
  map->OrderOnCity(1, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 8), net::BodyWriter(90, 4).U16(3).U16(5).U8(28).U8(2).Take());
  sent.clear();
  // The visit asks for the owner's city.
  map->OnCityOrderButton(3);
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 32).U32(kStrategicOrdersOther).Take()}));
}

TEST_F(StrategicOrders, ADefenceWithoutOrganisationAsksAndSkipsTheFortressAndTokenChecks) {
  organisation.Name.clear();
  m.LevelTwo = 0, token = false;
  map->SelectedCity = 5;
  map->OrderOnCity(2, 0);
  EXPECT_EQ(boxes.Ask.Text(), B5("是否確定防守對方城市?"));
  EXPECT_EQ(menuHidden, 1);
  boxes.Ask.CancelClick();
  EXPECT_EQ(menuShown, 1) << "Cancel shows the send-soldier window again";
  EXPECT_TRUE(sent.empty());
  map->OrderOnCity(2, 0);
  boxes.Ask.OkClick();
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 4).U16(3).U16(5).U8(26).U8(1).U8(0).U8(0).Take()}));
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(StrategicOrders, TheBaseAttackLeavesFromTheHighestOwnCityWithoutAToken) {
  token = false;
  map->SelectedBase = 2;
  map->AttackNpcBase(0);
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 6).U16(9).U16(2).U8(9).U8(1).U8(0).U8(0).Take()}));
  EXPECT_EQ(map->Slots[1].Figure.Action, 0) << "the base attack leaves the figure alone";
  sent.clear();
  map->VisitNpcBase(2);
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 11).U32(2).Take()}));
}

// The cancels compare whether the target is a base as well: cancelling the
// attacks on city 5 leaves the march on NPC base 5.
TEST_F(StrategicOrders, CancelsFreeTheirOwnTargetsOnly) {
  Occupy(1, 5, false);
  Occupy(2, 5, true);
  Occupy(3, 6, false);
  village.SiegeSlots[1].Reserved = true;
  village.SiegeEntryFlag = 1;
  map->SelectedCity = 5;
  map->AskCancelCityAttacks();
  EXPECT_EQ(boxes.Ask.Text(), B5("是否取消對此城市的所有攻擊？"));
  boxes.Ask.OkClick();
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 9).U8(1).Take()}));
  EXPECT_EQ(std::tuple(map->Slots[1].InUse, map->Slots[2].InUse, map->Slots[3].InUse), std::tuple(0, 1, 1));
  EXPECT_EQ(village.SiegeEntryFlag, 0);
  EXPECT_EQ(map->SelectedCity, 0);
  sent.clear();
  // The base cancel keeps the wave's reservation and the entry flag.
  village.SiegeSlots[2].Reserved = true;
  village.SiegeEntryFlag = 1;
  map->SelectedBase = 5;
  map->AskCancelBaseAttacks();
  boxes.Ask.OkClick();
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 9).U8(2).Take()}));
  EXPECT_EQ(std::tuple(map->Slots[2].InUse, map->Slots[3].InUse), std::tuple(0, 1));
  EXPECT_TRUE(village.SiegeSlots[2].Reserved);
  EXPECT_EQ(village.SiegeEntryFlag, 1);
  sent.clear();
  // One army: asked only for a slot in use.
  const size_t asked = boxes.Ask.Shown.size();
  map->SelectedSlot = 1;
  map->AskCancelSlot();
  EXPECT_EQ(boxes.Ask.Shown.size(), asked);
  map->SelectedSlot = 3;
  village.SiegeEntryFlag = 0;
  map->AskCancelSlot();
  EXPECT_EQ(boxes.Ask.Text(), B5("是否要取消目前的攻擊？"));
  boxes.Ask.OkClick();
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 9).U8(3).Take()}));
  EXPECT_EQ(map->Slots[3].InUse, 0);
  EXPECT_EQ(map->SelectedSlot, 0);
  EXPECT_EQ(village.SiegeEntryFlag, 1) << "recomputed: the base march's wave is still reserved";
}

// Seizing, offered while every number is taken and the player owns none.
// In the found-a-city mode a click off the map asks for a cell, and an own
// army under the pointer still offers its cancel.
TEST_F(StrategicOrders, InTheFoundingModeAnOwnArmyStillOffersItsCancel) {
  Occupy(3, 6, false);
  map->Slots[3].Figure.Hovered = true;
  map->FoundingCity = 1;
  map->LastPointer = {790, 590};
  map->Click();
  EXPECT_EQ(TakeNotices(),
            (std::vector<std::pair<std::string, int32_t>>{{B5("請在戰略大地圖上點選想要新建城市的位子"), 2000}}));
  EXPECT_EQ(boxes.Ask.Text(), B5("是否要取消目前的攻擊？"));
  EXPECT_EQ(map->SelectedSlot, 3);
  // On the map the new city is asked for, modally.
  map->Slots[3].Figure.Hovered = false;
  const TPoint view = map->ViewScreen();
  map->LastPointer = {view.X + 10, view.Y + 10};
  map->Click();
  EXPECT_NE(boxes.Ask.Text().find(B5("新建城市？")), std::string::npos) << boxes.Ask.Text();
  EXPECT_EQ(boxes.Ask.Modal, 1);
}

// A colony popup's cancel is the city cancel: off line 1 it says where the
// siege is fought; on it, with no city selected, it closes the popup.
TEST_F(StrategicOrders, TheColonyPopupsCancelChecksTheLine) {
  map->Visible = 1;
  map->SelectedColonyX = 7, map->SelectedColonyY = 7;
  map->SelectedCity = 0;
  shell.Server = 102;
  map->BtnCancel->PerformClick();
  EXPECT_EQ(TakeNotices(), (std::vector{Only("請至分流一進行攻城戰活動", 1000)}));
  shell.Server = 101;
  map->BtnCancel->PerformClick();
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_TRUE(boxes.Ask.Shown.empty());
}

TEST_F(StrategicOrders, SeizingChecksInOrderThenAsksForTheFight) {
  village.Cities[3].Owner = village.Cities[9].Owner = 0;
  map->SelectedCity = 5;
  const auto refusal = [&]() -> std::vector<std::pair<std::string, int32_t>> {
    map->SeizeCity();
    return TakeNotices();
  };
  shell.Server = 3;
  EXPECT_EQ(refusal(), (std::vector{Only("請至分流一進行攻城戰活動", 1000)}));
  shell.Server = 1;
  EXPECT_EQ(refusal(), (std::vector{Only("沒有要塞可以進行升級", 1000)}));
  Place(kFortress, 30, 40);
  m.CityFigures[5] = 29;
  EXPECT_EQ(refusal(), (std::vector{Only("繁榮度不足30", 1000)}));
  m.CityFigures[5] = 30;
  EXPECT_TRUE(refusal().empty());
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(11, 2).U8(9).U32(kStrategicOrdersOther).U16(1).Take()}));
}

// The fight window's whole retreat and the timed strip's city exit reach the
// city through its entries: the retreat goes out as 90/14, and the exit
// leaves the war view the server opened (92/35) with 92/36 until it closes it.
TEST_F(StrategicOrders, TheWholeRetreatAndTheCityExitFollowTheMapAndTheWarView) {
  RetreatAllSoldiers();
  EXPECT_EQ(sent, (std::vector{net::BodyWriter(90, 14).Take()}));
  EXPECT_FALSE(CityModeOn());
  Receive(net::BodyWriter(92, 35).Take());
  EXPECT_TRUE(CityModeOn());
  Receive(net::BodyWriter(92, 36).Take());
  EXPECT_FALSE(CityModeOn());
  map.reset();
  sent.clear();
  RetreatAllSoldiers();
  EXPECT_TRUE(sent.empty()) << "no map, nothing to send";
}

}  // namespace
}  // namespace city
