// The fight scene's own ground objects: placed from the scene's chip list
// when the scene loads, the flat ones drawn under everything, the standing
// ones sorted in with the fighters.
#include <algorithm>
#include <exception>
#include <string>

#include "fight/field/state/field_ground_objects.h"

#include "fight/field/fight_field.h"
#include "fight/presentation/battle_ground.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "platform/system/log.h"
#include "world/ground_object.h"
#include "world/map_object.h"

namespace fight {

namespace {

// Objects on lower layers go to the flat pass and those on exactly this layer join the
// depth-sorted list. Neither pass in this code picks up a layer above 3.
constexpr uint8_t kStandingLayer = 3;

}  // namespace

TFieldGroundObjects::TFieldGroundObjects() = default;
TFieldGroundObjects::~TFieldGroundObjects() = default;

// Slots are reused from scene to scene while the map stays the same. A scene without chips returns
// early and leaves the old objects in place; ChipCount is then 0, so GroundObject hides them.
void TFieldGroundObjects::LoadSceneChips(const gamedb::rFightSceInfo& scene, world::TMap& map) {
  ChipCount = scene.ObjectCount;
  if (ChipCount == 0) return;
  // Each object is constructed on a particular map, so all of them are dropped before the new map
  // is remembered. Keeping one would leave it tied to the earlier map.
  if (GroundObjectsMap != &map) {
    for (auto& object : GroundObjects) object.reset();
    GroundObjectsMap = &map;
  }
  const int32_t last = std::min<int32_t>(ChipCount, kGroundObjectSlots - 1);
  for (int32_t p = 1; p <= last; ++p) {
    // The announced count may exceed the list that came with it. Index 0 is skipped as well, since
    // chips count from 1.
    if (static_cast<size_t>(p) >= scene.Objects.size()) continue;
    const gamedb::TChipObject& chip = scene.Objects[static_cast<size_t>(p)];
    std::unique_ptr<world::TGroundObj>& object = GroundObjects[static_cast<size_t>(p)];
    try {
      if (!object) object = std::make_unique<world::TGroundObj>(map, p);
      const std::string number = std::to_string(chip.Value1);
      // Value1 is the file number: 7 loads "DATA\7.wem".
      object->LoadFromPack("DATA\\" + number + ".wem", false);
      if (object->PictureName.empty()) {
        platform::LogWarning("fight scene object " + number + ": no such ground object");
        continue;
      }
      object->MapX = static_cast<int16_t>(chip.Value2);
      object->MapY = static_cast<int16_t>(chip.Value3);
      // The chip's number replaces the loaded name before the picture is asked for. A name that is
      // not empty is also what makes GroundObject return the slot.
      object->PictureName = number;
      object->EnsurePicture();
    } catch (const std::exception& fault) {
      // One bad chip is logged and the loop goes on, so the remaining objects still get placed.
      if (object) object->Reset();
      platform::LogWarning(std::string("fight scene object: ") + fault.what());
    }
  }
}

world::TGroundObj* TFightField::GroundObject(int32_t p) const {
  // The ChipCount test hides leftovers: after a scene of 12 chips, one of 5 still has objects in
  // slots 6 to 12.
  if (p < 1 || p >= kGroundObjectSlots || p > Scenery.ChipCount) return nullptr;
  // Objects of a battle ground that has gone are never touched.
  const KP_TBattleGround* ground = Ground();
  if (!ground || ground->GroundMap.get() != Scenery.GroundObjectsMap) return nullptr;
  world::TGroundObj* object = Scenery.GroundObjects[static_cast<size_t>(p)].get();
  return object && !object->PictureName.empty() ? object : nullptr;
}

// The camera is passed as the draw origin, while the shake, ground origin and view origin make up
// the offset. With a shake of 4 and a ground origin of 100, X becomes kViewOriginX - 96.
void TFightField::DrawGroundObject(world::TGroundObj& object) {
  const TPoint origin = GroundOrigin();
  const TPoint shake = ShakingOn ? ShakeOffset : TPoint{};
  object.SetDrawOrigin(View.CameraX, View.CameraY);
  object.DrawAt(shake.X - origin.X + kViewOriginX, shake.Y - origin.Y + kViewOriginY);
}

// Drawn in slot order without sorting, so where two flat objects overlap the higher slot lies on
// top.
void TFightField::DrawFlatGroundObjects() {
  if (!GroundReady()) return;
  for (int32_t p = 1; p < kGroundObjectSlots; ++p)
    if (world::TGroundObj* object = GroundObject(p); object && object->Layer < kStandingLayer)
      DrawGroundObject(*object);
}

namespace {

constexpr int32_t kMostMapObjects = 300;

// Gives the map only while the ground is drawn as one. In the picture modes the result is null,
// and both map-object methods below then do nothing.
world::TMap* ShownMap(const KP_TBattleGround* ground) {
  return ground && ground->DrawMode == kGroundMap ? ground->GroundMap.get() : nullptr;
}

}  // namespace

// Depth is the object's map row plus its own offset: MapY 400 with DepthOffset 20 sorts at 420.
// The entry keeps only the index k, from which DrawMapObjectEntry finds the object again.
void TFightField::AddMapObjectEntries() {
  world::TMap* map = ShownMap(Ground());
  if (!map) return;
  const int32_t count = std::min(map->ObjectCount, kMostMapObjects);
  for (int32_t k = 1; k <= count; ++k)
    if (const world::TGroundObj& object = map->Object(k); object.Layer == kStandingLayer)
      AddDrawEntry(k, 0, kDrawMapObject, object.MapY + object.DepthOffset);
}

// At the origin the map's battle background gave each object this frame.
void TFightField::DrawMapObjectEntry(int32_t index) {
  if (world::TMap* map = ShownMap(Ground()); map && index >= 1 && index <= map->ObjectCount) map->Object(index).Paint();
}

// These entries have their own kind because slot p and a map object's index can be the same
// number.
void TFightField::AddGroundObjectEntries() {
  for (int32_t p = 1; p < kGroundObjectSlots; ++p)
    if (const world::TGroundObj* object = GroundObject(p); object && object->Layer == kStandingLayer)
      AddDrawEntry(p, 0, kDrawFieldObject, object->MapY + object->DepthOffset);
}

}  // namespace fight
