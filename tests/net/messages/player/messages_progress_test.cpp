/*
 * Checks the notice texts for forgotten skills and prize exchanges, and how the skill list decodes
 * when its count promises more than the body holds.
 */
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "net/messages/player/progress_messages.h"

namespace net {
namespace {

TEST(ProgressMessages, ForgottenSkillsText) {
  EXPECT_FALSE(ForgottenSkillsText({}));
  EXPECT_EQ(ForgottenSkillsText({"A", "B"}), base::Big5Text("以下技能已經被遺忘: ") + "\rA\rB");
}

// A count above the ids held keeps the whole ones; a cut id is left out.
TEST(ProgressMessages, ForgottenSkillsStopAtTheBodysEnd) {
  // Count 5 would need ten bytes of ids, but only two whole ids and one stray byte follow. Count
  // still reads 5 afterwards, so Ids.size() is the number to loop by.
  const std::string body = ForgottenSkills{5, {301, 302}}.Encode() + "\x01";
  const ForgottenSkills skills = ForgottenSkills::Decode(BodyReader(body));
  EXPECT_EQ(skills.Count, 5);
  EXPECT_EQ(skills.Ids, (std::vector<uint16_t>{301, 302}));
  const std::string none = ForgottenSkills{0, {}}.Encode();
  EXPECT_TRUE(ForgottenSkills::Decode(BodyReader(none)).Ids.empty());
}

TEST(ProgressMessages, PrizeExchangeNotices) {
  EXPECT_EQ(PrizeExchangeNotice(2), (TimedNotice{"兌換獎品失敗, 或已經兌換過", 2000}));
  // Codes 2 and 3 share one notice.
  EXPECT_EQ(PrizeExchangeNotice(3), PrizeExchangeNotice(2));
  EXPECT_EQ(PrizeExchangeNotice(4), (TimedNotice{"已經有相同的夥伴, 交易失敗", 2000}));
  EXPECT_FALSE(PrizeExchangeNotice(5));
}

}  // namespace
}  // namespace net
