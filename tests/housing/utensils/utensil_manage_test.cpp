/*
 * Sends server replies through DispatchMsg to a house and checks what they leave behind in two
 * linked tables. The furniture grid keeps a record under the piece's id, while the utensil manager
 * keeps a widget in a slot that IndexOfUtensil finds, with 0 for none. The two can differ: an
 * attached or stored piece has a record but no widget. Most tests first place pieces with an Added
 * or House body, since moving, storing and removing act on an id already known. Others write
 * cells, goods or records directly to set up a state, then look at which of it a reply or a
 * clearing touches.
 */
#include "housing/utensils/utensil_manage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "grid_fixture.h"
#include "housing/housing_seams.h"
#include "net/field_codec.h"
#include "net/protocol.h"
#include "seams/chat.h"
#include "testkit/furniture_rows.h"
#include "testkit/heard_sounds.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kBath;
using housing::testing::kBed;
using housing::testing::kFloorCover;
using housing::testing::kGate;
using housing::testing::kLinenCupboard;
using housing::testing::kPlainWall;
using housing::testing::kPlatform;
using housing::testing::kShelf;
using housing::testing::kTable;
using housing::testing::kVase;
using housing::testing::kWallCover;
using housing::testing::kWallEdge;
using testkit::FurnitureBytes;
using testkit::UtensilBodies;

// Joins the house to an item table from GridFixture and to the zone kinds; the other seams stay
// empty. Replies therefore change the grid and the manager, and texts for the screen end up in
// `notices`.
class Utensils : public ::testing::Test {
 public:
  // The display time is dropped, so these tests compare notice texts alone.
  void ShowText(const std::string& big5, int32_t) { notices.push_back(big5); }

 protected:
  Utensils() : house({[this] { return &f.items; }, {}, {}, [this] { return &kinds; }}) {
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    // The seam gives out this array's address, so a test can assign `kinds` later and the house
    // works on the new values, as the empty house list test does.
    kinds = {3, 1, 0, 0, 0, 6, 7};
    RegisterHousingMessages(connect, house);
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  TUtensilManage& m() { return house.Utensils; }
  TWY_FurnitureMng& grid() { return *house.Furniture(); }

  GridFixture f;
  std::array<uint8_t, 7> kinds{};
  THousing house;
  net::TFConnect connect;
  std::vector<std::string> notices;
  testkit::NoticeBoxes boxes{*this};
};

// Describes a piece at level 1 unless told otherwise; a piece stacked on another is given 2.
// Opaque is a marker value, so a test can tell whether bytes the client does not read are still
// carried into the record.
FurnitureBytes At(uint16_t item, int32_t x, int32_t y, int32_t z = 1) {
  FurnitureBytes b;
  b.ItemId = item;
  b.X = x;
  b.Y = y;
  b.Z = z;
  b.Opaque = 0xA5;
  return b;
}

TEST_F(Utensils, EmptyHouseListSetsOwnerAndDefaultZones) {
  ASSERT_TRUE(Receive(UtensilBodies::Added(3, At(kTable, 30, 40))));
  ASSERT_EQ(m().PlacedCount, 1);
  // Zeroed so that the kinds found after the reply can only have come from its defaults and not
  // from the fixture.
  kinds = {};
  ASSERT_TRUE(Receive(UtensilBodies::House(777, {})));
  EXPECT_EQ(m().HouseOwnerId, 777u);
  EXPECT_EQ(m().PlacedCount, 0);
  EXPECT_EQ(grid().Count, 0);
  EXPECT_EQ(kinds, (std::array<uint8_t, 7>{1, 1, 0, 0, 0, 6, 7}));
  // Zone 0 now has the rectangle of kind 1, where the fixture had given it kind 3: the grid's
  // rectangles have to follow the kinds the list put in place.
  EXPECT_EQ(grid().ZoneRect(0), FurnitureZoneRect(1));
  EXPECT_EQ(grid().ZoneRect(5), FurnitureZoneRect(6));
}

TEST_F(Utensils, HouseListPlacesStacksAndAttaches) {
  // This vase hangs on piece 1, the shelf, while the vase with id 2 stands on the same shelf at
  // level 2. The two ways of joining a piece to another are treated differently below.
  FurnitureBytes attached = At(kVase, 33, 40);
  attached.AttachedTo = 1;
  ASSERT_TRUE(Receive(UtensilBodies::House(
      9, {{1, At(kShelf, 30, 40)}, {2, At(kVase, 30, 40, 2)}, {5, attached}, {7, At(kBed, 35, 45)}})));
  // Attached pieces live in the grid but have no widget.
  EXPECT_EQ(grid().Record(5)->ItemId(), kVase);
  // Slot 0 stands for no widget, so of the four listed pieces three count as placed.
  EXPECT_EQ(m().IndexOfUtensil(5), 0);
  EXPECT_EQ(m().PlacedCount, 3);
  const TGdUtensil* vase = m().Utensil(m().IndexOfUtensil(2));
  const TGdUtensil* shelf = m().Utensil(m().IndexOfUtensil(1));
  // StackCount is no tally of the pieces in the pile: two pieces stand here, yet the upper one
  // holds 200.
  EXPECT_EQ(vase->StackCount, 200);
  EXPECT_EQ(shelf->StackCount, 1);
  // The record's unread bytes are carried as they came.
  EXPECT_EQ(grid().Record(7)->Bytes[40], 0xA5);
  // The map point of the piece is its projected cell.
  EXPECT_EQ((TPoint{m().Utensil(m().IndexOfUtensil(7))->WorldX, m().Utensil(m().IndexOfUtensil(7))->WorldY}),
            grid().CellToScreen({35, 45, 1}));
  // The ids run from 1 to 130. A lookup just outside that range, or below zero, answers 0 like an
  // unknown id and does not fault.
  for (int32_t id : {0, -1, 131}) EXPECT_EQ(m().IndexOfUtensil(id), 0);
}

TEST_F(Utensils, TheHundredThirtyFirstStoresNothing) {
  int32_t id = 0;
  // Sixteen shelves to a row: ids 1 to 128 fill rows 27 to 34, and 129 and 130 start row 35. The
  // cell (40, 45) used below stays free, so a refusal there cannot be blamed on a piece in the
  // way.
  for (int32_t y = 27; y <= 50 && id < 130; ++y)
    for (int32_t x = 29; x <= 44 && id < 130; ++x)
      ASSERT_NE(m().AddUtensil(GridFixture::Piece(kShelf, x, y), ++id, 0), 0);
  // 0 is the answer for a full manager, so slot 0 can never be handed out as a real place.
  ASSERT_EQ(m().FirstFreeSlot(), 0);
  ASSERT_TRUE(grid().RemoveFurniture(130));  // the grid has room, the manager none
  // Id 130 is free in the grid again, but its widget still takes up a slot. The refusal must leave
  // the record empty too, or the grid would hold a piece that has no widget.
  EXPECT_EQ(m().AddUtensil(GridFixture::Piece(kTable, 40, 45), 130, 0), 0);
  EXPECT_EQ(grid().Record(130)->ItemId(), 0);
  EXPECT_EQ(m().AddUtensil(GridFixture::Piece(kTable, 40, 45), 131, 0), 0);
}

TEST_F(Utensils, MovesKeepTheSlotAndTheContentCells) {
  ASSERT_TRUE(Receive(UtensilBodies::Added(4, At(kTable, 30, 40))));
  const int32_t slot = m().IndexOfUtensil(4);
  // Cell, price and sale flag live in the widget and not in the grid's record, so a move that
  // built the widget afresh would lose them.
  m().Utensils[static_cast<size_t>(slot)].Cells[3] = 9;
  m().Utensils[static_cast<size_t>(slot)].Price = 50;  // as a capsule machine on sale
  m().Utensils[static_cast<size_t>(slot)].OnSale = 1;
  ASSERT_TRUE(Receive(UtensilBodies::Moved(4, 33, 44, 1, 0)));
  EXPECT_EQ(m().IndexOfUtensil(4), slot);
  EXPECT_EQ(m().Utensil(slot)->Cells[3], 9);
  EXPECT_EQ(m().Utensil(slot)->Price, 50) << "a moved capsule machine keeps its sale";
  EXPECT_EQ(m().Utensil(slot)->OnSale, 1);
  EXPECT_EQ(grid().Record(4)->Cell(), (RecFurnitureCell{33, 44, 1}));
  EXPECT_EQ(grid().FurnitureAtPoint({30, 40, 1}, 0), 0);
  // The table covers more than its anchor: placed at (33, 44) it is also found at (34, 44).
  // Probing the neighbouring cell shows that the whole footprint went along.
  EXPECT_EQ(grid().FurnitureAtPoint({34, 44, 1}, 0), 4);
  // The move with contents empties cells 1..5 and keeps the piece shown.
  ASSERT_TRUE(Receive(UtensilBodies::MovedWithContents(4, 36, 46, 1, 0, 0)));
  // The slot is looked up again because nothing here requires this kind of move to keep it, unlike
  // the plain move above.
  EXPECT_EQ(m().Utensil(m().IndexOfUtensil(4))->Cells[3], 0);
  EXPECT_EQ(grid().Record(4)->Cell(), (RecFurnitureCell{36, 46, 1}));
  // Stored: the cells free, the widget gone, the record kept.
  ASSERT_TRUE(Receive(UtensilBodies::Stored(4, 1)));
  EXPECT_EQ(m().IndexOfUtensil(4), 0);
  EXPECT_EQ(grid().FurnitureAtPoint({36, 46, 1}, 0), 0);
  EXPECT_EQ(grid().Record(4)->Stored(), 1);
  // A stored piece has no widget left, yet its record remains, so the removal is still accepted
  // and the count of placed pieces stays at 0.
  ASSERT_TRUE(Receive(UtensilBodies::Removed(4)));
  EXPECT_EQ(m().PlacedCount, 0);
}

// A cupboard moved with its contents takes its records back into its cells,
// so its window shows them; a bed's cells stay empty while its records stay.
TEST_F(Utensils, AMovedCupboardLinksItsRecordsAgain) {
  ASSERT_TRUE(Receive(UtensilBodies::Added(6, At(kLinenCupboard, 30, 40))));
  ASSERT_TRUE(Receive(UtensilBodies::Added(7, At(kBed, 35, 45))));
  std::string block(50, '\0');
  // The item id is stored low byte first: 0x4D, 0x04 is 0x044D, or 1101. The third byte is the
  // count.
  block[0] = 0x4D, block[1] = 0x04, block[2] = 1;
  // Utensil 6, its cell 2, content record 3: the cell then holds the record's number, which is
  // what the next check reads.
  ASSERT_TRUE(Receive(net::BodyWriter(62, 41).U16(6).U8(2).U8(3).Bytes(block).Take()));
  ASSERT_EQ(m().Utensil(m().IndexOfUtensil(6))->Cells[2], 3);
  // The link between bed and partner is made by hand on both sides: the record names bed 7 and
  // cell 1, and the bed's cell 1 names record 1. After the move the record's side alone is left.
  m().BedPartners[1].UtensilId = 7, m().BedPartners[1].Cell = 1;
  m().Utensils[static_cast<size_t>(m().IndexOfUtensil(7))].Cells[1] = 1;
  ASSERT_TRUE(Receive(UtensilBodies::MovedWithContents(6, 36, 46, 1, 0, 0)));
  ASSERT_TRUE(Receive(UtensilBodies::MovedWithContents(7, 30, 44, 1, 0, 0)));
  EXPECT_EQ(m().Utensil(m().IndexOfUtensil(6))->Cells[2], 3);
  EXPECT_EQ(m().Utensil(m().IndexOfUtensil(7))->Cells[1], 0);
  EXPECT_EQ(m().BedPartners[1].UtensilId, 7);
}

// What each clearing empties, and what it leaves.
TEST_F(Utensils, EachClearingEmptiesItsOwnTables) {
  ASSERT_TRUE(Receive(UtensilBodies::Added(4, At(kTable, 30, 40))));
  TGdUtensil& table = m().Utensils[static_cast<size_t>(m().IndexOfUtensil(4))];
  // Run before each clearing so that all three start from filled tables. Cells 2 and 7 are chosen
  // to lie on either side of the range 1 to 5 that a clearing may empty.
  const auto fill = [&] {
    table.Cells[2] = 5, table.Cells[7] = 6;
    m().StallGoods()[5].ItemId = 1101, m().StallGoods()[5].UtensilId = 4, m().StallGoods()[5].MapX = 90;
    m().ExhibitGoods()[2].ItemId = 1102;
    m().VendingGoods()[3].ItemId = 1103;
    m().CapsuleSlots[9] = {4, 1, 1101, 3, 0};
    house.Jobs.GiveUpCount = 1;
  };
  // Before a new login: cells 1..5 and the stall and exhibit items only.
  fill();
  m().ClearContentLinks();
  EXPECT_EQ(table.Cells[2], 0);
  EXPECT_EQ(table.Cells[7], 6);
  EXPECT_EQ(m().StallGoods()[5].ItemId, 0u);
  // The stall entry loses its item but still names its utensil. ResetForGameEntry below goes
  // further and clears the utensil and map point as well.
  EXPECT_EQ(m().StallGoods()[5].UtensilId, 4);
  EXPECT_EQ(m().ExhibitGoods()[2].ItemId, 0u);
  EXPECT_EQ(m().VendingGoods()[3].ItemId, 1103u);
  // Entering the world: the stall and exhibit goods reset, the vending goods
  // and content records kept.
  fill();
  m().ResetForGameEntry(9);
  EXPECT_EQ(m().StallGoods()[5].ItemId, 0u);
  EXPECT_EQ(m().StallGoods()[5].UtensilId, 0);
  EXPECT_EQ(m().StallGoods()[5].MapX, 0);
  EXPECT_EQ(m().ExhibitGoods()[2].ItemId, 0u);
  EXPECT_EQ(m().VendingGoods()[3].ItemId, 1103u);
  EXPECT_EQ(m().CapsuleSlots[9].ItemId, 1101);
  // The house list: every goods table, the capsules and the give-up count.
  fill();
  // Even an empty list counts as a full replacement: content left over from the former house would
  // otherwise appear in the new one.
  ASSERT_TRUE(Receive(UtensilBodies::House(9, {})));
  EXPECT_EQ(m().StallGoods()[5].ItemId, 0u);
  EXPECT_EQ(m().VendingGoods()[3].ItemId, 0u);
  EXPECT_EQ(m().CapsuleSlots[9].ItemId, 0);
  EXPECT_EQ(m().CapsuleSlots[9].UtensilId, 0);
  EXPECT_EQ(house.Jobs.GiveUpCount, 0);
  // A display platform placed again shows no item of an earlier one.
  m().Exhibit().ItemId = 31001, m().Exhibit().ShownSlot = 2;
  // Exhibit() takes no id, so the item belongs to the house and not to one platform. Placing a
  // platform has to reset it, or the new one would show the old item.
  ASSERT_TRUE(Receive(UtensilBodies::Added(8, At(kPlatform, 33, 44))));
  EXPECT_EQ(m().Exhibit().ItemId, 0u);
  EXPECT_EQ(m().Exhibit().ShownSlot, 0);
}

// 62/52 takes over a placed piece's record only while no stored piece is
// listed; a free record only with the new-entry flag.
TEST_F(Utensils, SentToTheTentTakesOverRecordsByTheStoredList) {
  const auto sent = [](uint16_t id, uint16_t item, uint8_t entry) {
    return net::BodyWriter(62, 52).U16(id).U8(1).U16(item).U8(entry).Take();
  };
  ASSERT_TRUE(Receive(UtensilBodies::Added(4, At(kTable, 30, 40))));
  // Written straight into the grid, with no widget, so that one stored piece is listed while the
  // table with id 4 is still standing.
  grid().Records[5].SetItemId(kBed);
  grid().Records[5].SetStored(1);
  ASSERT_TRUE(Receive(sent(4, kShelf, 0)));
  EXPECT_EQ(grid().Record(4)->ItemId(), kTable) << "a stored piece is listed";
  ASSERT_TRUE(Receive(sent(9, kShelf, 0)));
  EXPECT_EQ(grid().Records[9].ItemId(), 0) << "a free record without the new-entry flag";
  // The new-entry flag is enough for a free record, even though record 5 is still listed as
  // stored.
  ASSERT_TRUE(Receive(sent(9, kShelf, 1)));
  EXPECT_EQ(grid().Records[9].ItemId(), kShelf);
  EXPECT_EQ(grid().Records[9].Stored(), 1);
  // Record 9 became a stored piece through the reply above, so both must be emptied. Either one
  // left in place would still block the takeover of record 4.
  grid().Records[5] = RecFurniture();
  grid().Records[9] = RecFurniture();
  ASSERT_TRUE(Receive(sent(4, kShelf, 0)));
  EXPECT_EQ(grid().Record(4)->ItemId(), kShelf) << "nothing stored: taken over";
  EXPECT_EQ(grid().Record(4)->Stored(), 1);
}

TEST_F(Utensils, AttachedPieceReplyAndHourglassUses) {
  ASSERT_TRUE(Receive(UtensilBodies::Added(1, At(kShelf, 30, 40))));
  // The reply's record has no position: only a grid-free piece is stored.
  ASSERT_TRUE(Receive(UtensilBodies::Attached(2, kVase, 1)));
  EXPECT_EQ(grid().Record(2)->ItemId(), 0);
  ASSERT_TRUE(Receive(UtensilBodies::Attached(2, kGate, 1)));
  EXPECT_EQ(grid().Record(2)->AttachedTo(), 1);
  // The link is held on both sides: the gate names its parent, and the shelf lists the gate as its
  // first child.
  EXPECT_EQ(grid().Record(1)->Child(1), 2);
  // Not an hourglass: the use counter stays.
  ASSERT_TRUE(Receive(UtensilBodies::HourglassUses(1, 7)));
  EXPECT_EQ(grid().Record(1)->UseCount(), 0);
}

// While the house owner bathes in a piece, the server's removal (62/2) and
// move (62/3) of it leave grid and slot as they are: the owner is told, a
// visitor is not. A bath in another piece refuses nothing.
TEST_F(Utensils, TheOwnersBathKeepsItsPieceFromRemovalAndMove) {
  constexpr int32_t kOwner = 1001, kVisitor = 1002;
  testkit::LocalPlayerMaker people;
  // Slot 2 is the second person, given the owner's id below. In the visitor cases it is this
  // person, not the local player, whose bath decides.
  people.Manager().EnsurePlayer(2);
  people.Manager().UpdateCount();
  struct Case {
    const char* what;
    bool visitor;
    bool inThisBath;  // else in another bath
    bool refused;
    const char* notice;
  };
  const Case cases[] = {
      {"the owner in this bath", false, true, true, "使用中，取消動作"},
      {"the owner in another bath", false, false, false, nullptr},
      {"a visitor, the owner in view in this bath", true, true, true, nullptr},
      {"a visitor, the owner in another bath", true, false, false, nullptr},
  };
  // Ids go 4, 6, 8, 10. The step of two leaves id + 1 unplaced, so it can stand for another bath,
  // and 30 + id puts each piece in a row of its own, clear of those that refused to leave.
  uint16_t id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    id += 2;
    people.Player().Id = c.visitor ? kVisitor : kOwner;
    people.Manager().SetPlayerId(2, kOwner);
    // The bather is whoever is the owner: the person in slot 2 when the local player is a visitor,
    // otherwise the local player.
    actors::THuman& bather = c.visitor ? *people.Manager().Player(2) : people.Player();
    bather.Bathing = 1;
    bather.BathUtensil = c.inThisBath ? id : uint16_t(id + 1);
    ASSERT_TRUE(Receive(UtensilBodies::Added(id, At(kBath, 30, 30 + id))));
    m().HouseOwnerId = kOwner;
    // The move goes first, so that an allowed removal afterwards does not hide it. A refused body
    // still counts as handled, and the notices are cleared in between because each of the two must
    // bring its own.
    for (const std::string& body : {UtensilBodies::Moved(id, 44, 30 + id, 1, 0), UtensilBodies::Removed(id)}) {
      notices.clear();
      ASSERT_TRUE(Receive(body));
      EXPECT_EQ(notices, c.notice ? std::vector<std::string>{base::Big5Text(c.notice)} : std::vector<std::string>{});
    }
    if (c.refused) {
      // Both must hold: the widget still exists, so the removal did nothing, and the cell is the
      // first one, so the move did nothing either.
      ASSERT_NE(m().IndexOfUtensil(id), 0);
      EXPECT_EQ(grid().Record(id)->Cell(), (RecFurnitureCell{30, 30 + id, 1}));
    } else {
      EXPECT_EQ(m().IndexOfUtensil(id), 0);
    }
    bather.LeaveBath();
  }
}

TEST_F(Utensils, BadIdsFaultBeforeAnyWrite) {
  ASSERT_TRUE(Receive(UtensilBodies::Added(4, At(kTable, 30, 40))));
  // The ids lie below and above the range 1 to 130. The last body names a proper parent, 4, but
  // its own id is 0, which is enough to refuse it.
  for (const std::string& body : {UtensilBodies::Moved(0, 33, 44, 1, 0), UtensilBodies::Moved(131, 33, 44, 1, 0),
                                  UtensilBodies::Stored(200, 1), UtensilBodies::Attached(0, kVase, 4)})
    EXPECT_FALSE(Receive(body));
  EXPECT_EQ(grid().Record(4)->Cell(), (RecFurnitureCell{30, 40, 1}));
  EXPECT_EQ(grid().Count, 1);
}

TEST_F(Utensils, EveryCutOfEveryBodyIsSafe) {
  const std::vector<std::string> bodies = {UtensilBodies::Added(4, At(kTable, 30, 40)),
                                           UtensilBodies::Moved(4, 33, 44, 1, 0),
                                           UtensilBodies::House(9, {{1, At(kShelf, 30, 40)}, {2, At(kBed, 35, 45)}}),
                                           UtensilBodies::Attached(2, kVase, 1),
                                           UtensilBodies::Covering(14, 39062, 2),
                                           UtensilBodies::Covering(15, 39064, 1),
                                           UtensilBodies::Stored(1, 1),
                                           UtensilBodies::MovedWithContents(1, 36, 46, 1, 0, 0),
                                           UtensilBodies::Notice(3),
                                           UtensilBodies::HourglassUses(1, 2),
                                           UtensilBodies::OpenState(1, 1),
                                           UtensilBodies::ZoneKind(3, 0),
                                           UtensilBodies::Warehouse({{4, kTable, 2, {}}, {0, kBed, 1, {}}}, 9),
                                           UtensilBodies::WarehouseAdded({0, kTable, 1, {}}, 1),
                                           UtensilBodies::WarehouseAdded({7, kTable, 1, {}}, 1),
                                           UtensilBodies::WarehouseTaken(12, 4, 1),
                                           UtensilBodies::WarehouseTaken(13, 4, 1),
                                           UtensilBodies::SentToTent(1, 1, kTable, 1),
                                           UtensilBodies::PlatformItem(5, 1, 1, kTable)};
  // Every prefix is sent, from one byte up to the whole body. As the whole comes last, its effect
  // stands when the next body's cuts arrive: the table is placed before the cuts of its move.
  // Results are ignored, since some shortened bodies are accepted, such as a covering without its
  // room.
  for (const std::string& body : bodies)
    for (size_t n = 1; n <= body.size(); ++n) Receive(body.substr(0, n));
  // There is no state to compare; the test passes by getting through all the cuts.
  SUCCEED();
}

TEST_F(Utensils, CoveringsByRoom) {
  ASSERT_TRUE(Receive(UtensilBodies::Covering(14, kFloorCover, 2)));
  // Room 9 is past the five places and falls back to index 0, so both index 0 and index 2 hold the
  // cover.
  ASSERT_TRUE(Receive(UtensilBodies::Covering(14, kFloorCover, 9)));
  EXPECT_EQ(m().FloorItems, (std::array<uint16_t, 5>{kFloorCover, 0, kFloorCover, 0, 0}));
  // A missing room byte counts as the main floor.
  ASSERT_TRUE(Receive(UtensilBodies::Covering(14, 0, 2).substr(0, 4)));
  EXPECT_EQ(m().FloorItems[0], 0);
  ASSERT_TRUE(Receive(UtensilBodies::Covering(15, kWallCover, 1)));
  ASSERT_TRUE(Receive(UtensilBodies::Covering(15, kPlainWall, 3)));
  EXPECT_EQ(m().WallItems, (std::array<uint16_t, 5>{0, kWallCover, 0, kPlainWall, 0}));
  // The edge follows the wall's item: a cover with an edge of its own brings it, a plain wall gets
  // the default edge, and taking the covering off, item 0, gives the pillar.
  EXPECT_EQ(m().WallEdgeItems[1], kWallEdge);
  EXPECT_EQ(m().WallEdgeItems[3], kDefaultEdgeItem);
  ASSERT_TRUE(Receive(UtensilBodies::Covering(15, 0, 3)));
  EXPECT_EQ(m().WallEdgeItems[3], kPillarItem);
  EXPECT_EQ(m().LeftWallPic, -1);
}

TEST_F(Utensils, NoticesAndRentLines) {
  // The chat lines by their speaker: 0 is the system's line.
  struct Lines final : seams::Chat {
    std::vector<std::pair<int32_t, std::string>> Added;
    void AddTalkLine(int32_t speaker, const std::string& text, int, int) override { Added.emplace_back(speaker, text); }
  } chat;
  base::ScopedService<seams::Chat> chatScope{chat};
  testkit::LocalPlayerMaker people;
  // This id tells the player's own chat line from the system's lines, whose speaker is 0.
  people.Player().Id = 1001;
  testkit::HeardSounds sounds{{"sound\\wav0152.wav"}};
  ASSERT_TRUE(Receive(net::BodyWriter(62, 56).U8(1).U16(kBed).Take()));
  EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{"sound\\wav0152.wav"})) << "the rent is heard";
  ASSERT_TRUE(Receive(net::BodyWriter(62, 56).U8(2).U16(kBed).Take()));
  // Reading Heard() also empties it, so this check sees just what the return brought and not the
  // sound of the rent.
  EXPECT_TRUE(sounds.Heard().empty()) << "a return is not";
  ASSERT_TRUE(Receive(net::BodyWriter(62, 56).U8(5).U8(1).U32(43200).Take()));
  // Three bodies make four lines, because the player's own line is added next to those of the
  // system.
  ASSERT_EQ(chat.Added.size(), 4u);
  EXPECT_EQ(chat.Added[0].first, 0) << "the rent";
  EXPECT_EQ(chat.Added[1], (std::pair<int32_t, std::string>{1001, base::Big5Text("傢俱已存放至帳棚提領區中")}));
  EXPECT_EQ(chat.Added[2].first, 0) << "the return";
  EXPECT_EQ(chat.Added[3].first, 0) << "the time left";
  ASSERT_TRUE(Receive(UtensilBodies::Notice(2)));
  ASSERT_TRUE(Receive(UtensilBodies::Notice(8)));
  ASSERT_TRUE(Receive(UtensilBodies::OpenState(1, 0)));
  ASSERT_TRUE(Receive(UtensilBodies::OpenState(0, 1)));
  // Four bodies leave two texts, one from the pair of notices and one from the pair of open
  // states: a body can be accepted without anything being shown.
  EXPECT_EQ(notices, (std::vector<std::string>{base::Big5Text("轉蛋機裡面沒有轉蛋了"),
                                               base::Big5Text("更新住宅狀態為#R#B開放參觀/#R/#B")}));
  EXPECT_EQ(m().HouseOpenState, 0);
  const std::string name = base::Big5Text("床");
  EXPECT_EQ(RentTimeLine(name, 43200), base::Big5Text("租用傢俱:床,剩餘使用時間0時0分"));
  // The argument counts minutes used out of 43200, which is 30 days. Here 1441 + 65 = 1506 are
  // left: 1440 make one day, and the other 66 are 1 hour and 6 minutes. With all 43200 used, as
  // above, the line reads zero throughout.
  EXPECT_EQ(RentTimeLine(name, 43200 - 1441 - 65), base::Big5Text("租用傢俱:床,剩餘使用時間1天1時6分"));
}

}  // namespace
}  // namespace housing
