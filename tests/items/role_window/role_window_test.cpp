// The role window: its pages keep the right edge, the hint rectangles, the
// ability points and their request, the persons shown, the potential stage
// and the express answers.
#include "items/role_window/role_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "items/bag/forage_partner.h"
#include "items/item_entries.h"
#include "items/item_state.h"
#include "items/role_window/role_window_handlers.h"
#include "items/role_window/role_window_seams.h"
#include "items/slots/drop_rules.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/throw_num_menu.h"
#include "items_fixture.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/fight_portrait.h"
#include "seams/housing_leisure.h"
#include "seams/hud_hotkeys.h"
#include "seams/hud_item_windows.h"
#include "seams/items_role_window.h"
#include "seams/trade.h"
#include "testkit/test_roots.h"

namespace items::test {
namespace {

class RoleWindowTest : public ItemsTest {
 protected:
  RoleWindowTest() {
    net::RegisterPlayerStateMessages(connect_);
    RegisterRoleWindowHandlers(connect_);
    window_ = std::make_unique<TQo_EquipForm2>();
  }
  // A present partner in a follower row under the same number, with its NPC
  // id and name.
  actors::TFollowNpc& AddPartner(uint8_t row, int32_t npcId, const std::string& name) {
    auto& f = P().Followers[row];
    f = std::make_unique<actors::TFollowNpc>(-1, 0);
    f->Present = 1;
    f->PartnerNo = row;
    f->Id = npcId;
    f->Name = name;
    f->Kind = 4;
    f->Lives = 1;
    return *f;
  }
  std::string Body(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  TQo_EquipForm2& W() { return *window_; }
  std::unique_ptr<TQo_EquipForm2> window_;
};

TEST_F(RoleWindowTest, ThreePointsToStrengthAndOneToAgilitySendTheirRecords) {
  P().Attr38 = 6;
  W().Show();
  for (int n : {1, 1, 1, 5}) W().AddPoint(n);
  EXPECT_EQ(P().Attr38, 2);
  EXPECT_TRUE(W().OkButton->Visible);
  W().ConfirmPoints();
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), Body({8, 1, 0, 2, 28, 3, 0, 0, 0, 30, 1, 0, 0, 0}));
  EXPECT_EQ(P().Attr38, 2);  // until the server reports new values
  EXPECT_FALSE(W().OkButton->Visible);
  EXPECT_EQ(W().PointsPending[1], 0);
}

// Cancel, Hide and the bag page each give the free points back.
TEST_F(RoleWindowTest, AnEndedAllocationRestoresTheFreePoints) {
  struct Case {
    const char* Name;
    void (*End)(TQo_EquipForm2&);
  };
  const Case cases[] = {
      {"cancel", [](TQo_EquipForm2& w) { w.CancelPoints(); }},
      {"hide", [](TQo_EquipForm2& w) { w.Hide(); }},
      {"bag page",
       [](TQo_EquipForm2& w) {
         w.SetPage(kPageStatus);
         w.SetPage(kPageBag);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().Attr38 = 5;
    W().Show();
    W().AddPoint(2);
    W().AddPoint(3);
    EXPECT_EQ(P().Attr38, 3);
    c.End(W());
    EXPECT_EQ(P().Attr38, 5);
    EXPECT_FALSE(W().OkButton->Visible);
    EXPECT_EQ(W().PointsPending[6], 0);
  }
}

// The tabs open one extra bag at a time; hiding the window hides them all.
TEST_F(RoleWindowTest, HidingTheWindowHidesTheExtraBags) {
  std::vector<std::unique_ptr<TRW_Form>> bags;
  for (uint8_t kind = 1; kind <= 3; ++kind) bags.push_back(std::make_unique<TRW_Form>(kind));
  W().Show();
  W().BagTabs[1]->OnClick();
  EXPECT_TRUE(bags[0]->Visible);
  W().BagTabs[3]->OnClick();
  EXPECT_FALSE(bags[0]->Visible);
  EXPECT_TRUE(bags[2]->Visible);
  bags[1]->Visible = 1;
  W().Hide();
  for (const auto& bag : bags) EXPECT_FALSE(bag->Visible) << int(bag->BagKind);
}

TEST_F(RoleWindowTest, RemovingPointsBackToTheStartHidesOkAndCancel) {
  P().Attr38 = 4;
  W().Show();
  W().AddPoint(4);
  W().AddPoint(4);
  W().RemovePoint(4);
  EXPECT_TRUE(W().OkButton->Visible);
  W().RemovePoint(4);
  EXPECT_FALSE(W().OkButton->Visible);
  EXPECT_EQ(P().Attr38, 4);
  W().RemovePoint(9);  // no such row
  EXPECT_EQ(P().Attr38, 4);
}

TEST_F(RoleWindowTest, InAFightNoPointIsMovedAndAConfirmationGivesThemBack) {
  P().Attr38 = 3;
  W().Show();
  W().AddPoint(1);
  P().FightState = 1;
  W().AddPoint(1);
  EXPECT_EQ(LastNotice(), B("戰鬥中不得調整能力點數"));
  EXPECT_EQ(W().PointsPending[1], 1);
  const size_t before = Sent().size();
  W().ConfirmPoints();
  EXPECT_EQ(Sent().size(), before);
  EXPECT_EQ(P().Attr38, 3);
  P().FightState = 4;  // only watching a fight
  W().AddPoint(1);
  EXPECT_EQ(P().Attr38, 2);
}

TEST_F(RoleWindowTest, AMissingPagePictureLeavesThePageAndThePlace) {
  const int32_t right = W().X + W().W;
  W().SetPage(kPageStatus);
  W().SetPage(kPageBag);
  W().SetPage(kPageFull);
  // The test pictures are missing: the page stays and nothing moves.
  EXPECT_EQ(W().Page, kPageFull);
  EXPECT_EQ(W().X + W().W, right);
}

TEST_F(RoleWindowTest, HintAtGivesTheLowerOfOverlappingRectanglesAndNoneInTheBagPage) {
  W().HintRects = {};
  W().HintRects[3] = {10, 10, 50, 50};
  W().HintRects[8] = {30, 30, 70, 70};
  W().HintRects[20] = {0, 0, 100, 100};  // never tested
  W().HintRects[25] = {60, 60, 90, 90};
  EXPECT_EQ(W().HintAt(40, 40), 3);
  EXPECT_EQ(W().HintAt(65, 65), 8);
  EXPECT_EQ(W().HintAt(80, 80), 25);
  EXPECT_EQ(W().HintAt(5, 5), 255);
  EXPECT_EQ(W().HintAt(50, 20), 255);  // the right edge is outside
  W().Page = kPageBag;
  EXPECT_EQ(W().HintAt(40, 40), 255);
}

TEST_F(RoleWindowTest, NextAndPrevPersonWalkThePartnerNumbersAndFallBackToThePlayer) {
  AddPartner(1, 12002, "甲");
  AddPartner(3, 12004, "乙");
  P().PartnerCount = 3;
  W().Show();
  EXPECT_EQ(W().Person, &P());
  W().NextPerson();
  EXPECT_EQ(W().PersonIndex, 1);
  EXPECT_EQ(W().Person, P().Followers[1].get());
  W().NextPerson();  // number 2: nobody
  EXPECT_EQ(W().PersonIndex, 0);
  EXPECT_EQ(W().Person, &P());
  W().NextPerson();
  EXPECT_EQ(W().PersonIndex, 1);
  W().PrevPerson();
  EXPECT_EQ(W().PersonIndex, 0);
  W().PrevPerson();  // from the player to the partner count
  EXPECT_EQ(W().PersonIndex, 3);
  EXPECT_EQ(W().Person, P().Followers[3].get());
}

// Opened outside a fight, the window shows the partner the status-info
// window shows while that is open, else the player.
TEST_F(RoleWindowTest, OpeningShowsThePartnerOfTheOpenStatusWindow) {
  struct StatusWindow final : seams::HudHotKeys {
    uint8_t Shown = 0;
    uint8_t StatusPartnerShown() override { return Shown; }
  } status;
  base::ScopedService<seams::HudHotKeys> scope{status};
  AddPartner(2, 12004, "乙");
  P().PartnerCount = 2;
  for (const uint8_t shown : {2, 0}) {
    SCOPED_TRACE(int(shown));
    status.Shown = shown;
    W().Hide();
    W().Show();
    EXPECT_EQ(W().PersonIndex, shown);
    EXPECT_EQ(W().Person, shown ? P().Followers[2].get() : static_cast<actors::THuman*>(&P()));
  }
}

// With the target cursor armed, a click on the shown figure gives the pending
// item or skill to that person: the player himself, or the partner shown.
TEST_F(RoleWindowTest, AClickOnTheFigureWithTheTargetCursorGivesThePendingUseToThePersonShown) {
  struct Pointer final : seams::MainForm {
    uint8_t Mode = 0;
    uint8_t PointerMode() override { return Mode; }
  } pointer;
  struct HotKeys final : seams::HudHotKeys {
    std::vector<std::string> Applied;
    void ApplyPendingToSelf() override { Applied.push_back("self"); }
    void ApplyPendingToPartner(int32_t row) override { Applied.push_back("row " + std::to_string(row)); }
  } hotKeys;
  base::ScopedService<seams::MainForm> pointerScope{pointer};
  base::ScopedService<seams::HudHotKeys> hotKeysScope{hotKeys};
  P().Id = 501;
  AddPartner(1, 12002, "甲");
  P().PartnerCount = 1;
  W().Show();
  struct Case {
    const char* Name;
    uint8_t Mode, UnderPointer, PersonIndex;
    const char* Applied;  // nullptr: nothing given
  } cases[] = {
      {"the player", kTargetCursor, 1, 0, "self"},
      {"the partner", kTargetCursor, 1, 1, "row 1"},
      {"off the figure", kTargetCursor, 0, 0, nullptr},
      {"the plain pointer", 0, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    hotKeys.Applied.clear();
    W().PersonIndex = c.PersonIndex - 1;
    W().NextPerson();
    ASSERT_EQ(W().PersonIndex, c.PersonIndex);
    pointer.Mode = c.Mode;
    W().FigureCopy->UnderPointer = c.UnderPointer;
    W().Click();
    EXPECT_EQ(hotKeys.Applied, c.Applied ? std::vector<std::string>{c.Applied} : std::vector<std::string>{});
  }
}

// The person picked in a fight becomes the shown person at the first paint
// after it, and the fight's pick is cleared.
TEST_F(RoleWindowTest, AfterAFightTheFightsPickIsShown) {
  AddPartner(1, 12002, "甲");
  P().PartnerCount = 1;
  W().Show();
  P().FightState = 1;
  W().NextPerson();
  ASSERT_EQ(W().FightPersonIndex, 1);
  W().Paint();
  EXPECT_EQ(W().FightPersonIndex, 1) << "kept while the fight lasts";
  P().FightState = 0;
  W().Paint();
  EXPECT_EQ(W().PersonIndex, 1);
  EXPECT_EQ(W().Person, P().Followers[1].get());
  EXPECT_EQ(W().FightPersonIndex, 0);
}

// A partner leaving the local player while the window shows it: the window
// keeps its id and shows the partner that took its number; another leaving
// partner only clears the id.
TEST_F(RoleWindowTest, APartnerLeavingTheShownPersonStepsOnToTheOneTakingItsNumber) {
  const std::unique_ptr<seams::RoleWindow> seam = NewRoleWindowSeam();
  base::ScopedService<seams::RoleWindow> scope{*seam};
  for (uint8_t n : {1, 2, 3}) AddPartner(n, 12000 + n, "x");
  P().PartnerCount = 3;
  W().Show();
  W().SetPerson(2);
  ASSERT_EQ(W().Person, P().Followers[2].get());
  P().RemovePartner(2);
  EXPECT_EQ(W().LeftPartnerId, 12002u);
  EXPECT_EQ(W().PersonIndex, 2);
  EXPECT_EQ(W().Person, P().Followers[3].get()) << "number 3 became 2";
  EXPECT_EQ(P().Followers[3]->PartnerNo, 2);

  W().SetPerson(0);
  P().RemovePartner(1);
  EXPECT_EQ(W().LeftPartnerId, 0u);
  EXPECT_EQ(W().Person, &P());
}

// A refresh copies the shown person again (a new body kind shows); a hidden
// window is left as it was.
TEST_F(RoleWindowTest, ARefreshShowsThePersonAnewOnlyWhileShown) {
  const std::unique_ptr<seams::RoleWindow> seam = NewRoleWindowSeam();
  P().BodyKind = 1;
  W().Show();
  ASSERT_EQ(W().PersonCopy->BodyKind, 1);
  P().BodyKind = 4;
  seam->RefreshRoleWindow();
  EXPECT_EQ(W().PersonCopy->BodyKind, 4);
  W().Hide();
  P().BodyKind = 2;
  seam->RefreshRoleWindow();
  EXPECT_EQ(W().PersonCopy->BodyKind, 4);
}

// At a scene entry the role window's figure mark is set again, a window left
// open shows its person anew, and its 50 bag slots stand visible.
TEST_F(RoleWindowTest, TheSceneEntryMarksTheFigureRefreshesTheShownPersonAndShowsTheBagSlots) {
  P().BodyKind = 1;
  W().Show();
  W().ShowHumanFigure = 0;
  W().Slot(7).Visible = 0;
  W().Slot(50).Visible = 0;
  P().BodyKind = 3;
  MarkEquipmentRefresh();
  ShowEquipmentSlots();
  EXPECT_EQ(W().ShowHumanFigure, 1);
  EXPECT_EQ(W().PersonCopy->BodyKind, 3);
  for (int32_t i = 1; i <= kGridSlots; ++i) EXPECT_TRUE(W().Slot(i).Visible) << i;
  // A hidden window keeps its copy until it is shown.
  W().Hide();
  P().BodyKind = 2;
  MarkEquipmentRefresh();
  EXPECT_EQ(W().PersonCopy->BodyKind, 3);
}

TEST_F(RoleWindowTest, PotentialValuesGiveTheirStageAndStep) {
  struct Case {
    int32_t Potential;
    TPotentialStep Expected;
  };
  for (const Case& c :
       {Case{0, {1, 0}}, Case{4, {1, 4}}, Case{5, {2, 0}}, Case{6, {2, 1}}, Case{12, {3, 2}}, Case{15, {4, 0}}}) {
    EXPECT_EQ(PotentialStep(c.Potential), c.Expected) << c.Potential;
  }
}

// The ride button's refusals in their order; a player who fishes is refused
// before anything is sent.
TEST_F(RoleWindowTest, TheRideButtonRefusesInOrderElseAsksToRide) {
  net::RegisterPartnerMessages(connect_);
  struct Case {
    const char* what;
    void (*set)(player::TPlayer&);
    const char* notice;  // nullptr: 15/17 is sent
  };
  const Case cases[] = {
      {"fishing", [](player::TPlayer& p) { p.Fishing = 1; }, "正在釣魚中，取消動作"},
      {"gathering", [](player::TPlayer& p) { p.AutoGathering = 1; }, "自動採集中，取消動作"},
      {"bathing", [](player::TPlayer& p) { p.InHotSpring = 1; }, "洗澡中，無法騎乘夥伴"},
      {"free", [](player::TPlayer&) {}, nullptr},
  };
  for (const Case& c : cases) {
    player::TPlayer& p = P();
    p.Fishing = 0, p.AutoGathering = 0, p.InHotSpring = 0;
    c.set(p);
    rec_.Notices.clear();
    Sent().clear();
    W().RideButtons[2]->Visible = 1;
    W().RideButtonClicked(3);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B(c.notice)) << c.what;
      EXPECT_TRUE(Sent().empty()) << c.what;
    } else {
      EXPECT_TRUE(rec_.Notices.empty()) << c.what;
      EXPECT_EQ(Sent(), std::vector<std::string>{Body({15, 17})}) << c.what;
    }
  }
}

// The partner out foraging stays; any other partner may go.
TEST_F(RoleWindowTest, ThePartnerOutForagingIsNotSentByExpress) {
  AddPartner(1, 12002, "甲").Lives = 1;
  P().PartnerCount = 1;
  P().Level = 20;
  W().Show();
  W().NextPerson();
  ASSERT_EQ(W().PersonCopy->Id, 12002);
  for (const uint32_t foraging : {12002u, 12004u}) {
    SCOPED_TRACE(foraging);
    rec_.Notices.clear();
    SetForagingPartnerId(foraging);
    W().ExpressClicked();
    if (foraging == 12002u) {
      EXPECT_EQ(LastNotice(), B("找尋物品中的夥伴，不可快遞"));
      EXPECT_EQ(rec_.Notices.back().Ms, 1200);
    } else {
      EXPECT_TRUE(rec_.Notices.empty());
    }
  }
  SetForagingPartnerId(0);
}

// A partner offered in the partner trade window or standing in the own
// partner stall stays home.
TEST_F(RoleWindowTest, APartnerInTradeOrOnTheStallIsNotSentByExpress) {
  struct Trade final : seams::Trade {
    bool PartnerInTrade(uint32_t id) override { return id == Traded; }
    bool PartnerOnStall(uint32_t id) override { return id == OnStall; }
    uint32_t Traded = 0, OnStall = 0;
  } trade;
  base::ScopedService<seams::Trade> scope{trade};
  AddPartner(1, 12002, "甲").Lives = 1;
  P().PartnerCount = 1;
  P().Level = 20;
  W().Show();
  W().NextPerson();
  ASSERT_EQ(W().PersonCopy->Id, 12002);
  struct Case {
    uint32_t Traded, OnStall;
    const char* Notice;  // nullptr: none
  };
  const Case cases[] = {
      {12002, 0, "交易中的夥伴，無法快遞"}, {0, 12002, "販售中的夥伴，無法快遞"}, {12004, 12004, nullptr}};
  for (const Case& c : cases) {
    rec_.Notices.clear();
    trade.Traded = c.Traded, trade.OnStall = c.OnStall;
    W().ExpressClicked();
    if (c.Notice) {
      ASSERT_EQ(rec_.Notices.size(), 1u) << c.Notice;
      EXPECT_EQ(rec_.Notices[0].Text, B(c.Notice));
      EXPECT_EQ(rec_.Notices[0].Ms, 1200);
    } else {
      EXPECT_TRUE(rec_.Notices.empty());
    }
  }
}

// Only a partner with no lives left is refused as fallen; one with lives
// goes on to the next checks.
TEST_F(RoleWindowTest, OnlyAFallenPartnerIsRefusedTheExpress) {
  actors::TFollowNpc& mate = AddPartner(1, 12002, "甲");
  P().PartnerCount = 1;
  P().Level = 5;
  W().Show();
  W().NextPerson();
  ASSERT_EQ(W().PersonCopy->Id, 12002);
  for (const uint8_t lives : {0, 2}) {
    rec_.Notices.clear();
    mate.Lives = lives;
    W().ExpressClicked();
    ASSERT_EQ(rec_.Notices.size(), 1u);
    EXPECT_EQ(rec_.Notices[0].Text, B(lives == 0 ? "陣亡的伙伴不能使用快遞功能" : "此功能需玩家LV10才開放！"))
        << int(lives);
  }
}

// While the pointer rests on the figure, the person's framed head stands
// beside the window, 100 pixels below its top: right of it near the screen's
// left edge, else left of it.
TEST_F(RoleWindowTest, TheFigureUnderThePointerShowsItsFramedHeadBeside) {
  struct Frame final : seams::PortraitFrame {
    bool SetHead(int32_t shape, int32_t kind, const std::string&, const std::array<uint8_t, 45>&,
                 bool player) override {
      Heads.push_back(shape);
      Kinds.push_back(kind);
      Players.push_back(player);
      return true;
    }
    void SetPos(TPoint at) override { At = at; }
    int32_t Width() override { return 106; }
    void DrawHead(bool dark) override { Dark.push_back(dark); }
    std::vector<int32_t> Heads, Kinds;
    std::vector<bool> Players, Dark;
    TPoint At{};
  } frame;
  base::ScopedService<seams::PortraitFrame> scope{frame};
  P().BodyKind = 3;
  P().SecondLookNo = 2;
  W().Show();
  const struct {
    int32_t x;
    TPoint at;
  } places[] = {{100, {100 + W().W, 150}}, {300, {300 - 106, 150}}};
  for (const auto& place : places) {
    W().SetPos(place.x, 50);
    W().FigureCopy->UnderPointer = 1;
    W().Paint();
    EXPECT_EQ(frame.At, place.at) << place.x;
  }
  EXPECT_EQ(frame.Heads, (std::vector<int32_t>{4603, 4603}));
  EXPECT_EQ(frame.Kinds, (std::vector<int32_t>{3, 3})) << "the tiled border, not a fight's friend frame";
  EXPECT_EQ(frame.Players, (std::vector<bool>{true, true}));
  EXPECT_EQ(frame.Dark, (std::vector<bool>{false, false}));
  W().FigureCopy->UnderPointer = 0;
  W().Paint();
  EXPECT_EQ(frame.Heads.size(), 2u) << "nothing while the pointer is elsewhere";
}

TEST_F(RoleWindowTest, ExpressAnswersShowTheirNotices) {
  AddPartner(2, 14108, B("小#R狗"));
  ASSERT_TRUE(Receive(net::TradeIdState{20, 14108, 1}.Encode()));
  EXPECT_TRUE(P().PartnerExpressRunning);
  EXPECT_EQ(LastNotice(), B("小＃R狗 開始進行快遞"));
  ASSERT_TRUE(Receive(net::TradeIdState{20, 14108, 2}.Encode()));
  EXPECT_FALSE(P().PartnerExpressRunning);
  EXPECT_EQ(LastNotice(), B("小＃R狗 快遞結束"));
  const size_t shown = rec_.Notices.size();
  ASSERT_TRUE(Receive(net::TradeIdState{20, 9999, 1}.Encode()));  // no such partner
  EXPECT_EQ(rec_.Notices.size(), shown);

  ASSERT_TRUE(Receive(net::ExpressRefused{1, kPotion}.Encode()));
  EXPECT_EQ(LastNotice(), B("藥水數量不足,取消快遞"));
  EXPECT_EQ(rec_.Notices.back().Ms, 1500);
  ASSERT_TRUE(Receive(net::ExpressRefused{9, kPotion}.Encode()));
  EXPECT_EQ(rec_.Notices.size(), shown + 1);
}

// 23/50 is taken and changes nothing: no line of a body nobody handles.
TEST_F(RoleWindowTest, TheEmptyItemAnswerIsTakenQuietly) {
  testkit::LogCapture log;
  EXPECT_TRUE(Receive(std::string{char(net::MsgItem), 50}));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(rec_.Notices.empty());
}

TEST_F(RoleWindowTest, ADeliveryFromAPlayerOutsideTheWorldTableShowsNothing) {
  actors::TWHumManage cache;
  ASSERT_TRUE(Receive(net::ExpressReceived{1, 777, kPotion, 3}.Encode()));
  EXPECT_TRUE(rec_.Notices.empty());
  EXPECT_TRUE(rec_.Lines.empty());
}

// The bag copy keeps the grid, names and sizes it derived from the table:
// after each change of the bag, the grid or the table the next copy holds
// what the first copy of a new window does.
TEST_F(RoleWindowTest, EachBagCopyMatchesAFirstCopyAfterAChange) {
  std::vector<testkit::ItemSpec> specs = FixtureItems();
  const auto reload = [&](uint16_t id, const char* name, uint8_t height) {
    for (testkit::ItemSpec& spec : specs)
      if (spec.Id == id) spec.NameUtf8 = name, spec.Height = height;
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
  };
  struct Step {
    const char* Name;
    std::function<void()> Change;
  };
  const Step steps[] = {
      {"an item put in", [&] { Put(3, kArmour, 1); }},
      {"a stack grows", [&] { Put(9, kPotion, 9); }},
      {"another item in the slot", [&] { Put(3, kTall, 1); }},
      {"the item taken out", [&] { P().Bag[3] = actors::TThing(3); }},
      {"the grid emptied by the reset", [&] { W().ResetWindow(); }},
      {"the table loaded again", [&] { reload(kPotion, "新藥", 2); }},
  };
  Put(9, kPotion, 5);
  W().CopyFromRoleWindow();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Change();
    W().CopyFromRoleWindow();
    TQo_EquipForm2 first;
    first.CopyFromRoleWindow();
    EXPECT_EQ(W().Grid.Cells, first.Grid.Cells);
    for (int32_t n = 1; n <= kGridSlots; ++n) {
      EXPECT_EQ(W().Slot(n).Hint, first.Slot(n).Hint) << n;
      EXPECT_EQ(W().Slot(n).H, first.Slot(n).H) << n;
      EXPECT_EQ(W().Slot(n).Draggable, first.Slot(n).Draggable) << n;
    }
  }
  EXPECT_EQ(W().Slot(9).Hint, B("新藥"));
  EXPECT_EQ(W().Grid.Cells[14].Owner, 9) << "the potion now two cells tall";
}

// A Ctrl drop of a bag item that reaches the role window's own handler asks
// how many: onto another bag cell the move, off every widget the drop.
TEST_F(RoleWindowTest, ACtrlDropOfABagItemOpensTheQuantityDialog) {
  TNB_ThrowThingNumMenu menu;
  Put(3, kPotion, 7);
  W().CopyFromRoleWindow();
  for (uint8_t shift : {12, 20}) {
    menu.Hide();
    W().DropOnRoleWindow(&W().Slot(3), &W().Slot(8), shift);
    EXPECT_EQ(menu.Visible, 1) << int(shift);
    EXPECT_EQ(menu.Mode, TNB_ThrowThingNumMenu::kBagMove);
    EXPECT_EQ(menu.SourceSlot, 3);
    EXPECT_EQ(menu.TargetSlot, 8);
    menu.Hide();
    W().DropOnRoleWindow(&W().Slot(3), nullptr, shift);
    EXPECT_EQ(menu.Visible, 1) << int(shift);
    EXPECT_EQ(menu.Mode, TNB_ThrowThingNumMenu::kDrop);
  }
  EXPECT_TRUE(Sent().empty());
}

// A right click on a bag vehicle in use asks to put it away (15/10 with its
// slot and id), except where the ridden one may not stand; on a pitched tent
// it recalls the camp, or asks first while a making job runs.
TEST_F(RoleWindowTest, ARightClickPutsTheVehicleAndTheTentAway) {
  struct Camp final : seams::HousingLeisure {
    void RecallCamp(uint8_t slot) override { Log.push_back("recall " + std::to_string(slot)); }
    void AskRecallTent() override { Log.push_back("ask"); }
    std::vector<std::string> Log;
  } camp;
  base::ScopedService<seams::HousingLeisure> scope{camp};
  Put(6, kVehicle, 1);
  Put(7, kTent, 1);
  W().CopyFromRoleWindow();
  P().Bag[6].InUse = 1;
  W().Slot(6).VehicleMark = 1;
  struct Case {
    const char* Name;
    int32_t Slot;
    uint8_t Ground;  // the walk grid under the player
    bool Riding, Pitched, Making;
    std::vector<std::string> Sent, Camp;
    const char* Notice;
  };
  const std::vector<Case> cases{
      {"a vehicle in use", 6, world::kOpenGround, false, false, false, {Body({15, 10, 6, 0x82, 0xBB})}, {}, nullptr},
      {"the ridden vehicle on parking water",
       6,
       world::kDeepWater,
       true,
       false,
       false,
       {Body({15, 10, 6, 0x82, 0xBB})},
       {},
       nullptr},
      {"the ridden vehicle over an obstacle", 6, world::kObstacle, true, false, false, {}, {}, "此地無法取消交通工具"},
      {"a pitched tent", 7, world::kOpenGround, false, true, false, {}, {"recall 7"}, nullptr},
      {"a tent not pitched", 7, world::kOpenGround, false, false, false, {}, {}, nullptr},
      {"a pitched tent while making", 7, world::kOpenGround, false, true, true, {}, {"ask"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sent().clear();
    rec_.Notices.clear();
    camp.Log.clear();
    for (auto& column : Map().Grid) column.fill(c.Ground);
    P().MapX = 400, P().MapY = 300;
    P().VehicleState = c.Riding ? 2 : 0;
    P().VehicleItemId = c.Riding ? kVehicle : 0;
    P().CampPlace = {};
    if (c.Pitched) P().CampPlace[2] = 1, P().CampPlace[3] = kTent;
    P().MakingJob.Utensil = c.Making ? 9 : 0;
    W().SlotRightClick(c.Slot);
    EXPECT_EQ(Sent(), c.Sent);
    EXPECT_EQ(camp.Log, c.Camp);
    EXPECT_EQ(LastNotice(), c.Notice ? B(c.Notice) : std::string());
  }
  for (auto& column : Map().Grid) column.fill(world::kOpenGround);
}

// A worn main item dropped on the repair, material query or dismantling
// window is turned away with a notice; a bag item is the window's to judge.
TEST_F(RoleWindowTest, AWornItemDroppedOnACarriedItemsToolWindowIsTurnedAway) {
  struct ToolImage final : TNB_EquipImage, TItemDropTarget {
    explicit ToolImage(TDropTarget kind) : kind_(kind) {}
    TDropTarget DropTargetKind() const override { return kind_; }
    TDropTarget kind_;
  };
  Put(3, kPotion, 1);
  W().CopyFromRoleWindow();
  TNB_EquipImage& worn = *W().EquipSlots[1];
  ASSERT_EQ(worn.SlotKind, 2);
  struct Case {
    TDropTarget Kind;
    int32_t Ms;  // 0: no notice
  };
  const Case cases[] = {{TDropTarget::RepairWindow, 1500},
                        {TDropTarget::MaterialQuery, 2000},
                        {TDropTarget::PlierWindow, 1500},
                        {TDropTarget::ForageWindow, 0}};
  for (const Case& c : cases) {
    ToolImage tool(c.Kind);
    rec_.Notices.clear();
    W().DropOnRoleWindow(&worn, &tool, 0);
    if (c.Ms == 0) {
      EXPECT_TRUE(rec_.Notices.empty()) << int(c.Kind);
    } else {
      ASSERT_EQ(rec_.Notices.size(), 1u) << int(c.Kind);
      EXPECT_EQ(rec_.Notices[0].Text, B("此物無法放置"));
      EXPECT_EQ(rec_.Notices[0].Ms, c.Ms);
    }
    rec_.Notices.clear();
    W().DropOnRoleWindow(&W().Slot(3), &tool, 0);
    EXPECT_TRUE(rec_.Notices.empty()) << "a bag item " << int(c.Kind);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoleWindowTest, CopyFromRoleWindowRebuildsTheBagWidgetsAndGridEveryFrameEvenHidden) {
  Put(4, kArmour, 1);
  Put(10, kPotion, 7);
  ASSERT_FALSE(W().Visible);
  W().CopyFromRoleWindow();
  EXPECT_EQ(W().Slot(4).ItemId, kArmour);
  EXPECT_EQ(W().Slot(4).W, 66);
  EXPECT_EQ(W().Slot(4).H, 66);
  EXPECT_EQ(W().Slot(10).Count, 7);
  EXPECT_EQ(W().Slot(1).Draggable, 0);
  EXPECT_EQ(W().Grid.Cell(9).Owner, 4);  // the armour covers 4, 5, 9, 10
  P().Bag[4] = actors::TThing{};
  W().CopyFromRoleWindow();
  EXPECT_EQ(W().Grid.Cell(9).Owner, 0);
  EXPECT_EQ(W().Slot(4).W, 32);
}

TEST_F(RoleWindowTest, SpecialWidgetsFourteenToEighteenAreSpecialNumbersOneToFive) {
  for (int32_t i = 0; i < kEquipSlotCount; ++i) {
    const uint8_t expected = i >= 14 && i <= 18 ? static_cast<uint8_t>(i - 13) : 0;
    EXPECT_EQ(TQo_EquipForm2::SpecialNumber(i), expected) << i;
  }
  EXPECT_EQ(W().EquipSlots[14]->SubKind, 7);
  EXPECT_EQ(W().EquipSlots[18]->SubKind, 11);
}

TEST_F(RoleWindowTest, ResetWindowClearsTheMarksButTheVehicleOneAndEmptiesTheGrid) {
  Put(3, kPotion, 2);
  W().CopyFromRoleWindow();
  TNB_EquipImage& slot = W().Slot(3);
  slot.BusyState = 9;
  slot.ForageMark = slot.SelectMark = slot.UtensilMark = slot.UtensilStallMark = 1;
  slot.VehicleMark = 1;
  I().Things.SlotMarks[3].Busy = 9;
  W().DepotFlashing = 1;
  W().ResetWindow();
  EXPECT_EQ(slot.BusyState + slot.ForageMark + slot.SelectMark + slot.UtensilMark + slot.UtensilStallMark, 0);
  EXPECT_EQ(slot.VehicleMark, 1);
  EXPECT_EQ(I().Things.SlotMarks[3].Busy, 0);
  EXPECT_EQ(W().Grid.Cell(3).ItemId, 0);
  EXPECT_EQ(W().DepotFlashing, 0);
}

// Picking a target item in a fight hands its slot to the fight while the item
// is still carried; other items, and items gone from the bags, do nothing.
TEST_F(RoleWindowTest, PickingATargetItemInAFightUsesItThroughTheFight) {
  struct Field final : seams::Fight {
    void UseItemInFight(uint8_t slot) override { Used.push_back(slot); }
    std::vector<int> Used;
  } field;
  base::ScopedService<seams::Fight> scope(field);
  // The grid windows read the program's item table.
  struct Table {
    explicit Table(const gamedb::TFItem& t) { SetItemTable(&t); }
    ~Table() { SetItemTable(nullptr); }
  } table(tables_.Item);
  Put(5, kAimedPotion, 2);
  Put(6, kPotion, 2);
  W().CopyFromRoleWindow();
  P().FightState = 1;
  W().PickTarget(6);
  EXPECT_TRUE(field.Used.empty()) << "not a target item";
  W().PickTarget(5);
  EXPECT_EQ(field.Used, std::vector<int>{5});
  ThingClear(P().Bag[5]);
  W().PickTarget(5);  // the widget still shows it, the bags do not
  EXPECT_EQ(field.Used, std::vector<int>{5});
}

// Outside a fight the target item waits in the hot-key bar's pending use.
TEST_F(RoleWindowTest, PickingATargetItemOutsideAFightLeavesItPendingForAFigure) {
  struct Bar final : seams::HudItemWindows {
    void PendItemUse(uint16_t id) override { Pending.push_back(id); }
    std::vector<int> Pending;
  } bar;
  base::ScopedService<seams::HudItemWindows> scope(bar);
  struct Table {
    explicit Table(const gamedb::TFItem& t) { SetItemTable(&t); }
    ~Table() { SetItemTable(nullptr); }
  } table(tables_.Item);
  Put(5, kAimedPotion, 2);
  Put(6, kPotion, 2);
  W().CopyFromRoleWindow();
  W().PickTarget(6);
  W().PickTarget(5);
  EXPECT_EQ(bar.Pending, std::vector<int>{kAimedPotion}) << "only the target item";
}

// The two fight-leaving items ask before they leave, and only in a fight;
// OK of the first sends its slot, Cancel of the second forgets its slot.
TEST_F(RoleWindowTest, TheFightLeavingItemsAskOnlyInAFight) {
  Put(3, kLeaveFight, 1);
  Put(4, kReturnItem, 1);
  W().CopyFromRoleWindow();
  for (int32_t slot : {3, 4}) {
    W().UseItem(slot);
    EXPECT_EQ(LastNotice(), B("此物品只能在戰鬥中使用")) << slot;
  }
  EXPECT_TRUE(boxes_.Ask.Shown.empty());
  P().FightState = 1;
  W().UseItem(3);
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Ask.Shown[0], B("確定要使用#R離場券/#R離開戰鬥?"));
  const size_t sent = Sent().size();
  boxes_.Ask.OkClick();
  ASSERT_EQ(Sent().size(), sent + 1);
  EXPECT_EQ(Sent().back(), Body({77, 3}));
  W().UseItem(4);
  EXPECT_EQ(boxes_.Ask.Shown.back(), B("確定要使用#R回城券/#R離開戰鬥?"));
  EXPECT_EQ(P().ReturnItemSlot, 4);
  boxes_.Ask.CancelClick();
  EXPECT_EQ(P().ReturnItemSlot, 0);
}

// 88/10 uses the first slot holding the item as a double click there would:
// the fight-leaving item asks, and its OK sends that slot.
TEST_F(RoleWindowTest, TheServersItemOrderUsesTheFirstSlotHoldingTheItem) {
  Put(3, kPotion, 1);
  Put(5, kLeaveFight, 1);
  Put(7, kLeaveFight, 1);
  W().CopyFromRoleWindow();
  P().FightState = 1;
  ASSERT_TRUE(Receive(net::ActivityWord{net::MsgActivity, 10, kReturnItem}.Encode()));
  EXPECT_TRUE(boxes_.Ask.Shown.empty()) << "an item not carried";
  ASSERT_TRUE(Receive(net::ActivityWord{net::MsgActivity, 10, kLeaveFight}.Encode()));
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Ask.Shown[0], B("確定要使用#R離場券/#R離開戰鬥?"));
  boxes_.Ask.OkClick();
  EXPECT_EQ(Sent().back(), Body({77, 5}));
}

// The production booster from the bag: refused in a fight, away from home
// and with nothing being made; at home during a making job it sends 23/108
// with its slot, not the common use.
TEST_F(RoleWindowTest, TheProductionBoosterWorksOnlyAtHomeWhileSomethingIsMade) {
  Put(5, kBooster, 1);
  W().CopyFromRoleWindow();
  struct Case {
    const char* Name;
    uint8_t Fight;
    uint16_t Scene;
    int32_t Job;
    const char* Notice;
    int32_t Ms;
  };
  const Case cases[] = {
      {"in a fight", 1, 63600, 1, "戰鬥中無法使用", 1200},
      {"away from home", 0, 10101, 1, "只限於家中使用", 2000},
      {"nothing made", 0, 63600, 0, "無製作中的物品，無法使用", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().FightState = c.Fight, P().SceneNo = c.Scene, P().MakingJobNo = c.Job;
    const size_t sent = Sent().size();
    W().UseItem(5);
    EXPECT_EQ(LastNotice(), B(c.Notice));
    ASSERT_FALSE(rec_.Notices.empty());
    EXPECT_EQ(rec_.Notices.back().Ms, c.Ms);
    EXPECT_EQ(Sent().size(), sent);
  }
  P().FightState = 0, P().SceneNo = 63600, P().MakingJobNo = 2;
  W().UseItem(5);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), (std::string{char(net::MsgItem), 108, 5}));
}

}  // namespace
}  // namespace items::test

namespace items::test {
namespace {

// Express answers cut short or grown: never a fault beyond the codec's own
// (a byte past the end), and a notice only where the body still names one.
TEST_F(RoleWindowTest, ShortAndOversizedExpressAnswersAreSafe) {
  AddPartner(1, 14108, B("小狗"));
  const std::string state = net::TradeIdState{20, 14108, 1}.Encode();
  const std::string refused = net::ExpressRefused{2, 0}.Encode();
  const std::string done = net::ExpressReceived{1, 777, kPotion, 3}.Encode();
  struct Case {
    const char* Name;
    std::string Body;
    bool Handled;
    size_t Notices;
  };
  const Case cases[] = {
      {"state without its state byte", testkit::CutBody(state, 6), false, 0},
      {"state with a cut id", testkit::CutBody(state, 4), false, 0},
      {"state grown", testkit::OversizeBody(state, 9), true, 1},
      {"refusal without its reason", testkit::CutBody(refused, 2), false, 0},
      {"refusal grown", testkit::OversizeBody(refused, 9), true, 1},
      {"delivery cut", testkit::CutBody(done, 5), false, 0},
      {"delivery grown", testkit::OversizeBody(done, 9), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    rec_.Notices.clear();
    EXPECT_EQ(Receive(c.Body), c.Handled);
    EXPECT_EQ(rec_.Notices.size(), c.Notices);
  }
}

}  // namespace
}  // namespace items::test

namespace items::test {
namespace {

// A double click on a bag cell: refused for another person than the one
// fighting, and for a busy cell.
TEST_F(RoleWindowTest, ADoubleClickInAFightNeedsTheFightingPersonAndAFreeCell) {
  Put(2, kPotion, 3);
  W().CopyFromRoleWindow();
  P().FightState = 1;
  // Automatic fighting by the remote controller keeps the bag closed first.
  P().RemotePlay.Bytes[0] = 1;
  P().AutoPlaySettings.Bytes[1] = 1;
  W().UseItem(2);
  EXPECT_EQ(LastNotice(), B("自動戰鬥控管中，無法執行操作"));
  P().RemotePlay.Bytes[0] = 0;
  W().PersonIndex = 1;
  W().FightPersonIndex = 0;
  W().UseItem(2);
  EXPECT_EQ(LastNotice(), B("請選擇目前操縱的角色"));
  W().PersonIndex = 0;
  // The fishing rod's mark, as the fishing sets it on the window's cell.
  W().Slots[2]->BusyState = 9;
  const size_t sent = Sent().size();
  W().UseItem(2);
  EXPECT_EQ(LastNotice(), B("物品鎖定中,無法執行操作"));
  EXPECT_EQ(Sent().size(), sent);
}

}  // namespace
}  // namespace items::test

namespace items::test {
namespace {

// The forage bone starts its window before any fight refusal; any other
// use past the refusals drops the hot-key bar's use waiting for a target.
TEST_F(RoleWindowTest, ADoubleClickPastTheFightRefusalsDropsTheHotKeyBarsPendingUse) {
  struct Windows final : seams::CraftingTools, seams::HudHotKeys {
    void StartForageWith(uint8_t slot) override { Log.push_back("forage " + std::to_string(slot)); }
    void DropPending() override { Log.push_back("pending dropped"); }
    std::vector<std::string> Log;
  } windows;
  base::ScopedService<seams::CraftingTools> tools{windows};
  base::ScopedService<seams::HudHotKeys> hotKeys{windows};
  constexpr uint16_t kForageBone = 34017;
  AddItems({{.Id = kForageBone, .NameUtf8 = "狗骨頭", .Picture = 503}});
  Put(2, kPotion, 3);
  Put(3, kForageBone, 1);
  W().CopyFromRoleWindow();
  struct Case {
    const char* Name;
    int32_t Slot;
    uint8_t PersonIndex;
    std::vector<std::string> Log;
  };
  const Case cases[] = {
      {"the fighting person", 2, 0, {"pending dropped"}},
      {"another person than the one fighting", 2, 1, {}},
      {"the forage bone", 3, 1, {"forage 3"}},
  };
  P().FightState = 1;
  for (const Case& c : cases) {
    windows.Log.clear();
    W().PersonIndex = c.PersonIndex;
    W().FightPersonIndex = 0;
    W().UseItem(c.Slot);
    EXPECT_EQ(windows.Log, c.Log) << c.Name;
  }
}

// A worn extra item's picture while a partner is ridden asks for the ride
// again, so the mount shows the new outfit.
TEST_F(RoleWindowTest, AnExtraSlotPictureAsksForTheRideAgainWhileAPartnerIsRidden) {
  net::RegisterPartnerMessages(connect_);
  actors::TFollowNpc& partner = AddPartner(1, 14108, B("小狗"));
  struct Case {
    const char* Name;
    uint8_t Code;
    bool Ridden;
    bool Sent;
  };
  const Case cases[] = {
      {"ridden", 12, true, true},
      {"not ridden", 12, false, false},
      {"code 0 while ridden", 0, true, false},
  };
  for (const Case& c : cases) {
    Sent().clear();
    P().Riding = c.Ridden ? 1 : 0;
    partner.Mounted = c.Ridden ? 1 : 0;
    W().SetExtraSlotPicture(c.Code, 503);
    EXPECT_EQ(Sent(), c.Sent ? std::vector<std::string>{Body({15, 17})} : std::vector<std::string>{}) << c.Name;
  }
  EXPECT_EQ(W().EquipSlots[9]->PicIndex, 503);
}

TEST_F(RoleWindowTest, TheNineSpecialPartnersGetATenthOfTheirKindsStatsAsBonus) {
  auto& stats = P().PartnerClassStats[1];  // kind 1: NPC 12002
  stats[6] = 55, stats[9] = 26;            // stats 7 and 10: row 1
  stats[8] = 99;                           // stat 9: row 2
  stats[11] = 9;                           // stat 12: row 3
  struct Case {
    uint16_t NpcId;
    int32_t Row;
    uint8_t Bonus;
  };
  for (const Case& c :
       {Case{12002, 1, 8}, Case{12002, 2, 9}, Case{12002, 3, 0}, Case{12002, 6, 0}, Case{14108, 1, 0}}) {
    EXPECT_EQ(PartnerBonus(P(), c.NpcId, c.Row), c.Bonus) << c.NpcId << " row " << c.Row;
  }
}

}  // namespace
}  // namespace items::test
