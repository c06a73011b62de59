// The item group's records on the wire: server bodies written field by field,
// through the loopback server, the game connection and the real dispatcher,
// to recording handlers on the owners' lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body_table_fixture.h"
#include "connection_fixture.h"
#include "item_bodies.h"
#include "net/messages/play_messages.h"
#include "seams/crafting.h"
#include "seams/items.h"
#include "seams/navigation.h"
#include "seams/shops.h"
#include "seams/tools.h"
#include "seams/trade.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// Hands the item group's table of named bodies to the shared fixture. A body added to
// ItemRecordBodies is thereby taken up by both table tests below, without a change here.
class ItemWireTest : public BodyTableFixture {
 protected:
  ItemWireTest() : BodyTableFixture(ItemRecordBodies()) {}
};

TEST_F(ItemWireTest, ServerBodiesReachTheOwnersAndEncodeToTheSameBytes) { ExpectBodiesRoundTrip(); }

// Every cut of every body: a cut that ends inside a field read as a byte
// faults with one "error: " line, the rest decode what they hold; the next
// body is always handled.
TEST_F(ItemWireTest, CutBodiesFaultOnceOrDecodeWhatTheyHold) {
  // The body given here is a complete gathering list with one id, 6 bytes long.
  ExpectCutsFaultOnceOrDecode(Wire(23, 137).U32(5000).Body(), 2);
}

// What a cut leaves: whole records of the lists, cut 16-bit fields as 0.
TEST_F(ItemWireTest, CutListsKeepTheirWholeRecords) {
  const std::string bag = BagListBody();
  // The list is 2 + 2 * 27 = 56 bytes: each record has a cell, a 16-bit id, a count and the
  // 23-byte block. Without the last byte the second record is incomplete and is dropped whole.
  EXPECT_TRUE(protocol_.DispatchMsg(bag.substr(0, bag.size() - 1)));
  // Decodes the body that was received last, so it has to come before the next DispatchMsg.
  EXPECT_EQ(net::BagList::Decode(net::BodyReader(received_.back())).Items.size(), 1u);
  const std::string extra = EquipListBody(net::EquipList::kExtraSet);
  // An entry is 19 bytes plus its slot byte, 42 bytes in all with the header. The cut takes just
  // the second entry's slot, and that is enough to drop the entry.
  EXPECT_TRUE(protocol_.DispatchMsg(extra.substr(0, extra.size() - 1)));
  const net::EquipList list = net::EquipList::Decode(net::BodyReader(received_.back()));
  ASSERT_EQ(list.Entries.size(), 1u);
  EXPECT_EQ(list.Entries[0].Slot, 7);
  // The put-on's look cut by the end reads 0.
  const std::string putOn = PutOnBody(net::EquipPutOn::kMainSet);
  // 21 of 22 bytes remain, so one byte of the closing 16-bit field is still there. The field reads
  // 0, not that leftover byte, while the fields before it keep their values.
  EXPECT_TRUE(protocol_.DispatchMsg(putOn.substr(0, putOn.size() - 1)));
  const net::EquipPutOn cut = net::EquipPutOn::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(cut.Item.ItemId, 20001);
  EXPECT_EQ(cut.Item.ExtWordC, 0);
  // A gathering list cut inside its second id lists that id as 0, which the handlers skip.
  const std::string ids = Wire(23, 137).U32(5000).U32(5001).Body();
  // 8 bytes are the 2-byte header, the whole first id and half of the second.
  EXPECT_TRUE(protocol_.DispatchMsg(ids.substr(0, 8)));
  EXPECT_EQ(net::ActorList::Decode(net::BodyReader(received_.back())).Ids, (std::vector<uint32_t>{5000, 0}));
  // None of the four cuts above may log a fault.
  EXPECT_EQ(ErrorLines(), 0u);
}

// Stands in for the crafting windows with fixed answers. The request bytes in the next test are
// built from these numbers, so a value changed here has to be changed there too.
class CraftingWindows : public seams::Crafting {
 public:
  net::PlierRequest PlierRequest() override { return {12, 2, 1}; }
  net::ColorRequest ColorRequest() override { return {0, {1, 2, 3, 4}, 9}; }
  net::ForageRequest ForageRequest() override { return {5, 3, 20001, 2, 1}; }
  // The leading 0 does not reach the wire: the step sent is the one passed to SendMsg. Step 1
  // sends 7 and 5001, step 4 sends 18, and steps 2 and 3 send nothing more.
  net::MagnetStep MagnetRequest() override { return {0, 7, 5001, 18}; }
  uint8_t FixSlot() override { return 50; }
  net::MaterialQuery MaterialQuery() override { return {20002, 8}; }
  std::array<uint8_t, 3> SewRequest() override { return {1, 2, 3}; }
  std::string PreparedBeerRequest() override { return Hex("04 21 4E 02 0B"); }
  std::array<uint8_t, 2> PotentialRequest() override { return {4, 0}; }
  std::array<uint8_t, 3> EnhanceRequest() override { return {6, 2, 5}; }
  uint16_t MakeItem() override { return 30001; }
};

class MapItem : public seams::Navigation {
 public:
  net::MapTeleport MapTeleportRequest() override { return {3, 9, 1}; }
};

// Each row pairs a sub-message and its parameter with the exact bytes expected. The first byte,
// 17, is the group 23 in hex and the second is the sub-message; wider numbers follow low byte
// first, so 20001 (0x4E21) appears as 21 4E.
TEST_F(ItemWireTest, CraftingRequestsMatchTheirGoldenBytes) {
  CraftingWindows windows;
  MapItem map;
  base::ScopedService<seams::Crafting> crafting(windows);
  base::ScopedService<seams::Navigation> navigation(map);
  const std::pair<std::pair<uint8_t, int32_t>, const char*> sends[] = {
      {{86, 0}, "17 56 0C 02 01"},
      {{38, 0}, "17 26 01 02 03 04"},
      {{150, 0}, "17 96 01 02 03 04 09"},
      {{88, 0}, "17 58 05 03 21 4E 02 01"},
      {{91, 0}, "17 5B"},
      {{89, 0}, "17 59 03 09 01"},
      {{90, 1}, "17 5A 01 07 89 13 00 00"},
      {{90, 2}, "17 5A 02"},
      {{90, 3}, "17 5A 03"},
      {{90, 4}, "17 5A 04 12"},
      {{95, 0}, "17 5F 32"},
      {{103, 0}, "17 67 22 4E 08"},
      {{105, 1}, "17 69 01 01 02 03"},
      {{130, 0}, "17 82 04 21 4E 02 0B"},
      {{131, 0}, "17 83 04 00"},
      {{135, 0}, "17 87 06 02 05"},
      {{152, 0}, "17 98 31 75"},
  };
  LoopbackScript script;
  // The same table fills the script and drives the sends, so both run in the same order.
  for (const auto& [call, hex] : sends) script.Expect(BodyPattern::Exact(Hex(hex)));
  script.Close();
  Start(std::move(script));
  for (const auto& [call, hex] : sends) protocol_.SendMsg(net::MsgItem, call.first, call.second);
  // Frames run until the server has finished its script; only then does Passed give the final
  // verdict.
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

// One object answers for all four seams and is registered once for each in the test below.
// SaleAmount differs by sub-message, so that 26/3 and 26/4 cannot be confused.
class MoneyWindows : public seams::Trade, public seams::Items, public seams::Shops, public seams::Tools {
 public:
  std::string PartnerTradeMoneyText() override { return "300"; }
  uint8_t PartnerTradeSlot() override { return 3; }
  int32_t SaleAmount(uint8_t sub) override { return sub == 3 ? 100 : 200; }
  std::string PreparedExpress() override { return Hex("61 EA 00 00 89 13 00 00 07 02 09 01"); }
  uint32_t FlowerReceiverId() override { return 5002; }
  int32_t GoldFormAmount() override { return 5000; }
};

// The money text "300" goes out as a 32-bit number, 2C 01 00 00, followed by slot 3. The prepared
// express is appended unchanged, whereas 25/21 is just its two header bytes.
TEST_F(TradeWireTest, ExpressFlowerAndMoneyRequestsMatchTheirGoldenBytes) {
  MoneyWindows windows;
  base::ScopedService<seams::Trade> trade(windows);
  base::ScopedService<seams::Items> items(windows);
  base::ScopedService<seams::Shops> shops(windows);
  base::ScopedService<seams::Tools> tools(windows);
  const std::pair<std::pair<uint8_t, uint8_t>, const char*> sends[] = {
      {{25, 11}, "19 0B 2C 01 00 00 03"},
      {{25, 20}, "19 14 61 EA 00 00 89 13 00 00 07 02 09 01"},
      {{25, 21}, "19 15"},
      {{25, 31}, "19 1F 8A 13 00 00"},
      {{26, 1}, "1A 01 88 13 00 00"},
      {{26, 2}, "1A 02 88 13 00 00"},
      {{26, 3}, "1A 03 64 00 00 00"},
      {{26, 4}, "1A 04 C8 00 00 00"},
  };
  LoopbackScript script;
  for (const auto& [call, hex] : sends) script.Expect(BodyPattern::Exact(Hex(hex)));
  script.Close();
  Start(std::move(script));
  for (const auto& [call, hex] : sends) protocol_.SendMsg(call.first, call.second, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

}  // namespace
}  // namespace shell
