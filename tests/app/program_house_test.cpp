// The demo role's house in the running program: a walk through the first
// scene's house door enters scene 63501, the server lists the furniture and
// the room shows it on its floor; walking inside follows the furniture grid.
#include <gtest/gtest.h>

#include <string>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/service.h"
#include "demo/demo_house.h"
#include "demo/demo_house_goods.h"
#include "housing/furniture/retain_fur_form.h"
#include "housing/housing_owner.h"
#include "hud/info_boxes/pop_info_form.h"
#include "hud/main_screen/button_bars.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "items/slots/equip_image.h"
#include "items/windows/item_grid_form.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_house_goods.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "platform/devices/input.h"
#include "player/base_player.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "testkit/scene_doors.h"
#include "widgets/boxes/talk_msg_form.h"
#include "world/map_object.h"

namespace {

class ProgramHouse : public app_tests::ProgramFixture {
 protected:
  // Into the house by its door; false when the role did not arrive.
  bool WalkIn() {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    if (HasFatalFailure() || !TransitionOver()) return false;
    player::TPlayer& me = Me();
    const TPoint near{mkdata::kHouseDoorAt.X, mkdata::kHouseDoorAt.Y + 80};
    form_->World().CenterView(near.X, near.Y);
    me.SetPosition(near.X, near.Y);
    Frames(1);
    WalkTo(mkdata::kHouseDoorAt);
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return me.SceneNo == mkdata::kHouseSceneId && house && house->Utensils.PlacedCount >= 8 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600);
  }
  void WalkTo(TPoint at) {
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(at.X - map.ViewX, at.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
  }
};

TEST_F(ProgramHouse, TheDoorLeadsIntoTheFurnishedHouse) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  const player::TPlayer& me = Me();
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), mkdata::kHouseArrival);
  EXPECT_EQ(house.Utensils.HouseOwnerId, player::LocalPlayerId());
  // Nine records, the stall, the stored lamp, the piggy bank, the recycling
  // machine, the five pieces with windows, the three exhibit pieces, the
  // vending machine, the ice box, the car case, the piano, the music centre,
  // the maid and the fish tank: the lamp on the seat is attached and has no
  // widget.
  EXPECT_EQ(house.Furniture()->Count, 28);
  EXPECT_EQ(house.Utensils.IndexOfUtensil(8), 0);
  EXPECT_EQ(house.Utensils.Utensil(house.Utensils.IndexOfUtensil(2))->StackCount, 200) << "the vase on the cart";
  EXPECT_EQ(house.Utensils.FloorItems[0], mkdata::kHouseFloor);
  EXPECT_EQ(house.Utensils.WallItems[0], mkdata::kHouseWall);
  // The room of zone kind 1 fills the map; its back row is a wall of pillars.
  EXPECT_EQ(form_->World().Map()->Backgrounds[1].Picture, 10005);
  EXPECT_EQ(house.Furniture()->ZoneRect(0), housing::FurnitureZoneRect(1));
  for (int32_t x = 29; x <= 44; ++x)
    EXPECT_EQ(house.Furniture()->FurnitureAtPoint({x, 38, 1}, 0), housing::kPillarCode) << x;
  // The view on the role, the pointer on the seat: it lights up and shows its name.
  form_->World().CenterView(me.MapX, me.MapY);
  const housing::TGdUtensil& seat = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(4));
  const world::TMap& map = *form_->World().Map();
  form_->InputDevice().SetMousePos(seat.WorldX - map.ViewX, seat.WorldY - map.ViewY + 10);
  Frames(2);
  EXPECT_TRUE(seat.Hovered);
  EXPECT_FALSE(house.Utensils.Utensil(house.Utensils.IndexOfUtensil(6))->Hovered);
  EXPECT_EQ(FrameAgainstGolden("house_room"), "");
}

TEST_F(ProgramHouse, AFloorClickWalksOnTheFurnitureGrid) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::TWY_FurnitureMng& grid = *housing::Housing()->Furniture();
  player::TPlayer& me = Me();
  // From (36, 48) to (36, 40): straight up the free column.
  const TPoint target = grid.CellToScreen({36, 40, 1});
  WalkTo({target.X, target.Y + 15});
  ASSERT_GT(me.PathLen, 0);
  EXPECT_EQ(me.Path[static_cast<size_t>(me.PathLen)], (TPoint{target.X, target.Y + 15}));
  ASSERT_TRUE(RunUntil([&] { return me.MapX == target.X && me.MapY == target.Y + 15; }, 400));
  const housing::RecFurnitureCell at = grid.ScreenToCell({me.MapX, me.MapY});
  EXPECT_EQ(at, (housing::RecFurnitureCell{36, 40, 1}));
}

// The owner drags the bed one cell on: the move goes to the server as
// [62, 3, id, x, y, layer, turned], and its answer moves the bed.
TEST_F(ProgramHouse, TheOwnerDragsTheBedToAnotherCell) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  player::TPlayer& me = Me();
  form_->World().CenterView(me.MapX, me.MapY);
  const housing::TGdUtensil& bed = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(7));
  const world::TMap& map = *form_->World().Map();
  platform::InputEvent e;
  e.X = bed.WorldX - map.ViewX;
  e.Y = bed.WorldY - map.ViewY + 15;
  Push(e, {platform::InputKind::MouseMove});
  ASSERT_TRUE(bed.Hovered);
  Push(e, {platform::InputKind::MouseDown});
  e.X += 60;  // the foot's cell moves one column on and one row back
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgUtensil, 3).empty(); }, 50));
  auto le32 = [](int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
  };
  const std::string move = std::string{62, 3, 7, 0} + le32(41) + le32(46) + le32(1) + "\x01";
  EXPECT_EQ(SentBodies(net::MsgUtensil, 3)[0], move);
  ASSERT_TRUE(RunUntil(
      [&] {
        return house.Furniture()->Record(7)->Cell() == housing::RecFurnitureCell{41, 46, 1};
      },
      50));
  EXPECT_EQ(house.Furniture()->FurnitureAtPoint({40, 48, 1}, 0), 0);
  EXPECT_EQ(house.Furniture()->FurnitureAtPoint({41, 47, 1}, 0), 7);
  // A press and release on the same point uses the piece: the bed has no use.
  const std::size_t sent = SentBodies(net::MsgUtensil, 3).size();
  Frames(1);
  e.X = bed.WorldX - map.ViewX;
  e.Y = bed.WorldY - map.ViewY + 15;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  EXPECT_EQ(SentBodies(net::MsgUtensil, 3).size(), sent);
}

// The owner's click on the wall lamp uses it ([62, 14, id]); his right click
// on it selects it for the put-away question, sending nothing.
TEST_F(ProgramHouse, TheOwnerClicksAndRightClicksThePieces) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  player::TPlayer& me = Me();
  const int32_t slot = house.Utensils.IndexOfUtensil(3);
  const housing::TGdUtensil& lamp = *house.Utensils.Utensil(slot);
  // The role stands on the floor two rows in front of the lamp.
  const TPoint stand = house.Furniture()->CellToScreen({34, 41, 1});
  me.SetPosition(stand.X, stand.Y + 15);
  form_->World().CenterView(me.MapX, me.MapY);
  Frames(1);
  const world::TMap& map = *form_->World().Map();
  platform::InputEvent e;
  e.X = lamp.WorldX - map.ViewX;
  e.Y = lamp.WorldY - map.ViewY + 10;
  Push(e, {platform::InputKind::MouseMove});
  ASSERT_TRUE(lamp.Hovered);
  Push(e, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgUtensil, 14).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgUtensil, 14)[0], (std::string{62, 14, 3, 0}));
  const std::size_t sent = SentBodies(net::MsgUtensil, 14).size();
  e.Button = platform::MouseButton::Right;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  EXPECT_EQ(house.Utensils.SelectedSlot, slot);
  EXPECT_EQ(SentBodies(net::MsgUtensil, 14).size(), sent);
}

// The owner drags the lamp that hangs on the back pillars over the wall on
// the room's left edge: the wall line under the pointer is found and its
// tiles light up; the lamp would hang there at its level with the mirrored
// picture.
TEST_F(ProgramHouse, AWallLampHeldOverTheWallLightsIt) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  housing::TWY_FurnitureMng& grid = *house.Furniture();
  player::TPlayer& me = Me();
  const TPoint stand = grid.CellToScreen({34, 41, 1});
  me.SetPosition(stand.X, stand.Y + 15);
  form_->World().CenterView(me.MapX, me.MapY);
  Frames(1);
  const housing::TGdUtensil& lamp = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(3));
  const world::TMap& map = *form_->World().Map();
  // A point on the face of the wall tile at cell (29, 45) above the pointer,
  // so the cursor does not cover it (the next tile covers its left half).
  const TPoint wall = grid.CellToScreen({29, 45, 1});
  platform::InputEvent over;
  over.X = wall.X - map.ViewX;
  over.Y = wall.Y - map.ViewY - 20;
  ASSERT_TRUE(over.X > 10 && over.X < 800 && over.Y > 10 && over.Y < 600) << over.X << "," << over.Y;
  const TPoint probe{over.X + 4, over.Y - 8};
  auto pixel = [&] {
    const auto& screen = backend_.Headless();
    return screen.Frame()[static_cast<size_t>(probe.Y * screen.Width() + probe.X)];
  };
  Push(over, {platform::InputKind::MouseMove});
  Frames(1);
  const uint16_t unlit = pixel();
  platform::InputEvent e;
  e.X = lamp.WorldX - map.ViewX;
  e.Y = lamp.WorldY - map.ViewY + 10;
  Push(e, {platform::InputKind::MouseMove});
  ASSERT_TRUE(lamp.Hovered);
  Push(e, {platform::InputKind::MouseDown});
  Push(over, {platform::InputKind::MouseMove});
  Frames(2);
  const items::TQo_DragItem& drag = *items::DragItem();
  EXPECT_EQ(drag.IsWallItem, 1);
  EXPECT_EQ(drag.WallPillarX, 2) << "the wall line left of the zone";
  EXPECT_EQ(drag.WallPillarY, 31) << "the tile at (29, 45)";
  EXPECT_EQ(drag.WallFace, 1);
  EXPECT_EQ(drag.TargetCell, (items::RecFurnitureCell{29, drag.WallPillarY + 14, 4}));
  const uint16_t lit = pixel();
  EXPECT_NE(lit, unlit);
  // The light is added: no channel darker.
  EXPECT_GE(lit >> 11, unlit >> 11);
  EXPECT_GE((lit >> 5) & 63, (unlit >> 5) & 63);
  EXPECT_GE(lit & 31, unlit & 31);
  const std::size_t moves = SentBodies(net::MsgUtensil, 3).size();
  Push(over, {platform::InputKind::MouseUp});
  Frames(1);
  EXPECT_EQ(drag.IsWallItem, 0) << "the drag is over";
  EXPECT_EQ((TPoint{drag.WallPillarX, drag.WallPillarY}), (TPoint{0, 0})) << "no wall target kept";
  // Let go there, the lamp asks to hang on that wall line with the
  // mirrored picture: the drag's face, not the face it had.
  EXPECT_EQ(SentBodies(net::MsgUtensil, 3).size(), moves + 1);
  EXPECT_EQ(house.Utensils.PendingId1, 3);
  EXPECT_EQ(house.Utensils.PendingRecord.Cell(), (housing::RecFurnitureCell{29, 45, 4}));
  EXPECT_EQ(house.Utensils.PendingRecord.Turned(), 1);
}

// The owner drags his stall over the floor: the piece stands in the room's
// depth order at the cell under the pointer, its ghost left at its place.
TEST_F(ProgramHouse, ADraggedPieceStandsAtTheCellUnderThePointer) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  housing::TWY_FurnitureMng& grid = *house.Furniture();
  form_->World().CenterView(Me().MapX, Me().MapY);
  Frames(1);
  const housing::TGdUtensil& stall = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(testkit::kDemoStallUtensil));
  const world::TMap& map = *form_->World().Map();
  platform::InputEvent e;
  e.X = stall.WorldX - map.ViewX;
  e.Y = stall.WorldY - map.ViewY + 10;
  Push(e, {platform::InputKind::MouseMove});
  ASSERT_TRUE(stall.Hovered);
  Push(e, {platform::InputKind::MouseDown});
  const TPoint to = grid.CellToScreen({33, 45, 1});
  platform::InputEvent over;
  over.X = to.X - map.ViewX;
  over.Y = to.Y - map.ViewY;
  Push(over, {platform::InputKind::MouseMove});
  Frames(2);
  const items::TQo_DragItem& drag = *items::DragItem();
  ASSERT_TRUE(drag.Visible);
  EXPECT_EQ(drag.TargetCell.Layer, 1);
  EXPECT_EQ(FrameAgainstGolden("house_dragged_stall"), "");
}

// In move mode (which the decoration window opens) the owner drags the
// last pillar of the back wall onto the floor; a right click on the floor
// leaves the mode and reports the two changed bit-map bytes in pairs.
TEST_F(ProgramHouse, TheOwnerMovesAPillarOfTheBackWall) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  housing::TWY_FurnitureMng& grid = *house.Furniture();
  form_->World().CenterView(Me().MapX, Me().MapY);
  house.Pillars.SetEditMode(3);
  const world::TMap& map = *form_->World().Map();
  auto pointAt = [&](int32_t x, int32_t y) {
    const TPoint at = grid.CellToScreen({x, y, 1});
    platform::InputEvent e;
    e.X = at.X - map.ViewX;
    e.Y = at.Y - map.ViewY + 10;
    return e;
  };
  platform::InputEvent e = pointAt(44, 38);
  Push(e, {platform::InputKind::MouseMove});
  ASSERT_TRUE(house.Pillars.PillarHovered);
  Push(e, {platform::InputKind::MouseDown});
  e = pointAt(42, 44);
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseUp});
  EXPECT_EQ(grid.FurnitureAtPoint({44, 38, 1}, 0), 0);
  EXPECT_EQ(grid.FurnitureAtPoint({42, 44, 1}, 0), housing::kPillarCode);
  EXPECT_TRUE(SentBodies(net::MsgCamp, 11).empty()) << "nothing is reported while editing";
  e = pointAt(38, 46);
  e.Button = platform::MouseButton::Right;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
  EXPECT_EQ(house.Pillars.EditMode, 0);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgCamp, 11).empty(); }, 50));
  ASSERT_EQ(SentBodies(net::MsgCamp, 11).size(), 1u);
  EXPECT_EQ(SentBodies(net::MsgCamp, 11)[0].substr(0, 5), (std::string{65, 11, 0, 0, 2}));
  EXPECT_EQ(SentBodies(net::MsgCamp, 11)[0].size(), 9u);
}

// The stall shows its two goods and the platform the coat; the pointer on
// the potions lights them, not the stall, and labels them with the count and
// the unit price. The furniture window lists the stored lamp.
TEST_F(ProgramHouse, TheStallShowsItsGoodsAndTheStoredLampIsListed) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  housing::TUtensilManage& m = house.Utensils;
  ASSERT_TRUE(RunUntil([&] { return m.StallGoods()[testkit::kDemoPotionGood].ItemId != 0; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(m.StallGoods()[testkit::kDemoCoatGood].ItemId, mkdata::kDemoCoatId);
  const housing::TGdUtensil& stall = *m.Utensil(m.IndexOfUtensil(testkit::kDemoStallUtensil));
  EXPECT_EQ(stall.Cells[1], testkit::kDemoCoatGood);
  EXPECT_EQ(stall.Cells[2], testkit::kDemoPotionGood);
  // The role's own potions on his stall are marked in his bag while on sale.
  items::TWy_ItemGridForm* role = items::RoleGridWindow();
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->Slot(testkit::kDemoPotionSlot).UtensilStallMark, 1);
  ASSERT_TRUE(RunUntil([&] { return m.Exhibit().ItemId != 0; }, 100));
  EXPECT_EQ(m.Exhibit().ItemId, mkdata::kDemoCoatId) << "the coat on the display platform";
  const player::TPlayer& me = Me();
  form_->World().CenterView(me.MapX, me.MapY);
  const housing::TStallInFurItem& potions = m.StallGoods()[testkit::kDemoPotionGood];
  const world::TMap& map = *form_->World().Map();
  form_->InputDevice().SetMousePos(potions.MapX - map.ViewX, potions.MapY - map.ViewY + 15);
  Frames(2);
  EXPECT_EQ(potions.MouseOver, 1);
  EXPECT_EQ(m.StallGoods()[testkit::kDemoCoatGood].MouseOver, 0);
  EXPECT_FALSE(stall.Hovered) << "a good is met before its stall";
  // The label pass hands the goods to the item box (the window manager's
  // choice after the windows hides it again, as for anything not a slot).
  const hud::TQo_PopInfoForm* box = hud::PopInfoForm();
  ASSERT_NE(box, nullptr);
  m.DrawGoodsLabels();
  EXPECT_TRUE(box->Visible);
  ASSERT_FALSE(box->Lines.empty());
  EXPECT_EQ(box->Lines.front(), "[ " + form_->Tables().Item.NameOf(mkdata::kDemoPotionId) + " ]");
  EXPECT_EQ(FrameAgainstGolden("house_goods"), "");

  base::Service<seams::MainForm>().ShowWindow("TWy_RetainFurForm");
  Frames(1);
  const housing::TWy_RetainFurForm* stored = housing::RetainFurForm();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->Visible);
  EXPECT_EQ(stored->StoredSlots[0], testkit::kDemoStoredUtensil);
  EXPECT_EQ(stored->List->Count(), 1);
}

// The lamp the house lists as stored brings the main bar's furniture button;
// the button opens the stored furniture, and the lamp dragged from there onto
// the floor stands there, out of store: the list and the button go.
TEST_F(ProgramHouse, TheStoredLampIsDraggedFromTheFurnitureWindowOntoTheFloor) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->FurnitureButton->Visible) << "a piece is stored";
  // Its lower edge, below the timed-effect icons that may stand over it.
  const TRect button = bar->FurnitureButton->GetScreenRect();
  ClickAt((button.Left + button.Right) / 2, button.Bottom - 2);
  const housing::TWy_RetainFurForm* stored = housing::RetainFurForm();
  ASSERT_NE(stored, nullptr);
  ASSERT_TRUE(stored->Visible);
  ASSERT_EQ(stored->List->Count(), 1);

  form_->World().CenterView(Me().MapX, Me().MapY);
  Frames(1);
  const world::TMap& map = *form_->World().Map();
  const TRect list = stored->List->GetScreenRect();
  const TPoint floor = house.Furniture()->CellToScreen({40, 44, 1});
  platform::InputEvent e;
  e.X = list.Left + 60;
  e.Y = list.Top + 16;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
  e.X = floor.X - map.ViewX;
  e.Y = floor.Y - map.ViewY;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseMove, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return house.Utensils.IndexOfUtensil(testkit::kDemoStoredUtensil) != 0; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(house.Furniture()->Record(testkit::kDemoStoredUtensil)->Stored(), 0);
  EXPECT_EQ(house.Furniture()->FurnitureAtPoint({40, 44, 1}, 0), testkit::kDemoStoredUtensil);
  Frames(1);
  EXPECT_EQ(stored->List->Count(), 0);
  EXPECT_FALSE(bar->FurnitureButton->Visible) << "nothing stored is left";
}

// The right click's question answers with pictures that say what they do:
// the bed, which turns, rotates on OK and is put away on Close; the piggy
// bank, which does not, is put away on OK. Cancel keeps its own picture.
TEST_F(ProgramHouse, ThePutAwayQuestionsButtonsShowTheirOwnPictures) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  media::TQo_CachePicDB& pictures = form_->Pictures();
  const int32_t rotate = pictures.GetPicIndex("btn_Rotate_1"), gather = pictures.GetPicIndex("btn_Gather_1");
  ASSERT_GE(rotate, 0);
  ASSERT_GE(gather, 0);
  const struct {
    uint16_t Utensil;
    int32_t Ok, Close;
    const char* Sent;
  } cases[] = {{7, rotate, gather, "turned"}, {testkit::kDemoPiggyUtensil, gather, -1, "put away"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sent);
    const housing::TGdUtensil& u = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(c.Utensil));
    const TPoint stand{u.WorldX, u.WorldY + 60};
    form_->World().CenterView(stand.X, stand.Y);
    Me().SetPosition(stand.X, stand.Y);
    Frames(2);
    AwaitNoticeClosed();
    const world::TMap& map = *form_->World().Map();
    platform::InputEvent e;
    e.X = u.WorldX - map.ViewX;
    e.Y = u.WorldY - map.ViewY + 10;
    e.Button = platform::MouseButton::Right;
    Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    EXPECT_EQ(box->OkButton->PicIndex, c.Ok);
    EXPECT_EQ(box->CloseButton->Visible != 0, c.Close >= 0);
    if (c.Close >= 0) EXPECT_EQ(box->CloseButton->PicIndex, c.Close);
    EXPECT_NE(box->CancelButton->PicIndex, rotate);
    EXPECT_NE(box->CancelButton->PicIndex, gather);
    const std::size_t turns = SentBodies(net::MsgUtensil, 3).size(), gathers = SentBodies(net::MsgUtensil, 2).size();
    Click(*box->OkButton);
    ASSERT_TRUE(RunUntil(
        [&] {
          return SentBodies(net::MsgUtensil, c.Close >= 0 ? 3 : 2).size() == (c.Close >= 0 ? turns : gathers) + 1;
        },
        100));
    Frames(10);
  }
  // The next question of the box shows its plain answers again.
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
  box->Ask(
      "?", 0, [] {}, [] {}, 0);
  EXPECT_NE(box->OkButton->PicIndex, rotate);
  EXPECT_NE(box->OkButton->PicIndex, gather);
  box->Hide();
}

}  // namespace
