// The windows of the running world in the order a player meets them, through
// the screen and with the road's other windows open: a question asked while
// the world's notice stands, the dungeon window's mission tab, the floating
// windows a fight puts away and the main screen it gives back, the city
// warehouse above the main button bar, and a window a key opens drawn in the
// frame that takes the key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/service.h"
#include "community/friends/icq_list.h"
#include "demo/demo_shops.h"
#include "demo/demo_town_services.h"
#include "fight/field/fight_manage.h"
#include "hud/main_screen/button_bars.h"
#include "missions/dup_mis_form.h"
#include "missions/stage_form.h"
#include "missions/stage_mission_form.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "platform/devices/input.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shops/deposits/ware_menu.h"
#include "shops/shops_seams.h"
#include "testkit/server_hand.h"
#include "town_fixture.h"
#include "widgets/ui_handler.h"

namespace {

class ProgramWindowOrder : public app_tests::TownFixture {
 protected:
  // The demo world with a hand beside its conversation, settled.
  void Enter(testkit::DemoOptions options = {}) {
    options.Beside = hand_;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
    AwaitNoticeClosed();
  }
  static bool Shown(std::string_view window) { return base::Service<seams::MainForm>().WindowShown(window); }
  static bool Inside(const TRect &inner, const TRect &outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
  }
  static bool Overlap(const TRect &a, const TRect &b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  }
  void AskWhileTheNoticeStands(bool noticeFirst);
  // The pointer moved there, and the frames that find what lies under it.
  void PointAt(TPoint at) {
    platform::InputEvent move;
    move.Kind = platform::InputKind::MouseMove;
    move.X = at.X, move.Y = at.Y;
    backend_.Headless().PushInput(move);
    Frames(2);
  }
  std::shared_ptr<testkit::ServerHand> hand_ = std::make_shared<testkit::ServerHand>();
};

// The second player's organisation invitation arrives while the world's
// notice ("團P大賽準備中", the demo's own) stands, before it or after it,
// with the friends list open: the question is drawn on the screen beside the
// notice, and 確定 clicked where it stands sends the yes answer.
void ProgramWindowOrder::AskWhileTheNoticeStands(bool noticeFirst) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  Press('F', platform::kCtrlDown);
  Frames(2);
  ASSERT_TRUE(community::IcqList() && community::IcqList()->Visible);
  const std::string notice = net::BodyWriter(net::MsgContest, 1).U8(testkit::kDemoContestNotice).Take();
  const std::string invite = net::OrganId{net::MsgOrganization, 3, testkit::kDemoSecondPlayerId}.Encode();
  hand_->Send(noticeFirst ? notice : invite);
  Frames(2);
  hand_->Send(noticeFirst ? invite : notice);
  widgets::TQo_TalkMsgFormPlus &box = *form_->Windows().TalkBox();
  widgets::TQo_GrBasic &noticeBox = *form_->Windows().NoticeBox();
  ASSERT_TRUE(RunUntil([&] { return box.Visible && box.OkButton->Visible && noticeBox.Visible; }, 100))
      << server_->TranscriptHex();
  Frames(3);
  ASSERT_TRUE(noticeBox.Visible) << "the notice still stands";
  const TRect question = box.GetScreenRect();
  EXPECT_TRUE(Inside(question, TRect{0, 0, 800, 600}));
  EXPECT_FALSE(Overlap(question, noticeBox.GetScreenRect())) << "the notice stands clear of the question";
  EXPECT_EQ(AreaAgainstGolden("window_order_question_by_notice", question), "");
  const std::string yes = net::OrganAnswer{net::MsgOrganization, 3, testkit::kDemoSecondPlayerId, 1}.Encode();
  Click(*box.OkButton);
  EXPECT_TRUE(RunUntil([&] { return Sent(yes); }, 20)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return !box.Visible; }, 100));
}

TEST_F(ProgramWindowOrder, AQuestionAskedWhileTheWorldNoticeStandsIsDrawnAndTakesItsClick) {
  AskWhileTheNoticeStands(true);
}

TEST_F(ProgramWindowOrder, ANoticeShownOverAQuestionLeavesItDrawnAndTakingItsClick) { AskWhileTheNoticeStands(false); }

// The dungeon window the gate keeper opened goes back to the mission page by
// its 任務 tab: the mission window stands in its place, in mission mode, with
// its frame and background, and the mission page lies over it.
TEST_F(ProgramWindowOrder, TheDungeonWindowsMissionTabShowsTheMissionPageInItsFrame) {
  testkit::DemoOptions options;
  options.Beside = hand_;
  OpenDungeonsAtTheGate(options);
  ASSERT_FALSE(HasFatalFailure());
  missions::TDupMisForm &dungeons = *missions::DupMisForm();
  // The mission page lists the role's marks.
  ASSERT_TRUE(RunUntil([&] { return Me().Mark13001Set(); })) << server_->TranscriptHex();
  // The creation's notice stands over the tabs a moment; a press there
  // would only close it.
  AwaitNoticeClosed();
  const TPoint at{dungeons.X, dungeons.Y};
  Click(*dungeons.MissionTab);
  Frames(2);
  EXPECT_FALSE(dungeons.Visible);
  missions::TPF_StageForm &stage = *missions::StageMissionWindow();
  missions::TPF_Stage_MissionSubForm &page = *missions::StageMissionSubForm();
  ASSERT_TRUE(stage.Visible) << "the page's frame";
  EXPECT_EQ(stage.Mode, missions::TPF_StageForm::kMission);
  EXPECT_EQ((TPoint{stage.X, stage.Y}), at);
  ASSERT_TRUE(page.Visible);
  EXPECT_EQ(page.GetScreenRect(), stage.GetScreenRect());
  const widgets::TQo_UIHandler &windows = *stage.Handler;
  EXPECT_GT(windows.IndexOf(&page), windows.IndexOf(&stage)) << "the page lies over its frame";
  EXPECT_EQ(AreaAgainstGolden("window_order_mission_tab", stage.GetScreenRect()), "");
}

// The mall and the points exchange stand open when the fight starts: both are
// put away as the field comes, and stay away after it; the main screen the
// fight's end covered comes back once the map returns.
TEST_F(ProgramWindowOrder, AFightPutsTheFloatingWindowsAwayAndGivesTheMainScreenBack) {
  testkit::DemoOptions options;
  options.FightAfterMs = 3000;
  options.ScriptedFight = true;
  options.ThinkTimeMs = 1500;
  Enter(options);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage &fights = *fight::FightManage();
  ASSERT_EQ(fights.Field(), nullptr) << "the windows open before the fight";
  ASSERT_TRUE(RunUntil([] { return shops::Services().MallGoodsListed(); }, 400)) << server_->TranscriptHex();
  Click(*hud::MainButtonBar()->Buttons[6]);
  hand_->Send(testkit::DemoExchangeOpening());
  ASSERT_TRUE(RunUntil([] { return Shown("TZK_ShoppingForm") && Shown("TExchange"); }, 100));
  ASSERT_EQ(fights.Field(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return fights.Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  EXPECT_FALSE(Shown("TZK_ShoppingForm"));
  EXPECT_FALSE(Shown("TExchange"));
  ASSERT_TRUE(RunUntil([&] { return fights.Field() == nullptr; }, 8000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  for (std::string_view window :
       {"TWY_MainBtnForm", "TQo_MainStatus", "TQo_InputBar", "TTalkMsgForm", "TQo_HotKeyForm", "TWY_FuncBtnForm"})
    EXPECT_TRUE(Shown(window)) << window;
  EXPECT_FALSE(Shown("TZK_ShoppingForm")) << "a window the fight put away stays away";
  EXPECT_FALSE(Shown("TExchange"));
}

// The server opens the city warehouse: its skin, both grids to their last
// row and the close button stand on the screen above the main button bar,
// and the pointer finds the last bag cell where it is drawn.
TEST_F(ProgramWindowOrder, TheCityWarehouseFitsAboveTheMainButtonBar) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  hand_->Send(ItemBody(46));
  shops::TNB_WareMenu &ware = *shops::WareMenu();
  ASSERT_TRUE(RunUntil([&] { return ware.Visible != 0; }, 100)) << server_->TranscriptHex();
  Frames(2);
  const TRect room{0, 0, 800, hud::MainButtonBar()->Top()};
  EXPECT_TRUE(Inside(ware.GetScreenRect(), room));
  for (shops::TNB_WareImage *cell : {ware.WareCells[46], ware.WareCells[50], ware.BagCells[46], ware.BagCells[50]})
    EXPECT_TRUE(Inside(cell->GetScreenRect(), room)) << cell->GetScreenRect().Bottom;
  EXPECT_TRUE(Inside(ware.CloseButton->GetScreenRect(), room));
  PointAt(Centre(*ware.BagCells[50]));
  EXPECT_EQ(form_->InputDevice().FStopObject, ware.BagCells[50]) << "the pointer finds the cell where it is drawn";
}

// The bag changes while the city warehouse is away: on the frame the server
// opens it, it draws the bag as it would have had it stood open all along.
TEST_F(ProgramWindowOrder, TheCityWarehouseOpensOnTheBagAsItNowStands) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  shops::TNB_WareMenu &ware = *shops::WareMenu();
  player::TPlayer &me = *player::LocalPlayer();
  constexpr size_t kTo = 37;
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoShieldSlot].ItemId != 0; }, 200));
  ASSERT_EQ(me.Bag[kTo].ItemId, 0);
  const actors::TThing shield = me.Bag[testkit::kDemoShieldSlot];
  const auto move = [&](size_t from, size_t to) {
    me.Bag[to] = me.Bag[from];
    me.Bag[from] = actors::TThing(static_cast<int32_t>(from));
  };
  // Moved while it stands open: the drawing to match.
  hand_->Send(ItemBody(46));
  ASSERT_TRUE(RunUntil([&] { return ware.Visible != 0; }, 100)) << server_->TranscriptHex();
  Frames(2);
  const std::vector<uint16_t> before = Drawn(ware);
  move(testkit::kDemoShieldSlot, kTo);
  Frames(1);
  const std::vector<uint16_t> openAllAlong = Drawn(ware);
  ASSERT_NE(openAllAlong, before);
  // Back, closed, and moved again while away.
  move(kTo, testkit::kDemoShieldSlot);
  ware.Toggle();
  ASSERT_EQ(ware.Visible, 0);
  Frames(2);
  move(testkit::kDemoShieldSlot, kTo);
  Frames(2);
  hand_->Send(ItemBody(46));
  ASSERT_TRUE(RunUntil([&] { return ware.Visible != 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Drawn(ware), openAllAlong);
  EXPECT_EQ(ware.BagCells[kTo]->ItemId, shield.ItemId);
  EXPECT_EQ(ware.BagCells[testkit::kDemoShieldSlot]->ItemId, 0);
}

// Ctrl+F opens the friends list: the frame that takes the key draws it whole,
// as every later frame does.
TEST_F(ProgramWindowOrder, AWindowOpenedByAKeyIsDrawnWholeInTheFrameThatOpensIt) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  community::TQD_ICQList *list = community::IcqList();
  ASSERT_TRUE(list && !list->Visible);
  Frames(2);
  const TRect r = list->GetScreenRect();
  const auto area = [&] {
    const auto &screen = backend_.Headless();
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) pixels.push_back(screen.Frame()[size_t(y) * screen.Width() + x]);
    return pixels;
  };
  const std::vector<uint16_t> closed = area();
  Press('F', platform::kCtrlDown);
  Frames(1);
  ASSERT_TRUE(list->Visible);
  ASSERT_EQ(list->GetScreenRect(), r);
  const std::vector<uint16_t> first = area();
  EXPECT_NE(first, closed);
  Frames(1);
  EXPECT_EQ(first, area());
}

}  // namespace
