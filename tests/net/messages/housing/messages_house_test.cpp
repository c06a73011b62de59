/*
 * Pins the wire form of the housing messages against literal bytes, and the rules that turn codes
 * into notices or refusals. Records are encoded, checked by size or byte, and decoded again
 * through BodyReader; cutting the encoded body shows whether a decoder throws RangeFault or
 * quietly keeps what is whole. An Encode result opens with the group and sub-code, while a Payload
 * result carries neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "testkit/bytes.h"

namespace net {
namespace {

TEST(HouseMessages, TelevisionChoicesMapToServiceCodes) {
  // The table is indexed by the choice and follows no order: choice 0 gives 9 and choice 6 gives
  // 19. Its elements are optional so that they compare directly with the result, which is empty
  // just outside 0 to 6.
  const std::optional<uint8_t> codes[] = {9, 8, 6, 14, 16, 7, 19};
  for (int choice = 0; choice < 7; ++choice) EXPECT_EQ(TvServiceCode(choice), codes[choice]) << choice;
  EXPECT_FALSE(TvServiceCode(-1));
  EXPECT_FALSE(TvServiceCode(7));
}

TEST(HouseMessages, CabinNotices) {
  EXPECT_EQ(CampNotice(2), (TimedNotice{"本場景小木屋數已達上限，不能再新增小木屋!!!", 2000}));
  EXPECT_EQ(CampNotice(5), (TimedNotice{"屋主已經收起小木屋", 2000}));
  EXPECT_EQ(CampNotice(6), (TimedNotice{"本伺服器小木屋數已達上限，不能再新增小木屋!!!", 2000}));
  EXPECT_EQ(CampNotice(8), (TimedNotice{"此帳棚, 目前禁止進入", 1500}));
  // These sub-codes lie around and between the four that have a text, and must give an empty
  // result.
  for (uint8_t sub : {1, 3, 4, 7, 9}) EXPECT_FALSE(CampNotice(sub)) << int(sub);
}

TEST(HouseMessages, CabinStyleRangeByKind) {
  struct Case {
    CabinStyleBody style;
    bool inRange;
  };
  // The kind sets the highest style: 11 passes and 12 fails for kind 1, 8 passes and 9 fails for
  // kind 2. The item slot passes at 50 and fails at 0 and 51. Kind 3 fails even with a style and
  // slot that kind 1 accepts.
  const Case cases[] = {
      {{1, 1, 1}, true},  {{11, 50, 1}, true}, {{12, 5, 1}, false}, {{8, 5, 2}, true},  {{9, 5, 2}, false},
      {{0, 5, 1}, false}, {{3, 0, 1}, false},  {{3, 51, 1}, false}, {{3, 5, 3}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.style.InRange(), c.inRange)
        << int(c.style.Style) << " " << int(c.style.ItemSlot) << " " << int(c.style.Kind);
}

// A cabin record is 16 bytes with the styles at body offsets 16 and 17; a
// list counts whole records only, and a cut record faults.
TEST(HouseMessages, CabinRecordsAndLists) {
  const CampRecord home{5001, 36003, 0x01020304, 0x0A0B0C0D, 3, 7};
  const std::string appear = CampAppear{home}.Encode();
  ASSERT_EQ(appear.size(), 18u);
  EXPECT_EQ(static_cast<uint8_t>(appear[16]), 3);
  EXPECT_EQ(static_cast<uint8_t>(appear[17]), 7);
  EXPECT_EQ(CampAppear::Decode(BodyReader(appear)).Camp, home);
  // The missing 18th byte is the second style, so a single record cut there cannot be read at all.
  EXPECT_THROW(CampAppear::Decode(BodyReader(std::string_view(appear).substr(0, 17))), RangeFault);

  const CampRecord cabin{5002, 36002, 250, 330, 0, 0};
  std::string list = CampList{{home, cabin}}.Encode();
  ASSERT_EQ(list.size(), 34u);  // 33 after the group byte
  EXPECT_EQ(CampList::Decode(BodyReader(list)).Camps, (std::vector<CampRecord>{home, cabin}));
  list.push_back('\x55');  // a stray byte is no record
  EXPECT_EQ(CampList::Decode(BodyReader(list)).Camps.size(), 2u);
  const std::string one = CampList{{home}}.Encode();
  // One record makes 18 bytes. Cut to 17, only 15 are left behind the two head bytes, so the list
  // comes back empty where CampAppear would throw.
  EXPECT_TRUE(CampList::Decode(BodyReader(std::string_view(one).substr(0, 17))).Camps.empty());  // 16 after the group

  const CampStyles styles{5001, 2, 3};
  const std::string body = styles.Encode();
  EXPECT_EQ(CampStyles::Decode(BodyReader(body)), styles);
  EXPECT_THROW(CampStyles::Decode(BodyReader(std::string_view(body).substr(0, 7))), RangeFault);
}

// The maker's 7 bytes end the body; a body too short to hold them faults.
TEST(HouseMessages, MakeRequestKeepsThePreparedBytes) {
  const MakeRequest make{"\x11\x27\x02", {1, 2, 3, 5001}};
  const std::string body = make.Encode();
  // Two head bytes, three prepared bytes and seven for the maker make 12. The prepared part has no
  // length of its own: Decode must take it as whatever stands between the head and the last seven
  // bytes.
  EXPECT_EQ(body.size(), 2 + 3 + MakeRequest::kMakerBytes);
  const MakeRequest back = MakeRequest::Decode(BodyReader(body));
  EXPECT_EQ(back.Prepared, make.Prepared);
  EXPECT_EQ(back.Maker, make.Maker);
  // Eight bytes leave six behind the head, one fewer than the maker needs.
  EXPECT_THROW(MakeRequest::Decode(BodyReader(std::string_view(body).substr(0, 8))), RangeFault);
}

// The bodies and prepared payloads the utensil manager, its windows and the
// pillar manager hand to their senders, byte for byte.
TEST(HouseMessages, UtensilAndPillarRequestsAreExact) {
  using testkit::Bytes;
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  // Words go out low byte first, so 0x1234 becomes 0x34, 0x12. In the pillar zone row the zone
  // bytes 1, 2, 3 take the place of the pairs: the pair {3, 0xFF} does not appear in the payload,
  // though it was given.
  const Case cases[] = {
      {"utensil taken up", UtensilWord{MsgUtensil, 2, 0x1234}.Encode(), Bytes({62, 2, 0x34, 0x12})},
      {"wall fixture used", UtensilWord{MsgUtensil, 14, 0x0203}.Encode(), Bytes({62, 14, 3, 2})},
      {"stall goods stopped", UtensilWord{MsgUtensil, 22, 7}.Encode(), Bytes({62, 22, 7, 0})},
      {"recycled", UtensilConfirm{0x0102, 0x0304}.Encode(), Bytes({62, 6, 2, 1, 4, 3})},
      {"fish tank fed", UtensilSignal{MsgUtensil, 56}.Encode(), Bytes({62, 56})},
      {"cash machine", UtensilSignal{MsgUtensil, 60}.Encode(), Bytes({62, 60})},
      {"seat used", BareBody{MsgItem, 71}.Encode(), Bytes({23, 71})},
      {"special seat", BareBody{MsgItem, 100}.Encode(), Bytes({23, 100})},
      {"game console", UtensilClick{5, UtensilClick::kItem, 9}.Encode(), Bytes({23, 80, 5, 0x8B, 0x98, 9})},
      {"coin machine", CoinMachineRequest{0x01020304, 0}.Payload(), Bytes({4, 3, 2, 1, 0, 0})},
      {"gate closed", CampWord{MsgCamp, 4, 0x0A0B}.Encode(), Bytes({65, 4, 0x0B, 0x0A})},
      {"gate opened", CampWord{MsgCamp, 3, 9}.Encode(), Bytes({65, 3, 9, 0})},
      {"pillar pairs", PillarChanges{0x1234, {{3, 0xFF}, {4, 1}}, {}}.Payload(), Bytes({0x34, 0x12, 2, 3, 0xFF, 4, 1})},
      {"pillar zone", PillarChanges{7, {{3, 0xFF}}, {1, 2, 3}}.Payload(), Bytes({7, 0, 1, 1, 2, 3})},
      {"pillar list handed", HouseBody{MsgCamp, 2, ""}.Encode(), Bytes({65, 2})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

}  // namespace
}  // namespace net
