// Cabins on field maps: the lists and single cabins the server reports,
// their removal and styles, the entry request, the bobbing and the tilted
// scale, and the style window's steps and requests.
#include "housing/cabins/camp_manage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "items/bag/bag_busy.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "media/text/draw_font.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"
#include "platform/system/locale.h"
#include "player/player.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "tests/media/text/text_canvas.h"

namespace housing {
namespace {

constexpr uint32_t kMe = 5, kOther = 77, kThird = 78;
constexpr uint16_t kScene = 11034, kOtherScene = 11035;

using housing::testing::Sink;

std::string B(const char* utf8) { return base::Big5Text(utf8); }

std::string List(const std::vector<net::CampRecord>& camps) { return net::CampList{camps}.Encode(); }

class Cabins : public testkit::WidgetFixture {
 public:
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  Cabins()
      : house({[this] { return &tables.Item; },
               [this] { return &h.Pictures(); },
               {},
               {},
               {},
               [] { return uint8_t{0}; },
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; },
               [this] { return &bag; },
               [this] { return scene; }}) {
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(
                    gamedb::kItemFormat,
                    {testkit::ItemRow({.Id = kCabinItem, .NameUtf8 = "小木屋"}).Set(gamedb::ItemOffset::Link, 9090),
                     testkit::ItemRow({.Id = kHomeItem, .NameUtf8 = "帳棚"})}));
    tables.Item.LoadFromFile(roots.Files());
    me.Id = kMe;
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  ~Cabins() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }
  TWy_CampManage& Camps() { return house.Camps; }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  player::TPlayer me{0};
  items::TWY_ItemGrid bag{50, 50, &tables.Item};
  uint16_t scene = kScene;
  THousing house;
  Sink sink;
  net::TFConnect connect;
  items::TItems manager{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &me; }}};
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
};

TEST_F(Cabins, ListsAddWholeRecordsAndStopAtTheFirstThatFails) {
  const net::CampRecord a{kOther, kHomeItem, 600, 170, 0, 0}, b{kThird, kCabinItem, 250, 330, 2, 0};
  const std::string two = List({a, b});
  ASSERT_EQ(two.size() - 1, 33u);
  ASSERT_TRUE(Receive(two));
  EXPECT_EQ(Camps().Count, 2);
  const TWy_Camp* first = Camps().Camp(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->OwnerId, kOther);
  EXPECT_EQ(first->ItemId, kHomeItem);
  EXPECT_EQ(first->MapX, 600);
  EXPECT_EQ(first->MapY, 170);
  EXPECT_EQ(first->SlotCode, 4960);
  ASSERT_TRUE(Camps().Camp(2));
  EXPECT_EQ(Camps().Camp(2)->FigureId, 9090);  // the item's link word
  EXPECT_EQ(Camps().Camp(2)->StyleA, 2);

  Camps().Clear();
  ASSERT_TRUE(Receive(two.substr(0, 17)));  // 16 bytes after the group byte
  EXPECT_EQ(Camps().Count, 0);

  // With one slot left, the second of two is not added and the list stops.
  for (int32_t slot = 1; slot < kCampSlots; ++slot) ASSERT_EQ(Camps().AddCamp(1000 + slot, 1, slot, 0, 0, 0, 0), slot);
  ASSERT_TRUE(Receive(List({a, b, a})));
  EXPECT_EQ(Camps().Count, kCampSlots);
  EXPECT_EQ(Camps().Camp(kCampSlots)->OwnerId, kOther);
  EXPECT_EQ(Camps().AddCamp(9, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(Camps().AddCamp(9, 1, 5, 0, 0, 0, 0), 0);  // a taken slot
}

TEST_F(Cabins, APitchedCabinAndACutOne) {
  ASSERT_TRUE(Receive(net::CampAppear{{kOther, kHomeItem, 10, 20, 1, 0}}.Encode()));
  EXPECT_EQ(Camps().Count, 1);
  // A body cut before its style bytes is refused as a whole.
  const std::string cut = net::CampAppear{{kThird, kHomeItem, 10, 20, 1, 0}}.Encode().substr(0, 17);
  EXPECT_FALSE(Receive(cut));
  EXPECT_FALSE(Receive(net::CampStyles{kOther, 1, 2}.Encode().substr(0, 7)));
  EXPECT_EQ(Camps().Count, 1);
  EXPECT_EQ(Camps().FindByOwner(kThird), 0);
  EXPECT_EQ(Camps().Camp(1)->StyleB, 0);
  ExpectedFaults = h.Faults.size();
}

TEST_F(Cabins, TheOwnCabinIsRememberedAndTakenBack) {
  ASSERT_TRUE(Receive(List({{kMe, kCabinItem, 250, 330, 0, 0}, {kMe, kHomeItem, 300, 330, 0, 0}})));
  EXPECT_EQ(me.CampPlace, (std::array<uint16_t, 4>{kScene, kCabinItem, kScene, kHomeItem}));

  // Taken back by the server alone: no notice.
  ASSERT_TRUE(Receive(net::CampTaken{kMe, kHomeItem}.Encode()));
  EXPECT_EQ(Camps().FindByOwnerItem(kMe, kHomeItem), 0);
  EXPECT_EQ(me.CampPlace[2], 0);
  EXPECT_TRUE(notices.empty());

  // After the player's own use of the item (65/2), the notice.
  Camps().UseCampItem(12);
  ASSERT_EQ(sink.Bodies.size(), 1u);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({65, 2, 12}));
  ASSERT_TRUE(Receive(net::CampTaken{kMe, kCabinItem}.Encode()));
  EXPECT_EQ(Camps().Count, 0);
  EXPECT_EQ(Last(), B("小木屋順利收回"));
  EXPECT_EQ(Camps().ItemAction, 0);
  EXPECT_EQ(me.CampPlace, (std::array<uint16_t, 4>{}));
}

TEST_F(Cabins, TheOwnCabinTakenBackFromAnotherSceneClearsOnlyWhatIsRemembered) {
  ASSERT_TRUE(Receive(List({{kOther, kCabinItem, 1, 1, 0, 0}})));
  me.CampPlace = {kOtherScene, kCabinItem, 0, 0};
  ASSERT_TRUE(Receive(net::CampTaken{kMe, kCabinItem}.Encode()));
  EXPECT_EQ(me.CampPlace[0], 0);
  EXPECT_EQ(me.CampPlace[1], 0);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(Camps().Count, 1);

  // Another owner's first cabin goes, whatever its item.
  ASSERT_TRUE(Receive(List({{kOther, kHomeItem, 2, 2, 0, 0}})));
  ASSERT_TRUE(Receive(net::CampTaken{kOther, kHomeItem}.Encode()));
  EXPECT_EQ(Camps().Count, 1);
  EXPECT_EQ(Camps().Camp(1), nullptr);
  ASSERT_TRUE(Camps().Camp(2));
}

TEST_F(Cabins, StylesChangeEveryCabinOfTheOwner) {
  ASSERT_TRUE(
      Receive(List({{kOther, kCabinItem, 1, 1, 0, 0}, {kMe, kHomeItem, 2, 2, 0, 0}, {kOther, 36001, 3, 3, 0, 0}})));
  ASSERT_TRUE(Receive(net::CampStyles{kOther, 4, 3}.Encode()));
  for (int32_t slot : {1, 3}) {
    EXPECT_EQ(Camps().Camp(slot)->StyleA, 4);
    EXPECT_EQ(Camps().Camp(slot)->Look(), 9041) << slot;  // StyleB 3 of set 2
  }
  EXPECT_EQ(Camps().Camp(2)->Look(), 0);  // no style yet
  EXPECT_TRUE(notices.empty());
  ASSERT_TRUE(Receive(net::CampStyles{kMe, 11, 0}.Encode()));
  EXPECT_EQ(Camps().Camp(2)->Look(), 9036);
  EXPECT_EQ(notices.back(), (std::pair{B("小木屋樣式更改成功"), 1500}));
}

TEST_F(Cabins, EnteringIsAskedUnlessThePlayerIsBusy) {
  struct Case {
    uint8_t actors::THuman::*state;
    const char* notice;
  };
  const Case refusals[] = {{&actors::THuman::Fishing, "正在釣魚中，取消動作"},
                           {&actors::THuman::AutoGathering, "自動採集中，取消動作"},
                           {&actors::THuman::Digging, "挖掘中，取消動作"}};
  for (const Case& c : refusals) {
    me.*c.state = 1;
    Camps().RequestEnter(kOther, kHomeItem);
    EXPECT_EQ(notices.back(), (std::pair{B(c.notice), 2000}));
    me.*c.state = 0;
  }
  EXPECT_TRUE(sink.Bodies.empty());

  Camps().RequestEnter(kOther, kHomeItem);
  ASSERT_EQ(sink.Bodies.size(), 1u);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({65, 1, 77, 0, 0, 0, 0xA3, 0x8C}));
  EXPECT_EQ(Camps().EnterOwner, kOther);
  EXPECT_EQ(Camps().EnterItem, kHomeItem);
}

// The home's label comes from kept pictures of its lines: a new name or
// profile shows in the very next frame as a renderer that never drew the old
// ones draws it.
TEST_F(Cabins, TheHomesNewNameOrProfileShowsInTheNextFrame) {
  texttest::FontFolder folder;
  const std::unique_ptr<media::TDrawFont> kept = texttest::LoadTwoBarFont(folder, true);
  ASSERT_TRUE(Receive(List({{kMe, kHomeItem, 300, 330, 0, 0}})));
  TWy_Camp* home = Camps().Camp(1);
  ASSERT_NE(home, nullptr);
  home->ScreenX = 100, home->ScreenY = 80;
  constexpr int32_t kW = 200, kH = 100;
  std::vector<uint16_t> canvas(kW * kH);
  const auto frame = [&](media::TDrawFont& font) {
    std::fill(canvas.begin(), canvas.end(), uint16_t{0x1234});
    media::DrawFont = &font;
    font.SetTarget(kW, kH, canvas.data());
    Camps().DrawLabel(1);
    media::DrawFont = nullptr;
    return canvas;
  };
  me.Name = "ab", me.ProfileText = "ba";
  const std::vector<uint16_t> first = frame(*kept);
  const struct {
    const char* what;
    const char* name;
    const char* profile;
  } changes[] = {{"a new name", "ba", "ba"},
                 {"a new profile", "ba", "aab"},
                 {"no profile", "ba", ""},
                 {"the first lines again", "ab", "ba"}};
  texttest::ExpectEachChangeShows(
      folder, *kept, first, changes, [&](const auto& c) { me.Name = c.name, me.ProfileText = c.profile; }, frame);
  platform::SetSystemLanguageOverride(std::nullopt);
}

TEST(CabinBob, OnePixelEveryTenthOfASecondTenDownAndBack) {
  TWy_Camp camp(1);
  camp.MapY = 100;
  camp.BobTime = 1000;
  camp.StepBob(1099);
  EXPECT_EQ(camp.MapY, 100);
  std::vector<int32_t> ys;
  for (uint32_t t = 1100; t <= 3100; t += 100) {
    camp.StepBob(t);
    camp.StepBob(t + 50);  // between steps nothing moves
    ys.push_back(camp.MapY);
  }
  const std::vector<int32_t> expected{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 109,
                                      108, 107, 106, 105, 104, 103, 102, 101, 100, 101};
  EXPECT_EQ(ys, expected);
  // The tick wraps: the step is by modular difference.
  camp.BobTime = 0xFFFFFFF0u;
  const int32_t before = camp.MapY;
  camp.StepBob(0x60);
  EXPECT_EQ(camp.MapY, before + 1);
}

TEST(CabinPerspective, ScaleFollowsTheScreenRow) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 6}, {542, 70}, {1000, 124}, {300, 41}, {-299, -30}};
  for (const auto& [y, scale] : cases) EXPECT_EQ(CampPerspectiveScale(y), scale) << y;
}

TEST_F(Cabins, StyleWindowStepsThroughItsSetAndAsks) {
  TChangeCampForm form;
  EXPECT_EQ(TChangeCampForm::StyleLook(1, 11), 9036);
  EXPECT_EQ(TChangeCampForm::StyleLook(2, 3), 9041);
  EXPECT_EQ(TChangeCampForm::StyleLook(1, 12), 0);
  EXPECT_EQ(TChangeCampForm::StyleLook(2, 9), 0);
  EXPECT_EQ(TChangeCampForm::StyleLook(3, 1), 0);

  // The item's use asks the server; its 23/159 answer opens the window.
  form.Request(7, 1);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({23, 94, 7, 1}));
  ASSERT_TRUE(Receive(testkit::Bytes({23, 159, 7, 1})));
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(items::BagBusy(7), TChangeCampForm::kStyleBusy);
  form.StepStyle(-1);
  EXPECT_EQ(form.Style, 11);
  EXPECT_EQ(form.Look, 9036);
  form.StepStyle(1);
  EXPECT_EQ(form.Style, 1);
  EXPECT_EQ(form.Look, 9001);
  form.StepStyle(1);
  form.Confirm();
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({65, 12, 2, 7, 1}));
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(items::BagBusy(7), 0);
  EXPECT_EQ(form.Style, 1);

  // The second set has eight styles; cancelling sends nothing.
  ASSERT_TRUE(Receive(testkit::Bytes({23, 159, 9, 2})));
  form.StepStyle(-1);
  EXPECT_EQ(form.Style, 8);
  EXPECT_EQ(form.Look, 9051);
  const size_t sent = sink.Bodies.size();
  form.Cancel();
  EXPECT_EQ(sink.Bodies.size(), sent);
  EXPECT_EQ(form.Look, 9001);
  EXPECT_EQ(items::BagBusy(9), 0);

  // A slot outside the bag opens nothing.
  ASSERT_TRUE(Receive(testkit::Bytes({23, 159, 51, 1})));
  EXPECT_FALSE(form.Visible);
}

// The refusal of the cabin item tells why, and closes the window whatever it says.
TEST_F(Cabins, TheRefusedCabinItemClosesTheStyleWindow) {
  TChangeCampForm form;
  const std::pair<int, const char*> cases[] = {
      {1, "只能使用於普通帳蓬"}, {2, "身上無小木屋，無法使用"}, {0, ""}, {3, ""}};
  for (const auto& [reason, text] : cases) {
    notices.clear();
    form.Show();
    ASSERT_TRUE(Receive(testkit::Bytes({23, 158, reason}))) << reason;
    EXPECT_FALSE(form.Visible) << reason;
    if (*text)
      EXPECT_EQ(notices, (std::vector<std::pair<std::string, int32_t>>{{B(text), 1000}})) << reason;
    else
      EXPECT_TRUE(notices.empty()) << reason;
  }
}

}  // namespace
}  // namespace housing
