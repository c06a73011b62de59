// The scene key, the member of the event package that it names, and the
// tables filled from it.
#include <algorithm>
#include <exception>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "events/package/eve_file.h"
#include "events/package/event_convert.h"
#include "events/package/event_package.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/crafting.h"
#include "seams/missions.h"
#include "seams/shell.h"

namespace events {

namespace {

constexpr uint16_t kFreeHomeKey = 10000, kWideHomeKey = 10186, kGroup61001Key = 10500;

void Message(const std::string& text) { base::Service<seams::MessageBox>().ShowMessage(text); }

// The old scene's screen effect, ambient loops, effects and music end, with
// the sound system's settling waits between them.
void StopSceneSounds() {
  constexpr uint32_t kSettleMs = 50;
  base::Service<seams::Crafting>().StopScreenEffect();
  media::UpdateAmbientSounds(-1, -1);
  platform::GetClock().Sleep(kSettleMs);
  media::StopSoundEffects();
  platform::GetClock().Sleep(kSettleMs);
  media::StopMusic();
}

}  // namespace

// The result is not kept: a failed opening has already shown its message, and the package object
// stays with no entries. Later key lookups then answer 0 and LoadEventFile reports the missing
// key.
void TEventManage::OpenEventPackage() {
  package_ = std::make_unique<TEventPackage>();
  const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
  if (files) package_->OpenEventPackage(*files);
}

// The cases are tried in order: home scene, dungeon, the 61001 group, then the scene number
// itself. A free home in mode 0 or 1 gives 10000 and in a higher free mode 10186, whereas
// MapOfScene uses one map for both. A home mode that is neither free nor special falls through to
// the later tests.
uint16_t TEventManage::SceneKeyOf(uint16_t scene, uint8_t mode) {
  if (gamedb::IsHomeScene(scene)) {
    if (gamedb::IsPlayerModeFree(mode)) return mode <= 1 ? kFreeHomeKey : kWideHomeKey;
    if (const uint16_t special = gamedb::SpecialSceneOfType(mode); special != 0) return special;
  }
  if (const uint16_t dungeon = base::Service<seams::Missions>().DungeonIdOfScene(scene); dungeon != 0) return dungeon;
  if (gamedb::IsScene61001Group(scene)) return kGroup61001Key;
  return scene;
}

// Reads the scene number and room byte from the player, so LoadNewScene sets SceneNo and loads the
// map before calling this. Loading must come before PlaceScene, which works on the tables it
// fills.
void TEventManage::EnterScene() {
  StopSceneSounds();
  ClearScene();
  // 0 means that an event number has no slot; without this reset, numbers of the scene before
  // would still point at slots.
  EventSlotOfNumber.fill(0);
  const player::TPlayer* me = player::LocalPlayer();
  LoadEventFile(SceneKeyOf(me ? me->SceneNo : 0, me ? me->RoomByte : 0));
  PlaceScene();
}

// Fills the tables from one package member. Any exception on the way ends in a message box instead
// of reaching the caller, so EnterScene goes on to PlaceScene even after a failed load.
void TEventManage::LoadEventFile(uint16_t key) {
  Tables.MakeSpares();
  SceneKey = key;
  const player::TPlayer* me = player::LocalPlayer();
  const uint16_t scene = me ? me->SceneNo : 0;
  Tables.Scene = scene;
  const bool freeHome = gamedb::IsHomeScene(scene) && me && gamedb::IsPlayerModeFree(me->RoomByte);
  std::string keyText = std::to_string(key);
  try {
    int entry = package_ ? package_->EntryOfKey(keyText) : 0;
    if (entry == 0) {
      // SceneKey follows the member really used, while keyText keeps the key asked for, so the
      // error text names the latter.
      SceneKey = kFallbackSceneKey;
      entry = package_ ? package_->EntryOfKey(std::to_string(kFallbackSceneKey)) : 0;
      if (entry == 0) throw RangeFault(base::Big5Text("erg中找不到") + keyText + ".eve");
    }
    // A nonzero entry proves that package_ exists, so it needs no further test here.
    const std::vector<uint8_t> member = package_->ReadMember(entry);
    TWY_Scene file;
    if (!ReadEveFile(member, file)) {
      Message("Open EveMrg Error!!");
      return;
    }
    // A scene without a free home's doors shows no exit mark; a refused file
    // leaves it as it was.
    Waymark.Shown = 0;
    ++Waymark.Loads;
    int roles = 0, events = 0, fights = 0;
    // Each loop below walks the record numbers up to the bound, skips gaps, and ends early once as
    // many records as the file counts were found. Roles are packed: records 2 and 5 become roles 1
    // and 2.
    for (int i = 1, found = 0; i <= kEveNpcBound && found < file.Npcs.Count; ++i) {
      TWy_Npc* record = file.Npcs.At(i);
      if (!record) continue;
      ++found;
      if (roles >= kRoleSlots) break;
      auto role = std::make_unique<TRole>();
      ConvertNpcData(*record, *role);
      Tables.Roles[static_cast<size_t>(++roles)] = std::move(role);
    }
    for (int i = 1, found = 0; i <= kEveDoorBound && found < file.Doors.Count; ++i) {
      const TWY_Door* record = file.Doors.At(i);
      if (!record) continue;
      ++found;
      auto door = std::make_unique<TDoor>();
      ConvertDoor(*record, *door);
      // The exit mark (TWaymarkForm) takes its place from here.
      Waymark.Shown = freeHome ? 1 : 0;
      // Taken before PlaceScene adds the map origin, so the point is relative to the scene. Every
      // door overwrites it, and the last one stays.
      if (freeHome) Waymark.Point = {door->Left, door->Top};
      // Doors keep their record number as slot, as do mines and surfaces, unlike the packed roles,
      // events and fights.
      Tables.Doors[static_cast<size_t>(i)] = std::move(door);
    }
    for (int i = 1, found = 0; i <= kEveMineBound && found < file.Mines.Count; ++i) {
      const TWY_Mine* record = file.Mines.At(i);
      if (!record) continue;
      ++found;
      auto mine = std::make_unique<TMine>();
      ConvertMine(*record, *mine);
      Tables.Mines[static_cast<size_t>(i)] = std::move(mine);
    }
    for (int i = 1, found = 0; i <= kEveInteractBound && found < file.Interacts.Count; ++i) {
      const TInteract* record = file.Interacts.At(i);
      if (!record) continue;
      ++found;
      auto surface = std::make_unique<TSurface>();
      ConvertInteract(*record, *surface);
      Tables.Surfaces[static_cast<size_t>(i)] = std::move(surface);
    }
    for (int i = 1, found = 0; i <= kEveEventBound && found < file.Events.Count; ++i) {
      const TEveData* record = file.Events.At(i);
      if (!record) continue;
      ++found;
      auto event = std::make_unique<TEvent>();
      ConvertEveData(*record, *event, context_.Marks ? context_.Marks() : nullptr);
      Tables.Events[static_cast<size_t>(++events)] = std::move(event);
      // Events are packed, so this keeps the way back from number to slot. If only records 3 and 7
      // exist, they go to slots 1 and 2, and entries 3 and 7 here hold 1 and 2.
      EventSlotOfNumber[static_cast<size_t>(i)] = static_cast<uint8_t>(events);
    }
    for (int i = 1, found = 0; i <= kEveBattleBound && found < file.Battles.Count; ++i) {
      const TBattle* record = file.Battles.At(i);
      if (!record) continue;
      ++found;
      auto fight = std::make_unique<TFight>();
      ConvertBattle(*record, *fight);
      Tables.Fights[static_cast<size_t>(++fights)] = std::move(fight);
    }
    // The counts are set only after all records are converted; a fault in between skips them.
    Tables.RoleCount = roles;
    Tables.EventCount = static_cast<uint16_t>(events);
    Tables.DoorCount = file.Doors.Count;
    Tables.MineCount = file.Mines.Count;
    Tables.SurfaceCount = file.Interacts.Count;
    Tables.FightCount = static_cast<uint16_t>(fights);
  } catch (const std::exception& fault) {
    Message(std::string(fault.what()) + "In <procedure TEventManage.LoadEventFile>");
  }
}

}  // namespace events
