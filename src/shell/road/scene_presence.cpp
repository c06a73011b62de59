/*
 * Receives the server's messages that place persons in the scene and turns them into changes on
 * the local player, the person table and the player cache. RegisterScenePresence binds the
 * receivers; a scene-entry or teleport body is then split by id into an own branch and an other
 * branch. The own scene entry stores id, looks, equipment and profile before it places the player,
 * while the other branch goes through the cache and copies looks from there into a table slot.
 * Wherever looks are copied, the staff look goes on after them, or they would overwrite it.
 */
#include "shell/road/scene_presence.h"

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "community/community_calls.h"
#include "crafting/crafting_entry.h"
#include "events/event_entry.h"
#include "fight/fight_windows.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "guild/guild_calls.h"
#include "housing/housing_access.h"
#include "media/effects/effect_objects.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "shell/road/road_form.h"
#include "shell/road/scene_change.h"
#include "tools/tools_seams.h"
#include "widgets/pointer/pointer.h"
#include "world/world_objects.h"

namespace shell {

namespace {

using net::BodyReader;
using net::OwnSceneRecord;

constexpr int kNameBytes = 17;
constexpr int kScenePresenceProfileBytes = 14;
constexpr uint8_t kStaffLookA = 84;
constexpr uint8_t kStaffLookC = 206;
constexpr uint8_t kFishingStop = 54;  // in the item group
// Each group-3 record waits this long before it is applied; the wait goes
// through the clock, so tests step it instead of sleeping.
constexpr uint32_t kSceneEnterPause = 50;

player::TPlayer& ScenePresenceMe() { return player::LocalPlayerOf(*actors::HumManage()); }
// Kinds 105, 106 and 107 count as staff, both ends included; 104 and 108 do not.
bool IsStaffId(uint32_t id) {
  const int kind = gamedb::StaffKindOf(static_cast<int32_t>(id));
  return kind >= 105 && kind <= 107;
}

// Called before an own scene entry or teleport sets the new position, so that the walk remembered
// on the connection from the old place is not carried over. A connection without a walk memory is
// left as it is.
void ForgetLastWalk(net::TFConnect& connect) {
  if (net::WalkMemory* memory = connect.LastWalk.get()) memory->Forget();
}

void CenterView(const TRoadLinks& links, int32_t x, int32_t y) {
  if (world::TMap* map = links.World ? links.World->Map() : nullptr) map->CenterView(x, y);
}

// Look values A, B and C are the look number, the second look (hair and
// window figures) and the extra look.
void SetLooks(player::TPlayer& me, uint8_t bodyKind, uint8_t lookA, uint8_t lookB, uint8_t lookC) {
  me.BodyKind = bodyKind;
  me.LookNo = lookA;
  me.SecondLookNo = lookB;
  me.ExtraLookNo = static_cast<int16_t>(lookC);
}

// me.Id must already hold the record's id, because the cache lookup and the staff test both use
// it. The cache entry gets the record's own body kind and extra look; only me is then switched to
// the staff figure, with LookB kept from the record.
void StoreOwnLooks(const OwnSceneRecord& rec) {
  player::TPlayer& me = ScenePresenceMe();
  SetLooks(me, rec.BodyKind, rec.LookA, rec.LookB, rec.LookC);
  me.SceneNo = rec.Scene;
  if (actors::TWorldPlayer* cached = actors::WHumManage()->FindPlayer(me.Id)) {
    cached->BodyKind = rec.BodyKind;
    cached->ExtraLookNo = rec.LookC;
  }
  if (IsStaffId(static_cast<uint32_t>(me.Id))) SetLooks(me, 0, kStaffLookA, rec.LookB, kStaffLookC);
  actors::SeparatePatt(me.LookPattern, static_cast<int32_t>(rec.LookCode1), 1, 255);
  actors::SeparatePatt(me.LookPattern, static_cast<int32_t>(rec.LookCode2), 5, 255);
}

// The item's kind names its equipment position 1..6.
void SetEquip(player::TPlayer& me, uint8_t kind, uint16_t itemId, int32_t icon) {
  // Index 0 is no position, so kind 0, which StoreOwnEquipment passes when there is no item table,
  // is logged and skipped like a kind past the end of the array.
  if (kind < 1 || kind >= me.MainEquip.size()) {
    platform::LogWarning("equipment item " + std::to_string(itemId) + " of kind " + std::to_string(kind) +
                         " has no position; skipped");
    return;
  }
  me.MainEquip[kind].ItemId = itemId;
  me.MainEquip[kind].PicIndex = icon;
}

void SetSecondEquip(player::TPlayer& me, uint8_t position, uint16_t itemId, int32_t icon) {
  if (position < 1 || position >= me.ExtraEquip.size()) {
    platform::LogWarning("second equipment position " + std::to_string(position) + " outside 1..12; skipped");
    return;
  }
  me.ExtraEquip[position].ItemId = itemId;
  me.ExtraEquip[position].PicIndex = icon;
}

void StoreOwnEquipment(const TRoadLinks& links, const OwnSceneRecord& rec) {
  player::TPlayer& me = ScenePresenceMe();
  for (uint16_t item : rec.Equipment) {
    try {  // one bad item is skipped, the rest of the record still counts
      const uint8_t kind = links.Items ? links.Items->KindOf(item) : 0;
      SetEquip(me, kind, item, actors::SpriteWorld().ItemIcon(item));
    } catch (const RangeFault&) {
    }
  }
  for (const OwnSceneRecord::PlacedItem& placed : rec.SecondSet)
    SetSecondEquip(me, placed.Position, placed.ItemId, actors::SpriteWorld().ItemIcon(placed.ItemId));
}

// The world values (those 37/1, 37/2 and 37/6 change later), the name, the
// profile text and the four profile bytes; the community window reads them
// again at the scene entry.
void StoreOwnProfile(const OwnSceneRecord& rec) {
  player::TPlayer& me = ScenePresenceMe();
  me.TeamPkScore = static_cast<int16_t>(rec.WorldValue);
  me.TeamPkRank = rec.WorldByteA;
  me.ChallengeWins = rec.WorldByteB;
  me.Name = base::CutForWire(rec.Name, kNameBytes);
  me.ProfileText = base::CutForWire(rec.Profile, kScenePresenceProfileBytes);
  community::StoreProfileBytes(rec.Settings);
}

void PlaceOwnPlayer(const TRoadLinks& links, const OwnSceneRecord& rec) {
  player::TPlayer& me = ScenePresenceMe();
  me.SetPosition(rec.X, rec.Y);
  me.InitSpeed();
  base::Service<RoadForm>().EnterScene();
  CenterView(links, rec.X, rec.Y);
  // Set a second time so that PlaceWithPartners starts from the record's coordinates, whatever
  // entering the scene and centring the view did to them.
  me.SetPosition(rec.X, rec.Y);
  me.ArmAppearLight(false);
  me.PlaceWithPartners(rec.X, rec.Y);
  if (me.Standing != 0) media::PrepareClouds();
}

void RevOwnRecord(net::TFConnect& connect, const TRoadLinks& links, const BodyReader& body) {
  const OwnSceneRecord rec = OwnSceneRecord::Decode(body);
  player::TPlayer& me = ScenePresenceMe();
  me.Id = static_cast<int32_t>(rec.Id);
  me.AccountNo = static_cast<int32_t>(rec.Id);
  me.LookLoaded = true;
  StoreOwnLooks(rec);
  StoreOwnEquipment(links, rec);
  // A record cut short still delivers its looks and equipment; the throw keeps the profile, the
  // walk memory and the position as they were.
  if (rec.Truncated) throw RangeFault("scene entry record cut short");
  StoreOwnProfile(rec);
  ForgetLastWalk(connect);
  PlaceOwnPlayer(links, rec);
}

void RefreshListsShowing(uint32_t id) {
  if (community::IsFriend(id)) community::RefreshFriendTab();
  guild::RefreshListsNaming(id);
}

// Groups 3 and 4 of another player; a group-4 person was there already.
void RevOtherRecord(const BodyReader& body, bool appeared) {
  const net::OtherSceneRecord rec = net::OtherSceneRecord::Decode(body);
  actors::THumManage& people = *actors::HumManage();
  actors::TWHumManage& cache = *actors::WHumManage();
  // The person is cached even when he is in another scene, and CopyCachedLook below relies on this
  // entry. Rest(1) leaves out the first byte; the id starts at offset 1, as RevSceneEnter reads
  // it.
  cache.AddFromRecord(body.Rest(1));
  if (!appeared) {
    RefreshListsShowing(rec.Id);
  } else if (tools::TGameMasterTools* tools = tools::GameMasterTools()) {
    tools->Monitor.RefreshWatchCaption(rec.Id);
  }
  // Persons of other scenes stop at the cache; they take no slot and do not raise InViewCount.
  if (rec.Scene != ScenePresenceMe().SceneNo) return;
  const auto id = static_cast<int32_t>(rec.Id);
  const int32_t slot = people.FindOrFreeSlot(id);
  if (slot <= 0) return;
  // EnsurePlayer is asked only for slots up to kPlayerSlots. A higher slot is just checked, and
  // the pointers read below are tested for null in case the slot holds nobody.
  if (slot > actors::kPlayerSlots) {
    actors::CheckedPlayer(people, slot, "EnsurePlayer");
  } else {
    people.EnsurePlayer(slot);
  }
  if (actors::THuman* other = people.Player(slot)) other->FateNumber = rec.ProfileByte;
  ++people.InViewCount;
  actors::CopyCachedLook(people, cache, id, slot);
  people.UpdateCount();
  actors::THuman* other = actors::CheckedPlayer(people, slot, "SetPosition");
  if (!other) return;
  player::PlaceInTableWithPartners(*other, rec.X, rec.Y);
  // A group-4 person was in view already: his arrival light counts as shown.
  if (auto* walker = player::AsBasePlayer(other)) walker->ArmAppearLight(appeared);
  ApplyStaffLook(*other);
}

void RevSceneEnter(net::TFConnect& connect, const TRoadLinks& links, const BodyReader& body) {
  player::TPlayer& me = ScenePresenceMe();
  // Role creation sets RoleEntered back to 0 when it is left for the role list. The id must be
  // taken from AccountNo at this point, since the comparison below decides by me.Id whose record
  // this is.
  if (net::Control().RoleEntered == 0) {
    me.Id = me.AccountNo;
    net::Control().RoleEntered = 1;
  }
  platform::GetClock().Sleep(kSceneEnterPause);
  if (gamedb::BaseIdOf(static_cast<int32_t>(body.U32(1))) == me.Id)
    RevOwnRecord(connect, links, body);
  else
    RevOtherRecord(body, false);
}

uint8_t RequireHouseMode(const net::TeleportPlacement& place) {
  if (!place.HouseMode) throw RangeFault("teleport body without its house display mode");
  return *place.HouseMode;
}

void RevOwnTeleport(net::TFConnect& connect, const TRoadLinks& links, TSceneChange& change,
                    const net::TeleportPlacement& place) {
  player::TPlayer& me = ScenePresenceMe();
  ForgetLastWalk(connect);
  // An unfinished path belongs to the old place and would otherwise lead the player on from the
  // new one.
  me.PathLen = me.PathPos = 0;
  me.LastScene = me.SceneNo;
  me.SceneNo = place.Scene;
  if (gamedb::IsHomeScene(place.Scene)) me.RoomByte = RequireHouseMode(place);
  if (gamedb::IsHomeScene(me.SceneNo)) {
    const uint8_t mode = me.RoomByte;
    // Finish installs a scene only while the change is pending, so modes 5 and 6 make it do
    // nothing: mode 3 sets the flag and the scene is installed, mode 5 clears it and the installed
    // scene stays.
    events::SetSceneChangePending(mode != 5 && mode != 6);
    change.Finish();
  }
  // Centred after Finish so that it acts on the map installed by then.
  CenterView(links, place.X, place.Y);
  me.SetPosition(place.X, place.Y);
  me.PlaceWithPartners(place.X, place.Y);
  me.TeleportTalk();
}

void RevOtherTeleport(const net::TeleportPlacement& place) {
  actors::THumManage& people = *actors::HumManage();
  actors::TWHumManage& cache = *actors::WHumManage();
  const auto id = static_cast<int32_t>(place.Id);
  actors::ShowCachedPlayer(people, cache, id);
  const int32_t slot = people.FindPlayerSlot(id);
  if (slot <= 0) return;
  actors::CopyCachedLook(people, cache, id, slot);
  actors::THuman* other = people.Player(slot);
  if (other) {
    other->PathLen = other->PathPos = 0;
    other->SetPosition(place.X, place.Y);
    other->InitSpeed();
    player::PlaceInTableWithPartners(*other, place.X, place.Y);
    ApplyStaffLook(*other);
  }
  if (gamedb::IsHomeScene(place.Scene)) {
    // The mode is demanded even when the slot holds nobody, and a home-scene body without it
    // faults only after the person has been moved.
    const uint8_t mode = RequireHouseMode(place);
    if (other) other->RoomByte = mode;
  }
}

void RevTeleport(net::TFConnect& connect, const TRoadLinks& links, TSceneChange& change, const BodyReader& body) {
  const net::TeleportPlacement place = net::TeleportPlacement::Decode(body);
  if (place.Id == static_cast<uint32_t>(ScenePresenceMe().Id))
    RevOwnTeleport(connect, links, change, place);
  else
    RevOtherTeleport(place);
}

// The fishing stop, one 23/54, and nothing more; only the first world entry
// after a login prepares automatic play (the window leaves wandering on when
// the login was an automatic reconnection).
void RevEnteredWorld(net::TFConnect& connect) {
  player::TPlayer& me = ScenePresenceMe();
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
  me.ClearFishing();
  connect.SendMsg(net::MsgItem, kFishingStop, 0);
  me.CheckHotSpringScene();
  actors::THumManage& people = *actors::HumManage();
  if (people.EnteredWorldFlag == 0) {
    fight::ClearAutoPlayWander();
    people.EnteredWorldFlag = 1;
  }
  people.ShowActors = 1;
  // The place the player stands in is named, at the world's entry as after
  // a scene change; sends nothing.
  events::ShowArrival(static_cast<uint16_t>(me.SceneNo));
  // The own home's furniture counts afresh: bits worked out elsewhere are stale.
  if (gamedb::IsHomeScene(me.SceneNo) && me.Id != 0 &&
      housing::UtensilServices().HouseOwnerId() == static_cast<uint32_t>(me.Id)) {
    me.FurnitureBitsCached = false;
    me.FurnitureEffectBits = 0;
    crafting::HomeFurnitureBits(me);
  }
}

}  // namespace

// The person's id must be set before the call. LookNo is left alone here, whereas StoreOwnLooks
// also sets it to 84 for the local player.
void ApplyStaffLook(actors::THuman& person) {
  if (!IsStaffId(static_cast<uint32_t>(person.Id))) return;
  person.BodyKind = 0;
  person.ExtraLookNo = kStaffLookC;
}

// The receivers keep references to connect and change, so both must outlive them, while links is
// copied into each lambda that needs it. Of group 5 only message 4 is handled here.
void RegisterScenePresence(net::TFConnect& connect, TRoadLinks links, TSceneChange& change) {
  connect.RegisterReceiver(net::MsgSceneEnter,
                           [&connect, links](const BodyReader& body) { RevSceneEnter(connect, links, body); });
  connect.RegisterReceiver(net::MsgHumanAppear, [](const BodyReader& body) { RevOtherRecord(body, true); });
  connect.RegisterReceiver(net::MsgTeleport, [&connect, links, &change](const BodyReader& body) {
    RevTeleport(connect, links, change, body);
  });
  connect.RegisterReceiver(net::MsgPlayerState, 4, [&connect](const BodyReader&) { RevEnteredWorld(connect); });
}

}  // namespace shell
