// Groups 15 and 19: the partner and vehicle requests from the state their
// windows hold, the protocol's own notices, and the bed window's refresh.
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/partners/partner_messages.h"
#include "seams/events.h"
#include "seams/housing_goods.h"

namespace net::testing {
namespace {

// Stands in for the partner state and the windows. Lookups answer from Partners and CurrentSlot,
// which a test fills; effects are written as text lines to Calls, so a test can check which ones
// ran and in what order.
class PartnerFakes : public RoadFakes {
 public:
  // Local player: partners.
  std::map<int, std::pair<uint32_t, std::string>> Partners;
  uint8_t CurrentSlot = 0;
  // Looked up with count first, because operator[] on a map would insert an empty partner for an
  // unknown slot. Such a slot answers id 0, and the name below answers empty.
  uint32_t PartnerId(int slot) override { return Partners.count(slot) ? Partners[slot].first : 0; }
  std::string PartnerName(int slot) override { return Partners.count(slot) ? Partners[slot].second : ""; }
  uint8_t CurrentPartnerSlot() override { return CurrentSlot; }
  // Tests compare these lines as whole strings, so a change in the wording here has to be made in
  // the expectations too.
  void SetMercenary(bool on) override { Note(std::string("mercenary ") + (on ? "1" : "0")); }
  void SetPartnerBusy(int slot, bool busy) override {
    Note("partner busy " + std::to_string(slot) + " " + (busy ? "1" : "0"));
  }
  void RefreshBedWindow() override { Note("bed window"); }
};

// Installs one PartnerFakes object behind the six service interfaces the partner messages reach,
// so that calls to different services land in the same ordered list.
class PartnerMessagesTest : public RoadTest {
 protected:
  PartnerMessagesTest()
      : community_(partners),
        player_(partners),
        partnerRows_(partners),
        housing_(partners),
        notices_(partners),
        chat_(partners) {}

  // Asks the connection for a message with the extra integer 0 and returns just what that request
  // sent.
  std::vector<std::string> Sent(uint8_t group, uint8_t sub) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, 0);
    return sink.Bodies;
  }

  // Declared before the scoped services: members are built in this order and destroyed in reverse,
  // so the fakes exist before a service is given them and outlast them all.
  PartnerFakes partners;

 private:
  base::ScopedService<seams::Community> community_;
  base::ScopedService<seams::PlayerValues> player_;
  base::ScopedService<seams::PlayerPartners> partnerRows_;
  base::ScopedService<seams::HousingGoods> housing_;
  base::ScopedService<seams::Notices> notices_;
  base::ScopedService<seams::Chat> chat_;
};

TEST_F(PartnerMessagesTest, RequestsCarryWhatTheirOwnersDecided) {
  struct Case {
    // Group and sub label the trace of a failure; the bytes expected are spelled out in full in
    // body.
    uint8_t group, sub;
    std::function<void()> send;
    std::string body;
  };
  const auto bare = [this](uint8_t group, uint8_t sub) {
    return [this, group, sub] { connect.SendMsg(group, sub, 0); };
  };
  // Subs 8, 9, 10 and 14 share one layout: a slot byte and a two-byte id, 0x3344 sent as 44 33.
  const auto vehicleItem = [](uint8_t sub) { return [sub] { SendVehicleItem(sub, 12, 0x3344); }; };
  // Id widths differ by message: 15/4 and 19/1 send four bytes, 15/7, 19/4 and 19/5 two. The
  // recall takes a signed number, so -2 goes out as FE FF FF FF. Rows 3, 5 and 9 are decoded by
  // index below and have to keep their places.
  const Case cases[] = {
      {15, 2, [] { SendPartnerFormSlot(4); }, Bytes({15, 2, 4})},
      {15, 4, [] { SendRidingPartner(77); }, Bytes({15, 4, 77, 0, 0, 0})},
      {15, 5, bare(15, 5), Bytes({15, 5})},
      {15, 6,
       [] {
         // The name has no length byte; it runs to the end of the body.
         SendPartnerRename({4, Big5("小白")});
       },
       Bytes({15, 6, 4}) + Big5("小白")},
      {15, 7, [] { SendVehicleChoice(5, 0x0102); }, Bytes({15, 7, 5, 2, 1})},
      {15, 8, vehicleItem(8), Bytes({15, 8, 12, 0x44, 0x33})},
      {15, 9, vehicleItem(9), Bytes({15, 9, 12, 0x44, 0x33})},
      {15, 10, vehicleItem(10), Bytes({15, 10, 12, 0x44, 0x33})},
      {15, 14, vehicleItem(14), Bytes({15, 14, 12, 0x44, 0x33})},
      {15, 11, [] { SendPartnerSlotId(11, 3, 0x01020304); }, Bytes({15, 11, 3, 4, 3, 2, 1})},
      {15, 12, [] { SendPartnerSlotId(12, 3, 0x01020304); }, Bytes({15, 12, 3, 4, 3, 2, 1})},
      {15, 13, [] { SendVehicleRecall(-2); }, Bytes({15, 13, 0xFE, 0xFF, 0xFF, 0xFF})},
      {15, 15, [] { SendStarPick(7, 9); }, Bytes({15, 15, 7, 9})},
      {15, 16, bare(15, 16), Bytes({15, 16})},
      {15, 18, bare(15, 18), Bytes({15, 18})},
      {19, 1, [] { SendPartnerDeploy(0x1234); }, Bytes({19, 1, 0x34, 0x12, 0, 0})},
      {19, 2, bare(19, 2), Bytes({19, 2})},
      {19, 4, [] { SendPartnerLineupId(4, 0x1234); }, Bytes({19, 4, 0x34, 0x12})},
      {19, 5, [] { SendPartnerLineupId(5, 0x1234); }, Bytes({19, 5, 0x34, 0x12})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.sub));
    sink.Bodies.clear();
    c.send();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // Asked for, but nothing is built.
  for (uint8_t sub : {1, 3, 19}) EXPECT_TRUE(Sent(15, sub).empty()) << int(sub);
  for (uint8_t sub : {3, 7}) EXPECT_TRUE(Sent(19, sub).empty()) << int(sub);
  // Bodies decode to what was sent.
  EXPECT_EQ(PartnerRename::Decode(BodyReader(cases[3].body)).Encode(), cases[3].body);
  EXPECT_EQ(VehicleItemRequest::Decode(BodyReader(cases[5].body)).Encode(), cases[5].body);
  // The id's four bytes all differ, so a wrong byte order or a narrower read would change the
  // number.
  EXPECT_EQ(PartnerSlotId::Decode(BodyReader(cases[9].body)).PartnerId, 0x01020304u);
}

// Ids for two-byte fields are checked before they are narrowed: 70000 would otherwise go out as
// 4464 and 65536 as 0. Slots are checked as well, with 11 too high for a partner, and 51 and -1
// outside the range for a vehicle item.
TEST_F(PartnerMessagesTest, WideIdsAndBadSlotsFaultInTheSenderAndSendNothing) {
  sink.Bodies.clear();
  EXPECT_THROW(SendVehicleChoice(1, 70000), RangeFault);
  EXPECT_THROW(SendPartnerLineupId(4, 65536), RangeFault);
  EXPECT_THROW(SendPartnerSlotId(11, 11, 1), RangeFault);
  EXPECT_THROW(SendVehicleItem(8, 51, 1), RangeFault);
  EXPECT_THROW(SendVehicleItem(8, -1, 1), RangeFault);
  // Checked once after the five calls: none of them left a partial body behind.
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(PartnerMessagesTest, MercenaryTime) {
  const std::string prefix = Big5("傭兵有效時間: ");
  const struct {
    // Split into days of 1440 minutes, hours and minutes, leaving out the parts that are 0. 1500
    // is 1440 + 60, one day and one hour. 1441 is a day and a minute with no hours between. 又
    // stands before the minutes when a larger unit comes first, so 59 has none.
    uint16_t minutes;
    const char* shown;  // nullptr: no notice, flag cleared
  } cases[] = {
      {1500, "1天1小時"}, {59, "59分"}, {61, "1小時又1分"}, {1441, "1天又1分"}, {0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    partners.Calls.clear();
    EXPECT_TRUE(Receive(MercenaryTime{c.minutes}.Encode()));
    if (c.shown) {
      EXPECT_TRUE(partners.Called("notice " + prefix + Big5(c.shown) + " 2000"));
      EXPECT_TRUE(partners.Called("mercenary 1"));
    } else {
      // The whole list is compared, which also proves that no notice was shown, and that the bed
      // window is refreshed after the flag is cleared.
      EXPECT_EQ(partners.Calls, (std::vector<std::string>{"mercenary 0", "bed window"}));
    }
  }
  // A body cut inside the minutes reads 0.
  partners.Calls.clear();
  // One byte of a two-byte value: it counts as 0 rather than 5, so the flag is cleared as if the
  // time had run out.
  EXPECT_TRUE(Receive(Bytes({15, 24, 5})));
  EXPECT_TRUE(partners.Called("mercenary 0"));
}

TEST_F(PartnerMessagesTest, InlineNoticesAndDutyFlags) {
  partners.PlayerId = 900;
  // Slots 6 and 7 share id 5002, which lets the test see that the search stops at the lower slot.
  partners.Partners = {{2, {5001, "aa"}}, {6, {5002, "bb"}}, {7, {5002, "cc"}}};
  EXPECT_TRUE(Receive(Bytes({15, 21, 0x8A, 0x13})));  // 5002: the first match only
  EXPECT_TRUE(partners.Called("talk 900 bb" + Big5("的裝備已經收回到家中倉庫") + " 0 255"));
  EXPECT_FALSE(partners.Called("talk 900 cc" + Big5("的裝備已經收回到家中倉庫") + " 0 255"));
  partners.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({15, 21, 0x8B, 0x13})));  // nobody's
  // 0x138B is 5003, which no slot holds: the body is still accepted, but the refresh is the only
  // effect.
  EXPECT_EQ(partners.Calls, std::vector<std::string>{"bed window"});
  EXPECT_TRUE(Receive(Bytes({15, 23})));
  EXPECT_TRUE(partners.Called("notice " + Big5("燃料不足以傳送") + " 2000"));

  partners.Calls.clear();
  // The flag byte 1 marks the slot busy and 2 marks it free. Slots 1 and 10 are the ends of the
  // range; 0 and 11 are accepted as messages but change nothing.
  EXPECT_TRUE(Receive(Bytes({19, 6, 10, 1})));
  EXPECT_TRUE(Receive(Bytes({19, 6, 1, 2})));
  EXPECT_TRUE(Receive(Bytes({19, 6, 11, 1})));  // no slot 11
  EXPECT_TRUE(Receive(Bytes({19, 6, 0, 1})));
  EXPECT_EQ(partners.Calls, (std::vector<std::string>{"partner busy 10 1", "partner busy 1 0"}));
  EXPECT_FALSE(Receive(Bytes({19, 6, 3})));  // the flag byte is missing
  // One line, from the body without its flag; the out-of-range slots before it logged none.
  EXPECT_EQ(ErrorLines(), 1);
}

// The refresh hangs on the group alone: it follows a sub-code that shows a notice, such as 23, as
// well as 40 and 0.
TEST_F(PartnerMessagesTest, EveryGroup15BodyRefreshesTheBedWindow) {
  for (const std::string& body : {Bytes({15, 40}), Bytes({15, 0}), Bytes({15, 23}), Bytes({15, 1, 1, 0, 0, 0})}) {
    partners.Calls.clear();
    EXPECT_TRUE(Receive(body));
    EXPECT_TRUE(partners.Called("bed window")) << int(body[1]);
  }
  // A body that faults before its sub-code is read, or another group, does not.
  partners.Calls.clear();
  // The group byte alone: handling fails before there is a sub-code, so no refresh follows.
  EXPECT_FALSE(Receive(Bytes({15})));
  EXPECT_TRUE(Receive(Bytes({19, 2})));
  EXPECT_FALSE(partners.Called("bed window"));
}

TEST_F(PartnerMessagesTest, RecordsDecodeTheirFieldsAndEncodeTheSameBytes) {
  // After the sub-code come one byte, two four-byte values and then two-byte items to the end of
  // the body: 10 27 is 10000, 11 27 is 10001, and 55 is half an item.
  const std::string equipList = Bytes({15, 26, 2, 1, 0, 0, 0, 9, 0, 0, 0, 0x10, 0x27, 0x11, 0x27, 0x55});
  const HumanItems items = HumanItems::Decode(BodyReader(equipList));
  EXPECT_EQ(items.Items, (std::vector<uint16_t>{10000, 10001}));  // the lone last byte is no item
  const std::string clear = Bytes({15, 28, 0, 1, 0, 0, 0, 9, 0, 0, 0});
  EXPECT_EQ(HumanItems::Decode(BodyReader(clear)).Encode(), clear);
  // Cut right after the byte behind the sub-code, so the id is missing and reads 0 without a
  // fault.
  EXPECT_EQ(HumanItems::Decode(BodyReader(std::string_view(clear).substr(0, 3))).HumanId, 0u);

  // The count says 3, but behind the ids 1 and 2 there is a single byte, half an id, which is
  // dropped.
  const std::string lineup = Bytes({19, 9, 3, 1, 0, 2, 0, 3});
  const PartnerLineup cut = PartnerLineup::Decode(BodyReader(lineup));
  EXPECT_EQ(cut.PartnerIds, (std::vector<uint16_t>{1, 2}));  // the count promises more than the body holds
  EXPECT_TRUE(cut.Truncated);
  // With the count itself gone the decode faults, as there is no list to mark truncated.
  EXPECT_THROW(PartnerLineup::Decode(BodyReader(std::string_view(lineup).substr(0, 2))), RangeFault);

  // The fight queues the fallen partner's redeployment and the recall itself.
  EXPECT_EQ((IdBody{MsgPartnerDeploy, 1, 0x01020304}.Encode()), Bytes({19, 1, 4, 3, 2, 1}));
  EXPECT_EQ((BareBody{MsgPartnerDeploy, 2}.Encode()), Bytes({19, 2}));

  // An owner id is checked at both ends: 0 and 9000001 are out of range, 1 is the lowest accepted.
  EXPECT_FALSE((VehicleRemoved{9000001, 1}.OwnerInRange()));
  EXPECT_TRUE((VehicleRemoved{1, 1}.OwnerInRange()));
  EXPECT_FALSE((VehicleRemoved{0, 1}.OwnerInRange()));
}

}  // namespace
}  // namespace net::testing
