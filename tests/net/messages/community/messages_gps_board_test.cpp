#include <gtest/gtest.h>

#include "net/messages/community/gps_board_messages.h"

namespace net {
namespace {

TEST(GpsBoardMessages, BoardNotices) {
  EXPECT_EQ(BoardNotice(5), (TimedNotice{"超過三筆留言，無法新增訊息", 1300}));
  EXPECT_EQ(BoardNotice(6), (TimedNotice{"留言版空間已滿，無法新增訊息", 1300}));
  EXPECT_EQ(BoardNotice(7), (TimedNotice{"查無此筆資料，請更新後再行查詢", 1300}));
  EXPECT_EQ(BoardNotice(10), (TimedNotice{"禁言中不可使用", 1300}));
  EXPECT_EQ(BoardNotice(16), (TimedNotice{"無刪除此信件之權限", 1300}));
  for (uint8_t sub : {1, 8, 9, 15}) EXPECT_FALSE(BoardNotice(sub)) << int(sub);
}

TEST(GpsBoardMessages, RankingEntryNumbersCountFifteenRowsAPage) {
  EXPECT_EQ(RankingEntryBody(2, 3), std::string("\x54\x02\x12", 3));
  EXPECT_EQ(RankingEntryBody(1, 1), std::string("\x54\x02\x01", 3));
  EXPECT_EQ(RankingEntryBody(7, 15), std::string("\x54\x02\x69", 3));
}

// The posted note: each length names the bytes that follow it.
TEST(GpsBoardMessages, NoticePostLengthsNameTheirBytes) {
  EXPECT_EQ((NoticePost{"ab", "xyz"}.Payload()), std::string("\x02\0\0\0ab\x03\0\0\0xyz", 13));
  EXPECT_EQ((NoticePost{"", ""}.Payload()), std::string(8, '\0'));
}

// The reply's title stands behind its length byte and the mail text follows it.
TEST(GpsBoardMessages, NoteReplyRoundTrips) {
  const NoteReply reply{6, 5001, "title", "memo"};
  const std::string body = reply.Encode();
  const NoteReply back = NoteReply::Decode(BodyReader(body));
  EXPECT_EQ(back.Title, "title");
  EXPECT_EQ(back.Text, "memo");
  EXPECT_EQ(back.PlayerId, 5001u);
}

}  // namespace
}  // namespace net
