// The older trade window, made but never shown: its reset on showing, its own
// side following the bag, the slot press's refusals and selection, and its
// buttons, whose bodies are built from the item trade window's fields.
#include "trade/trade_menu.h"

#include <gtest/gtest.h>

#include "../items/items_fixture.h"
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "seams/minigames.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"
#include "testkit/widget_harness.h"
#include "trade/trade_item_form.h"
#include "trade/trade_seams.h"

namespace trade {
namespace {

using items::test::FixtureItems;
using testkit::Bytes;

enum : uint16_t { kTradeMenuStone = 21101, kTradeMenuBound = 21102, kOrganGoods = 21103 };

struct Games : seams::MiniGames {
  bool MiniGameRunning() override { return Running; }
  bool Running = false;
};

class TradeMenuTest : public items::test::ItemsTest {
 public:
  TradeMenuTest() {
    std::vector<testkit::ItemSpec> specs = FixtureItems();
    specs.push_back({.Id = kTradeMenuStone, .NameUtf8 = "石", .Picture = 501, .Kind = 1});
    specs.push_back({.Id = kTradeMenuBound, .NameUtf8 = "印", .Picture = 501, .Kind = 1, .Flags = 0x02});
    specs.push_back({.Id = kOrganGoods, .NameUtf8 = "旗", .Picture = 501, .Kind = 1, .Class = 53});
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
    actors::InstallPeopleSeams(seams_, map_, [this] { return &db_; });
    people_ = actors::HumManage();
    player::InstallPlayerSeams(seams_, *people_);
    games_ = std::make_unique<base::ScopedService<seams::MiniGames>>(gameState_);
    P().Gold = 100;
    P().Name = "me";
    people_->EnsurePlayer(5);
    people_->SetPlayerId(5, 4321);
    people_->UpdateCount();
    menu_.PeerSlot = 5;
  }
  player::TBasePlayer& Peer() { return dynamic_cast<player::TBasePlayer&>(*people_->Player(5)); }
  TNB_TradeImage& Own(int32_t i) { return *menu_.OwnSlots[static_cast<size_t>(i)]; }
  TNB_TradeImage& PeerSide(int32_t i) { return *menu_.PeerSlots[static_cast<size_t>(i)]; }

  base::ServiceSet seams_;
  Games gameState_;
  std::unique_ptr<base::ScopedService<seams::MiniGames>> games_;
  actors::THumManage* people_ = nullptr;
  TNB_TradeMenu menu_;
};

TEST_F(TradeMenuTest, ShowingEmptiesBothSidesAndTheOwnSideFollowsTheBag) {
  EXPECT_FALSE(menu_.Visible);
  Put(3, kTradeMenuStone, 1);
  PeerSide(2).ItemId = kTradeMenuStone;
  PeerSide(2).Selected = 1;
  menu_.OwnGold->SetText("55");
  menu_.Locked = 1;
  menu_.Show();
  EXPECT_TRUE(menu_.Visible);
  EXPECT_EQ(PeerSide(2).ItemId, 0);
  EXPECT_EQ(PeerSide(2).Selected, 0);
  EXPECT_EQ(menu_.OwnGold->Text, "0");
  EXPECT_EQ(menu_.OwnName->Text, "me");
  EXPECT_EQ(menu_.Locked, 0);
  EXPECT_TRUE(menu_.BothOkButton->Visible);
  EXPECT_FALSE(menu_.TradeButton->Visible);

  menu_.ShowOwnBag();
  EXPECT_EQ(Own(3).ItemId, kTradeMenuStone);
  EXPECT_EQ(Own(3).Count, 1);
  EXPECT_EQ(Own(3).Hint, B("石"));
  // A selected slot whose bag empties loses its mark only while unlocked.
  Own(3).Selected = 1;
  P().Bag[3] = actors::TThing(3);
  menu_.Locked = 1;
  menu_.ShowOwnBag();
  EXPECT_EQ(Own(3).Selected, 1);
  menu_.Locked = 0;
  menu_.ShowOwnBag();
  EXPECT_EQ(Own(3).Selected, 0);
}

// The frame pass of a hidden window drops the selection of a slot the bag
// emptied, as the shown one does; shown again, the first pass brings the bag
// as it now stands.
TEST_F(TradeMenuTest, AHiddenWindowsPassDropsEmptiedSelectionsAndTheShownOneFollowsTheBag) {
  widgets::TQo_HInputDevice device;
  Put(3, kTradeMenuStone, 1);
  menu_.Show();
  menu_.FramePass(device);
  Own(3).Selected = 1;
  Own(4).Selected = 1;
  menu_.Hide();
  P().Bag[3] = actors::TThing(3);
  Put(4, kTradeMenuStone, 1);
  menu_.FramePass(device);
  EXPECT_EQ(Own(3).Selected, 0);
  EXPECT_EQ(Own(4).Selected, 1) << "a slot still holding an item keeps it";
  menu_.Visible = 1;
  menu_.FramePass(device);
  EXPECT_EQ(Own(3).ItemId, 0);
  EXPECT_EQ(Own(4).ItemId, kTradeMenuStone);
  EXPECT_EQ(Own(4).Count, 1);
  EXPECT_EQ(Own(4).Hint, B("石"));
}

TEST_F(TradeMenuTest, APressRefusesOrTogglesTheOwnSelection) {
  struct Case {
    const char* Name;
    uint16_t Item;
    bool OwnSide;
    uint32_t PeerOrgan;
    uint8_t Locked;
    const char* Notice;
    uint8_t Selected;
  };
  P().OrganId = 7;
  const Case cases[] = {
      {"own side toggles", kTradeMenuStone, true, 0, 0, "", 1},
      {"other side stays", kTradeMenuStone, false, 0, 0, "", 0},
      {"locked stays", kTradeMenuStone, true, 0, 1, "", 0},
      {"no-trade item", kTradeMenuBound, true, 0, 0, "該物品禁止交易", 0},
      {"organisation goods, other organisation", kOrganGoods, true, 8, 0, "同組織才可以交易該物", 0},
      {"organisation goods, same organisation", kOrganGoods, true, 7, 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    rec_.Notices.clear();
    Peer().OrganId = c.PeerOrgan;
    menu_.Locked = c.Locked;
    TNB_TradeImage& slot = c.OwnSide ? Own(4) : PeerSide(4);
    slot.Selected = 0;
    slot.ItemId = c.Item;
    slot.MouseDown(0, 0, 0);
    EXPECT_EQ(LastNotice(), B(c.Notice));
    if (!rec_.Notices.empty()) {
      EXPECT_EQ(rec_.Notices.back().Ms, 1200);
    }
    EXPECT_EQ(slot.Selected, c.Selected);
  }
  // A second press takes the selection back.
  Own(4).ItemId = kTradeMenuStone;
  Own(4).MouseDown(0, 0, 0);
  EXPECT_EQ(Own(4).Selected, 0);
}

TEST_F(TradeMenuTest, ButtonsRefuseInOrderAndSendTheItemWindowsBodies) {
  menu_.Show();
  struct Case {
    const char* Name;
    const char* Gold;
    bool OwnStall, PeerStall;
    const char* Notice;
    int32_t Ms;
  };
  const Case refusals[] = {
      {"more than carried, before the stalls", "101", true, true, "身上金錢不足夠", 1200},
      {"own stall", "100", true, true, "擺攤中，取消動作", 2000},
      {"his stall", "100", false, true, "對方擺攤中，取消動作", 2000},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.Name);
    rec_.Notices.clear();
    menu_.OwnGold->SetText(c.Gold);
    P().ItemStallOpen = c.OwnStall;
    Peer().UtensilStallOpen = c.PeerStall;
    menu_.BothOkClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_EQ(rec_.Notices.back().Ms, c.Ms);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(menu_.Locked, 0);
  }
  P().ItemStallOpen = false;
  Peer().UtensilStallOpen = false;

  // 25/2 carries the item trade window's gold and offered slots, not this
  // window's; an empty gold field here becomes "0".
  TWy_TradeItemForm items;
  items.OwnGold->SetText("7");
  items.OfferedSlots = std::string{3, 9};
  Own(2).Selected = Own(5).Selected = 1;
  menu_.OwnGold->SetText("");
  menu_.BothOkClick();
  EXPECT_EQ(menu_.OwnGold->Text, "0");
  EXPECT_EQ(menu_.OwnSlotList, std::string({2, 5}));
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent().back(), Bytes({25, 2, 7, 0, 0, 0, 3, 9}));
  EXPECT_EQ(menu_.Locked, 1);
  EXPECT_FALSE(menu_.BothOkButton->Visible);
  EXPECT_TRUE(menu_.TradeButton->Visible);

  // Agreeing: the mini-game refuses first; 25/3 takes the item window's decision.
  gameState_.Running = true;
  menu_.TradeClick();
  EXPECT_EQ(LastNotice(), B("目前禁止此功能"));
  EXPECT_EQ(Sent().size(), 1u);
  gameState_.Running = false;
  items.Decision = 1;
  menu_.TradeClick();
  EXPECT_EQ(menu_.Decision, 1);
  EXPECT_EQ(Sent().back(), Bytes({25, 3, 1}));
  // Cancelling sends and leaves the window open.
  items.Decision = 2;
  menu_.CancelButton->OnClick();
  EXPECT_EQ(menu_.Decision, 2);
  EXPECT_EQ(Sent().back(), Bytes({25, 3, 2}));
  EXPECT_TRUE(menu_.Visible);
  // Both cancelling buttons close with the release sound; OK and Trade do not.
  const std::string release = "sound\\wav0154.wav";
  testkit::HeardSounds sounds({release});
  for (widgets::TQo_FixedButton* b :
       {menu_.CancelButton, menu_.CloseSmallButton, menu_.BothOkButton, menu_.TradeButton}) {
    const TPoint at = b->GetScreenPos();
    b->MouseDown(0, at.X + 1, at.Y + 1);
    b->MouseUp(0, at.X + 1, at.Y + 1);
  }
  EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{release, release}));
}

// The older stall's purchase window holds walking and the map's clicks
// while it shows.
TEST(BuyVenderMenu, ItsVisibilityIsWhatTheWalkReads) {
  testkit::WidgetHarness h;
  EXPECT_FALSE(VendorBuyMenuShown()) << "not made";
  TNB_BuyVenderMenu menu;
  EXPECT_FALSE(VendorBuyMenuShown());
  menu.Show();
  EXPECT_TRUE(VendorBuyMenuShown());
  menu.Hide();
  EXPECT_FALSE(VendorBuyMenuShown());
}

}  // namespace
}  // namespace trade
