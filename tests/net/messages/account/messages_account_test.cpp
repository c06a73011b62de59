/*
 * Encodes board, chart and ranking messages, then decodes them whole, shortened or with a changed
 * count or length. Records that the body holds whole are kept, and a flag on the message tells
 * that something was cut. The request test goes the other way: it calls the senders and compares
 * the bodies collected by the fixture's sink.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/community/bulletin_messages.h"

namespace net::testing {
namespace {

class AccountMessagesTest : public RoadTest {};

TEST_F(AccountMessagesTest, BoardMessagesAreReadWholeOrNotAtAll) {
  LeaveWords two;
  two.Records = {{5001, "abcd", 1, 2, 3, 4, 46000.5, "0123456789"}, {5002, "abcdef", 0, 0, 0, 0, 0, ""}};
  const std::string body = two.Encode();
  // The head takes 2 bytes. A record is 24 bytes plus its two texts, so the first is 24 + 4 + 10 =
  // 38 and ends at 40, and the second is 24 + 6 = 30 and ends at 70.
  EXPECT_EQ(body.size(), 70u);
  EXPECT_EQ(Dec<LeaveWords>(body), two);
  for (std::size_t size = 3; size < body.size(); ++size) {
    SCOPED_TRACE(size);
    const LeaveWords cut = Dec<LeaveWords>(std::string_view(body).substr(0, size));
    EXPECT_EQ(cut.Records.size(), size < 40 ? 0u : 1u);
    // At 40 the body ends exactly behind the first record, which cannot be told from a list of
    // one, so it does not count as cut.
    EXPECT_EQ(cut.Cut, size != 40);
  }
  // A text length above what the body holds: the record is dropped.
  std::string longer = body;
  // The first text fills the bytes 30 to 39, so its length stands at 29. Only 40 bytes follow it,
  // fewer than the 60 now claimed, and with no known end of this record the second one is not read
  // either.
  longer[29] = 60;  // the first text's length
  const LeaveWords dropped = Dec<LeaveWords>(longer);
  EXPECT_TRUE(dropped.Records.empty());
  EXPECT_TRUE(dropped.Cut);

  // A name that ends on a lead byte is kept as the wire has it, and written back so.
  LeaveWords lead;
  lead.Records = {{7, "ab\xA4", 0, 0, 0, 0, 0, "x\xA4"}};
  EXPECT_EQ(Dec<LeaveWords>(lead.Encode()), lead);
  EXPECT_EQ(lead.Encode().size(), 2u + 24 + 3 + 2);

  ChartRows rows;
  rows.Rows = {{7, Big5("王"), 30, 1, 2, 3, 4}};
  const std::string chart = rows.Encode();
  EXPECT_EQ(chart.size(), 2u + 16 + 2);
  EXPECT_EQ(Dec<ChartRows>(chart).Rows, rows.Rows);
  EXPECT_TRUE(Dec<ChartRows>(std::string_view(chart).substr(0, chart.size() - 1)).Cut);

  GalaxyRanking ranking{1, 2, {std::string(72, 'a'), std::string(72, 'b')}, false};
  std::string galaxy = ranking.Encode();
  EXPECT_EQ(galaxy.size(), 6u + 144);
  galaxy[4] = 3;  // three rows promised, two held
  const GalaxyRanking capped = Dec<GalaxyRanking>(galaxy);
  EXPECT_EQ(capped.Rows, ranking.Rows);
  EXPECT_TRUE(capped.Cut);

  EXPECT_TRUE(Dec<LeaveWordDone>(Bytes({36, 7, 1, 7})).Banned());
  EXPECT_FALSE(Dec<LeaveWordDone>(Bytes({36, 7, 1, 6})).Banned());
  EXPECT_EQ(Dec<LeaveWordAdded>(LeaveWordAdded{9, 1.5, "hi"}.Encode()).Text, "hi");
}

TEST_F(AccountMessagesTest, BoardRequests) {
  SendLeaveWordPost({"hello"});
  SendLeaveWordRow(3);
  // The text goes out with no length before it, while the row number takes two bytes.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({36, 1}) + "hello", Bytes({36, 2, 3, 0})}));
}

}  // namespace
}  // namespace net::testing
