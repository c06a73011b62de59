// The business menu's refusal chains on all seven buttons, what each button
// does past them, and the gold drop dialog's amount rules and its 23/16.
#include "shops/business/money_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "../../items/items_fixture.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"
#include "trade/item_stall_form.h"
#include "trade/trade_manage.h"
#include "widgets/boxes/notice_box.h"

namespace shops {
namespace {

using testkit::Bytes;

// Scene 777 is a siege: its refusals give their own notices.
struct Siege : seams::Guild {
  static constexpr uint16_t kScene = 777;
  bool RefuseTradeInSiege(uint16_t scene) override { return Refuse(scene, "攻城戰場景不可交易"); }
  bool RefuseStallInSiege(uint16_t scene) override { return Refuse(scene, "攻城戰場景不可擺攤"); }
  // Shows the notice itself and returns true to say that the action is refused. The menu must then
  // stop without adding a notice of its own, or LastNotice would differ.
  static bool Refuse(uint16_t scene, const char* utf8) {
    if (scene != kScene) return false;
    widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), 2000);
    return true;
  }
};

struct Cursor : seams::MainForm {
  // Keeps the last cursor mode asked for, which is how the tests see that a trade button got past
  // its refusals.
  void SetupMouse(uint8_t mode) override { Mode = mode; }
  uint8_t Mode = 0;
};

class MoneyMenuTest : public items::test::ItemsTest {
 public:
  MoneyMenuTest() {
    P().Gold = 500;
    // A scene that none of the refusals names, so the buttons work until a test changes something.
    P().SceneNo = 1000;
    menu_.Show();
  }
  using Click = void (TNB_MoneyMenu::*)();
  // Member pointers let one loop press all seven buttons, for rules that hold on every one of
  // them.
  static constexpr Click kButtons[] = {&TNB_MoneyMenu::DropMoneyClick,    &TNB_MoneyMenu::TradeItemClick,
                                       &TNB_MoneyMenu::TradePartnerClick, &TNB_MoneyMenu::TradeUtensilClick,
                                       &TNB_MoneyMenu::ItemStallClick,    &TNB_MoneyMenu::PartnerStallClick,
                                       &TNB_MoneyMenu::UtensilStallClick};
  std::string Press(Click click) {
    // Old notices are dropped so that an empty result means the button was not refused. The menu
    // is shown again because a button that goes through hides it.
    rec_.Notices.clear();
    menu_.Show();
    (menu_.*click)();
    return LastNotice();
  }

  Cursor cursor_;
  base::ScopedService<seams::MainForm> c_{cursor_};
  Siege siege_;
  base::ScopedService<seams::Guild> g_{siege_};
  TNB_MoneyMenu menu_;
  TNB_ThrowMoenyMenu drop_;
  trade::TWy_ItemStallForm stall_;
};

// Both close buttons sound as they are released; the small one is never
// the window's default.
TEST_F(MoneyMenuTest, TheCloseButtonsSoundOnReleaseAndTheSmallOneIsNoDefault) {
  const std::string release = "sound\\wav0154.wav";
  testkit::HeardSounds sounds({release});
  for (widgets::TQo_FixedButton* b : {menu_.CloseSmallButton, menu_.CloseButton}) {
    menu_.Show();
    EXPECT_NE(menu_.FocusChild(), menu_.CloseSmallButton);
    const TPoint at = b->GetScreenPos();
    // One pixel in from the corner is inside the button. Press and release use the same point, so
    // the pair counts as a click.
    b->MouseDown(0, at.X + 1, at.Y + 1);
    EXPECT_TRUE(sounds.Heard().empty()) << "nothing as it is pressed";
    b->MouseUp(0, at.X + 1, at.Y + 1);
    // The recorder is shared by both passes, and the second again expects nothing on the press, so
    // reading the sounds must also clear them.
    EXPECT_EQ(sounds.Heard(), std::vector<std::string>{release});
    EXPECT_FALSE(menu_.Visible);
  }
}

TEST_F(MoneyMenuTest, TheLevelComesFirstOnEveryButton) {
  P().Level = 9;
  // The scene and the open stall would each refuse some buttons with other notices. Seeing the
  // level notice on all seven proves that this check comes before them.
  P().SceneNo = 10079;
  P().ItemStallOpen = true;
  for (Click click : kButtons) EXPECT_EQ(Press(click), B("此功能需玩家LV10才開放！"));
  // Level 10 is enough, and the online time is the next check, still ahead of the scene and the
  // stall.
  P().Level = 10;
  I().Things.EnoughOnlineTime = false;
  for (Click click : kButtons) EXPECT_EQ(Press(click), B("玩家上線時間不足，功能暫不開放"));
}

TEST_F(MoneyMenuTest, RefusalChainsByButton) {
  struct Case {
    const char* Name;
    // Changes one condition on top of the neutral state that the loop restores.
    std::function<void(MoneyMenuTest&)> Set;
    Click Button;
    const char* Notice;
    // How long the notice stays, in milliseconds. 0 marks a case that must pass, with no notice
    // and the menu closed.
    int32_t Ms;
  };
  // Makes a setter for one scene number. The number is captured by value, since the setter runs
  // after this call has returned.
  const auto scene = [](uint16_t s) { return [s](MoneyMenuTest& t) { t.P().SceneNo = s; }; };
  // Scene 10701 stops the drop, the trades and the item and partner stalls but lets the utensil
  // stall through. An open item stall likewise stops the other two kinds and not itself.
  const Case cases[] = {
      {"drop in 10079", scene(10079), &TNB_MoneyMenu::DropMoneyClick, "本場景無法使用此功能", 1200},
      {"drop in 10701", scene(10701), &TNB_MoneyMenu::DropMoneyClick, "在此地本功能暫時無法使用", 1200},
      {"drop at home", scene(63501), &TNB_MoneyMenu::DropMoneyClick, "住宅中不得丟棄金錢", 1500},
      {"trade in the team arena", scene(12064), &TNB_MoneyMenu::TradeItemClick, "團P場，不可交易", 2000},
      {"trade in a siege", scene(Siege::kScene), &TNB_MoneyMenu::TradeUtensilClick, "攻城戰場景不可交易", 2000},
      {"stall in a siege", scene(Siege::kScene), &TNB_MoneyMenu::PartnerStallClick, "攻城戰場景不可擺攤", 2000},
      {"trade in 10095", scene(10095), &TNB_MoneyMenu::TradePartnerClick, "本場景無法使用此功能", 1200},
      {"trade in 10701", scene(10701), &TNB_MoneyMenu::TradeUtensilClick, "在此地本功能暫時無法使用", 1200},
      {"trade with a stall", [](MoneyMenuTest& t) { t.P().PartnerStallOpen = true; }, &TNB_MoneyMenu::TradeItemClick,
       "擺攤中，取消動作", 2000},
      {"stall in team arena", scene(100), &TNB_MoneyMenu::ItemStallClick, "團P場，不可擺攤", 2000},
      {"stall bathing", [](MoneyMenuTest& t) { t.P().InHotSpring = 1; }, &TNB_MoneyMenu::PartnerStallClick,
       "洗澡中，無法擺攤", 2000},
      {"stall in a team", [](MoneyMenuTest& t) { t.P().TeamState = 1; }, &TNB_MoneyMenu::UtensilStallClick,
       "組隊中不能擺攤", 2000},
      {"a second stall kind", [](MoneyMenuTest& t) { t.P().ItemStallOpen = true; }, &TNB_MoneyMenu::PartnerStallClick,
       "你無法一次擺兩種以上的攤位", 2000},
      {"a second stall kind", [](MoneyMenuTest& t) { t.P().ItemStallOpen = true; }, &TNB_MoneyMenu::UtensilStallClick,
       "你無法一次擺兩種以上的攤位", 2000},
      {"the same kind passes", [](MoneyMenuTest& t) { t.P().ItemStallOpen = true; }, &TNB_MoneyMenu::ItemStallClick, "",
       0},
      {"item stall in 10701", scene(10701), &TNB_MoneyMenu::ItemStallClick, "在此地本功能暫時無法使用", 1200},
      {"partner stall in 10701", scene(10701), &TNB_MoneyMenu::PartnerStallClick, "在此地本功能暫時無法使用", 1200},
      {"10701 spares the utensil stall", scene(10701), &TNB_MoneyMenu::UtensilStallClick, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears what the case before has set, or its refusal could answer for this one.
    P().SceneNo = 1000;
    P().ItemStallOpen = P().PartnerStallOpen = false;
    P().InHotSpring = 0;
    P().TeamState = 0;
    c.Set(*this);
    EXPECT_EQ(Press(c.Button), B(c.Notice));
    // The check above does not end the test, so the list may be empty here, and back() on an empty
    // list is undefined.
    if (c.Ms != 0 && !rec_.Notices.empty()) {
      EXPECT_EQ(rec_.Notices.back().Ms, c.Ms);
    }
    EXPECT_EQ(menu_.Visible, c.Ms != 0 ? 1 : 0) << "a refusal leaves the menu open";
  }
}

TEST_F(MoneyMenuTest, ButtonsPastTheRefusals) {
  Press(&TNB_MoneyMenu::TradeItemClick);
  // The trade buttons do not open a window: they switch the cursor so that the player can pick a
  // partner.
  EXPECT_EQ(cursor_.Mode, trade::kItemTradeCursor);
  Press(&TNB_MoneyMenu::TradeUtensilClick);
  EXPECT_EQ(cursor_.Mode, trade::kUtensilTradeCursor);
  Press(&TNB_MoneyMenu::ItemStallClick);
  EXPECT_TRUE(stall_.Visible);
  Press(&TNB_MoneyMenu::DropMoneyClick);
  EXPECT_TRUE(drop_.Visible);
  // The dialog starts at 10, the smallest amount it will send.
  EXPECT_EQ(drop_.AmountEditor->Text, "10");
  EXPECT_FALSE(menu_.Visible);
}

TEST_F(MoneyMenuTest, TheGoldDropAmount) {
  drop_.Show();
  struct Case {
    const char* Text;
    const char* Notice;
    std::string Sent;
    const char* After;
  };
  // The player has 500 gold, so 500 is sent, as F4 01 00 00, and 501 is refused with a notice. 9
  // is below the minimum and is dropped silently, and an empty editor becomes 0. Sending does not
  // take the gold away locally, so the later 10 still passes.
  const Case cases[] = {
      {"500", "", Bytes({23, 16, 0xF4, 1, 0, 0}), "500"},
      {"501", "身上金錢不足夠", "", "501"},
      {"9", "", "", "9"},
      {"10", "", Bytes({23, 16, 10, 0, 0, 0}), "10"},
      {"", "", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Sent().clear();
    rec_.Notices.clear();
    drop_.AmountEditor->SetText(c.Text);
    drop_.OkClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_EQ(Sent().empty() ? "" : Sent().back(), c.Sent);
    EXPECT_EQ(drop_.AmountEditor->Text, c.After);
    EXPECT_TRUE(drop_.Visible) << "sending keeps the dialog";
  }
  // The left arrow stops at 10 and leaves smaller amounts as they are: 11 becomes 10, while 10 and
  // 5 stay. The right arrow adds 1 from any of these, and an empty editor counts as 0.
  for (auto [from, left, right] : {std::tuple{"11", "10", "12"}, {"10", "10", "11"}, {"5", "5", "6"}, {"", "0", "1"}}) {
    drop_.AmountEditor->SetText(from);
    drop_.ArrowLeftClick();
    EXPECT_EQ(drop_.AmountEditor->Text, left) << from;
    // Set again because the left arrow may have changed the amount.
    drop_.AmountEditor->SetText(from);
    drop_.ArrowRightClick();
    EXPECT_EQ(drop_.AmountEditor->Text, right) << from;
  }
}

}  // namespace
}  // namespace shops
