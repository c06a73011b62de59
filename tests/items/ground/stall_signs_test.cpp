// The stall signs: the six stall messages opening and closing them over the
// actor manager's players, the double click's requests through the protocol
// object, and the sign drawn over its keeper.
#include "items/ground/stall_signs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/draw_font.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/locale.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/trade.h"
#include "testkit/font_writer.h"
#include "testkit/golden_image.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/widget_harness.h"
#include "tests/media/text/text_canvas.h"
#include "world/world_objects.h"

namespace items {
namespace {

using testkit::Rgb565;

constexpr uint16_t kSign = Rgb565(20, 40, 8);

class StallSignsQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

class Browsing final : public seams::Trade {
 public:
  void SetBrowseOwner(uint32_t id) override { Owner = id; }
  uint32_t BrowseOwner() override { return Owner; }
  uint32_t StallBuyKeeper() override { return Keeper; }
  uint32_t PartnerStallBuyKeeper() override { return Keeper; }
  uint32_t UtensilStallBuyKeeper() override { return Keeper; }
  void ClearUtensilStallSlots() override { ++Cleared; }
  void ClearPartnerStallSlots() override { ++PartnerCleared; }
  uint32_t Owner = 0, Keeper = 0;
  int Cleared = 0, PartnerCleared = 0;
};

// The buying windows: shown until hidden; the notices they leave.
class Windows final : public seams::MainForm {
 public:
  bool WindowShown(std::string_view name) override { return Shown.count(std::string(name)) != 0; }
  void HideWindow(std::string_view name) override {
    Shown.erase(std::string(name));
    Hidden.emplace_back(name);
  }
  void ShowText(const std::string& big5, int32_t ms) { Said.emplace_back(big5, ms); }
  std::set<std::string> Shown;
  std::vector<std::string> Hidden;
  std::vector<std::pair<std::string, int32_t>> Said;
};

class InfoPanel final : public seams::Events {
 public:
  bool PlayerInfoPanelShown() override { return Shown; }
  bool Shown = false;
};

class StallSignsTest : public testkit::WidgetFixture {
 protected:
  StallSignsTest() {
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    people_ = actors::HumManage();
    player::InstallPlayerSeams(seams_, *people_);
    RegisterStallSignMessages(connect_, signs_);
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    Local().Id = 77;
    h.AddSolid("panel_VenderName_1", 40, 16, kSign);
  }
  ~StallSignsTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  player::TPlayer& Local() { return player::LocalPlayerOf(*people_); }
  player::TBasePlayer& Other(int32_t slot, int32_t id) {
    people_->EnsurePlayer(slot);
    people_->SetPlayerId(slot, id);
    people_->UpdateCount();
    return dynamic_cast<player::TBasePlayer&>(*people_->Player(slot));
  }
  void Receive(const std::string& body) { ASSERT_TRUE(testkit::Receive(connect_, body)); }
  std::string Closed(uint8_t sub, uint32_t id) {
    net::BodyWriter w(net::MsgItem, sub);
    w.U32(id);
    return w.Take();
  }

  platform::TestClock clock_{5000};
  platform::ScopedClock scopedClock_{clock_};
  platform::Surface surface_{800, 600};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  actors::THumManage* people_ = nullptr;
  net::TFConnect connect_;
  StallSignsQueue queue_;
  Browsing trade_;
  base::ScopedService<seams::Trade> tradeScope_{trade_};
  InfoPanel info_;
  base::ScopedService<seams::Events> infoScope_{info_};
  TProgramStallContext context_;
  TStallSigns signs_{context_};
};

// The utensil stalls (23/130..132): the offered carried utensils take the
// second stall mark, the sign is the item stall's 2 x kind - 1, and closing
// clears the marks and the stall window, or a buyer's window on the seller.
TEST_F(StallSignsTest, TheUtensilStallMessagesOpenAndCloseTheSigns) {
  Windows windows;
  base::ScopedService<seams::MainForm> form{windows};
  testkit::NoticeBoxes notices{windows};
  net::StallOpening own;
  own.Sub = 130;
  own.Name = "ABCDEFGHIJKLMNOPQ";
  own.StyleOrCount = 2;
  own.Offered = {{4, 900}, {50, 7}};
  Receive(own.Encode());
  EXPECT_TRUE(Local().UtensilStallOpen);
  EXPECT_FALSE(Local().ItemStallOpen);
  EXPECT_EQ(Local().StallName, "ABCDEFGHIJKLMN");
  EXPECT_EQ(Local().StallSignKind, 3);
  EXPECT_EQ(Local().Bag[4].OnStall2, 1);
  EXPECT_EQ(Local().Bag[4].OnStall, 0);
  EXPECT_EQ(Local().Bag[4].StallPrice, 900);
  EXPECT_EQ(Local().Bag[50].OnStall2, 1);
  EXPECT_NE(signs_.Find(77), nullptr);
  EXPECT_EQ(windows.Hidden, std::vector<std::string>{"TWy_ItemStallForm"});

  player::TBasePlayer& seller = Other(3, 500);
  net::StallSigns others;
  others.Sub = 131;
  others.Signs = {{500, "shop", 1}, {501, "absent", 1}};
  Receive(others.Encode());
  EXPECT_TRUE(seller.UtensilStallOpen);
  EXPECT_EQ(seller.StallSignKind, 1);
  EXPECT_EQ(signs_.Find(501), nullptr);

  windows.Shown = {"TVX_BuyUtensilForm"};
  trade_.Keeper = 500;
  trade_.Owner = 9;  // the last sign double-clicked does not decide: the window's seller does
  Receive(Closed(132, 500));
  EXPECT_FALSE(seller.UtensilStallOpen);
  EXPECT_TRUE(windows.Shown.empty());
  ASSERT_EQ(windows.Said.size(), 1u);
  EXPECT_EQ(windows.Said[0], std::make_pair(base::Big5Text("對方已經收攤"), 2000));
  EXPECT_EQ(trade_.Cleared, 0);

  Receive(Closed(132, 77));
  EXPECT_FALSE(Local().UtensilStallOpen);
  EXPECT_EQ(Local().Bag[4].OnStall2, 0);
  EXPECT_EQ(Local().Bag[50].OnStall2, 0);
  EXPECT_EQ(trade_.Cleared, 1);
  EXPECT_EQ(windows.Said.size(), 1u);  // no notice for the own stall

  // A record outside the bag is passed over; the others and the sign stand.
  own.Offered = {{51, 1}, {0, 2}, {6, 3}};
  EXPECT_TRUE(connect_.DispatchMsg(own.Encode()));
  EXPECT_EQ(Local().Bag[6].OnStall2, 1);
  EXPECT_EQ(Local().Bag[6].StallPrice, 3);
  EXPECT_TRUE(Local().UtensilStallOpen);
}

TEST_F(StallSignsTest, TheStallMessagesOpenAndCloseTheSigns) {
  net::StallOpening own;
  own.Name = "ABCDEFGHIJKLMNOPQRST";  // 20 bytes: the sign keeps 14
  own.StyleOrCount = 2;
  own.Offered = {{3, 500}, {7, 120}};
  Receive(own.Encode());
  EXPECT_TRUE(Local().ItemStallOpen);
  EXPECT_EQ(Local().StallName, "ABCDEFGHIJKLMN");
  EXPECT_EQ(Local().StallSignKind, 2);
  EXPECT_EQ(Local().Bag[3].OnStall, 1);
  EXPECT_EQ(Local().Bag[7].StallPrice, 120);
  ASSERT_NE(signs_.Find(77), nullptr);
  EXPECT_EQ(signs_.Find(77)->OwnerId, 77);

  Other(1, 201);
  Other(2, 203);
  net::StallSigns others;
  others.Sub = 31;
  others.Signs = {{201, "one", 1}, {202, "gone", 1}, {203, "three", 2}};
  Receive(others.Encode());
  EXPECT_EQ(signs_.Count(), 3u);  // the player's own, and two of the three listed
  EXPECT_EQ(signs_.Find(202), nullptr);

  Receive(Closed(32, 201));
  EXPECT_EQ(signs_.Find(201), nullptr);
  EXPECT_FALSE(dynamic_cast<player::TBasePlayer&>(*people_->Player(1)).ItemStallOpen);
  Receive(Closed(32, 77));
  EXPECT_FALSE(Local().ItemStallOpen);
  EXPECT_EQ(Local().Bag[3].OnStall, 0);
  EXPECT_EQ(Local().Bag[3].StallPrice, 0);
  EXPECT_EQ(Local().StallName, "");
  EXPECT_EQ(signs_.Find(77), nullptr);
  Receive(Closed(32, 999));  // nobody: nothing

  // A stall slot outside the bag ends the message.
  own.Offered = {{51, 1}};
  EXPECT_FALSE(connect_.DispatchMsg(own.Encode()));
}

// 23/32 of another keeper hides the item purchase window, with the notice,
// only while it shows that keeper's goods; the sign goes in every case.
TEST_F(StallSignsTest, AnItemStallClosingHidesThePurchaseWindowShowingIt) {
  struct Case {
    const char* Name;
    bool Shown;
    uint32_t Keeper;
    bool Closes;
  };
  const Case cases[] = {{"shows the keeper's goods", true, 201, true},
                        {"shows another stall", true, 202, false},
                        {"hidden", false, 201, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Windows windows;
    base::ScopedService<seams::MainForm> form{windows};
    testkit::NoticeBoxes notices{windows};
    player::TBasePlayer& keeper = Other(1, 201);
    OpenItemStall(keeper, signs_, "shop", 1);
    if (c.Shown) windows.Shown = {"TWy_BuyItemStallForm"};
    trade_.Keeper = c.Keeper;
    trade_.Owner = 201;  // the last stall browsed does not decide
    Receive(Closed(32, 201));
    EXPECT_FALSE(keeper.ItemStallOpen);
    EXPECT_EQ(signs_.Find(201), nullptr);
    EXPECT_EQ(windows.Shown.empty(), c.Shown == c.Closes);
    if (c.Closes)
      EXPECT_EQ(windows.Said, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("對方已經收攤"), 2000}}));
    else
      EXPECT_TRUE(windows.Said.empty());
  }
}

TEST_F(StallSignsTest, ItemAndUtensilStallsGive23_32Then23_67) {
  player::TBasePlayer& seller = Other(4, 300);
  seller.ItemStallOpen = true;
  seller.UtensilStallOpen = true;
  signs_.Open(300).DblClick();
  ASSERT_EQ(queue_.Bodies.size(), 2u);
  EXPECT_EQ(queue_.Bodies[0], Closed(32, 300));
  EXPECT_EQ(queue_.Bodies[1], Closed(67, 300));
  EXPECT_EQ(trade_.Owner, 300u);

  queue_.Bodies.clear();
  TVenderItem& gone = signs_.Open(301);  // a seller no longer in view
  gone.DblClick();
  EXPECT_TRUE(queue_.Bodies.empty());
  Local().ItemStallOpen = true;
  signs_.Open(77).DblClick();  // the own sign opens windows, never a request
  EXPECT_TRUE(queue_.Bodies.empty());
}

TEST_F(StallSignsTest, TheSignStandsOverItsKeeperUnlessTheInformationWindowIsShown) {
  player::TBasePlayer& keeper = Other(5, 400);
  keeper.ItemStallOpen = true;
  keeper.StallName = "AB";
  keeper.ScreenX = 100;
  keeper.ScreenY = 140;
  keeper.NamePlateHeight = 90;
  signs_.Open(400);
  h.Device.SetMousePos(45, 25);
  signs_.Draw(keeper, h.Device);
  EXPECT_EQ(h.Main.At(40, 20), kSign);  // (x - 60, y - h - 30)
  EXPECT_EQ(h.Main.At(79, 35), kSign);
  EXPECT_EQ(h.Main.At(39, 20), 0);
  EXPECT_EQ(h.Device.FStopObject, signs_.Find(400));
  ASSERT_FALSE(h.Texts.empty());
  EXPECT_EQ(h.Texts.back().Text, "AB");
  EXPECT_EQ(h.Texts.back().X, 92);
  EXPECT_EQ(h.Texts.back().Y, 22);

  h.Main.Fill(0);
  h.Device.ClearHover();
  info_.Shown = true;
  signs_.Draw(keeper, h.Device);
  EXPECT_EQ(h.Main.At(40, 20), 0);
  EXPECT_EQ(h.Device.FStopObject, nullptr);
}

// The sign over a keeper as one picture: the framed name board at
// (x - 60, y - h - 30) and the stall name in $FF0000 (blue, the colour being
// 0x00BBGGRR) at (x - 4 x bytes, y - h - 28) in 16-pixel glyphs, 8 pixels a
// byte, so centred over the keeper; written with fonts whose 'A' and 'B' are
// outlined boxes of their own size in each font (the golden image is the
// 120 x 60 pixels around them).
TEST_F(StallSignsTest, TheSignAndTheStallNameAsOnePicture) {
  constexpr uint16_t kFrame = Rgb565(30, 50, 10);
  const int32_t board = h.Pictures().GetPicIndex("panel_VenderName_1");
  uint16_t* pixels = media::GetPicPixels(h.Pictures(), board);
  ASSERT_NE(pixels, nullptr);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 40; ++x) pixels[y * 40 + x] = x == 0 || y == 0 || x == 39 || y == 15 ? kFrame : kSign;
  const auto box = [](int w, int hgt, int inset) {
    std::vector<std::string> rows(size_t(hgt), std::string(size_t(w), '.'));
    for (int y = inset; y < hgt - 1; ++y)
      for (int x = 1; x < w - 1; ++x)
        if (y == inset || y == hgt - 2 || x == 1 || x == w - 2) rows[size_t(y)][size_t(x)] = '#';
    return rows;
  };
  platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
  texttest::FontFolder folder;
  folder.Save(testkit::FontFileWriter(testkit::kEM0612).Glyph('A', box(6, 12, 3)).Glyph('B', box(6, 12, 6)));
  folder.Save(testkit::FontFileWriter(testkit::kEM0816).Glyph('A', box(8, 16, 4)).Glyph('B', box(8, 16, 8)));
  const std::unique_ptr<media::TDrawFont> font = folder.Load();
  media::ResetGlyphCellCaches();
  media::DrawFont = font.get();
  font->SetTarget(h.Main.Width(), h.Main.Height(), h.Main.Target().Pixels);

  player::TBasePlayer& keeper = Other(5, 400);
  keeper.ItemStallOpen = true;
  keeper.StallName = "ABBA";
  keeper.ScreenX = 100, keeper.ScreenY = 140, keeper.NamePlateHeight = 90;
  signs_.Open(400);
  signs_.Draw(keeper, h.Device);
  media::DrawFont = nullptr;
  platform::SetSystemLanguageOverride(std::nullopt);

  constexpr int32_t kLeft = 30, kTop = 10, kW = 120, kH = 60;
  std::vector<uint16_t> around(size_t(kW * kH));
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) around[size_t(y * kW + x)] = h.Main.At(kLeft + x, kTop + y);
  EXPECT_EQ(testkit::CompareWithGolden("stall_goods_sign", around.data(), kW, kH), "");
}

// A bad record anywhere in the player's own stall opening (23/30, 23/110)
// ends the message before any bag slot or partner row is marked; the
// partner stall marks its rows, and its close clears them with the window.
TEST_F(StallSignsTest, OwnStallRecordsAreAllCheckedBeforeAnyIsMarked) {
  struct Case {
    uint8_t sub;
    std::vector<net::StallOpening::Goods> offered;
  };
  const Case cases[] = {{30, {{3, 500}, {7, 120}, {51, 1}}}, {30, {{0, 9}, {4, 4}}}, {110, {{1, 300}, {11, 5}}}};
  ASSERT_TRUE(Local().SetPartnerRow(1, 2001));
  for (const Case& c : cases) {
    net::StallOpening own;
    own.Sub = c.sub;
    own.Name = "shop";
    own.Offered = c.offered;
    EXPECT_FALSE(connect_.DispatchMsg(own.Encode())) << int(c.sub);
    for (int32_t slot = 1; slot <= player::kBagSlots; ++slot) EXPECT_EQ(Local().Bag[slot].OnStall, 0) << slot;
    EXPECT_EQ(Local().Followers[1]->ForSale, 0);
    EXPECT_FALSE(Local().ItemStallOpen || Local().PartnerStallOpen);
    EXPECT_EQ(signs_.Count(), 0u);
  }
  net::StallOpening partners;
  partners.Sub = 110;
  partners.Name = "pets";
  partners.Offered = {{1, 300}};
  Receive(partners.Encode());
  EXPECT_TRUE(Local().PartnerStallOpen);
  EXPECT_EQ(Local().Followers[1]->ForSale, 1);
  EXPECT_EQ(Local().Followers[1]->StallPrice, 300);
  Receive(Closed(112, 77));
  EXPECT_FALSE(Local().PartnerStallOpen);
  EXPECT_EQ(Local().Followers[1]->ForSale, 0);
  EXPECT_EQ(Local().Followers[1]->StallPrice, 0);
  EXPECT_EQ(trade_.PartnerCleared, 1);
}

}  // namespace
}  // namespace items
