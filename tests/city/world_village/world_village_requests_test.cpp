// The world village's requests byte-exact with their checks, and its answers
// about siege slots, sites and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "city/world_village/world_village_manage.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "player/player.h"
#include "testkit/local_player_maker.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "testkit/town_log_writer.h"
#include "widgets/boxes/talk_box_service.h"

namespace city {
namespace {

constexpr uint32_t kOwnId = 7000;

// Both boxes write to one list and the number is dropped, so a test sees the texts and their
// order, but not which box showed them.
struct WorldVillageRequestsNotices {
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
  void ShowSecondText(const std::string& big5, int32_t) { Shown.push_back(big5); }
};

// Drives the manager without a connection: requests are caught in sent, and answers go straight to
// their handlers. The hooks read the fixture's members when they are called, so a test can change
// fortressLevel or levelTwo between two steps. The defaults let a founding through.
class WorldRequests : public ::testing::Test {
 protected:
  WorldRequests() {
    player_.Player().Id = static_cast<int32_t>(kOwnId);
    v.Send = [this](const std::string& body) { sent.push_back(body); };
    v.SendBare = [this](uint8_t sub, int32_t extra) { sent.push_back(net::BodyWriter(90, sub).U8(extra).Take()); };
    v.FortressLevel = [this] { return fortressLevel; };
    // This fixed 4 comes back as the byte before the owner's id in the founding request.
    v.FortressRecord = [] { return uint8_t{4}; };
    v.LevelTwo = [this] { return levelTwo; };
  }
  // Picks the handler by sub-code, as the dispatcher would, but lets a RangeFault reach the test.
  // An unlisted sub-code fails the test; 43 and 109 are not listed, so their tests call the
  // handlers directly. FAIL() returns from the function, which must therefore stay void.
  void Receive(const std::string& body) {
    const net::BodyReader reader(body);
    switch (reader.Sub()) {
      case 2:
        return v.RevNewCity(reader);
      case 3:
        return v.RevCityRemoved(reader);
      case 17:
        return v.RevSiegeEntryAnswer(reader);
      case 18:
        return v.RevSiegeReservations(reader);
      case 20:
        return v.RevSiegeEntry(reader);
      case 40:
        return v.RevNewCitySite(reader);
      default:
        FAIL() << "sub " << int(reader.Sub());
    }
  }
  TWorldVillageManage v;
  std::vector<std::string> sent;
  uint8_t fortressLevel = 1;
  bool levelTwo = false;
  testkit::LocalPlayerMaker player_;
  // Declared before noticeScope_, which is built on it and is destroyed first.
  WorldVillageRequestsNotices notices_;
  testkit::NoticeBoxes noticeScope_{notices_};
  testkit::TalkBoxes boxes_;
};

TEST_F(WorldRequests, CellsAndCountsFollowTheReports) {
  // Map cells start at 1 and end at 50. A cell outside counts as taken, so the one query also
  // keeps a city from being founded off the map.
  EXPECT_EQ(v.IsCityAt(51, 5), 1);
  EXPECT_EQ(v.IsCityAt(0, 5), 1);
  EXPECT_FALSE(TWorldVillageManage::IsMapCell(0, 5));
  const std::string city = net::BodyWriter(90, 2).U16(7).U32(5001).U16(3).U16(4).U16(1).U8(1).U8('a').Take();
  Receive(city);
  Receive(city);
  EXPECT_EQ(v.OwnedCityCount, 1u) << "a repeated report of an owned slot";
  Receive(net::BodyWriter(90, 3).U16(7).Take());
  // The slot has no owner by now. Lowering the unsigned count again would wrap it round instead of
  // leaving it at 0.
  Receive(net::BodyWriter(90, 3).U16(7).Take());
  EXPECT_EQ(v.OwnedCityCount, 0u);
  EXPECT_EQ(v.IsCityAt(3, 4), 0);
}

// The server's proposal asks; OK founds with the fortress record.
TEST_F(WorldRequests, TheFoundingQuestionSendsTheFoundingRequest) {
  // The proposal carries each coordinate in one byte, while the request sent on OK widens them to
  // two.
  Receive(net::BodyWriter(90, 40).U8(12).U8(34).Take());
  EXPECT_EQ(boxes_.Ask.Text(), base::Big5Text("在座標 (12,34) 新建城市？"));
  EXPECT_EQ(boxes_.Ask.Modal, 1) << "nothing else takes input until it is answered";
  boxes_.Ask.OkClick();
  EXPECT_EQ(sent, std::vector<std::string>{net::BodyWriter(90, 5).U16(12).U16(34).U16(100).U8(4).U32(kOwnId).Take()});

  struct Case {
    const char* what;
    uint8_t level;
    bool two;
    uint8_t x;
    const char* notice;
  };
  // Each case breaks one check and passes the others: level 0, a city already founded, or a taken
  // cell. Cell (3,34) is marked in all three rounds, but only the last one asks for x 3; the first
  // two use the free x 12.
  for (const Case& c : {Case{"no fortress", 0, false, 12, "要塞等級不足，無法新增城市"},
                        Case{"a city already stands", 1, true, 12, "已經建立過一個城市了"},
                        Case{"the cell is taken", 1, false, 3, "此地點已經有城市存在"}}) {
    sent.clear();
    notices_.Shown.clear();
    fortressLevel = c.level;
    levelTwo = c.two;
    v.CityCells[3][34] = 1;
    v.FoundCity(c.x, 34, 100, 4);
    EXPECT_TRUE(sent.empty()) << c.what;
    EXPECT_EQ(notices_.Shown, std::vector<std::string>{base::Big5Text(c.notice)}) << c.what;
  }
}

// The reserved site follows the player's own sites that are no colony; any
// emptied site of his clears it, and another player's emptied site does not.
TEST_F(WorldRequests, AnEmptiedSiteOfThePlayerClearsHisReservedSite) {
  // The fourth argument tells the sites apart: 2 is a colony, 1 a site that can be reserved.
  v.SetSite(7, 7, kOwnId, 2, "colony");
  EXPECT_FALSE(v.ReservedSite) << "a colony is not reserved";
  v.SetSite(9, 9, kOwnId + 1, 1, "theirs");
  v.SetSite(5, 6, kOwnId, 1, "mine");
  ASSERT_TRUE(v.ReservedSite);
  EXPECT_EQ(v.ReservedX, 5);
  const std::string theirsGone = net::BodyWriter(90, 43).U8(9).U8(9).Take();
  v.RevSiteCleared(net::BodyReader(theirsGone));
  EXPECT_TRUE(v.ReservedSite);
  // The body names only a cell, so the owner must be read from Sites before the entry is wiped.
  // Emptying the colony at (7,7) drops the reservation although the reserved site itself, (5,6),
  // was not touched.
  const std::string colonyGone = net::BodyWriter(90, 43).U8(7).U8(7).Take();
  v.RevSiteCleared(net::BodyReader(colonyGone));
  EXPECT_FALSE(v.ReservedSite);
  EXPECT_EQ(v.Sites[7][7].Owner, 0u);
}

// A base lord's ransom asks the player by name; OK pays and Cancel refuses,
// a withdrawal hides the question unless another has taken its box, and the
// lord's march is announced on the second notice box.
TEST_F(WorldRequests, ARansomIsAskedWithdrawnAndAnnounced) {
  player_.Player().Name = base::Big5Text("阿明");
  // Base 2's lord has army kind 3: the NPC 14050.
  const testkit::NamedTables names{{}, {{14050, "lord"}}};
  // The lord's NPC is 14047 plus the army kind, so kind 3 gives 14050, the one name the table
  // holds.
  v.Bases[2][TWorldVillageManage::kBaseArmyKind] = 3;
  // Action 1 asks, 2 withdraws and 4 announces the march; the base number and the gold, ore and
  // food follow.
  const auto ransom = [this](uint8_t action) {
    const std::string body = net::BodyWriter(90, 109).U8(action).U8(2).U32(100).U32(20).U32(30).Take();
    v.RevRansom(net::BodyReader(body));
  };
  ransom(1);
  EXPECT_EQ(boxes_.Ask.Text(), base::Big5Text("本") + "lord" + base::Big5Text("大人命令阿明交出黃金") + "#R100/#R" +
                                   base::Big5Text("個,礦") + "#R20/#R" + base::Big5Text("個,糧食") + "#R30/#R" +
                                   base::Big5Text("個,我們就放你一馬!"));
  EXPECT_TRUE(v.RansomPending);
  boxes_.Ask.OkClick();
  EXPECT_EQ(sent, std::vector<std::string>{net::BodyWriter(90, 103).U8(1).Take()});
  sent.clear();
  ransom(1);
  boxes_.Ask.CancelClick();
  EXPECT_EQ(sent, std::vector<std::string>{net::BodyWriter(90, 103).U8(2).Take()});

  ransom(1);
  ASSERT_TRUE(boxes_.Ask.Visible);
  ransom(2);
  EXPECT_FALSE(boxes_.Ask.Visible);
  EXPECT_FALSE(v.RansomPending);
  // The talk box is shared. The second Ask replaces the ransom's question, so the withdrawal may
  // only end the pending state; hiding the box would take away a question that is not its own.
  ransom(1);
  widgets::TalkBoxes().Ask(
      base::Big5Text("別的問題"), [] {}, [] {});
  ransom(2);
  EXPECT_TRUE(boxes_.Ask.Visible) << "another question holds the box";
  EXPECT_FALSE(v.RansomPending);

  notices_.Shown.clear();
  ransom(4);
  EXPECT_EQ(notices_.Shown, std::vector<std::string>{"lord" + base::Big5Text("已經朝我軍的要塞進軍了")});
  const std::string past = net::BodyWriter(90, 109).U8(1).U8(11).Take();
  EXPECT_THROW(v.RevRansom(net::BodyReader(past)), RangeFault);
}

// The wave question, byte-exact with its blanks and CRs; OK sends the slot.
TEST_F(WorldRequests, TheWaveQuestionEntersTheSiegeWar) {
  v.Cities[9].Owner = 5005;
  // Reserves slot 2 with a force of 30 against city 9. This has to come before 90/18, which only
  // asks about a slot entered here.
  Receive(net::BodyWriter(90, 20).U8(1).U8(2).U8(9).U8(30).U16(9).U8(0).U8(0).Take());
  EXPECT_TRUE(notices_.Shown.empty()) << "announce 0";
  EXPECT_TRUE(player_.Player().CastleWarEntry) << "the player's flag, which the effect strip's entry button shows";
  // A count and then that many pairs: two of them, (0,5) and (2,5). The second names the reserved
  // slot 2, and that number is what OK sends back in 90/12.
  Receive(net::BodyWriter(90, 18).U8(2).U8(0).U8(5).U8(2).U8(5).Take());
  EXPECT_EQ(boxes_.Ask.Text(), base::Big5Text("攻擊目標:") + "5005" + base::Big5Text("的城市") + "      \r" +
                                   base::Big5Text("出擊兵力:") + "30     \r" + base::Big5Text("玩家有出擊") +
                                   "         \r" + base::Big5Text("此波攻擊可進行,是否攻擊?"));
  EXPECT_EQ(boxes_.Ask.Modal, 1);
  boxes_.Ask.OkClick();
  EXPECT_EQ(sent, std::vector<std::string>{net::BodyWriter(90, 12).U8(2).Take()});
  // Accepting uses the entry up: the manager's flag, the player's flag and the slot's reservation
  // all go, so the same entry cannot be taken twice.
  EXPECT_EQ(v.SiegeEntryFlag, 0);
  EXPECT_FALSE(player_.Player().CastleWarEntry);
  EXPECT_FALSE(v.SiegeSlots[2].Reserved);

  // A failed entry never writes slot 0 and ends with the late notice.
  Receive(net::BodyWriter(90, 20).U8(3).U8(0).U8(9).U8(30).U16(9).U8(1).U8(1).Take());
  // The failed answer still carries slot 0 and a force of 30, so the result must be checked before
  // anything is stored.
  EXPECT_FALSE(v.SiegeSlots[0].Reserved);
  EXPECT_EQ(v.SiegeSlots[0].Force, 0);
  EXPECT_EQ(notices_.Shown, std::vector<std::string>{base::Big5Text("已超過進入城戰時間")});
  Receive(net::BodyWriter(90, 18).U8(1).U8(1).U8(5).Take());
  EXPECT_EQ(notices_.Shown.size(), 2u) << "no entry flag: the late notice again, no question";
}

TEST_F(WorldRequests, MarchesCountOnlySelectedGroupsWithTroops) {
  std::array<TWorldVillageManage::TroopGroup, 5> groups{};
  // With no group selected the order still goes out, with 0 troops and 0 groups.
  v.SendMarchOrder(1, 2, 9, 1, false, groups);
  groups[0] = {true, 137, 3};
  groups[1] = {false, 141, 9};
  groups[3] = {true, 142, 0};
  groups[4] = {true, 143, 4};
  // The base flag turns 90/4 into 90/6. Kind 141 is not selected and 142 has no troops, so two
  // groups remain, 137 with 3 and 143 with 4, and the total written before them is 7.
  v.SendMarchOrder(1, 2, 26, 3, true, groups);
  // Neither a march from city 0 nor this colony attack adds a body: sent holds just the first two
  // orders.
  v.SendMarchOrder(0, 2, 9, 1, false, groups);
  v.RequestColonyAttack(1, 5, 5, 9, 1, groups);
  EXPECT_EQ(sent,
            (std::vector<std::string>{
                net::BodyWriter(90, 4).U16(1).U16(2).U8(9).U8(1).U8(0).U8(0).Take(),
                net::BodyWriter(90, 6).U16(1).U16(2).U8(26).U8(3).U8(7).U8(2).U16(137).U8(3).U16(143).U8(4).Take()}));
}

// The world map's answers cut anywhere: handled, or dropped with the
// reader's fault; never a read past the body.
TEST_F(WorldRequests, AnswersCutAnywhereAreHandledOrFault) {
  const std::string name = base::Big5Text("新城");
  // One whole body for each sub-code Receive knows; a case added there needs its body here too.
  // The manager is not reset between cuts, so each one meets the tables and questions left by
  // those before it.
  const std::vector<std::string> bodies = {
      net::BodyWriter(90, 2).U16(40).U32(kOwnId).U16(12).U16(14).U16(1).U8(name.size()).Bytes(name).Take(),
      net::BodyWriter(90, 3).U16(40).Take(),
      net::BodyWriter(90, 17).U8(1).U8(2).U8(9).U8(8).U8(1).Take(),
      net::BodyWriter(90, 20).U8(1).U8(1).U8(9).U8(8).U16(31).U8(0).U8(1).Take(),
      net::BodyWriter(90, 18).U8(2).U8(2).U8(0).U8(1).U8(0).Take(),
      net::BodyWriter(90, 40).U8(12).U8(14).Take(),
  };
  for (const std::string& body : bodies)
    for (const std::string& cut : testkit::CutsOf(body)) {
      // Only RangeFault is accepted. Another exception leaves the loop and fails the test.
      try {
        Receive(cut);
      } catch (const RangeFault&) {
        // the receive loop logs it and goes on
      }
    }
  SUCCEED();
}

}  // namespace
}  // namespace city
