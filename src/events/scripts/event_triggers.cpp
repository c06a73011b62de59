// The triggers that start a map event with the server: a clicked or
// approached NPC, a door walked into or clicked; and the NPC a script set
// moving, walked home.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/map_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/table_files/table_format.h"
#include "net/control_fields.h"
#include "net/messages/events/event_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/partners/event_partner.h"
#include "player/player.h"
#include "seams/housing_goods.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/world_objects.h"

namespace events {

namespace {

constexpr uint32_t kCheckIntervalMs = 200;
constexpr int32_t kCheckDistance = 20;
constexpr int32_t kApproachReach = 20, kVehicleApproachReach = 40;
constexpr uint8_t kApproachSeatedOnVehicle = 2;  // the rider's vehicle state
constexpr uint8_t kApproachWaterTravel = 2, kApproachAirTravel = 3;
constexpr uint32_t kApproachRestMs = 6000;
constexpr int32_t kAreaReach = 169;
constexpr uint16_t kHeldNpc = 38010;
constexpr int kRefusalMs = 2000;
constexpr int32_t kLitDoorCursor = 10;
constexpr uint8_t kEventNpcPick = 3;

const player::TPlayer* Me() { return player::LocalPlayer(); }

uint32_t Now() { return platform::GetClock().TickCount(); }

void Refuse(const char* text) { widgets::NoticeBoxes().ShowText(base::Big5Text(text), kRefusalMs); }

// The windows an NPC click leaves alone while one is shown: a talk started
// over them would take the player away from a deal or a game in progress.
constexpr std::string_view kWindowsKeepingNpcsQuiet[] = {
    "Txw_Charge",   "TMoneyAccountForm", "TThingSaleForm",     "TINNAnsForm",           "TINNAskForm",
    "TINNFNpcForm", "TNB_WareMenu",      "TQo_NPCUpgradeForm", "TQo_WeddingFriendList", "TQo_CoupleList",
    "TNB_SaleMenu", "TWY_BackGround",    "TWY_ZMChessBackGrd", "TVX_BankItemForm",      "TWy_InnForm",
    "TShiBaDoMain",
};

// Any one of these is enough to silence the click. The window names are searched last, after the
// direct state queries.
bool NpcClickHeldByWindows() {
  if (chat::BoardWindowShown() || base::Service<seams::HousingGoods>().InnResting()) return true;
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (games.MiniGameRunning() || games.ConundrumShown()) return true;
  seams::MainForm& form = base::Service<seams::MainForm>();
  return std::any_of(std::begin(kWindowsKeepingNpcsQuiet), std::end(kWindowsKeepingNpcsQuiet),
                     [&](std::string_view name) { return form.WindowShown(name); });
}

}  // namespace

// Without a control record the client counts as not busy, and SetBusyByte then drops its value.
uint8_t TEventManage::Busy() const {
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  return control ? control->EventBusy : 0;
}
void TEventManage::SetBusyByte(uint8_t value) {
  if (net::ControlFields* control = base::Service<seams::MainForm>().Control()) control->EventBusy = value;
}

bool TEventManage::MapReady() const {
  const actors::THumManage* people = context_.People ? context_.People() : nullptr;
  return people && people->ShowActors != 0;
}

// A missing local player counts as not fighting, so WaitServer alone decides then.
bool TEventManage::PlayerFree() const { return WaitServer == 0 && (!Me() || Me()->FightState == 0); }

void TEventManage::SendTrigger(uint8_t kind, uint16_t index, bool npc) {
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  // The staff kind goes out with NPC triggers; a door sends 0.
  const uint8_t staff = npc && me ? gamedb::StaffKindOf(me->Id) : 0;
  net::SendEventTrigger({kind, index}, staff);
}

// Reading the flag also clears it, so one used click is reported once.
bool TEventManage::TakeClickUsed() {
  if (ClickUsed == 0) return false;
  ClickUsed = 0;
  return true;
}

// Runs the trigger checks when more than 200 ms have passed or the player has moved more than 20
// px since the last check. The distance is the sum of both axes: 12 across and 9 down make 21 and
// start a check.
void TEventManage::CheckTriggers() {
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  if (!me) return;
  const uint32_t now = Now();
  // The unsigned difference stays right when the tick counter wraps round to 0.
  const bool due = now - LastCheckTick > kCheckIntervalMs;
  const bool moved = std::abs(me->MapX - LastCheckX) + std::abs(me->MapY - LastCheckY) > kCheckDistance;
  if (!due && !moved) return;
  // A check caused by movement leaves the tick alone, so steady walking does not postpone the
  // timed check.
  if (due) LastCheckTick = now;
  LastCheckX = me->MapX;
  LastCheckY = me->MapY;
  const bool helpMode = Avg && Avg->HelpMode != 0;
  if (EndRequested == 0 && Busy() == 0 && !helpMode && PlayerFree()) CheckDoors();
  // Busy is read again because CheckDoors may just have started an event; reusing the earlier
  // result could send a second trigger in the same pass.
  if (Busy() == 0 && !helpMode && PlayerFree()) CheckNpcApproach();
  // Runs even while a script is busy, because a script step is what sets the NPC moving.
  if (FollowActive == 1 && WaitServer == 0) CheckFollow();
}

// Fires once on entering a door. LastDoor remembers the door the player stands in and returns to 0
// only when a full pass finds none, so standing still does not send the trigger again.
void TEventManage::CheckDoors() {
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  // The player's automatic route walks through doors of its own.
  if (Me() && Me()->RouteActive) return;
  if (!me || !MapReady()) return;
  for (int i = 1; i <= std::min<int>(Tables.DoorCount, kDoorSlots); ++i) {
    const TDoor* door = Tables.Doors[static_cast<size_t>(i)].get();
    if (!door || door->EventCount == 0 || !door->Holds(me->MapX, me->MapY)) continue;
    if (LastDoor == i) return;
    // The trigger record is complete before the message goes out. Code 8 marks a door walked into;
    // ClickDoor uses 4.
    CurrentDoor = LastDoor = TriggerDoor = static_cast<uint16_t>(i);
    DoorSceneKey = SceneKey;
    DoorCode = 8;
    SetBusyByte(1);
    SendTrigger(DoorCode, TriggerDoor, false);
    base::Service<seams::Hud>().HideForEvent();
    // A lit door's pointer; the animated pointer starts over from the
    // default and takes the kind wanted on its next frame.
    if (widgets::TMouseInfo* mouse = widgets::MouseInfo();
        mouse && door->LightKind != 0 && (door->LightX != 0 || door->LightY != 0))
      mouse->SetCursor(kLitDoorCursor);
    if (widgets::Txw_Cursor* cursor = widgets::AnimatedCursor()) cursor->SetKind(0);
    if (player::TPlayer* self = player::LocalPlayer()) self->ClickTarget = 0;
    return;
  }
  LastDoor = 0;
}

// Starts the event of the first NPC in slot order that is near enough, rested and has a proximity
// event. It returns after one, so a check sends at most one NPC trigger.
void TEventManage::CheckNpcApproach() {
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  if (!me || !MapReady()) return;
  // Only a sea or air vehicle reaches further; a land one keeps the walker's reach.
  const bool seaOrAir = me->VehicleState == kApproachSeatedOnVehicle &&
                        (me->VehicleTravel == kApproachWaterTravel || me->VehicleTravel == kApproachAirTravel);
  const int32_t reach = seaOrAir ? kVehicleApproachReach : kApproachReach;
  for (int i = 1; i <= std::min(Tables.RoleCount, kRoleSlots); ++i) {
    const TRole* role = Tables.Roles[static_cast<size_t>(i)].get();
    const actors::TMapNpc* npc = MapNpcs[static_cast<size_t>(i)].get();
    if (!role || !npc || npc->TimedState == 2 || npc->TimedState == 4) continue;
    // Roles with an area are left to TalkToClickedNpc, which has a distance rule of its own for
    // them.
    if (role->EventCount == 0 || role->HasArea()) continue;
    // Each axis is tested alone, so the reach is a square: with 20, an offset of (20, 20) is
    // inside and (21, 0) is outside.
    if (std::abs(npc->MapX - me->MapX) > reach || std::abs(npc->MapY - me->MapY) > reach) continue;
    // 0 means that no approach has been stamped for this slot. Otherwise the NPC stays quiet for 6
    // seconds, so that its event does not restart while the player is still beside it.
    const uint32_t ended = ApproachEnded[static_cast<size_t>(i)];
    if (ended != 0 && Now() - ended < kApproachRestMs) continue;
    bool proximity = false;
    for (int p = 1; p <= std::min<int>(role->EventCount, kHolderEvents) && !proximity; ++p) {
      // The role stores event numbers, and this table turns them into slots. Capping the number at
      // kEventSlots keeps the lookup in range, and slot 0 stands for no event.
      const uint8_t slot = EventSlotOfNumber[std::min<size_t>(role->EventNo[static_cast<size_t>(p)], kEventSlots)];
      const TEvent* event = slot ? Tables.Events[slot].get() : nullptr;
      proximity = event && event->ProximityTrigger != 0;
    }
    if (!proximity) continue;
    TriggerSceneKey = SceneKey;
    TriggerNpc = static_cast<uint16_t>(i);
    CurrentNpc = i;
    // Kind 2 is an approach; a click sends 1.
    TriggerKindByte = 2;
    SetBusyByte(1);
    SendTrigger(TriggerKindByte, TriggerNpc, true);
    return;
  }
}

// Ends the walk if the role or the NPC has gone, for example after the slots were emptied.
void TEventManage::CheckFollow() {
  const TRole* role =
      FollowNpc >= 1 && FollowNpc <= kRoleSlots ? Tables.Roles[static_cast<size_t>(FollowNpc)].get() : nullptr;
  actors::TMapNpc* npc = role ? MapNpcs[static_cast<size_t>(FollowNpc)].get() : nullptr;
  if (!npc) {
    FollowNpc = 0;
    FollowActive = 0;
    return;
  }
  const world::TWorld* w = world::CurrentWorld();
  const world::TMap* map = w ? w->Map() : nullptr;
  // The role's home lacks the map's offset: a HomeX of 300 on a map with OffsetX 40 is compared as
  // 340.
  const int32_t homeX = role->HomeX + (map ? map->OffsetX : 0), homeY = role->HomeY + (map ? map->OffsetY : 0);
  // Standing is required as well, so that an NPC merely crossing the point is not taken as
  // arrived. It then gets its role's facing back.
  if (npc->MapX == homeX && npc->MapY == homeY && npc->Standing) {
    FollowActive = 0;
    npc->ActionRow = role->Facing;
    return;
  }
  // The walk is ordered only when the target differs, so repeated checks do not restart a walk
  // under way.
  if (npc->TargetX != homeX || npc->TargetY != homeY) npc->WalkTo(homeX, homeY, 0);
}

bool TEventManage::ClickDoor(int32_t screenX, int32_t screenY) {
  const TPoint view = world::CurrentViewOrigin();
  // Doors are tested in map coordinates: a click at 100 with the view starting at 500 tests 600.
  const int32_t x = screenX + view.X, y = screenY + view.Y;
  for (int i = 1; i <= std::min<int>(Tables.DoorCount, kDoorSlots); ++i) {
    const TDoor* door = Tables.Doors[static_cast<size_t>(i)].get();
    if (!door || door->EventCount == 0 || !door->Holds(x, y)) continue;
    bool clickable = false;
    for (int p = 1; p <= std::min<int>(door->EventCount, kHolderEvents) && !clickable; ++p) {
      const uint8_t slot = EventSlotOfNumber[std::min<size_t>(door->EventNo[static_cast<size_t>(p)], kEventSlots)];
      const TEvent* event = slot ? Tables.Events[slot].get() : nullptr;
      clickable = event && event->ClickTrigger != 0;
    }
    // A door without a click event is passed over, so another door covering the same point can
    // still take the click.
    if (!clickable) continue;
    CurrentDoor = TriggerDoor = static_cast<uint16_t>(i);
    DoorSceneKey = SceneKey;
    DoorCode = 4;
    SetBusyByte(1);
    SendTrigger(DoorCode, TriggerDoor, false);
    ClickUsed = 1;
    return true;
  }
  return false;
}

// Looks at the doors without touching LastDoor or the trigger record, so it can be asked at any
// time.
bool TEventManage::IsOnDoor() {
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  if (!me || !MapReady()) return false;
  for (int i = 1; i <= std::min<int>(Tables.DoorCount, kDoorSlots); ++i) {
    const TDoor* door = Tables.Doors[static_cast<size_t>(i)].get();
    if (door && door->EventCount != 0 && door->Holds(me->MapX, me->MapY)) return true;
  }
  return false;
}

bool TEventManage::PlayerInEventArea() { return IsOnDoor(); }

// Serves two callers: a click on an NPC, and the closing of a script's talk box. The busy byte
// separates them, 1 meaning that a script is running and its step is to be finished. The refusals
// come first and so apply to both.
void TEventManage::TalkToClickedNpc() {
  const player::TPlayer* self = Me();
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  const int clicked = people ? people->Pointed().Index : 0;
  if (self && self->Fishing) return Refuse("正在釣魚中，取消動作");
  // The NPC that is next in the gathering may be clicked without a refusal.
  if (self && self->AutoGathering && self->GatherNext != clicked) return Refuse("自動採集中，取消動作");
  if (self && self->Digging) return Refuse("挖掘中，取消動作");
  if (NpcClickHeldByWindows() || StarSystemOpen != 0 || (self && self->TeamState == 2)) return;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  // The step is already finished and Update has yet to take it up, so there is nothing to start or
  // finish.
  if (StepDone == 1) return;
  const bool fighting = self && self->FightState != 0;
  if (Busy() == 1) {
    // The script's talk box closed.
    if (!fighting && WaitServer == 0) StepDone = 1;
    return;
  }
  // Only a click that picked an event NPC talks.
  if (WaitServer == 1 || fighting || !people || !me || people->Pointed().Valid == 0 ||
      people->Pointed().Kind != kEventNpcPick)
    return;
  // The picked index comes from the pointer, so it is checked before it selects a slot.
  if (clicked < 1 || clicked > std::min(Tables.RoleCount, kRoleSlots)) return;
  const TRole* role = Tables.Roles[static_cast<size_t>(clicked)].get();
  actors::TMapNpc* npc = MapNpcs[static_cast<size_t>(clicked)].get();
  if (!role || !npc || role->EventCount == 0) return;
  // A role with an area talks only while it stands, the player is not busy and both axes are
  // within 169.
  if (role->HasArea()) {
    const bool near = std::abs(npc->MapX - me->MapX) <= kAreaReach && std::abs(npc->MapY - me->MapY) <= kAreaReach;
    if (!npc->Standing || (self && self->Busy) || !near) return;
  }
  // Held before the trigger goes out, so the NPC is already held while the server's first step is
  // awaited.
  if (role->Id == kHeldNpc) HoldNpc(static_cast<uint16_t>(clicked));
  TriggerSceneKey = SceneKey;
  TriggerNpc = static_cast<uint16_t>(clicked);
  CurrentNpc = clicked;
  TriggerKindByte = 1;
  // Only a press still held has a release to swallow: a talk begun when a
  // walk towards the NPC arrives would otherwise eat the player's next click.
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  if (mouse && mouse->ButtonHeld) ClickUsed = 1;
  SetBusyByte(1);
  // A partner of the same family is hidden for the event; ClearTalkState brings it back.
  if (player::TPlayer* talker = player::LocalPlayer(); talker && SameFamilyAsPartner(*talker, role->Id))
    player::HidePartnerForEvent(*talker);
  base::Service<seams::Hud>().HideForEvent();
  SendTrigger(TriggerKindByte, TriggerNpc, true);
}

// Two NPC records are of one family when their family words match, a record
// without one standing for its own id.
bool TEventManage::SameFamilyAsPartner(const player::TPlayer& me, uint16_t npc) const {
  const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
  const actors::TFollowNpc* partner = me.ActivePartner();
  if (!tables || !partner || !partner->Present) return false;
  // With a family word of 0, record 500 belongs to family 500, and so does record 501 if its word
  // is 500. An id beyond 16 bits or missing from the table gives -1.
  const auto family = [&](uint32_t id) -> int32_t {
    const uint16_t row = id <= 0xFFFF ? tables->Npc.IndexOf(static_cast<uint16_t>(id)) : 0;
    if (row == 0) return -1;
    const uint16_t word = tables->Npc.Rows().U16(row, gamedb::NpcOffset::Word122);
    return word != 0 ? word : tables->Npc.Rows().U16(row, gamedb::NpcOffset::Id);
  };
  const int32_t mine = family(npc);
  // The test for 0 or more keeps two unknown records from matching through their shared -1.
  return mine >= 0 && mine == family(static_cast<uint32_t>(partner->Id));
}

// Reads TriggerNpc, so it has to run before ClearTalkState sets that to 0. The stamp is at least 1
// because CheckNpcApproach takes 0 as no stamp.
void TEventManage::StampTriggerNpc() {
  if (TriggerNpc >= 1 && TriggerNpc <= kRoleSlots) ApproachEnded[TriggerNpc] = std::max<uint32_t>(Now(), 1);
}

// CurrentDoor, CurrentNpc and LastDoor are left as they are. Because LastDoor survives, a player
// still standing in the door does not set its event off again.
void TEventManage::ClearTalkState() {
  NpcTalkText.clear();
  PlayerTalkText.clear();
  StepDone = 0;
  TalkSignNpc = 0;
  // The NPC and door trigger records; the kind stays for the next event.
  TriggerNpc = 0;
  TriggerSceneKey = 0;
  TriggerDoor = 0;
  DoorSceneKey = 0;
  DoorCode = 0;
  // The end of an event frees the help page's one spot again.
  if (Avg) Avg->HelpSpotTaken = 0;
  // The partner hidden for the event is back whatever the end's partner
  // checks decided.
  if (player::TPlayer* me = player::LocalPlayer()) player::ShowPartnerAfterEvent(*me);
}

// Searches slots from 1 and returns the first match, so 0 is free to mean not found.
int TEventManage::FindEventRecord(uint16_t key) const {
  for (int i = 1; i <= kFightSlots; ++i) {
    const TFight* fight = Tables.Fights[static_cast<size_t>(i)].get();
    if (fight && fight->Number == key) return i;
  }
  return 0;
}

uint8_t TEventManage::FightMusicByte(uint16_t key) const {
  const int row = key == 0 ? 0 : FindEventRecord(key);
  // A row other than 0 comes from FindEventRecord, which has already seen a fight in that slot, so
  // the pointer needs no second test.
  return row == 0 ? 0 : Tables.Fights[static_cast<size_t>(row)]->FightValue;
}

}  // namespace events
