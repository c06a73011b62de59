// The web consignment sale: the level and request-state rules of the
// hand-over window's buttons, the marks and their refusals, the amount
// arrows' limits, the site list and its ticks, and the take-back request.
#include "trade/sale_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "events/event_manage.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "peer_trade_fixture.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"

namespace trade {
namespace {

using testkit::Bytes;

// Cloth may be sold. The ticket, by its Class 53, and the bound item, by its flag 0x20, may not be
// marked.
enum : uint16_t { kCloth = 23001, kTicket = 23002, kBound = 23003 };

// Holds both windows of the sale: sale_ for handing things over, net_ for the site's list. Level
// 20 is the lowest that may use the buttons, so a test that does not care about the level starts
// just inside the limit.
class SaleTest : public test::PeerTradeTest {
 public:
  SaleTest() {
    WriteItems({{.Id = kCloth, .NameUtf8 = "布", .Picture = 501, .Kind = 1},
                {.Id = kTicket, .NameUtf8 = "券", .Picture = 501, .Kind = 1, .Class = 53},
                {.Id = kBound, .NameUtf8 = "印", .Picture = 501, .Kind = 1, .Flags = 0x20}});
    InstallPeople();
    RegisterSaleMessages(connect_);
    sale_ = std::make_unique<TNB_SaleMenu>();
    net_ = std::make_unique<TNB_SaleNetMenu>();
    P().Level = 20;
  }
  std::unique_ptr<TNB_SaleMenu> sale_;
  std::unique_ptr<TNB_SaleNetMenu> net_;
};

TEST_F(SaleTest, EveryRequestButtonNeedsLevelTwentyAndAnIdleSite) {
  const std::vector<std::pair<const char*, std::function<void(TNB_SaleMenu&)>>> buttons{
      {"send", [](auto& s) { s.SendSaleClick(); }},    {"manage", [](auto& s) { s.ManageClick(); }},
      {"gold in", [](auto& s) { s.GoldInClick(); }},   {"gold out", [](auto& s) { s.GoldOutClick(); }},
      {"items in", [](auto& s) { s.ItemsInClick(); }}, {"items out", [](auto& s) { s.ItemsOutClick(); }}};
  // The bag and the sale box each hold a cloth in slot 1, so that both item buttons have something
  // to send.
  Put(1, kCloth, 1);
  P().SaleItems[1].ItemId = kCloth, P().SaleItems[1].Count = 1;
  for (const auto& [name, click] : buttons) {
    SCOPED_TRACE(name);
    // Amounts and marks are set anew for each button, because a request can use them up and an
    // amount of 0 sends nothing.
    sale_->PutIn->SetText("5");
    sale_->TakeOut->SetText("5");
    sale_->BagMarks[1] = sale_->BoxMarks[1] = 1;
    P().Level = 19;
    P().WebSaleState = 0;
    rec_.Notices.clear();
    Sent().clear();
    click(*sale_);
    EXPECT_EQ(LastNotice(), B("未滿二十級,不可使用該功能"));
    // The refusal for the level must not leave the site marked as busy, or later clicks would stay
    // silent.
    EXPECT_EQ(P().WebSaleState, 0);
    EXPECT_TRUE(Sent().empty());
    P().Level = 20;
    // The level is now enough, so the waiting request is the sole thing that holds the click back.
    P().WebSaleState = 2;
    click(*sale_);
    EXPECT_TRUE(Sent().empty()) << "silent while a site request waits";
    P().WebSaleState = 0;
    click(*sale_);
    EXPECT_EQ(Sent().size(), 1u);
  }
  // The last button is the one for taking items out; the request ends with the number of the
  // marked slot, 1.
  EXPECT_EQ(Sent().back(), Bytes({23, 41, 1}));
  sale_->ManageClick();
  // This is the value that silences the buttons in the loop above; the click sets it itself.
  EXPECT_EQ(P().WebSaleState, 2);
}

TEST_F(SaleTest, GoldAmountsAndTheirArrows) {
  // An amount of 0 and an empty field both send nothing, and the empty field is turned into 0.
  sale_->PutIn->SetText("0");
  sale_->GoldInClick();
  sale_->PutIn->SetText("");
  sale_->GoldInClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(sale_->PutIn->Text, "0");
  sale_->PutIn->SetText("300");
  sale_->GoldInClick();
  // 300 is 0x012C, sent low byte first as 2C 01 00 00.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({26, 3, 0x2C, 1, 0, 0})});
  EXPECT_EQ(sale_->PutIn->Text, "0");
  struct Case {
    const char* Name;
    widgets::TQo_Editor* Editor;
    std::function<void()> Click;
    const char* From;
    const char* To;
  };
  // The limits differ between the editors: put-in may stand at 9,999,999, while the site amount
  // goes no higher than 9,999,998. Empty fields differ too: take-out stays empty, put-in becomes
  // 0, and the site amount counts up from 0 to 1.
  const Case cases[] = {
      {"take-out up stops at 2,000,000,000", sale_->TakeOut, [&] { sale_->GoldOutUpClick(); }, "2000000000",
       "2000000000"},
      {"take-out down does nothing on empty", sale_->TakeOut, [&] { sale_->GoldOutDownClick(); }, "", ""},
      {"put-in up stops at 9,999,999", sale_->PutIn, [&] { sale_->GoldInUpClick(); }, "9999999", "9999999"},
      {"put-in down on empty starts at 0", sale_->PutIn, [&] { sale_->GoldInDownClick(); }, "", "0"},
      {"site amount down stops at 1", net_->Amount, [&] { net_->AmountDownClick(); }, "1", "1"},
      {"site amount up stays below 9,999,999", net_->Amount, [&] { net_->AmountUpClick(); }, "9999998", "9999998"},
      {"site amount up", net_->Amount, [&] { net_->AmountUpClick(); }, "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Editor->SetText(c.From);
    c.Click();
    EXPECT_EQ(c.Editor->Text, c.To);
  }
}

TEST_F(SaleTest, MarkingRefusesWhatMayNotBeSold) {
  Put(1, kCloth, 1);
  Put(2, kTicket, 1);
  Put(3, kBound, 1);
  // Cell 4 holds nothing, so the click leaves no mark.
  sale_->BagCellClick(4);
  EXPECT_EQ(sale_->BagMarks[4], 0);
  for (int32_t cell : {2, 3}) {
    rec_.Notices.clear();
    sale_->BagCellClick(cell);
    EXPECT_EQ(LastNotice(), B("該物品禁止販賣")) << cell;
    EXPECT_EQ(sale_->BagMarks[static_cast<size_t>(cell)], 0);
  }
  sale_->BagCellClick(1);
  EXPECT_EQ(sale_->BagMarks[1], 1);
  sale_->ItemsInClick();
  // The request lists the marked slots; the two refused ones are not in it.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 40, 1})});
  // The mark goes once the slot is empty.
  P().Bag[1] = {};
  // The refresh looks at the bag again and drops the mark, so an empty slot cannot go out with the
  // next request.
  sale_->RefreshBag();
  EXPECT_EQ(sale_->BagMarks[1], 0);
}

TEST_F(SaleTest, TheSiteListTicksAndTheTakeBack) {
  // The 9 is the site's amount in four bytes; no entries follow.
  ASSERT_TRUE(Receive(Bytes({23, 63, 9, 0, 0, 0})));
  EXPECT_TRUE(net_->Visible) << "a list of no goods still opens";
  EXPECT_EQ(net_->SiteAmount, 9);
  net::SaleNetList list{.Amount = 500,
                        .Entries = {{.Slot = 1, .ItemId = kCloth, .Count = 2, .State = 2},
                                    {.Slot = 2, .ItemId = kCloth, .Count = 1, .State = 3},
                                    {.Slot = 4, .ItemId = kCloth, .Count = 1, .State = 0}}};
  // Two stray bytes follow the last entry, too few for another one. They are passed over and the
  // message is still taken.
  ASSERT_TRUE(Receive(list.Encode() + "\x01\x02"));
  // Slot 3 is clicked although the list has no entry for it.
  for (int32_t slot : {1, 2, 3, 4}) net_->TickClick(slot);
  EXPECT_EQ(net_->TickStates[1], TNB_SaleNetMenu::kForSale) << "on sale: not tickable";
  EXPECT_EQ(net_->TickStates[2], TNB_SaleNetMenu::kTicked) << "competing: tickable";
  EXPECT_EQ(net_->TickStates[3], TNB_SaleNetMenu::kUnticked) << "no goods";
  EXPECT_EQ(net_->TickStates[4], TNB_SaleNetMenu::kTicked);
  net_->Amount->SetText("70000");
  net_->GetClick();
  // 70000 is 0x11170, so the amount goes out as 70 11 01 00. The 2 and the 4 after it are the
  // ticked slots; no count stands before them.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 43, 0x70, 0x11, 1, 0, 2, 4})});
  // The request marks the site as busy, which is why the second click below sends nothing.
  EXPECT_EQ(P().WebSaleState, 3);
  EXPECT_EQ(net_->TickStates[2], TNB_SaleNetMenu::kUnticked);
  EXPECT_EQ(net_->Amount->Text, "0");
  net_->GetClick();
  EXPECT_EQ(Sent().size(), 1u) << "silent until 23/65";
  // A slot outside 1..10 stops the list there, the window not shown again.
  net_->Hide();
  list.Entries = {{.Slot = 5, .ItemId = kCloth, .Count = 1}, {.Slot = 11, .ItemId = kCloth, .Count = 1}};
  // Slot 5 comes before the bad 11 and is kept, although the message as a whole is refused.
  EXPECT_FALSE(Receive(list.Encode()));
  EXPECT_EQ(net_->Site[5]->ItemId, kCloth);
  EXPECT_FALSE(net_->Visible);
}

// Both windows take a press anywhere in their rectangle, whatever their skin
// shows there: a click never falls through onto the scene.
TEST_F(SaleTest, BothWindowsAnswerTheirWholeRectangle) {
  // The casts give both pointers one type, without which the braced list could not be looped over.
  for (widgets::TQo_Form* form :
       {static_cast<widgets::TQo_Form*>(sale_.get()), static_cast<widgets::TQo_Form*>(net_.get())}) {
    SCOPED_TRACE(form->Name);
    form->Show();
    const TRect r = form->GetScreenRect();
    EXPECT_EQ(form->PixelHitTest, 0);
    // Points just inside two opposite corners stand for the whole rectangle.
    EXPECT_TRUE(form->HitTest(r.Left + 1, r.Top + 1));
    EXPECT_TRUE(form->HitTest(r.Right - 2, r.Bottom - 2));
  }
}

// The window waits on a script step: Esc ends it as the close buttons do,
// with the site list, or the script waits for good.
TEST_F(SaleTest, EscClosesAsTheCloseButtonDoes) {
  // Has to exist before the close, which reports the finished step to it; the windows are not
  // handed it.
  events::TEventManage events{events::TEventContext{}};
  sale_->Show();
  net_->Show();
  // The call goes through the base class and to the sale window alone, yet the site list has to
  // close with it.
  static_cast<widgets::TQo_GrBasic&>(*sale_).CloseByEsc();
  EXPECT_FALSE(sale_->Visible);
  EXPECT_FALSE(net_->Visible);
  EXPECT_EQ(events.StepDone, 1);
}

TEST_F(SaleTest, CloseButtonsAreNeverTheDefaultAndSoundOnRelease) {
  const std::string release = "sound\\wav0154.wav";
  testkit::HeardSounds sounds({release});
  struct Window {
    widgets::TQo_Form* Form;
    widgets::TQo_FixedButton *Small, *Large;
  };
  for (const Window& w : {Window{sale_.get(), sale_->CloseSmallButton, sale_->CloseButton},
                          Window{net_.get(), net_->CloseSmallButton, net_->CloseButton}}) {
    SCOPED_TRACE(w.Form->Name);
    w.Form->Show();
    const widgets::TQo_GrBasic* focus = w.Form->FocusChild();
    EXPECT_NE(focus, w.Small);
    EXPECT_NE(focus, w.Large);
    for (widgets::TQo_FixedButton* b : {w.Small, w.Large}) {
      // Shown again before each press, as a click on the other button may have closed the window.
      w.Form->Show();
      const TPoint at = b->GetScreenPos();
      b->MouseDown(0, at.X + 1, at.Y + 1);
      b->MouseUp(0, at.X + 1, at.Y + 1);
    }
    // One sound for each of the two buttons. The second window expects two again, not four,
    // because reading the list empties it.
    EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{release, release}));
  }
  // The windows' colour reaches their cells.
  sale_->SetColor(0x123456);
  net_->SetColor(0x654321);
  // Cells with high numbers are checked, so a loop that stopped early would be noticed.
  EXPECT_EQ(sale_->Bag[50]->Color, 0x123456u);
  EXPECT_EQ(sale_->Box[10]->Color, 0x123456u);
  EXPECT_EQ(net_->Ticks[10]->Color, 0x654321u);
}

}  // namespace
}  // namespace trade
