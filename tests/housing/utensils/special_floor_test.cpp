// The item on a special floor: announced for the owner or a visitor, drawn
// at its spot, picked up by the owner from near enough.
#include "housing/utensils/special_floor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "events/event_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "items/bag/item_grid.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "widgets/input_device.h"
#include "world/world_objects.h"

namespace housing {
namespace {

constexpr uint16_t kGem = 21001;
// An id other than the local player's, used both as another item's owner and as the owner of the
// house.
constexpr uint32_t kSpecialFloorOther = 7007;

using housing::testing::Sink;

class SpecialFloor : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  // The services are matched by position and the unused ones stay empty. The player's point and
  // the zone are read from the fixture when asked for, so a test moves the player by assigning me
  // or zone.
  SpecialFloor()
      : house({[this] { return &tables.Item; },
               {},
               [this] { return &device; },
               {},
               [this] { return me; },
               [this] { return zone; },
               {},
               {},
               [this] { return &bag; },
               [] { return uint16_t{63501}; }}) {
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(gamedb::kItemFormat, {testkit::ItemRow({.Id = kGem, .NameUtf8 = "寶石"})}));
    tables.Item.LoadFromFile(roots.Files());
    // The bag is built without an item table and gets it here, once the table has been loaded.
    bag.SetItemTable(&tables.Item);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    net::RegisterHouseFeatureMessages(connect);
    RegisterHousingMessages(connect, house);
    // Has to run before Item is called, which dereferences the house's special floor object.
    CreateSpecialFloorItem(house);
  }
  ~SpecialFloor() override { net::SetFConnect(nullptr); }

  // Builds the server's announcement. The owner's id decides whether it fills the Own or the Other
  // fields: the local player's id means Own.
  static std::string Announce(uint8_t kind, uint8_t spot, uint32_t owner) {
    return net::FloorItem{kind, kGem, spot, owner}.Encode();
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  TGdThingInSpecFloor& Item() { return *house.SpecialFloor; }
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }
  static std::string B(const char* utf8) { return base::Big5Text(utf8); }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  widgets::TQo_HInputDevice device;
  items::TWY_ItemGrid bag{50, 50};
  // The player starts exactly on spot 2 of the kind-1 floor and in zone 2, so a test that moves
  // nothing is within reach.
  TPoint me{702, 605};
  uint8_t zone = 2;
  THousing house;
  Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
};

TEST_F(SpecialFloor, AnnouncementsFillTheOwnersOrTheVisitorsSlot) {
  // Kind and spot together give the map point: kind 1 with spot 2 lies at 702, 605, and kind 2
  // with spot 1 at 422, 595.
  ASSERT_TRUE(Receive(Announce(1, 2, house.LocalId())));
  EXPECT_EQ(Item().OwnShown, 1);
  EXPECT_EQ(Item().OwnItem, kGem);
  EXPECT_EQ((TPoint{Item().OwnX, Item().OwnY}), (TPoint{702, 605}));
  // Another's kind-2 item: only while the player stands on its floor (zone 3).
  ASSERT_TRUE(Receive(Announce(2, 1, kSpecialFloorOther)));
  EXPECT_EQ(Item().OtherShown, 0) << "dropped on zone 2";
  zone = 3;
  ASSERT_TRUE(Receive(Announce(2, 1, kSpecialFloorOther)));
  EXPECT_EQ(Item().OtherShown, 1);
  EXPECT_EQ((TPoint{Item().OtherX, Item().OtherY}), (TPoint{422, 595}));
  // Kind or spot 0 does nothing; a kind above 2 only shows the slot.
  Item().ClearShown();
  ASSERT_TRUE(Receive(Announce(0, 1, house.LocalId())));
  ASSERT_TRUE(Receive(Announce(1, 0, house.LocalId())));
  EXPECT_EQ(Item().OwnShown, 0);
  ASSERT_TRUE(Receive(Announce(3, 1, house.LocalId())));
  EXPECT_EQ(Item().OwnShown, 1);
  EXPECT_EQ(Item().OwnItem, kGem) << "kept from before";
  // 81/2 hides the taker's slot, 81/4 the own one.
  Item().OtherShown = 1;
  // 81/2 carries a player's id and hides the slot that belongs to it, while 81/4 has no id and
  // hides the player's own.
  ASSERT_TRUE(Receive(net::BodyWriter(net::MsgSpecialFloor, 2).U32(kSpecialFloorOther).Take()));
  EXPECT_EQ(Item().OtherShown, 0);
  EXPECT_EQ(Item().OwnShown, 1);
  ASSERT_TRUE(Receive(testkit::Bytes({81, 4})));
  EXPECT_EQ(Item().OwnShown, 0);
}

TEST_F(SpecialFloor, TheOwnerPicksItUpFromNearEnough) {
  ASSERT_TRUE(Receive(Announce(1, 2, house.LocalId())));
  Item().Hover = 1;
  // The limit is 170 on each axis by itself. The point -170, 170 away is accepted although it is
  // about 240 away in a straight line, and 171 on a single axis is refused.
  struct Case {
    int32_t dx, dy;
    const char* notice;
    bool sent;
  } const cases[] = {
      {171, 0, "距離太遠", false}, {0, -171, "距離太遠", false}, {170, 0, nullptr, true}, {-170, 170, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    me = {702 + c.dx, 605 + c.dy};
    // Set for each case, so that no click depends on what the one before left behind.
    Item().Hover = 1;
    notices.clear();
    sink.Bodies.clear();
    // A click near enough sends only the request 81/1; it does not take the item off the floor by
    // itself.
    Item().MouseUp(0, 0, 0);
    EXPECT_EQ(Last(), c.notice ? B(c.notice) : "");
    EXPECT_EQ(sink.Bodies, c.sent ? std::vector<std::string>{testkit::Bytes({81, 1})} : std::vector<std::string>{});
    EXPECT_EQ(Item().OwnShown, 1) << "shown until the server hides it";
  }
}

// The picked item's icon flies from its spot to the player, wherever the
// view has scrolled to.
TEST_F(SpecialFloor, ThePickedItemFliesFromItsSpotInAScrolledView) {
  platform::Surface surface{800, 600};
  world::TWorld world{surface};
  world.CreateMap("", {});
  // Moves the view off the map's origin, without which map points and screen points would be equal
  // and a mix-up would not show.
  world.SetViewOrigin(300, 200);
  media::TQo_CachePicDB pictures{roots.Files()};
  actors::THuman player;
  player.ScreenX = 400, player.ScreenY = 300;
  // The event manager is not handed to the floor item, yet the click below starts a light in it.
  events::TEventManage events{{[&] { return &pictures; }, [this]() -> const gamedb::TFItem* { return &tables.Item; },
                               nullptr, [&]() -> actors::THuman* { return &player; }, nullptr, nullptr, nullptr,
                               nullptr}};
  ASSERT_TRUE(Receive(Announce(1, 2, house.LocalId())));
  Item().Hover = 1;
  Item().MouseUp(0, 0, 0);
  const events::TEveTreasureLight& light = events.TreasureLights[1];
  ASSERT_TRUE(light.Running());
  EXPECT_EQ(light.Kind, 1);
  EXPECT_EQ((TPoint{light.X, light.Y}), (TPoint{702, 605})) << "the spot's map point";
  // The screen point is the map point less the view's origin: 702 - 300 = 402 and 605 - 200 = 405.
  EXPECT_EQ((TPoint{light.Light->X, light.Light->Y}), (TPoint{402, 405})) << "seen from the view";
}

TEST_F(SpecialFloor, AVisitorIsRefusedBeforeTheBagIsLookedAt) {
  ASSERT_TRUE(Receive(Announce(1, 2, house.LocalId())));
  Item().Hover = 1;
  // The bag stays full for both clicks. The owner is told so, but once the house belongs to
  // someone else the refusal names the owner instead, which shows that ownership is checked first.
  bag.Capacity = 0;  // no cell left
  Item().MouseUp(0, 0, 0);
  EXPECT_EQ(Last(), B("物品欄位已滿"));
  house.Utensils.HouseOwnerId = kSpecialFloorOther;
  Item().MouseUp(0, 0, 0);
  EXPECT_EQ(Last(), B("非屋主不能撿"));
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(SpecialFloor, ThePointerHitsTheSpotFromItsFirstPixel) {
  ASSERT_TRUE(Receive(Announce(1, 2, house.LocalId())));
  // Before the first draw the picture has no size: only its corner is hit.
  device.SetMousePos(702, 605);
  Item().FramePass(device);
  EXPECT_EQ(Item().Hover, 1);
  // The hit item also registers itself as the object under the pointer.
  EXPECT_EQ(device.FStopObject, &Item());
  device.SetMousePos(703, 605);
  Item().FramePass(device);
  EXPECT_EQ(Item().Hover, 0);
  // Off the special floors nothing is hit.
  zone = 0;
  // The same point that hit before, so the miss can only come from zone 0.
  device.SetMousePos(702, 605);
  Item().FramePass(device);
  EXPECT_EQ(Item().Hover, 0);
}

}  // namespace
}  // namespace housing
