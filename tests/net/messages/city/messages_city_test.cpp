/*
 * Checks the city messages from three sides: decoding a city list that may be cut, sending
 * requests through the connection, and building the payload bytes that requests carry. The sending
 * tests clear the sink, run one send and compare what was collected, where an empty result means
 * the request was refused. Payloads are the bytes behind the two head bytes; the prepared-body
 * sender puts that head in front of them.
 */
#include <functional>

#include "messages_fakes.h"
#include "net/messages/city/city_messages.h"

namespace net::testing {
namespace {

class CityTest : public RoadTest {};

// A city list stops at the first entry the body does not hold whole,
// wherever the cut falls inside it.
TEST(VillageCityListTest, StopsAtTheFirstCutEntry) {
  VillageCityList list{2, {{1, 5001, 10, 20, 3, 40, "ab", "org", 800, 50, 1}, {7, 0, 1, 1, 0, 0, "", "c", 0, 0, 0}}};
  const std::string body = list.Encode();
  // The first entry ends at 32: 4 bytes ahead of the entries, 23 of fixed fields and lengths, then
  // "ab" and "org".
  const std::size_t firstEnd = 4 + 23 + 2 + 3;
  for (std::size_t size = 4; size <= body.size(); ++size) {
    const std::string cut = body.substr(0, size);
    const VillageCityList got = VillageCityList::Decode(BodyReader(cut));
    SCOPED_TRACE(size);
    EXPECT_EQ(got.Cities.size(), size == body.size() ? 2u : size >= firstEnd ? 1u : 0u);
    // A body of exactly 32 bytes ends cleanly between the entries and is still reported as
    // truncated, so ending on an entry boundary is not enough to pass as complete.
    EXPECT_EQ(got.Truncated, size != body.size());
  }
  const VillageCityList whole = VillageCityList::Decode(BodyReader(body));
  EXPECT_EQ(whole.Cities, list.Cities);
}

TEST_F(CityTest, HeadBytesBeforeThePreparedPayloads) {
  struct Case {
    std::function<void()> send;
    std::string body;  // empty: nothing is sent
  };
  // Builds a sender for the table. The three values are captured by copy because the parameters
  // are gone by the time the case runs.
  const auto msg = [this](uint8_t group, uint8_t sub, int32_t extra) {
    return [this, group, sub, extra] { connect.SendMsg(group, sub, extra); };
  };
  // A group and sub pair decides what may go out. Prepared bytes are dropped for pairs such as
  // 89/2 or 92/34, and the bare sends of 90/15 and 90/16 produce nothing because those go through
  // QueueDirect, tested below. The extra value appears as one byte for 90/103 and 92/32 but not
  // for bare requests such as 90/1. City 5001 is 0x1389, sent as 89 13 0 0.
  const Case cases[] = {
      {[] { SendPreparedCityBody(89, 200, "S"); }, Bytes({89, 200}) + "S"},
      {[] { SendPreparedCityBody(89, 2, "S"); }, ""},
      {msg(90, 1, 0), Bytes({90, 1})},
      {msg(90, 14, 0), Bytes({90, 14})},
      {msg(90, 100, 0), Bytes({90, 100})},
      {[] { SendPreparedCityBody(90, 2, "V"); }, Bytes({90, 2}) + "V"},
      {msg(90, 15, 0), ""},
      {msg(90, 16, 0), ""},
      {[] { SendPreparedCityBody(90, 33, "T"); }, Bytes({90, 33}) + "T"},
      {msg(90, 103, 2), Bytes({90, 103, 2})},
      {[] { SendPreparedCityBody(90, 20, "V"); }, ""},
      {[] { SendCityEntry(5001); }, Bytes({92, 1, 0x89, 0x13, 0, 0})},
      {msg(92, 2, 0), Bytes({92, 2})},
      {[] { SendPreparedCityBody(92, 7, "C"); }, Bytes({92, 7}) + "C"},
      {msg(92, 32, 3), Bytes({92, 32, 3})},
      {[] { SendPreparedCityBody(92, 200, "S"); }, Bytes({92, 200}) + "S"},
      {[] { SendPreparedCityBody(92, 34, "S"); }, ""},
      {[] { SendPreparedCityBody(92, 204, "S"); }, ""},
      {[] { SendPreparedCityBody(93, 1, "B"); }, Bytes({93, 1}) + "B"},
      {[] { SendPreparedCityBody(93, 2, "L"); }, Bytes({93, 2}) + "L"},
      {[] { SendPreparedCityBody(92, 2, "S"); }, ""},  // a bare request carries nothing prepared
  };
  for (const Case& c : cases) {
    sink.Bodies.clear();
    c.send();
    // A refused send must leave no body at all, which differs from one empty body, so the expected
    // list is empty and does not hold an empty string.
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body}) << c.body;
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
  // Same shape as the two accepted retreats, with just another sub code, so the direct queue
  // decides by the head and not by the length.
  connect.QueueDirect(SoldierRetreat{13, 3, 4}.Encode());
  EXPECT_TRUE(sink.Bodies.empty()) << "90/13 is no direct line";
  const std::string notice = Bytes({90, 27, 5, 6}), cut = Bytes({90, 26, 5});
  EXPECT_EQ(SoldierRetreat::Decode(BodyReader(notice)).Row, 6);
  // The row byte is missing, and a missing single byte faults where a wider field would read 0.
  EXPECT_THROW(SoldierRetreat::Decode(BodyReader(cut)), std::exception) << "a cut notice faults";
}

// The payloads the city keeps as its request texts, byte for byte.
TEST(CityPayloadsTest, PayloadsAreExact) {
  struct Case {
    const char* what;
    std::string payload;
    std::string bytes;
  };
  // Payload gives the bytes without a head, while the last three rows use Encode and so begin with
  // group and sub. Numbers are little-endian: 7000 is 0x1B58 and goes out as 58 1B 0 0. In the
  // march, 7 is the troop total 3 + 4 and 2 the number of kinds, followed by a 16-bit kind and a
  // one-byte amount for each. A march without troops still carries both zeros.
  const Case cases[] = {
      {"building", BuildingRef{5, 0x1234}.Payload(), Bytes({5, 0x34, 0x12})},
      {"cell", CellRef{3, 4}.Payload(), Bytes({3, 4})},
      {"placed", BuildingPlace{0x0102, 7, 8, 1}.Payload(), Bytes({2, 1, 7, 8, 1})},
      {"unit moved", UnitMove{9, 10, 11}.Payload(), Bytes({9, 10, 11})},
      {"item used", BuildingItemUse{2, 9, 10, 11}.Payload(), Bytes({2, 9, 10, 11})},
      {"owner", OwnerRef{0x01020304}.Payload(), Bytes({4, 3, 2, 1})},
      {"resources", ResourceAmounts{10, 0x01000000}.Payload(), Bytes({10, 0, 0, 0, 0, 0, 0, 1})},
      {"tactic", TownTactic{0x0203, 4}.Payload(), Bytes({1, 3, 2, 4})},
      {"founding", CityFounding{12, 34, 100, 4, 7000}.Payload(), Bytes({12, 0, 34, 0, 100, 0, 4, 0x58, 0x1B, 0, 0})},
      {"march", CityMarch{1, 2, 26, 3, {{137, 3}, {143, 4}}}.Payload(),
       Bytes({1, 0, 2, 0, 26, 3, 7, 2, 137, 0, 3, 143, 0, 4})},
      {"march without troops", CityMarch{1, 2, 9, 1, {}}.Payload(), Bytes({1, 0, 2, 0, 9, 1, 0, 0})},
      // The total keeps its low byte: 250 + 10 is 4.
      {"colony march", ColonyMarch{1, 5, 6, 9, 1, {{0x0102, 250}, {3, 10}}}.Payload(),
       Bytes({1, 0, 5, 6, 9, 1, 4, 2, 2, 1, 250, 3, 0, 10})},
      {"city", CityRef{0x0203}.Payload(), Bytes({3, 2})},
      {"siege slot", SiegeSlotRef{2}.Payload(), Bytes({2})},
      {"resources bought", StructResourceBuy{5, 9}.Payload(), Bytes({1, 5, 9})},
      {"job finished", StructJobFinish{3}.Payload(), Bytes({1, 3})},
      {"base visited", NpcBaseVisit{90, 11, 7}.Encode(), Bytes({90, 11, 7, 0, 0, 0})},
      {"mode byte", CityByte{92, 32, 3}.Encode(), Bytes({92, 32, 3})},
      {"bare request", CitySignal{92, 11}.Encode(), Bytes({92, 11})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.payload, c.bytes) << c.what;
}

// The site proposal a test window feeds the world village, and its reader.
TEST(CityPayloadsTest, SiteOfferRoundTrips) {
  const std::string body = Bytes({90, 40, 23, 13});
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((CitySiteOffer{23, 13}.Encode()), body);
  const CitySiteOffer back = Dec<CitySiteOffer>(body);
  EXPECT_EQ(back.X, 23);
  EXPECT_EQ(back.Y, 13);
  // A missing Y must fault, because reading it as 0 would pass for a real coordinate.
  EXPECT_THROW(Dec<CitySiteOffer>(Bytes({90, 40, 23})), RangeFault);
}

TEST_F(CityTest, VillageSubCodesAndTheirHandlers) {
  // 100 and 101 share the handlers of 2 and 3, while 2 and 26 stand for themselves.
  EXPECT_EQ(VillageHandlerSub(100), 2);
  EXPECT_EQ(VillageHandlerSub(101), 3);
  EXPECT_EQ(VillageHandlerSub(2), 2);
  EXPECT_EQ(VillageHandlerSub(26), 26);
}

}  // namespace
}  // namespace net::testing
