/*
 * Applies the server's records of who stands in a scene: the local player's entry, other people
 * present or appearing, and teleports of either. RegisterScenePresenceMessages ties three message
 * groups to handlers that decode the body and push its values into the player, people, world and
 * community services. The id in the body decides whether the local player or another person is
 * changed. Entry and teleport share one WalkMemory, which both clear before placing the local
 * player. The Encode methods write the layouts that the matching Decode methods read.
 */
#include "net/messages/scene_presence_messages.h"

#include "base/fault.h"
#include "base/text_cut.h"
#include "media/effects/effect_objects.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/move_messages.h"
#include "net/messages/road_records.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "seams/actors_people.h"
#include "seams/community.h"
#include "seams/events.h"
#include "seams/gamedb_tables.h"
#include "seams/player.h"
#include "seams/shell.h"
#include "seams/tools.h"
#include "seams/world.h"

namespace net {

namespace {

constexpr int kNameBytes = 17;
constexpr int kProfileBytes = 14;
constexpr uint8_t kStaffLookA = 84;
constexpr uint8_t kStaffLookC = 206;
// Each group-3 record waits this long before it is applied; the wait goes
// through the clock, so tests step it instead of sleeping.
constexpr uint32_t kSceneEnterPause = 50;

// Kinds 105 to 107 inclusive count as staff; such people get a fixed look laid over the one their
// record carries.
bool IsStaffId(uint32_t id) {
  const int kind = base::Service<seams::TableLookups>().SceneKindOf(id);
  return kind >= 105 && kind <= 107;
}

void StoreOwnLooks(const OwnSceneRecord& rec) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  PlayerLooks looks{rec.BodyKind, rec.LookA, rec.LookB, rec.LookC};
  player.SetLooks(looks);
  player.SetScene(rec.Scene);
  base::Service<seams::People>().SetOwnCacheLook(rec.BodyKind, rec.LookC);
  // The cache above keeps the record's look, while a staff player gets body kind 0 and the two
  // fixed look values. LookB stays as received.
  if (IsStaffId(player.Id())) {
    looks.BodyKind = 0;
    looks.LookA = kStaffLookA;
    looks.LookC = kStaffLookC;
    player.SetLooks(looks);
  }
  player.SetLookCodes(rec.LookCode1, rec.LookCode2);
}

void StoreOwnEquipment(const OwnSceneRecord& rec) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  seams::TableLookups& data = base::Service<seams::TableLookups>();
  for (uint16_t item : rec.Equipment) {
    try {  // one bad item is skipped, the rest of the record still counts
      player.SetEquip(data.ItemKindOf(item), item, data.ItemIconOf(item));
    } catch (const RangeFault&) {
    }
  }
  for (const OwnSceneRecord::PlacedItem& placed : rec.SecondSet)
    player.SetSecondEquip(placed.Position, placed.ItemId, data.ItemKindOf(placed.ItemId),
                          data.ItemIconOf(placed.ItemId));
}

void StoreOwnProfile(const OwnSceneRecord& rec) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  player.SetWorldValues(rec.WorldValue, rec.WorldByteA, rec.WorldByteB);
  player.SetName(base::CutForWire(rec.Name, kNameBytes));
  // The same cut text goes to the player and to the emotion profile, so the two agree. The window
  // is refreshed last, once text and settings are in place.
  const std::string profile = base::CutForWire(rec.Profile, kProfileBytes);
  player.SetProfileText(profile);
  base::Service<seams::Community>().SetEmotionProfileText(profile);
  player.SetProfileSettings2To5(rec.Settings);
  base::Service<seams::Community>().RefreshEmotionWindow();
}

void PlaceOwnPlayer(const OwnSceneRecord& rec) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  player.SetPosition(rec.X, rec.Y);
  player.InitSpeed();
  base::Service<seams::RoadShell>().EnterScene();
  base::Service<seams::World>().CenterView(rec.X, rec.Y);
  // Set a second time, so that the record's coordinates hold, whatever EnterScene and CenterView
  // did to the position, before the partners are placed.
  player.SetPosition(rec.X, rec.Y);
  player.ArmArrivalLight();
  player.PlaceWithPartners(rec.X, rec.Y);
  if (!player.Moving()) media::PrepareClouds();
}

// Order matters here: the id comes first because the staff test in StoreOwnLooks reads it back
// from the player. Looks and equipment of a record cut short are still applied; the fault then
// comes before the profile, the walk memory and the position are touched.
void RevOwnRecord(const BodyReader& body, WalkMemory& memory) {
  const OwnSceneRecord rec = OwnSceneRecord::Decode(body);
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  player.SetId(rec.Id);
  player.SetAccountNo(static_cast<int32_t>(rec.Id));
  player.SetLookLoaded();
  StoreOwnLooks(rec);
  StoreOwnEquipment(rec);
  if (rec.Truncated) throw RangeFault("scene entry record cut short");
  StoreOwnProfile(rec);
  memory.Forget();
  PlaceOwnPlayer(rec);
}

// The friends tab is redrawn for a listed friend without asking whether it is shown; the army and
// alliance windows are refreshed only while shown.
void RefreshListsShowing(uint32_t id) {
  seams::Community& community = base::Service<seams::Community>();
  if (community.IsInFriendList(id)) community.RedrawFriendsTab();
  if (community.IsInArmyList(id) && community.ArmyWindowShown()) community.RefreshArmyWindow();
  if (community.IsInAllianceList(id) && community.AllianceWindowShown()) community.RefreshAllianceWindow();
}

// Groups 3 and 4 of another player; a group-4 person was there already.
void RevOtherRecord(const BodyReader& body, bool appeared) {
  const OtherSceneRecord rec = OtherSceneRecord::Decode(body);
  seams::People& others = base::Service<seams::People>();
  // Stored before the scene and slot tests below, so the record of a person in another scene is
  // handed over even though nobody is placed. The group byte at offset 0 is left out.
  others.StoreRecord(body.Rest(1));
  if (appeared)
    base::Service<seams::Tools>().RefreshWatchCaption(rec.Id);
  else
    RefreshListsShowing(rec.Id);
  if (rec.Scene != base::Service<seams::LocalPlayer>().Scene()) return;
  const int slot = others.SlotForPlayer(rec.Id);
  if (slot <= 0) return;
  others.EnsurePlayer(slot);
  others.SetFirstProfileByte(slot, rec.ProfileByte);
  others.SetInViewCount(others.InViewCount() + 1);
  others.CopyLook(rec.Id, slot);
  others.UpdateCount();
  others.PlaceWithPartners(slot, rec.X, rec.Y);
  others.ArmArrivalLight(slot, appeared);
  if (IsStaffId(rec.Id)) others.ApplyStaffLook(slot);
}

void RevSceneEnter(const BodyReader& body, WalkMemory& memory) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  // On the first group-3 record the account number is copied into the id, so that the comparison
  // below can recognise the player's own record. RevOwnRecord later replaces it with the id the
  // server sent.
  if (Control().RoleEntered == 0) {
    player.SetId(static_cast<uint32_t>(player.AccountNo()));
    Control().RoleEntered = 1;
  }
  platform::GetClock().Sleep(kSceneEnterPause);
  if (base::Service<seams::TableLookups>().NormalizeSceneId(body.U32(1)) == player.Id())
    RevOwnRecord(body, memory);
  else
    RevOtherRecord(body, false);
}

uint8_t RequireHouseMode(const TeleportPlacement& place) {
  // Asked for only in a home scene; elsewhere a body without the mode is accepted.
  if (!place.HouseMode) throw RangeFault("teleport body without its house display mode");
  return *place.HouseMode;
}

void RevOwnTeleport(TFConnect& connect, const TeleportPlacement& place, WalkMemory& memory) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  seams::TableLookups& data = base::Service<seams::TableLookups>();
  memory.Forget();
  player.ClearPath();
  player.SetScene(place.Scene);
  // A missing mode faults here, after the path is cleared and the scene is set but before the
  // player is moved.
  if (data.IsHomeScene(place.Scene)) player.SetHouseMode(RequireHouseMode(place));
  if (data.IsHomeScene(player.Scene())) {
    const uint8_t mode = player.HouseMode();
    // Modes 5 and 6 leave no scene change pending; any other mode, such as 2, marks one. The flag
    // is set before FinishSceneChange runs.
    base::Service<seams::Events>().SetSceneChangePending(mode != 5 && mode != 6);
    connect.FinishSceneChange();
  }
  base::Service<seams::World>().CenterView(place.X, place.Y);
  player.SetPosition(place.X, place.Y);
  player.PlaceWithPartners(place.X, place.Y);
  player.ResumeGuideTarget();
}

void RevOtherTeleport(const TeleportPlacement& place) {
  seams::People& others = base::Service<seams::People>();
  // The person may not have a slot yet, so they are added from the cache before the slot is looked
  // up. If there is still none, the teleport is dropped.
  others.AddPlayerFromCache(place.Id);
  const int slot = others.FindPlayerSlot(place.Id);
  if (slot <= 0) return;
  others.CopyLook(place.Id, slot);
  others.ClearPath(slot);
  others.SetPosition(slot, place.X, place.Y);
  others.InitSpeed(slot);
  others.PlaceWithPartners(slot, place.X, place.Y);
  if (IsStaffId(place.Id)) others.ApplyStaffLook(slot);
  // Read last, so a body without the mode faults only after the person has been placed.
  if (base::Service<seams::TableLookups>().IsHomeScene(place.Scene)) others.SetHouseMode(slot, RequireHouseMode(place));
}

void RevTeleport(TFConnect& connect, const BodyReader& body, WalkMemory& memory) {
  const TeleportPlacement place = TeleportPlacement::Decode(body);
  if (place.Id == base::Service<seams::LocalPlayer>().Id())
    RevOwnTeleport(connect, place, memory);
  else
    RevOtherTeleport(place);
}

}  // namespace

// U8 faults past the end of the body while U16 and U32 read 0. A body too short for LookC at
// offset 14 therefore faults, and one that ends later comes back marked Truncated with what was
// read.
OwnSceneRecord OwnSceneRecord::Decode(const BodyReader& body) {
  OwnSceneRecord rec;
  rec.Id = body.U32(1);
  rec.BodyKind = body.U8(5);
  rec.Scene = body.U16(6);
  rec.X = body.U16(8);
  rec.Y = body.U16(10);
  rec.LookA = body.U8(12);
  rec.LookB = body.U8(13);
  rec.LookC = body.U8(14);
  rec.LookCode1 = body.U32(15);
  rec.LookCode2 = body.U32(19);
  const std::size_t size = body.Size();
  auto holds = [size](std::size_t pos, std::size_t width) { return pos + width <= size; };
  auto cut = [&rec]() {
    rec.Truncated = true;
    return rec;
  };

  // With two equipment items the first count is at 23, the items at 24 and 26 and the second count
  // at 28. One placed item then fills 29 to 31, so q below is 32.
  std::size_t pos = 23;
  if (!holds(pos, 1)) return cut();
  const int equipCount = body.U8(pos++);
  for (int i = 0; i < equipCount; ++i, pos += 2) {
    // Checked first because U16 past the end would read 0 and add a false item. Entries already
    // read stay in the list.
    if (!holds(pos, 2)) return cut();
    rec.Equipment.push_back(body.U16(pos));
  }
  if (!holds(pos, 1)) return cut();
  const int placedCount = body.U8(pos++);
  for (int i = 0; i < placedCount; ++i, pos += 3) {
    if (!holds(pos, 3)) return cut();
    rec.SecondSet.push_back({body.U16(pos), body.U8(pos + 2)});
  }

  // The fields after the lists count only as a whole.
  const std::size_t q = pos;
  // The lengths are walked before any field is stored, so a cut leaves all of them at their
  // defaults. With q at 32, a 4-byte name and a 3-byte profile, the name's length byte is at 36, r
  // is 41, s is 45 and the body must hold 49 bytes.
  if (!holds(q, 5)) return cut();
  const std::size_t nameLen = body.U8(q + 4);
  const std::size_t r = q + 5 + nameLen;
  if (!holds(r, 1)) return cut();
  const std::size_t profileLen = body.U8(r);
  const std::size_t s = r + 1 + profileLen;
  if (!holds(s, 4)) return cut();
  rec.WorldValue = body.U16(q);
  rec.WorldByteA = body.U8(q + 2);
  rec.WorldByteB = body.U8(q + 3);
  rec.Name = body.LenText(q + 4);
  rec.Profile = body.LenText(r);
  for (std::size_t i = 0; i < rec.Settings.size(); ++i) rec.Settings[i] = body.U8(s + i);
  return rec;
}

// Each list stands behind a single count byte, so one with more than 255 entries cannot be read
// back whole. Truncated is not written.
std::string OwnSceneRecord::Encode() const {
  BodyWriter body(MsgSceneEnter);
  body.U32(Id).U8(BodyKind).U16(Scene).U16(X).U16(Y).U8(LookA).U8(LookB).U8(LookC).U32(LookCode1).U32(LookCode2);
  body.U8(static_cast<uint32_t>(Equipment.size()));
  for (uint16_t item : Equipment) body.U16(item);
  body.U8(static_cast<uint32_t>(SecondSet.size()));
  for (const PlacedItem& placed : SecondSet) body.U16(placed.ItemId).U8(placed.Position);
  body.U16(WorldValue).U8(WorldByteA).U8(WorldByteB).LenText(Name).LenText(Profile);
  for (uint8_t value : Settings) body.U8(value);
  return body.Take();
}

// The 16-bit values start at offset 8 here, not at 6 as in the own record. The profile byte is
// found from the end: a 40-byte body has it at 39. With fewer than 2 bytes the last byte would be
// the group itself, or Size() - 1 would wrap around.
OtherSceneRecord OtherSceneRecord::Decode(const BodyReader& body) {
  OtherSceneRecord rec{body.U32(1), body.U16(8), body.U16(10), body.U16(12)};
  if (body.Size() < 2) throw RangeFault("scene record without its last byte");
  rec.ProfileByte = body.U8(body.Size() - 1);
  return rec;
}

TeleportPlacement TeleportPlacement::Decode(const BodyReader& body) {
  TeleportPlacement place;
  place.Id = body.U32(1);
  place.Scene = body.U16(5);
  place.X = body.U16(7);
  place.Y = body.U16(9);
  // An 11-byte body leaves HouseMode empty and a twelfth byte fills it; Encode writes the byte
  // only when it is set.
  if (body.Size() > 11) place.HouseMode = body.U8(11);
  return place;
}

std::string TeleportPlacement::Encode() const {
  BodyWriter body(MsgTeleport);
  body.U32(Id).U16(Scene).U16(X).U16(Y);
  if (HouseMode) body.U8(*HouseMode);
  return body.Take();
}

void SendTeleportRequest(const TeleportTarget& target) {
  FConnect().QueueDirect(TeleportRequest{target.Scene, target.X, target.Y}.Encode());
}

// The request shares its group with the server's placement but has no id in front: the scene is at
// 1 instead of 5, so the two decoders cannot stand in for each other.
TeleportRequest TeleportRequest::Decode(const BodyReader& body) { return {body.U16(1), body.U16(3), body.U16(5)}; }

std::string TeleportRequest::Encode() const { return BodyWriter(MsgTeleport).U16(Scene).U16(X).U16(Y).Take(); }

// The entry and teleport handlers own the memory jointly through the shared pointer. The
// connection is captured by reference, so it must outlive the teleport handler.
void RegisterScenePresenceMessages(TFConnect& connect, std::shared_ptr<WalkMemory> memory) {
  connect.RegisterReceiver(MsgSceneEnter, [memory](const BodyReader& body) { RevSceneEnter(body, *memory); });
  connect.RegisterReceiver(MsgHumanAppear, [](const BodyReader& body) { RevOtherRecord(body, true); });
  connect.RegisterReceiver(MsgTeleport,
                           [&connect, memory](const BodyReader& body) { RevTeleport(connect, body, *memory); });
}

}  // namespace net
