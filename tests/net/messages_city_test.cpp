/*
 * Compares the bodies queued by connect.SendMsg for groups 89, 90, 92 and 93, then the retreat
 * bodies that go through QueueDirect instead, and decodes a city list cut at each length. A fake
 * city service answers each request with its own letter, so an expected body shows both the head
 * bytes and which payload was asked for. The sink keeps what was queued, so it is cleared before
 * each send that is compared.
 */
#include "messages_fakes.h"
#include "net/messages/city_messages.h"
#include "seams/city.h"

namespace net::testing {
namespace {

class CityCode : public seams::City {
 public:
  std::string StructRequest() override { return "S"; }
  std::string VillageRequest() override { return "V"; }
  std::string TacticText() override { return "T"; }
  std::string ChangeText() override { return "C"; }
  std::string ShopBuyText() override { return "B"; }
  std::string ShopSaleText() override { return "L"; }
};

class CityTest : public RoadTest {
 protected:
  CityCode code;
  // Declared after code, so it is built on a live object and destroyed before that object.
  base::ScopedService<seams::City> city_{code};
};

// A city list stops at the first entry the body does not hold whole,
// wherever the cut falls inside it.
TEST(VillageCityListTest, StopsAtTheFirstCutEntry) {
  VillageCityList list{2, {{1, 5001, 10, 20, 3, 40, "ab", "org", 800, 50, 1}, {7, 0, 1, 1, 0, 0, "", "c", 0, 0, 0}}};
  const std::string body = list.Encode();
  // The first entry ends at byte 32: 4 bytes ahead of the entries, 23 that do not depend on its
  // texts, then "ab" and "org". Cuts of 4 to 31 bytes therefore give no city, and longer ones give
  // one until the body is whole.
  const std::size_t firstEnd = 4 + 23 + 2 + 3;
  for (std::size_t size = 4; size <= body.size(); ++size) {
    const std::string cut = body.substr(0, size);
    const VillageCityList got = VillageCityList::Decode(BodyReader(cut));
    SCOPED_TRACE(size);
    EXPECT_EQ(got.Cities.size(), size == body.size() ? 2u : size >= firstEnd ? 1u : 0u);
    // A cut exactly on the entry boundary, at 32 bytes, is still truncated, because the second
    // city is missing.
    EXPECT_EQ(got.Truncated, size != body.size());
  }
  const VillageCityList whole = VillageCityList::Decode(BodyReader(body));
  EXPECT_EQ(whole.Cities, list.Cities);
}

TEST_F(CityTest, HeadBytesBeforeThePreparedPayloads) {
  // 5001 is 0x1389, which the 92/1 row expects as 0x89, 0x13, 0, 0, low byte first.
  fakes.PlayerId = 5001;
  struct Case {
    uint8_t group, sub;
    int32_t extra;
    std::string body;  // empty: nothing is sent
  };
  const Case cases[] = {
      {89, 200, 0, Bytes({89, 200}) + "S"},
      {89, 2, 0, ""},
      {90, 1, 0, Bytes({90, 1})},
      {90, 14, 0, Bytes({90, 14})},
      {90, 100, 0, Bytes({90, 100})},
      {90, 2, 0, Bytes({90, 2}) + "V"},
      {90, 15, 0, ""},
      {90, 16, 0, ""},
      {90, 33, 0, Bytes({90, 33}) + "T"},
      {90, 103, 2, Bytes({90, 103, 2})},
      {90, 20, 0, ""},
      {92, 1, 0, Bytes({92, 1, 0x89, 0x13, 0, 0})},
      {92, 2, 0, Bytes({92, 2})},
      {92, 7, 0, Bytes({92, 7}) + "C"},
      {92, 32, 3, Bytes({92, 32, 3})},
      {92, 200, 0, Bytes({92, 200}) + "S"},
      {92, 34, 0, ""},
      {92, 204, 0, ""},
      {93, 1, 0, Bytes({93, 1}) + "B"},
      {93, 2, 0, Bytes({93, 2}) + "L"},
  };
  for (const Case& c : cases) {
    sink.Bodies.clear();
    connect.SendMsg(c.group, c.sub, c.extra);
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body})
        << int(c.group) << "/" << int(c.sub);
  }
}

// The soldier retreats go out whole from the fight's retreat buttons, never
// through the sender.
TEST_F(CityTest, SoldierRetreatsAreQueuedWhole) {
  for (uint8_t sub : {15, 16}) {
    sink.Bodies.clear();
    connect.QueueDirect(SoldierRetreat{sub, 3, 4}.Encode());
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({90, sub, 3, 4})});
  }
  sink.Bodies.clear();
  connect.QueueDirect(SoldierRetreat{17, 3, 4}.Encode());
  EXPECT_TRUE(sink.Bodies.empty()) << "90/17 is no direct line";
  const std::string notice = Bytes({90, 27, 5, 6}), cut = Bytes({90, 26, 5});
  // Row is the last byte of the notice, 6 and not 5.
  EXPECT_EQ(SoldierRetreat::Decode(BodyReader(notice)).Row, 6);
  EXPECT_THROW(SoldierRetreat::Decode(BodyReader(cut)), std::exception) << "a cut notice faults";
}

TEST_F(CityTest, VillageSubCodesAndTheirHandlers) {
  // Subs 100 and 101 share the handlers of 2 and 3; 2 and 26 keep their own number.
  EXPECT_EQ(VillageHandlerSub(100), 2);
  EXPECT_EQ(VillageHandlerSub(101), 3);
  EXPECT_EQ(VillageHandlerSub(2), 2);
  EXPECT_EQ(VillageHandlerSub(26), 26);
}

}  // namespace
}  // namespace net::testing
