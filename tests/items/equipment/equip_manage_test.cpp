// The equip engine's rules in their fixed orders over a recording context,
// the registers its requests carry, and the answers 23/11 and the slot
// reports writing the persons' slots.
#include "items/equipment/equip_manage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "item_widgets_fixture.h"
#include "items/bag/thing_ops.h"
#include "items/equipment/equip_answers.h"
#include "items/equipment/equip_from_bag.h"
#include "items/items.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "player/player.h"
#include "seams/community.h"
#include "seams/community_window.h"
#include "seams/fight.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/items_role_window.h"
#include "seams/widgets.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"

namespace items {
namespace {

using Log = std::vector<std::string>;

// Spells a notice exactly as FakeContext::Notice logs it: the UTF-8 literal is converted to Big5
// first, and the duration is part of the string, so a right text with a wrong time still fails the
// comparison.
std::string N(const char* utf8, int ms) { return "notice " + base::Big5Text(utf8) + " " + std::to_string(ms); }

// Answers the engine's questions from public fields and writes its effects into Calls in the order
// they happen. The getters log nothing, so an expected empty log means the engine stopped without
// a notice, a snapshot or a request. The defaults describe a player whom the rules let through; a
// case changes just the facts it is about.
class FakeContext : public TEquipContext {
 public:
  uint8_t Fight = 0, Level = 50, Body = 1, Form = 0;
  bool Gathering = false, Ready = true;
  std::map<int32_t, uint16_t> Bag;
  // Keyed by row, extra or main, and slot. Row 0 is the player and row 1 the fixture's partner; a
  // missing key reads as item 0, an empty slot.
  std::map<std::tuple<uint8_t, bool, int32_t>, uint16_t> WornItems;
  std::map<uint8_t, TPartnerFacts> Partners;
  uint16_t RobotOwnerNpc = 0;
  std::optional<TFighterFacts> Fighter;
  // The callback of the latest question. It stays here after being called, so a test can press OK
  // several times, and a second Ask replaces it.
  std::function<void()> Ok;
  Log Calls;

  uint8_t FightState() override { return Fight; }
  bool AutoGathering() override { return Gathering; }
  uint8_t PlayerLevel() override { return Level; }
  uint8_t PlayerBody() override { return Body; }
  uint8_t PlayerForm() override { return Form; }
  uint16_t BagItem(int32_t slot) override { return Bag.count(slot) ? Bag[slot] : 0; }
  uint16_t Worn(uint8_t row, bool extra, int32_t slot) override {
    const auto it = WornItems.find({row, extra, slot});
    return it == WornItems.end() ? 0 : it->second;
  }
  // Rows and pages carry the same number here. A page without an entry gives 0, which stands for
  // no partner although 0 is also the player's row in WornItems.
  uint8_t PartnerRow(uint8_t page) override { return Partners.count(page) ? page : 0; }
  TPartnerFacts Partner(uint8_t row) override { return Partners[row]; }
  bool FigureReady() override { return Ready; }
  uint16_t RobotOwner(uint16_t) override { return RobotOwnerNpc; }
  std::optional<TFighterFacts> CurrentFighter() override { return Fighter; }
  void CommandAndAdvance() override { Calls.push_back("advance"); }
  void HideRoleWindow() override { Calls.push_back("hide"); }
  void Snapshot(uint8_t row) override { Calls.push_back("snapshot " + std::to_string(row)); }
  void Notice(const std::string& big5, int32_t ms) override {
    Calls.push_back("notice " + big5 + " " + std::to_string(ms));
  }
  void Ask(const std::string& big5, std::function<void()> onOk) override {
    Calls.push_back("ask " + big5);
    Ok = std::move(onOk);
  }
  // The body is encoded at the moment of sending. The request is a reference to registers that the
  // engine may change or set back to 0 afterwards, so reading them later would not show what was
  // sent.
  void Send(uint8_t sub, const net::EquipRequest& request) override {
    Calls.push_back("send " + std::to_string(sub));
    Sent.push_back(request.Body(sub));
  }
  std::vector<std::string> Sent;  // the bodies of the requests, in order
  TDiscardFacts DiscardFacts() override { return Discard; }
  // The item id depends on the slot asked for, but the attribute byte and the look id are the same
  // for whichever slot is asked about.
  TWornFacts WornFacts(uint8_t row, bool extra, int32_t slot) override {
    return {Worn(row, extra, slot), AttrByte2, LookItemId};
  }
  // The discard rules take their level and fight state from here and not from Level and Fight
  // above, so a discard case has to set them in this struct.
  TDiscardFacts Discard{0, false, 50, true, 0};
  uint8_t AttrByte2 = 0;
  uint16_t LookItemId = 0;
};

constexpr uint16_t kEquipManageSword = 1001, kCoat = 1002, kRing = 1003, kMech = 1004, kCharm = 1005, kOther = 1006;

// Gives the rule tests a six-item table, a bag holding those items in slots 4 to 9, one partner in
// row 1, and an engine wired to the shared context. Tests that reuse the context clear its log
// between steps.
class EquipRulesTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    // The last number of a row is the item's kind, which decides how it may be worn. Byte113 is
    // the level the sword needs: 10, so level 9 is refused and the default 50 passes.
    LoadItems({ItemRow(kEquipManageSword, 0, 1, 1, 6).Set(ItemOff::Byte113, 10), ItemRow(kCoat, 0, 1, 1, 2),
               ItemRow(kRing, 0, 1, 1, 18), ItemRow(kMech, 0, 1, 1, 18).Set(ItemOff::Class, 55).Set(ItemOff::Link, 7),
               ItemRow(kCharm, 0, 1, 1, 17), ItemRow(kOther, 0, 1, 1, 7)});
    context.Bag = {{4, kEquipManageSword}, {5, kCoat}, {6, kRing}, {7, kMech}, {8, kCharm}, {9, kOther}};
    TPartnerFacts p;
    // The mech test compares this id with the robot's owner: owner 500 means the partner rides its
    // own mech, 600 someone else's.
    p.NpcId = 500;
    p.NpcKnown = true;
    p.Level = 40;
    p.NpcBody = 1;
    context.Partners[1] = p;
  }
  // Loads the sword with the given body code in Byte122. It keeps its level of 10, which the
  // context's default level 50 meets, so only the body check can refuse it.
  void SetCode(uint8_t code) {
    LoadItems({ItemRow(kEquipManageSword, 0, 1, 1, 6).Set(ItemOff::Byte113, 10).Set(ItemOff::Byte122, code),
               ItemRow(kCoat, 0, 1, 1, 2)});
  }
  FakeContext context;
  TEquipManage equip{context};
  // Both pages agree here, as the fight rule demands; the first case of the put-on table passes
  // {0, 1} to make them differ.
  const TRolePages player{0, 0}, partner{1, 1};
};

TEST_F(EquipRulesTest, ThePlayersPutOnRulesInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(FakeContext&)> set;
    TRolePages pages;
    int32_t slot;
    Log expected;
  };
  // The first two cases break two rules at once to pin the order. With a fight and gathering both
  // on, the page notice wins; with gathering on and level 1 against the sword's 10, the gathering
  // notice wins. Swapping those checks in the engine would change the logged text.
  const Case cases[] = {
      {"another page controlled in a fight",
       [](FakeContext& c) { c.Fight = 2, c.Gathering = true; },
       {0, 1},
       4,
       {N("請針對目前控制的角色進行操作", 2000)}},
      {"gathering",
       [](FakeContext& c) { c.Gathering = true, c.Level = 1; },
       {},
       4,
       {N("自動採集中，不能取下吸塵器", 2000)}},
      {"level", [](FakeContext& c) { c.Level = 9; }, {}, 4, {N("等級不足, 無法裝備", 2000)}},
      {"kind 7 stops silently", [](FakeContext&) {}, {}, 9, {}},
      {"an empty bag slot", [](FakeContext&) {}, {}, 3, {}},
      {"worn", [](FakeContext&) {}, {}, 4, {"snapshot 0", "send 11"}},
  };
  for (const Case& c : cases) {
    FakeContext fresh;
    fresh.Bag = context.Bag;
    c.set(fresh);
    TEquipManage manage(fresh);
    manage.PutOn(c.pages, c.slot);
    EXPECT_EQ(fresh.Calls, c.expected) << c.what;
  }
  // A row left over from an earlier partner action must not leak into the player's put-on, which
  // sets it back to 0. The body reads 0x17 for group 23, 0x0B for sub 11, then bag slot 4.
  equip.PartnerIdx = 3;
  equip.PutOn(player, 4);
  EXPECT_EQ(equip.Request().Body(11), std::string("\x17\x0B\x04", 3));
  EXPECT_EQ(equip.PartnerIdx, 0);
}

TEST_F(EquipRulesTest, BodyCodes8_9And13NeverFitThePlayer) {
  for (uint8_t code : {8, 9, 13, 1, 2, 4, 12, 3}) {
    SetCode(code);
    for (uint8_t body = 1; body <= 4; ++body) {
      FakeContext c;
      c.Bag = {{4, kEquipManageSword}};
      c.Body = body;
      TEquipManage manage(c);
      manage.PutOn(player, 4);
      // Code 3 fits all four bodies, 1 fits bodies 1 and 3, 2 fits 2 and 4, and 4 fits body 1
      // alone; 8, 9, 12 and 13 fit none. So code 4 on body 3 must end in the refusal.
      const bool fits = code == 3 || (code == 1 && (body == 1 || body == 3)) ||
                        (code == 2 && (body == 2 || body == 4)) || (code == 4 && body == 1);
      // Only the last entry is compared, because a successful put-on logs its snapshot before the
      // send.
      EXPECT_EQ(c.Calls.back(), fits ? "send 11" : N("不適用此裝備", 2000))
          << "code " << int(code) << " body " << int(body);
    }
  }
}

// The same fighter, already moved this round, meets three variants of the check. M hides the role
// window and tells the player, S stops without a word, and N ignores the move, advances the
// command and goes on to the request.
TEST_F(EquipRulesTest, TheFightCommandCheckByVariant) {
  context.Fight = 2;
  context.Fighter = TFighterFacts{1, false, true};  // has moved this round
  // The take-off needs something worn in the partner's extra slot 3; the ring is there for the N
  // case and for the locked one after it.
  context.WornItems[{1, true, 3}] = kRing;
  struct Case {
    const char* what;
    std::function<void()> run;
    Log expected;
  };
  const Case cases[] = {
      {"M: the player's put-on", [&] { equip.PutOn(player, 4); }, {"hide", N("移動完無法變更裝備", 1500)}},
      {"S: a partner's put-on", [&] { equip.PutOn(partner, 5); }, {}},
      {"N: a partner's extra take-off",
       [&] { equip.TakeOffExtra(partner, 3, 20); },
       {"advance", "snapshot 1", "send 118"}},
  };
  for (const Case& c : cases) {
    context.Calls.clear();
    c.run();
    EXPECT_EQ(context.Calls, c.expected) << c.what;
  }
  context.Calls.clear();
  context.Fighter = TFighterFacts{1, true, false};  // a command lock stops every variant silently
  equip.TakeOffExtra(partner, 3, 20);
  EXPECT_EQ(context.Calls, Log{});
  // With neither lock nor move set, the value 32 alone refuses the put-on. The S variant, silent
  // after a move, does show a notice here.
  context.Fighter = TFighterFacts{32, false, false};
  equip.PutOn(partner, 5);
  EXPECT_EQ(context.Calls, Log{N("分身無法操作此動作", 2000)});
}

TEST_F(EquipRulesTest, AMechQuestionsAPartnerNotItsOwnerAndOkRepeatsEveryRule) {
  // The partner's own mech, and one whose robot has no owner, go on at once.
  for (const uint16_t owner : {500, 0}) {
    // Owner 500 equals the partner's own NpcId and 0 means no owner; neither raises the question,
    // so the request leaves in the same call.
    context.RobotOwnerNpc = owner;
    equip.PutOnExtra(partner, 7, false);
    EXPECT_EQ(context.Calls, (Log{"snapshot 1", "send 117"})) << owner;
    context.Calls.clear();
  }
  context.RobotOwnerNpc = 600;
  equip.PutOnExtra(partner, 7, false);
  EXPECT_EQ(context.Calls, Log{"ask " + base::Big5Text("搭乘不屬於自己的機甲，將無法發揮全力，請問是否確定？")});
  // The bag slot is parked in a register while the question is open, and the OK callback works
  // from it.
  EXPECT_EQ(equip.PendingBagSlot, 7);
  context.Calls.clear();
  context.Partners[1].OnSale = true;  // a rule that now refuses still refuses after OK
  context.Ok();
  EXPECT_EQ(context.Calls, Log{N("販售中，不能更改裝備", 2000)});
  context.Calls.clear();
  context.Partners[1].OnSale = false;
  // The second OK finds the partner off sale and sends. The owner is still 600, yet no new
  // question is logged: the repeat runs the rules again but does not ask twice. The body is group
  // 23, sub 0x75 = 117, row 1, bag slot 7.
  context.Ok();
  EXPECT_EQ(context.Calls, (Log{"snapshot 1", "send 117"}));
  EXPECT_EQ(equip.Request().Body(117), std::string("\x17\x75\x01\x07", 4));
}

TEST_F(EquipRulesTest, PartnersAndTheSlottedExtraSlots) {
  // A copy of the usable partner that differs in the mercenary flag alone, so the refusal can come
  // from nothing else.
  TPartnerFacts merc = context.Partners[1];
  merc.Mercenary = true;
  context.Partners[2] = merc;
  equip.PutOn({2, 2}, 5);
  EXPECT_EQ(context.Calls, Log{N("無法變更傭兵裝備", 2000)});
  context.Calls.clear();
  equip.PutOn({3, 3}, 5);  // no partner on that page
  EXPECT_EQ(context.Calls, Log{});
  equip.TakeOffExtra(player, 12, 20);  // extra slot 12 is refused silently
  EXPECT_EQ(context.Calls, Log{});
  context.WornItems[{0, true, 8}] = kCharm;
  // Bag slot 8 holds the charm, a kind-17 item whose extra slot is chosen by the caller, here 9.
  // Sub 0x72 is 114, followed by bag slot and target.
  equip.PutOnSlotted(player, 8, 9);
  EXPECT_EQ(context.Calls, (Log{"snapshot 0", "send 114"}));
  EXPECT_EQ(context.Sent.back(), std::string("\x17\x72\x08\x09", 4));  // the bag slot and the target sent
  EXPECT_EQ(equip.TargetSlot, 0);                                      // back to 0 after the send
  context.Calls.clear();
  // Moving between extra slots takes no snapshot, unlike a put-on or take-off; the source register
  // is also back at 0 once the request is out.
  equip.MoveSlotted(partner, 8, 10);
  EXPECT_EQ(context.Calls, Log{"send 120"});
  EXPECT_EQ(equip.FromSlot, 0);
}

// The item records the worn slots' kinds come from.
class KindsWorld : public actors::TSpriteWorld {
 public:
  // Installs itself as the process's sprite world and the destructor takes it out again, so kinds
  // can be looked up only while the object lives, and two of them must not overlap.
  KindsWorld() { actors::SetSpriteWorld(this); }
  ~KindsWorld() override { actors::SetSpriteWorld(nullptr); }
  // An unknown id gives an empty span. A known one gives a view into Records, valid as long as
  // that entry stays.
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    auto it = Records.find(id);
    return it == Records.end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(it->second);
  }
  // Builds a record that is zero except for the kind at offset 46. Calling it again for the same
  // id starts from zeros.
  void Kind(int32_t id, uint8_t kind) {
    Records[id].assign(451, 0);
    Records[id][46] = kind;
  }
  std::map<int32_t, std::vector<uint8_t>> Records;
};

net::EquipRecord Record(uint16_t id, uint8_t wear, uint16_t look = 0) {
  net::EquipRecord r;
  r.ItemId = id;
  r.Wear = wear;
  // Read as a signed 16-bit number, 40000 would become -25536, so the check on this field shows
  // that the word stays unsigned on its way through encoding and reading.
  r.ExtWordB = 40000;
  r.ExtWordC = look;
  return r;
}

// Main entries carry no useful position: the slot follows from the item's kind, so the sword of
// kind 6 lands in slot 6 and the coat of kind 2 in slot 2. A kind-17 item can sit in several extra
// slots, so the extra list names the position, here 9.
TEST(EquipAnswersTest, TheMainListWritesASlotPerWholeRecordAndTheReportsClearAndSwap) {
  KindsWorld world;
  world.Kind(kEquipManageSword, 6);
  world.Kind(kCoat, 2);
  world.Kind(kCharm, 17);
  actors::THuman person;
  net::EquipList list;
  list.Entries = {{Record(kEquipManageSword, 7, 40001), 0}, {Record(kCoat, 9), 0}};
  std::string body = list.Encode();
  // Two header bytes and two records of 19 bytes make 40. The 18 bytes added next are one short of
  // a third record, and the reader must leave them alone.
  ASSERT_EQ(body.size(), 2u + 38u);
  body += std::string(18, '\x01');  // short of a third record
  const net::BodyReader reader(body);
  RevEquipList(person, reader);
  EXPECT_EQ(person.MainEquip[6].ItemId, kEquipManageSword);
  EXPECT_EQ(person.MainEquip[6].Wear, 7);
  EXPECT_EQ(person.MainEquip[6].ExtWordB, 40000);  // ids above 32767 survive
  EXPECT_EQ(person.MainEquip[6].ExtWordC, 40001);
  EXPECT_EQ(person.MainEquip[2].ItemId, kCoat);

  net::EquipList extra;
  extra.Sub = net::EquipList::kExtraSet;
  extra.Entries = {{Record(kCharm, 1), 9}};
  const std::string extraBody = extra.Encode();
  RevEquipList(person, net::BodyReader(extraBody));
  EXPECT_EQ(person.ExtraEquip[9].ItemId, kCharm);

  // The rows stay null because reports 12 and 218 are about the person passed in, not a partner.
  std::array<actors::THuman*, 11> partners{};
  auto report = [&](uint8_t sub, uint8_t slot, uint8_t value = 0) {
    net::EquipSlotReport r;
    r.Sub = sub;
    r.Slot = slot;
    r.Value = value;
    const std::string encoded = r.Encode();
    RevEquipSlot(person, partners.data(), net::BodyReader(encoded));
  };
  // Sub 218 moves an extra item from Slot to Value: the charm goes from 9 to 10 and 9 is left
  // empty.
  report(218, 9, 10);
  EXPECT_EQ(person.ExtraEquip[10].ItemId, kCharm);
  EXPECT_EQ(person.ExtraEquip[9].ItemId, 0);
  report(12, 6);
  EXPECT_EQ(person.MainEquip[6].ItemId, 0);
  // An emptied slot holds picture index -1, not 0, so clearing the item id alone would not be
  // enough.
  EXPECT_EQ(person.MainEquip[6].PicIndex, -1);
  EXPECT_EQ(person.MainEquip[2].ItemId, kCoat);
  // A slot outside its range ends the handler with a fault.
  const std::string bad("\x17\x0C\x07", 3);
  // The bytes are group 23, sub 12 and slot 7, one past main slot 6, which was cleared above.
  EXPECT_THROW(RevEquipSlot(person, partners.data(), net::BodyReader(bad)), RangeFault);
}

constexpr uint16_t kVanishing = 1007, kKept = 1008;  // flags bit 0: always ask; bit 7: never thrown

TEST_F(EquipRulesTest, DiscardingAWornItemAsOneTable) {
  LoadItems({ItemRow(kCoat, 0, 1, 1, 2), ItemRow(kVanishing, 0, 1, 1, 2).Set(ItemOff::Flags, 0x01),
             ItemRow(kKept, 0, 1, 1, 2).Set(ItemOff::Flags, 0x80)});
  using Act = void (TEquipManage::*)(int32_t, uint8_t);
  // Member pointers let one table drive all four actions, since they share the same slot and
  // partner-number arguments.
  const Act dropMain = &TEquipManage::DropMainEquip, dropExtra = &TEquipManage::DropExtraEquip;
  const Act recycleMain = &TEquipManage::RecycleMainEquip, recycleExtra = &TEquipManage::RecycleExtraEquip;
  const std::string vanish = "ask " + base::Big5Text("此物品丟棄即會消滅, 確定嗎? ");
  const std::string recycle = "ask " + base::Big5Text("將物品丟至回收桶即會消滅, 確定嗎? ");
  struct Case {
    const char* what;
    std::function<void(FakeContext&)> set;
    Act act;
    int32_t slot;
    uint8_t partnerNo;
    Log expected;  // then OK pressed, when a question was asked
  };
  // The logs also fix where each check stands. Ground, home scene and fight refuse before the
  // snapshot, while the never-thrown flag refuses after it. Sub numbers pair up: 13 and 19 drop a
  // main item of the player or a partner, 113 and 119 an extra one.
  const Case cases[] = {
      {"level 9 asks the level question even with enough online time",
       [](FakeContext& c) { c.Discard.Level = 9; },
       dropMain,
       2,
       0,
       {"snapshot 0", "ask " + base::Big5Text("玩家等級未滿10級！\r此物品丟棄即會消滅, 確定嗎? "), "send 13"}},
      {"a plain partner item goes at once", [](FakeContext&) {}, dropMain, 2, 1, {"snapshot 1", "send 19"}},
      {"a plain extra item of the player goes at once",
       [](FakeContext&) {},
       dropExtra,
       3,
       0,
       {"snapshot 0", "send 113"}},
      {"the level question is the player's only",
       [](FakeContext& c) { c.Discard.Level = 9; },
       dropExtra,
       3,
       1,
       {"snapshot 1", "send 119"}},
      {"an item with a look asks",
       [](FakeContext& c) { c.LookItemId = 5; },
       dropMain,
       2,
       0,
       {"snapshot 0", vanish, "send 13"}},
      {"attribute byte 2 asks",
       [](FakeContext& c) { c.AttrByte2 = 1; },
       dropMain,
       2,
       0,
       {"snapshot 0", vanish, "send 13"}},
      {"flag bit 0 asks",
       [](FakeContext& c) {
         c.WornItems[{0, false, 2}] = kVanishing;
       },
       dropMain,
       2,
       0,
       {"snapshot 0", vanish, "send 13"}},
      {"short online time",
       [](FakeContext& c) { c.Discard.OnlineTimeEnough = false; },
       dropMain,
       2,
       0,
       {"snapshot 0", "ask " + base::Big5Text("玩家上線時間不足！\r此物品丟棄即會消滅, 確定嗎? "), "send 13"}},
      {"ground full",
       [](FakeContext& c) { c.Discard.GroundItems = 255; },
       dropMain,
       2,
       0,
       {N("地上物品己滿達上限,請稍後再丟", 1500)}},
      {"a home scene is refused before the fight",
       [](FakeContext& c) { c.Discard.HomeScene = true, c.Discard.FightState = 2; },
       dropMain,
       2,
       0,
       {N("一般物品不得丟在家裡地上", 1500)}},
      {"a fight stops the drop silently", [](FakeContext& c) { c.Discard.FightState = 4; }, dropMain, 2, 0, {}},
      {"never thrown",
       [](FakeContext& c) {
         c.WornItems[{0, false, 2}] = kKept;
       },
       dropMain,
       2,
       0,
       {"snapshot 0", N("此物品不可丟棄", 1500)}},
      {"a partner number without a row sends nothing", [](FakeContext&) {}, dropMain, 2, 2, {}},
      {"a slot outside the row", [](FakeContext&) {}, dropMain, 7, 0, {}},
      {"recycle main", [](FakeContext&) {}, recycleMain, 2, 0, {"snapshot 0", recycle, "send 125"}},
      {"recycle a partner's extra item", [](FakeContext&) {}, recycleExtra, 3, 1, {"snapshot 1", recycle, "send 128"}},
      {"recycle for partner 5 does nothing", [](FakeContext&) {}, recycleExtra, 3, 5, {}},
      {"recycle in a fight, before anything else",
       [](FakeContext& c) {
         // Both reasons to refuse are set, and the fight notice comes first with no snapshot. A
         // drop in a fight stops silently; recycling tells the player.
         c.Discard.FightState = 4, c.WornItems[{0, false, 2}] = kKept;
       },
       recycleMain,
       2,
       0,
       {N("戰鬥或觀戰中不可移除裝備", 2000)}},
      {"recycle refuses a kept item",
       [](FakeContext& c) {
         c.WornItems[{0, false, 2}] = kKept;
       },
       recycleMain,
       2,
       0,
       {"snapshot 0", N("此物品不可丟棄", 1500)}},
  };
  for (const Case& c : cases) {
    FakeContext fresh;
    fresh.Partners = context.Partners;
    // A plain coat in main slot 2 and extra slot 3 of both rows. It must be placed before the
    // case's own setup, which may replace one of the coats with a flagged item.
    fresh.WornItems = {{{0, false, 2}, kCoat}, {{0, true, 3}, kCoat}, {{1, false, 2}, kCoat}, {{1, true, 3}, kCoat}};
    c.set(fresh);
    TEquipManage manage(fresh);
    (manage.*c.act)(c.slot, c.partnerNo);
    // The callback exists only when a question was asked, so items that go at once pass by here,
    // and a send after a question appears in the same log.
    if (fresh.Ok) fresh.Ok();
    EXPECT_EQ(fresh.Calls, c.expected) << c.what;
  }
}

// An open question keeps only its request kind: OK sends whatever slot and
// row the registers hold by then.
TEST_F(EquipRulesTest, TheOpenQuestionSendsTheSlotAndRowCurrentAtOk) {
  context.WornItems = {{{1, false, 2}, kCoat}, {{0, false, 4}, kCoat}};
  // Makes the plain coats ask. Without it both drops would send at once and there would be no
  // callback to keep.
  context.AttrByte2 = 1;
  equip.DropMainEquip(2, 1);
  // Copied because the next question overwrites context.Ok. Called after the second drop, it still
  // sends kind 0x13 = 19 but with that drop's values, row 0 and slot 4.
  const std::function<void()> first = context.Ok;
  equip.DropMainEquip(4, 0);  // a second question, and the registers move
  first();
  context.Ok();
  // The latest callback then sends 0x0D = 13 with the slot register, now 3. Row 7 does not show,
  // since the player's request carries no row.
  equip.PartnerIdx = 7;
  equip.EquipSlot = 3;
  context.Ok();
  EXPECT_EQ(context.Sent, (std::vector<std::string>{std::string("\x17\x13\x00\x04", 4), std::string("\x17\x0D\x04", 3),
                                                    std::string("\x17\x0D\x03", 3)}));
}

// Runs the answer handlers on a real player and bag grid instead of the recording context.
class EquipBagAnswersTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    // Both items are kind 2 here, unlike kOther's kind 7 in the rule tests, so they compete for
    // main slot 2. The kinds are given to the sprite world below as well, so the two sources
    // agree.
    roots.Write("Data\\Item.Dat",
                testkit::TableFile(gamedb::kItemFormat, {ItemRow(kCoat, 0, 1, 1, 2), ItemRow(kOther, 0, 1, 1, 2)}));
    tables.Item.LoadFromFile(roots.Files());
    world.Kind(kCoat, 2);
    world.Kind(kOther, 2);
  }
  void Answer(const std::string& body, std::array<actors::THuman*, 11> partners = {}) {
    RevEquipBag(items, local, partners.data(), net::BodyReader(body));
  }
  KindsWorld world;
  gamedb::TGameTables tables;
  player::TPlayer local{-1};
  TItems items{{[this] { return &tables; }, [] { return nullptr; }, [this] { return &local; }}};
};

TEST_F(EquipBagAnswersTest, APutOnFromTheBagSwapsWithTheWornItemAndATakeOffFillsTheBagSlot) {
  // The wear values tell the two items apart after the swap: the coat must arrive in main slot 2
  // with 3, and the old item in bag slot 9 with 9.
  local.Bag[5].ItemId = kCoat;
  local.Bag[5].Count = 1;
  local.Bag[5].Wear = 3;
  local.MainEquip[2].ItemId = kOther;
  local.MainEquip[2].Wear = 9;
  net::EquipFromBag put;
  put.Sub = 17;
  put.BagSlot = 5;
  put.OffSlot = 9;
  RevEquipFromBag(items, local, put);
  EXPECT_EQ(local.MainEquip[2].ItemId, kCoat);
  EXPECT_EQ(local.MainEquip[2].Wear, 3);
  EXPECT_EQ(local.Bag[5].ItemId, 0);
  EXPECT_EQ(local.Bag[9].ItemId, kOther);
  EXPECT_EQ(local.Bag[9].Wear, 9);

  net::EquipSlotReport off;
  off.Sub = 16;
  off.Slot = 2;
  // For a take-off into the bag, Value is the receiving bag slot. Both the bag entry and the grid
  // cell of slot 11 must show the coat afterwards.
  off.Value = 11;
  Answer(off.Encode());
  EXPECT_EQ(local.MainEquip[2].ItemId, 0);
  EXPECT_EQ(local.Bag[11].ItemId, kCoat);
  EXPECT_EQ(items.BagGrid.Cell(11).ItemId, kCoat);
  off.Value = 51;  // no such bag slot: the handler ends, the slot stays worn
  local.MainEquip[2].ItemId = kOther;
  EXPECT_THROW(Answer(off.Encode()), RangeFault);
  EXPECT_EQ(local.MainEquip[2].ItemId, kOther);
}

// What a take-off reaches beyond the slots: the notice, the fighter, the
// partner panel, the emotion window, the automatic take-off flags and the
// role window's widget 19.
struct TakeOffSeams : seams::Fight, seams::CommunityWindow, seams::Hud, seams::HudHotKeys, seams::RoleWindow {
  // Accepts just the take-off text shown for 3000 ms. Anything else is logged as another notice,
  // which no case expects.
  void ShowText(const std::string& big5, int32_t ms) {
    Calls.push_back(big5.find(base::Big5Text("已卸下")) != std::string::npos && ms == 3000 ? "notice" : "other notice");
  }
  // Logs the item id handed over, so the expected "item 0" shows that the fighter gets the slot
  // after it was emptied.
  void CopyFighterEquip(const FighterEquip& e) override {
    Calls.push_back(std::string("fighter ") + (e.Extra ? "extra " : "main ") + std::to_string(e.Slot) + " item " +
                    std::to_string(e.ItemId) + " look " + std::to_string(e.LookPattern[0]));
  }
  void EquipChanged() override { Calls.push_back("emotion"); }
  void SetStatusPartner(uint8_t page) override { Calls.push_back("panel " + std::to_string(page)); }
  // Reports the window as open and logs nothing, so the slot 19 refresh can be seen.
  bool RoleWindowVisible() override { return true; }
  void ShowEquipSlot19() override { Calls.push_back("slot 19"); }
  Log Calls;
};

TEST_F(EquipBagAnswersTest, TakeOffAnswersReachTheNoticeTheFighterAndThePanels) {
  TakeOffSeams seams;
  testkit::NoticeBoxes s1{seams};
  base::ScopedService<seams::Fight> s2(seams);
  base::ScopedService<seams::CommunityWindow> s3(seams);
  base::ScopedService<seams::Hud> s4(seams);
  base::ScopedService<seams::HudHotKeys> s4b(seams);
  base::ScopedService<seams::RoleWindow> s6(seams);
  // The local player's automatic take-off flags.
  testkit::LocalPlayerMaker localPlayer;
  // These flags belong to the maker's player, not to the fixture's local, which only supplies the
  // slots and the bag.
  player::TAutoPlayState& flags = localPlayer.Player().AutoPlayFlags;
  actors::TFollowNpc partner(-1, 0);
  std::array<actors::THuman*, 11> partners{};
  partners[1] = &partner;
  // The table separates similar answers. While watching (fight state 4), sub 16 leaves the fighter
  // alone but sub 12 still updates it. A partner's take-off reaches neither the fighter nor the
  // emotion window, even in fight state 1. The automatic flags are cleared when the item goes into
  // the bag, not when it simply comes off.
  struct Case {
    const char* Name;
    uint8_t Sub, Fight, Quiet, Slot;
    Log Calls;
    bool IntoBag, FlagsCleared;
  } cases[] = {
      {"into the bag", 16, 0, 0, 2, {"notice", "panel 0", "emotion"}, true, true},
      {"quietly into the bag", 16, 0, 1, 2, {"panel 0", "emotion"}, true, true},
      {"into the bag while watching a fight", 16, 4, 0, 2, {"notice", "panel 0", "emotion"}, true, true},
      {"into the bag in a fight",
       16,
       1,
       0,
       2,
       {"notice", "fighter main 2 item 0 look 7", "panel 0", "emotion"},
       true,
       true},
      {"off while watching a fight",
       12,
       4,
       0,
       2,
       {"notice", "fighter main 2 item 0 look 7", "panel 0", "emotion"},
       false,
       false},
      {"the back slot into the bag", 208, 0, 0, 12, {"notice", "slot 19", "panel 0", "emotion"}, true, true},
      {"a partner's into the bag", 22, 1, 0, 2, {"notice", "panel 0"}, true, true},
      {"a partner's quietly", 22, 0, 1, 2, {"panel 0"}, true, true},
      {"a partner's off", 21, 0, 0, 2, {"notice", "panel 0"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool extra = c.Sub == 208;
    const bool ofPartner = c.Sub == 21 || c.Sub == 22;
    actors::THuman& wearer = ofPartner ? static_cast<actors::THuman&>(partner) : local;
    actors::TEquip& slot = extra ? wearer.ExtraEquip[c.Slot] : wearer.MainEquip[c.Slot];
    slot.ItemId = kOther;
    slot.Wear = 12;
    local.FightState = c.Fight;
    local.LookPattern.fill(7);
    // Bag slot 11 is filled by the into-the-bag cases, so it has to be emptied or a later case
    // would find the earlier item.
    ThingClear(local.Bag[11]);
    items.BagGrid.Clear();
    seams.Calls.clear();
    // Both start true so that clearing them is visible.
    flags.EquipRunning = flags.EquipDone = true;
    net::EquipSlotReport r;
    r.Sub = c.Sub;
    r.Member = ofPartner ? 1 : 0;
    r.Slot = c.Slot;
    r.Value = 11;
    r.Quiet = c.Quiet;
    const std::string body = r.Encode();
    // Subs 12 and 21 take the item off without returning it and have their own handler. Value is
    // still 11 for them, and the checks below show that bag slot 11 stays empty.
    if (c.Sub == 12 || c.Sub == 21) {
      RevEquipSlot(local, partners.data(), net::BodyReader(body));
    } else {
      Answer(body, partners);
    }
    EXPECT_EQ(seams.Calls, c.Calls);
    EXPECT_EQ(slot.ItemId, 0);
    EXPECT_EQ(local.Bag[11].ItemId, c.IntoBag ? kOther : 0);
    EXPECT_EQ(local.Bag[11].Wear, c.IntoBag ? 12 : 0);
    EXPECT_EQ(items.BagGrid.Cell(11).ItemId, c.IntoBag && !ofPartner ? kOther : 0)
        << "a partner's waits for the next list";
    EXPECT_EQ(!flags.EquipRunning && !flags.EquipDone, c.FlagsCleared);
  }
}

// A partner's take-off gives the figure beside the player the partner's look
// again while the player uses a piece of furniture; a seat alone leaves it.
TEST_F(EquipBagAnswersTest, APartnersTakeOffRedressesTheFigureBesideTheFurnitureInUse) {
  actors::TFollowNpc partner(-1, 0);
  partner.Id = 12001;
  std::array<actors::THuman*, 11> partners{};
  partners[1] = &partner;
  struct Case {
    const char* What;
    uint16_t Furniture, Seat;
    bool Redressed;
  } cases[] = {{"at furniture", 9, 0, true}, {"on a seat only", 0, 9, false}};
  for (const Case& c : cases) {
    partner.MainEquip[2].ItemId = kOther;
    // The figure is matched to the partner by id, and both start with the same item. With
    // WorkUtensilNo 9 the figure's slot empties along with the partner's; with PlayerUtensilInUse
    // 9 alone the partner's empties and the figure keeps its item.
    local.SeatFigure->Id = partner.Id;
    local.SeatFigure->MainEquip[2].ItemId = kOther;
    local.WorkUtensilNo = c.Furniture, local.PlayerUtensilInUse = c.Seat;
    ThingClear(local.Bag[11]);
    net::EquipSlotReport r;
    r.Sub = 22;
    r.Member = 1;
    r.Slot = 2;
    r.Value = 11;
    r.Quiet = 1;
    Answer(r.Encode(), partners);
    EXPECT_EQ(partner.MainEquip[2].ItemId, 0) << c.What;
    EXPECT_EQ(local.SeatFigure->MainEquip[2].ItemId, c.Redressed ? 0 : kOther) << c.What;
  }
}

}  // namespace
}  // namespace items
