// The partner menus: the join offer and the orders with what each button
// sends, the partner list's main-partner mark and the ride question's row.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "community/team/partner_menus.h"
#include "community/window/emotion_form.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "testkit/bytes.h"
#include "testkit/local_player_maker.h"

namespace community {
namespace {

// Drives the join and orders menu, the partner list, the ride question and the name dialog, and
// compares the exact message bodies they queue. A sink behind the connection collects the bodies,
// and Taken empties it, so a check sees what was sent since the last one. The fixture gives the
// local player two partners, 12001 in row 1 and 12002 in row 2, whom the tests name by row, list
// line or id. Ids in the bodies are little-endian: 0xE1, 0x2E is 0x2EE1, or 12001.
struct PartnerMenusSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

class PartnerMenusTest : public ::testing::Test {
 protected:
  PartnerMenusTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterPartnerMessages(connect);
    for (uint32_t id : {12001u, 12002u}) {
      const uint8_t row = Me().AddPartner(id);
      Me().Followers[row]->Id = static_cast<int32_t>(id);
      Me().Followers[row]->Name = "p" + std::to_string(id);
    }
  }
  // Runs before the members are destroyed, so the global connection pointer is cleared while
  // connect still exists.
  ~PartnerMenusTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  player::TPlayer& Me() { return player.Player(); }
  // The flags stand for join, leave, fight, recall and no, in that order.
  std::vector<int> Shown() const {
    return {order.Join->Visible, order.Leave->Visible, order.Fight->Visible, order.Recall->Visible, order.No->Visible};
  }
  std::vector<std::string> Taken() { return std::exchange(sink.Bodies, {}); }

  PartnerMenusSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  TNB_FNpcTeamMenu order;
  TNB_FNpcManageMenu list;
  TNB_RidingMenu riding;
};

TEST_F(PartnerMenusTest, TheJoinOfferSendsNothing) {
  order.OpenJoinQuestion(7, base::Big5Text("是否讓阿福加入?"));
  EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_TRUE(order.Visible && order.IsOpen);
  EXPECT_EQ(order.Question->Text, base::Big5Text("是否讓阿福加入?"));
  order.Join->OnClick();
  EXPECT_TRUE(Taken().empty());
  EXPECT_FALSE(order.Visible || order.IsOpen);
}

TEST_F(PartnerMenusTest, OrdersNameTheOrderedPartner) {
  struct Case {
    const char* what;
    uint8_t mainRow;
    std::vector<int> shown;
    widgets::TQo_Button* TNB_FNpcTeamMenu::*button;
    std::string sent;
  } cases[] = {
      {"dismiss", 0, {0, 1, 1, 0, 1}, &TNB_FNpcTeamMenu::Leave, testkit::Bytes({15, 2, 2})},
      {"into the fight", 0, {0, 1, 1, 0, 1}, &TNB_FNpcTeamMenu::Fight, testkit::Bytes({19, 1, 0xE2, 0x2E, 0, 0})},
      {"the main partner is recalled", 2, {0, 1, 0, 1, 1}, &TNB_FNpcTeamMenu::Recall, testkit::Bytes({19, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The orders are opened for row 2: with the main partner in that row, recall takes the place
    // of fight; with 0, no main partner, fight is shown.
    Me().MainPartnerRow = c.mainRow;
    order.OrderPartner(2);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(order.Question->Text, base::Big5Text("要對") + "p12002" + base::Big5Text("做什麼指示?"));
    (order.*c.button)->OnClick();
    // The dismissal names the partner by row (2), the fight order by its 32-bit id (12002), and
    // the recall names nobody.
    EXPECT_EQ(Taken(), (std::vector<std::string>{c.sent}));
    EXPECT_FALSE(order.IsOpen);
  }
}

TEST_F(PartnerMenusTest, TheListMarksOnlyTheMainPartnerAndOpensTheOrders) {
  Me().MainPartnerRow = 2;
  list.FillPartnerList();
  EXPECT_EQ(list.List->Items, (std::vector<std::string>{"p12001", "p12002" + base::Big5Text("(出戰)")}));
  list.LineChosen(5);  // past the partners: nothing
  EXPECT_FALSE(order.Visible);
  list.LineChosen(0);
  EXPECT_TRUE(order.Visible);
  EXPECT_EQ(order.OrderedNpcId, 12001u);
}

TEST_F(PartnerMenusTest, TheRideQuestionSendsItsStoredRow) {
  riding.PartnerRow = 1;
  riding.Show();
  riding.RideConfirmed();
  // The window stores a row but the message carries an id: row 1 becomes 12001.
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({15, 4, 0xE1, 0x2E, 0, 0})}));
  EXPECT_FALSE(riding.Visible);
}

// The name dialog's Ok sends 18/1 for a new name only, and the body names
// the partner the community window holds, not the typed name.
TEST_F(PartnerMenusTest, TheNameDialogSendsTheCommunityWindowsPartner) {
  TQo_EmotiomForm window;
  window.RenamePartnerId = 12001;
  window.RenamePartnerName = "held";
  TNB_EditNameMenu dialog;
  dialog.KeptName = "old";
  struct Case {
    const char* what;
    std::string typed;
    std::vector<std::string> sent;
    bool open;
  } cases[] = {
      {"nothing typed", "", {}, true},
      {"the kept name", "old", {}, true},
      {"a new name", "new", {testkit::Bytes({18, 1, 0xE1, 0x2E, 0, 0}) + "held"}, false},
  };
  // The cases share one dialog and run in order: the first two leave it open with its kept name,
  // the third closes it and makes the typed name the kept one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.Show();
    dialog.Input->SetText(c.typed);
    dialog.OkClick();
    EXPECT_EQ(Taken(), c.sent);
    EXPECT_EQ(dialog.Visible != 0, c.open);
  }
  EXPECT_EQ(dialog.KeptName, "new");
}

}  // namespace
}  // namespace community
