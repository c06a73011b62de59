// The partner rows of a player: free rows, rows by NPC id and by the number
// a partner joined under.
#include <gtest/gtest.h>

#include "player/player.h"

namespace player {
namespace {

// Marks chosen follower rows of a player as present and checks the row look-ups against them. A
// look-up answers the row number itself, counted from 1, so 0 is free to mean that no row fits.
struct RowFill {
  int Row;
  int NpcId;
  int Number;
};

class PartnerRows : public ::testing::Test {
 protected:
  void Fill(std::initializer_list<RowFill> rows) {
    for (const RowFill& r : rows) {
      actors::TFollowNpc& f = *me.Followers[static_cast<size_t>(r.Row)];
      f.Present = 1, f.Id = r.NpcId, f.PartnerNo = static_cast<uint8_t>(r.Number);
    }
  }
  TPlayer me{-1};
};

TEST_F(PartnerRows, LookUpsAnswerTheFirstMatchingPresentRow) {
  Fill({{1, 12001, 2}, {2, 12002, 1}, {4, 12004, 3}});
  // The row keeps an id and a number without Present, so both look-ups aimed at it below must
  // answer 0, not 5.
  me.Followers[5]->Id = 12005, me.Followers[5]->PartnerNo = 4;  // left, not present
  struct Case {
    const char* What;
    uint8_t Got, Want;
  } cases[] = {
      {"free row after 1, 2", me.FreePartnerRow(), 3},
      {"by id", me.FindPartnerById(12004), 4},
      {"by id of an empty row", me.FindPartnerById(12005), 0},
      {"by id unknown", me.FindPartnerById(99), 0},
      {"by id 0 never matches an empty row", me.FindPartnerById(0), 0},
      {"by number", me.FindPartnerByNo(1), 2},
      {"by number of an empty row", me.FindPartnerByNo(4), 0},
      {"by number 0", me.FindPartnerByNo(0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want) << c.What;
}

TEST_F(PartnerRows, AllTenRowsTakenLeaveNoFreeRow) {
  // Row, id and number rise together, so number 10 can be found in row 10 only.
  for (int row = 1; row <= 10; ++row) Fill({{row, 12000 + row, row}});
  EXPECT_EQ(me.FreePartnerRow(), 0);
  EXPECT_EQ(me.FindPartnerByNo(10), 10);
  me.Followers[0]->Present = 0;
  EXPECT_EQ(me.FreePartnerRow(), 0) << "row 0 is the player's own";
}

}  // namespace
}  // namespace player
