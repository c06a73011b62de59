// Items and gold on the ground: the ground messages, the pick-up request and
// its refusals, the flights and the pictures by amount.
#include "items/bag/thing_ops.h"
#include "items/ground/ground_things.h"
#include "media/effects/effect_objects.h"
#include "media/effects/weather.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "seams/events.h"
#include "widgets/input_device.h"

#include "items_fixture.h"

namespace items::test {
namespace {

// These tests drive the table of items and gold on the ground in two ways: by handing encoded
// messages to Receive, or by calling the table's own methods. They then read back the slots, the
// packets collected in Sent and the notices shown to the player. Slots are numbered from 1, and a
// test that adds one thing to an empty table finds it in slot 1. Flights and falls move on only
// when the test advances the clock and draws them, so an item can be in its slot while still
// invisible.
std::string GroundItem(uint16_t id, uint16_t x, uint16_t y, std::optional<uint8_t> appear = std::nullopt) {
  return net::GroundItemAdded{id, x, y, 0, appear}.Encode();
}

class GroundTest : public ItemsTest {
 protected:
  TGdThingManage& G() { return I().Ground; }
};

TEST_F(GroundTest, ItemsAppearUntilTheTableIsFull) {
  ASSERT_TRUE(Receive(GroundItem(kPotion, 300, 200)));
  TGdThing* thing = G().At(1);
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->Kind, 1);
  EXPECT_EQ(thing->MapX, 300);
  EXPECT_TRUE(thing->Visible);
  EXPECT_EQ(thing->PicIndex, db_.GetPicIndex("501"));
  // Slots 2 to 255 fill up behind the first item. After that an item message and a gold message
  // are still accepted, but neither adds anything and the player gets no notice.
  for (int k = 2; k <= 255; ++k) ASSERT_TRUE(Receive(GroundItem(kPotion, 10, 10)));
  EXPECT_EQ(G().Count, 255);
  ASSERT_TRUE(Receive(GroundItem(kSword, 10, 10)));
  ASSERT_TRUE(Receive(net::GroundGoldAdded{500, 10, 10, false}.Encode()));
  EXPECT_EQ(G().Count, 255);
  EXPECT_TRUE(rec_.Notices.empty());
}

TEST_F(GroundTest, RemovalByIndex) {
  ASSERT_TRUE(Receive(GroundItem(kPotion, 300, 200)));
  ASSERT_TRUE(Receive(net::GroundRemoved{7, false}.Encode()));  // nil: nothing
  EXPECT_EQ(G().Count, 1);
  // An index outside 1 to 255 makes Receive fail, whereas an empty slot inside the range, like 7
  // above, is accepted and changes nothing.
  EXPECT_FALSE(Receive(net::GroundRemoved{0, false}.Encode()));
  EXPECT_FALSE(Receive(net::GroundRemoved{256, false}.Encode()));
  // With the flag set the slot empties at once and the picture lives on as a pick flight of its
  // own.
  ASSERT_TRUE(Receive(net::GroundRemoved{1, true}.Encode()));
  EXPECT_EQ(G().At(1), nullptr);
  EXPECT_EQ(G().Count, 0);
  EXPECT_EQ(G().PickFlightCount(), 1u);
  // The slot is already empty, so a repeated removal must not take Count below zero.
  ASSERT_TRUE(Receive(net::GroundRemoved{1, true}.Encode()));
  EXPECT_EQ(G().Count, 0);
}

TEST_F(GroundTest, ListReplacesTheTableAndCountsWhatItMakes) {
  ASSERT_TRUE(Receive(GroundItem(kPotion, 1, 1)));
  ASSERT_TRUE(Receive(GroundItem(kPotion, 1, 1)));
  // An entry starts with its kind and its slot. Kind 1 is an item, 2 is gold with the amount in
  // the third place, and 4 is an item that stays hidden at first.
  net::GroundList list{{{1, 5, kSword, 40, 50, 0}, {2, 6, 1234, 60, 70, 0}, {4, 9, kPotion, 1, 1, 0}}};
  ASSERT_TRUE(Receive(list.Encode()));
  EXPECT_EQ(G().Count, 3);
  // Slots 1 and 2 were filled by the single messages; the list clears the table before it fills
  // slots 5, 6 and 9.
  EXPECT_EQ(G().At(1), nullptr);
  EXPECT_EQ(G().At(6)->Amount, 1234);
  EXPECT_EQ(G().At(6)->PicIndex, db_.GetPicIndex("GdMoney3"));
  EXPECT_FALSE(G().At(9)->Visible);
  // Slot 300 ends the reading of the list: slot 2, made before it, stays, and slot 3 after it is
  // never made. The message itself still counts as received.
  net::GroundList bad{{{1, 2, kSword, 1, 1, 0}, {1, 300, kSword, 1, 1, 0}, {1, 3, kSword, 1, 1, 0}}};
  ASSERT_TRUE(Receive(bad.Encode()));
  EXPECT_NE(G().At(2), nullptr);
  EXPECT_EQ(G().At(3), nullptr);
  EXPECT_EQ(G().Count, 1);
}

TEST_F(GroundTest, GoldPictureByAmount) {
  struct Case {
    int32_t Amount;
    const char* Name;
  } cases[] = {{0, "GdMoney5"},    {1, "GdMoney1"},     {99, "GdMoney1"},     {100, "GdMoney2"},
               {9999, "GdMoney3"}, {99999, "GdMoney4"}, {100000, "GdMoney5"}, {-5, "GdMoney5"}};
  // Both ends of the ranges matter: 99 still gives the first picture and 100 the second. Zero and
  // negative amounts share the picture of 100000.
  for (const Case& c : cases) EXPECT_EQ(TGdThingManage::GoldPictureName(c.Amount), c.Name) << c.Amount;
}

TEST_F(GroundTest, PickUpWithinReachSendsTheIndex) {
  P().MapX = 1000;
  P().MapY = 1000;
  // The reach is 170 on each axis taken by itself, inclusive. The corner (170, 170) is about 240
  // away in a straight line and is still sent, while 171 on one axis is refused.
  struct Case {
    int32_t Dx, Dy;
    bool Sent;
  } cases[] = {{170, 170, true}, {-170, 0, true}, {171, 0, false}, {0, -171, false}};
  for (const Case& c : cases) {
    Sent().clear();
    rec_.Notices.clear();
    // An empty table puts the new item in slot 1 again, the index the expected packet carries.
    G().ClearAll();
    G().AddItem(kPotion, 1000 + c.Dx, 1000 + c.Dy, 0, 0);
    G().At(1)->MouseUp(0, 0, 0);
    if (c.Sent) {
      ASSERT_EQ(Sent().size(), 1u) << c.Dx << "," << c.Dy;
      // The index follows the two message bytes as 16 bits, low byte first. The explicit length 4
      // keeps the closing zero byte, at which a plain literal would end.
      EXPECT_EQ(Sent()[0], std::string("\x17\x02\x01\x00", 4));
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(LastNotice(), B("距離太遠"));
    }
  }
}

// A game master's character (staff kind 105, also as a second character)
// picks nothing up, without a notice.
TEST_F(GroundTest, AGameMastersCharacterPicksNothingUp) {
  // Standing on the item's own point rules out distance as the reason for the refusal.
  P().MapX = P().MapY = 1000;
  for (int32_t id : {150, 4500000 + 150}) {
    P().Id = id;
    G().ClearAll();
    G().AddItem(kPotion, 1000, 1000, 0, 0);
    G().At(1)->MouseUp(0, 0, 0);
    EXPECT_TRUE(Sent().empty()) << id;
    EXPECT_TRUE(rec_.Notices.empty()) << id;
  }
}

TEST_F(GroundTest, PickUpRefusedWithAFullBag) {
  P().MapX = P().MapY = 100;
  // One sword in each of the slots 1 to 50 fills the bag.
  for (int slot = 1; slot <= 50; ++slot) Put(slot, kSword, 1);
  G().AddItem(kSword, 100, 100, 0, 0);
  G().AddGold(50, 100, 100, false);
  G().At(1)->MouseUp(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), B("身上物己滿,無法放置"));
  G().At(2)->MouseUp(0, 0, 0);  // gold needs no room
  ASSERT_EQ(Sent().size(), 1u);
}

TEST_F(GroundTest, PlayerDropRevealsAfterItsFlightAndCountsThePendingList) {
  P().MapX = P().MapY = 400;
  ASSERT_TRUE(Receive(GroundItem(kPotion, 420, 420, 1)));
  ASSERT_EQ(Sent().size(), 1u);  // nothing was pending: 23/1
  EXPECT_EQ(Sent()[0], std::string("\x17\x01", 2));
  EXPECT_FALSE(G().At(1)->Visible);
  EXPECT_EQ(G().DropFlightCount(), 1u);
  // Two potions are now pending. The next message takes one off, 2 to 1, and sends no second
  // packet.
  I().Things.QueueDrop(kPotion, 2);
  ASSERT_TRUE(Receive(GroundItem(kPotion, 420, 420, 1)));
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(I().Things.PendingDrops[0].Count, 1);
  // DrawFlights ends the flights and reveals the items. The limit of 200 frames, 6 seconds of test
  // time, stops the loop if a flight never lands.
  for (int frame = 0; frame < 200 && G().DropFlightCount() > 0; ++frame) {
    clock_.Advance(30);
    G().DrawFlights();
  }
  EXPECT_EQ(G().DropFlightCount(), 0u);
  EXPECT_TRUE(G().At(1)->Visible);
  EXPECT_TRUE(G().At(2)->Visible);
}

// An item the event NPC drops falls from him and shows when it lands;
// without an event NPC it lies there at once.
TEST_F(GroundTest, AnItemDroppedByTheEventNpcFallsFromHim) {
  struct EventNpc : seams::Events {
    std::optional<EventNpcPlace> CurrentEventNpc() override { return Npc; }
    std::optional<EventNpcPlace> Npc;
  } events;
  // Declared after the stub, the scope is destroyed first, so the service never points at a dead
  // object.
  base::ScopedService<seams::Events> scope(events);
  events.Npc = seams::Events::EventNpcPlace{460, 380, 90};
  ASSERT_TRUE(Receive(GroundItem(kPotion, 500, 400, 2)));
  EXPECT_TRUE(Sent().empty()) << "no pending-drop answer for an NPC's drop";
  EXPECT_FALSE(G().At(1)->Visible);
  EXPECT_EQ(G().DropFlightCount(), 1u);
  for (int frame = 0; frame < 200 && G().DropFlightCount() > 0; ++frame) {
    clock_.Advance(30);
    G().DrawFlights();
  }
  EXPECT_TRUE(G().At(1)->Visible);
  events.Npc.reset();
  ASSERT_TRUE(Receive(GroundItem(kPotion, 520, 400, 2)));
  EXPECT_TRUE(G().At(2)->Visible);
  EXPECT_EQ(G().DropFlightCount(), 0u);
}

TEST_F(GroundTest, AppearingItemsWaitForTheirDrop) {
  media::TWV_EffectManage weather(db_);
  media::EffectObjects().Weather = &weather;
  ASSERT_TRUE(Receive(GroundItem(kPotion, 500, 400, 3)));
  EXPECT_FALSE(G().At(1)->Visible);
  EXPECT_EQ(weather.DropCount, 1);
  ASSERT_NE(weather.Drops[0], nullptr);
  // A hidden item from a list is handed to the weather as well. The list empties slot 1, yet the
  // first drop stays counted, which makes two.
  net::GroundList list{{{4, 9, kPotion, 1, 1, 0}}};
  ASSERT_TRUE(Receive(list.Encode()));
  EXPECT_FALSE(G().At(9)->Visible);
  EXPECT_EQ(weather.DropCount, 2);
  // The weather object is local to this test, so the shared pointer to it is cleared before it
  // goes.
  media::EffectObjects().Weather = nullptr;
  I().Things.DropAppeared(0);  // nothing pending
}

TEST_F(GroundTest, TiltedViewScaleAndCut) {
  EXPECT_FALSE(TGdThing::TiltedDrawn(99));
  EXPECT_TRUE(TGdThing::TiltedDrawn(100));
  EXPECT_EQ(TGdThing::TiltedScale(100), 47);
  EXPECT_EQ(TGdThing::TiltedScale(542), 100);
}

TEST_F(GroundTest, FramePassMakesTheHoveredObjectAndItsName) {
  Map().SetViewOrigin(100, 50);
  G().AddItem(kPotion, 300, 250, 0, 0);
  widgets::TQo_HInputDevice device;
  device.MouseX = 200;
  device.MouseY = 200;
  // The map point (300, 250) less the view origin (100, 50) is (200, 200) on the screen, just
  // where the mouse is.
  G().UpdatePositions(100, 50);
  G().At(1)->FramePass(device);
  EXPECT_EQ(device.FStopObject, G().At(1));
  EXPECT_EQ(G().At(1)->GetName(), B("藥水"));
  G().AddGold(75, 10, 10, false);
  EXPECT_EQ(G().At(2)->GetName(), "75" + B(" 金"));
  device.MouseX = 300;
  // The earlier hit is wiped by hand; otherwise it would still be there after a pass that hits
  // nothing.
  device.FStopObject = nullptr;
  G().At(1)->FramePass(device);
  EXPECT_EQ(device.FStopObject, nullptr);
}

TEST_F(GroundTest, PaintDrawsTheIconCentredAndTheHoverAdds) {
  std::vector<uint16_t> canvas(800 * 600, 0);
  db_.SetBackBuffer(canvas.data());
  db_.SetDXDraw({canvas.data(), 800, 600, 800 * 2, {}});
  G().AddItem(kPotion, 300, 250, 0, 0);
  TGdThing& thing = *G().At(1);
  thing.BlinkPhase = 50;  // no sparkle this frame
  widgets::TQo_HInputDevice device;
  // Far from the item, so the first pass draws the plain icon.
  device.MouseX = 700;
  G().UpdatePositions(0, 0);
  thing.FramePass(device);
  const auto at = [&](int32_t x, int32_t y) { return canvas[static_cast<size_t>(y * 800 + x)]; };
  const uint16_t icon = testkit::CellPixel(1, 0);  // "501", the second strip of the archive
  EXPECT_EQ(at(284, 234), icon) << "top-left of a 32 x 32 icon centred on (300, 250)";
  EXPECT_EQ(at(315, 265), icon);
  EXPECT_EQ(at(283, 234), 0);
  EXPECT_EQ(at(316, 265), 0);
  EXPECT_EQ(thing.BlinkPhase, 50) << "an item of class 0 never sparkles";
  // The second pass must start from black, or it would be drawn over the first one.
  std::fill(canvas.begin(), canvas.end(), 0);
  device.MouseX = 300;
  device.MouseY = 250;
  thing.FramePass(device);
  EXPECT_EQ(thing.MouseOver, 1);
  EXPECT_NE(at(300, 250), icon) << "drawn again additively while hovered";
  // The canvas ends with this test, so the database must not keep its address.
  db_.SetBackBuffer(nullptr);
}

}  // namespace
}  // namespace items::test
