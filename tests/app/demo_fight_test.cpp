// The demo server's answering fight, heard without a network: what each
// command brings back, how a round falls when its commands do not come, and
// the three ends of the fight.
#include "demo/demo_fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_auto_fight.h"
#include "demo/demo_item_tools.h"
#include "mkdata/sample_item_tools.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/player/player_status_messages.h"
#include "net/messages/trade/mall_messages.h"

namespace {

using testkit::DemoFight;

constexpr uint32_t kOwnId = 1001, kThinkMs = 30000;

class DemoFightTest : public ::testing::Test {
 protected:
  DemoFightTest() {
    role_->Hp = 150;
    Hear({});  // the start and the first command phase
  }
  // The bodies the talk says at `tick_` after hearing `frames`.
  std::vector<std::string> Hear(const std::vector<std::string>& frames) {
    testkit::LoopbackTalk::Reply reply = fight_.Hear(frames, tick_);
    over_ = reply.Over;
    return reply.Bodies;
  }
  // What the talk says on hearing `frames`, and from then until `ms` have
  // passed, a tick every 100 ms.
  std::vector<std::string> Run(uint32_t ms, const std::vector<std::string>& frames = {}) {
    std::vector<std::string> said = Hear(frames);
    for (uint32_t end = tick_ + ms; tick_ < end;) {
      tick_ += 100;
      for (std::string& body : Hear({})) said.push_back(std::move(body));
    }
    return said;
  }
  static std::string Strike(net::FightGridCell from, net::FightGridCell to, uint16_t skill) {
    return net::FightCommand{1, from, to, skill, 0, 0, 0}.Encode();
  }
  static std::vector<std::string> Just(std::string body) { return {std::move(body)}; }
  static std::vector<std::string> Of(const std::vector<std::string>& bodies, uint8_t group, uint8_t sub) {
    std::vector<std::string> found;
    for (const std::string& b : bodies)
      if (b.size() >= 2 && uint8_t(b[0]) == group && uint8_t(b[1]) == sub) found.push_back(b);
    return found;
  }
  // The target cell and HP change of each strike said.
  struct Hit {
    net::FightGridCell Actor, Target;
    uint16_t SkillId, Amount;
    bool Down;
    bool operator==(const Hit&) const = default;
  };
  static std::vector<Hit> Hits(const std::vector<std::string>& bodies) {
    std::vector<Hit> hits;
    for (const std::string& body : Of(bodies, net::MsgFightAction, 1)) {
      const net::ActionResults results = net::ActionResults::Decode(net::BodyReader(body));
      for (const net::ActionResults::Record& r : results.Records) {
        const std::string bytes = std::string(2, '\0') + r.Result;
        const net::BodyReader entry(bytes);
        hits.push_back({r.Actor, {entry.U8(2), entry.U8(3)}, r.SkillId, entry.U16(8), entry.U8(10) == 1});
      }
    }
    return hits;
  }

  testkit::DemoRoleMemory role_ = testkit::NewDemoRoleMemory();
  DemoFight fight_{kOwnId, kThinkMs, false, role_};
  uint32_t tick_ = 1000;
  bool over_ = false;
  const net::FightStart start_ = testkit::DemoAnsweredFightStart(kOwnId, false);
  const net::FightGridCell role_cell_{start_.Fighters[0].Column, start_.Fighters[0].Row};
  const net::FightGridCell partner_cell_{start_.Fighters[1].Column, start_.Fighters[1].Row};
  const net::FightGridCell monster_ = testkit::kDemoNearMonsterCell, big_ = testkit::kDemoNearBigMonsterCell;
};

// The role strikes a cell of monster 2's body, the partner heals the role;
// the monsters strike back at their marks; the round count follows.
TEST_F(DemoFightTest, ARoundAnswersTheCommandsInTheirOrderThenTheMonsters) {
  const net::FightGridCell bodyCell{static_cast<uint8_t>(big_.Column - 1), big_.Row};
  EXPECT_TRUE(Run(1000, {Strike(role_cell_, bodyCell, testkit::kDemoBasicAttack)}).empty())
      << "the partner has not commanded yet";
  const std::vector<std::string> said = Run(20000, {Strike(partner_cell_, role_cell_, mkdata::kHealSkill)});
  const uint16_t heal = testkit::kDemoPartnerStrength * 130 / 100;
  EXPECT_EQ(Hits(said), (std::vector<Hit>{
                            {role_cell_, big_, testkit::kDemoBasicAttack, testkit::kDemoRoleStrength, true},
                            {partner_cell_, role_cell_, mkdata::kHealSkill, heal, false},
                            {monster_, role_cell_, testkit::kDemoBasicAttack, testkit::kDemoMonsterStrength, true},
                            {big_, partner_cell_, testkit::kDemoBasicAttack, testkit::kDemoBigMonsterStrength, true},
                        }));
  ASSERT_EQ(Of(said, net::MsgFightCount, 1).size(), 1u);
  EXPECT_EQ(net::FightCount::Decode(net::BodyReader(Of(said, net::MsgFightCount, 1)[0])).Count, 3) << "round 2";
  EXPECT_EQ(fight_.Round(), 2);
  EXPECT_FALSE(over_);
}

// Commands that do not come: after the think time and its grace the round
// plays with the monsters alone; a wait and the power form strike nothing.
TEST_F(DemoFightTest, ARoundWithoutItsCommandsPlaysAfterTheThinkTime) {
  EXPECT_TRUE(Hits(Run(kThinkMs)).empty());
  const std::vector<std::string> said = Run(testkit::kDemoCommandGraceMs + 10000);
  EXPECT_EQ(Hits(said).size(), 2u) << "both monsters";
  const std::vector<std::string> waited =
      Run(10000, {Strike(role_cell_, role_cell_, 60021), net::FightCommand{5, partner_cell_, {}, 0, 0, 0, 0}.Encode()});
  EXPECT_EQ(Hits(waited).size(), 2u) << "a wait and the power form: the monsters only";
}

// A potion from its slot flies to the partner and raises its HP; the stack
// shrinks. Another slot, or no potion left, is declined.
TEST_F(DemoFightTest, APotionRaisesItsFightersHpAndLeavesTheBag) {
  role_->Bag.Take(testkit::kDemoPotionSlot, testkit::kDemoPotionCount - 1);
  const auto potion = [&](net::FightGridCell from, uint8_t slot) {
    return net::FightCommand{2, from, partner_cell_, mkdata::kDemoPotionId, 0, 0, slot}.Encode();
  };
  // Hurt the partner first: a round of waiting.
  Run(kThinkMs + testkit::kDemoCommandGraceMs + 10000);
  const std::vector<std::string> said =
      Run(100, {potion(role_cell_, testkit::kDemoPotionSlot), potion(partner_cell_, testkit::kDemoPotionSlot)});
  ASSERT_EQ(Of(said, net::MsgFightEvent, 4).size(), 1u) << "one potion was left";
  const std::vector<std::string> raised = Of(said, net::MsgFightAction, 8);
  ASSERT_EQ(raised.size(), 1u);
  const net::RoundValue v = net::RoundValue::Decode(net::BodyReader(raised[0]));
  EXPECT_EQ(v.Cell, partner_cell_);
  EXPECT_EQ(v.Shown, mkdata::kDemoPotionHp);
  EXPECT_EQ(v.Value, 120 - testkit::kDemoBigMonsterStrength + mkdata::kDemoPotionHp);
  EXPECT_EQ(Of(said, net::MsgItem, 9), Just(net::BagSlotChange{9, 1, 1, 0}.Encode()));
  EXPECT_EQ(role_->Bag.CountOf(mkdata::kDemoPotionId), 0u);
  Run(20000);
  role_->Bag.Put(testkit::kDemoPotionSlot, mkdata::kDemoPotionId, 5);
  const std::vector<std::string> declined =
      Run(100, {potion(role_cell_, 5), Strike(partner_cell_, partner_cell_, 60021)});
  EXPECT_FALSE(Hits(declined).empty()) << "the round played";
  EXPECT_TRUE(Of(declined, net::MsgFightEvent, 4).empty()) << "not the potions' slot";
  EXPECT_EQ(role_->Bag.CountOf(mkdata::kDemoPotionId), 5u);
}

// The three ends: both monsters fallen, the role fallen, an escape. Each
// takes the role off the field (11/1 on its cell) and tells its HP first:
// the client holds what follows the leave until the field has gone.
TEST_F(DemoFightTest, TheFightEndsInVictoryDefeatOrEscape) {
  const auto first = [](const std::vector<std::string>& said, const std::string& body) {
    return std::find(said.begin(), said.end(), body) - said.begin();
  };
  const auto leftWith = [&](const std::vector<std::string>& said, size_t told = 1) {
    const std::vector<std::string> status = Of(said, net::MsgPlayerState, 3);
    const std::string leave = net::FightCell{1, role_cell_.Column, role_cell_.Row, 0}.Encode();
    EXPECT_EQ(Of(said, net::MsgFight, 1), Just(leave));
    EXPECT_EQ(status.size(), told);
    if (!status.empty()) EXPECT_LT(first(said, status.back()), first(said, leave)) << "the HP before the leave";
    return role_->Hp;
  };
  {
    SCOPED_TRACE("victory");
    std::vector<std::string> said;
    for (int round = 0; round < 4 && !over_; ++round) {
      for (std::string& body : Run(30000, {Strike(role_cell_, monster_, mkdata::kTripleStrikeSkill),
                                           Strike(partner_cell_, big_, mkdata::kTripleStrikeSkill)}))
        said.push_back(std::move(body));
    }
    EXPECT_TRUE(over_);
    EXPECT_EQ(fight_.Result(), DemoFight::Outcome::Victory);
    EXPECT_EQ(Of(said, net::MsgFightEvent, 3).size(), 2u) << "both fell";
    EXPECT_EQ(Of(said, net::MsgItem, 203).size(), 2u) << "a drop each";
    EXPECT_EQ(Of(said, net::MsgFight, 12), Just(net::FightByte{12, 1}.Encode()));
    EXPECT_EQ(Of(said, net::MsgFight, 248), Just(net::FightByte{248, 1}.Encode()));
    EXPECT_EQ(leftWith(said), 150 - testkit::kDemoMonsterStrength);
  }
  {
    SCOPED_TRACE("defeat");
    role_->Hp = 30;
    DemoFight lost(kOwnId, kThinkMs, false, role_);
    std::vector<std::string> said;
    for (int i = 0; i < 100; ++i, tick_ += 5000) {
      testkit::LoopbackTalk::Reply reply = lost.Hear({}, tick_);
      said.insert(said.end(), reply.Bodies.begin(), reply.Bodies.end());
      if (reply.Over) break;
    }
    EXPECT_EQ(lost.Result(), DemoFight::Outcome::Defeat);
    EXPECT_EQ(Of(said, net::MsgFight, 12), Just(net::FightByte{12, 2}.Encode()));
    EXPECT_TRUE(Of(said, net::MsgFight, 248).empty()) << "no result panel";
    // The fall itself takes the role off the field: its HP comes before it.
    const std::vector<std::string> status = Of(said, net::MsgPlayerState, 3);
    ASSERT_FALSE(status.empty());
    EXPECT_LT(first(said, status.front()), first(said, net::FightEvent{3, role_cell_, 0, 0, {}, {}}.Encode()));
    EXPECT_EQ(net::OwnStatus::Decode(net::BodyReader(status.front())).Hp, 1);
    EXPECT_EQ(leftWith(said, 2), 1) << "a fallen role keeps 1 HP";
  }
  for (const std::string& escape : {net::FightOutcome{1, 3}.Encode(), Strike(role_cell_, role_cell_, 60041)}) {
    SCOPED_TRACE("escape");
    DemoFight fled(kOwnId, kThinkMs, false, role_);
    fled.Hear({}, tick_);
    const testkit::LoopbackTalk::Reply reply = fled.Hear({escape}, tick_);
    EXPECT_TRUE(reply.Over) << "at once";
    EXPECT_EQ(fled.Result(), DemoFight::Outcome::Fled);
    leftWith(reply.Bodies);
  }
}

// A win drops a herb for each monster, felled or won over by the medal, and
// the bag the demo keeps takes them. The connection's first win also lays
// potions into the first free place of the withdrawal area (80/23), told
// while the result panel stands; a later win does not.
TEST_F(DemoFightTest, AWinDropsForEveryMonsterAndTheFirstLaysAPrize) {
  role_->Bag.Put(testkit::kDemoMedalSlot, mkdata::kDemoMedalId, 2);
  const uint32_t herbs = role_->Bag.CountOf(mkdata::kDemoHerbId);
  const net::FightCell leave{1, role_cell_.Column, role_cell_.Row, 0};
  const std::string prize = net::ObtainedEntry{23, mkdata::kDemoPotionId, testkit::kDemoWinPrizeCount, 3}.Encode();
  const auto win = [&](DemoFight& fight) {
    std::vector<std::string> said;
    const std::string medal{char(net::MsgItem), char(106), 1, char(testkit::kDemoMedalSlot)};
    for (int i = 0; i < 40 && !over_; ++i, tick_ += 500) {
      const testkit::LoopbackTalk::Reply reply = fight.Hear(i == 0 ? Just(medal) : std::vector<std::string>{}, tick_);
      said.insert(said.end(), reply.Bodies.begin(), reply.Bodies.end());
      over_ = reply.Over;
    }
    EXPECT_TRUE(over_);
    EXPECT_EQ(fight.Result(), DemoFight::Outcome::Victory);
    over_ = false;
    return said;
  };
  const std::vector<std::string> first = win(fight_);
  EXPECT_TRUE(Of(first, net::MsgFightEvent, 3).empty()) << "no monster fell";
  EXPECT_EQ(Of(first, net::MsgItem, 203).size(), 2u) << "a drop each all the same";
  EXPECT_EQ(role_->Bag.CountOf(mkdata::kDemoHerbId), herbs + 2);
  EXPECT_EQ(Of(first, net::MsgEightTwelve, 23), Just(prize));
  const auto place = [&](const std::string& body) { return std::find(first.begin(), first.end(), body); };
  EXPECT_GT(place(prize), place(net::FightByte{248, 1}.Encode())) << "with the result panel";
  EXPECT_LT(place(prize), place(leave.Encode())) << "before the drops are told";
  EXPECT_NE(std::find(role_->Obtained.begin(), role_->Obtained.end(),
                      net::ObtainedList::Entry{3, mkdata::kDemoPotionId, testkit::kDemoWinPrizeCount}),
            role_->Obtained.end())
      << "the keeper's list names it";

  DemoFight again(kOwnId, kThinkMs, false, role_);
  again.Hear({}, tick_);
  const std::vector<std::string> second = win(again);
  EXPECT_EQ(Of(second, net::MsgItem, 203).size(), 2u);
  EXPECT_TRUE(Of(second, net::MsgEightTwelve, 23).empty()) << "one prize a connection";
}

// Every fighter enters with the level the world gives that person: the
// role, its partner and the other players, in fight 1, the team fight, the
// busy fight and fight 2.
TEST_F(DemoFightTest, EveryPersonFightsAtTheLevelTheWorldShows) {
  std::map<uint32_t, uint8_t> levels = {{kOwnId, testkit::kDemoLevel},
                                        {mkdata::kDemoPartnerId, testkit::kDemoPartnerLevel},
                                        {testkit::kDemoSecondPlayerId, testkit::kDemoSecondPlayerLevel},
                                        {testkit::kDemoTeamMateId, testkit::kDemoTeamMateLevel}};
  for (size_t k = 0; k < testkit::kDemoBusyAllyPlayers; ++k)
    levels[testkit::kDemoBusyAllyFirstId + static_cast<uint32_t>(k)] = testkit::DemoBusyAllyLevel(k);
  const auto startOf = [&](bool team, bool busy) {
    DemoFight fight(kOwnId, kThinkMs, team, role_, busy);
    const std::vector<std::string> starts = Of(fight.Hear({}, tick_).Bodies, net::MsgFight, 250);
    return starts.empty() ? net::FightStart{} : net::FightStart::Decode(net::BodyReader(starts[0]));
  };
  struct Case {
    const char* what;
    net::FightStart start;
    size_t known;  // the fighters the world shows
  };
  for (const Case& c : {Case{"fight 1", startOf(false, false), 2}, Case{"team fight", startOf(true, false), 4},
                        Case{"busy fight", startOf(false, true), 2 + testkit::kDemoBusyAllyPlayers},
                        Case{"fight 2", testkit::DemoAutoFightStart(kOwnId), 1}}) {
    SCOPED_TRACE(c.what);
    size_t known = 0;
    for (const net::FighterRecord& r : c.start.Fighters) {
      const bool ownPartner = r.Kind == 4 && r.Value32 == kOwnId;
      const auto level = levels.find(r.Id);
      if (level == levels.end() || (r.Kind == 4 && !ownPartner)) continue;
      ++known;
      EXPECT_EQ(r.Attributes[8], level->second) << r.Id;
    }
    EXPECT_EQ(known, c.known);
  }
}

// The busy fight on the clock alone: ten fighters a side; every round the
// allies' triple and poison strikes land across the field, each poison strike
// just after the poison on its mark (50/10); the fight lasts at least five
// rounds and ends with all ten monsters fallen.
TEST_F(DemoFightTest, TheBusyFightPlaysSkillsOnTheClockForSeveralRounds) {
  constexpr uint32_t kBusyThinkMs = 1500;
  DemoFight busy(kOwnId, kBusyThinkMs, false, role_, true);
  std::vector<std::vector<std::string>> rounds(1);
  std::vector<std::string> all;
  uint16_t round = 0;
  for (int i = 0; i < 20000; ++i, tick_ += 100) {
    testkit::LoopbackTalk::Reply reply = busy.Hear({}, tick_);
    all.insert(all.end(), reply.Bodies.begin(), reply.Bodies.end());
    if (busy.Round() != round) {
      round = busy.Round();
      rounds.emplace_back();
    }
    rounds.back().insert(rounds.back().end(), reply.Bodies.begin(), reply.Bodies.end());
    if (reply.Over) break;
  }
  const std::vector<std::string> starts = Of(all, net::MsgFight, 250);
  ASSERT_EQ(starts.size(), 1u);
  const net::FightStart start = net::FightStart::Decode(net::BodyReader(starts[0]));
  size_t sides[3] = {};
  for (const net::FighterRecord& r : start.Fighters) ++sides[std::min<size_t>(r.Attributes[12], 2)];
  EXPECT_EQ(sides[1], 10u);
  EXPECT_EQ(sides[2], 10u);
  EXPECT_EQ(busy.Result(), DemoFight::Outcome::Victory);
  EXPECT_GE(busy.Round(), 5);
  EXPECT_EQ(Of(all, net::MsgFightEvent, 3).size(), testkit::kDemoBusyMonsters) << "every monster fell";
  // Rounds 1 to 5, each from its command phase to the next (round 1's with the start).
  for (size_t r = 1; r <= 5 && r < rounds.size(); ++r) {
    SCOPED_TRACE(r);
    const std::vector<Hit> hits = Hits(rounds[r]);
    std::set<std::pair<uint8_t, uint8_t>> marks;
    size_t triple = 0, poison = 0;
    for (const Hit& h : hits) {
      triple += h.SkillId == mkdata::kTripleStrikeSkill;
      poison += h.SkillId == mkdata::kPoisonStrikeSkill;
      if (h.SkillId != testkit::kDemoBasicAttack) marks.insert({h.Target.Column, h.Target.Row});
    }
    EXPECT_GT(triple, 0u);
    EXPECT_GT(poison, 0u);
    EXPECT_GT(marks.size(), 1u) << "the allies' strikes spread";
    // Each poison strike comes right after the poison on its mark.
    for (size_t k = 1; k < rounds[r].size(); ++k) {
      const std::vector<Hit> one = Hits({rounds[r][k]});
      if (one.empty() || one[0].SkillId != mkdata::kPoisonStrikeSkill) continue;
      const std::vector<std::string> before = Of({rounds[r][k - 1]}, net::MsgFightAction, 10);
      ASSERT_EQ(before.size(), 1u);
      const net::RoundValue status = net::RoundValue::Decode(net::BodyReader(before[0]));
      EXPECT_EQ(status.Cell, one[0].Target);
      EXPECT_EQ(status.Kind, mkdata::kPoisonKind);
    }
  }
}

}  // namespace
