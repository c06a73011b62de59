#include "events/event_manage.h"

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/persons/map_npc.h"
#include "events/event_entry.h"
#include "events/films/movie_entry.h"
#include "events/package/event_package.h"
#include "events/stories/avg_manage.h"
#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_objects.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "world/world_objects.h"

namespace events {

namespace {

constexpr int kFirstLight = 1;
// The pointed code of map NPC slot 1 is 1501.
constexpr int32_t kMapNpcCodeBase = 1500;

// The program's manager while it is installed.
TEventManage* current = nullptr;

// The sparkle plays its eleven frames once, added at level 30.
media::TLightSettings SparkleSettings() {
  media::TLightSettings s;
  s.Interval = 70;
  s.FirstFrame = 1;
  s.LastFrame = 11;
  s.FrameRows = 11;
  s.Mode = 2;
  s.Level = 30;
  s.Loop = 1;
  s.Speed = 0.36;
  return s;
}

}  // namespace

bool TEveTreasureLight::Running() const { return Light && Light->Id != 0; }

TEventManage::TEventManage(TEventContext context) : Stars(MakeStarContext(*this)), context_(std::move(context)) {
  current = this;
  OpenEventPackage();
  Avg = std::make_unique<TAvgManage>(*this, context_);
}

TEventManage::~TEventManage() {
  if (current == this) current = nullptr;
}

std::optional<seams::Events::EventNpcPlace> TEventManage::CurrentEventNpc() {
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  if (!people || CurrentNpc <= 0) return std::nullopt;
  actors::THuman* npc = people->EventNpc(CurrentNpc);
  if (!npc) return std::nullopt;
  return EventNpcPlace{npc->MapX, npc->MapY, npc->FigureHeight()};
}

TEveTreasureLight* TEventManage::FreeLight(media::TQo_CachePicDB& pictures) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    TEveTreasureLight* furthest = nullptr;
    for (int i = kFirstLight; i < kTreasureLights; ++i) {
      TEveTreasureLight& slot = TreasureLights[static_cast<size_t>(i)];
      if (!slot.Running()) {
        // The lights are made on first use: the picture database comes after the manager.
        if (!slot.Light) slot.Light = std::make_unique<media::TLight>(pictures);
        return &slot;
      }
      if (!furthest || slot.Light->FrameOffset > furthest->Light->FrameOffset) furthest = &slot;
    }
    furthest->Light->Id = 0;
    furthest->Light->Mode = 0;
  }
  return nullptr;
}

void TEventManage::ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) {
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures || kind > 1) return;
  int32_t picture = 0;
  actors::THuman* player = nullptr;
  if (kind == 1) {
    const gamedb::TFItem* items = context_.Items ? context_.Items() : nullptr;
    const uint16_t record = items ? items->IndexOf(itemId) : 0;
    player = context_.Player ? context_.Player() : nullptr;
    if (record == 0 || !player) return;
    picture = gamedb::ItemPicNo(*items, record, 0);
  }
  TEveTreasureLight* slot = FreeLight(*pictures);
  if (!slot) return;
  slot->Kind = kind;
  slot->X = x;
  slot->Y = y;
  if (kind == 0) {
    slot->Light->Start("S10061", SparkleSettings());
    return;
  }
  // The light draws in screen pixels, as its target is given: the map point
  // is taken at the view of the moment it starts.
  const TPoint view = world::CurrentViewOrigin();
  media::TLightSettings s;
  s.Interval = 10;
  s.FirstFrame = 1;
  s.LastFrame = 1;
  s.FrameRows = 1;
  s.Mode = 4;
  s.X = x - view.X;
  s.Y = y - view.Y;
  s.Level = 255;
  s.TargetX = player->ScreenX;
  s.TargetY = player->ScreenY - player->NamePlateHeight / 5;
  s.Speed = 0.24;
  slot->Light->Start(std::to_string(picture), s);
}

void TEventManage::DrawTreasureLights() {
  const TPoint view = world::CurrentViewOrigin();
  for (int i = kFirstLight; i < kTreasureLights; ++i) {
    TEveTreasureLight& slot = TreasureLights[static_cast<size_t>(i)];
    if (!slot.Running()) continue;
    // A sparkle stays on its map point while the view moves.
    if (slot.Kind == 0) {
      slot.Light->X = slot.X - view.X;
      slot.Light->Y = slot.Y - view.Y;
    }
    slot.Light->TickAndDraw(true);
  }
}

void TEventManage::ClearScene() {
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  for (int i = 0; i <= kRoleSlots; ++i) {
    if (people && i >= 1) people->SetEventNpc(i, nullptr);
    MapNpcs[static_cast<size_t>(i)].reset();
  }
  if (people) people->MapNpcLayer.fill(0);
  if (items::TItemObjects* objects = items::CurrentItemObjects()) objects->ClearNpcItems();
  Tables.FreeAll();
  CurrentNpc = 0;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  DoorStates.fill(0);
  MineStates.fill(0);
  // The walks, held NPCs and approach rests name the old scene's NPCs.
  Walks.ClearWalks();
  Held.ForgetHeld();
  ApproachEnded.fill(0);
}

void TEventManage::FreeSceneObjects() {
  ClearScene();
  if (Avg) Avg->HelpMode = Avg->HelpSpotTaken = Avg->HelpDoorTaken = 0;
  // The last door stood in is the player's, whom the logout renews: the next
  // login standing in a door zone walks into it.
  LastDoor = 0;
}

int32_t TEventManage::EventDepthOffset(int entry) {
  // The roles carry no depth offset of their own: an NPC sorts by its feet.
  (void)entry;
  return 0;
}

void TEventManage::RemoveEventNpc(int slot) {
  if (slot < 1 || slot > kRoleSlots) return;
  if (CurrentNpc == slot) CurrentNpc = 0;
  if (FollowNpc == slot) {
    FollowNpc = 0;
    FollowActive = 0;
  }
  // The pose handlers call this after they set the NPC's pose: a held NPC is
  // let go, so that the interaction window's close leaves the pose on it.
  ReleaseHeldNpc(static_cast<uint16_t>(slot));
}

void TEventManage::SetEventObjectState(int slot, uint8_t state) {
  if (slot >= 1 && slot <= kDoorSlots && Tables.Doors[static_cast<size_t>(slot)])
    DoorStates[static_cast<size_t>(slot)] = state;
}

void TEventManage::SetSpecialEventObjectState(int slot, uint8_t state) {
  if (slot >= 1 && slot <= kMineSlots && Tables.Mines[static_cast<size_t>(slot)])
    MineStates[static_cast<size_t>(slot)] = state;
}

// The housing keeps one byte per home zone here; zone k's byte chooses the
// picture of home kind k, and zone 0's the picture of scene 10500.
uint8_t TEventManage::HousePictureByte(uint8_t homeKind) {
  return homeKind < ZoneKinds.size() ? ZoneKinds[homeKind] : 0;
}

uint8_t TEventManage::Scene10500PictureByte() { return ZoneKinds[0]; }

void TEventManage::SetSceneValue(int index, uint8_t value) {
  if (index >= 0 && index < static_cast<int>(ZoneKinds.size())) ZoneKinds[static_cast<size_t>(index)] = value;
}

uint8_t TEventManage::SceneModeOfRow(int row) { return row >= 0 && row <= 255 ? static_cast<uint8_t>(row) : 0; }

void TEventManage::DrawEventOutlines() {
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures) return;
  const media::TDrawTarget& t = pictures->DXDraw;
  if (!t.Usable()) return;
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  const TPoint shift = me ? TPoint{me->ScreenX - me->MapX, me->ScreenY - me->MapY} : TPoint{};
  for (int i = 1; i <= std::min<int>(Tables.DoorCount, kDoorSlots); ++i)
    if (const TDoor* door = Tables.Doors[static_cast<size_t>(i)].get())
      door->DrawFrame(t.Pixels, t.Width, t.Height, shift, TDoor::kFrameColour);
  for (int i = 1; i <= std::min<int>(Tables.MineCount, kMineSlots); ++i)
    if (const TMine* mine = Tables.Mines[static_cast<size_t>(i)].get())
      mine->DrawFrame(t.Pixels, t.Width, t.Height, shift, TMine::kFrameColour);
  const world::TWorld* w = world::CurrentWorld();
  const world::TMap* map = w ? w->Map() : nullptr;
  const TPoint view = world::CurrentViewOrigin();
  const TPoint origin{(map ? map->OffsetX : 0) - view.X, (map ? map->OffsetY : 0) - view.Y};
  for (int i = 1; i <= std::min(Tables.RoleCount, kRoleSlots); ++i)
    if (const TRole* role = Tables.Roles[static_cast<size_t>(i)].get(); role && role->AreaHalfWidth != 0)
      role->DrawArea(t.Pixels, t.Width, t.Height, origin);
}

TEventManage* EventManage() { return current; }

TEventManage& InstallEventsSeams(base::ServiceSet& seams, net::TFConnect& connect, TEventContext context) {
  InstallScriptSeams(seams);
  InstallStorySeams(seams);
  InstallFilmSeams(seams);
  TEventManage& events =
      seams.Own<seams::Events, seams::EventsItemWindows>(std::make_unique<TEventManage>(std::move(context)));
  RegisterProgressNotices(connect, events);
  RegisterActivityAnswers(connect, events);
  RegisterStarMessages(connect, events);
  return events;
}

void TEventManage::TalkToMapNpc(uint8_t slot) {
  if (slot > kRoleSlots || !MapNpcs[slot]) return;
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  if (!people) return;
  people->SetPointed(kMapNpcCodeBase + slot);
  people->HumanClicked(*MapNpcs[slot], 1);
}

void RegisterActivityAnswers(net::TFConnect& connect, TEventManage& events) {
  connect.RegisterReceiver(net::MsgActivity, 1, [&events](const net::BodyReader& body) {
    events.TalkToMapNpc(net::NpcTalkOrder::Decode(body).Slot);
  });
  // The server has taken the help spot's 88/9: the page's spot is free again.
  connect.RegisterReceiver(net::MsgActivity, 7, [&events](const net::BodyReader&) {
    if (events.Avg) events.Avg->HelpSpotTaken = 0;
  });
}

}  // namespace events
