// Express delivery: choosing the items, the send request and its refusals.
#include "items/windows/express_form.h"

#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "items/bag/bag_busy.h"
#include "items_fixture.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"

namespace items::test {
namespace {

using testkit::Bytes;

class ExpressTest : public ItemsTest {
 public:
  ExpressTest() {
    net::RegisterTradeMessages(connect_);
    actors::SetWHumManage(&cache_);
    cache_.AddFromRecord(testkit::PersonRecord(99, "bob"));
    Put(3, kPotion, 5);
    Put(12, kSword, 1);
    Put(20, kArmour, 1);
    express_.SetPartner(4660, "pet");
  }
  // Clears the global pointer before the members go, because cache_ is destroyed right after this
  // body.
  ~ExpressTest() override { actors::SetWHumManage(nullptr); }
  // A whole click on bag cell n. SelectItem accepts the cell only if PressCell was given the same
  // one just before, so both calls are needed.
  void Click(int n) {
    express_.PressCell(n);
    express_.SelectItem(n);
  }

  actors::TWHumManage cache_;
  TVX_ExpressForm express_;
};

TEST_F(ExpressTest, TwoChosenItemsGoOutWithThePartnerAndTheReceiver) {
  Put(5, kPotion, 1);
  Click(3);
  Click(5);
  Click(12);
  // The argument is a target number, not a bag cell. Cells 3, 5 and 12 filled targets 1, 2 and 3,
  // so this frees cell 5 and leaves a gap that the request skips.
  express_.UnselectEntry(2);  // cell 12 stays in target 3
  EXPECT_EQ(BagBusy(5), 0);
  EXPECT_EQ(express_.EntryCells[3], 12);
  express_.NameEditor->SetText("bob");
  express_.Send();
  ASSERT_EQ(Sent().size(), 1u);
  // After 25 and 20 come the partner and the receiver, four bytes each with the lowest first: 4660
  // is 18 * 256 + 52, hence 52, 18, 0, 0. Pairs of cell and count follow: 5 pieces from cell 3 and
  // 1 from cell 12.
  EXPECT_EQ(Sent()[0], Bytes({25, 20, 52, 18, 0, 0, 99, 0, 0, 0, 3, 5, 12, 1}));
  EXPECT_EQ(BagBusy(3), kExpressBusy);
}

TEST_F(ExpressTest, SendRefusals) {
  struct Case {
    const char* Name;
    const char* Editor;
    uint32_t MainPartner;
    const char* Notice;
    int32_t Ms;
  };
  // No item is chosen in any row, yet the notices speak of the partner and the name. The first row
  // has a valid receiver, so only the fighting partner can stop it; the others set the main
  // partner to 0 to get past that check.
  const Case cases[] = {
      {"the fighting partner", "bob", 4660, "出戰夥伴無法快遞", 1200},
      {"no name", "", 0, "沒輸入要送給誰，無法快遞過去", 2000},
      {"nobody of that name", "amy", 0, "無此玩家或對方現在不在線上，無法快遞過去", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().MainPartnerId = c.MainPartner;
    express_.NameEditor->SetText(c.Editor);
    express_.Send();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_EQ(rec_.Notices.back().Ms, c.Ms);
  }
}

TEST_F(ExpressTest, ChoosingRefusesInItsOrder) {
  for (int n : {4, 5, 6, 7, 8}) Put(n, kPotion, 1);
  // Five items fill all the targets, so cell 8 is refused as the sixth and must not stay marked
  // busy.
  for (int n : {3, 4, 5, 6, 7}) Click(n);
  Click(8);
  EXPECT_EQ(LastNotice(), B("東西太多了，無法快遞過去"));
  EXPECT_EQ(BagBusy(8), 0);
  // The targets are still full here, yet the notice is about the size, so the size is checked
  // before the room.
  Click(20);
  EXPECT_EQ(LastNotice(), B("這個物品太大了，無法快遞過去"));
  // Pressed on 7, released on 8: the click goes to 8, which was not pressed.
  express_.ClearSelection();
  express_.PressCell(7);
  express_.SelectItem(8);
  EXPECT_EQ(BagBusy(8), 0);
  // In EntryCells 0 means an empty target, and targets count from 1.
  EXPECT_EQ(express_.EntryCells[1], 0);
}

TEST_F(ExpressTest, TheServerStartsAndEndsTheExpress) {
  Click(3);
  ASSERT_TRUE(Receive(net::TradeIdState{20, 4660, 1}.Encode()));  // no such partner: nothing
  EXPECT_FALSE(P().PartnerExpressRunning);
  express_.MarkSentItems();
  EXPECT_EQ(BagBusy(3), kExpressBusy);
  express_.Stop();
  EXPECT_TRUE(express_.StopRequested);
  EXPECT_EQ(Sent().back(), Bytes({25, 21}));
  // Clearing the targets also releases the bag cells they held, so cell 3 can be used again.
  express_.ClearEntries();
  EXPECT_EQ(BagBusy(3), 0);
  EXPECT_EQ(express_.EntryCells[1], 0);
}

// The server taking part of a sent cell's count frees its target; a cell
// only chosen, not yet sent, keeps its target.
TEST_F(ExpressTest, ATakenSentCellLeavesItsTarget) {
  // The cell is not refilled between the passes: 5 pieces become 3 and then 1, so it never runs
  // empty, which would free the target for another reason.
  for (const bool sent : {true, false}) {
    SCOPED_TRACE(sent ? "sent" : "chosen");
    express_.ClearSelection();
    Click(3);
    // This call is the only difference between the passes. Both leave the cell with the same busy
    // state, so that state alone cannot tell a sent cell from a chosen one.
    if (sent) express_.MarkSentItems();
    const int32_t before = P().Bag[3].Count;
    ASSERT_TRUE(Receive(net::BagSlotChange{9, 3, 2, 0}.Encode()));
    ASSERT_EQ(P().Bag[3].Count, before - 2) << "part of the count stays";
    EXPECT_EQ(express_.EntryCells[1], sent ? 0 : 3);
    EXPECT_EQ(express_.SelectedCells[3], sent ? 0 : 1);
    EXPECT_EQ(BagBusy(3), sent ? 0 : kExpressBusy) << "a freed cell can be chosen again";
  }
}

TEST_F(ExpressTest, AWindowDestroyedAtExitSendsNoStop) {
  auto window = std::make_unique<TVX_ExpressForm>();
  window.reset();
  EXPECT_TRUE(Sent().empty());
  // The fixture's own window is still alive, but the current window is empty once the newer one is
  // destroyed; it does not fall back to the older.
  EXPECT_EQ(CurrentExpressWindow(), nullptr);
}

TEST_F(ExpressTest, AnItemLeavingItsCellLeavesItsTarget) {
  Click(3);
  express_.CopyFromRoleWindow();
  EXPECT_EQ(express_.TargetCells[1]->ItemId, kPotion);
  EXPECT_EQ(express_.TargetCells[1]->Count, 5);
  // Emptying the bag directly tells the window nothing. The next CopyFromRoleWindow finds the item
  // gone and frees both the target and the cell.
  P().Bag[3] = {};
  express_.CopyFromRoleWindow();
  EXPECT_EQ(express_.EntryCells[1], 0);
  EXPECT_EQ(express_.TargetCells[1]->ItemId, 0);
  EXPECT_EQ(BagBusy(3), 0);
}

// The window shows the partner being sent: the first follower when opened,
// the role window's partner after; without its equipment, standing until
// the express runs, gone when the window closes without one.
TEST_F(ExpressTest, ThePreviewFigureIsThePartnerBeingSent) {
  auto& first = P().Followers[1];
  first = std::make_unique<actors::TFollowNpc>(-1, 0);
  first->Present = 1;
  first->PartnerNo = 1;
  first->Id = 12004;
  // Differs from Id on purpose, so that taking the wrong number for the partner would show.
  first->NpcRecordNo = 7;
  first->Name = "first";
  express_.Show();
  EXPECT_EQ(express_.PartnerId, 12004u) << "the NPC id, not the record number";
  EXPECT_EQ(express_.PartnerFigure->Id, 12004);
  EXPECT_EQ(express_.PartnerFigure->Name, "first");

  // Puts a sword on the preview figure itself, to show that SetPartner strips what was there.
  express_.PartnerFigure->MainEquip[3].ItemId = kSword;
  express_.SetPartner(4660, "pet");
  EXPECT_EQ(express_.PartnerFigure->Id, 4660);
  EXPECT_EQ(express_.PartnerFigure->MainEquip[3].ItemId, 0);
  express_.X = 100, express_.Y = 20;
  // The figure stands at the window's corner plus (240, 127): 100 + 240 = 340 and 20 + 127 = 147.
  // Running comes last because the Close below needs the express still under way.
  for (const bool running : {false, true}) {
    P().PartnerExpressRunning = running;
    express_.Paint();
    EXPECT_EQ(express_.PartnerFigure->ScreenX, 340);
    EXPECT_EQ(express_.PartnerFigure->ScreenY, 147);
    EXPECT_EQ(express_.PartnerFigure->ActionRow, running ? 3 : 11);
  }
  express_.Close();
  EXPECT_EQ(express_.PartnerFigure->Id, 4660) << "the express runs: the partner stays";
  P().PartnerExpressRunning = false;
  express_.Close();
  EXPECT_EQ(express_.PartnerFigure->Id, 0);
}

TEST_F(ExpressTest, TheNamePanelGoesLeftWhenTheRightLacksRoom) {
  express_.X = 400;
  // Paint chooses the side anew each time, so moving the window takes effect only with the next
  // Paint.
  express_.Paint();
  EXPECT_EQ(express_.NamePanel->X, -228);
  express_.X = 200;
  express_.Paint();
  EXPECT_EQ(express_.NamePanel->X, 291);
  // All three sources off: the name list button shows an empty list.
  for (int j = 1; j <= 3; ++j) express_.ToggleSource(j);
  express_.ListButton(3);
  EXPECT_TRUE(express_.NamePanel->Visible);
  EXPECT_EQ(express_.NameList->Count(), 0);
}

}  // namespace
}  // namespace items::test
