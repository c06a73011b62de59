// The inn, the night's rest, the blackboard and the special floor in the
// running program over the loopback demo: the first scene's keepers answer
// with the lodging window and the price; the house's blackboard takes a
// message; the stairs lead to the special floor, whose item is picked up;
// the vending machine shows its rows, the ice box its food, the car case
// opens on the server's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "crafting/making/making_form.h"
#include "crafting/making/npc_make_form.h"
#include "demo/demo_house.h"
#include "demo/demo_house_goods.h"
#include "demo/demo_inn.h"
#include "demo/login_scripts.h"
#include "events/event_manage.h"
#include "house_fixture.h"
#include "housing/housing_owner.h"
#include "housing/inns/inn_forms.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/stalls/sale_forms.h"
#include "housing/stalls/stall_goods.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/home_windows.h"
#include "housing/utensils/special_floor.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "items/windows/bank_item_form.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_house_goods.h"
#include "mkdata/sample_inn.h"
#include "mkdata/sample_tables.h"
#include "navigation/navigation_seams.h"
#include "navigation/waymark_form.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/inn_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "player/player.h"
#include "testkit/scene_doors.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/lists/img_list_item.h"
#include "world/map_object.h"

namespace {

class ProgramHouseServices : public app_tests::HouseFixture {
 protected:
  // Into the world with the scene doors, its transition over.
  void EnterWithDoors() {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
  }
  void WalkTo(TPoint at) {
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(at.X - map.ViewX, at.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
  }
  // The keeper of the event NPC index: clicked from where he stands.
  void ClickKeeper(uint16_t index) {
    const actors::THuman* keeper = actors::HumManage()->EventNpc(index);
    ASSERT_NE(keeper, nullptr) << index;
    StandBelow({keeper->MapX, keeper->MapY});
    ClickAt(keeper->ScreenX, keeper->ScreenY - 20);
  }
  // The mean brightness of the scene around the role, away from the bars
  // and the windows.
  double SceneBrightness() {
    const auto& screen = backend_.Headless();
    double sum = 0;
    int32_t n = 0;
    for (int32_t y = 260; y < 460; ++y)
      for (int32_t x = 150; x < 350; ++x, ++n) {
        const uint16_t p = screen.Frame()[static_cast<size_t>(y * screen.Width() + x)];
        sum += ((p >> 11) & 31) * 2 + ((p >> 5) & 63) + (p & 31) * 2;
      }
    return sum / n;
  }
  // Into the world with the role's two partners, then the inn keeper: his
  // window open.
  void OpenTheInn(housing::TWy_InnForm*& inn) {
    EnterWithDoors();
    ASSERT_FALSE(HasFatalFailure());
    // The world entry lists the role's two partners after the second player's walk.
    ASSERT_TRUE(RunUntil([&] { return Me().PartnerCount == 2; }, 600)) << server_->TranscriptHex();
    ClickKeeper(mkdata::kInnKeeperIndex);
    inn = housing::InnForm();
    ASSERT_NE(inn, nullptr);
    ASSERT_TRUE(RunUntil([&] { return inn->Visible != 0; }, 200)) << server_->TranscriptHex();
  }
  // Through the first scene's second house door: the neighbour's house with
  // his stall's potions listed.
  bool IntoNeighboursHouse() {
    StandBelow(mkdata::kNeighbourDoorAt);
    WalkTo(mkdata::kNeighbourDoorAt);
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return Me().SceneNo == mkdata::kNeighbourHouseSceneId && house &&
                 house->Utensils.StallGoods()[testkit::kNeighbourPotionGood].ItemId != 0 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600);
  }
  // The stall's potions clicked, the count typed and bought.
  void BuyNeighbourPotions(const char* count) {
    housing::TStallInFurItem& good = housing::Housing()->Utensils.StallGoods()[testkit::kNeighbourPotionGood];
    StandBelow({good.MapX, good.MapY});
    const TPoint at = good.GetScreenPos();
    ClickAt(at.X + 16, at.Y + 16);
    housing::TVX_BuyitemFOrm* buy = housing::BuyitemForm();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(RunUntil([&] { return buy->Visible != 0; }, 50));
    buy->CountEditor->SetText(count);
    Frames(2);
    Click(*buy->OkButton);
  }
  bool IntoHouse() {
    StandBelow(mkdata::kHouseDoorAt);
    WalkTo(mkdata::kHouseDoorAt);
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return Me().SceneNo == mkdata::kHouseSceneId && house && house->Utensils.PlacedCount >= 8 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600);
  }
};

TEST_F(ProgramHouseServices, TheInnKeeperLodgesBothPartners) {
  housing::TWy_InnForm* inn = nullptr;
  OpenTheInn(inn);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(inn->LodgedList->Count(), 1) << "the fox the inn keeps";
  ASSERT_EQ(inn->CarriedList->Count(), 2);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("inn_window", *inn), "");
  // Both carried partners chosen, then the left arrow.
  for (int32_t row : {0, 1}) {
    const TPoint at = inn->CarriedList->RowOrigin(row);
    ClickAt(at.X + 40, at.Y + 10);
  }
  ASSERT_EQ(inn->CarriedList->Selected, (std::vector<uint8_t>{1, 1}));
  Click(*inn->StoreButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgInn, 3).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgInn, 3)[0], (std::string{31, 3, 1, 2}));
  // The inn's 31/3 copies each into its slot, each then leaves the role
  // (15/2), 31/12 ends the move: the two lists hold each partner once.
  ASSERT_TRUE(RunUntil([&] { return inn->RequestPending == 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(housing::RecStoredPartner(Me().InnPartners[2]).NpcId(), mkdata::kDemoPartnerId);
  EXPECT_EQ(housing::RecStoredPartner(Me().InnPartners[3]).NpcId(), mkdata::kDemoPartner2Id);
  EXPECT_EQ(Me().PartnerCount, 0);
  EXPECT_EQ(inn->CarriedList->Count(), 0);
  EXPECT_EQ(inn->LodgedList->Count(), 3);
  // The fox taken back joins the role (15/1) and takes its lodged values
  // (31/5); its slot empties (31/4).
  const TPoint fox = inn->LodgedList->RowOrigin(0);
  ClickAt(fox.X + 40, fox.Y + 10);
  Click(*inn->TakeButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgInn, 2).empty() && inn->RequestPending == 0; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgInn, 2)[0], (std::string{31, 2, 1}));
  ASSERT_EQ(Me().PartnerCount, 1);
  ASSERT_NE(Me().PartnerFollower(1), nullptr);
  EXPECT_EQ(Me().PartnerFollower(1)->Id, mkdata::kLodgedFoxId);
  EXPECT_EQ(Me().PartnerFollower(1)->Level, 4) << "the lodged fox's own level";
  EXPECT_EQ(housing::RecStoredPartner(Me().InnPartners[1]).NpcId(), 0);
  EXPECT_EQ(inn->CarriedList->Count(), 1);
  EXPECT_EQ(inn->LodgedList->Count(), 2);
  // Closed, the window marks the keeper's step done and his event ends: the
  // role walks again.
  Click(*inn->CloseButton);
  ASSERT_TRUE(RunUntil([] { return events::EventManage()->Busy() == 0; }, 300)) << server_->TranscriptHex();
  const int32_t x = Me().MapX;
  WalkTo({x + 100, Me().MapY});
  EXPECT_TRUE(RunUntil([&] { return Me().MapX != x; }, 200)) << "the role walks after the inn";
}

// A partner chosen on each side and the left arrow: one exchange (31/4)
// takes the fox back and lodges the first partner in the slot it left.
TEST_F(ProgramHouseServices, ThePartnersChosenOnBothSidesChangePlaces) {
  housing::TWy_InnForm* inn = nullptr;
  OpenTheInn(inn);
  ASSERT_FALSE(HasFatalFailure());
  const TPoint partner = inn->CarriedList->RowOrigin(0), fox = inn->LodgedList->RowOrigin(0);
  ClickAt(partner.X + 40, partner.Y + 10);
  ClickAt(fox.X + 40, fox.Y + 10);
  Click(*inn->StoreButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgInn, 4).empty() && inn->RequestPending == 0; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgInn, 4)[0], (std::string{31, 4, 1, 1, 1, 1}));
  EXPECT_EQ(housing::RecStoredPartner(Me().InnPartners[1]).NpcId(), mkdata::kDemoPartnerId);
  ASSERT_EQ(Me().PartnerCount, 2);
  ASSERT_NE(Me().PartnerFollower(3), nullptr);
  EXPECT_EQ(Me().PartnerFollower(3)->Id, mkdata::kLodgedFoxId);
  EXPECT_EQ(Me().PartnerFollower(3)->Level, 4) << "the lodged fox's own level";
  EXPECT_EQ(inn->CarriedList->Count(), 2);
  EXPECT_EQ(inn->LodgedList->Count(), 1);
}

TEST_F(ProgramHouseServices, TheRestDarkensHoldsTheQueueFiveSecondsAndBrightens) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().PartnerCount == 2; }, 600)) << server_->TranscriptHex();
  // Nothing of the world steps is left to come during the rest.
  AwaitWorldStepsOver();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(Me().Gold, mkdata::kInnRestPrice);
  const int32_t gold = Me().Gold;
  ASSERT_LT(Me().Hp, testkit::kDemoMaxHp);
  ASSERT_LT(Me().Sp, testkit::kDemoMaxSp);
  const uint16_t tiredHp = Me().Hp;
  Frames(1);
  const double daylight = SceneBrightness();
  ClickKeeper(mkdata::kRestKeeperIndex);
  widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().AskBox();
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return !SentBodies(net::MsgEvent, 1).empty(); }, 1)) << "the keeper's click";
  ask->OkClick();
  ASSERT_TRUE(RunUntil([&] { return housing::InnResting(); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgInn, 1), (std::vector<std::string>{std::string{31, 1}}));
  EXPECT_EQ(form_->Ctrl().RecvHold, net::kInnRestHold);
  EXPECT_EQ(Me().Gold, gold - mkdata::kInnRestPrice) << "the price paid before the rest";
  const uint32_t started = clock_.TickCount();
  // Dark in the middle of the rest; the queue stays held.
  ASSERT_TRUE(RunUntil([&] { return clock_.TickCount() - started >= 2500; }, 200));
  EXPECT_TRUE(housing::InnResting());
  EXPECT_EQ(form_->Ctrl().RecvHold, net::kInnRestHold);
  EXPECT_LT(SceneBrightness(), daylight / 3) << "dark in the middle of the rest";
  EXPECT_EQ(Me().Hp, tiredHp) << "mended only once the rest is over";
  // The role lies on the inn's bed in the middle of the screen.
  EXPECT_EQ(AreaAgainstGolden("inn_rest_bed", {300, 180, 500, 320}), "");
  ASSERT_TRUE(RunUntil([&] { return !housing::InnResting(); }, 300));
  EXPECT_GE(clock_.TickCount() - started, 5000u);
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  // The night mended the role whole.
  EXPECT_TRUE(RunUntil([&] { return Me().Hp == testkit::kDemoMaxHp && Me().Sp == testkit::kDemoMaxSp; }, 50))
      << Me().Hp << "/" << Me().Sp;
  // The scene fades in over some frames: two frames after the rest it is
  // still dark, unless the rain's lightning happens to flash.
  ASSERT_TRUE(TransitionOver());
  Frames(1);
  EXPECT_GT(SceneBrightness(), daylight * 0.8) << "bright again";
  // The keeper's event is over: the role walks again.
  ASSERT_TRUE(RunUntil([] { return events::EventManage()->Busy() == 0; }, 300)) << server_->TranscriptHex();
}

TEST_F(ProgramHouseServices, TheBlackboardTakesAMessageInAFreeCell) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  const int32_t slot = house.Utensils.IndexOfUtensil(testkit::kDemoBoardUtensil);
  ASSERT_NE(slot, 0);
  ClickUtensil(testkit::kDemoBoardUtensil);
  housing::VX_BlackBoardForm* window = housing::BlackBoardForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && !window->Cells[1].Author.empty(); }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgBlackboard, 1)[0],
            net::BodyWriter(net::MsgBlackboard, 1).U32(house.Utensils.HouseOwnerId).Take());
  // Cell 2 is free: the role clicks it, types and posts.
  const TPoint at = window->GetScreenPos();
  ClickAt(at.X + 100, at.Y + 58 + 45 + 20);
  ASSERT_EQ(window->EditingCell, 2);
  Type("hello");
  Frames(2);
  ASSERT_EQ(window->Editor->Text, "hello");
  Click(*window->OkButton);
  const std::string post =
      net::BodyWriter(net::MsgBlackboard, 2).U32(house.Utensils.HouseOwnerId).U8(2).Bytes("hello").Take();
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgBlackboard, 2).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgBlackboard, 2)[0], post);
  ASSERT_TRUE(RunUntil([&] { return window->Cells[2].Message == "hello"; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(window->Cells[2].Author, Me().Name);
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("house_blackboard"), "");
}

TEST_F(ProgramHouseServices, TheStairsLeadToTheSpecialFloorWhoseItemIsPickedUp) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  StandBelow(mkdata::kHouseStairsAt);
  WalkTo(mkdata::kHouseStairsAt);
  player::TPlayer& me = Me();
  ASSERT_TRUE(
      RunUntil([&] { return me.RoomByte == mkdata::kSpecialFloorZone && actors::HumManage()->ShowActors == 1; }, 600))
      << server_->TranscriptHex();
  EXPECT_EQ(me.SceneNo, mkdata::kHouseSceneId);
  housing::TGdThingInSpecFloor* item = housing::SpecialFloorItem();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(RunUntil([&] { return item->OwnShown != 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{item->OwnX, item->OwnY}), (TPoint{702, 605}));
  form_->World().CenterView(me.MapX, me.MapY);
  Frames(2);
  ASSERT_GT(item->PicW, 0) << "drawn";
  const world::TMap& map = *form_->World().Map();
  form_->InputDevice().SetMousePos(item->OwnX - map.ViewX + 4, item->OwnY - map.ViewY + 4);
  Frames(2);
  EXPECT_EQ(item->Hover, 1);
  EXPECT_EQ(FrameAgainstGolden("special_floor_item"), "");
  platform::InputEvent e;
  e.X = item->OwnX - map.ViewX + 4;
  e.Y = item->OwnY - map.ViewY + 4;
  Push(e, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgSpecialFloor, 1).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgSpecialFloor, 1)[0], (std::string{81, 1}));
  ASSERT_TRUE(RunUntil([&] { return item->OwnShown == 0; }, 100)) << server_->TranscriptHex();
}

// The computer's schedule: the paused bracelet put first and started; the
// maid in the house makes the partner making window ask who makes it, and
// the role's own line starts the job at the workbench (64/2) and closes the
// computer.
TEST_F(ProgramHouseServices, TheComputerStartsTheWaitingJobWithTheMakerPicked) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  // The world entry lists the paused job after the second player's walk.
  ASSERT_TRUE(RunUntil([&] { return house.Jobs.Job(testkit::kDemoMakingJob)->Product != 0; }, 600))
      << server_->TranscriptHex();
  ClickUtensil(testkit::kDemoComputerUtensil);
  housing::VX_ComputerForm* computer = housing::ComputerForm();
  ASSERT_NE(computer, nullptr);
  ASSERT_TRUE(RunUntil([&] { return computer->Visible != 0; }, 100)) << server_->TranscriptHex();
  computer->Orders[testkit::kDemoMakingJob]->SetText("1");
  ClickAt(computer->X + 44 + 28, computer->Y + 270 + 10);
  crafting::TFNPC_MakeForm* makers = crafting::NpcMakeForm();
  ASSERT_NE(makers, nullptr);
  ASSERT_TRUE(RunUntil([&] { return makers->Visible != 0; }, 100));
  EXPECT_NE(Me().ComputerMaking, 0);
  makers->Pick(0);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(testkit::BodyPattern(net::MsgMakeThing, 2)); }, 100))
      << server_->TranscriptHex();
  const net::MakeAtTable sent = net::MakeAtTable::Decode(net::BodyReader(SentBodies(net::MsgMakeThing, 2)[0]));
  EXPECT_EQ(sent.Utensil, testkit::kDemoWorkbenchUtensil);
  EXPECT_EQ(sent.Job, testkit::kDemoMakingJob);
  EXPECT_FALSE(computer->Visible);
  EXPECT_FALSE(makers->Visible);
}

// A new making request holds the map until the server answers it; the demo
// answers, and the map takes clicks again.
TEST_F(ProgramHouseServices, AMakingRequestIsAnsweredAndTheMapTakesClicksAgain) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  Me().MakingReplyPending = 1;
  net::SendMakeRequest(std::string{char(net::MsgMakeThing), 1, 1, 0}, {});
  ASSERT_TRUE(RunUntil([&] { return Me().MakingReplyPending == 0; }, 100)) << server_->TranscriptHex();
}

TEST_F(ProgramHouseServices, TheVendingMachineIceBoxAndCarCaseOpen) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  // The bag's list, with the remote offered below, comes before the house.
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoRemoteSlot].ItemId == mkdata::kDemoRemoteId; }, 600));
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  ASSERT_TRUE(RunUntil([&] { return house.Utensils.VendingGoods()[testkit::kDemoVendingGood].ItemId != 0; }, 100));

  ClickUtensil(testkit::kDemoVendingUtensil);
  housing::TVX_VendingmachineForm* vending = housing::VendingmachineForm();
  ASSERT_NE(vending, nullptr);
  ASSERT_TRUE(RunUntil([&] { return vending->Visible != 0; }, 100));
  EXPECT_EQ(vending->UtensilId, testkit::kDemoVendingUtensil);
  Frames(2);
  ASSERT_EQ(vending->Goods->Count(), 5);
  EXPECT_EQ(vending->Goods->Rows[1].TextCells[3].Text, std::to_string(mkdata::kHousePotionPrice));
  EXPECT_EQ(WindowAgainstGolden("house_vending_machine", *vending), "");
  // A bag item dropped on the machine's goods is offered for sale there (the
  // potions are on the stall already).
  items::ToggleRoleWindow();
  Frames(2);
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role);
  role->X = 0, vending->X = 800 - (vending->GetScreenRect().Right - vending->GetScreenRect().Left);  // side by side
  Frames(2);
  const TRect goods = vending->Goods->GetScreenRect();
  Drag(Centre(*role->Slots[testkit::kDemoRemoteSlot]), {goods.Left + 40, vending->GetScreenPos().Y + 60 * 2 + 50});
  Frames(2);
  housing::TVX_StallItemInFurForm* offer = housing::StallItemInFurForm();
  ASSERT_TRUE(offer && offer->Visible) << "nothing took the drop";
  EXPECT_EQ(offer->Mode, housing::TVX_StallItemInFurForm::kVending);
  EXPECT_EQ(offer->UtensilId, testkit::kDemoVendingUtensil);
  EXPECT_EQ(offer->ItemId, mkdata::kDemoRemoteId);
  EXPECT_EQ(offer->BagSlot, testkit::kDemoRemoteSlot);
  offer->Hide();
  items::ToggleRoleWindow();
  vending->Hide();

  ClickUtensil(testkit::kDemoIceBoxUtensil);
  housing::TZK_IceBoxForm* box = housing::IceBoxForm();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible != 0; }, 100));
  EXPECT_EQ(box->Slots[1]->ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(box->Slots[1]->Count, 3);
  // Its recipe button trades the box for the making window with the box's recipes.
  ClickAt(box->X + 84 + 28, box->Y + 140 + 10);
  crafting::TWy_MakeThingForm* making = crafting::MakeThingForm();
  ASSERT_NE(making, nullptr);
  EXPECT_FALSE(box->Visible);
  ASSERT_TRUE(making->Visible);
  ASSERT_EQ(making->Tree->Root->ChildCount(), 1);
  widgets::TWy_TreeLine* node = making->Tree->Root->Child(1);
  EXPECT_EQ(node->Row.TextCells[1].Text, base::Big5Text("冰箱"));
  ASSERT_EQ(node->ChildCount(), 1);
  EXPECT_EQ(node->Child(1)->Row.TextCells[1].Text, base::Big5Text("藥草"));
  making->Hide();

  ClickUtensil(testkit::kDemoCarCaseUtensil);
  housing::TUseCarCaseForm* carCase = housing::UseCarCaseForm();
  ASSERT_NE(carCase, nullptr);
  ASSERT_TRUE(RunUntil([&] { return carCase->Visible != 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgUtensil, 51)[0], (std::string{62, 51, testkit::kDemoCarCaseUtensil, 0}));
  EXPECT_EQ(carCase->Restricted, 0);
}

// The armour of the bag dropped on the house's recycling machine: the
// question, then on OK its cell and one unit go to the machine (62/5), and
// the demo server takes it out of the bag. (The potions are for sale in the
// house's stall: marked, they are not dropped anywhere.)
TEST_F(ProgramHouseServices, ABagItemDroppedOnTheRecyclingMachineLeavesTheBag) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  const housing::TGdUtensil& machine =
      *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(testkit::kDemoRecyclerUtensil));
  StandBelow({machine.WorldX, machine.WorldY});
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  role->SetPos(0, 60);  // as a player moves it aside
  Frames(2);
  const world::TMap& map = *form_->World().Map();
  const TPoint onMachine{machine.WorldX - map.ViewX, machine.WorldY - map.ViewY + 10};
  Drag(Centre(role->Slot(testkit::kDemoArmourSlot)), onMachine);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  net::UtensilTake given;
  given.Target = testkit::kDemoArmourSlot;
  given.Count = 1;
  given.Value = testkit::kDemoRecyclerUtensil;
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoArmourSlot].ItemId == 0; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(given.Encode()));
}

// A visitor's buying: through the first scene's second house door into the
// neighbour's house, a click on his stall's potions, two of them paid for.
TEST_F(ProgramHouseServices, TheNeighboursStallSellsToTheRole) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Gold >= 100; }, 600));
  StandBelow(mkdata::kNeighbourDoorAt);
  WalkTo(mkdata::kNeighbourDoorAt);
  housing::THousing* house = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        house = housing::Housing();
        return Me().SceneNo == mkdata::kNeighbourHouseSceneId && house &&
               house->Utensils.StallGoods()[testkit::kNeighbourPotionGood].ItemId != 0 &&
               actors::HumManage()->ShowActors == 1;
      },
      600))
      << server_->TranscriptHex();
  EXPECT_EQ(house->Utensils.HouseOwnerId, testkit::kDemoSecondPlayerId);
  // The arrival names the house's owner, not the role's own house.
  EXPECT_EQ(actors::HumManage()->SceneName, base::Big5Text("月影房間一樓"));
  housing::TStallInFurItem& good = house->Utensils.StallGoods()[testkit::kNeighbourPotionGood];
  StandBelow({good.MapX, good.MapY});
  Frames(2);
  const TPoint at = good.GetScreenPos();
  ClickAt(at.X + 16, at.Y + 16);
  housing::TVX_BuyitemFOrm* buy = housing::BuyitemForm();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(RunUntil([&] { return buy->Visible != 0; }, 50));
  buy->CountEditor->SetText("2");
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("house_buying_window", *buy), "");
  const auto potions = [&] {
    int32_t n = 0;
    for (const actors::TThing& t : Me().Bag)
      if (t.ItemId == mkdata::kDemoPotionId) n += t.Count;
    return n;
  };
  const int32_t gold = Me().Gold, carried = potions();
  Click(*buy->OkButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgUtensil, 23).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgUtensil, 23)[0], net::BodyWriter(net::MsgUtensil, 23)
                                                    .U32(testkit::kDemoSecondPlayerId)
                                                    .U16(testkit::kNeighbourPotionGood)
                                                    .U8(2)
                                                    .U16(mkdata::kDemoPotionId)
                                                    .U32(testkit::kNeighbourPotionSerial)
                                                    .Take());
  // The two potions come into the bag, paid for, and leave his stall.
  ASSERT_TRUE(RunUntil([&] { return potions() == carried + 2; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Me().Gold, gold - 2 * static_cast<int32_t>(testkit::kNeighbourPotionPrice));
  EXPECT_EQ(good.Count, 18);
  // A turn of his capsule machine: its window asks for the price, OK pays.
  ClickUtensil(testkit::kNeighbourCapsuleUtensil);
  housing::TVX_BuyEggMachineForm* capsule = housing::BuyEggMachineForm();
  ASSERT_NE(capsule, nullptr);
  ASSERT_TRUE(RunUntil([&] { return capsule->Visible != 0; }, 50));
  EXPECT_EQ(capsule->Cells[10]->ItemId, mkdata::kDemoPotionId);
  capsule->TurnClick();
  widgets::TQo_TalkMsgFormPlus* talk = form_->Windows().TalkBox();
  ASSERT_NE(talk, nullptr);
  ASSERT_TRUE(RunUntil([&] { return talk->Visible != 0; }, 50));
  talk->OkClick();
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgUtensil, 33).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgUtensil, 33)[0], net::BodyWriter(net::MsgUtensil, 33)
                                                    .U32(testkit::kDemoSecondPlayerId)
                                                    .U16(testkit::kNeighbourCapsuleUtensil)
                                                    .U32(testkit::kNeighbourCapsulePrice)
                                                    .Take());
  // The turn gives one potion for its price.
  ASSERT_TRUE(RunUntil([&] { return potions() == carried + 3; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Me().Gold, gold - 2 * static_cast<int32_t>(testkit::kNeighbourPotionPrice) -
                           static_cast<int32_t>(testkit::kNeighbourCapsulePrice));
}

// What was bought is gone from his stall when the role comes again: the
// house lists the goods as the last visit left them.
TEST_F(ProgramHouseServices, TheNeighboursStallListsWhatTheLastVisitLeft) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Gold >= 100; }, 600));
  ASSERT_TRUE(IntoNeighboursHouse()) << server_->TranscriptHex();
  BuyNeighbourPotions("3");
  ASSERT_FALSE(HasFatalFailure());
  const auto left = [] { return housing::Housing()->Utensils.StallGoods()[testkit::kNeighbourPotionGood].Count; };
  ASSERT_TRUE(RunUntil([&] { return left() == 17; }, 100)) << server_->TranscriptHex();
  // Out by the exit mark, then in again.
  navigation::TWaymarkForm* mark = navigation::Navigation()->Waymark();
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(RunUntil([&] { return mark->Visible != 0; }, 50));
  form_->World().CenterView(mkdata::kHouseExitAt.X, mkdata::kHouseExitAt.Y);
  Frames(1);
  const world::TMap& map = *form_->World().Map();
  ClickAt(mark->MarkX - map.ViewX + mark->FrameWidth / 2, mark->MarkY - map.ViewY + mark->FrameHeight / 2);
  ASSERT_TRUE(
      RunUntil([&] { return Me().SceneNo == mkdata::kFirstSceneId && actors::HumManage()->ShowActors == 1; }, 800))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  ASSERT_TRUE(IntoNeighboursHouse()) << server_->TranscriptHex();
  EXPECT_EQ(left(), 17);
  // All that is left can be bought: the server agrees with the count shown.
  const int32_t gold = Me().Gold;
  BuyNeighbourPotions("17");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(
      RunUntil([&] { return Me().Gold == gold - 17 * static_cast<int32_t>(testkit::kNeighbourPotionPrice); }, 100))
      << server_->TranscriptHex();
}

}  // namespace

// The maid in the demo house: her greeting in her own box, the bank opened
// through her on what the role's bank holds and answered on its close, and
// her change into the summer dress the role carries.
TEST_F(ProgramHouseServices, TheMaidOpensTheBankAndChangesHerDress) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  // The bag's list comes after the second player's walk, then the house.
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoPotionSlot].ItemId == mkdata::kDemoPotionId; }, 600));
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  // The house gives the dress for the maid.
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoMaidDressSlot].ItemId == mkdata::kMaidSeasonDress; }, 100));
  housing::THousing& house = *housing::Housing();
  ASSERT_NE(house.Utensils.IndexOfUtensil(testkit::kDemoMaidUtensil), 0);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().MaidBox();
  ASSERT_NE(box, nullptr);
  auto talk = [&] {
    ClickUtensil(testkit::kDemoMaidUtensil);
    return RunUntil([&] { return box->Visible != 0 && house.Maid.Busy(); }, 100);
  };
  ASSERT_TRUE(talk());
  Frames(3);
  EXPECT_EQ(WindowAgainstGolden("maid_greeting", *box), "");
  // Her words are modal: a click outside her box moves her on.
  ClickAt(box->X + box->W / 2, box->Y > 100 ? box->Y - 40 : box->Y + box->H + 40);
  ASSERT_TRUE(RunUntil([&] { return box->ChoiceMode != 0; }, 20));

  // The bank: 76/1, the server's 76/1 shows it, its close sends 76/250.
  box->ChoiceClick(0);
  items::TVX_BankItemForm* bank = items::CurrentBankWindow();
  ASSERT_NE(bank, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bank->Visible != 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgMaid, 1), (std::vector<std::string>{std::string{76, 1, testkit::kDemoMaidUtensil}}));
  // It shows what the role's bank holds, as the item keeper's does.
  EXPECT_EQ(Me().BankItems[1].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(Me().BankItems[2].ItemId, mkdata::kDemoSwordId);
  bank->Hide();
  ASSERT_TRUE(RunUntil([&] { return !house.Maid.Busy(); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgMaid, 250),
            (std::vector<std::string>{std::string{76, char(250), testkit::kDemoMaidUtensil}}));

  // The summer dress from the role's bag slot.
  ASSERT_TRUE(talk());
  box->CloseText();
  ASSERT_TRUE(RunUntil([&] { return box->ChoiceMode != 0; }, 20));
  box->ChoiceClick(2);
  ASSERT_TRUE(RunUntil([&] { return box->Visible != 0 && box->ChoiceMode == 0; }, 20));
  box->CloseText();
  ASSERT_TRUE(RunUntil([&] { return box->ChoiceMode != 0; }, 20));
  box->ChoiceClick(0);
  ASSERT_TRUE(RunUntil([&] { return box->Visible != 0 && box->ChoiceMode == 0; }, 20));
  ASSERT_EQ(house.Maid.CostumeRequest, (std::string{0, char(testkit::kDemoMaidDressSlot)}));
  box->CloseText();
  ASSERT_TRUE(RunUntil(
      [&] { return house.Furniture()->Records[testkit::kDemoMaidUtensil].ItemId() == mkdata::kHouseMaidSummer; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgMaid, 3),
            (std::vector<std::string>{std::string{76, 3, testkit::kDemoMaidUtensil, 0, testkit::kDemoMaidDressSlot}}));
  const housing::TGdUtensil& maid = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(testkit::kDemoMaidUtensil));
  EXPECT_EQ(maid.ItemId, mkdata::kHouseMaidSummer);
  ASSERT_NE(form_->PicturesIfMade(), nullptr);
  EXPECT_EQ(maid.Picture, form_->PicturesIfMade()->GetPicIndex(std::to_string(mkdata::kHouseMaidSummerPicture)))
      << "she stands in the summer dress's picture";
  EXPECT_NE(maid.Picture, -1);
  EXPECT_FALSE(house.Maid.Busy());
  Frames(3);
  EXPECT_EQ(WindowAgainstGolden("maid_dressed", *box), "") << "her thanks in the summer dress";
}
