// The fight results summary, byte for byte, from snapshots of the player's
// and partners' values.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "fight/field/fight_summary.h"

namespace {

using fight::BuildResultSummary;
using fight::TakeSnapshot;
using fight::TResultState;

// One level per 100 experience.
int32_t Level(int32_t exp, uint8_t) { return exp / 100 + 1; }

// The summary's text is Big5, so expected Chinese parts are converted from the UTF-8 source before
// comparing. Plain ASCII such as "Hero" or digits has the same bytes in both and needs no
// conversion.
std::string B(const char* utf8) { return base::Big5Text(utf8); }

// With the rule of one level per 100 experience, the player starts at level 2 (150) and the
// partner at level 1 (50). A player change of 30 either way therefore stays within level 2, while
// 60 more gives 210 and level 3. Row 1 is the only partner row in use.
TResultState Base() {
  TResultState s;
  s.Player.Present = true;
  s.Player.Name = "Hero";
  s.Player.Exp = 150, s.Player.Lives = 3, s.Player.Merit = 0;
  s.Partners[1].Present = true;
  s.Partners[1].Name = "Pal";
  s.Partners[1].Exp = 50, s.Partners[1].Lives = 2, s.Partners[1].Merit = 0;
  s.Partners[1].HasClass = true;
  s.Partners[1].Trust = 10, s.Partners[1].Dislike = 5;
  return s;
}

struct SummaryCase {
  const char* Name;
  void (*Change)(TResultState&);
  std::string Want;
};

TEST(ResultSummary, TextPerSnapshot) {
  const std::vector<SummaryCase> cases = {
      {"no change", [](TResultState&) {}, ""},
      {"experience gained", [](TResultState& s) { s.Player.Exp += 30; }, "Hero" + B(" 得到經驗值:") + "30"},
      {"experience lost", [](TResultState& s) { s.Player.Exp -= 30; }, "Hero" + B(" 損失經驗值 ") + "30"},
      {"level-up with experience", [](TResultState& s) { s.Player.Exp += 60; },
       "Hero" + B(" 得到經驗值:") + "60\rHero" + B(" 等級升到第") + "3" + B("級")},
      {"partner trust and lives",
       [](TResultState& s) {
         // The two signs differ on purpose: trust goes 10 to 12 and dislike 5 to 4, and both print
         // as plain amounts, 2 and 1. The expected text also fixes the order: the partner's lives,
         // the player's lives, then trust and dislike.
         s.Partners[1].Trust = 12;
         s.Partners[1].Dislike = 4;
         s.Partners[1].Lives = 1;
         s.Player.Lives = 2;
       },
       "Pal" + B(" 生命數 下降 ") + "1\rHero" + B(" 生命數 下降 ") + "1\rPal " + B("信賴度") + " " + B("增加") +
           " 2\rPal " + B("厭惡度") + " " + B("減少") + " 1"},
      {"merit and rank", [](TResultState& s) { s.Player.Merit = 40; },
       "Hero" + B("功勳 上升") + "40\rHero" + B("晉升至") + B("一等兵")},
      {"a partner new since the snapshot", [](TResultState& s) { s.Partners[2] = s.Partners[1]; }, ""},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both states are built afresh for each case, so no change carries over into the next one.
    const TResultState before = Base();
    TResultState now = Base();
    c.Change(now);
    EXPECT_EQ(BuildResultSummary(TakeSnapshot(before), now, Level).Text, c.Want);
  }
}

// The server sends any 32-bit values: a difference beyond 32 bits is an
// overflow fault (the fight's end logs it), and the widest one that fits is
// printed without its sign.
TEST(ResultSummary, DifferencesBeyondThirtyTwoBitsFault) {
  // These are constexpr so that the lambdas below can use them without a capture; a capturing
  // lambda would not convert to the function pointer in OverflowCase.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  struct OverflowCase {
    const char* Name;
    void (*Change)(TResultState&);
  };
  const std::vector<OverflowCase> cases = {
      {"player experience", [](TResultState& s) { s.Player.Exp = kMin; }},
      {"player merit", [](TResultState& s) { s.Player.Merit = kMax; }},
      {"player lives", [](TResultState& s) { s.Player.Lives = kMin; }},
      {"partner experience", [](TResultState& s) { s.Partners[1].Exp = kMin; }},
      {"partner lives", [](TResultState& s) { s.Partners[1].Lives = kMin; }},
      {"partner merit", [](TResultState& s) { s.Partners[1].Merit = kMax; }},
      {"partner trust", [](TResultState& s) { s.Partners[1].Trust = kMin; }},
      {"partner dislike", [](TResultState& s) { s.Partners[1].Dislike = kMin; }},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TResultState before = Base();
    // Merit starts at -1 because from 0 the step to kMax would still fit. From -1 the difference
    // is 2147483648, one more than 32 bits hold. The other values start above 0, so going to kMin
    // already overflows, as in kMin - 150.
    before.Player.Merit = -1, before.Partners[1].Merit = -1;
    TResultState now = before;
    c.Change(now);
    EXPECT_THROW(BuildResultSummary(TakeSnapshot(before), now, Level), RangeFault);
  }

  TResultState before = Base();
  // From 0 the difference is exactly -2147483648, which still fits. Its size without the sign does
  // not fit a signed 32-bit value, so it can't be printed by negating it in 32 bits.
  before.Player.Exp = 0;
  TResultState now = before;
  now.Player.Exp = kMin;
  // A constant level rule keeps level lines out of the text, leaving the experience line alone.
  EXPECT_EQ(BuildResultSummary(TakeSnapshot(before), now, [](int32_t, uint8_t) { return 1; }).Text,
            "Hero" + B(" 損失經驗值 ") + "2147483648");
}

TEST(ResultSummary, ALevelUpWithoutAnExperienceLineStartsWithACarriageReturn) {
  // A level rule that moves without experience: the snapshot's level 1, now 3.
  int calls = 0;
  // The test relies on the order of calls: the first asks for the player's level at the snapshot,
  // the second for the level now. Later calls return 1 again, so the partner does not level up.
  // The counter is captured by reference, so copies of the rule share it.
  const auto rule = [&calls](int32_t, uint8_t) { return ++calls == 2 ? 3 : 1; };
  const fight::TResultSummary up = BuildResultSummary(TakeSnapshot(Base()), Base(), rule);
  EXPECT_EQ(up.Text, "\rHero" + B(" 等級升到第") + "3" + B("級"));
  EXPECT_TRUE(up.PlayerLevelUp);
  EXPECT_EQ(up.PlayerLevel, 3);

  TResultState partnerUp = Base();
  partnerUp.Partners[1].Exp = 100;  // level 1 to 2, its experience line first
  const fight::TResultSummary partner = BuildResultSummary(TakeSnapshot(Base()), partnerUp, Level);
  EXPECT_EQ(partner.Text, "Pal" + B(" 得到經驗值:") + "50\rPal" + B(" 等級升到第") + "2" + B("級"));
  // The row is the index in Partners, here that of "Pal".
  EXPECT_EQ(partner.PartnerLevelUpRow, 1);
}

TEST(ResultSummary, EmptyRowsAreMinusOneInTheSnapshot) {
  TResultState s = Base();
  const fight::TResultSnapshot snap = TakeSnapshot(s);
  // Indexes 1, 45 and 56 hold the experience, trust and dislike of partner row 1.
  EXPECT_EQ(snap[1], 50);
  EXPECT_EQ(snap[2], -1);
  EXPECT_EQ(snap[45], 10);
  EXPECT_EQ(snap[56], 5);
  EXPECT_EQ(snap[65], -1);
  EXPECT_EQ(snap[11], 0) << "index 11 is not used";
}

}  // namespace
