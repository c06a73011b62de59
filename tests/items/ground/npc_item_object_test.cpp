// A map NPC shown as an item on the ground: its picture by the item, drawn
// centred on the NPC's map point less the view, and a click on it clicks the
// NPC.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "items/ground/npc_item_object.h"
#include "items/item_objects.h"
#include "items_fixture.h"
#include "seams/events.h"
#include "testkit/picture_archive_writer.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace items::test {
namespace {

// An item picture stands in for a map NPC here, and the tests follow it from setup to click. The
// fixture makes its own picture database the global one for the length of a test. One test checks
// the size and position an item gives the object; the other shows it through TItemObjects,
// compares pixels on a canvas in memory and sends it a mouse click. That click must reach the
// people manager as a click on the NPC in the same slot.
class NpcItemTest : public ItemsTest {
 protected:
  // The initializer saves the old database before the body replaces it. The destructor puts it
  // back, so nothing later uses the one that dies with this fixture.
  NpcItemTest() : previousPictures_(widgets::PictureDatabase()) { widgets::SetPictureDatabase(&db_); }
  ~NpcItemTest() override { widgets::SetPictureDatabase(previousPictures_); }
  media::TQo_CachePicDB* previousPictures_;
  widgets::TQo_HInputDevice device_;
};

TEST_F(NpcItemTest, SetupByTheItem) {
  struct Case {
    const char* Name;
    uint16_t Item;
    bool Made;
    int32_t W, H;
    // Set as soon as one side spans two cells: the tall item is only 32 wide but 66 high and
    // counts as large.
    uint8_t Large;
  } cases[] = {
      {"one cell: the whole picture", kPotion, true, 32, 32, 0},
      {"two by two cells: the icon's part", kArmour, true, 66, 66, 1},
      {"one cell wide, two high", kTall, true, 32, 66, 1},
      {"an item the table does not hold", 9999, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGdItemNpc object(1503);
    EXPECT_EQ(object.NpcSlot, 3);
    // Setup reports whether the table holds the item. If it does not, the size stays 0 by 0.
    EXPECT_EQ(object.Setup(Catalog(), c.Item, 300, 250), c.Made);
    EXPECT_EQ(object.W, c.W);
    EXPECT_EQ(object.H, c.H);
    EXPECT_EQ(object.Large, c.Large);
    if (c.Made) {
      EXPECT_EQ((TPoint{object.GroundX, object.GroundY}), (TPoint{300, 250}));
    }
  }
}

TEST_F(NpcItemTest, DrawnCentredOnTheNpcLessTheViewAndClickedAsTheNpc) {
  std::vector<uint16_t> canvas(800 * 600, 0);
  db_.SetBackBuffer(canvas.data());
  db_.SetDXDraw({canvas.data(), 800, 600, 800 * 2, {}});
  TItemObjects objects([this]() -> widgets::TQo_HInputDevice& { return device_; }, &tables_.Item);
  objects.ShowNpcItem(3, kPotion, 300, 250);
  objects.ShowNpcItem(4, 9999, 300, 250);
  EXPECT_EQ(objects.NpcItem(4), nullptr) << "an unknown item shows nothing";
  // The icon's centre is (300, 250) less (100, 50), so (200, 200), and its 32 pixels run from 184
  // to 215 on both axes.
  Map().SetViewOrigin(100, 50);
  device_.MouseX = 700;
  objects.DrawNpcItem(3);
  const auto at = [&](int32_t x, int32_t y) { return canvas[static_cast<size_t>(y * 800 + x)]; };
  const uint16_t icon = testkit::CellPixel(1, 0);  // "501"
  EXPECT_EQ(at(184, 184), icon) << "top-left of the icon centred on (200, 200)";
  EXPECT_EQ(at(215, 215), icon);
  EXPECT_EQ(at(183, 184), 0);
  EXPECT_EQ(at(216, 215), 0);
  // Drawing is over, so the database lets go of the local canvas.
  db_.SetBackBuffer(nullptr);

  // A click on it points at the map NPC of its slot while the scene's NPC
  // count reaches that slot; a slot above the count is a stale NPC.
  actors::THumManage people;
  actors::TMapNpc npc(1503);
  people.SetEventNpc(3, &npc);
  actors::THumManage* previous = actors::HumManage();
  actors::SetHumManage(&people);
  struct Npcs : seams::Events {
    int Count = 0;
    int NpcCount() override { return Count; }
  } events;
  base::ScopedService<seams::Events> useEvents{events};
  struct Case {
    const char* Name;
    int Count;
    bool Clicked;
  } cases[] = {
      {"the slot is the last NPC", 3, true},
      {"more NPCs than the slot", 40, true},
      {"the slot is above the NPC count", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    events.Count = c.Count;
    // Without this the hit from the case before would remain and the stale slot would seem
    // clicked.
    people.ClearPointed();
    objects.NpcItem(3)->MouseUp(0, 200, 200);
    EXPECT_EQ(people.Pointed().Valid && people.Pointed().Index == 3, c.Clicked);
  }
  // The NPC is declared after the manager and is destroyed before it, so its slot is emptied
  // first.
  people.SetEventNpc(3, nullptr);
  actors::SetHumManage(previous);

  objects.ClearNpcItems();
  EXPECT_EQ(objects.NpcItem(3), nullptr);
}

}  // namespace
}  // namespace items::test
