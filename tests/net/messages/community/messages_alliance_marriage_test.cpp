/*
 * Checks the alliance, rebirth and marriage messages of groups 43, 44 and 45. Requests go through
 * the senders into the fixture's sink and are compared byte for byte, and two of them are decoded
 * and encoded again. Received results are turned into timed notices, where an empty optional means
 * there is nothing to show. Dates and lists are decoded from bodies cut at many lengths to show
 * what is kept of an incomplete one.
 */
#include <functional>

#include "messages_fakes.h"
#include "net/messages/community/alliance_marriage_messages.h"

namespace net::testing {
namespace {

class AllianceMarriageTest : public RoadTest {};

TEST_F(AllianceMarriageTest, RequestsCarryTheWindowsValues) {
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  const WeddingInvitation invitation{{5, 6}, "come"};
  // The checks after the loop pick the invitation and the cash gift as rows 5 and 6, so a new row
  // inserted before them would shift those indexes. The invitation has a 32-bit guest count, the
  // ids, and then text up to the end of the body. The gift of 1000 is 0x3E8, sent as E8 3 0 0.
  const Case cases[] = {
      {[] { SendAllianceId(0x0A0B0C0D); }, Bytes({43, 1, 0x0D, 0x0C, 0x0B, 0x0A})},
      {[] { SendAllianceAnswer(7, 3); }, Bytes({43, 2, 7, 0, 0, 0, 3})},  // an alliance question left unanswered
      {[this] { connect.SendMsg(43, 3, 0); }, Bytes({43, 3})},
      {[this] { connect.SendMsg(43, 4, 0); }, Bytes({43, 4})},
      {[] { SendRebirthByte(4); }, Bytes({44, 1, 4})},
      {[&] { SendWeddingInvitation(invitation); }, Bytes({45, 1, 2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}) + "come"},
      {[] {
         SendCashGift({8, 1000});
       },
       Bytes({45, 2, 8, 0, 0, 0, 0xE8, 3, 0, 0})},
      {[] { SendProposalAnswer(9, 2); }, Bytes({45, 3, 9, 0, 0, 0, 2})},
      {[this] { connect.SendMsg(45, 4, 0); }, Bytes({45, 4})},
  };
  for (const Case& c : cases) {
    sink.Bodies.clear();
    c.send();
    // Stops the test here if nothing was sent, since the next line reads the first body.
    ASSERT_EQ(sink.Bodies.size(), 1u) << c.body;
    EXPECT_EQ(sink.Bodies[0], c.body);
  }
  const WeddingInvitation decoded = Dec<WeddingInvitation>(cases[5].body);
  EXPECT_EQ(decoded.Guests, (std::vector<uint32_t>{5, 6}));
  EXPECT_EQ(decoded.Text, "come");
  EXPECT_EQ(decoded.Encode(), cases[5].body);
  EXPECT_EQ(Dec<CashGift>(cases[6].body).Encode(), cases[6].body);
}

TEST_F(AllianceMarriageTest, Notices) {
  using N = std::optional<TimedNotice>;
  EXPECT_EQ(RebirthResultNotice(255), (N{{"例外錯誤", 2000}}));
  // A code with no text gives an empty optional and not a notice with a blank line.
  EXPECT_EQ(RebirthResultNotice(9), N{});
  EXPECT_EQ(AllianceByteNotice({MsgAlliance, 3, 0}), (N{{"同盟解散", 5000}}));
  EXPECT_EQ(AllianceByteNotice({MsgAlliance, 6, 3}), (N{{"攻城戰期間無法離開同盟", 2000}}));
  EXPECT_EQ(AllianceByteNotice({MsgAlliance, 6, 4}), N{});
  EXPECT_EQ(MarriageByteNotice({MsgMarriage, 6, 3}), (N{{"你沒有這麼多錢可以發", 2000}}));
  EXPECT_EQ(MarriageByteNotice({MsgMarriage, 8, 2}), (N{{"對方不願意與你結為夫妻", 2000}}));
  // Value 1 for the same sub has no notice here, though 2 does, so the lookup depends on the pair
  // and not on the sub alone.
  EXPECT_EQ(MarriageByteNotice({MsgMarriage, 8, 1}), N{});
  EXPECT_EQ(MarriageByteNotice({MsgMarriage, 13, 2}), N{});
  EXPECT_EQ(Dec<DivorceResult>(Bytes({45, 2, 1, 0, 0, 0, 0})).Notice(), (N{{"離婚成功", 2000}}));
  EXPECT_EQ(Dec<AllianceResult>(Bytes({43, 2, 5, 1, 0, 0, 0})).AnswerText(), "對方關閉同盟開關");
  EXPECT_EQ(kAllianceQuestionMs, 10000u);
}

TEST_F(AllianceMarriageTest, WeddingResultsAndDatesHeldWhole) {
  const std::string married = MarriageResult{0, 5001, 46000.5}.Encode();
  const MarriageResult read = Dec<MarriageResult>(married);
  EXPECT_EQ(read.SpouseId, 5001u);
  EXPECT_EQ(read.Time, 46000.5);
  EXPECT_EQ(read.Notice()->Utf8, "結婚成功");
  // The date starts at 7, after the head, the result byte and the id, and ends at 15. Any shorter
  // body gives no date at all, where a plain Double read would fill the gap with zeros and return
  // a wrong one.
  for (std::size_t size = 7; size < married.size(); ++size)
    EXPECT_FALSE(Dec<MarriageResult>(married.substr(0, size)).Time);
  // Result 4 carries nothing more.
  const MarriageResult full = Dec<MarriageResult>(Bytes({45, 1, 4, 1, 2, 3}));
  EXPECT_EQ(full.SpouseId, 0u);
  EXPECT_EQ(full.Notice()->Utf8, "Server紀錄飽和");

  const std::string card = WeddingCard{5001, 46000.5, "yo"}.Encode();
  EXPECT_EQ(Dec<WeddingCard>(card).Text, "yo");
  // There is no result byte in a card, so its date runs from 6 to 13.
  for (std::size_t size = 6; size < 14; ++size) EXPECT_FALSE(Dec<WeddingCard>(card.substr(0, size)).Time);
  const std::string record = MarriageRecord{5001, 46000.5, 2}.Encode();
  EXPECT_EQ(Dec<MarriageRecord>(record).State, 2);
  // 14 bytes hold the head, the id and the whole date but not the state byte, and a missing single
  // byte faults.
  EXPECT_THROW(Dec<MarriageRecord>(record.substr(0, 14)), RangeFault);
}

TEST_F(AllianceMarriageTest, ListsStopAtTheirLastWholeRecord) {
  // 45/12 announcing three pairs with two and a half.
  const std::string couples = Bytes({45, 12, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0});
  // The announced count is an upper bound: two pairs of 8 bytes fit whole, and the 2 bytes left
  // over are dropped.
  EXPECT_EQ(Dec<CoupleList>(couples).Couples, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {3, 4}}));
  EXPECT_TRUE(Dec<CoupleList>(Bytes({45, 12, 0, 0, 0, 0})).Couples.empty());
  EXPECT_TRUE(Dec<SpouseIds>(Bytes({45, 14, 1, 2, 3})).Ids.empty());  // a 5-byte body holds no id

  const AllianceList list{{{1, 2, 3, "pa", "org", 1}, {4, 5, 6, "", "o2", 0}}, false};
  const std::string body = list.Encode();
  EXPECT_EQ(Dec<AllianceList>(body).Entries, list.Entries);
  EXPECT_FALSE(Dec<AllianceList>(body).Truncated);
  // The first record ends at 22: the head, three 32-bit numbers, "pa" and "org" with a length byte
  // each, and the flag. The sizes 3 and 23 are each one byte past a clean end.
  constexpr std::size_t kFirstEnd = 2 + 12 + 3 + 4 + 1;
  for (std::size_t size = 3; size < body.size(); ++size) {
    const AllianceList cut = Dec<AllianceList>(body.substr(0, size));
    // A lone byte after the head or after a whole record starts none.
    EXPECT_EQ(cut.Truncated, size != 3 && size != kFirstEnd && size != kFirstEnd + 1) << size;
    EXPECT_LE(cut.Entries.size(), 1u);
  }
  // Adding a char appends exactly one zero byte, the lone trailing byte that starts no record.
  EXPECT_EQ(Dec<AllianceList>(body + '\0').Entries, list.Entries) << "a padded list keeps its records";
  EXPECT_FALSE(Dec<AllianceList>(body + '\0').Truncated);
  // Organisation names keep 14 bytes, never half a character.
  const std::string longName = std::string(13, 'o') + "\xA4\xA4" + "xyz";
  // The double-byte character would take the bytes 14 and 15 and cross the limit, so it goes whole
  // and 13 letters remain.
  EXPECT_EQ(Dec<AllianceList>(AllianceList{{{1, 2, 3, "", longName, 0}}, false}.Encode()).Entries[0].OrganName,
            std::string(13, 'o'));
}

}  // namespace
}  // namespace net::testing
