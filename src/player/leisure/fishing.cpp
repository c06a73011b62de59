// Fishing from the bag's rod and the hot springs: the start with its
// refusals and the search for water, the stop, the per-frame watch of the
// hot-spring water and the hot-spring pack's notices.
#include <string>

#include "actors/hum_manage.h"
#include "actors/walks/walk_grid.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/player/timed_effect_messages.h"
#include "net/protocol.h"
#include "player/leisure/fishing.h"
#include "player/local_player_seam.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/items_role_window.h"
#include "widgets/boxes/notice_box.h"
#include "world/map_object.h"

namespace player {
namespace {

constexpr int32_t kRefusalMs = 2000, kPackMs = 1500;
constexpr uint8_t kFishingPose = 46;
constexpr uint8_t kRodBusy = 9;
// Two scales that happen to share the number 2: kRiding is compared with VehicleState,
// kFishingWaterClass with VehicleTravel.
constexpr uint8_t kRiding = 2, kFishingWaterClass = 2;
constexpr uint8_t kEnterSpring = 51, kLeaveSpring = 52, kStopFishing = 54;
constexpr uint16_t kSpringScenes[] = {11034, 10193};
// The square searched for water: from 7 cells before the player's cell to 6
// after it on each axis, so it is centred one cell up and left.
constexpr int32_t kSearchBefore = 7, kSearchAfter = 6;

using widgets::Notice;

// Null while there is no human manager, so a caller has to test the result.
TPlayer* FishingLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

bool InGrid(TPoint c) { return c.X >= 1 && c.X <= world::kGridCells && c.Y >= 1 && c.Y <= world::kGridCells; }

}  // namespace

// The grid is read with cells counted from 1, so one is added to PathCell's result: (0, 0) becomes
// (1, 1), the first cell InGrid accepts.
TPoint TPlayer::OwnCell() const {
  const TPoint c = actors::TWalkGrid::Current().PathCell(MapX, MapY);
  return {c.X + 1, c.Y + 1};
}

// A cell outside 1..900 is never looked up: it reads as an obstacle.
uint8_t TPlayer::OwnCellValue() const {
  const TPoint c = OwnCell();
  return InGrid(c) ? actors::TWalkGrid::Current().At(c.X, c.Y) : world::kObstacle;
}

void TPlayer::MarkRod(uint8_t state) {
  seams::RoleWindow& window = base::Service<seams::RoleWindow>();
  // Clearing touches the slot only while it still carries the fishing mark 9, so a busy state set
  // for another reason stays.
  if (state == 0 && window.BagSlotBusyState(FishingRodSlot) != kRodBusy) return;
  window.SetBagSlotBusyState(FishingRodSlot, state);
}

void TPlayer::StartFishing(uint8_t rodLevel, uint8_t bagSlot) {
  // While he is already fishing, the slot and rod in use are kept: ClearFishing needs that slot to
  // take the mark off again.
  if (Fishing == 0) {
    FishingRodSlot = bagSlot;
    FishingRodState = rodLevel;
  }
  StartFishing();
}

void TPlayer::StartFishing() {
  if (FightState != 0) return Notice("戰鬥中，無法釣魚", kRefusalMs);
  if (TeamState != 0) return Notice("請先離開組隊，才可以釣魚", kRefusalMs);
  if (Standing == 0) return Notice("請先停下來，才可以釣魚", kRefusalMs);
  if (ItemStallOpen || PartnerStallOpen || UtensilStallOpen) return Notice("請先結束擺攤，才可以釣魚", kRefusalMs);
  if (PoseOn != 0) return;
  const uint8_t here = OwnCellValue();
  const bool onVehicle = VehicleState == kRiding;
  // Of the vehicles only one of travel class 2, standing on a water cell, may fish; with others he
  // is asked to put the vehicle away.
  const bool boatOnWater = onVehicle && VehicleTravel == kFishingWaterClass && here == world::kWater;
  if (onVehicle && !boatOnWater) return Notice("請先收起交通工具，才可以釣魚", kRefusalMs);
  PutOffRiddenPartner();
  if (Fishing != 0) return Notice("你已正在釣魚了", kRefusalMs);
  if (here == world::kOpenGround) {
    const actors::TWalkGrid grid = actors::TWalkGrid::Current();
    const TPoint c = OwnCell();
    bool found = false;
    // From cell (10, 10) this covers 3..16 on both axes. The first water cell in column order
    // wins, not the nearest; found ends the outer loop after the break has ended the inner one.
    for (int32_t col = c.X - kSearchBefore; col <= c.X + kSearchAfter && !found; ++col) {
      for (int32_t row = c.Y - kSearchBefore; row <= c.Y + kSearchAfter; ++row) {
        if (!InGrid({col, row}) || grid.At(col, row) != world::kWater) continue;
        const world::TMap* map = grid.Map();
        const TPoint view = grid.View();
        // Turns the cell, counted from 1, into the screen pixels of its corner, because FacingTo
        // compares it with ScreenX and ScreenY. Without a map the offset counts as 0.
        const int32_t x = (col - 1) * actors::kPathCellPixels + (map ? map->OffsetX : 0) - view.X;
        const int32_t y = (row - 1) * actors::kPathCellPixels + (map ? map->OffsetY : 0) - view.Y;
        // The pose starts before the facing is worked out, so the facing is added to the row that
        // the pose leaves.
        StartPose(kFishingPose, 255);
        uint8_t f = FacingTo(ScreenX, ScreenY, x, y);
        // An action without a group has just two facings: 0..3 become 0 and higher ones 1, so 5
        // turns into 1.
        if (!ActionGroup(Action)) f = f > 3 ? 1 : 0;
        ActionRow = static_cast<uint8_t>(ActionBase(ActionRow) + f);
        found = true;
        break;
      }
    }
    if (found) {
      BeginFishing();
    } else {
      Notice("四週無可釣魚的地方，無法釣魚", kRefusalMs);
      // The mark comes off before the slot is zeroed, since MarkRod finds the bag slot through
      // FishingRodSlot.
      MarkRod(0);
      FishingRodState = FishingRodSlot = 0;
      Fishing = 0;
      FishSpot = 0;
    }
  }
  // On a boat he is already on the water, so there is no search, no turn and no cast pose.
  if (boatOnWater) BeginFishing();
}

void TPlayer::BeginFishing() {
  Fishing = 1;
  FishSpot = FishingRodState;  // the rod the figure holds
  MarkRod(kRodBusy);
  net::SendFishingGear(FishingRodSlot, FishingRodState);
}

// Clears the local state and sends nothing; telling the server is StopFishing's part. MarkRod must
// run first, while FishingRodSlot still names the rod.
void TPlayer::ClearFishing() {
  MarkRod(0);
  FishingRodState = FishingRodSlot = 0;
  Fishing = 0;
  FishSpot = FishState = 0;
}

void TPlayer::StopFishing() {
  // Read before ClearFishing zeroes Fishing; afterwards the test below would always fail and the
  // pose would stay.
  const bool wasFishing = Fishing != 0;
  net::FConnect().SendMsg(net::MsgItem, kStopFishing, 0);
  ClearFishing();
  if (wasFishing) PutRodAway();
}

// The cast's pose would outlast the fishing: the role stood frozen over the
// water, and the pose check turned the next cast down without a word.
void TPlayer::PutRodAway() {
  // Furniture starts the same pose number 46 for lying down, so the number alone does not prove a
  // cast. StopFishing therefore comes here only when he was fishing.
  if (PoseOn != 0 && Action == kFishingPose) EndPose();
}

void TPlayer::CheckHotSpringScene() {
  bool spring = false;
  for (uint16_t scene : kSpringScenes) spring = spring || SceneNo == scene;
  // A home scene counts as a spring when its room byte maps to a special scene type other than 0.
  if (gamedb::IsHomeScene(SceneNo) && gamedb::SpecialSceneOfType(RoomByte) != 0) spring = true;
  HotSpringScene = spring ? 1 : 0;
}

// InHotSpring remembers the last side of the water's edge, so each crossing sends one message, 51
// going in and 52 coming out, however many frames he stays.
void TPlayer::TrackHotSpring() {
  if (HotSpringScene == 0) return;
  const bool inWater = OwnCellValue() == world::kDeepWater;
  if (!inWater && InHotSpring != 0) {
    InHotSpring = 0;
    net::FConnect().SendMsg(net::MsgItem, kLeaveSpring, 0);
  } else if (inWater && InHotSpring == 0) {
    InHotSpring = 1;
    net::FConnect().SendMsg(net::MsgItem, kEnterSpring, 0);
  }
}

// Tells the server nothing. If he still stands in a spring's deep water, the next TrackHotSpring
// takes it as a new entry and sends 51.
void TPlayer::LeaveHotSpring() { InHotSpring = 0; }

void TPlayer::RevHotSpringPack(const net::BodyReader& body) {
  const net::StateAndValue pack = net::StateAndValue::Decode(body);
  HotSpringPackState = pack.State;
  // The state is stored before this test, so a body without a value still updates it and only the
  // notice is left out.
  if (!pack.Value) return;
  if (pack.State == 1)
    widgets::NoticeBoxes().ShowText(
        base::Big5Text("溫泉包效果剩餘時間：") + std::to_string(*pack.Value) + base::Big5Text("分"), kPackMs);
  if (pack.State == 2) Notice(*pack.Value != 0 ? "溫泉包效用消失！" : "溫泉包使用已達上限！", kPackMs);
}

void RegisterFishingMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPlayerState, 16, [](const net::BodyReader& body) {
    if (TPlayer* p = FishingLocal()) p->RevHotSpringPack(body);
  });
}

}  // namespace player
