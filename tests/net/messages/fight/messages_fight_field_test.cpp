// The records of the fight field's own messages: 86/1..4, 11/14/1..9 and
// 22/4, each through Encode and Decode, cut and with bytes to spare.
#include <gtest/gtest.h>

#include <string>

#include "base/big5_text.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_field_messages.h"

namespace net::testing {
namespace {

// Does only the decoding half, so callers can cut or lengthen the encoded bytes in between. The
// reader is gone on return and the record comes back by value.
template <class T>
T RoundTrip(const std::string& body) {
  return T::Decode(BodyReader(body));
}

TEST(FightFieldMessages, ConditionRecordsOfEachFormSurviveTheWireAndCountsAreBoundedByTheBody) {
  JudgeConditions::Record r;
  r.Kind = 2, r.SubKind = 5, r.Value1 = 1, r.Second = 4321, r.Value = 40, r.GroupKey = 5;
  struct Case {
    uint8_t form;
    size_t size;
    JudgeConditions::Record record;
  };
  // Each record sets only what its form carries. The zone and side records start from the plain
  // one, but npcZone starts empty, because a value its form does not send would come back as the
  // default and break the comparison.
  JudgeConditions::Record zone = r, side = r, npcZone;
  zone.ZoneX = 10, zone.ZoneY = 20, zone.ZoneRows = 2, zone.ZoneCols = 3;
  side.NpcId = 77, side.SideWord = 2;
  npcZone.Kind = 3, npcZone.SubKind = 2, npcZone.Value1 = 1, npcZone.GroupKey = 4, npcZone.NpcId = 77;
  npcZone.SideWord = 1, npcZone.ZoneX = 1, npcZone.ZoneY = 2, npcZone.ZoneRows = 3, npcZone.ZoneCols = 4;
  for (const Case& c : {Case{JudgeConditions::kPlain, 13, r}, Case{JudgeConditions::kZone, 17, zone},
                        Case{JudgeConditions::kSide, 16, side}, Case{JudgeConditions::kNpcZone, 20, npcZone}}) {
    SCOPED_TRACE(int(c.form));
    JudgeConditions sent;
    sent.Form = c.form;
    sent.Count = 2;
    sent.Records = {c.record, c.record};
    const std::string body = sent.Encode();
    // Four bytes stand ahead of the records, so two plain ones of 13 bytes make 30.
    ASSERT_EQ(body.size(), 4 + 2 * c.size);
    const auto back = RoundTrip<JudgeConditions>(body);
    EXPECT_EQ(back.Records, sent.Records);
    EXPECT_FALSE(back.Truncated);
    // Cut inside the second record: the first stays, the list is marked.
    const auto cut = RoundTrip<JudgeConditions>(body.substr(0, body.size() - 1));
    // One missing byte costs the whole second record; it is not kept half filled.
    EXPECT_EQ(cut.Records.size(), 1u);
    EXPECT_TRUE(cut.Truncated);
    // Bytes to spare past the count are not read as records.
    std::string spare = body + std::string(c.size, '\x02');
    // The spare bytes are exactly one record long, so a reader that ignored the count of 2 would
    // return three.
    EXPECT_EQ(RoundTrip<JudgeConditions>(spare).Records.size(), 2u);
  }
  JudgeConditions notices;
  notices.Form = JudgeConditions::kNotices;
  notices.NoticesOn = 1;
  // This form carries a switch and no records.
  EXPECT_EQ(RoundTrip<JudgeConditions>(notices.Encode()).NoticesOn, 1);
}

TEST(FightFieldMessages, PartnerUpdatesOfEveryKindAndACutName) {
  for (uint8_t kind = 1; kind <= 9; ++kind) {
    SCOPED_TRACE(int(kind));
    PartnerUpdate u;
    u.Kind = kind;
    // Kinds 7 and 8 name a cell by column and row and carry no owner or partner id.
    const bool cell = kind == 7 || kind == 8;
    if (!cell) u.OwnerId = 5001, u.PartnerId = 7002;
    if (kind == 1) u.Count = 2, u.Entries = {{503, 2}, {504, 13}};
    if (kind == 4) u.Count = 2, u.Items = {501, 502};
    if (kind == 2 || kind == 5 || kind == 8) u.ItemId = 601;
    if (kind == 2 || kind == 3 || kind == 6 || kind == 7) u.Slot = 4;
    if (cell) u.Column = 9, u.Row = 30, u.Word = 3;
    if (kind == 9) u.Name = base::Big5Text("小黑"), u.StateA = 1, u.StateB = 2, u.Look = 0x01020304;
    // The same fields are compared for all nine kinds, so a field that a kind does not carry must
    // come back as its default, not as a neighbour's bytes.
    const auto back = RoundTrip<PartnerUpdate>(u.Encode());
    EXPECT_EQ(back.OwnerId, u.OwnerId);
    EXPECT_EQ(back.PartnerId, u.PartnerId);
    EXPECT_EQ(back.Entries, u.Entries);
    EXPECT_EQ(back.Items, u.Items);
    EXPECT_EQ(back.ItemId, u.ItemId);
    EXPECT_EQ(back.Slot, u.Slot);
    EXPECT_EQ(back.Name, u.Name);
    EXPECT_EQ(back.Look, u.Look);
    EXPECT_EQ(back.Column, u.Column);
  }
  // A count above the body keeps the whole entries.
  PartnerUpdate many;
  // Encode writes the count as given, not the size of the list, so the body promises 9 items and
  // holds 2.
  many.Kind = 4, many.Count = 9, many.Items = {501, 502};
  EXPECT_EQ(RoundTrip<PartnerUpdate>(many.Encode()).Items.size(), 2u);
  // A name longer than 16 bytes loses the character that straddles the limit.
  PartnerUpdate named;
  // Fifteen letters and a character of two bytes make 17. The limit of 16 would split the
  // character, so it goes whole and 15 bytes remain.
  named.Kind = 9, named.Name = std::string(15, 'a') + base::Big5Text("黑");
  EXPECT_EQ(RoundTrip<PartnerUpdate>(named.Encode()).Name, std::string(15, 'a'));
}

TEST(FightFieldMessages, FacingsNpcStatesAndTheTalk) {
  NpcFacings f;
  // The count is again above the records that follow, and the two whole ones must survive.
  f.Count = 5;
  f.Records = {{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(RoundTrip<NpcFacings>(f.Encode()).Records, f.Records) << "the count is bounded by the body";

  NpcFightStates s;
  s.Records = {{3, 2, 0, 400, 300, 1, 5000, 7}, {4, 1, 0, 10, 20, 2, 0, 0}};
  const std::string body = s.Encode();
  EXPECT_EQ(RoundTrip<NpcFightStates>(body).Records, s.Records);
  // With its last byte gone the second record is dropped, and the first stays readable.
  EXPECT_EQ(RoundTrip<NpcFightStates>(body.substr(0, body.size() - 1)).Records.size(), 1u);
  // Three stray bytes are too few to make another record, so they are ignored without a fault.
  EXPECT_EQ(RoundTrip<NpcFightStates>(body + "xyz").Records.size(), 2u);

  const FightTalk talk{1, 2, 3001, 45, 0, 0};
  const auto back = RoundTrip<FightTalk>(talk.Encode());
  // The values are narrowed to bytes so that all three fit one array and compare at once.
  EXPECT_EQ((std::array{back.Flag, uint8_t(back.Mode), uint8_t(back.Second)}), (std::array<uint8_t, 3>{1, 2, 45}));
  EXPECT_EQ(back.First, 3001);
  // Only one byte follows the header, so the id lies past the end and reads 0 where a letter would
  // throw.
  EXPECT_EQ(RoundTrip<FightTalkReader>(std::string{char(86), char(2), 9}).PlayerId, 0u) << "a cut id reads 0";
}

}  // namespace
}  // namespace net::testing
