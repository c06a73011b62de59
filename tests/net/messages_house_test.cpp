/*
 * Checks pure functions and body types for house features, with no dispatcher or fakes: code
 * lookups that return nothing outside their range, a range test on cabin styles, and a round trip
 * of a make request.
 */
#include <gtest/gtest.h>

#include "base/fault.h"
#include "net/messages/house_feature_messages.h"
#include "net/messages/utensil_messages.h"

namespace net {
namespace {

TEST(HouseMessages, TelevisionChoicesMapToServiceCodes) {
  // Indexed by choice, so choice 0 is 9 and choice 6 is 19; -1 and 7 have no code.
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
  for (uint8_t sub : {1, 3, 4, 7, 9}) EXPECT_FALSE(CampNotice(sub)) << int(sub);
}

TEST(HouseMessages, CabinStyleRangeByKind) {
  struct Case {
    CabinStyleBody style;
    bool inRange;
  };
  // Kind 1 allows styles 1 to 11 and kind 2 up to 8, with item slots 1 to 50. Each false row
  // breaks a single rule, such as style 12 for kind 1 or kind 3 itself.
  const Case cases[] = {
      {{1, 1, 1}, true},  {{11, 50, 1}, true}, {{12, 5, 1}, false}, {{8, 5, 2}, true},  {{9, 5, 2}, false},
      {{0, 5, 1}, false}, {{3, 0, 1}, false},  {{3, 51, 1}, false}, {{3, 5, 3}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.style.InRange(), c.inRange)
        << int(c.style.Style) << " " << int(c.style.ItemSlot) << " " << int(c.style.Kind);
}

// The maker's 7 bytes end the body; a body too short to hold them faults.
TEST(HouseMessages, MakeRequestKeepsThePreparedBytes) {
  const MakeRequest make{"\x11\x27\x02", {1, 2, 3, 5001}};
  const std::string body = make.Encode();
  // 2 head bytes, 3 prepared and 7 for the maker: 12 in all.
  EXPECT_EQ(body.size(), 2 + 3 + MakeRequest::kMakerBytes);
  const MakeRequest back = MakeRequest::Decode(BodyReader(body));
  EXPECT_EQ(back.Prepared, make.Prepared);
  EXPECT_EQ(back.Maker, make.Maker);
  // Eight bytes leave six after the head, one fewer than the maker needs.
  EXPECT_THROW(MakeRequest::Decode(BodyReader(std::string_view(body).substr(0, 8))), RangeFault);
}

}  // namespace
}  // namespace net
