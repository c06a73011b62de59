#include "housing/furniture/pillar_manage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "grid_fixture.h"
#include "housing/housing_seams.h"
#include "items/slots/drag_item.h"
#include "net/protocol.h"
#include "player/player.h"
#include "testkit/notice_boxes.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kPicture;
using housing::testing::kShelf;

class Pillars : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t) { notices.push_back(big5); }

 protected:
  Pillars()
      : house({[this] { return &f.items; },
               {},
               {},
               [this] { return &kinds; },
               [this] { return player; },
               [this] { return zone; },
               {},
               {}}) {
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    RegisterHousingMessages(connect, house);
    house.Pillars.Send = [this](const std::string& body) { sent.push_back(body); };
  }
  bool Receive(std::vector<uint8_t> bytes) { return connect.DispatchMsg(std::string(bytes.begin(), bytes.end())); }
  TPillarManage& m() { return house.Pillars; }
  bool At(int32_t zone, int32_t row, int32_t col) {
    const THomePillar* p = m().Pillar(zone, row, col);
    return p && p->ItemId != 0;
  }

  GridFixture f;
  std::array<uint8_t, 7> kinds{};
  TPoint player;
  uint8_t zone = 0;
  THousing house;
  net::TFConnect connect;
  std::vector<std::string> notices, sent;
  testkit::NoticeBoxes boxes{*this};
};

TEST_F(Pillars, CellNumbersBothWays) {
  EXPECT_EQ(TPillarManage::CellNumber(1, 1), 1);
  EXPECT_EQ(TPillarManage::CellNumber(18, 36), 648);
  EXPECT_EQ(TPillarManage::CellNumber(0, 5), 0);
  EXPECT_EQ(TPillarManage::CellNumber(19, 5), 0);
  EXPECT_EQ(TPillarManage::CellOfNumber(19), (TPoint{1, 2}));
  EXPECT_EQ(TPillarManage::CellOfNumber(648), (TPoint{18, 36}));
}

TEST_F(Pillars, HouseListAndChangesAddressTheZonesBytes) {
  // Zone 5, form 1, two bytes: cells 1 and 16; cell 1 (27, 15) lies outside
  // every room of zone 5, so the grid refuses it.
  ASSERT_TRUE(Receive({65, 11, 5, 1, 2, 0x01, 0x80}));
  EXPECT_FALSE(At(5, 1, 1));
  EXPECT_TRUE(At(5, 16, 1));
  EXPECT_EQ(house.Furniture()->FurnitureAtPoint({42, 15, 1}, 5), kPillarCode);
  EXPECT_EQ((*m().Bits(5, false))[2], 0x80);
  // Zone 1's index 1 is byte 53: cell 417 is (3, 24), house cell (29, 38).
  ASSERT_TRUE(Receive({65, 13, 1, 2, 1, 0x01}));
  EXPECT_TRUE(At(1, 3, 24));
  EXPECT_EQ((*m().Bits(1, false))[53], 0x01);
  // The same byte again changes nothing; a zero byte takes the pillar away.
  ASSERT_TRUE(Receive({65, 13, 1, 2, 1, 0x01}));
  EXPECT_TRUE(At(1, 3, 24));
  ASSERT_TRUE(Receive({65, 13, 1, 1, 0, 0}));  // form 1: bytes 53 and 54
  EXPECT_FALSE(At(1, 3, 24));
  // A list of one byte does nothing; zero records clear every pillar.
  ASSERT_TRUE(Receive({65, 11}));
  EXPECT_TRUE(At(5, 16, 1));
  ASSERT_TRUE(Receive({65, 11, 0, 0}));
  EXPECT_FALSE(At(5, 16, 1));
  EXPECT_EQ(house.Furniture()->FurnitureAtPoint({42, 15, 1}, 5), 0);
}

TEST_F(Pillars, AnIndexPastTheMapEndsTheMessageWhatCameBeforeStays) {
  // Zone 1 offset 52: a 33rd byte would be byte 85; bytes 53..84 are
  // written before it.
  std::vector<uint8_t> change{65, 13, 1, 1};
  change.insert(change.end(), 33, 0xFF);
  EXPECT_FALSE(Receive(change));
  EXPECT_EQ((*m().Bits(1, false))[53], 0xFF);
  EXPECT_EQ((*m().Bits(1, false))[84], 0xFF);
  EXPECT_TRUE(At(1, 3, 24));
  // In a list the pillars placed before the bad index stay: byte 1's bit 8
  // is cell 8.
  EXPECT_FALSE(Receive({65, 11, 5, 2, 2, 1, 0x80, 200, 0xFF}));
  EXPECT_TRUE(At(5, 8, 1));
}

TEST_F(Pillars, WallPiecesHoldTheirPillarAlsoThroughAListClear) {
  ASSERT_TRUE(m().PlacePillar(5, 20, 0));  // house cell (31, 34)
  RecFurniture picture = GridFixture::Piece(kPicture, 32, 34, 1, 0, 1);
  ASSERT_EQ(house.Furniture()->AddFurniture(0, picture, false), 0);
  EXPECT_FALSE(m().RemovePillar(5, 20, 0));
  EXPECT_EQ(notices, std::vector<std::string>{base::Big5Text("請先將柱子上的器具取下")});
  EXPECT_TRUE(At(0, 5, 20));
  // The same piece unturned does not hang on this side.
  RecFurniture plain = *house.Furniture()->Record(1);
  plain.SetTurned(0);
  house.Furniture()->Records[1] = plain;
  EXPECT_TRUE(m().RemovePillar(5, 20, 0));
  ASSERT_TRUE(m().PlacePillar(5, 20, 0));
  house.Furniture()->Records[1] = picture;
  // The list clears every pillar but the one the picture hangs on, which
  // says so; the bit-maps empty.
  ASSERT_TRUE(m().PlacePillar(9, 20, 0));
  ASSERT_TRUE(Receive({65, 11, 0, 0}));
  EXPECT_TRUE(At(0, 5, 20));
  EXPECT_FALSE(At(0, 9, 20));
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(*m().Bits(0, false), (std::array<uint8_t, 85>{}));
}

// A move takes the pillar away first: a refused target leaves it taken
// (the drop checks the target before it moves).
TEST_F(Pillars, AMoveToARefusedCellLeavesThePillarTaken) {
  ASSERT_TRUE(m().PlacePillar(5, 20, 0));
  ASSERT_TRUE(m().PlacePillar(6, 20, 0));
  EXPECT_FALSE(m().MovePillar(5, 20, 0, 5, 20));  // the same cell: nothing
  EXPECT_TRUE(At(0, 5, 20));
  EXPECT_FALSE(m().MovePillar(5, 20, 0, 6, 20));  // taken
  EXPECT_FALSE(At(0, 5, 20));
  EXPECT_EQ(house.Furniture()->FurnitureAtPoint({31, 34, 1}, 0), 0);
  EXPECT_TRUE(At(0, 6, 20));
  ASSERT_TRUE(m().PlacePillar(5, 20, 0));
  EXPECT_TRUE(m().MovePillar(5, 20, 0, 7, 20));
  EXPECT_FALSE(At(0, 5, 20));
  EXPECT_TRUE(At(0, 7, 20));
}

// Leaving the edit mode reports what changed: pairs below 43 bytes, the whole
// map from 43.
TEST_F(Pillars, LeavingTheEditModeSendsPairsOrTheWholeMap) {
  auto changeBytes = [&](int32_t count) {
    int32_t changed = 0;
    for (int32_t byte = 28; byte <= 81 && changed < count; ++byte)
      for (int32_t k = 1; k <= 8; ++k) {
        const TPoint cell = TPillarManage::CellOfNumber((byte - 1) * 8 + k);
        if (cell.X >= 3 && cell.Y >= 13 && m().PlacePillar(cell.X, cell.Y, 0)) {
          ++changed;
          break;
        }
      }
    return changed;
  };
  m().DecorationUtensil = 0x0203;
  m().SetEditMode(3);
  m().SetEditMode(0);
  EXPECT_TRUE(sent.empty()) << "nothing changed";
  m().SetEditMode(3);
  ASSERT_EQ(changeBytes(42), 42);
  m().SetEditMode(0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), (std::string{65, 11, 3, 2, 2}));
  EXPECT_EQ(sent[0].size(), 5u + 2 * 42);
  EXPECT_EQ(m().EditMode, 0);
  m().SetEditMode(1);
  ASSERT_EQ(changeBytes(43), 43);
  m().SetEditMode(0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].substr(0, 5), (std::string{65, 11, 3, 2, 1}));
  EXPECT_EQ(sent[1].size(), 5u + 84);
}

// In the cabin the way from the player's room to room 1 stays open: room 3
// needs line 26 open, room 1 nothing.
TEST_F(Pillars, LeavingTheEditModeKeepsAPassage) {
  zone = 5;
  for (int32_t row = 5; row <= 16; ++row) ASSERT_TRUE(m().PlacePillar(row, 12, 5));  // line y = 26
  auto standIn = [&](int32_t x, int32_t y) {
    const TPoint p = house.Furniture()->CellToScreen({x, y, 1});
    player = {p.X, p.Y + 15};
  };
  standIn(35, 20);  // room 3 (kind 6)
  m().SetEditMode(3);
  ASSERT_TRUE(m().PlacePillar(8, 30, 5));
  m().SetEditMode(0);
  EXPECT_EQ(m().EditMode, 3);
  EXPECT_EQ(notices, std::vector<std::string>{base::Big5Text("請保留可行走的通道")});
  EXPECT_TRUE(sent.empty());
  standIn(35, 45);  // room 1 (kind 4)
  m().SetEditMode(0);
  EXPECT_EQ(m().EditMode, 0);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Pillars, SeeThroughSpreadsAlongTheWall) {
  for (int32_t row = 5; row <= 8; ++row) ASSERT_TRUE(m().PlacePillar(row, 20, 0));
  ASSERT_TRUE(m().PlacePillar(12, 20, 0));  // not connected
  m().SpreadPillarSeeThrough(0, 5, 20);
  EXPECT_EQ(m().Pillar(0, 5, 20)->SeeThrough, 1) << "reached back from its neighbour";
  for (int32_t row = 6; row <= 8; ++row) EXPECT_EQ(m().Pillar(0, row, 20)->SeeThrough, 1);
  EXPECT_EQ(m().Pillar(0, 12, 20)->SeeThrough, 0);
}

// Add mode: a left release on a free cell places a pillar and turns to move
// mode, on a pillar it changes nothing. A dropped pillar moves to the free
// cell under its middle and stays where it stood when that cell is taken.
TEST_F(Pillars, EditingByPointer) {
  TWY_FurnitureMng& grid = *house.Furniture();
  auto point = [&](int32_t row, int32_t col) { return grid.CellToScreen({row + 26, col + 14, 1}); };
  ASSERT_TRUE(m().PlacePillar(5, 20, 0));
  m().SetEditMode(1);
  m().WorldLeftUp(point(5, 20).X, point(5, 20).Y);
  EXPECT_EQ(m().EditMode, 1) << "a release on a pillar";
  m().WorldLeftUp(point(6, 20).X, point(6, 20).Y);
  EXPECT_TRUE(At(0, 6, 20));
  EXPECT_EQ(m().EditMode, 3);
  ASSERT_NE(house.Utensils.AddUtensil(GridFixture::Piece(kShelf, 34, 34), 2, 0), 0);  // pillar cell (8, 20)
  struct Case {
    const char* what;
    TPoint to;  // (Row, Col)
    bool moves;
  } const cases[] = {
      {"onto another pillar", {6, 20}, false},
      {"onto furniture", {8, 20}, false},
      {"outside the room", {1, 1}, false},
      {"onto a free cell", {7, 21}, true},
  };
  items::TQo_DragItem drag{nullptr};
  for (const Case& c : cases) {
    drag.Source = &m().Widget;
    drag.Tag = TPillarManage::CellNumber(5, 20);
    drag.ItemId = kPillarItem;
    drag.W = 20, drag.H = 40;
    const TPoint at = point(c.to.X, c.to.Y);
    drag.X = at.X - 10, drag.Y = at.Y - 20;
    m().PillarClicked(drag, nullptr);
    EXPECT_EQ(drag.Source, nullptr) << c.what;
    EXPECT_EQ(At(0, 5, 20), !c.moves) << c.what;
    EXPECT_EQ(At(0, c.to.X, c.to.Y), c.moves || (c.to == TPoint{6, 20})) << c.what;
  }
}

// In an edit mode the cell under the pointer follows it, except while the
// player fights.
TEST_F(Pillars, ThePointerIsTrackedOnlyOutOfAFight) {
  widgets::TQo_HInputDevice device;
  player::TPlayer me{0};
  THousing room({.Items = [this] { return &f.items; },
                 .Device = [&device] { return &device; },
                 .ZoneKinds = [this] { return &kinds; },
                 .PlayerPoint = [this] { return player; },
                 .PlayerZone = [] { return uint8_t{0}; },
                 .Player = [&me] { return &me; },
                 .Scene = [] { return uint16_t{63501}; }});
  room.RenewFurnitureGrid({60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
  TPillarManage& pillars = room.Pillars;
  pillars.SetEditMode(1);
  const TPoint view = room.ViewOrigin();
  const TPoint at = room.Furniture()->CellToScreen({33, 40, 1});
  device.MouseX = at.X - view.X;
  device.MouseY = at.Y - view.Y + 15;
  for (const uint8_t fight : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int{fight});
    me.FightState = fight;
    pillars.HoverCell = {};
    pillars.TrackMouse();
    EXPECT_EQ(pillars.HoverCell != (std::array<int32_t, 3>{}), fight == 0);
  }
}

}  // namespace
}  // namespace housing
