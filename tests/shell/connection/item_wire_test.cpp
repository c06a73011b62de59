// The item group's records on the wire: server bodies written field by field,
// through the loopback server, the game connection and the real dispatcher,
// to recording handlers on the owners' lines.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "body_table_fixture.h"
#include "connection_fixture.h"
#include "item_bodies.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/play_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "seams/crafting.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/navigation.h"
#include "seams/shops.h"
#include "seams/tools.h"
#include "seams/trade.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

class ItemWireTest : public BodyTableFixture {
 protected:
  ItemWireTest() : BodyTableFixture(ItemRecordBodies()) {}
};

TEST_F(ItemWireTest, ServerBodiesReachTheOwnersAndEncodeToTheSameBytes) { ExpectBodiesRoundTrip(); }

// Every cut of every body: a cut that ends inside a field read as a byte
// faults with one "error: " line, the rest decode what they hold; the next
// body is always handled.
TEST_F(ItemWireTest, CutBodiesFaultOnceOrDecodeWhatTheyHold) {
  ExpectCutsFaultOnceOrDecode(Wire(23, 137).U32(5000).Body(), 2);
}

// What a cut leaves: whole records of the lists, cut 16-bit fields as 0.
TEST_F(ItemWireTest, CutListsKeepTheirWholeRecords) {
  const std::string bag = BagListBody();
  EXPECT_TRUE(protocol_.DispatchMsg(bag.substr(0, bag.size() - 1)));
  EXPECT_EQ(net::BagList::Decode(net::BodyReader(received_.back())).Items.size(), 1u);
  const std::string extra = EquipListBody(net::EquipList::kExtraSet);
  EXPECT_TRUE(protocol_.DispatchMsg(extra.substr(0, extra.size() - 1)));
  const net::EquipList list = net::EquipList::Decode(net::BodyReader(received_.back()));
  ASSERT_EQ(list.Entries.size(), 1u);
  EXPECT_EQ(list.Entries[0].Slot, 7);
  // The put-on's look cut by the end reads 0.
  const std::string putOn = PutOnBody(net::EquipPutOn::kMainSet);
  EXPECT_TRUE(protocol_.DispatchMsg(putOn.substr(0, putOn.size() - 1)));
  const net::EquipPutOn cut = net::EquipPutOn::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(cut.Item.ItemId, 20001);
  EXPECT_EQ(cut.Item.ExtWordC, 0);
  // A gathering list cut inside its second id lists that id as 0, which the handlers skip.
  const std::string ids = Wire(23, 137).U32(5000).U32(5001).Body();
  EXPECT_TRUE(protocol_.DispatchMsg(ids.substr(0, 8)));
  EXPECT_EQ(net::ActorList::Decode(net::BodyReader(received_.back())).Ids, (std::vector<uint32_t>{5000, 0}));
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(ItemWireTest, CraftingRequestsMatchTheirGoldenBytes) {
  const std::pair<std::function<void()>, const char*> sends[] = {
      {[] {
         net::SendPlierRequest({12, 2, 1});
       },
       "17 56 0C 02 01"},
      {[] {
         net::SendColorRequest({38, {1, 2, 3, 4}, 9});
       },
       "17 26 01 02 03 04"},
      {[] {
         net::SendColorRequest({150, {1, 2, 3, 4}, 9});
       },
       "17 96 01 02 03 04 09"},
      {[] {
         net::SendForageRequest({5, 3, 20001, 2, 1});
       },
       "17 58 05 03 21 4E 02 01"},
      {[this] { protocol_.SendMsg(net::MsgItem, 91, 0); }, "17 5B"},
      {[] {
         net::SendMapTeleport({3, 9, 1});
       },
       "17 59 03 09 01"},
      {[] {
         net::SendMagnetStep({1, 7, 5001, 18});
       },
       "17 5A 01 07 89 13 00 00"},
      {[] {
         net::SendMagnetStep({2, 7, 5001, 18});
       },
       "17 5A 02"},
      {[] {
         net::SendMagnetStep({3, 7, 5001, 18});
       },
       "17 5A 03"},
      {[] {
         net::SendMagnetStep({4, 7, 5001, 18});
       },
       "17 5A 04 12"},
      {[] { net::SendFixSlot(50); }, "17 5F 32"},
      {[] {
         net::SendMaterialQuery({20002, 8});
       },
       "17 67 22 4E 08"},
      {[] {
         net::SendSewRequest(1, {1, 2, 3});
       },
       "17 69 01 01 02 03"},
      {[] { net::SendBeerRequest(Hex("04 21 4E 02 0B")); }, "17 82 04 21 4E 02 0B"},
      {[] {
         net::SendPotentialRequest({4, 0});
       },
       "17 83 04 00"},
      {[] {
         net::SendEnhanceRequest({6, 2, 5});
       },
       "17 87 06 02 05"},
      {[] { net::SendMakeItem(30001); }, "17 98 31 75"},
  };
  LoopbackScript script;
  for (const auto& [send, hex] : sends) script.Expect(BodyPattern::Exact(Hex(hex)));
  script.Close();
  Start(std::move(script));
  for (const auto& [send, hex] : sends) send();
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class TradeWireTest : public BodyTableFixture {
 protected:
  TradeWireTest() : BodyTableFixture(TradeRecordBodies()) {}
};

TEST_F(TradeWireTest, ServerBodiesReachTheOwnersAndEncodeToTheSameBytes) { ExpectBodiesRoundTrip(); }

TEST_F(TradeWireTest, CutBodiesFaultOnceOrDecodeWhatTheyHold) {
  ExpectCutsFaultOnceOrDecode(Wire(25, 32).U32(5001).Body(), 2);
}

TEST_F(TradeWireTest, ExpressFlowerAndMoneyRequestsMatchTheirGoldenBytes) {
  const std::pair<std::function<void()>, const char*> sends[] = {
      {[] { net::SendPartnerTradeOffer("300", 3); }, "19 0B 2C 01 00 00 03"},
      {[] { net::SendExpressRequest(Hex("61 EA 00 00 89 13 00 00 07 02 09 01")); },
       "19 14 61 EA 00 00 89 13 00 00 07 02 09 01"},
      {[this] { protocol_.SendMsg(net::MsgTrade, 21, 0); }, "19 15"},
      {[] {
         net::SendTradePlayer({31, 5002});
       },
       "19 1F 8A 13 00 00"},
      {[] {
         net::SendMoneyAmount({26, 1, 5000});
       },
       "1A 01 88 13 00 00"},
      {[] {
         net::SendMoneyAmount({26, 2, 5000});
       },
       "1A 02 88 13 00 00"},
      {[] {
         net::SendMoneyAmount({26, 3, 100});
       },
       "1A 03 64 00 00 00"},
      {[] {
         net::SendMoneyAmount({26, 4, 200});
       },
       "1A 04 C8 00 00 00"},
  };
  LoopbackScript script;
  for (const auto& [send, hex] : sends) script.Expect(BodyPattern::Exact(Hex(hex)));
  script.Close();
  Start(std::move(script));
  for (const auto& [send, hex] : sends) send();
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

// The bag, equipment, item-use, stall and warehouse requests with what their
// windows decided.
TEST_F(ItemWireTest, BagEquipmentItemUseAndStallRequestsMatchTheirGoldenBytes) {
  // Slots wider than a byte: their low bytes travel.
  const net::EquipRequest equip{2, 0x10C, 0x103, 9, 5};
  const auto equipSend = [&equip](uint8_t sub) { return [&equip, sub] { net::SendEquipRequest(sub, equip); }; };
  net::StallOpening fiveGoods{30, "ab", 3, {}};
  for (uint8_t slot = 1; slot <= 5; ++slot) fiveGoods.Offered.push_back({slot, slot == 5 ? 500000u : slot * 100u});
  struct Send {
    std::function<void()> send;
    const char* hex;
  };
  const Send sends[] = {
      // The bag, the ground items, the game-master request and the extra bags.
      {[] { net::SendGroundPick(200); }, "17 02 C8 00"},
      {[] { net::SendBagDrop(3, 12, 3); }, "17 03 0C 03"},
      {[] { net::SendBagDrop(124, 12, 3); }, "17 7C 0C 03"},
      {[] {
         net::SendDebugItemRequest({30001, 20, 1, 9});
       },
       "17 04 31 75 14 00 01 09"},
      {[] { net::SendBagMove(4, 2, 9); }, "17 0A 04 02 09"},
      {[] { net::SendExtraBagRequest(141, 1, Hex("07")); }, "17 8D 01 07"},
      {[] { net::SendExtraBagRequest(142, 2, Hex("03 0C 05")); }, "17 8E 02 03 0C 05"},
      {[] { net::SendExtraBagRequest(143, 0x104, Hex("02 01 04")); }, "17 8F 04 02 01 04"},
      // Equipment: the partner's request puts the member first; the extra
      // set's moves send the slot left before the slot entered.
      {equipSend(11), "17 0B 0C"},
      {equipSend(17), "17 11 02 0C"},
      {equipSend(12), "17 0C 03 0C"},
      {equipSend(18), "17 12 02 03 0C"},
      {equipSend(13), "17 0D 03"},
      {equipSend(19), "17 13 02 03"},
      {equipSend(125), "17 7D 03"},
      {equipSend(126), "17 7E 02 03"},
      {equipSend(111), "17 6F 0C"},
      {equipSend(117), "17 75 02 0C"},
      {equipSend(112), "17 70 03 0C"},
      {equipSend(118), "17 76 02 03 0C"},
      {equipSend(113), "17 71 03"},
      {equipSend(119), "17 77 02 03"},
      {equipSend(127), "17 7F 03"},
      {equipSend(128), "17 80 02 03"},
      {equipSend(114), "17 72 0C 09"},
      {equipSend(115), "17 73 02 0C 09"},
      {equipSend(116), "17 74 05 09"},
      {equipSend(120), "17 78 02 05 09"},
      // Item use: auto-play's use is the player's with another sub-code.
      {[] { net::SendItemUse(15, 12, 1, 3, 0); }, "17 0F 0C 01 03 00"},
      {[] { net::SendItemUse(82, 12, 1, 3, 0); }, "17 52 0C 01 03 00"},
      {[] { net::SendAbilityForget(12, 1, 3, 4); }, "17 53 0C 01 03 04"},
      {[] { net::SendAbilityMove(12, 1, 3, 4, 2); }, "17 55 0C 01 03 04 02"},
      {[] {
         net::SendRepairRequest({26001, 8, 11});
       },
       "17 54 91 65 08 0B"},
      {[] {
         net::SendHotKeyTargetUse({5, 34001, 1, 4, 2, 60001});
       },
       "17 14 05 D1 84 01 04 02 61 EA 00 00"},
      {[] { net::SendSpecialItemUse(74, 17); }, "17 4A 11"},
      {[] { net::SendSpecialItemUse(75, 17); }, "17 4B 11"},
      {[] { net::SendSpecialItemUse(96, 17); }, "17 60 11"},
      // Stalls with five goods and with none, browsing, the warehouse and the web sale.
      {[&fiveGoods] { net::SendStallOpening(fiveGoods); },
       "17 1E 02 61 62 03 01 64 00 00 00 02 C8 00 00 00 03 2C 01 00 00 04 90 01 00 00 05 20 A1 07 00"},
      {[] {
         net::SendStallOpening({30, "ab", 3, {}});
       },
       "17 1E 02 61 62 03"},
      {[] {
         net::SendStallOpening({60, "ab", 1, {{2, 1000}}});
       },
       "17 3C 02 61 62 01 02 E8 03 00 00"},
      {[] {
         net::SendStallOpening({65, "ab", 1, {{7, 50}}});
       },
       "17 41 02 61 62 01 07 32 00 00 00"},
      {[] { net::SendStallBrowse(32, 5001); }, "17 20 89 13 00 00"},
      {[] { net::SendStallBrowse(62, 5001); }, "17 3E 89 13 00 00"},
      {[] { net::SendStallBrowse(67, 5001); }, "17 43 89 13 00 00"},
      {[] { net::SendWareRequest(34, Hex("03 07")); }, "17 22 03 07"},
      {[] { net::SendWareRequest(35, Hex("03 07")); }, "17 23 03 07"},
      {[] { net::SendSaleRequest(40, Hex("01 02")); }, "17 28 01 02"},
      {[] { net::SendSaleRequest(41, Hex("01 02")); }, "17 29 01 02"},
      {[] { net::SendSaleNetRequest(Hex("E8 03 00 00 04")); }, "17 2B E8 03 00 00 04"},
      // Prepared whole by their windows: the compound window's level sub-code kept.
      {[] { net::SendCompoundRequest(Hex("17 57 01 02")); }, "17 57 01 02"},
      {[] { net::SendStallBuyRequest(Hex("17 21 89 13 00 00 01")); }, "17 21 89 13 00 00 01"},
  };
  LoopbackScript script;
  for (const Send& send : sends) script.Expect(BodyPattern::Exact(Hex(send.hex)));
  script.Close();
  Start(std::move(script));
  for (const Send& send : sends) send.send();
  // A request of a sub-code its sender does not build sends nothing.
  net::SendBagDrop(4, 12, 3);
  net::SendExtraBagRequest(140, 1, Hex("07"));
  net::SendEquipRequest(14, equip);
  net::SendStallOpening({31, "ab", 3, {}});
  net::SendCompoundRequest("");
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

}  // namespace
}  // namespace shell
