/*
 * Covers the siege group's requests, its device labels and coded notices, the royale ticket and
 * the rule for starting a scene effect. Requests are compared as bytes in the fixture's sink,
 * while server bodies are decoded from literal bytes or from a record's own encoding. Short lists
 * are treated in two ways that must stay apart: labels keep their whole entries, and notice names
 * are dropped together.
 */
#include "messages_fakes.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/scene/scene_effect_messages.h"

namespace net::testing {
namespace {

// The shared fixture under this file's own suite name.
class SiegeTest : public RoadTest {};

TEST_F(SiegeTest, RequestsAndTheTicketSlot) {
  const std::pair<std::pair<uint8_t, uint8_t>, std::string> cases[] = {
      {{69, 4}, Bytes({69, 4})}, {{70, 3}, Bytes({70, 3})}, {{70, 4}, Bytes({70, 4})}, {{70, 7}, Bytes({70, 7})}};
  for (const auto& [pair, body] : cases) {
    sink.Bodies.clear();
    connect.SendMsg(pair.first, pair.second, 0);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{body}) << int(pair.first) << "/" << int(pair.second);
  }
  // The ticket body is two bytes; a slot of 0 or above 50 sends nothing.
  for (const auto& [slot, sent] :
       std::vector<std::pair<uint8_t, bool>>{{0, false}, {1, true}, {50, true}, {51, false}}) {
    // Without this, a body left from the slot before would hide that a refused slot sends nothing.
    sink.Bodies.clear();
    SendRoyaleTicket(slot);
    EXPECT_EQ(sink.Bodies, sent ? std::vector<std::string>{Bytes({77, slot})} : std::vector<std::string>{})
        << int(slot);
  }
}

TEST_F(SiegeTest, DeviceLabelsReadTheCastleAndCountInTheirOrder) {
  // Castle and count are both 2 here, so these two headers look alike whatever their order; the
  // bodies below with different values tell the orders apart.
  const DeviceLabels labels{3, 2, {{1, "gate"}, {3, "wall"}}, false};
  const std::string three = labels.Encode();
  EXPECT_EQ(three.substr(0, 4), Bytes({70, 3, 2, 2}));
  EXPECT_EQ(Dec<DeviceLabels>(three).Labels, labels.Labels);
  const std::string four = DeviceLabels{4, 2, labels.Labels, false}.Encode();
  EXPECT_EQ(four.substr(0, 4), Bytes({70, 4, 2, 2}));
  // Sub 4 puts the count first: 1 label, castle 3, then label 2 with the one-byte text x.
  const DeviceLabels added = Dec<DeviceLabels>(Bytes({70, 4, 1, 3, 2, 1, 'x'}));
  EXPECT_EQ(added.Castle, 3);
  EXPECT_EQ(added.Labels, (std::vector<DeviceLabel>{{2, "x"}}));
  // Count 0 holds nothing; a count above the entries keeps the whole ones.
  EXPECT_TRUE(Dec<DeviceLabels>(Bytes({70, 4, 0, 2})).Labels.empty());
  // Sub 3 puts the castle first: castle 1, count 5. Label 1 is whole; label 2 announces four bytes
  // and has one, so it is dropped and the list marked truncated.
  const DeviceLabels over = Dec<DeviceLabels>(Bytes({70, 3, 1, 5, 1, 1, 'a', 2, 4, 'b'}));
  EXPECT_EQ(over.Labels, (std::vector<DeviceLabel>{{1, "a"}}));
  EXPECT_TRUE(over.Truncated);
  EXPECT_THROW(Dec<DeviceNotice>(Bytes({70, 6})), RangeFault);
}

TEST_F(SiegeTest, SiegeNoticesByCode) {
  // Code 8 is a result, a name and a four-byte id, low byte first: 0x0320 is 800.
  const SiegeNotice result = Dec<SiegeNotice>(Bytes({70, 1, 8, 1, 2, 'o', 'g', 0x20, 3, 0, 0}));
  EXPECT_EQ(result.Result, 1);
  EXPECT_EQ(result.Name, "og");
  EXPECT_EQ(result.OrganId, 800u);
  EXPECT_EQ(result.Encode(), Bytes({70, 1, 8, 1, 2, 'o', 'g', 0x20, 3, 0, 0}));
  EXPECT_EQ(Dec<SiegeNotice>(Bytes({70, 1, 11, 30, 0, 0, 0})).Seconds, 30u);
  const SiegeNotice advance = Dec<SiegeNotice>(Bytes({70, 1, 21, 2, 1, 'a', 2, 'b', 'c'}));
  EXPECT_EQ(advance.Names, (std::vector<std::string>{"a", "bc"}));
  // Names that end early show nothing, without a fault.
  const SiegeNotice early = Dec<SiegeNotice>(Bytes({70, 1, 22, 2, 1, 'a', 5, 'b'}));
  // The second name announces five bytes and has one. The first name was whole, yet it is dropped
  // too: a reader of Names gets the full list or none.
  EXPECT_FALSE(early.Complete);
  EXPECT_TRUE(early.Names.empty());
  EXPECT_EQ(Dec<SiegeNotice>(Bytes({70, 1, 23, 1, 'n', 1, 0, 0, 0})).OrganId, 1u);
}

TEST_F(SiegeTest, SceneEffectStartsOnlyWellInsideAListedScene) {
  struct Case {
    SceneEffectPlace place;
    bool starts;
  };
  // The place must be at least 200 px from each edge, and exactly 200 passes. On a map 1000 high,
  // y 801 leaves 199 to the bottom. The last two rows are well inside: one fails for an unlisted
  // scene, the other for its last value of 2.
  const Case cases[] = {
      {{200, 300, 400, 600, true, 0}, true},  // a 400-px map: only x 200
      {{201, 300, 400, 600, true, 0}, false},    {{199, 300, 400, 600, true, 0}, false},
      {{199, 300, 1000, 1000, true, 0}, false},  // 199 px from the left edge
      {{500, 200, 1000, 1000, true, 0}, true},   {{500, 801, 1000, 1000, true, 0}, false},
      {{500, 500, 1000, 1000, false, 0}, false}, {{500, 500, 1000, 1000, true, 2}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SceneEffectStarts(c.place), c.starts) << c.place.X << "," << c.place.Y;
}

}  // namespace
}  // namespace net::testing
